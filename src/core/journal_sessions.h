#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vorlen {

// Whose a journal's file name says it is.
struct JournalNameOwner {
    enum class Kind {
        Session,  // Vorlen.<session>.restore, or Vorlen.<session>.<process id>.restore
        Shared,   // Vorlen.restore, as earlier versions named it in every session
        Unknown,  // any other Vorlen.*.restore
    };
    Kind kind = Kind::Unknown;
    uint32_t session = 0;  // for Kind::Session
    friend bool operator==(const JournalNameOwner&, const JournalNameOwner&) = default;
};

// The owner a journal's file name gives (the letters of "Vorlen" and
// "restore" in either case).
JournalNameOwner journalNameOwner(std::u16string_view name);

// Whether a start in ownSession takes over a journal that no running Vorlen
// holds. A signed-in session's windows cannot be seen from another session,
// so another session's journal is taken only once that session is gone: a
// Vorlen started there again restores from it. existing: the sessions there
// are now, nothing when the system cannot tell, and then only this session's
// journals and the shared name are taken.
bool takesOverJournal(const JournalNameOwner& owner, uint32_t ownSession,
                      const std::optional<std::span<const uint32_t>>& existing);

}  // namespace vorlen
