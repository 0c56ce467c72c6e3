#pragma once
#include <windows.h>

#include <cstdint>
#include <span>

#include "win32/platform/window_binding.h"

namespace vorlen::win {

// A dialog made from its resource template: the dialog procedure routes its
// messages to the virtual handlers below. It runs modally, or without a modal
// loop of its own, driven by whatever loop dispatches its messages.
class Dialog : public WindowBinding {
public:
    virtual ~Dialog();

    bool isOpen() const { return hwnd() != nullptr; }
    void bringToFront();
    // How the last run ended: the result given to end(), IDCANCEL when the
    // dialog went without one (with its owner); 0 while a run goes on.
    INT_PTR result() const { return result_; }
    // Takes down a dialog opened without a modal loop.
    void close();

protected:
    Dialog() : WindowBinding(DWLP_USER) {}

    // Makes the dialog from the template (a resource, or one made in memory)
    // and runs it until end(); its result.
    INT_PTR runModal(HWND owner, int templateId);
    INT_PTR runModal(HWND owner, std::span<const uint8_t> dialogTemplate);
    // Makes and shows the dialog and comes back at once; null on failure.
    HWND openModeless(HWND owner, int templateId);
    HWND openModeless(HWND owner, std::span<const uint8_t> dialogTemplate);
    // Ends the run: a modal one returns result, one without a modal loop hides.
    void end(INT_PTR result);
    HWND item(int id) const { return GetDlgItem(hwnd(), id); }
    // Registers, once, a window class of this name for a template's CLASS:
    // the system's dialog class under a name of this program's own, so that
    // other programs tell its dialog apart. False when it cannot be had.
    static bool registerDialogClass(const wchar_t* name);

    // WM_INITDIALOG, with the controls made. True: the focus then goes to the
    // first control in the tab order; false: onInit has placed it.
    virtual bool onInit() { return true; }
    // Every command but IDOK and IDCANCEL: the control's id and notification code.
    virtual void onCommand(int id, int code) {}
    // IDOK: Enter, or the button with that id.
    virtual void onOk() { end(IDOK); }
    // IDCANCEL: Esc, or the button with that id.
    virtual void onCancel() { end(IDCANCEL); }
    // The close box or the system menu's close command.
    virtual void onClose() { onCancel(); }
    // Every other message; FALSE leaves it to the dialog manager.
    virtual INT_PTR onMessage(UINT msg, WPARAM wp, LPARAM lp) { return FALSE; }

private:
    static INT_PTR CALLBACK dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR route(UINT msg, WPARAM wp, LPARAM lp);
    void begin(bool modal);

    bool modal_ = false;
    INT_PTR result_ = 0;
};

}  // namespace vorlen::win
