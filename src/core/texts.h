#pragma once
// The display language and the texts the user sees in it.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text_ids.h"

namespace vorlen {

// The language Vorlen speaks in: Japanese, its first, and English for everybody else.
enum class DisplayLanguage { Japanese, English };

// [Option] Language: follow Windows' display language, or always one of the two.
enum class LanguageSetting { Auto, Japanese, English };

// "auto", "ja" or "en" in any case; anything else is auto.
LanguageSetting parseLanguageSetting(std::string_view text);
// The text the settings file holds for it.
const char* languageSettingText(LanguageSetting setting);

// The language of this run: the setting's, or for auto Japanese when the
// user's display language (a Windows language id) is a Japanese one, and
// English for every other.
DisplayLanguage chooseDisplayLanguage(LanguageSetting setting, uint16_t userLanguageId);

// The string id of a text in a language.
int stringId(DisplayLanguage language, TextId text);

// pattern with its "%1" replaced by value; for UTF-8 and UTF-16 texts alike.
template <class Ch>
std::basic_string<Ch> filledIn(std::basic_string<Ch> pattern, std::basic_string_view<Ch> value) {
    const Ch mark[] = {Ch('%'), Ch('1')};
    if (size_t at = pattern.find(mark, 0, 2); at != std::basic_string<Ch>::npos) pattern.replace(at, 2, value);
    return pattern;
}

// The texts in one language, as UTF-8.
class Texts {
public:
    virtual ~Texts() = default;
    virtual std::string text(TextId id) const = 0;
    // The text with its "%1" replaced by value.
    std::string textWith(TextId id, std::string_view value) const;
    // The text with its "%1" replaced by first and its "%2" by second.
    std::string textWith(TextId id, std::string_view first, std::string_view second) const;
};

}  // namespace vorlen
