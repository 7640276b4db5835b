// The histogram preview button on a dialog: its own histogram filled with
// run results, drawn on its face as its reference image.
#include "multirun/HistogramPlotButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlotControlsDialog.h"
#include "platform/paint.h"
#include "plot/Histogram.h"
#include "plot/PlotManager.h"
#include "plot/VariableData.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

// Fills the histogram inside a plot button with 30 known values, shows the button on a real dialog
// and compares its picture with a stored image. The values go in through the button's own plot
// manager, and the histogram finds them by name and address. The button's window exists only while
// the dialog runs, so it is created and rendered in the scripted step. The picture and the bar
// counts are checked after the dialog has closed.
TEST(HistogramPreview, ItDrawsItsHistogramAsItsReference) {
    CPlotControlsDialog dialog;
    CHistogramPlotButton button;
    ASSERT_NE(nullptr, button.m_histogram);
    // 30 results rising and falling over ten bars.
    double value = 0;
    VariableData* data = button.m_plotManager->RegisterVariable(L"result", &value, 1.0);
    ASSERT_NE(nullptr, data);
    data->StartNewRun();
    // Bars 1 to 5 get 1+2+3+4+5 = 15 values and bars 6 to 10 get 5+4+3+2+1 = 15. Bar 3, for
    // example, gets 3.0, 3.1 and 3.2.
    for (int bar = 1; bar <= 10; ++bar)
        for (int k = 0; k < (bar <= 5 ? bar : 11 - bar); ++k) data->AddValue(bar + 0.1 * k);
    button.m_histogram->SetVariable(MyString(L"result"), &value);
    button.m_histogram->SetNumberOfBars(10);
    button.m_histogram->barColor = RGB(40, 120, 220);
    button.m_histogram->lineColor = RGB(0, 0, 0);
    button.m_plotManager->RecalculateAxisRanges();
    CBitmap image;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Plot Controls", CPlotControlsDialog::ThenOk({[&](HWND) {
                      ASSERT_TRUE(button.Create(L"BUTTON", L"", BS_OWNERDRAW | WS_VISIBLE | WS_CHILD,
                                                RECT{5, 6, 245, 166}, &dialog, 301));
                      // Only the button shows where it lies.
                      std::vector<HWND> hidden;
                      for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child;
                           child = ::GetWindow(child, GW_HWNDNEXT))
                          if (child != button.GetSafeHwnd() && ::IsWindowVisible(child)) hidden.push_back(child);
                      for (HWND child : hidden) ::ShowWindow(child, SW_HIDE);
                      EXPECT_TRUE(platform::RenderWindow(button.GetSafeHwnd(), &image));
                      for (HWND child : hidden) ::ShowWindow(child, SW_SHOW);
                  }}));
    EXPECT_EQ(IDOK, dialog.RunWith(driver));
    int counted = 0;
    for (int i = 0; i < button.m_histogram->GetBarCounts().GetCount(); ++i) counted += button.m_histogram->GetBarCounts()[i];
    EXPECT_EQ(30, counted);
    EXPECT_TRUE(
        image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "histogram_preview.png"), 60));
}
