#include "win32/desktop/cloak_query.h"

#include <type_traits>

#include "win32/platform/system_function.h"

namespace vorlen::win {

namespace {

// The attribute's number, fixed by the system (its header is not needed).
constexpr DWORD kCloakedAttribute = 14;

}  // namespace

CloakQuery::CloakQuery()
    : getAttribute_(loadedSystemFunction<std::remove_pointer_t<GetWindowAttribute>>(dwm_, L"dwmapi.dll",
                                                                                    "DwmGetWindowAttribute")) {}

bool CloakQuery::isCloaked(HWND w) const {
    DWORD cloaked = 0;
    return getAttribute_ && SUCCEEDED(getAttribute_(w, kCloakedAttribute, &cloaked, sizeof cloaked)) && cloaked != 0;
}

}  // namespace vorlen::win
