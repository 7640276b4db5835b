// The ready message in the test's own copy of the library: posted as
// registered, never without a window, and kept across CloseEditor.

#include <gtest/gtest.h>

#include "platform/dlgres.h"
#include "platform/messages.h"
#include "platform/winapi.h"
#include "wendrix/SignalGeneratorDescription.h"
#include "wendrix/WendrixExports.h"

namespace {

int ReadyMessagesFor(HWND window, UINT message, WPARAM* wParam, LPARAM* lParam) {
    int count = 0;
    MSG msg{};
    while (PeekMessageW(&msg, window, message, message, PM_REMOVE)) {
        ++count;
        *wParam = msg.wParam;
        *lParam = msg.lParam;
    }
    return count;
}

TEST(ReadyMessage, IsPostedAsRegisteredAndSurvivesClosing) {
    const HWND window =
        CreateWindowExW(0, WC_STATIC, L"host", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    constexpr UINT kMessage = 0xC123;
    WPARAM wParam = 0;
    LPARAM lParam = 0;

    wendrix::PostReadyMessage();
    EXPECT_EQ(ReadyMessagesFor(window, kMessage, &wParam, &lParam), 0) << "nothing registered";

    RegisterReadyMessage(window, kMessage, 17, -4);
    wendrix::PostReadyMessage();
    EXPECT_EQ(ReadyMessagesFor(window, kMessage, &wParam, &lParam), 1);
    EXPECT_EQ(wParam, 17u);
    EXPECT_EQ(lParam, -4);

    // The registration outlives the description.
    SetTarskHeadingText("x");
    CloseEditor();
    wendrix::PostReadyMessage();
    EXPECT_EQ(ReadyMessagesFor(window, kMessage, &wParam, &lParam), 1);

    RegisterReadyMessage(nullptr, kMessage, 1, 2);
    wendrix::PostReadyMessage();
    EXPECT_EQ(ReadyMessagesFor(window, kMessage, &wParam, &lParam), 0) << "a null window disables it";
    DestroyWindow(window);
}

TEST(ReadyMessage, TheDescriptionIsMadeByTheFirstExportThatNeedsIt) {
    CloseEditor();
    RegisterReadyMessage(nullptr, 0, 0, 0);
    wendrix::CSignalGeneratorDescription& description = wendrix::LibraryDescription();
    description.Stroke = 4;
    EXPECT_NE(std::string(GetTarskImplementationText()).find("\nStroke\t4\n"), std::string::npos);
    CloseEditor();
    EXPECT_EQ(wendrix::LibraryDescription().Stroke, 1.0);
    CloseEditor();
}

}  // namespace
