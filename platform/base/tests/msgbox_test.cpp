// Message boxes with and without a hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/msgbox.h"
#include "testing/LogCapture.h"

using namespace platform;
using testing_support::LogCapture;
using Line = testing_support::LogLine;

namespace {

// Checks which answer a message box gives and what it logs when no user clicks. Without a hook,
// the type bits pick a button set and a default button, that button is the answer, and one log
// line records it. With a hook, its return value is the answer and nothing is logged. The hook
// stays installed between calls, so each test that sets one clears it again; otherwise later boxes
// would not take their default answers.
TEST(MessageBoxDefaults, ButtonSetsAndDefaultButtons) {
    struct Case {
        UINT type;
        std::vector<int> buttons;
        // Expected from both MessageBoxDefaultButton and MessageBox, so the two must agree. Icon
        // and modality bits must not disturb the choice: MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING
        // | MB_TOPMOST still offers two buttons, and the second gives IDNO.
        int answer;
        const wchar_t* name;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK, L"OK"},
        {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, L"OK"},  // beyond the set: the first button
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, L"OK"},
        {MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION, {IDOK, IDCANCEL}, IDCANCEL, L"Cancel"},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, L"Abort"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY, L"Retry"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE, L"Ignore"},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {IDYES, IDNO, IDCANCEL}, IDYES, L"Yes"},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, L"Cancel"},
        {MB_YESNO, {IDYES, IDNO}, IDYES, L"Yes"},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING | MB_TOPMOST, {IDYES, IDNO}, IDNO, L"No"},
        {MB_RETRYCANCEL | MB_ICONERROR | MB_SYSTEMMODAL, {IDRETRY, IDCANCEL}, IDRETRY, L"Retry"},
        {MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_TASKMODAL | MB_SETFOREGROUND, {IDRETRY, IDCANCEL}, IDCANCEL,
         L"Cancel"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxButtons(c.type), c.buttons) << "type 0x" << std::hex << c.type;
        EXPECT_EQ(MessageBoxDefaultButton(c.type), c.answer) << "type 0x" << std::hex << c.type;
        // A fresh capture for each case keeps the count at exactly one line; the ASSERT on it
        // guards the indexing that follows.
        LogCapture capture;
        EXPECT_EQ(MessageBox(nullptr, L"Save changes?", L"Model", c.type), c.answer);
        const std::vector<Line> lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Info);
        EXPECT_EQ(lines[0].text, std::wstring(L"message box: Model: Save changes? -> ") + c.name);
    }
}

TEST(MessageBoxDefaults, NullTextsAndUnknownButtonSets) {
    LogCapture capture;
    EXPECT_EQ(MessageBox(nullptr, nullptr, nullptr, MB_OK), IDOK);
    // 0x7 names no button set, so the list is empty, the answer is 0 instead of a button id, and
    // the log line is a warning.
    EXPECT_EQ(MessageBoxButtons(0x7), std::vector<int>{});
    EXPECT_EQ(MessageBox(nullptr, L"t", L"c", 0x7), 0);
    const std::vector<Line> lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    // A null caption turns into "Error" and a null text into nothing, hence the two spaces before
    // the arrow.
    EXPECT_EQ(lines[0].text, L"message box: Error:  -> OK");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, L"message box: c: t: invalid type 0x7");
}

TEST(MessageBoxHook, HookAnswersInsteadOfTheDefault) {
    struct Seen {
        HWND owner;
        std::wstring text, caption;
        UINT type;
    };
    std::vector<Seen> seen;
    // The lambda holds a reference to the local seen, so it must be uninstalled before this test
    // returns.
    MessageBoxHook original = SetMessageBoxHook(
        [&seen](HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
            seen.push_back({owner, text, caption, type});
            return IDNO;
        });
    EXPECT_FALSE(original);  // no hook is installed by default

    LogCapture capture;
    // Only compared as a value, never used as a window.
    HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
    EXPECT_EQ(MessageBox(owner, L"Continue?", L"Solver", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(AfxMessageBox(L"Done", MB_OK | MB_ICONINFORMATION), IDNO);
    EXPECT_TRUE(capture.lines().empty()) << "a box answered by the hook is not logged";
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].owner, owner);
    EXPECT_EQ(seen[0].text, L"Continue?");
    EXPECT_EQ(seen[0].caption, L"Solver");
    EXPECT_EQ(seen[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(seen[1].owner, nullptr);
    EXPECT_EQ(seen[1].text, L"Done");
    // The caption is the program's name.
    EXPECT_EQ(seen[1].caption, std::filesystem::read_symlink("/proc/self/exe").filename().wstring());
    EXPECT_EQ(seen[1].type, MB_OK | MB_ICONINFORMATION);

    // Removing the hook hands it back and restores the default answers.
    MessageBoxHook mine = SetMessageBoxHook(nullptr);
    ASSERT_TRUE(mine);
    // This direct call adds a third record to seen, which is why its size was checked earlier.
    EXPECT_EQ(mine(nullptr, L"", L"", MB_OK), IDNO);
    EXPECT_EQ(MessageBox(nullptr, L"q", L"c", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, L"q", L"c", MB_YESNO), IDYES);
    // Only the two boxes after the removal were logged; the same capture was still empty before
    // it.
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST(MessageBoxHook, HookMayShowAnotherBox) {
    // A hook that runs a modal loop may ask a question of its own.
    SetMessageBoxHook([](HWND, const std::wstring& text, const std::wstring&, UINT) {
        if (text != L"outer") return IDCANCEL;
        // The inner box enters the hook a second time while the first call is still running, so
        // MessageBox must not hold a non-recursive lock around the hook. Path: outer, hook, inner,
        // hook gives IDCANCEL, outer gets IDYES.
        return MessageBox(nullptr, L"inner", L"c", MB_OKCANCEL) == IDCANCEL ? IDYES : IDNO;
    });
    EXPECT_EQ(MessageBox(nullptr, L"outer", L"c", MB_YESNO), IDYES);
    SetMessageBoxHook(nullptr);
}

}  // namespace
