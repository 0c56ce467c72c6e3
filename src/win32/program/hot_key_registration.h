#pragma once
#include <windows.h>

#include <vector>

#include "core/hot_key_rules.h"
#include "win32/platform/window.h"

namespace vorlen::win {

// The two global hot keys of one window, registered from the settings and
// released when the registration goes.
class HotKeyRegistration {
public:
    explicit HotKeyRegistration(const Window& owner) : owner_(owner) {}
    ~HotKeyRegistration() { release(); }
    HotKeyRegistration(const HotKeyRegistration&) = delete;
    HotKeyRegistration& operator=(const HotKeyRegistration&) = delete;

    // Releases both hot keys, then registers those the settings switch on.
    // Returns the combinations the system refused, with the reason.
    std::vector<RefusedHotKey> registerFrom(const WiperSettings& settings);
    void release();

private:
    const Window& owner_;
};

}  // namespace vorlen::win
