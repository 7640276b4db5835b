// The preview button: the preview plot it builds, its drawing on a dialog
// against the reference image, and a button made by Create showing an
// empty plot over its rectangle.
#include "properties/GraphPlotButton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PlotControlsDialog.h"
#include "platform/paint.h"
#include "plot/Axis.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "plot/Run.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

// The constructor alone builds the preview, so the test needs neither a dialog nor a window.
TEST(GraphPlotButton, ThePreviewIsOneSineCurveOnManualAxes) {
    CGraphPlotButton button;
    ASSERT_NE(nullptr, button.m_previewPlot);
    GraphPlot* plot = button.m_previewPlot;
    EXPECT_EQ(1, button.m_plotManager->GetPlotCount());
    MyString title;
    plot->GetTitle(title);
    EXPECT_STREQ(L"Title", title.GetString());
    ASSERT_EQ(1, plot->GetNrOfCurves());
    Curve* curve = plot->GetCurve(0);
    MyString x, y;
    curve->GetXData()->GetName(x);
    curve->GetYData()->GetName(y);
    EXPECT_STREQ(L"X Label", x.GetString());
    EXPECT_STREQ(L"Y Label", y.GetString());
    for (Axis* axis : {plot->GetXAxisOfCurve(curve->GetId(), 0), plot->GetYAxisOfCurve(curve->GetId(), 0)}) {
        ASSERT_NE(nullptr, axis);
        // Scaling 0 goes with the fixed limits checked next, which are the same for both axes.
        EXPECT_EQ(0, axis->GetScaling());
        EXPECT_DOUBLE_EQ(0.01, axis->GetMinimum());
        EXPECT_DOUBLE_EQ(10, axis->GetMaximum());
    }
    // The leading colons are needed: a test body is a member of a class derived from
    // testing::Test, whose own member Run would hide the plot's type.
    const ::Run* xs = curve->GetXData()->GetRun(0);
    const ::Run* ys = curve->GetYData()->GetRun(0);
    ASSERT_TRUE(xs && ys);
    ASSERT_EQ(999, xs->GetCount());
    ASSERT_EQ(999, ys->GetCount());
    // The first, middle and last samples stand for all 999: x is 0.01, 5.00 and 9.99. The sine is
    // raised by 1.1 and multiplied by 4, so y stays between 0.4 and 8.4, positive and within the
    // axis limits.
    for (int i : {0, 499, 998}) {
        EXPECT_NEAR((i + 1) * 0.01, (*xs)[i], 1e-12);
        EXPECT_NEAR((std::sin((i + 1) * 0.01) + 1.1) * 4, (*ys)[i], 1e-12);
    }
}

TEST(GraphPlotButton, OnADialogItDrawsThePreviewAsItsReference) {
    CPlotControlsDialog dialog;
    CBitmap image;
    MyRect rect;
    platform::ScriptedUiDriver driver;
    // The button has a window only while the dialog runs, so the picture and the rectangle are
    // taken in this step and checked after RunWith returns.
    driver.Dialog(L"Plot Controls", CPlotControlsDialog::ThenOk({[&](HWND) {
                      EXPECT_TRUE(platform::RenderWindow(dialog.preview.GetSafeHwnd(), &image));
                      dialog.preview.m_previewPlot->GetRect(rect);
                  }}));
    EXPECT_EQ(IDOK, dialog.RunWith(driver));
    // The plot fills the button's client area.
    CSize size = image.GetSize();
    EXPECT_DOUBLE_EQ(0, rect.left);
    EXPECT_DOUBLE_EQ(size.cx, rect.right);
    EXPECT_DOUBLE_EQ(size.cy, rect.bottom);
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "preview_button.png"), 60));
}

TEST(GraphPlotButton, CreatedItShowsAnEmptyPlotThatFollowsItsSize) {
    CPlotControlsDialog dialog;
    CGraphPlotButton made;
    // Stays -1 if the step ends early: an ASSERT inside the lambda leaves only the lambda, and the
    // check for 0 curves below then fails as well.
    int curves = -1;
    MyRect atCreation, afterSize;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Plot Controls", CPlotControlsDialog::ThenOk({[&](HWND) {
                      ASSERT_TRUE(made.Create(L"BUTTON", L"", BS_OWNERDRAW | WS_VISIBLE | WS_CHILD, RECT{5, 6, 105, 86},
                                              &dialog, 300));
                      curves = made.m_previewPlot->GetNrOfCurves();
                      // Right after Create the plot has the rectangle that was passed in, offset
                      // included: left 5, bottom 86. Once the button is moved, the plot starts at
                      // 0 and takes the new size, 150 by 120.
                      made.m_previewPlot->GetRect(atCreation);
                      made.MoveWindow(5, 6, 150, 120);
                      made.m_previewPlot->GetRect(afterSize);
                  }}));
    EXPECT_EQ(IDOK, dialog.RunWith(driver));
    EXPECT_EQ(0, curves);
    EXPECT_DOUBLE_EQ(5, atCreation.left);
    EXPECT_DOUBLE_EQ(86, atCreation.bottom);
    EXPECT_DOUBLE_EQ(0, afterSize.left);
    EXPECT_DOUBLE_EQ(150, afterSize.right);
    EXPECT_DOUBLE_EQ(120, afterSize.bottom);
}
