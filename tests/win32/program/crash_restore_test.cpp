#include <gtest/gtest.h>

#include <exception>

#include "win32/platform/handles.h"
#include "win32/program/crash_restore.h"

namespace vorlen::win {
namespace {

LONG WINAPI formerFilter(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

TEST(CrashRestoreTest, AnUnhandledExceptionRestoresOnceAndGoesOnToTheFormerFilter) {
    LPTOP_LEVEL_EXCEPTION_FILTER outer = SetUnhandledExceptionFilter(&formerFilter);
    const std::terminate_handler formerTerminate = std::get_terminate();
    int restores = 0;
    {
        CrashRestore guard([&restores] { ++restores; });
        LPTOP_LEVEL_EXCEPTION_FILTER installed = SetUnhandledExceptionFilter(nullptr);
        SetUnhandledExceptionFilter(installed);
        ASSERT_NE(installed, &formerFilter);
        EXCEPTION_RECORD record{};
        record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
        CONTEXT context{};
        EXCEPTION_POINTERS info{&record, &context};
        EXPECT_EQ(installed(&info), EXCEPTION_EXECUTE_HANDLER) << "the former filter decides";
        EXPECT_EQ(installed(&info), EXCEPTION_EXECUTE_HANDLER);
        EXPECT_EQ(restores, 1);
        EXPECT_NE(std::get_terminate(), formerTerminate);
    }
    EXPECT_EQ(std::get_terminate(), formerTerminate);
    EXPECT_EQ(SetUnhandledExceptionFilter(outer), &formerFilter) << "the guard puts the former filter back";
}

// The filter the guard installs, put back as it was found.
LPTOP_LEVEL_EXCEPTION_FILTER installedFilter() {
    LPTOP_LEVEL_EXCEPTION_FILTER installed = SetUnhandledExceptionFilter(nullptr);
    SetUnhandledExceptionFilter(installed);
    return installed;
}

TEST(CrashRestoreTest, TheRestoreRunsOnAThreadOfItsOwnAndIsWaitedForOnlyWithinTheBound) {
    LPTOP_LEVEL_EXCEPTION_FILTER outer = SetUnhandledExceptionFilter(&formerFilter);
    const KernelHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const KernelHandle finished(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    DWORD restoreThread = 0;
    {
        // A restore that hangs, as one would on a lock the crash left taken.
        CrashRestore guard(
            [&] {
                restoreThread = GetCurrentThreadId();
                WaitForSingleObject(release.get(), 10000);
                SetEvent(finished.get());
            },
            50);
        EXCEPTION_RECORD record{};
        record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
        CONTEXT context{};
        EXCEPTION_POINTERS info{&record, &context};
        EXPECT_EQ(installedFilter()(&info), EXCEPTION_EXECUTE_HANDLER) << "the former filter decides";
        EXPECT_EQ(WaitForSingleObject(finished.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
            << "the crash went on while the restore still hung";
        SetEvent(release.get());
        ASSERT_EQ(WaitForSingleObject(finished.get(), 10000), WAIT_OBJECT_0);
    }
    EXPECT_NE(restoreThread, 0u);
    EXPECT_NE(restoreThread, GetCurrentThreadId()) << "not on the crashed thread";
    SetUnhandledExceptionFilter(outer);
}

}  // namespace
}  // namespace vorlen::win
