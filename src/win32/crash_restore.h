#pragma once
#include <windows.h>

#include <exception>
#include <functional>

namespace vorlen::win {

// While it lives, a crash (an exception no handler takes, or std::terminate)
// first runs restore, which gives the cut windows their regions back, and then
// goes on as it would have: the previous filter or terminate handler decides
// how the process ends. One at a time; restore runs once at most.
class CrashRestore {
public:
    explicit CrashRestore(std::function<void()> restore);
    ~CrashRestore();
    CrashRestore(const CrashRestore&) = delete;
    CrashRestore& operator=(const CrashRestore&) = delete;

private:
    static LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* info);
    static void onTerminate();
    void restoreOnce();

    std::function<void()> restore_;
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_ = nullptr;
    std::terminate_handler previousTerminate_ = nullptr;
    LONG ran_ = 0;
};

}  // namespace vorlen::win
