// The settings reader and writer that Vorlen runs, on any values and any file.
// The input's lines are the texts of the twenty keys in file order (a line
// that is not there is a missing key); the number parser also reads the whole
// input as one text, and the settings file's writer takes it as the bytes of a
// settings file. What must hold: the parser agrees with the format's rule,
// each field is what the parser makes of its key's text (or its default),
// held to the limits of the settings dialog's spin edit where one shows it,
// the settings saved over the same store load again unchanged, a file's bytes
// come back unchanged from their decoding, and settings saved into any file
// read back from it unchanged, in the file's own form.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/profile_encoding.h"
#include "core/profile_text.h"
#include "core/settings_file.h"
#include "profile_values.h"

namespace {

using vorlen::LanguageSetting;
using vorlen::WiperSettings;

// The field a key fills; its type says what a number becomes there. The
// language takes a word, not a number.
using Field = std::variant<int32_t WiperSettings::*, bool WiperSettings::*, uint8_t WiperSettings::*,
                           LanguageSetting WiperSettings::*>;

// The smallest and largest number an integer field takes: a number that a
// spin edit of the settings dialog shows stays within that spin edit's limits.
struct Limits {
    int32_t min = std::numeric_limits<int32_t>::min();
    int32_t max = std::numeric_limits<int32_t>::max();
};

struct Key {
    const char* section;
    const char* name;
    Field field;
    Limits limits{};
};

// In the order in which they stand in the file.
const Key kKeys[] = {
    {"Setting", "Pos", &WiperSettings::Pos},
    {"Setting", "WPos", &WiperSettings::WPos},
    {"Setting", "Offset", &WiperSettings::Offset, {0, 99}},
    {"Option", "ClickOpen", &WiperSettings::ClickOpen},
    {"Option", "NoTray", &WiperSettings::NoTray},
    {"Option", "WipeWidth", &WiperSettings::WipeWidth, {1, 20}},
    {"Option", "WidthAdj", &WiperSettings::WidthAdj, {-100, 100}},
    {"Option", "BladeWidth", &WiperSettings::BladeWidth, {1, 20}},
    {"Option", "BladeColor", &WiperSettings::BladeColor},
    {"Option", "HideWiper", &WiperSettings::HideWiper},
    {"Option", "WaitTimer", &WiperSettings::WaitTimer, {0, 3000}},
    {"Option", "AllWipe", &WiperSettings::AllWipe},
    {"Option", "AllWipeTimer", &WiperSettings::AllWipeTimer, {1, 10}},
    {"Option", "Language", &WiperSettings::Language},
    {"HotKey", "HotKey", &WiperSettings::HotKey},
    {"HotKey", "ModFlag", &WiperSettings::ModFlag},
    {"HotKey", "DefKey", &WiperSettings::DefKey},
    {"HotKey", "HotKey2", &WiperSettings::HotKey2},
    {"HotKey", "ModFlag2", &WiperSettings::ModFlag2},
    {"HotKey", "DefKey2", &WiperSettings::DefKey2},
};

// Puts a number into a field as the file format says: an integer as it is
// (or the nearer of its limits), a Boolean true when not 0, a character its
// low 8 bits.
struct StoreNumber {
    WiperSettings& settings;
    int32_t number;
    Limits limits;
    void operator()(int32_t WiperSettings::*f) const {
        settings.*f = number < limits.min ? limits.min : number > limits.max ? limits.max : number;
    }
    void operator()(bool WiperSettings::*f) const { settings.*f = number != 0; }
    void operator()(uint8_t WiperSettings::*f) const { settings.*f = static_cast<uint8_t>(number & 0xFF); }
    void operator()(LanguageSetting WiperSettings::*) const {}
};

// The language a word names: "ja" or "en" in any case; any other text is auto.
LanguageSetting languageNamed(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "ja" ? LanguageSetting::Japanese : lower == "en" ? LanguageSetting::English : LanguageSetting::Auto;
}

template <typename Number>
std::optional<Number> wholeNumber(std::string_view digits, int base) {
    Number n{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, n, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return n;
}

// The format's integer text, read with the standard library: "$" or a leading
// "0x"/"0X" (on more than two characters) and 32 bits of hexadecimal digits, or
// an optional sign and decimal digits within 32 bits.
std::optional<int32_t> formatNumber(std::string_view text) {
    std::string_view hex;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        hex = text.substr(2);
    else if (!text.empty() && text[0] == '$')
        hex = text.substr(1);
    else {
        // from_chars takes a minus but no plus: the plus goes, and a minus after it is no number.
        if (!text.empty() && text[0] == '+') {
            text.remove_prefix(1);
            if (!text.empty() && text[0] == '-') return std::nullopt;
        }
        return wholeNumber<int32_t>(text, 10);
    }
    const auto bits = wholeNumber<uint32_t>(hex, 16);
    if (!bits) return std::nullopt;
    return static_cast<int32_t>(*bits);
}

std::optional<int32_t> parsedAsTheFormatSays(std::string_view text) {
    const auto parsed = vorlen::parseIntegerText(text);
    if (parsed != formatNumber(text)) std::abort();
    return parsed;
}

}  // namespace

// What the program does when it saves into an existing file.
void savedIntoAFile(std::string_view bytes, const WiperSettings& settings) {
    vorlen::DecodedProfile file = vorlen::decodeProfile(bytes);
    if (vorlen::encodeProfile(file) != bytes) std::abort();
    vorlen::ProfileText text(file.text);
    vorlen::loadSettings(text, vorlen::sameIgnoringAsciiCase);
    vorlen::saveSettings(text, settings);
    file.text = text.text();
    const vorlen::DecodedProfile saved = vorlen::decodeProfile(vorlen::encodeProfile(file));
    if (saved.encoding != file.encoding || saved.text != file.text) std::abort();
    vorlen::ProfileText again(saved.text);
    if (!(vorlen::loadSettings(again, vorlen::sameIgnoringAsciiCase) == settings)) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    parsedAsTheFormatSays(input);
    const std::string_view whole = input;

    vorlen::ProfileValues store;
    WiperSettings expected;
    for (const Key& key : kKeys) {
        if (input.empty()) break;
        const size_t newline = input.find('\n');
        const std::string_view text = input.substr(0, newline);
        input.remove_prefix(newline == std::string_view::npos ? input.size() : newline + 1);
        store.write(key.section, key.name, std::string(text));
        const auto number = parsedAsTheFormatSays(text);
        if (const auto language = std::get_if<LanguageSetting WiperSettings::*>(&key.field))
            expected.** language = languageNamed(text);
        else if (number)
            std::visit(StoreNumber{expected, *number, key.limits}, key.field);
    }

    const WiperSettings loaded = vorlen::loadSettings(store, vorlen::sameIgnoringAsciiCase);
    if (!(loaded == expected)) std::abort();
    // Into a store of its own, so that a key left unwritten cannot pass on its old text.
    vorlen::ProfileValues saved;
    vorlen::saveSettings(saved, loaded);
    if (!(vorlen::loadSettings(saved, vorlen::sameIgnoringAsciiCase) == loaded)) std::abort();
    savedIntoAFile(whole, loaded);
    return 0;
}
