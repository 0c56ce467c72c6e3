#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "handles.h"
#include "restore_journal.h"

namespace vorlen::win {

inline constexpr wchar_t kJournalFileName[] = L"Vorlen.restore";

// The journal on disk, held open from one rewrite to the next so that an
// added line costs one write.
class JournalFile : public JournalStore {
public:
    explicit JournalFile(std::wstring path) : path_(std::move(path)) {}
    ~JournalFile() override = default;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    // Vorlen.restore beside the settings file: in the program's folder when it
    // can be written, otherwise in the user's local application data (window
    // handles mean nothing on another machine, so the journal must not roam).
    static std::wstring pathFor(const std::wstring& programFolder, const std::wstring& localFolder);
    // The path of this run.
    static std::wstring current();

    bool replace(const std::string& text) override;
    bool append(const std::string& text) override;
    // Closes and deletes the file, also one that a former run left behind.
    void remove() override;
    // Its text, at most kMaxJournalBytes of it; nothing when there is no file.
    std::optional<std::string> read() const;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    KernelHandle open_;
};

// What a Vorlen that ended without restoring left behind: every window it names
// that is still the window recorded gets its former region back, then the
// journal goes. Returns how many windows were given their region.
size_t restoreLeftBehind(WindowSystem& desktop, JournalFile& file);

}  // namespace vorlen::win
