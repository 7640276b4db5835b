// One editor per user, across processes: a second Gyrant started while one
// runs writes its request and the host link into the profile, hands it to
// the running editor and ends without a window of its own; the running
// editor opens the named file (and lists it among its recent files) or
// makes a new document, and empties the request. Closing the running
// editor's frame ends it, with the version stamp written. With the running
// editor in the test's process, each document it makes for a second start
// carries the host link that start gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorSettings.h"
#include "platform/app.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

#include "StartedEditor.h"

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

// Starts a second Gyrant while the editor runs in this process, whose thread
// pumps its messages (the hand-over among them) until the second start has
// ended; the second start's exit status.
int HandOverFromASecondStart(const std::vector<std::string>& arguments, const std::string& folder = "") {
    constexpr UINT kSecondStartEnded = WM_APP + 7;
    platform::ProcessOptions options;
    options.arguments = arguments;
    options.folder = folder;
    options.output = platform::ChildStream::Null;
    std::unique_ptr<platform::Process> second = platform::Process::Start(options);
    if (!second) return -1;
    const DWORD pumping = GetCurrentThreadId();
    std::thread waiter([&second, pumping] {
        while (!second->Wait(60000)) {
        }
        PostThreadMessageW(pumping, kSecondStartEnded, 0, 0);
    });
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!msg.hwnd && msg.message == kSecondStartEnded) break;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    waiter.join();
    return second->Exit().code;
}

TEST(GyrantHandOver, TheRunningEditorMakesEachDocumentWithTheLinkItsSecondStartGave) {
    testing_support::TempDir dir;
    const std::string model = dir.path() + "/pendulum.gyx";
    std::filesystem::copy_file(MULTIBODY_EXAMPLES_DIR "/double_pendulum.gyx", model);
    app_test::StartedEditor editor(L"");
    ASSERT_TRUE(editor.started);

    // A second start in another folder names the file relative to its own
    // folder, which the running editor does not share.
    const std::string other = dir.path() + "/other";
    std::filesystem::create_directory(other);
    const std::string relative = other + "/relative.gyx";
    std::filesystem::copy_file(model, relative);
    struct Case {
        std::vector<std::string> arguments;
        std::string path;
        uint64_t window;
        UINT message;
        const wchar_t* submodelName;
        std::string folder;  // of the second start; empty: this process's
    };
    const Case cases[] = {
        {{"/WindowHandle=5000000123", "/CallbackMessageID=1025", "/SubmodelName=HostSub", model}, model,
         5000000123ull, 1025, L"HostSub"},
        {{}, "", 0, 0, L""},
        {{"/windowhandle=77", "/CALLBACKMESSAGEID=9", "/SubmodelName="}, "", 77, 9, L""},
        {{"relative.gyx"}, relative, 0, 0, L"", other},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {GyrantProgram(), "-noupdatecheck"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const std::vector<CBodyEditorApplicationDoc*> before = editor.Documents();
        EXPECT_EQ(0, HandOverFromASecondStart(arguments, c.folder)) << c.path;

        // A file opens in the empty document of the start when it is still
        // untouched; without a file a document is added.
        const std::vector<CBodyEditorApplicationDoc*> after = editor.Documents();
        CBodyEditorApplicationDoc* taken = nullptr;
        for (CBodyEditorApplicationDoc* document : after) {
            const bool added = std::find(before.begin(), before.end(), document) == before.end();
            if (c.path.empty() ? added : platform::Utf8ToWide(c.path) == document->GetPathName().GetString())
                taken = document;
        }
        ASSERT_NE(nullptr, taken) << "no document for the second start " << c.path;
        EXPECT_EQ(c.path.empty() ? before.size() + 1 : before.size(), after.size()) << c.path;
        EXPECT_EQ(platform::Utf8ToWide(c.path), std::wstring(taken->GetPathName().GetString()));
        EXPECT_EQ(c.window, reinterpret_cast<uintptr_t>(taken->GetCallbackWindow())) << c.path;
        EXPECT_EQ(c.message, taken->GetCallbackMessage()) << c.path;
        EXPECT_STREQ(c.submodelName, taken->GetSubmodelName().Text()) << c.path;
        EXPECT_EQ(L"", editor.Link(L"Action")) << "the request was taken";
        EXPECT_EQ(L"", editor.Link(L"LoadModel"));
    }
}

}  // namespace
