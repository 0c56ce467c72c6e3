#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/settings_dialog_rules.h"
#include "core/test_seam.h"
#include "win32/platform/dialog.h"
#include "win32/platform/handles.h"
#include "win32/platform/resource_texts.h"
#include "win32/ui/key_edit.h"
#include "win32/ui/spin_edit.h"

namespace vorlen::win {

// The settings dialog "各種設定", made from its resource for each run, in
// Japanese or in English. The colour chooser's own colour lasts as long as
// this object: the program's life.
class SettingsDialog : public Dialog, public SettingsDialogControls {
public:
    // What the dialog asks of the desktop beyond its own controls. Tests put
    // recorders in their place, so that nothing waits for a user.
    struct Services {
        std::function<void(UINT type)> beep;
        // A modal message box with the warning icon and one OK button.
        std::function<void(HWND owner, const std::wstring& caption, const std::wstring& text)> warn;
        // The system's colour chooser, opened with initial; the chosen colour,
        // or nothing when cancelled. custom holds the 16 custom colours.
        std::function<std::optional<COLORREF>(HWND owner, COLORREF initial, COLORREF* custom)> chooseColor;

        static Services system();
    };

    // The dialog's two commands that reach beyond it.
    struct Actions {
        std::function<void()> help;
        std::function<void()> exitProgram;
        // The excluded programs' dialog over this one, editing programs; true
        // on its OK. The list edited is kept when this dialog's OK is.
        std::function<bool(HWND owner, std::vector<std::u16string>& programs)> editExcludedPrograms;
    };

    explicit SettingsDialog(Services services = Services::system());
    ~SettingsDialog() override;

    // The language of the runs from now on: the dialog's template, its hint
    // and its warning. Japanese until set.
    void setLanguage(DisplayLanguage language) { texts_ = ResourceTexts(language); }

    // Fills the dialog from settings and runs it modally. OK gives settings as
    // they stand then, with the dialog's values read in; CANCEL, the close box
    // and the exit button give nothing. The dialog only reads settings, for as
    // long as it runs: the caller goes on changing them meanwhile (the blade's
    // edge, the tray icon for this run) and writes what OK gave. While the
    // dialog is open another run only brings it to the front and gives nothing.
    std::optional<WiperSettings> run(HWND owner, const WiperSettings& settings, Actions actions);

    bool ticked(SettingsControl box) const override;
    void putTicked(SettingsControl box, bool on) override;
    bool enabled(SettingsControl c) const override;
    void setEnabled(SettingsControl c, bool on) override;
    int32_t spinValue(SettingsControl spin) const override;
    void setSpinValue(SettingsControl spin, int32_t value) override;
    int32_t selectedItem(SettingsControl list) const override;
    void selectItem(SettingsControl list, int32_t index) override;
    std::u16string keyText(SettingsControl edit) const override;
    void setKeyText(SettingsControl edit, const std::u16string& text) override;
    int32_t panelColor() const override { return panelColor_; }
    void setPanelColor(int32_t color) override;
    void warnNoTray() override;

private:
    friend struct TestSeam<SettingsDialog>;

    // The same dialog, filled and shown without a modal loop, to be driven by
    // messages; close() takes it down, and accepted_ holds what OK gave.
    HWND open(HWND owner, const WiperSettings& settings, Actions actions);
    HWND control(SettingsControl c) const;
    const SpinEdit& spinEdit(SettingsControl spin) const;

    bool onInit() override;
    void onCommand(int id, int code) override;
    void onOk() override;
    void onCancel() override;
    void onClose() override;
    INT_PTR onMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    void begin(const WiperSettings& settings, Actions actions);
    // The template of this run: the Japanese one as the resource holds it, the
    // English one naming the system's message font.
    std::vector<uint8_t> dialogTemplate(HWND owner) const;
    // Takes over the spin and key edits, fills the lists and gives the
    // controls the state they start in, before the settings are filled in.
    void setUpControls();
    void addBladeWidthHint();
    std::span<const SettingsControl> boldControls() const;
    void setBoldFont(UINT dpi);
    void centerOnScreen();
    void chooseBladeColor();
    void exitProgram();
    void editExcludedPrograms();
    void drawPanel(const DRAWITEMSTRUCT& item);
    SpinEdit& spin(SettingsControl c);

    Services services_;
    ResourceTexts texts_{DisplayLanguage::Japanese};
    Actions actions_;
    // The caller's settings while a run goes on, and what its OK gave.
    const WiperSettings* settings_ = nullptr;
    std::optional<WiperSettings> accepted_;
    // The excluded programs as edited in this run, until OK keeps them.
    std::vector<std::u16string> excludedPrograms_;
    std::array<SpinEdit, std::size(kSpinEdits)> spins_;  // in the order of kSpinEdits
    std::array<KeyEdit, 2> keyEdits_;
    int32_t panelColor_ = kButtonFaceColor;
    COLORREF chooserColor_ = 0;  // black until a colour is chosen
    COLORREF customColors_[16] = {};
    // The controls in bold: the heading, and in Japanese the OK and CANCEL
    // buttons too. They have the dialog's font
    // in bold, as it was at openDpi_, and scaled from there when the dialog
    // moves to a display of another DPI.
    LOGFONTW boldAtOpen_{};
    UINT openDpi_ = 96;
    FontHandle boldFont_;
};

}  // namespace vorlen::win
