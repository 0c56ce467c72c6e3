#include "core/dialog_template.h"

#include <algorithm>
#include <cstddef>

namespace vorlen {

namespace {

constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT; DS_SHELLFONT includes it
constexpr size_t kHeaderBytes = 26;  // version to height, before the menu
constexpr size_t kStyleAt = 12;

uint16_t word(std::span<const uint8_t> t, size_t at) { return static_cast<uint16_t>(t[at] | t[at + 1] << 8); }

// Past a zero-terminated UTF-16 string at `at`; nothing when it runs off the end.
std::optional<size_t> pastString(std::span<const uint8_t> t, size_t at) {
    for (; at + 2 <= t.size(); at += 2)
        if (word(t, at) == 0) return at + 2;
    return std::nullopt;
}

// Past a name or ordinal (the menu and the class): 0 is none, 0xFFFF an ordinal.
std::optional<size_t> pastNameOrOrdinal(std::span<const uint8_t> t, size_t at) {
    if (at + 2 > t.size()) return std::nullopt;
    const uint16_t first = word(t, at);
    if (first == 0) return at + 2;
    if (first == 0xFFFF) return at + 4 <= t.size() ? std::optional<size_t>(at + 4) : std::nullopt;
    return pastString(t, at);
}

// Where a template's font starts and where its controls start (the font's
// name ends, rounded up to four bytes), for an extended template with a font.
struct FontPlace {
    size_t font, items;
};

std::optional<FontPlace> fontPlace(std::span<const uint8_t> t) {
    if (t.size() < kHeaderBytes || word(t, 0) != 1 || word(t, 2) != 0xFFFF) return std::nullopt;
    const uint32_t style = word(t, kStyleAt) | static_cast<uint32_t>(word(t, kStyleAt + 2)) << 16;
    if (!(style & kSetFont)) return std::nullopt;
    auto at = pastNameOrOrdinal(t, kHeaderBytes);
    if (at) at = pastNameOrOrdinal(t, *at);
    if (at) at = pastString(t, *at);  // the title
    if (!at || *at + 6 > t.size()) return std::nullopt;
    auto end = pastString(t, *at + 6);
    if (!end) return std::nullopt;
    return FontPlace{*at, std::min((*end + 3) & ~size_t{3}, t.size())};
}

void putWord(std::vector<uint8_t>& out, uint16_t w) {
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>(w >> 8));
}

}  // namespace

std::optional<DialogFont> DialogFont::of(std::span<const uint8_t> t) {
    const auto place = fontPlace(t);
    if (!place) return std::nullopt;
    DialogFont f;
    f.points = word(t, place->font);
    f.weight = word(t, place->font + 2);
    f.italic = t[place->font + 4];
    f.charset = t[place->font + 5];
    for (size_t at = place->font + 6; word(t, at) != 0; at += 2) f.face.push_back(static_cast<char16_t>(word(t, at)));
    return f;
}

std::optional<std::vector<uint8_t>> withDialogFont(std::span<const uint8_t> t, const DialogFont& font) {
    const auto place = fontPlace(t);
    if (!place) return std::nullopt;
    std::vector<uint8_t> out(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(place->font));
    putWord(out, font.points);
    putWord(out, font.weight);
    out.push_back(font.italic);
    out.push_back(font.charset);
    for (char16_t c : font.face) putWord(out, static_cast<uint16_t>(c));
    putWord(out, 0);
    // The controls start on a four-byte boundary, as they did; their own
    // alignment is counted from the template's start, which stays aligned.
    out.resize((out.size() + 3) & ~size_t{3}, 0);
    out.insert(out.end(), t.begin() + static_cast<std::ptrdiff_t>(place->items), t.end());
    return out;
}

}  // namespace vorlen
