// The frame's exports as the host and the programs call them: the logo, the
// configuration file's locations, the single-instance test (in this process
// and in a second one) and the product's version.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sync.h"
#include "platform/text.h"
#include "shared_gui/SharedGuiCodes.h"
#include "shared_gui/SharedGuiExports.h"
#include "shared_gui/SharedGuiFrame.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

// The block a host hands to function44: four bytes, then the name.
struct NameBlock {
    explicit NameBlock(const std::string& name) : bytes(4 + name.size() + 1, 0) {
        std::memcpy(bytes.data() + 4, name.data(), name.size());
        address = bytes.data();
    }
    std::vector<unsigned char> bytes;
    const unsigned char* address;
};

std::string AskInstance(const std::string& name) {
    NameBlock block(name);
    char answer[3] = {'?', '?', '?'};
    function44(0, 0, answer, &block.address);
    return answer;
}

// A name of this process that no earlier ask took: a name is held until the
// process ends.
std::string UniqueName(const char* what) {
    static int asked = 0;
    return std::string("FaskelTest.") + what + "." + std::to_string(::getpid()) + "." + std::to_string(++asked);
}

TEST(SharedGuiInstance, TheSecondAskForANameFindsTheFirst) {
    const std::string name = UniqueName("twice");
    EXPECT_EQ(AskInstance(name), "0");
    EXPECT_EQ(AskInstance(name), "1");
    // The name is held as a mutex of exactly that name, not taken.
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, platform::Utf8ToWide(name).c_str());
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(::WaitForSingleObject(mutex, 0), WAIT_OBJECT_0);
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
}

TEST(SharedGuiInstance, MissingNamesAndBuffersAnswerZeroOrNothing) {
    char answer[2] = {'?', '?'};
    function44(0, 0, answer, nullptr);
    EXPECT_EQ(std::string(answer, 2), std::string("0\0", 2));
    const unsigned char* none = nullptr;
    answer[0] = '?';
    function44(0, 0, answer, &none);
    EXPECT_EQ(answer[0], '0');
    // No buffer: the name is still taken, so the next ask finds it.
    const std::string name = UniqueName("nobuffer");
    NameBlock block(name);
    function44(0, 0, nullptr, &block.address);
    EXPECT_EQ(AskInstance(name), "1");
    function44(0, 0, nullptr, nullptr);
}

TEST(SharedGuiInstance, ASecondProcessFindsTheNameThisOneHolds) {
    const std::string name = UniqueName("process");
    auto [status, output] = child_test::Run({FASKEL_INSTANCE_CHILD, FASKEL_LIBRARY_PATH, name + ".free"});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "0\n") << "nobody holds a fresh name";
    ASSERT_EQ(AskInstance(name), "0");
    std::tie(status, output) = child_test::Run({FASKEL_INSTANCE_CHILD, FASKEL_LIBRARY_PATH, name});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "1\n");
}

TEST(SharedGuiLogo, PixelsAreCopiedWithTheirAlphaOrOpaque) {
    EXPECT_EQ(function30(nullptr, nullptr, 2, 2), kSharedGuiFalseCode);
    const unsigned char rgb[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    const unsigned char alpha[4] = {255, 128, 0, 64};
    EXPECT_EQ(function30(rgb, alpha, 0, 2), kSharedGuiFalseCode);
    EXPECT_EQ(function30(rgb, alpha, 2, -1), kSharedGuiFalseCode);

    ASSERT_EQ(function30(rgb, alpha, 2, 2), kSharedGuiTrueCode);
    platform::Image logo;
    ASSERT_TRUE(SharedGuiLogo(&logo));
    ASSERT_EQ(logo.Width(), 2);
    ASSERT_EQ(logo.Height(), 2);
    EXPECT_EQ(logo.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(logo.GetPixel(1, 0), RGB(0, 255, 0));
    EXPECT_EQ(logo.GetPixel(0, 1), RGB(0, 0, 255));
    EXPECT_EQ(logo.GetPixel(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(logo.GetAlpha(1, 0), 128);
    EXPECT_EQ(logo.GetAlpha(1, 1), 64);

    // A later logo replaces it; without alpha it is opaque.
    const unsigned char one[3] = {1, 2, 3};
    ASSERT_EQ(function30(one, nullptr, 1, 1), kSharedGuiTrueCode);
    ASSERT_TRUE(SharedGuiLogo(&logo));
    EXPECT_EQ(logo.Width(), 1);
    EXPECT_EQ(logo.GetPixel(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(logo.GetAlpha(0, 0), 255);
    // A refused logo leaves the last one.
    EXPECT_EQ(function30(nullptr, nullptr, 1, 1), kSharedGuiFalseCode);
    ASSERT_TRUE(SharedGuiLogo(&logo));
    EXPECT_EQ(logo.GetPixel(0, 0), RGB(1, 2, 3));
}

TEST(SharedGuiConfiguration, ThePathsAreThoseOfTheChainBelowTheProductsFolders) {
    testing_support::TempDir program, system, user;
    SetSharedGuiConfigurationFolders(platform::Utf8ToWide(program.path()), platform::Utf8ToWide(system.path()),
                                     platform::Utf8ToWide(user.path()));
    ProductIdentity identity = DefaultProductIdentity();
    identity.companyFolder = L"Maker";
    identity.productName = L"Product";
    identity.versionFolder = L"9.1";
    SetProductIdentity(identity);

    const char* userPath = function32();
    EXPECT_EQ(std::string(userPath), user.path() + "/Maker/Product/9.1/config.xml");
    // The three share one text: the next answer replaces the first.
    EXPECT_EQ(std::string(function33()), program.path() + "/config.xml");
    EXPECT_EQ(std::string(function35()), system.path() + "/Maker/Product/9.1/config.xml");

    SetProductIdentity(DefaultProductIdentity());
    SetSharedGuiConfigurationFolders(L"", L"", L"");
}

TEST(SharedGuiIdentity, TheCurrentVersionIsTheProductsOr463) {
    EXPECT_EQ(CurrentVersionText(), L"4.6.3");
    ProductIdentity identity = DefaultProductIdentity();
    identity.major = 5;
    identity.minor = 12;
    identity.revision = 7;
    SetProductIdentity(identity);
    EXPECT_EQ(CurrentVersionText(), L"5.12.7");
    identity.major = 0;
    SetProductIdentity(identity);
    EXPECT_EQ(CurrentVersionText(), L"4.6.3");
    SetProductIdentity(DefaultProductIdentity());
}

}  // namespace
