#include "core/restore_journal.h"

#include <gtest/gtest.h>

#include "core/hole_cutter.h"
#include "fake_desktop.h"

namespace vorlen {
namespace {

// The checksum a line must end with, computed independently of the writer.
std::string withSum(const std::string& line) {
    uint32_t h = 2166136261u;
    for (unsigned char c : line) h = (h ^ c) * 16777619u;
    char sum[9];
    snprintf(sum, sizeof sum, "%08x", h);
    return line + " sum " + sum + "\n";
}

constexpr char kHeader[] = "Vorlen restore journal 3\n";

std::string journal(std::initializer_list<std::string> lines) {
    std::string text = kHeader;
    for (const std::string& l : lines) text += withSum(l);
    return text;
}

// The checksum of a region as the format defines it, computed independently of the writer.
uint32_t regionSum(const Region& region) {
    std::string text = std::to_string(region.rects().size());
    for (const Rect& r : region.rects())
        text += " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
                std::to_string(r.bottom);
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

TEST(JournalFormat, RoundTripsEveryKindOfEntry) {
    const std::vector<JournalEntry> entries = {
        {0x1003a, {1234, u"Notepad", 133460000000000000ull}, std::nullopt, {0x12345678}},
        {0xffffffffffffull,
         {0xffffffffu, u"With space%and\u00e9\U0001F600"},
         Region(),
         {0, 0xffffffffu}},  // empty region
        {7, {1, u"E"}, ellipseRegion(Rect{-20, -10, 180, 90}), {1, 2, 3, 4, 5, 6, 7, 8}},
        {8, {1, u"No cut known"}, std::nullopt, {}},
    };
    const std::string text = formatJournal(entries);
    EXPECT_EQ(parseJournal(text), entries);
    EXPECT_EQ(parseJournal(formatJournal({})), std::vector<JournalEntry>{});
}

TEST(JournalFormat, WritesOneReadableLinePerWindowAndOnePerLaterCut) {
    const JournalEntry e{65594, {99, u"My Class"}, Region(Rect{0, 0, 10, 20}), {0xabc}};
    EXPECT_EQ(formatJournal(std::span(&e, 1)),
              kHeader + withSum("window 65594 pid 99 started 0 class My%0020Class region 1 0 0 10 20 cuts 1 00000abc"));
    EXPECT_EQ(formatRecutLine(65594, 0xfedcba98), withSum("recut 65594 fedcba98"));
    EXPECT_EQ(regionChecksum(ellipseRegion(Rect{0, 0, 50, 30})), regionSum(ellipseRegion(Rect{0, 0, 50, 30})));
    EXPECT_EQ(regionChecksum(Region()), regionSum(Region()));
}

TEST(JournalFormat, ForeignOrDamagedTextIsRejected) {
    const std::string good = "window 5 pid 9 started 0 class C region none cuts 1 0000abcd";
    const std::string header = kHeader;
    struct Case {
        const char* what;
        std::string text;
        std::optional<size_t> entries;  // nothing: the whole journal is ignored
    };
    const Case cases[] = {
        {"empty file", "", std::nullopt},
        {"header only", header, 0},
        {"header without its line end", header.substr(0, header.size() - 1), std::nullopt},
        {"another program's file", "[Setting]\nPos=0\n" + withSum(good), std::nullopt},
        {"the earlier version",
         "Vorlen restore journal 2\n" + withSum("window 5 pid 9 class C region none cuts 1 0000abcd"), std::nullopt},
        {"a later version", "Vorlen restore journal 4\n" + withSum(good), std::nullopt},
        {"header with a blank", "Vorlen restore journal 3 \n" + withSum(good), std::nullopt},
        {"CR LF line ends", "Vorlen restore journal 3\r\n" + withSum(good), 1},
        {"good", journal({good}), 1},
        {"wrong checksum", header + good + " sum 00000000\n", 0},
        {"no checksum", header + good + "\n", 0},
        {"checksum with a digit more", header + withSum(good).insert(good.size() + 5, "0"), 0},
        {"truncated last line",
         journal({good}) + withSum("window 6 pid 9 started 0 class C region none cuts 0").substr(0, 30), 1},
        {"truncated before its line end",
         journal({good}) + withSum("window 6 pid 9 started 0 class C region none cuts 0").substr(0, 50), 1},
        {"rectangle count too high", journal({"window 5 pid 9 started 0 class C region 2 0 0 1 1 cuts 0"}), 0},
        {"rectangle count too low", journal({"window 5 pid 9 started 0 class C region 1 0 0 1 1 0 1 1 2 cuts 0"}), 0},
        {"too many rectangles", journal({"window 5 pid 9 started 0 class C region 65537 0 0 1 1 cuts 0"}), 0},
        {"rectangles out of band order", journal({"window 5 pid 9 started 0 class C region 2 0 5 1 6 0 0 1 1 cuts 0"}),
         0},
        {"empty rectangle", journal({"window 5 pid 9 started 0 class C region 1 0 0 0 1 cuts 0"}), 0},
        {"coordinate beyond 32 bits", journal({"window 5 pid 9 started 0 class C region 1 0 0 2147483648 1 cuts 0"}),
         0},
        {"pid beyond 32 bits", journal({"window 5 pid 4294967296 started 0 class C region none cuts 0"}), 0},
        {"negative pid", journal({"window 5 pid -9 started 0 class C region none cuts 0"}), 0},
        {"no process start", journal({"window 5 pid 9 class C region none cuts 0"}), 0},
        {"process start beyond 64 bits",
         journal({"window 5 pid 9 started 18446744073709551616 class C region none cuts 0"}), 0},
        {"negative process start", journal({"window 5 pid 9 started -1 class C region none cuts 0"}), 0},
        {"latest process start", journal({"window 5 pid 9 started 18446744073709551615 class C region none cuts 0"}),
         1},
        {"plus sign", journal({"window +5 pid 9 started 0 class C region none cuts 0"}), 0},
        {"hexadecimal handle", journal({"window 0x5 pid 9 started 0 class C region none cuts 0"}), 0},
        {"handle zero", journal({"window 0 pid 9 started 0 class C region none cuts 0"}), 0},
        {"handle beyond 64 bits", journal({"window 18446744073709551616 pid 9 started 0 class C region none cuts 0"}),
         0},
        {"digits then letters", journal({"window 5x pid 9 started 0 class C region none cuts 0"}), 0},
        {"two blanks", journal({"window 5  pid 9 started 0 class C region none cuts 0"}), 0},
        {"words out of order", journal({"pid 9 window 5 class C region none cuts 0"}), 0},
        {"trailing word", journal({good + " extra"}), 0},
        {"no cuts", journal({"window 5 pid 9 started 0 class C region none"}), 0},
        {"cut count too high", journal({"window 5 pid 9 started 0 class C region none cuts 2 0000abcd"}), 0},
        {"cut count too low", journal({"window 5 pid 9 started 0 class C region none cuts 0 0000abcd"}), 0},
        {"short cut", journal({"window 5 pid 9 started 0 class C region none cuts 1 abcd"}), 0},
        {"cut no number", journal({"window 5 pid 9 started 0 class C region none cuts 1 0000abcg"}), 0},
        {"empty class escape", journal({"window 5 pid 9 started 0 class % region none cuts 0"}), 0},
        {"short class escape", journal({"window 5 pid 9 started 0 class A%00 region none cuts 0"}), 0},
        {"bad class escape", journal({"window 5 pid 9 started 0 class A%00g1 region none cuts 0"}), 0},
        {"escaped plain character", journal({"window 5 pid 9 started 0 class %0041 region none cuts 0"}), 0},
        {"class too long", journal({"window 5 pid 9 started 0 class " + std::string(257, 'A') + " region none cuts 0"}),
         0},
        {"longest class", journal({"window 5 pid 9 started 0 class " + std::string(256, 'A') + " region none cuts 0"}),
         1},
        {"raw byte in class", journal({"window 5 pid 9 started 0 class A\xc3\xa9 region none cuts 0"}), 0},
        {"bad line between good ones",
         journal({good, "garbage", "window 6 pid 9 started 0 class C region none cuts 0"}), 2},
        {"the same handle twice", journal({good, "window 5 pid 9 started 0 class D region none cuts 0"}), 1},
        {"NUL inside", journal({good}) + std::string("window 6\0 pid", 13) + "\n", 1},
        {"recut alone", journal({"recut 5 0000abcd"}), 0},
        {"recut with a word more", journal({good, "recut 5 0000abcd 0000abce"}), 1},
    };
    for (const Case& c : cases) {
        auto parsed = parseJournal(c.text);
        ASSERT_EQ(parsed.has_value(), c.entries.has_value()) << c.what;
        if (parsed) {
            EXPECT_EQ(parsed->size(), *c.entries) << c.what;
        }
    }
}

TEST(JournalFormat, ALaterLineForTheSameHandleReplacesTheEarlierOne) {
    auto parsed = parseJournal(journal({"window 5 pid 9 started 0 class C region none cuts 1 00000001",
                                        "window 6 pid 9 started 0 class C region none cuts 0", "recut 5 00000002",
                                        "window 5 pid 9 started 0 class D region none cuts 1 00000003"}));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].window, 5u);
    EXPECT_EQ((*parsed)[0].identity.className, u"D");
    EXPECT_EQ((*parsed)[0].cuts, std::vector<uint32_t>{3}) << "the recut belonged to the window before";
}

TEST(JournalFormat, RecutLinesAddToTheirWindowAndOnlyTheLatestCutsCount) {
    std::initializer_list<std::string> lines = {"recut 5 00000009",
                                                "window 5 pid 9 started 0 class C region none cuts 1 00000001",
                                                "recut 6 00000002", "recut 5 00000002", "recut 5 00000003"};
    auto parsed = parseJournal(journal(lines));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 1u);
    EXPECT_EQ((*parsed)[0].cuts, (std::vector<uint32_t>{1, 2, 3})) << "a recut before its window counts for nothing";

    std::string many = journal({"window 5 pid 9 started 0 class C region none cuts 1 00000000"});
    for (uint32_t cut = 1; cut <= 20; ++cut) many += formatRecutLine(5, cut);
    parsed = parseJournal(many);
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)[0].cuts, (std::vector<uint32_t>{13, 14, 15, 16, 17, 18, 19, 20}));
}

TEST(JournalFormat, HugeJournalsAreReadOnlyUpToTheirLimits) {
    std::vector<JournalEntry> many;
    for (WindowId w = 1; w <= kMaxJournalEntries + 10; ++w) many.push_back({w, {9, u"C"}, std::nullopt, {1}});
    auto parsed = parseJournal(formatJournal(many));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), kMaxJournalEntries);
    EXPECT_EQ(parsed->back().window, kMaxJournalEntries);

    // Beyond the byte limit the text counts as cut short: the line across it is lost.
    std::vector<Rect> rows;
    for (int32_t y = 0; y < 60000; ++y) rows.push_back(Rect{0, 2 * y, 1000000000, 2 * y + 1});
    std::vector<JournalEntry> big;
    for (WindowId w = 1; w <= 6; ++w) big.push_back({w, {9, u"C"}, Region::fromRects(rows), {2}});
    const std::string text = formatJournal(big);
    ASSERT_GT(text.size(), kMaxJournalBytes);
    parsed = parseJournal(text);
    ASSERT_TRUE(parsed);
    EXPECT_LT(parsed->size(), big.size());
    EXPECT_FALSE(parsed->empty());
    for (size_t i = 0; i < parsed->size(); ++i) EXPECT_EQ((*parsed)[i], big[i]);
}

class JournalRestore : public ::testing::Test {
protected:
    WindowId add(WindowIdentity identity, std::optional<Region> region = kCut) {
        FakeDesktop::Window w;
        w.identity = std::move(identity);
        w.region = std::move(region);
        return desktop.add(w);
    }
    // The region Vorlen gave the windows, and its checksum.
    static inline const Region kCut{Rect{0, 0, 5, 5}};
    const std::vector<uint32_t> cuts{regionSum(kCut)};
    FakeDesktop desktop;
};

TEST_F(JournalRestore, OnlyTheWindowThatWasRecordedAndStillStandsCutGetsItsRegionBack) {
    const Region former(Rect{0, 0, 40, 30});
    const WindowId same = add({100, u"Notepad"});
    const WindowId noRegion = add({100, u"Notepad"});
    const WindowId otherProcess = add({101, u"Notepad"});
    const WindowId laterProcess = add({100, u"Notepad", 2});  // the same id, a process started since
    const WindowId otherClass = add({100, u"Notepad2"});
    const WindowId classCase = add({100, u"notepad"});
    const WindowId ours = add({7, u"Notepad"});
    const WindowId reshaped = add({100, u"Notepad"}, Region(Rect{0, 0, 6, 5}));
    const WindowId regionTakenAway = add({100, u"Notepad"}, std::nullopt);
    const WindowId gone = add({100, u"Notepad"});
    desktop.close(gone);
    const std::vector<JournalEntry> entries = {
        {same, {100, u"Notepad"}, former, cuts},
        {noRegion, {100, u"Notepad"}, std::nullopt, cuts},
        {otherProcess, {100, u"Notepad"}, former, cuts},
        {laterProcess, {100, u"Notepad", 1}, former, cuts},
        {otherClass, {100, u"Notepad"}, former, cuts},
        {classCase, {100, u"Notepad"}, former, cuts},
        {ours, {7, u"Notepad"}, former, cuts},
        {reshaped, {100, u"Notepad"}, former, cuts},
        {regionTakenAway, {100, u"Notepad"}, former, cuts},
        {gone, {100, u"Notepad"}, former, cuts},
    };
    const auto result = restoreFromJournal(desktop, entries, 7);
    EXPECT_EQ(result.restored, 2u);
    EXPECT_EQ(desktop.calls, (std::vector<FakeDesktop::RegionCall>{{same, former}, {noRegion, std::nullopt}}));
    EXPECT_TRUE(result.pending.empty()) << "the others are done with";
}

TEST_F(JournalRestore, AnyOfAWindowsRecordedCutsCounts) {
    const Region former(Rect{0, 0, 40, 30});
    const WindowId w = add({100, u"Notepad"});
    const JournalEntry e{w, {100, u"Notepad"}, former, {1, regionSum(kCut), 2}};
    EXPECT_EQ(restoreFromJournal(desktop, std::span(&e, 1), 7).restored, 1u);
    EXPECT_EQ(desktop[w].region, former);
}

TEST_F(JournalRestore, AWindowWhoseProgramDoesNotAnswerOrThatRefusesIsLeftPending) {
    const Region former(Rect{0, 0, 40, 30});
    const WindowId hung = add({100, u"Notepad"});
    const WindowId answering = add({100, u"Notepad"});
    const WindowId refuses = add({100, u"Notepad"});
    desktop[hung].hung = true;
    desktop[refuses].refuses = true;
    const std::vector<JournalEntry> entries = {{hung, {100, u"Notepad"}, former, cuts},
                                               {answering, {100, u"Notepad"}, former, cuts},
                                               {refuses, {100, u"Notepad"}, std::nullopt, cuts}};
    const auto result = restoreFromJournal(desktop, entries, 7);
    EXPECT_EQ(result.restored, 1u);
    EXPECT_TRUE(desktop.blockedCalls.empty());
    EXPECT_EQ(desktop.answerRounds, (std::vector<std::vector<WindowId>>{{hung, answering, refuses}}))
        << "asked in one round";
    EXPECT_EQ(desktop[answering].region, former);
    EXPECT_EQ(result.pending, (std::vector<JournalEntry>{entries[0], entries[2]})) << "still to be given back";
}

// Records what the hooks hear and what the desktop looked like then.
class SpyJournal : public CutJournal {
public:
    explicit SpyJournal(FakeDesktop& desktop) : desktop_(desktop) {}
    bool beforeFirstCut(WindowId w, const Region* former, const Region& cut) override {
        events.push_back("first " + std::to_string(w) + (former ? " region" : " none") + cutState(w, cut));
        return true;
    }
    bool beforeCutAgain(WindowId w, const Region& cut) override {
        events.push_back("again " + std::to_string(w) + cutState(w, cut));
        return true;
    }
    void cutAgainRefused(WindowId w) override { events.push_back("refused " + std::to_string(w)); }
    void forget(std::span<const WindowId> windows) override {
        std::string event = "forget";
        for (WindowId w : windows) event += " " + std::to_string(w);
        events.push_back(event);
    }
    std::vector<std::string> events;

private:
    std::string cutState(WindowId w, const Region& cut) const {
        return desktop_[w].region == cut ? " already cut" : "";
    }
    FakeDesktop& desktop_;
};

TEST(CutJournalHooks, HeardBeforeEveryCutAndOfEveryWindowNoLongerRecorded) {
    FakeDesktop desktop;
    const WindowId a = desktop.add({u"A", Rect{0, 0, 300, 300}, true, std::nullopt});
    const WindowId b = desktop.add({u"B", Rect{0, 0, 300, 300}, true, Region(Rect{0, 0, 250, 250})});
    const WindowId r = desktop.add({u"Refuses", Rect{0, 0, 300, 300}, true, std::nullopt});
    desktop[r].refuses = true;
    SpyJournal spy(desktop);
    HoleCutter holes;
    holes.setJournal(&spy);
    const std::string sa = std::to_string(a), sb = std::to_string(b), sr = std::to_string(r);
    holes.cut(desktop, BladePlace{LeftEdge, Point{100, 0}, 0}, false, ExcludedPrograms{});
    EXPECT_EQ(spy.events, (std::vector<std::string>{"first " + sa + " none", "first " + sb + " region",
                                                    "first " + sr + " none", "forget " + sr}));
    spy.events.clear();
    desktop[b].refuses = true;
    holes.cut(desktop, BladePlace{LeftEdge, Point{150, 0}, 0}, false, ExcludedPrograms{});
    // The calls of a wipe are started together, so refusals are heard once all are announced.
    EXPECT_EQ(spy.events, (std::vector<std::string>{"again " + sa, "again " + sb, "first " + sr + " none",
                                                    "refused " + sb, "forget " + sr}));
    spy.events.clear();
    holes.restoreAll(desktop);
    EXPECT_EQ(spy.events, std::vector<std::string>{"forget " + sa}) << "b refused its region: it stays";
    desktop[b].refuses = false;
    holes.retryPendingRestores(desktop);
    EXPECT_EQ(spy.events.back(), "forget " + sb);
}

// A store in memory that keeps the journal's text; it can refuse writes, and
// then keeps a piece of an added text, as a full disk would.
class MemoryStore : public JournalStore {
public:
    static constexpr uint32_t kDiskFull = 112;  // the system's "not enough space on the disk"
    JournalWrite replace(const std::string& text) override {
        if (closed) return {0, true};
        if (refuse) return {kDiskFull};
        this->text = text;
        ++replacements;
        return {};
    }
    JournalWrite append(const std::string& more) override {
        if (closed) return {0, true};
        if (refuse) {
            if (text) *text += more.substr(0, more.size() / 2);
            return {kDiskFull};
        }
        *text += more;
        ++appends;
        return {};
    }
    void remove() override {
        text.reset();
        ++removals;
    }
    // The windows the journal names, in its order.
    std::vector<WindowId> named() const {
        std::vector<WindowId> ids;
        if (auto entries = parseJournal(text.value_or(""))) {
            for (const JournalEntry& e : *entries) ids.push_back(e.window);
        }
        return ids;
    }
    std::optional<std::string> text;
    int replacements = 0, appends = 0, removals = 0;
    bool refuse = false;
    // Closed for good, as the crash restore leaves it.
    bool closed = false;
};

// A wipe over windows in memory with a journal in memory.
class JournalledWipe : public ::testing::Test {
protected:
    JournalledWipe() { holes.setJournal(&journal); }
    WindowId add(const char16_t* title, std::optional<Region> region = std::nullopt) {
        return desktop.add({title, Rect{0, 0, 300, 300}, true, std::move(region), {11, u"Class"}});
    }
    void cut(int32_t x) { holes.cut(desktop, BladePlace{LeftEdge, Point{x, 0}, 0}, false, ExcludedPrograms{}); }

    FakeDesktop desktop;
    MemoryStore store;
    RestoreJournal journal{desktop, store};
    HoleCutter holes;
};

TEST_F(JournalledWipe, TheFileNamesEveryCutWindowUntilAllAreRestored) {
    const Region ellipse = ellipseRegion(Rect{0, 0, 300, 300});
    const WindowId a = add(u"A");
    const WindowId b = add(u"B", ellipse);

    holes.restoreAll(desktop);
    EXPECT_EQ(store.removals, 0) << "nothing written, nothing to remove";
    cut(100);
    EXPECT_EQ(store.replacements, 1) << "a new journal before the first cut";
    EXPECT_EQ(store.appends, 1) << "one line added before the next first cut";
    cut(120);
    EXPECT_EQ(store.appends, 3) << "one line added before each later cut";
    ASSERT_TRUE(store.text);
    const auto entries = parseJournal(*store.text);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].identity, (WindowIdentity{11, u"Class"}));
    EXPECT_EQ((*entries)[0].former, std::nullopt);
    EXPECT_EQ((*entries)[1].former, ellipse);
    EXPECT_EQ((*entries)[1].cuts, (std::vector<uint32_t>{regionSum(ellipse.subtract(Rect{0, 0, 100, 300})),
                                                         regionSum(ellipse.subtract(Rect{0, 0, 120, 300}))}));

    // What a new start finds gives both windows exactly their former regions back.
    EXPECT_EQ(restoreFromJournal(desktop, *entries, 99).restored, 2u);
    EXPECT_FALSE(desktop[a].region);
    EXPECT_EQ(desktop[b].region, ellipse);

    cut(100);
    holes.restoreAll(desktop);
    EXPECT_FALSE(store.text);
    EXPECT_EQ(store.removals, 1);
    EXPECT_TRUE(journal.entries().empty());
}

TEST_F(JournalledWipe, EitherCutCountsWhileTheWindowIsCutAgain) {
    const WindowId w = add(u"A");
    cut(100);
    const std::optional<Region> first = desktop[w].region;
    // The process ends after the journal heard of the next cut: the window
    // stands in the first cut, or already in the second.
    journal.beforeCutAgain(w, Region(Rect{150, 0, 300, 300}));
    const auto entries = parseJournal(*store.text);
    ASSERT_TRUE(entries);
    for (const Region& now : {*first, Region(Rect{150, 0, 300, 300})}) {
        desktop[w].region = now;
        EXPECT_EQ(restoreFromJournal(desktop, *entries, 99).restored, 1u);
        EXPECT_FALSE(desktop[w].region);
    }
}

TEST_F(JournalledWipe, WindowsThatRefuseTheirFirstCutOrTheirRegionBack) {
    const WindowId a = add(u"A");
    const WindowId r = add(u"Refuses its cut");
    const WindowId p = add(u"Refuses its region back");
    desktop[r].refuses = true;
    cut(100);
    EXPECT_EQ(store.named(), (std::vector<WindowId>{a, p})) << "a refused cut is not journalled";

    desktop[p].refuses = true;
    holes.restoreAll(desktop);
    EXPECT_EQ(store.named(), std::vector<WindowId>{p}) << "still cut: still named, and only it";
    EXPECT_EQ(journal.entries().size(), 1u);
    desktop[p].refuses = false;
    holes.retryPendingRestores(desktop);
    EXPECT_FALSE(store.text);
}

TEST_F(JournalledWipe, AWindowWhoseCallOutlastsItsWaitStaysNamedUntilItsOutcomeIsKnown) {
    struct Case {
        const char* name;
        bool refused;  // the first cut, once it ends
    } cases[] = {{"cut after Esc: named until given back", false}, {"refused: forgotten", true}};
    for (const auto& c : cases) {
        desktop = FakeDesktop();
        holes = HoleCutter();
        holes.setJournal(&journal);
        const WindowId slow = add(u"Stops inside the call");
        const WindowId a = add(u"A");
        desktop[slow].holds = true;
        cut(100);
        EXPECT_EQ(store.named(), (std::vector<WindowId>{slow, a})) << c.name << ": it may stand cut";
        holes.restoreAll(desktop);
        EXPECT_EQ(store.named(), std::vector<WindowId>{slow}) << c.name << ": its call still runs";

        desktop[slow].refuses = c.refused;
        ASSERT_TRUE(desktop.finishHeldCall(slow));
        holes.recordFinishedCalls(desktop);
        EXPECT_EQ(store.named(), c.refused ? std::vector<WindowId>{} : std::vector<WindowId>{slow}) << c.name;
        desktop[slow].refuses = false;
        holes.retryPendingRestores(desktop);
        EXPECT_FALSE(desktop[slow].region) << c.name;
        EXPECT_FALSE(store.text) << c.name << ": removed once nothing stands cut";
    }
}

// The restore at start of a window W is held; the user cuts W, and that call
// is held too; the restore ends; Esc; then the cut would land. W must never
// end cut with no record of it and no journal naming it.
TEST_F(JournalledWipe, AStartUpRestoreThatOutlastsItsWaitIsTrackedLikeEveryOtherCall) {
    const Region former(Rect{0, 0, 40, 30});
    const Region leftCut(Rect{0, 0, 5, 5});
    const WindowId w = add(u"W", leftCut);
    const std::vector<JournalEntry> leftBehind = {{w, {11, u"Class"}, former, {regionSum(leftCut)}}};
    desktop[w].holds = true;
    const JournalOutcome outcome = restoreFromJournal(desktop, leftBehind, 99);
    ASSERT_EQ(outcome.running.size(), 1u) << "its call still runs";
    holes.takeLeftBehind(outcome);
    journal.takeOver(outcome.stillNamed());
    EXPECT_EQ(store.named(), std::vector<WindowId>{w});
    EXPECT_TRUE(holes.hasRunningCalls());

    desktop[w].holds = true;
    cut(100);
    EXPECT_TRUE(desktop.finishHeldCall(w)) << "the restore at start ends";
    holes.recordFinishedCalls(desktop);
    holes.restoreAll(desktop);  // Esc
    desktop.finishHeldCall(w);  // the cut lands, had it been started
    holes.recordFinishedCalls(desktop);
    holes.retryPendingRestores(desktop);

    EXPECT_FALSE(holes.hasRunningCalls());
    EXPECT_EQ(desktop.heldCalls(), 0u);
    EXPECT_TRUE(holes.savedRegions().empty());
    EXPECT_FALSE(store.text) << "the journal goes once nothing stands cut";
    EXPECT_EQ(desktop[w].region, former) << "its former region, not a cut with no record";
}

TEST_F(JournalledWipe, AStartUpRestoreIsOneRoundOfCallsStartedTogether) {
    const Region leftCut(Rect{0, 0, 5, 5});
    std::vector<JournalEntry> leftBehind;
    for (const char16_t* title : {u"A", u"B", u"C"}) {
        const WindowId w = add(title, leftCut);
        desktop[w].holds = true;
        leftBehind.push_back({w, {11, u"Class"}, std::nullopt, {regionSum(leftCut)}});
    }
    const JournalOutcome outcome = restoreFromJournal(desktop, leftBehind, 99);
    EXPECT_EQ(desktop.heldCalls(), 3u) << "all started before the one wait, not one window after another";
    EXPECT_EQ(outcome.running.size(), 3u);
    EXPECT_EQ(outcome.stillNamed(), leftBehind);
}

TEST_F(JournalledWipe, WindowsLeftCutByAFormerRunStayNamedUntilTheyAreGivenBack) {
    const Region former(Rect{0, 0, 40, 30});
    const WindowId hung = add(u"Hangs", Region(Rect{0, 0, 5, 5}));
    const WindowId refuses = add(u"Refuses", Region(Rect{0, 0, 5, 5}));
    const WindowId gone = add(u"Goes", Region(Rect{0, 0, 5, 5}));
    const std::vector<uint32_t> cutSum{regionSum(Region(Rect{0, 0, 5, 5}))};
    const std::vector<JournalEntry> leftBehind = {{hung, {11, u"Class"}, former, cutSum},
                                                  {refuses, {11, u"Class"}, std::nullopt, cutSum},
                                                  {gone, {11, u"Class"}, former, cutSum}};
    desktop[hung].hung = true;
    desktop[refuses].refuses = true;
    desktop[gone].hung = true;
    auto pending = restoreFromJournal(desktop, leftBehind, 99).pending;
    ASSERT_EQ(pending.size(), 3u);
    holes.takePending(pending);
    journal.takeOver(std::move(pending));
    EXPECT_TRUE(holes.hasPendingRestores());
    EXPECT_EQ(store.named(), (std::vector<WindowId>{hung, refuses, gone})) << "written anew: this run's journal";

    desktop.close(gone);
    desktop[refuses].refuses = false;
    holes.retryPendingRestores(desktop);
    EXPECT_EQ(store.named(), std::vector<WindowId>{hung}) << "given back or gone: no longer named";
    EXPECT_FALSE(desktop[refuses].region);

    // The wipe reaches it meanwhile: it is cut from its former region, and
    // given that back in the end.
    desktop[hung].hung = false;
    cut(20);
    EXPECT_EQ(desktop[hung].region, former.subtract(Rect{0, 0, 20, 300}));
    holes.restoreAll(desktop);
    EXPECT_EQ(desktop[hung].region, former);
    EXPECT_FALSE(holes.hasPendingRestores());
    EXPECT_FALSE(store.text) << "the journal goes once every window has its region back";
}

TEST_F(JournalledWipe, ATakenOverJournalThatNamesNothingStillCutIsRemoved) {
    store.text = "left behind";
    journal.takeOver({});
    EXPECT_FALSE(store.text);
    EXPECT_EQ(store.removals, 1);
}

TEST_F(JournalledWipe, StaysAsSmallAsTheWindowsCutNow) {
    // One window whose program hangs stays cut; many wipes of three others come and go.
    const WindowId hung = add(u"Hangs");
    std::vector<WindowId> others = {add(u"A"), add(u"B"), add(u"C")};
    cut(100);
    desktop[hung].hung = true;
    holes.restoreAll(desktop);
    const size_t oneWindow = store.text->size();
    size_t largest = 0;
    for (int wipe = 0; wipe < 500; ++wipe) {
        // Dragged over and over before it is let go.
        for (int32_t x = 100; x < 120; ++x) {
            cut(x);
            largest = std::max(largest, store.text->size());
        }
        holes.restoreAll(desktop);
        ASSERT_EQ(store.named(), std::vector<WindowId>{hung}) << "after wipe " << wipe;
        ASSERT_EQ(store.text->size(), oneWindow) << "after wipe " << wipe;
    }
    const size_t fourWindows = formatJournal(journal.entries()).size() * 4;
    EXPECT_LE(largest, 2 * fourWindows + RestoreJournal::kRecutBytesAllowed);
}

TEST_F(JournalledWipe, AWindowGoneBeforeItsCutAndRefusedWritesAreNoHarm) {
    journal.beforeFirstCut(0x999, nullptr, Region());  // no such window
    EXPECT_FALSE(store.text);
    EXPECT_TRUE(journal.entries().empty());

    const WindowId a = add(u"A");
    const WindowId b = add(u"B");
    const WindowId c = add(u"C");
    store.refuse = true;
    journal.beforeFirstCut(a, nullptr, Region());
    EXPECT_FALSE(store.text);
    store.refuse = false;
    journal.beforeFirstCut(b, nullptr, Region());
    EXPECT_EQ(store.named(), (std::vector<WindowId>{a, b})) << "the next write takes up what the refused one missed";
    store.refuse = true;
    journal.beforeFirstCut(c, nullptr, Region());  // leaves half a line behind
    store.refuse = false;
    journal.forget(std::span(&a, 1));
    EXPECT_EQ(store.named(), (std::vector<WindowId>{b, c})) << "written anew: the broken line spoils nothing";
    EXPECT_EQ(parseJournal(*store.text)->size(), 2u);
    EXPECT_EQ(formatJournal(*parseJournal(*store.text)), *store.text) << "nothing else in it";
}

TEST(JournalRefusals, AStoreThatRefusesEveryWriteIsToldOnceWithItsReason) {
    FakeDesktop desktop;
    MemoryStore store;
    store.refuse = true;
    std::vector<uint32_t> told;
    RestoreJournal journal(desktop, store, [&](uint32_t error) { told.push_back(error); });
    HoleCutter holes;
    holes.setJournal(&journal);
    std::vector<WindowId> windows;
    for (const char16_t* title : {u"A", u"B", u"C"})
        windows.push_back(desktop.add({title, Rect{0, 0, 300, 300}, true, std::nullopt, {11, u"Class"}}));

    for (int32_t x = 100; x < 140; x += 10) {
        holes.cut(desktop, BladePlace{LeftEdge, Point{x, 0}, 0}, false, ExcludedPrograms{});
        holes.restoreAll(desktop);
    }
    EXPECT_FALSE(desktop[windows[1]].region) << "the wipe went on all the same";
    EXPECT_EQ(told, std::vector<uint32_t>{MemoryStore::kDiskFull}) << "once in the run, not once per cut";

    // Writes that succeed in between make no second notice either.
    store.refuse = false;
    holes.cut(desktop, BladePlace{LeftEdge, Point{100, 0}, 0}, false, ExcludedPrograms{});
    store.refuse = true;
    holes.cut(desktop, BladePlace{LeftEdge, Point{120, 0}, 0}, false, ExcludedPrograms{});
    EXPECT_EQ(told.size(), 1u);
}

// A journal that cannot be written lets the wipe go on (above); one that the
// crash restore has closed lets no cut be made, first or again, as nothing
// would name it for the next start.
TEST_F(JournalledWipe, AClosedJournalLetsNoCutBeMade) {
    const WindowId a = add(u"A");
    cut(100);
    const std::optional<Region> first = desktop[a].region;
    ASSERT_TRUE(first);
    const WindowId b = add(u"B");
    store.closed = true;
    cut(120);
    EXPECT_EQ(desktop[a].region, first) << "not cut again";
    EXPECT_FALSE(desktop[b].region) << "not cut at all";
    EXPECT_EQ(holes.savedRegions().size(), 1u) << "nor recorded";
    EXPECT_EQ(journal.entries().size(), 1u);
    EXPECT_EQ(journal.entries()[0].cuts.size(), 1u) << "the cut not made is no cut it may stand in";
}

TEST_F(JournalledWipe, AHandleCutAgainAfterItsWindowWentIsNamedByItsLatestLine) {
    const WindowId a = add(u"A");
    desktop[a].identity = WindowIdentity{1, u"Old"};
    journal.beforeFirstCut(a, nullptr, Region());
    desktop[a].identity = WindowIdentity{2, u"New"};
    const Region former(Rect{0, 0, 10, 10});
    journal.beforeFirstCut(a, &former, Region());
    EXPECT_EQ(parseJournal(*store.text), (std::vector<JournalEntry>{{a, {2, u"New"}, former, {regionSum(Region())}}}));
    EXPECT_EQ(journal.entries().size(), 1u);
}

}  // namespace
}  // namespace vorlen
