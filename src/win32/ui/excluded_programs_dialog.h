#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/open_programs.h"
#include "win32/platform/dialog.h"
#include "win32/platform/resource_texts.h"

namespace vorlen::win {

// The dialog "除外するプログラム" that edits the list of programs whose windows
// are never cut: the list, Remove, a drop-down of the programs with a window
// open now (or a typed name) and Add, OK and Cancel. Made from its resource
// for each run, in Japanese or in English, its texts fitted to the font it got.
class ExcludedProgramsDialog : public Dialog {
public:
    // The programs with a window open now, asked as the dialog opens.
    using OpenPrograms = std::function<std::vector<OpenProgram>()>;

    explicit ExcludedProgramsDialog(OpenPrograms openPrograms);
    ~ExcludedProgramsDialog() override;

    void setLanguage(DisplayLanguage language) { texts_ = ResourceTexts(language); }

    // Shows programs and runs modally; OK puts the edited list into programs
    // and gives true, Cancel and the close box leave them and give false.
    // While the dialog is open another run only brings it to the front.
    bool run(HWND owner, std::vector<std::u16string>& programs);
    // The same, shown without a modal loop, for tests; close() takes it down.
    HWND open(HWND owner, std::vector<std::u16string>& programs);

    // The list as it stands in the dialog.
    const std::vector<std::u16string>& edited() const { return edited_; }

private:
    bool onInit() override;
    void onCommand(int id, int code) override;
    void onOk() override;

    void begin(std::vector<std::u16string>& programs);
    std::vector<uint8_t> dialogTemplate(HWND owner) const;
    void showList(int selected);
    // Adds the program picked or typed; a name that is no program's, or one
    // listed already, adds nothing and beeps.
    void add();
    void removeSelected();
    void updateButtons();
    std::wstring typedName() const;

    OpenPrograms openPrograms_;
    ResourceTexts texts_{DisplayLanguage::Japanese};
    std::vector<std::u16string>* programs_ = nullptr;
    std::vector<std::u16string> edited_;
    std::vector<OpenProgram> offered_;
};

}  // namespace vorlen::win
