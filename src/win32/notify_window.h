#pragma once
#include <windows.h>

#include <memory>

#include "task_tray.h"
#include "window.h"

namespace vorlen::win {

// Handles every pending message of the thread's queue, then returns. A quit
// request is left for the main loop.
void processPendingMessages();

// The one window that receives the shell's callback message for every tray
// icon of the program; it shows nothing and lives inside its owner form.
class NotifyWindow : public Window {
public:
    NotifyWindow();
    bool create(HWND parent);

private:
    LRESULT onMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    TNotifyWindow dispatch_;
};

// A form as the owner of tray icons: it comes to the foreground before a tray
// menu opens, and the notification window is made inside it.
class FormTrayOwner : public TrayOwner {
public:
    explicit FormTrayOwner(const Window& form) : form_(form) {}
    bool isForm() const override { return true; }
    void setForeground() override { SetForegroundWindow(form_.hwnd()); }
    void processMessages() override { processPendingMessages(); }
    uintptr_t createNotifyWindow() override;

private:
    const Window& form_;
    std::unique_ptr<NotifyWindow> notify_;
};

}  // namespace vorlen::win
