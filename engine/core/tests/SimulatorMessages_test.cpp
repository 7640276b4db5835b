/*
 * Checks how simulators pass errors, warnings and log texts to one message callback that they all
 * share, and which of these texts also change the simulator's own error state. Most tests send
 * texts through the fixture's `sim` and compare them with the captured messages. The last two
 * replace the callback, first with null to get the default message boxes, then with a collector
 * that two threads call at once.
 */
#include <mutex>
#include <set>
#include <thread>

#include "testing/engine/EngineTestSupport.h"
#include "platform/msgbox.h"

class SimulatorMessages : public EngineTest {};

TEST_F(SimulatorMessages, ErrorsWithALineAccumulateAndKeepTheFirstLine) {
    sim.SetMessageCallback(4, &CaptureMessage);
    sim.ReportError(L"first", 12);
    sim.ReportError(L"second", 30);
    // A line of -1 still reaches the callback but is not recorded: the error line stays 12 and the
    // error text stays "firstsecond", joined without a separator.
    sim.ReportError(L"shown only", -1);
    sim.ReportWarning(L"careful", 7);
    sim.ReportWarning(L"hint", -1);
    sim.LogMessage(L"note");
    EXPECT_EQ(sim.GetErrorLine(), 12);
    EXPECT_EQ(std::wstring(sim.GetLastError()), L"firstsecond");
    EXPECT_EQ(std::wstring(sim.warningText.GetString()), L"careful");
    EXPECT_EQ(sim.noError, 0);
    ASSERT_EQ(CapturedMessages().size(), 6u);
    for (const CapturedMessage& m : CapturedMessages())
        EXPECT_EQ(m.context, 4);
    EXPECT_EQ(CapturedTexts(kSimulatorError),
              (std::vector<std::wstring>{L"first", L"second", L"shown only"}));
    EXPECT_EQ(CapturedTexts(kSimulatorWarning), (std::vector<std::wstring>{L"careful", L"hint"}));
    EXPECT_EQ(CapturedTexts(kSimulatorLog), std::vector<std::wstring>{L"note"});
    // Setting the callback on one simulator sets it for all.
    Simulator other;
    other.ReportError(L"from the other", -1);
    // The callback is shared but the context is not: 4 was set on `sim` only, so this simulator
    // reports -1.
    EXPECT_EQ(CapturedMessages().back().context, -1);
    EXPECT_EQ(CapturedMessages().back().text, L"from the other");
}

TEST_F(SimulatorMessages, ErrorWithoutLineLeavesTheRunState) {
    sim.ReportError(L"shown", -1);
    EXPECT_EQ(sim.GetErrorLine(), -1);
    EXPECT_EQ(sim.noError, 1);
    EXPECT_EQ(std::wstring(sim.GetLastError()), L"");
    EXPECT_EQ(sim.SetErrorLine(-1), -1);
    EXPECT_EQ(sim.noError, 1);
    // The first real line is taken and returned; a later one is refused with 0, so 8 stays.
    EXPECT_EQ(sim.SetErrorLine(8), 8);
    EXPECT_EQ(sim.SetErrorLine(9), 0);
    EXPECT_EQ(sim.GetErrorLine(), 8);
}

TEST_F(SimulatorMessages, ErrorLinesAreSentAsOneText) {
    const wchar_t* three[] = {L"a", L"b", L"c", nullptr};
    const wchar_t* one[] = {L"only", nullptr};
    const wchar_t* none[] = {nullptr};
    sim.ReportErrorLines(three);
    sim.ReportErrorLines(one);
    sim.ReportErrorLines(none);
    sim.ReportErrorLines(nullptr);
    // Every line gets its own "\r\n", the last one too. The empty list and the null list send
    // nothing, so four calls give two texts.
    EXPECT_EQ(CapturedTexts(kSimulatorError), (std::vector<std::wstring>{L"a\r\nb\r\nc\r\n", L"only\r\n"}));
    EXPECT_EQ(std::wstring(sim.GetLastError()), L"");
}

TEST_F(SimulatorMessages, DefaultCallbackShowsBoxesForErrorsAndWarningsOnly) {
    SetSimulatorMessageCallback(nullptr);
    struct Box {
        std::wstring text, caption;
        UINT type;
    };
    std::vector<Box> boxes;
    platform::MessageBoxHook previous = platform::SetMessageBoxHook(
        [&](HWND, const std::wstring& text, const std::wstring& caption, UINT type) {
            boxes.push_back({text, caption, type});
            return IDOK;
        });
    sim.LogMessage(L"log only");
    sim.ReportError(L"broken", -1);
    sim.ReportWarning(L"careful", -1);
    EXPECT_EQ(ShowSimulatorMessage(0, 3, L"info"), IDOK);
    // The hook writes to the local `boxes`, so it must be gone before the test can return, which a
    // failing ASSERT_EQ does early.
    platform::SetMessageBoxHook(previous);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, L"broken");
    EXPECT_EQ(boxes[0].caption, L"Veltra Simulator Error");
    // The mask keeps only the icon bits, so flags such as MB_TOPMOST do not disturb the
    // comparison.
    EXPECT_EQ(boxes[0].type & 0xF0u, MB_ICONERROR);
    EXPECT_NE(boxes[0].type & MB_TOPMOST, 0u);
    EXPECT_EQ(boxes[1].caption, L"Veltra Simulator Warning");
    EXPECT_EQ(boxes[1].type & 0xF0u, MB_ICONWARNING);
    EXPECT_EQ(boxes[2].caption, L"Veltra Message");
    EXPECT_EQ(boxes[2].type & 0xF0u, MB_ICONINFORMATION);
}

namespace {

std::mutex g_threadMessagesLock; // guards g_threadMessages
std::vector<std::wstring> g_threadMessages;

int CollectFromThreads(int, int, const wchar_t* text) {
    // Both simulator threads arrive here, and push_back on a shared vector needs the lock.
    std::lock_guard<std::mutex> hold(g_threadMessagesLock);
    g_threadMessages.push_back(text);
    return 0;
}

} // namespace

TEST_F(SimulatorMessages, KernelErrorsOfTwoThreadsNeverMix) {
    g_threadMessages.clear();
    SetSimulatorMessageCallback(&CollectFromThreads);
    auto run = [](const wchar_t* name) {
        Simulator local;
        for (int i = 0; i < 2000; ++i)
            ReportRuntimeErrorText(&local, i, L"error of simulator %s", name);
    };
    std::thread first(run, L"one");
    std::thread second(run, L"two");
    // Both joins must come before the reads below, which take no lock.
    first.join();
    second.join();
    std::set<std::wstring> distinct(g_threadMessages.begin(), g_threadMessages.end());
    EXPECT_EQ(g_threadMessages.size(), 4000u);
    // The set reduces 2 x 2000 texts to two; a text mixed from both threads would be a third
    // entry.
    EXPECT_EQ(distinct, (std::set<std::wstring>{L"error of simulator one", L"error of simulator two"}));
}
