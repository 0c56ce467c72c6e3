/*
 * Calls the exception filter that CrashRestore installs by hand, with a made-up access violation,
 * and checks that it restores once, passes the decision on and puts the process-wide handlers back
 * when it ends.
 */
#include <gtest/gtest.h>

#include <exception>

#include "crash_restore.h"

namespace vorlen::win {
namespace {

LONG WINAPI formerFilter(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

TEST(CrashRestoreTest, AnUnhandledExceptionRestoresOnceAndGoesOnToTheFormerFilter) {
    LPTOP_LEVEL_EXCEPTION_FILTER outer = SetUnhandledExceptionFilter(&formerFilter);
    const std::terminate_handler formerTerminate = std::get_terminate();
    int restores = 0;
    {
        CrashRestore guard([&restores] { ++restores; });
        // Setting a filter is the way to read the current one, so it is taken out and put back at
        // once.
        LPTOP_LEVEL_EXCEPTION_FILTER installed = SetUnhandledExceptionFilter(nullptr);
        SetUnhandledExceptionFilter(installed);
        ASSERT_NE(installed, &formerFilter);
        EXCEPTION_RECORD record{};
        record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
        CONTEXT context{};
        EXCEPTION_POINTERS info{&record, &context};
        EXPECT_EQ(installed(&info), EXCEPTION_EXECUTE_HANDLER) << "the former filter decides";
        // A second exception still reaches the former filter but must not restore again.
        EXPECT_EQ(installed(&info), EXCEPTION_EXECUTE_HANDLER);
        EXPECT_EQ(restores, 1);
        EXPECT_NE(std::get_terminate(), formerTerminate);
    }
    EXPECT_EQ(std::get_terminate(), formerTerminate);
    EXPECT_EQ(SetUnhandledExceptionFilter(outer), &formerFilter) << "the guard puts the former filter back";
}

}  // namespace
}  // namespace vorlen::win
