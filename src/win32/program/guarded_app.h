#pragma once
#include <utility>

#include "win32/program/app.h"
#include "win32/program/crash_restore.h"

namespace vorlen::win {

// The App inside its crash guard, which is there before the App is made and
// stays until the App's end, the wiper's included, is over: a crash anywhere
// in the program's life gives the cut windows their regions back.
class GuardedApp {
public:
    template <typename... Args>
    explicit GuardedApp(Args&&... args) : app_(std::forward<Args>(args)...) {
        guard_.restoreWith(app_.crashRestore());
    }
    GuardedApp(const GuardedApp&) = delete;
    GuardedApp& operator=(const GuardedApp&) = delete;
    App& app() { return app_; }

private:
    CrashRestore guard_;  // first: made before the App, ended after it
    App app_;
};

}  // namespace vorlen::win
