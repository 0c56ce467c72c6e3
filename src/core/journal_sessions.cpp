#include "core/journal_sessions.h"

#include <algorithm>

namespace vorlen {

namespace {

constexpr std::u16string_view kStart = u"vorlen.", kEnd = u".restore";

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool sameLetters(std::u16string_view a, std::u16string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// A decimal number of 32 bits, digits only.
std::optional<uint32_t> number(std::u16string_view digits) {
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    uint64_t value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - u'0');
    }
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

}  // namespace

JournalNameOwner journalNameOwner(std::u16string_view name) {
    using Kind = JournalNameOwner::Kind;
    if (sameLetters(name, u"vorlen.restore")) return {Kind::Shared};
    if (name.size() <= kStart.size() + kEnd.size() || !sameLetters(name.substr(0, kStart.size()), kStart) ||
        !sameLetters(name.substr(name.size() - kEnd.size()), kEnd))
        return {};
    const std::u16string_view middle = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
    const size_t dot = middle.find(u'.');
    const auto session = number(middle.substr(0, dot));
    if (!session || (dot != std::u16string_view::npos && !number(middle.substr(dot + 1)))) return {};
    return {Kind::Session, *session};
}

bool takesOverJournal(const JournalNameOwner& owner, uint32_t ownSession,
                      const std::optional<std::span<const uint32_t>>& existing) {
    switch (owner.kind) {
    case JournalNameOwner::Kind::Shared: return true;
    case JournalNameOwner::Kind::Unknown: return false;
    case JournalNameOwner::Kind::Session: break;
    }
    if (owner.session == ownSession) return true;
    return existing && std::find(existing->begin(), existing->end(), owner.session) == existing->end();
}

}  // namespace vorlen
