#include <gtest/gtest.h>

#include "win32/platform/handles.h"
#include "win32/program/single_instance.h"

namespace vorlen::win {
namespace {

TEST(SingleInstanceTest, OnlyTheProcessThatMadeTheMutexRuns) {
    const SingleInstance running(L"Local\\Vorlen.InstanceTest.Running");
    EXPECT_TRUE(running.first());
    EXPECT_FALSE(SingleInstance(L"Local\\Vorlen.InstanceTest.Running").first()) << "made already";
}

TEST(SingleInstanceTest, AMutexThatCannotBeHadCountsAsAnotherVorlenRunning) {
    // An object of another kind under the name makes CreateMutexW fail, as
    // an elevated Vorlen's mutex refuses access to an unelevated one.
    const KernelHandle other(CreateEventW(nullptr, TRUE, FALSE, L"Local\\Vorlen.InstanceTest.Taken"));
    ASSERT_TRUE(other);
    EXPECT_FALSE(SingleInstance(L"Local\\Vorlen.InstanceTest.Taken").first());
}

}  // namespace
}  // namespace vorlen::win
