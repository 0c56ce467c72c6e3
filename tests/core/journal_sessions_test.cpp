#include "core/journal_sessions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlen {
namespace {

using Kind = JournalNameOwner::Kind;

TEST(JournalSessions, TheNameGivesTheSession) {
    struct Case {
        std::u16string name;
        JournalNameOwner owner;
    } cases[] = {
        {u"Vorlen.1.restore", {Kind::Session, 1}},
        {u"vorlen.0.RESTORE", {Kind::Session, 0}},
        {u"Vorlen.4294967295.restore", {Kind::Session, 4294967295u}},
        {u"Vorlen.2.3412.restore", {Kind::Session, 2}},  // beside a journal of another version
        {u"Vorlen.restore", {Kind::Shared}},
        {u"VORLEN.Restore", {Kind::Shared}},
        {u"Vorlen.4294967296.restore", {}},
        {u"Vorlen.x.restore", {}},
        {u"Vorlen..restore", {}},
        {u"Vorlen.1..restore", {}},
        {u"Vorlen.1.2.3.restore", {}},
        {u"Vorlen.-1.restore", {}},
        {u"Vorlen.1.restore.new", {}},
        {u"Other.1.restore", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(journalNameOwner(c.name), c.owner);
    }
}

TEST(JournalSessions, AnotherSessionsJournalIsTakenOnlyOnceThatSessionIsGone) {
    const std::vector<uint32_t> consoleAndRemote{1, 2}, onlyThis{1}, none{};
    const std::optional<std::span<const uint32_t>> cannotTell;
    struct Case {
        const char* what;
        JournalNameOwner owner;
        std::optional<std::span<const uint32_t>> existing;
        bool taken;
    } cases[] = {
        {"this session's", {Kind::Session, 1}, consoleAndRemote, true},
        {"this session's, the system cannot tell", {Kind::Session, 1}, cannotTell, true},
        {"this session's, though the system does not list it", {Kind::Session, 1}, none, true},
        {"a signed-in session's", {Kind::Session, 2}, consoleAndRemote, false},
        {"a session's that is gone", {Kind::Session, 2}, onlyThis, true},
        {"another session's, the system cannot tell", {Kind::Session, 2}, cannotTell, false},
        {"another session's beside another version's, signed in", {Kind::Session, 2}, consoleAndRemote, false},
        {"the shared name of earlier versions", {Kind::Shared}, consoleAndRemote, true},
        {"the shared name, the system cannot tell", {Kind::Shared}, cannotTell, true},
        {"a name that gives no session", {}, onlyThis, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(takesOverJournal(c.owner, 1, c.existing), c.taken);
    }
}

}  // namespace
}  // namespace vorlen
