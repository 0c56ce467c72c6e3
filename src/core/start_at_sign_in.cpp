#include "core/start_at_sign_in.h"

namespace vorlen {

namespace {

constexpr size_t kMarkBytes = 12;
constexpr uint8_t kMarkOn = 0x02;
constexpr uint8_t kMarkOnToo = 0x06;
constexpr uint8_t kMarkOff = 0x03;

std::u16string_view trimmed(std::u16string_view text) {
    const auto first = text.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

}  // namespace

std::u16string_view programOfRunValue(std::u16string_view run) {
    run = trimmed(run);
    if (run.empty() || run.front() != u'"') return run;
    run.remove_prefix(1);
    return trimmed(run.substr(0, run.find(u'"')));
}

std::u16string runValueFor(std::u16string_view programPath) { return u"\"" + std::u16string(programPath) + u"\""; }

bool markedDisabled(const std::optional<std::vector<uint8_t>>& mark) {
    return mark && !mark->empty() && mark->front() != kMarkOn && mark->front() != kMarkOnToo;
}

std::vector<uint8_t> enabledMark() {
    std::vector<uint8_t> bytes(kMarkBytes, 0);
    bytes[0] = kMarkOn;
    return bytes;
}

std::vector<uint8_t> disabledMark(uint64_t fileTime) {
    std::vector<uint8_t> bytes(kMarkBytes, 0);
    bytes[0] = kMarkOff;
    for (size_t i = 0; i < 8; ++i) bytes[4 + i] = static_cast<uint8_t>(fileTime >> (8 * i));
    return bytes;
}

bool startsAtSignIn(const StartupEntries& entries, bool runStartsThisProgram) {
    return entries.run && runStartsThisProgram && !markedDisabled(entries.mark);
}

StartupWrites writesToStart(bool on, const StartupEntries& entries) {
    using Run = StartupWrites::Run;
    using Mark = StartupWrites::Mark;
    if (on) return {Run::WriteThisProgram, markedDisabled(entries.mark) ? Mark::Enabled : Mark::Keep};
    if (entries.installerOwnsRun && entries.run) return {Run::Keep, Mark::Disabled};
    return {entries.run ? Run::Remove : Run::Keep, entries.mark ? Mark::Remove : Mark::Keep};
}

}  // namespace vorlen
