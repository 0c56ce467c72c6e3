#include "core/program_names.h"

#include <algorithm>

namespace vorlen {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\x3000'; }

// C0, DEL and C1 controls, and the characters Windows keeps out of file names.
bool isNoFileNameChar(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || std::u16string_view(u"<>\"|?*").find(c) != std::u16string_view::npos;
}

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

bool sameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char16_t x, char16_t y) { return foldAscii(x) == foldAscii(y); });
}

std::optional<std::u16string> programFileName(std::u16string_view typed) {
    std::u16string_view s = trimmed(typed);
    // A path pasted from Explorer comes in quotes.
    if (s.size() >= 2 && s.front() == u'"' && s.back() == u'"') s = trimmed(s.substr(1, s.size() - 2));
    const size_t cut = s.find_last_of(u"\\/:");
    if (cut != std::u16string_view::npos) s = trimmed(s.substr(cut + 1));
    if (s.empty() || s.size() > kMaxProgramNameChars || std::any_of(s.begin(), s.end(), isNoFileNameChar))
        return std::nullopt;
    return std::u16string(s);
}

bool ExcludedPrograms::lists(std::u16string_view program) const {
    return !program.empty() &&
           std::any_of(names.begin(), names.end(), [&](const std::u16string& n) { return same(n, program); });
}

bool addProgram(std::vector<std::u16string>& list, std::u16string_view typed, SameProgramName same) {
    const auto name = programFileName(typed);
    if (!name || list.size() >= kMaxExcludedPrograms || ExcludedPrograms{list, same}.lists(*name)) return false;
    list.push_back(*name);
    return true;
}

std::vector<std::u16string> programListFrom(std::span<const std::u16string> values, SameProgramName same) {
    std::vector<std::u16string> list;
    for (const std::u16string& v : values) {
        if (list.size() >= kMaxExcludedPrograms) break;
        addProgram(list, v, same);
    }
    return list;
}

}  // namespace vorlen
