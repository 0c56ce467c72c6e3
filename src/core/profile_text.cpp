#include "core/profile_text.h"

#include <algorithm>

namespace vorlen {

namespace {

constexpr size_t npos = std::string::npos;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.push_back(classify(std::string(line)));
        if (nl == npos) break;
        text.remove_prefix(nl + 1);
    }
}

ProfileText::Line ProfileText::classify(std::string raw) {
    Line line;
    std::string_view t = trim(raw);
    if (!t.empty() && t.front() == '[') {
        size_t close = t.find(']');
        line.section = std::string(trim(t.substr(1, close == npos ? npos : close - 1)));
        if (line.section.empty()) line.section.assign(1, ' ');  // a header all the same
    } else if (!t.empty() && t.front() != ';') {
        size_t eq = raw.find('=');
        if (eq != npos) {
            line.key = std::string(trim(std::string_view(raw).substr(0, eq)));
            line.valueStart = eq + 1;
        }
    }
    line.raw = std::move(raw);
    return line;
}

size_t ProfileText::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].section.empty() && equalNoCase(lines_[i].section, section)) return i;
    return npos;
}

size_t ProfileText::sectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && lines_[i].section.empty()) ++i;
    return i;
}

std::string ProfileText::read(const char* section, const char* key) {
    size_t header = findSection(section);
    if (header == npos) return {};
    for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.key.empty() || !equalNoCase(line.key, key)) continue;
        return valueOf(line);
    }
    return {};
}

std::string ProfileText::valueOf(const Line& line) const {
    std::string_view v = trim(std::string_view(line.raw).substr(line.valueStart));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::optional<std::string> keyLineValue(std::string_view line) {
    const size_t eq = line.find('=');
    const std::string_view key = trim(line.substr(0, eq));
    if (eq == npos || key.empty() || key.front() == ';' || key.front() == '[') return std::nullopt;
    std::string_view v = trim(line.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

std::vector<std::string> ProfileText::readSection(const char* section) {
    std::vector<std::string> values;
    const size_t header = findSection(section);
    if (header == npos) return values;
    for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
        if (!lines_[i].key.empty()) values.push_back(valueOf(lines_[i]));
    return values;
}

bool ProfileText::writeSection(const char* section, const char* keyStem, const std::vector<std::string>& values) {
    size_t header = findSection(section);
    if (header == npos) {
        if (values.empty()) return true;
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(classify(""));
        lines_.push_back(classify(std::string("[") + section + "]"));
        header = lines_.size() - 1;
    }
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(header + 1);
    const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header));
    lines_.erase(std::remove_if(first, last, [](const Line& l) { return !l.key.empty(); }), last);
    size_t at = sectionEnd(header);
    while (at > header + 1 && trim(lines_[at - 1].raw).empty()) --at;
    std::vector<Line> keys;
    for (size_t i = 0; i < values.size(); ++i)
        keys.push_back(classify(keyStem + std::to_string(i + 1) + "=" + values[i]));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), keys.begin(), keys.end());
    return true;
}

bool ProfileText::write(const char* section, const char* key, const std::string& value) {
    size_t header = findSection(section);
    if (header == npos) {
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(classify(""));
        lines_.push_back(classify(std::string("[") + section + "]"));
        lines_.push_back(classify(std::string(key) + "=" + value));
        return true;
    }
    size_t end = sectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        Line& line = lines_[i];
        if (!line.key.empty() && equalNoCase(line.key, key)) {
            line = classify(line.raw.substr(0, line.valueStart) + value);
            return true;
        }
    }
    // After the section's last non-blank line, so a blank line before the next
    // section stays where it is.
    size_t at = end;
    while (at > header + 1 && trim(lines_[at - 1].raw).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), classify(std::string(key) + "=" + value));
    return true;
}

std::string ProfileText::text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.raw;
        out += "\r\n";
    }
    return out;
}

}  // namespace vorlen
