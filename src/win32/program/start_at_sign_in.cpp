#include "win32/program/start_at_sign_in.h"

namespace vorlen::win {

namespace {

bool isOn(const StartupEntries& entries, const std::wstring& programPath) {
    return startsAtSignIn(entries, entries.run && namesSameFile(programOfRunValue(*entries.run), programPath));
}

}  // namespace

bool StartAtSignIn::on() const { return isOn(registry_.read(), programPath_); }

DWORD StartAtSignIn::toggle() const {
    const StartupEntries entries = registry_.read();
    return registry_.write(writesToStart(!isOn(entries, programPath_), entries), programPath_);
}

}  // namespace vorlen::win
