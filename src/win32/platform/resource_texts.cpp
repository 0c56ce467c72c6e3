#include "win32/platform/resource_texts.h"

#include "win32/platform/text.h"

namespace vorlen::win {

std::wstring ResourceTexts::wide(TextId id) const {
    // With no buffer the system hands out the text where the resource holds
    // it, with its length: nothing is cut to a buffer's size.
    const wchar_t* held = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(stringId(language_, id)),
                                   reinterpret_cast<LPWSTR>(&held), 0);
    return length > 0 && held ? std::wstring(held, static_cast<size_t>(length)) : std::wstring();
}

std::string ResourceTexts::text(TextId id) const { return narrow(wide(id)); }

std::wstring ResourceTexts::wideWith(TextId id, std::wstring_view value) const { return filledIn(wide(id), value); }

DisplayLanguage displayLanguageFor(LanguageSetting setting) {
    return chooseDisplayLanguage(setting, GetUserDefaultUILanguage());
}

}  // namespace vorlen::win
