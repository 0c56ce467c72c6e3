// The journal reader on any text: it must not fail, and what it accepts must
// be written and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/restore_journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = vorlen::parseJournal(text);
    if (!entries) return 0;
    if (entries->size() > vorlen::kMaxJournalEntries) std::abort();
    if (vorlen::parseJournal(vorlen::formatJournal(*entries)) != entries) std::abort();
    return 0;
}
