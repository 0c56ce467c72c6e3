#include "core/settings_file.h"

#include <cstdint>
#include <variant>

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

// The member a key is kept in; its type says how the key's text reads and is written.
using SettingMember = std::variant<int32_t WiperSettings::*, bool WiperSettings::*, uint8_t WiperSettings::*,
                                   LanguageSetting WiperSettings::*>;

struct Field {
    const char* section;
    const char* key;
    SettingMember member;
};

// A number whose text is no integer keeps its default; any text names a language.
void readInto(int32_t& value, const std::string& text) {
    if (std::optional<int32_t> v = parseIntegerText(text)) value = *v;
}
void readInto(bool& value, const std::string& text) {
    if (std::optional<int32_t> v = parseIntegerText(text)) value = *v != 0;
}
void readInto(uint8_t& value, const std::string& text) {
    if (std::optional<int32_t> v = parseIntegerText(text)) value = static_cast<uint8_t>(*v & 0xFF);
}
void readInto(LanguageSetting& value, const std::string& text) { value = parseLanguageSetting(text); }

std::string textOf(int32_t value) { return std::to_string(value); }
std::string textOf(bool value) { return value ? "1" : "0"; }
std::string textOf(uint8_t value) { return std::to_string(unsigned{value}); }
std::string textOf(LanguageSetting value) { return languageSettingText(value); }

// The keys in the order in which they are read and written.
const Field kFields[] = {
    {"Setting", "Pos", &WiperSettings::Pos},
    {"Setting", "WPos", &WiperSettings::WPos},
    {"Setting", "Offset", &WiperSettings::Offset},
    {"Option", "ClickOpen", &WiperSettings::ClickOpen},
    {"Option", "NoTray", &WiperSettings::NoTray},
    {"Option", "WipeWidth", &WiperSettings::WipeWidth},
    {"Option", "WidthAdj", &WiperSettings::WidthAdj},
    {"Option", "BladeWidth", &WiperSettings::BladeWidth},
    {"Option", "BladeColor", &WiperSettings::BladeColor},
    {"Option", "HideWiper", &WiperSettings::HideWiper},
    {"Option", "WaitTimer", &WiperSettings::WaitTimer},
    {"Option", "AllWipe", &WiperSettings::AllWipe},
    {"Option", "AllWipeTimer", &WiperSettings::AllWipeTimer},
    {"Option", "Language", &WiperSettings::Language},
    {"HotKey", "HotKey", &WiperSettings::HotKey},
    {"HotKey", "ModFlag", &WiperSettings::ModFlag},
    {"HotKey", "DefKey", &WiperSettings::DefKey},
    {"HotKey", "HotKey2", &WiperSettings::HotKey2},
    {"HotKey", "ModFlag2", &WiperSettings::ModFlag2},
    {"HotKey", "DefKey2", &WiperSettings::DefKey2},
};

}  // namespace

std::optional<int32_t> parseIntegerText(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return parseHex(text.substr(2));
    if (!text.empty() && text[0] == '$') return parseHex(text.substr(1));
    return parseDecimal(text);
}

WiperSettings loadSettings(ProfileSource& source, SameProgramName same) {
    WiperSettings s;
    for (const Field& f : kFields) {
        const std::string text = source.read(f.section, f.key);
        std::visit([&](auto member) { readInto(s.*member, text); }, f.member);
    }
    clampToRanges(s);
    std::vector<std::u16string> names;
    for (const std::string& v : source.readSection(kExcludedProgramsSection)) names.push_back(utf16FromUtf8(v));
    s.ExcludedPrograms = programListFrom(names, same);
    return s;
}

void saveSettings(ProfileStore& store, const WiperSettings& s) {
    for (const Field& f : kFields) {
        const std::string text = std::visit([&](auto member) { return textOf(s.*member); }, f.member);
        if (!store.write(f.section, f.key, text)) throw SettingsWriteError(f.key);
    }
    std::vector<std::string> names;
    for (const std::u16string& n : s.ExcludedPrograms) names.push_back(utf8FromUtf16(n));
    if (!store.writeSection(kExcludedProgramsSection, kExcludedProgramKey, names))
        throw SettingsWriteError(kExcludedProgramKey);
}

}  // namespace vorlen
