// The excluded programs' dialog made from its resource, driven with messages.
#include "win32/ui/excluded_programs_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/platform/gdi_scopes.h"
#include "win32/platform/text.h"
#include "res/excluded_programs_dialog_ids.h"

namespace vorlen::win {
namespace {

using Names = std::vector<std::u16string>;

class ExcludedProgramsDialogTest : public ::testing::Test {
protected:
    ~ExcludedProgramsDialogTest() override { dialog.close(); }

    HWND open(DisplayLanguage language = DisplayLanguage::Japanese) {
        dialog.setLanguage(language);
        HWND dlg = dialog.open(nullptr, programs);
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    HWND ctl(int id) const { return GetDlgItem(dialog.hwnd(), id); }
    void click(int id) {
        SendMessageW(dialog.hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ctl(id)));
    }
    void type(const std::wstring& text) { SetWindowTextW(ctl(IDC_EXCLUDED_NAME), text.c_str()); }
    void pick(int offered) {
        HWND names = ctl(IDC_EXCLUDED_NAME);
        SendMessageW(names, CB_SETCURSEL, static_cast<WPARAM>(offered), 0);
    }
    void select(int at) { SendMessageW(ctl(IDC_EXCLUDED_LIST), LB_SETCURSEL, static_cast<WPARAM>(at), 0); }
    std::vector<std::wstring> shown() const {
        std::vector<std::wstring> items;
        HWND list = ctl(IDC_EXCLUDED_LIST);
        const auto n = SendMessageW(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            wchar_t text[300] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }

    Names programs{u"vlc.exe"};
    ExcludedProgramsDialog dialog{[] {
        return std::vector<OpenProgram>{{u"notepad.exe", u"Untitled - Notepad"}, {u"メモ帳.exe", u"メモ"}};
    }};
};

TEST_F(ExcludedProgramsDialogTest, AddsPickedAndTypedNamesOnceAndRemovesTheSelected) {
    open();
    EXPECT_EQ(shown(), (std::vector<std::wstring>{L"vlc.exe"}));
    EXPECT_EQ(SendMessageW(ctl(IDC_EXCLUDED_NAME), CB_GETCOUNT, 0, 0), 2) << "the open programs are offered";

    const struct {
        const wchar_t* typed;  // null: the offered program at `offered` is picked
        int offered;
        std::vector<std::wstring> after;
    } steps[] = {
        {L"C:\\Windows\\regedit.exe", 0, {L"vlc.exe", L"regedit.exe"}},  // a path keeps its file name
        {L"VLC.EXE", 0, {L"vlc.exe", L"regedit.exe"}},                   // listed already
        {L"  ", 0, {L"vlc.exe", L"regedit.exe"}},                        // no name
        {nullptr, 0, {L"vlc.exe", L"regedit.exe", L"notepad.exe"}},      // picked with its window's title
        {nullptr, 1, {L"vlc.exe", L"regedit.exe", L"notepad.exe", L"メモ帳.exe"}},
        {L"\"D:\\Apps\\Notepad.exe\"", 0, {L"vlc.exe", L"regedit.exe", L"notepad.exe", L"メモ帳.exe"}},
    };
    for (const auto& s : steps) {
        if (s.typed)
            type(s.typed);
        else
            pick(s.offered);
        click(IDC_EXCLUDED_ADD);
        EXPECT_EQ(shown(), s.after) << (s.typed ? narrow(s.typed) : "picked " + std::to_string(s.offered));
    }
    select(0);
    click(IDC_EXCLUDED_REMOVE);
    EXPECT_EQ(shown(), (std::vector<std::wstring>{L"regedit.exe", L"notepad.exe", L"メモ帳.exe"}));
    EXPECT_EQ(programs, Names{u"vlc.exe"}) << "nothing is kept before OK";
    SendMessageW(dialog.hwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(programs, (Names{u"regedit.exe", u"notepad.exe", u"メモ帳.exe"}));
}

TEST_F(ExcludedProgramsDialogTest, CancelKeepsTheListAsItWas) {
    for (int how : {IDCANCEL, 0}) {
        open();
        type(L"notepad.exe");
        click(IDC_EXCLUDED_ADD);
        select(0);
        click(IDC_EXCLUDED_REMOVE);
        EXPECT_EQ(shown(), (std::vector<std::wstring>{L"notepad.exe"}));
        if (how == IDCANCEL)
            SendMessageW(dialog.hwnd(), WM_COMMAND, IDCANCEL, 0);  // Esc, or the button
        else
            SendMessageW(dialog.hwnd(), WM_CLOSE, 0, 0);  // the close box
        EXPECT_EQ(dialog.result(), IDCANCEL);
        EXPECT_EQ(programs, Names{u"vlc.exe"});
        dialog.close();
    }
}

TEST_F(ExcludedProgramsDialogTest, RemoveIsOnlyEnabledWithASelection) {
    programs.clear();
    open();
    EXPECT_FALSE(IsWindowEnabled(ctl(IDC_EXCLUDED_REMOVE)));
    type(L"a.exe");
    click(IDC_EXCLUDED_ADD);
    EXPECT_TRUE(IsWindowEnabled(ctl(IDC_EXCLUDED_REMOVE))) << "the name added is selected";
    click(IDC_EXCLUDED_REMOVE);
    EXPECT_FALSE(IsWindowEnabled(ctl(IDC_EXCLUDED_REMOVE)));
}

// Every text fits its control, and every control lies inside the dialog, in
// the font the dialog got, in both languages.
TEST_F(ExcludedProgramsDialogTest, FitsItsTextsInTheFontItGot) {
    for (DisplayLanguage language : {DisplayLanguage::Japanese, DisplayLanguage::English}) {
        SCOPED_TRACE(language == DisplayLanguage::English ? "English" : "Japanese");
        HWND dlg = open(language);
        RECT client;
        GetClientRect(dlg, &client);
        for (int id : {IDC_EXCLUDED_LIST_LABEL, IDC_EXCLUDED_NAME_LABEL, IDC_EXCLUDED_REMOVE, IDC_EXCLUDED_ADD, IDOK,
                       IDCANCEL, IDC_EXCLUDED_LIST, IDC_EXCLUDED_NAME}) {
            HWND h = ctl(id);
            RECT r;
            GetWindowRect(h, &r);
            MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                << id << " lies outside the dialog";
            std::wstring text = windowText(h);
            if (text.empty() || id == IDC_EXCLUDED_LIST || id == IDC_EXCLUDED_NAME) continue;
            RECT need{0, 0, 0, 0};
            HDC dc = GetDC(h);
            {
                SelectScope font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
                DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, DT_CALCRECT | DT_SINGLELINE);
            }
            ReleaseDC(h, dc);
            EXPECT_LE(need.right, r.right - r.left) << narrow(text);
        }
        dialog.close();
    }
}

}  // namespace
}  // namespace vorlen::win
