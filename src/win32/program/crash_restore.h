#pragma once
#include <windows.h>

#include <exception>
#include <functional>

namespace vorlen::win {

// While it lives, a crash (an exception no handler takes, or std::terminate)
// first runs restore, which gives the cut windows their regions back, and then
// goes on as it would have: the previous filter or terminate handler decides
// how the process ends. One at a time; restore runs once at most.
//
// restore runs on a thread of its own, which holds no lock the crashed one
// may have held, and is waited for at most boundMs: a restore that hangs on a
// lock the crash left taken, or on a program that does not answer, does not
// keep the crashed process from ending.
class CrashRestore {
public:
    static constexpr DWORD kBoundMs = 2000;

    explicit CrashRestore(std::function<void()> restore = {}, DWORD boundMs = kBoundMs);
    ~CrashRestore();
    CrashRestore(const CrashRestore&) = delete;
    CrashRestore& operator=(const CrashRestore&) = delete;

    // The restore, for a guard made before what it restores: set before
    // anything is cut, and alone (no crash can run it meanwhile).
    void restoreWith(std::function<void()> restore) { restore_ = std::move(restore); }

private:
    static LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* info);
    static void onTerminate();
    void restoreOnce();
    static DWORD WINAPI runRestore(void* self);

    std::function<void()> restore_;
    DWORD boundMs_;
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_ = nullptr;
    std::terminate_handler previousTerminate_ = nullptr;
    LONG ran_ = 0;
};

}  // namespace vorlen::win
