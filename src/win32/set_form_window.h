#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "handles.h"
#include "set_form.h"
#include "spin_edit_control.h"

namespace vorlen::win {

// What the settings dialog asks of the desktop beyond its own controls. Tests
// put recorders in their place, so that nothing waits for a user.
struct SetFormServices {
    std::function<void(UINT type)> beep;
    // A modal message box with the warning icon and one OK button.
    std::function<void(HWND owner, const std::wstring& caption, const std::wstring& text)> warn;
    // The system's colour chooser, opened with initial; the chosen colour, or
    // nothing when cancelled. custom holds the 16 custom colours.
    std::function<std::optional<COLORREF>(HWND owner, COLORREF initial, COLORREF* custom)> chooseColor;

    static SetFormServices system();
};

// The dialog's two commands that reach beyond it.
struct SetFormActions {
    std::function<void()> help;
    std::function<void()> exitProgram;
};

extern const wchar_t kNoTrayWarningCaption[];
extern const wchar_t kNoTrayWarningText[];

// The settings dialog "各種設定", made from its resource for each run. The
// colour chooser's own colour lasts as long as this object: the program's life.
class SetForm : public SetFormControls {
public:
    explicit SetForm(SetFormServices services = SetFormServices::system());
    SetForm(const SetForm&) = delete;
    SetForm& operator=(const SetForm&) = delete;
    ~SetForm() override;

    // Fills the dialog from settings and runs it modally. OK reads the dialog
    // back into settings and gives true; CANCEL, the close box and the exit
    // button give false. While the dialog is open another run only brings it
    // to the front and gives false.
    bool run(HWND owner, WiperSettings& settings, SetFormActions actions);

    // The same dialog, filled and shown without a modal loop, to be driven by
    // messages; close() takes it down.
    HWND open(HWND owner, WiperSettings& settings, SetFormActions actions);
    void close();

    bool isOpen() const { return hwnd_ != nullptr; }
    void bringToFront();
    HWND hwnd() const { return hwnd_; }
    HWND control(SetFormControl c) const;
    const SpinEditControl& spinEdit(SetFormControl spin) const;
    // How the dialog ended: 1 for OK, 2 otherwise; 0 while it is open.
    int result() const { return result_; }
    COLORREF chooserColor() const { return chooserColor_; }

    bool ticked(SetFormControl box) const override;
    void putTicked(SetFormControl box, bool on) override;
    bool enabled(SetFormControl c) const override;
    void setEnabled(SetFormControl c, bool on) override;
    int32_t spinValue(SetFormControl spin) const override;
    void setSpinValue(SetFormControl spin, int32_t value) override;
    int32_t itemIndex(SetFormControl list) const override;
    void setItemIndex(SetFormControl list, int32_t index) override;
    std::u16string keyText(SetFormControl edit) const override;
    void setKeyText(SetFormControl edit, const std::u16string& text) override;
    int32_t panelColor() const override { return panelColor_; }
    void setPanelColor(int32_t color) override;
    void warnNoTray() override;

private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR onMessage(UINT msg, WPARAM wp, LPARAM lp);
    void begin(WiperSettings& settings, SetFormActions actions);
    void init(HWND hwnd);
    void setDesignState();
    void applyDpi(UINT dpi);
    void centerOnScreen();
    void onCommand(int id, int code);
    void end(int result);
    void ColorSetClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void drawPanel(const DRAWITEMSTRUCT& item);
    SpinEditControl& spin(SetFormControl c);

    SetFormServices services_;
    SetFormActions actions_;
    WiperSettings* settings_ = nullptr;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
    int result_ = 0;
    std::array<SpinEditControl, std::size(kSpinEdits)> spins_;  // in the order of kSpinEdits
    int32_t panelColor_ = kButtonFaceColor;
    COLORREF chooserColor_ = 0;  // black until a colour is chosen
    COLORREF customColors_[16] = {};
    FontHandle font_;
    FontHandle boldFont_;
};

}  // namespace vorlen::win
