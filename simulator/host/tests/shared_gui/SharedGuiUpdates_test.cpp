// The update check through the shared GUI library when it is present (its
// stand-in here): the check runs as one the user asked for.

#include <gtest/gtest.h>

#include <cstdint>

#include "host/HostStrings.h"
#include "platform/modules.h"

namespace {

TEST(SharedGuiLibrary, TheUpdateCheckRunsAsTheUserAskedAndFindsAnUpdate) {
    EXPECT_EQ(CheckForUpdates(), 1);
    EXPECT_EQ(GetIsUpdateAvailable(), 1);
    HMODULE standIn = ::LoadLibraryW(L"Faskel");
    ASSERT_NE(standIn, nullptr);
    auto record = reinterpret_cast<int32_t (*)()>(::GetProcAddress(standIn, "StandInCheckRecord"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record(), 1 * 16 + 1) << "one check, argument 1";
    ::FreeLibrary(standIn);
}

}  // namespace
