#include "core/texts.h"

#include <cctype>

namespace vorlen {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The primary language of a Windows language id: its low ten bits.
constexpr uint16_t kPrimaryLanguageMask = 0x3FF;
constexpr uint16_t kJapanesePrimary = 0x11;

}  // namespace

LanguageSetting parseLanguageSetting(std::string_view text) {
    if (sameLetters(text, "ja")) return LanguageSetting::Japanese;
    if (sameLetters(text, "en")) return LanguageSetting::English;
    return LanguageSetting::Auto;
}

const char* languageSettingText(LanguageSetting setting) {
    switch (setting) {
    case LanguageSetting::Japanese: return "ja";
    case LanguageSetting::English: return "en";
    case LanguageSetting::Auto: break;
    }
    return "auto";
}

DisplayLanguage chooseDisplayLanguage(LanguageSetting setting, uint16_t userLanguageId) {
    switch (setting) {
    case LanguageSetting::Japanese: return DisplayLanguage::Japanese;
    case LanguageSetting::English: return DisplayLanguage::English;
    case LanguageSetting::Auto: break;
    }
    return (userLanguageId & kPrimaryLanguageMask) == kJapanesePrimary ? DisplayLanguage::Japanese
                                                                       : DisplayLanguage::English;
}

int stringId(DisplayLanguage language, TextId text) {
    return (language == DisplayLanguage::Japanese ? TEXTS_JAPANESE : TEXTS_ENGLISH) + text;
}

std::string Texts::textWith(TextId id, std::string_view value) const { return filledIn(text(id), value); }

std::string Texts::textWith(TextId id, std::string_view first, std::string_view second) const {
    // Both marks are found in the text itself before either is filled in: a
    // value may hold a mark of its own (the system's texts have "%1" in them).
    std::string pattern = text(id);
    const size_t at1 = pattern.find("%1"), at2 = pattern.find("%2");
    const auto fill = [&](size_t at, std::string_view value) {
        if (at != std::string::npos) pattern.replace(at, 2, value);
    };
    // The later mark first, so that the earlier one's place still holds (a
    // missing mark, npos, counts as the later one and is left out).
    if (at1 > at2) {
        fill(at1, first);
        fill(at2, second);
    } else {
        fill(at2, second);
        fill(at1, first);
    }
    return pattern;
}

}  // namespace vorlen
