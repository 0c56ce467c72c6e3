#include "restore_journal.h"

#include <gtest/gtest.h>

#include "fake_desktop.h"
#include "hole_cutter.h"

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

std::string journal(std::initializer_list<std::string> lines) {
    std::string text = "Vorlen restore journal 1\n";
    for (const std::string& l : lines) text += withSum(l);
    return text;
}

TEST(JournalFormat, RoundTripsEveryKindOfEntry) {
    const std::vector<JournalEntry> entries = {
        {0x1003a, {1234, u"Notepad"}, std::nullopt},
        {0xffffffffffffull, {0xffffffffu, u"With space%and\u00e9\U0001F600"}, Region()},  // empty region
        {7, {1, u"E"}, ellipseRegion(Rect{-20, -10, 180, 90})},
    };
    const std::string text = formatJournal(entries);
    EXPECT_EQ(parseJournal(text), entries);
    EXPECT_EQ(parseJournal(formatJournal({})), std::vector<JournalEntry>{});
}

TEST(JournalFormat, WritesOneReadableLinePerWindow) {
    const JournalEntry e{65594, {99, u"My Class"}, Region(Rect{0, 0, 10, 20})};
    EXPECT_EQ(formatJournal(std::span(&e, 1)),
              "Vorlen restore journal 1\n" + withSum("window 65594 pid 99 class My%0020Class region 1 0 0 10 20"));
}

TEST(JournalFormat, ForeignOrDamagedTextIsRejected) {
    const std::string good = "window 5 pid 9 class C region none";
    struct Case {
        const char* what;
        std::string text;
        std::optional<size_t> entries;  // nothing: the whole journal is ignored
    };
    const Case cases[] = {
        {"empty file", "", std::nullopt},
        {"header only", "Vorlen restore journal 1\n", 0},
        {"header without its line end", "Vorlen restore journal 1", std::nullopt},
        {"another program's file", "[Setting]\nPos=0\n" + withSum(good), std::nullopt},
        {"a later version", "Vorlen restore journal 2\n" + withSum(good), std::nullopt},
        {"header with a blank", "Vorlen restore journal 1 \n" + withSum(good), std::nullopt},
        {"CR LF line ends", "Vorlen restore journal 1\r\n" + withSum(good), 1},
        {"good", journal({good}), 1},
        {"wrong checksum", "Vorlen restore journal 1\n" + good + " sum 00000000\n", 0},
        {"no checksum", "Vorlen restore journal 1\n" + good + "\n", 0},
        {"checksum with a digit more", "Vorlen restore journal 1\n" + withSum(good).insert(good.size() + 5, "0"), 0},
        {"truncated last line", journal({good}) + withSum("window 6 pid 9 class C region none").substr(0, 30), 1},
        {"truncated before its line end", journal({good}) + withSum("window 6 pid 9 class C region none").substr(0, 42), 1},
        {"rectangle count too high", journal({"window 5 pid 9 class C region 2 0 0 1 1"}), 0},
        {"rectangle count too low", journal({"window 5 pid 9 class C region 1 0 0 1 1 0 1 1 2"}), 0},
        {"too many rectangles", journal({"window 5 pid 9 class C region 65537 0 0 1 1"}), 0},
        {"rectangles out of band order", journal({"window 5 pid 9 class C region 2 0 5 1 6 0 0 1 1"}), 0},
        {"empty rectangle", journal({"window 5 pid 9 class C region 1 0 0 0 1"}), 0},
        {"coordinate beyond 32 bits", journal({"window 5 pid 9 class C region 1 0 0 2147483648 1"}), 0},
        {"pid beyond 32 bits", journal({"window 5 pid 4294967296 class C region none"}), 0},
        {"negative pid", journal({"window 5 pid -9 class C region none"}), 0},
        {"plus sign", journal({"window +5 pid 9 class C region none"}), 0},
        {"hexadecimal handle", journal({"window 0x5 pid 9 class C region none"}), 0},
        {"handle zero", journal({"window 0 pid 9 class C region none"}), 0},
        {"handle beyond 64 bits", journal({"window 18446744073709551616 pid 9 class C region none"}), 0},
        {"digits then letters", journal({"window 5x pid 9 class C region none"}), 0},
        {"two blanks", journal({"window 5  pid 9 class C region none"}), 0},
        {"words out of order", journal({"pid 9 window 5 class C region none"}), 0},
        {"trailing word", journal({good + " extra"}), 0},
        {"empty class escape", journal({"window 5 pid 9 class % region none"}), 0},
        {"short class escape", journal({"window 5 pid 9 class A%00 region none"}), 0},
        {"bad class escape", journal({"window 5 pid 9 class A%00g1 region none"}), 0},
        {"escaped plain character", journal({"window 5 pid 9 class %0041 region none"}), 0},
        {"class too long", journal({"window 5 pid 9 class " + std::string(257, 'A') + " region none"}), 0},
        {"longest class", journal({"window 5 pid 9 class " + std::string(256, 'A') + " region none"}), 1},
        {"raw byte in class", journal({"window 5 pid 9 class A\xc3\xa9 region none"}), 0},
        {"bad line between good ones", journal({good, "garbage", "window 6 pid 9 class C region none"}), 2},
        {"the same handle twice", journal({good, "window 5 pid 9 class D region none"}), 1},
        {"NUL inside", journal({good}) + std::string("window 6\0 pid", 13) + "\n", 1},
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
    auto parsed = parseJournal(journal({"window 5 pid 9 class C region none", "window 6 pid 9 class C region none",
                                        "window 5 pid 9 class D region none"}));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].window, 5u);
    EXPECT_EQ((*parsed)[0].identity.className, u"D");
}

TEST(JournalFormat, HugeJournalsAreReadOnlyUpToTheirLimits) {
    std::vector<JournalEntry> many;
    for (WindowId w = 1; w <= kMaxJournalEntries + 10; ++w) many.push_back({w, {9, u"C"}, std::nullopt});
    auto parsed = parseJournal(formatJournal(many));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), kMaxJournalEntries);
    EXPECT_EQ(parsed->back().window, kMaxJournalEntries);

    // Beyond the byte limit the text counts as cut short: the line across it is lost.
    std::vector<Rect> rows;
    for (int32_t y = 0; y < 60000; ++y) rows.push_back(Rect{0, 2 * y, 1000000000, 2 * y + 1});
    std::vector<JournalEntry> big;
    for (WindowId w = 1; w <= 6; ++w) big.push_back({w, {9, u"C"}, Region::fromRects(rows)});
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
    WindowId add(WindowIdentity identity, std::optional<Region> region = Region(Rect{0, 0, 5, 5})) {
        FakeDesktop::Window w;
        w.identity = std::move(identity);
        w.region = std::move(region);
        return desktop.add(w);
    }
    FakeDesktop desktop;
};

TEST_F(JournalRestore, OnlyTheWindowThatWasRecordedGetsItsRegionBack) {
    const Region former(Rect{0, 0, 40, 30});
    const WindowId same = add({100, u"Notepad"});
    const WindowId noRegion = add({100, u"Notepad"});
    const WindowId otherProcess = add({101, u"Notepad"});
    const WindowId otherClass = add({100, u"Notepad2"});
    const WindowId classCase = add({100, u"notepad"});
    const WindowId ours = add({7, u"Notepad"});
    const WindowId gone = add({100, u"Notepad"});
    desktop.close(gone);
    const std::vector<JournalEntry> entries = {
        {same, {100, u"Notepad"}, former},       {noRegion, {100, u"Notepad"}, std::nullopt},
        {otherProcess, {100, u"Notepad"}, former}, {otherClass, {100, u"Notepad"}, former},
        {classCase, {100, u"Notepad"}, former},  {ours, {7, u"Notepad"}, former},
        {gone, {100, u"Notepad"}, former},
    };
    EXPECT_EQ(restoreFromJournal(desktop, entries, 7), 2u);
    EXPECT_EQ(desktop.calls, (std::vector<FakeDesktop::RegionCall>{{same, former}, {noRegion, std::nullopt}}));
}

TEST_F(JournalRestore, AWindowWhoseProgramDoesNotAnswerIsNotWaitedFor) {
    const Region former(Rect{0, 0, 40, 30});
    const WindowId hung = add({100, u"Notepad"});
    const WindowId answering = add({100, u"Notepad"});
    desktop[hung].hung = true;
    const std::vector<JournalEntry> entries = {{hung, {100, u"Notepad"}, former}, {answering, {100, u"Notepad"}, former}};
    EXPECT_EQ(restoreFromJournal(desktop, entries, 7), 1u);
    EXPECT_TRUE(desktop.blockedCalls.empty());
    EXPECT_EQ(desktop.answerRounds, (std::vector<std::vector<WindowId>>{{hung, answering}})) << "asked in one round";
    EXPECT_EQ(desktop[answering].region, former);
}

// Records what the hooks hear and what the desktop looked like then.
class SpyJournal : public CutJournal {
public:
    explicit SpyJournal(FakeDesktop& desktop) : desktop_(desktop) {}
    void beforeFirstCut(WindowId w, const Region* former) override {
        events.push_back("first " + std::to_string(w) + (former ? " region" : " none") +
                         (desktop_.calls.empty() || desktop_.calls.back().window != w ? "" : " already cut"));
    }
    void nothingRecorded() override { events.push_back("nothing"); }
    std::vector<std::string> events;

private:
    FakeDesktop& desktop_;
};

TEST(CutJournalHooks, HeardBeforeEachFirstCutAndWhenAllAreRestored) {
    FakeDesktop desktop;
    const WindowId a = desktop.add({u"A", Rect{0, 0, 300, 300}, true, std::nullopt});
    const WindowId b = desktop.add({u"B", Rect{0, 0, 300, 300}, true, Region(Rect{0, 0, 50, 50})});
    SpyJournal spy(desktop);
    HoleCutter holes;
    holes.setJournal(&spy);
    WiperRuntime runtime;
    holes.MakeHole(desktop, BladePlace{LeftEdge, Point{100, 0}, 0}, runtime);
    holes.MakeHole(desktop, BladePlace{LeftEdge, Point{150, 0}, 0}, runtime);  // no first cut any more
    EXPECT_EQ(spy.events, (std::vector<std::string>{"first " + std::to_string(a) + " none",
                                                    "first " + std::to_string(b) + " region"}));
    holes.WndRgnReset(desktop);
    EXPECT_EQ(spy.events.back(), "nothing");
    holes.MakeHole(desktop, BladePlace{LeftEdge, Point{100, 0}, 0}, runtime);
    EXPECT_EQ(spy.events.size(), 5u) << "after a restore every cut is a first cut again";
}

// A store in memory that keeps the journal's text; it can refuse writes, and
// then keeps a piece of the text, as a full disk would.
class MemoryStore : public JournalStore {
public:
    bool begin(const std::string& text) override {
        if (refuse) return false;
        this->text = text;
        ++writes;
        return true;
    }
    bool append(const std::string& more) override {
        if (refuse) {
            *text += more.substr(0, more.size() / 2);
            return false;
        }
        *text += more;
        ++writes;
        return true;
    }
    void remove() override {
        text.reset();
        ++removals;
    }
    std::optional<std::string> text;
    int writes = 0, removals = 0;
    bool refuse = false;
};

TEST(RestoreJournalTest, TheFileNamesEveryCutWindowUntilAllAreRestored) {
    FakeDesktop desktop;
    const Region ellipse = ellipseRegion(Rect{0, 0, 300, 300});
    const WindowId a = desktop.add({u"A", Rect{0, 0, 300, 300}, true, std::nullopt, {11, u"ClassA"}});
    const WindowId b = desktop.add({u"B", Rect{0, 0, 300, 300}, true, ellipse, {12, u"ClassB"}});
    MemoryStore store;
    RestoreJournal journal(desktop, store);
    HoleCutter holes;
    holes.setJournal(&journal);
    WiperRuntime runtime;

    holes.WndRgnReset(desktop);
    EXPECT_EQ(store.removals, 0) << "nothing written, nothing to remove";
    holes.MakeHole(desktop, BladePlace{LeftEdge, Point{100, 0}, 0}, runtime);
    holes.MakeHole(desktop, BladePlace{LeftEdge, Point{120, 0}, 0}, runtime);
    EXPECT_EQ(store.writes, 2) << "one write before each first cut";
    ASSERT_TRUE(store.text);
    const std::vector<JournalEntry> want = {{a, {11, u"ClassA"}, std::nullopt}, {b, {12, u"ClassB"}, ellipse}};
    EXPECT_EQ(parseJournal(*store.text), want);

    // What a new start finds gives both windows exactly their former regions back.
    FakeDesktop::Window& wa = desktop[a];
    EXPECT_TRUE(wa.region);
    EXPECT_EQ(restoreFromJournal(desktop, *parseJournal(*store.text), 99), 2u);
    EXPECT_FALSE(desktop[a].region);
    EXPECT_EQ(desktop[b].region, ellipse);

    holes.WndRgnReset(desktop);
    EXPECT_FALSE(store.text);
    EXPECT_EQ(store.removals, 1);
    EXPECT_EQ(journal.lines(), 0u);
}

TEST(RestoreJournalTest, AWindowGoneBeforeItsCutAndRefusedWritesAreNoHarm) {
    FakeDesktop desktop;
    MemoryStore store;
    RestoreJournal journal(desktop, store);
    journal.beforeFirstCut(0x999, nullptr);  // no such window
    EXPECT_EQ(store.writes, 0);

    const WindowId a = desktop.add({u"A", Rect{0, 0, 100, 100}, true, std::nullopt});
    const WindowId b = desktop.add({u"B", Rect{0, 0, 100, 100}, true, std::nullopt});
    const WindowId c = desktop.add({u"C", Rect{0, 0, 100, 100}, true, std::nullopt});
    store.refuse = true;
    journal.beforeFirstCut(a, nullptr);
    journal.nothingRecorded();
    EXPECT_EQ(store.removals, 0) << "nothing was ever written";

    store.refuse = false;
    journal.beforeFirstCut(a, nullptr);
    store.refuse = true;
    journal.beforeFirstCut(b, nullptr);  // leaves half a line behind
    store.refuse = false;
    journal.beforeFirstCut(c, nullptr);
    EXPECT_EQ(journal.lines(), 2u);
    auto parsed = parseJournal(*store.text);
    ASSERT_TRUE(parsed);
    std::vector<WindowId> named;
    for (const JournalEntry& e : *parsed) named.push_back(e.window);
    EXPECT_EQ(named, (std::vector<WindowId>{a, c})) << "the broken line spoils no other";
}

TEST(RestoreJournalTest, AHandleCutAgainAfterItsWindowWentIsNamedByItsLatestLine) {
    FakeDesktop desktop;
    MemoryStore store;
    RestoreJournal journal(desktop, store);
    const WindowId a = desktop.add({u"A", Rect{0, 0, 100, 100}, true, std::nullopt, {1, u"Old"}});
    journal.beforeFirstCut(a, nullptr);
    desktop[a].identity = WindowIdentity{2, u"New"};
    const Region former(Rect{0, 0, 10, 10});
    journal.beforeFirstCut(a, &former);
    EXPECT_EQ(parseJournal(*store.text), (std::vector<JournalEntry>{{a, {2, u"New"}, former}}));
}

}  // namespace
}  // namespace vorlen
