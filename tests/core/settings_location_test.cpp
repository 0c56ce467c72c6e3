#include "core/settings_location.h"

#include <gtest/gtest.h>

namespace vorlen {
namespace {

TEST(SettingsLocation, BesideTheProgramUnlessItsFolderCannotBeWritten) {
    using enum SettingsPlace;
    struct Case {
        bool writable, userFileExists;
        SettingsPlace read, write;
    };
    const Case cases[] = {
        {true, false, BesideProgram, BesideProgram},
        {true, true, BesideProgram, BesideProgram},
        {false, false, BesideProgram, UserFolder},  // shipped defaults until the first save
        {false, true, UserFolder, UserFolder},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeToRead(c.writable, c.userFileExists), c.read) << c.writable << c.userFileExists;
        EXPECT_EQ(placeToWrite(c.writable), c.write) << c.writable;
    }
}

}  // namespace
}  // namespace vorlen
