#pragma once
#include <windows.h>

#include <string>
#include <string_view>

#include "core/texts.h"

namespace vorlen::win {

// The texts of one language from the program's string tables. Each language's
// texts have ids of their own, so the system's choice of language among a
// resource's versions plays no part: under Wine that choice follows the
// thread's language, not the one this run speaks.
class ResourceTexts : public Texts {
public:
    explicit ResourceTexts(DisplayLanguage language) : language_(language) {}

    DisplayLanguage language() const { return language_; }
    std::string text(TextId id) const override;
    // The text as the system's wide functions take it; empty when the
    // program holds no such text.
    std::wstring wide(TextId id) const;
    // The text with its "%1" replaced by value.
    std::wstring wideWith(TextId id, std::wstring_view value) const;

private:
    DisplayLanguage language_;
};

// The language of this run: the one the setting names, or for auto the one
// of the user's Windows display language.
DisplayLanguage displayLanguageFor(LanguageSetting setting);

}  // namespace vorlen::win
