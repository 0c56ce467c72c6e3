#include "core/restore_journal.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>
#include <unordered_set>

namespace vorlen {

namespace {

uint32_t fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string hex(uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(digits, '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = kDigits[value & 15];
    return out;
}

bool plainClassChar(char16_t c) { return c > 0x20 && c < 0x7f && c != u'%'; }

std::string escapeClass(const std::u16string& name) {
    std::string out;
    for (char16_t c : name) {
        if (plainClassChar(c))
            out.push_back(static_cast<char>(c));
        else
            out += "%" + hex(c, 4);
    }
    return out;
}

template <typename T>
bool parseNumber(std::string_view token, int base, T& value) {
    if (token.empty() || token.front() == '+') return false;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
    return error == std::errc() && end == token.data() + token.size();
}

std::optional<std::u16string> unescapeClass(std::string_view token) {
    std::u16string out;
    for (size_t i = 0; i < token.size();) {
        if (token[i] != '%') {
            if (!plainClassChar(static_cast<unsigned char>(token[i]))) return std::nullopt;
            out.push_back(static_cast<char16_t>(token[i++]));
            continue;
        }
        uint16_t unit = 0;
        if (token.size() - i < 5 || !parseNumber(token.substr(i + 1, 4), 16, unit) || plainClassChar(unit))
            return std::nullopt;
        out.push_back(static_cast<char16_t>(unit));
        i += 5;
    }
    return out;
}

// The blank-separated words of a line; an empty word (two blanks in a row) breaks it.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}
    std::optional<std::string_view> next() {
        if (done_) return std::nullopt;
        const size_t blank = rest_.find(' ');
        std::string_view word = rest_.substr(0, blank);
        if (blank == std::string_view::npos)
            done_ = true;
        else
            rest_.remove_prefix(blank + 1);
        if (word.empty()) return std::nullopt;
        return word;
    }
    bool expect(std::string_view keyword) { return next() == keyword; }
    template <typename T>
    bool number(T& value) {
        auto word = next();
        return word && parseNumber(*word, 10, value);
    }
    bool atEnd() const { return done_; }

private:
    std::string_view rest_;
    bool done_ = false;
};

bool parseChecksum(std::optional<std::string_view> word, uint32_t& value) {
    return word && word->size() == 8 && parseNumber(*word, 16, value);
}

// The latest kMaxJournalCuts count.
void addCut(std::vector<uint32_t>& cuts, uint32_t cut) {
    if (cuts.size() == kMaxJournalCuts) cuts.erase(cuts.begin());
    cuts.push_back(cut);
}

// What a line says, its checksum checked.
struct JournalLine {
    std::optional<JournalEntry> entry;
    // A recut line: the window and the cut it adds.
    WindowId recutWindow = 0;
    uint32_t recut = 0;
};

std::optional<JournalEntry> parseEntry(Words& words) {
    JournalEntry e;
    if (!words.number(e.window) || e.window == 0) return std::nullopt;
    if (!words.expect("pid") || !words.number(e.identity.processId)) return std::nullopt;
    if (!words.expect("started") || !words.number(e.identity.processStarted)) return std::nullopt;
    if (!words.expect("class")) return std::nullopt;
    auto classWord = words.next();
    if (!classWord) return std::nullopt;
    auto name = unescapeClass(*classWord);
    if (!name || name->empty() || name->size() > kMaxJournalClassChars) return std::nullopt;
    e.identity.className = std::move(*name);
    if (!words.expect("region")) return std::nullopt;
    auto count = words.next();
    if (!count) return std::nullopt;
    if (*count != "none") {
        size_t n = 0;
        if (!parseNumber(*count, 10, n) || n > kMaxJournalRects) return std::nullopt;
        // The count is the file's word: the rectangles are kept as they are
        // read, never room made for them beforehand.
        std::vector<Rect> rects;
        for (size_t i = 0; i < n; ++i) {
            Rect r;
            if (!words.number(r.left) || !words.number(r.top) || !words.number(r.right) || !words.number(r.bottom))
                return std::nullopt;
            rects.push_back(r);
        }
        e.former = Region::fromBanded(rects);
        if (!e.former) return std::nullopt;
    }
    size_t cuts = 0;
    if (!words.expect("cuts") || !words.number(cuts)) return std::nullopt;
    for (size_t i = 0; i < cuts; ++i) {
        uint32_t cut = 0;
        if (!parseChecksum(words.next(), cut)) return std::nullopt;
        addCut(e.cuts, cut);
    }
    return e;
}

std::optional<JournalLine> parseLine(std::string_view line) {
    const size_t sumAt = line.rfind(" sum ");
    if (sumAt == std::string_view::npos) return std::nullopt;
    uint32_t sum = 0;
    if (!parseChecksum(line.substr(sumAt + 5), sum) || sum != fnv1a(line.substr(0, sumAt))) return std::nullopt;

    Words words(line.substr(0, sumAt));
    const auto kind = words.next();
    JournalLine parsed;
    if (kind == "window") {
        parsed.entry = parseEntry(words);
        if (!parsed.entry) return std::nullopt;
    } else if (kind == "recut") {
        if (!words.number(parsed.recutWindow) || parsed.recutWindow == 0 || !parseChecksum(words.next(), parsed.recut))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!words.atEnd()) return std::nullopt;
    return parsed;
}

std::string regionText(const Region& region) {
    std::string text = std::to_string(region.rects().size());
    for (const Rect& r : region.rects())
        for (int32_t v : {r.left, r.top, r.right, r.bottom}) text += ' ' + std::to_string(v);
    return text;
}

std::string withLineSum(std::string line) {
    const uint32_t sum = fnv1a(line);
    return line + " sum " + hex(sum, 8) + '\n';
}

}  // namespace

uint32_t regionChecksum(const Region& region) { return fnv1a(regionText(region)); }

std::string journalHeaderLine() { return std::string(kJournalHeader) + '\n'; }

std::string formatJournalLine(const JournalEntry& e) {
    std::string line = "window " + std::to_string(e.window) + " pid " + std::to_string(e.identity.processId) +
                       " started " + std::to_string(e.identity.processStarted) + " class " +
                       escapeClass(e.identity.className) + " region " + (e.former ? regionText(*e.former) : "none") +
                       " cuts " + std::to_string(e.cuts.size());
    for (uint32_t cut : e.cuts) line += ' ' + hex(cut, 8);
    return withLineSum(std::move(line));
}

std::string formatRecutLine(WindowId window, uint32_t cut) {
    return withLineSum("recut " + std::to_string(window) + ' ' + hex(cut, 8));
}

std::string formatJournal(std::span<const JournalEntry> entries) {
    std::string text = journalHeaderLine();
    for (const JournalEntry& e : entries) text += formatJournalLine(e);
    return text;
}

std::optional<std::vector<JournalEntry>> parseJournal(std::string_view text) {
    text = text.substr(0, kMaxJournalBytes);
    std::vector<JournalEntry> entries;
    std::unordered_map<WindowId, size_t> indexOf;
    bool header = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // A last line without its line end was cut short.
        if (end == std::string_view::npos) break;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            if (line != kJournalHeader) return std::nullopt;
            header = false;
            continue;
        }
        auto parsed = parseLine(line);
        if (!parsed) continue;
        if (!parsed->entry) {
            if (auto it = indexOf.find(parsed->recutWindow); it != indexOf.end())
                addCut(entries[it->second].cuts, parsed->recut);
        } else if (auto it = indexOf.find(parsed->entry->window); it != indexOf.end()) {
            entries[it->second] = std::move(*parsed->entry);
        } else if (entries.size() < kMaxJournalEntries) {
            indexOf.emplace(parsed->entry->window, entries.size());
            entries.push_back(std::move(*parsed->entry));
        }
    }
    if (header) return std::nullopt;
    return entries;
}

JournalOutcome restoreFromJournal(WindowSystem& desktop, std::span<const JournalEntry> entries, uint32_t ownProcessId) {
    std::vector<const JournalEntry*> same;
    std::vector<WindowId> windows;
    for (const JournalEntry& e : entries) {
        if (e.identity.processId == ownProcessId) continue;
        const auto now = desktop.identity(e.window);
        if (!now || *now != e.identity) continue;
        // Only a window that still stands as Vorlen cut it: one its program
        // has reshaped since keeps the shape its program gave it.
        const auto region = desktop.windowRegion(e.window);
        if (!region || std::find(e.cuts.begin(), e.cuts.end(), regionChecksum(*region)) == e.cuts.end()) continue;
        same.push_back(&e);
        windows.push_back(e.window);
    }
    // Giving a region waits for the window's program: one that does not
    // answer is passed over rather than waited for, and tried again later.
    const std::vector<WindowId> answering = windows.empty() ? windows : desktop.answering(windows);
    JournalOutcome result;
    // Every call is started before the one wait; what became of each window is
    // told in the journal's order.
    std::vector<RegionCallId> calls(same.size(), 0);
    for (size_t i = 0; i < same.size(); ++i) {
        const JournalEntry& e = *same[i];
        if (std::find(answering.begin(), answering.end(), e.window) == answering.end()) continue;
        try {
            calls[i] = desktop.startRegionCall(e.window, e.former ? &*e.former : nullptr);
        } catch (...) {
            // Counted as refused: the window stays named, to be tried again.
        }
    }
    const bool anyCalled = std::any_of(calls.begin(), calls.end(), [](RegionCallId c) { return c != 0; });
    const std::vector<RegionCallOutcome> outcomes = anyCalled ? desktop.awaitRegionCalls()
                                                              : std::vector<RegionCallOutcome>{};
    for (size_t i = 0, called = 0; i < same.size(); ++i) {
        const JournalEntry& e = *same[i];
        RegionCallOutcome outcome = RegionCallOutcome::Refused;
        if (calls[i] != 0 && called < outcomes.size()) outcome = outcomes[called++];
        if (outcome == RegionCallOutcome::Taken)
            ++result.restored;
        else if (outcome == RegionCallOutcome::Running)
            result.running.emplace_back(e, calls[i]);
        else if (desktop.exists(e.window))
            result.pending.push_back(e);
    }
    return result;
}

std::vector<JournalEntry> JournalOutcome::stillNamed() const {
    std::vector<JournalEntry> named = pending;
    for (const auto& [e, call] : running) named.push_back(e);
    return named;
}

bool RestoreJournal::beforeFirstCut(WindowId w, const Region* former, const Region& cut) {
    auto identity = desktop_.identity(w);
    if (!identity) return true;  // gone already: its cut will fail too
    JournalEntry entry{
        w, std::move(*identity), former ? std::optional<Region>(*former) : std::nullopt, {regionChecksum(cut)}};
    const std::string line = formatJournalLine(entry);
    // One entry per handle, as the reader keeps it too.
    std::optional<JournalEntry> before;
    if (JournalEntry* known = find(w)) {
        before = std::exchange(*known, std::move(entry));
    } else {
        // The reader reads no more; the window is cut all the same.
        if (entries_.size() >= kMaxJournalEntries) return true;
        indexOf_.emplace(w, entries_.size());
        entries_.push_back(std::move(entry));
    }
    if (!add(line, false).closed) return true;
    if (before) {
        *find(w) = std::move(*before);
    } else {
        entries_.pop_back();
        indexOf_.erase(w);
    }
    return false;
}

bool RestoreJournal::beforeCutAgain(WindowId w, const Region& cut) {
    JournalEntry* it = find(w);
    if (!it) return true;
    // The cut it stands in now, and the one it is about to get: should the
    // process end in between, either may be the window's region.
    const uint32_t now = it->cuts.back(), next = regionChecksum(cut);
    it->cuts.assign({now});
    if (next == now) return true;
    it->cuts.push_back(next);
    if (!add(formatRecutLine(w, next), true).closed) return true;
    it->cuts.pop_back();
    return false;
}

void RestoreJournal::cutAgainRefused(WindowId w) {
    if (JournalEntry* it = find(w); it && it->cuts.size() > 1) it->cuts.pop_back();
}

void RestoreJournal::forget(std::span<const WindowId> windows) {
    const std::unordered_set<WindowId> leaving(windows.begin(), windows.end());
    const size_t before = entries_.size();
    std::erase_if(entries_, [&](const JournalEntry& e) { return leaving.contains(e.window); });
    if (entries_.size() == before) return;
    reindex();
    if (!entries_.empty()) {
        rewrite();
    } else if (written_) {
        store_.remove();
        written_ = whole_ = false;
    }
}

void RestoreJournal::takeOver(std::vector<JournalEntry> pending) {
    entries_ = std::move(pending);
    reindex();
    if (!entries_.empty()) {
        rewrite();
    } else {
        store_.remove();
        written_ = whole_ = false;
    }
}

void RestoreJournal::reindex() {
    indexOf_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) indexOf_.emplace(entries_[i].window, i);
}

JournalEntry* RestoreJournal::find(WindowId w) {
    const auto it = indexOf_.find(w);
    return it == indexOf_.end() ? nullptr : &entries_[it->second];
}

JournalWrite RestoreJournal::add(const std::string& line, bool recut) {
    // Recut lines only stand for what a rewrite says in a few bytes; they may
    // outgrow the rest only so far.
    if (!whole_ || (recut && recutBytes_ + line.size() > liveBytes_ + kRecutBytesAllowed)) return rewrite();
    written_ = true;
    const JournalWrite write = store_.append(line);
    heard(write);
    if (!write) {
        whole_ = false;  // the file may end inside a line now: the next write begins anew
        return write;
    }
    (recut ? recutBytes_ : liveBytes_) += line.size();
    return write;
}

JournalWrite RestoreJournal::rewrite() {
    const std::string text = formatJournal(entries_);
    written_ = true;
    const JournalWrite write = store_.replace(text);
    heard(write);
    whole_ = static_cast<bool>(write);
    liveBytes_ = text.size();
    recutBytes_ = 0;
    return write;
}

void RestoreJournal::heard(JournalWrite write) {
    // A closed journal is the crash's, which has nobody left to tell.
    if (write || write.closed || refusalTold_) return;
    refusalTold_ = true;
    if (refused_) refused_(write.error);
}

}  // namespace vorlen
