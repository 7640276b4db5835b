// One editor per user, across processes: a second Gyrant started while one
// runs writes its request and the host link into the profile, hands it to
// the running editor and ends without a window of its own; the running
// editor opens the named file (and lists it among its recent files) or
// makes a new document, and empties the request. Closing the running
// editor's frame ends it, with the version stamp written.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "multibody/BodyEditorSettings.h"
#include "platform/app.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

std::string GyrantProgram() { return GYRANT_PROGRAM; }

// The published main windows of running editors.
std::vector<HWND> RunningEditors() {
    std::vector<HWND> found;
    for (const platform::TopLevelWindow& window : platform::OtherProcessesTopLevelWindows())
        if (window.caption.rfind(L"Gyrant Editor", 0) == 0) found.push_back(window.window);
    return found;
}

// Polls a condition of another process until it holds (true) or a minute
// has passed (false).
template <typename Condition>
bool EventuallyHolds(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The base key's "Version".
std::wstring StoredVersion() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, multibody::BaseKeySubPath().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return L"<no key>";
    wchar_t buffer[64] = {};
    DWORD bytes = sizeof buffer;
    DWORD type = 0;
    const LONG result = RegQueryValueExW(key, L"Version", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &bytes);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::wstring(buffer) : L"<no value>";
}

// The editor's profile as the processes share it.
struct EditorProfile {
    EditorProfile() { app.SetRegistryKey(multibody::EditorRegistryKey().c_str()); }
    std::wstring Text(const wchar_t* section, const wchar_t* entry) {
        return app.GetProfileString(section, entry, L"<none>");
    }
    CWinApp app{multibody::kEditorApplicationName, CWinApp::LibraryObject{}};
};

TEST(GyrantHandOver, ASecondStartHandsItsRequestToTheRunningEditorAndEnds) {
    testing_support::TempDir dir;
    const std::string model = dir.path() + "/pendulum.gyx";
    std::filesystem::copy_file(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx", model);

    child_test::Child first({GyrantProgram(), "-noupdatecheck"});
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(EventuallyHolds([] { return RunningEditors().size() == 1; })) << "the first editor's frame";
    const HWND editor = RunningEditors().front();
    EditorProfile profile;
    EXPECT_EQ(L"0", profile.Text(L"Commandline", L"CallbackWindowHandle")) << "a start without host arguments";

    // With a file and a host link: the running editor opens the file.
    const auto [withFile, withFileOutput] =
        child_test::Run({GyrantProgram(), "-noupdatecheck", "/WindowHandle=5000000123", "/CallbackMessageID=1025",
                         "/SubmodelName=HostSub", model});
    EXPECT_EQ(0, withFile);
    EXPECT_EQ("", withFileOutput);
    EXPECT_EQ(1u, RunningEditors().size()) << "the second start showed no window";
    EXPECT_EQ(L"", profile.Text(L"Commandline", L"Action")) << "the running editor took the request";
    EXPECT_EQ(L"", profile.Text(L"Commandline", L"LoadModel"));
    EXPECT_EQ(L"5000000123", profile.Text(L"Commandline", L"CallbackWindowHandle"));
    EXPECT_EQ(1025u, profile.app.GetProfileInt(L"Commandline", L"CallbackMessageId", 0));
    EXPECT_EQ(L"HostSub", profile.Text(L"Commandline", L"SubmodelName"));
    EXPECT_EQ(platform::Utf8ToWide(model), profile.Text(L"Recent File List", L"File1")) << "the file was opened";

    // Without arguments: a new document there, and the link reset.
    const auto [bare, bareOutput] = child_test::Run({GyrantProgram(), "-noupdatecheck"});
    EXPECT_EQ(0, bare);
    EXPECT_EQ(L"", profile.Text(L"Commandline", L"Action"));
    EXPECT_EQ(L"0", profile.Text(L"Commandline", L"CallbackWindowHandle"));
    EXPECT_EQ(0u, profile.app.GetProfileInt(L"Commandline", L"CallbackMessageId", 7));
    EXPECT_EQ(L"", profile.Text(L"Commandline", L"SubmodelName"));
    EXPECT_EQ(1u, RunningEditors().size());

    // Closing its frame ends the running editor.
    ::PostMessage(editor, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, first.Wait(60000));
    EXPECT_TRUE(RunningEditors().empty());
    EXPECT_EQ(L"4.6.0.0", StoredVersion()) << "the version stamp of the program";
}

}  // namespace
