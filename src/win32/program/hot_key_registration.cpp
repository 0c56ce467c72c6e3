#include "win32/program/hot_key_registration.h"

namespace vorlen::win {

void HotKeyRegistration::release() {
    UnregisterHotKey(owner_.hwnd(), kAllWipeHotKeyId);
    UnregisterHotKey(owner_.hwnd(), kOpenHotKeyId);
}

std::vector<RefusedHotKey> HotKeyRegistration::registerFrom(const WiperSettings& s) {
    // Both are released first, so that swapping the two combinations does
    // not find the new one still held by the other hot key.
    release();
    std::vector<HotKeyCombination> registered;
    std::vector<RefusedHotKey> refused;
    for (int32_t id : {kAllWipeHotKeyId, kOpenHotKeyId}) {
        auto c = wantedHotKey(id, s);
        if (!c) continue;
        if (RegisterHotKey(owner_.hwnd(), c->id, c->modifiers, c->key))
            registered.push_back(*c);
        else
            refused.push_back({*c, refusalOf(*c, registered)});
    }
    return refused;
}

}  // namespace vorlen::win
