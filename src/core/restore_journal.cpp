#include "restore_journal.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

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

std::optional<JournalEntry> parseEntry(std::string_view line) {
    const size_t sumAt = line.rfind(" sum ");
    if (sumAt == std::string_view::npos) return std::nullopt;
    uint32_t sum = 0;
    const std::string_view sumText = line.substr(sumAt + 5);
    if (sumText.size() != 8 || !parseNumber(sumText, 16, sum) || sum != fnv1a(line.substr(0, sumAt)))
        return std::nullopt;

    Words words(line.substr(0, sumAt));
    JournalEntry e;
    if (!words.expect("window") || !words.number(e.window) || e.window == 0) return std::nullopt;
    if (!words.expect("pid") || !words.number(e.identity.processId)) return std::nullopt;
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
        std::vector<Rect> rects(n);
        for (Rect& r : rects)
            if (!words.number(r.left) || !words.number(r.top) || !words.number(r.right) || !words.number(r.bottom))
                return std::nullopt;
        e.former = Region::fromBanded(rects);
        if (!e.former) return std::nullopt;
    }
    if (!words.atEnd()) return std::nullopt;
    return e;
}

}  // namespace

std::string journalHeaderLine() { return std::string(kJournalHeader) + '\n'; }

std::string formatJournalLine(const JournalEntry& e) {
    std::string line = "window " + std::to_string(e.window) + " pid " + std::to_string(e.identity.processId) +
                       " class " + escapeClass(e.identity.className) + " region ";
    if (!e.former) {
        line += "none";
    } else {
        line += std::to_string(e.former->rects().size());
        for (const Rect& r : e.former->rects())
            for (int32_t v : {r.left, r.top, r.right, r.bottom}) line += ' ' + std::to_string(v);
    }
    return line + " sum " + hex(fnv1a(line), 8) + '\n';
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
        auto e = parseEntry(line);
        if (!e) continue;
        if (auto it = indexOf.find(e->window); it != indexOf.end()) {
            entries[it->second] = std::move(*e);
        } else if (entries.size() < kMaxJournalEntries) {
            indexOf.emplace(e->window, entries.size());
            entries.push_back(std::move(*e));
        }
    }
    if (header) return std::nullopt;
    return entries;
}

size_t restoreFromJournal(WindowSystem& desktop, std::span<const JournalEntry> entries, uint32_t ownProcessId) {
    std::vector<const JournalEntry*> same;
    std::vector<WindowId> windows;
    for (const JournalEntry& e : entries) {
        if (e.identity.processId == ownProcessId) continue;
        const auto now = desktop.identity(e.window);
        if (!now || *now != e.identity) continue;
        same.push_back(&e);
        windows.push_back(e.window);
    }
    // Giving a region waits for the window's program: one that does not
    // answer is passed over rather than waited for.
    const std::vector<WindowId> answering = windows.empty() ? windows : desktop.answering(windows);
    size_t restored = 0;
    for (const JournalEntry* e : same) {
        if (std::find(answering.begin(), answering.end(), e->window) == answering.end()) continue;
        if (desktop.setWindowRegion(e->window, e->former ? &*e->former : nullptr)) ++restored;
    }
    return restored;
}

void RestoreJournal::beforeFirstCut(WindowId w, const Region* former) {
    auto identity = desktop_.identity(w);
    if (!identity) return;  // gone already: its cut will fail too
    if (lines_ >= kMaxJournalEntries) return;
    const std::string line =
        formatJournalLine(JournalEntry{w, std::move(*identity), former ? std::optional<Region>(*former) : std::nullopt});
    if (!begun_) {
        begun_ = store_.begin(journalHeaderLine() + line);
        lines_ = begun_ ? 1 : 0;
        return;
    }
    // After a refused write the file may end inside a line; a line end first
    // keeps that piece from spoiling this line too.
    if (store_.append(lineBroken_ ? '\n' + line : line)) {
        ++lines_;
        lineBroken_ = false;
    } else {
        lineBroken_ = true;
    }
}

void RestoreJournal::nothingRecorded() {
    if (!begun_) return;
    store_.remove();
    begun_ = false;
    lineBroken_ = false;
    lines_ = 0;
}

}  // namespace vorlen
