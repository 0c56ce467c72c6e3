#pragma once
#include <windows.h>

#include "win32/platform/handles.h"

namespace vorlen::win {

// Claims the named mutex that marks the one running Vorlen of the session.
class SingleInstance {
public:
    explicit SingleInstance(const wchar_t* name);

    // Whether this process made the mutex. It did not when another Vorlen
    // made it first, and also when the mutex could not be had at all: a Vorlen
    // running elevated, or under another account in this session, makes
    // ours fail with access denied, and an object of another kind under the
    // name fails it too. Two blades would fight over the windows and the hot
    // keys, so any failure counts as another Vorlen running.
    bool first() const { return first_; }

private:
    KernelHandle mutex_;
    bool first_ = false;
};

}  // namespace vorlen::win
