#include "cloak_query.h"

namespace vorlen::win {

namespace {

// The attribute's number, fixed by the system (its header is not needed).
constexpr DWORD kCloakedAttribute = 14;

}  // namespace

CloakQuery::CloakQuery() : dwm_(LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    if (dwm_)
        getAttribute_ = reinterpret_cast<GetWindowAttribute>(
            reinterpret_cast<void*>(GetProcAddress(dwm_.get(), "DwmGetWindowAttribute")));
}

bool CloakQuery::isCloaked(HWND w) const {
    DWORD cloaked = 0;
    return getAttribute_ && SUCCEEDED(getAttribute_(w, kCloakedAttribute, &cloaked, sizeof cloaked)) && cloaked != 0;
}

}  // namespace vorlen::win
