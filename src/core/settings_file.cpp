#include "core/settings_file.h"

#include <cstdint>

#include "core/setting_ranges.h"
#include "core/utf_text.h"

namespace vorlen {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<int32_t> parseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(d);
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> parseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

enum class Kind { Integer, Boolean, Character, Language };

struct Field {
    const char* section;
    const char* key;
    Kind kind;
    int32_t WiperSettings::*integer = nullptr;
    bool WiperSettings::*boolean = nullptr;
    uint8_t WiperSettings::*character = nullptr;
    LanguageSetting WiperSettings::*language = nullptr;
};

constexpr Field integerField(const char* s, const char* k, int32_t WiperSettings::*m) {
    return {s, k, Kind::Integer, m, nullptr, nullptr, nullptr};
}
constexpr Field booleanField(const char* s, const char* k, bool WiperSettings::*m) {
    return {s, k, Kind::Boolean, nullptr, m, nullptr, nullptr};
}
constexpr Field characterField(const char* s, const char* k, uint8_t WiperSettings::*m) {
    return {s, k, Kind::Character, nullptr, nullptr, m, nullptr};
}
constexpr Field languageField(const char* s, const char* k, LanguageSetting WiperSettings::*m) {
    return {s, k, Kind::Language, nullptr, nullptr, nullptr, m};
}

// The keys in the order in which they are read and written.
const Field kFields[] = {
    integerField("Setting", "Pos", &WiperSettings::Pos),
    integerField("Setting", "WPos", &WiperSettings::WPos),
    integerField("Setting", "Offset", &WiperSettings::Offset),
    booleanField("Option", "ClickOpen", &WiperSettings::ClickOpen),
    booleanField("Option", "NoTray", &WiperSettings::NoTray),
    integerField("Option", "WipeWidth", &WiperSettings::WipeWidth),
    integerField("Option", "WidthAdj", &WiperSettings::WidthAdj),
    integerField("Option", "BladeWidth", &WiperSettings::BladeWidth),
    integerField("Option", "BladeColor", &WiperSettings::BladeColor),
    booleanField("Option", "HideWiper", &WiperSettings::HideWiper),
    integerField("Option", "WaitTimer", &WiperSettings::WaitTimer),
    booleanField("Option", "AllWipe", &WiperSettings::AllWipe),
    integerField("Option", "AllWipeTimer", &WiperSettings::AllWipeTimer),
    languageField("Option", "Language", &WiperSettings::Language),
    booleanField("HotKey", "HotKey", &WiperSettings::HotKey),
    integerField("HotKey", "ModFlag", &WiperSettings::ModFlag),
    characterField("HotKey", "DefKey", &WiperSettings::DefKey),
    booleanField("HotKey", "HotKey2", &WiperSettings::HotKey2),
    integerField("HotKey", "ModFlag2", &WiperSettings::ModFlag2),
    characterField("HotKey", "DefKey2", &WiperSettings::DefKey2),
};

}  // namespace

std::optional<int32_t> parseIntegerText(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return parseHex(text.substr(2));
    if (!text.empty() && text[0] == '$') return parseHex(text.substr(1));
    return parseDecimal(text);
}

WiperSettings loadSettings(ProfileSource& source, SameProgramName same) {
    WiperSettings s;
    for (const Field& f : kFields) {
        const std::string text = source.read(f.section, f.key);
        if (f.kind == Kind::Language) {
            s.*f.language = parseLanguageSetting(text);
            continue;
        }
        std::optional<int32_t> v = parseIntegerText(text);
        if (!v) continue;  // the default stays
        switch (f.kind) {
        case Kind::Integer: s.*f.integer = *v; break;
        case Kind::Boolean: s.*f.boolean = *v != 0; break;
        case Kind::Character: s.*f.character = static_cast<uint8_t>(*v & 0xFF); break;
        case Kind::Language: break;
        }
    }
    clampToRanges(s);
    std::vector<std::u16string> names;
    for (const std::string& v : source.readSection(kExcludedProgramsSection)) names.push_back(utf16FromUtf8(v));
    s.ExcludedPrograms = programListFrom(names, same);
    return s;
}

void saveSettings(ProfileStore& store, const WiperSettings& s) {
    for (const Field& f : kFields) {
        std::string text;
        switch (f.kind) {
        case Kind::Integer: text = std::to_string(s.*f.integer); break;
        case Kind::Boolean: text.assign(1, s.*f.boolean ? '1' : '0'); break;
        case Kind::Character: text = std::to_string(unsigned{s.*f.character}); break;
        case Kind::Language: text = languageSettingText(s.*f.language); break;
        }
        if (!store.write(f.section, f.key, text)) throw SettingsWriteError(f.key);
    }
    std::vector<std::string> names;
    for (const std::u16string& n : s.ExcludedPrograms) names.push_back(utf8FromUtf16(n));
    if (!store.writeSection(kExcludedProgramsSection, kExcludedProgramKey, names))
        throw SettingsWriteError(kExcludedProgramKey);
}

}  // namespace vorlen
