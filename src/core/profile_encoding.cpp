#include "core/profile_encoding.h"

#include <cstdint>

#include "core/utf_text.h"

namespace vorlen {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool isHigh(uint32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLow(uint32_t u) { return u >= 0xDC00 && u < 0xE000; }

std::string utf8FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    auto unitAt = [&](size_t i) -> uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const uint32_t u = unitAt(i);
        if (isHigh(u) && i + 3 < bytes.size() && isLow(unitAt(i + 2))) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00));
            i += 2;
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

// Reads back what utf8FromUtf16 wrote; a byte that starts no sequence stands
// for the unit of its own value.
std::string utf16FromUtf8(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](uint32_t unit) {
        const char hi = static_cast<char>(unit >> 8), lo = static_cast<char>(unit & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        bool whole = length > 0 && i + length <= text.size();
        uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next >> 6) == 2;
            c = c << 6 | (next & 0x3F);
        }
        if (!whole || c > 0x10FFFF) {
            put(lead);
            ++i;
            continue;
        }
        i += length;
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

}  // namespace

DecodedProfile decodeProfile(std::string_view bytes) {
    DecodedProfile p;
    if (bytes.starts_with(kUtf8Mark)) {
        p.encoding = ProfileEncoding::Utf8;
        p.text = bytes.substr(kUtf8Mark.size());
    } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BeMark);
        p.encoding = bigEndian ? ProfileEncoding::Utf16Be : ProfileEncoding::Utf16Le;
        bytes.remove_prefix(2);
        if (bytes.size() % 2) p.tail = bytes.substr(bytes.size() - 1);
        p.text = utf8FromUtf16(bytes.substr(0, bytes.size() - p.tail.size()), bigEndian);
    } else {
        p.text = bytes;
    }
    return p;
}

std::string encodeProfile(const DecodedProfile& p) {
    switch (p.encoding) {
    case ProfileEncoding::Bytes: return p.text;
    case ProfileEncoding::Utf8: return std::string(kUtf8Mark) + p.text;
    case ProfileEncoding::Utf16Le: return std::string(kUtf16LeMark) + utf16FromUtf8(p.text, false) + p.tail;
    case ProfileEncoding::Utf16Be: return std::string(kUtf16BeMark) + utf16FromUtf8(p.text, true) + p.tail;
    }
    return p.text;
}

}  // namespace vorlen
