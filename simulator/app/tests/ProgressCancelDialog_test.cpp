// The progress window: its layout, and a worker on another thread that stops
// when a scripted user clicks Cancel while the window stays.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/ProgressCancelDialog.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"

namespace {

TEST(ProgressCancelDialog, AWorkerStopsWhenTheUserClicksCancel) {
    CProgressCancelDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    HWND window = dialog.GetSafeHwnd();
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    EXPECT_TRUE(style & WS_THICKFRAME);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked value is compared with the
    // whole constant; a window with just one of them has no caption.
    EXPECT_FALSE((style & WS_CAPTION) == WS_CAPTION) << "no caption";
    EXPECT_EQ(platform::user::Text(window, CProgressCancelDialog::kCancelButton), L"&Cancel");
    int lower = -1, upper = -1;
    dialog.progress.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);

    // The count proves the worker is running before the click: the main thread waits for five
    // passes, each with a sleep of a millisecond.
    std::atomic<int> steps{0};
    std::thread worker([&] {
        while (!dialog.cancelled.load()) {
            steps.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (steps.load() < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    dialog.SetProgressPos(40);
    EXPECT_EQ(dialog.progress.GetPos(), 40);
    EXPECT_TRUE(platform::user::Click(window, CProgressCancelDialog::kCancelButton));
    // The worker's loop ends only on a nonzero cancelled, so a click that does not set the flag
    // leaves the test waiting here instead of failing.
    worker.join();
    EXPECT_EQ(dialog.cancelled.load(), 1);
    EXPECT_TRUE(::IsWindow(window) && ::IsWindowVisible(window)) << "Cancel neither closes nor hides the window";
    dialog.DestroyWindow();
}

}  // namespace
