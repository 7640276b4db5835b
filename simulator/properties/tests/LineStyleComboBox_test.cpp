// The line-style list: items drawn from their data words (a table of draw
// records on a canvas) and the dropped list of the test dialog against its
// reference image.
#include "properties/LineStyleComboBox.h"

#include <gtest/gtest.h>

#include "PlotControlsDialog.h"
#include "platform/paint.h"
#include "testing/Canvas.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// One item drawn into a 100 x 16 canvas of grey at (0, 0).
struct ItemDrawing {
    Canvas canvas{100, 16, kGrey};
    explicit ItemDrawing(ULONG_PTR data, UINT action, UINT state) {
        CLineStyleComboBox combo;
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.itemAction = action;
        item.itemState = state;
        item.hDC = canvas.dc.m_hDC;
        item.rcItem = RECT{0, 0, 100, 16};
        item.itemData = data;
        combo.DrawItem(&item);
    }
    COLORREF At(int x, int y) { return canvas.bitmap.GetPixel(x, y); }
    // Black pixels of the middle row (y = 8) inside the frame.
    int BlackInLine() {
        int count = 0;
        for (int x = 1; x < 99; ++x) count += At(x, 8) == kBlack;
        return count;
    }
    // Dark pixels anywhere inside the frame.
    int DarkInside() {
        int count = 0;
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 99; ++x) count += (At(x, y) & 0xFF) < 100;
        return count;
    }
};

}  // namespace

TEST(LineStyleComboBox, ItemsDrawTheirStyleAndTheSelectionFrame) {
    struct Case {
        ULONG_PTR data;
        UINT action;
        UINT state;
        int minLine, maxLine;  // black pixels of the middle row
        COLORREF frame;        // the corner pixel
    };
    const Case cases[] = {
        {0, ODA_DRAWENTIRE, 0, 98, 98, kGrey},                       // solid, unselected: no frame
        {0, ODA_DRAWENTIRE, ODS_SELECTED, 98, 98, kBlack},           // selected: black frame
        {1, ODA_DRAWENTIRE, ODS_SELECTED, 40, 90, kBlack},           // dashed
        {2, ODA_DRAWENTIRE, 0, 20, 80, kGrey},                       // dotted
        {3, ODA_DRAWENTIRE, 0, 30, 90, kGrey},                       // dash-dot
        {4, ODA_DRAWENTIRE, 0, 30, 90, kGrey},                       // dash-dot-dot
        {6, ODA_DRAWENTIRE, ODS_SELECTED, 0, 0, kBlack},             // above 5: no visible line
        {1000, ODA_DRAWENTIRE, 0, 0, 0, kGrey},
        {2, ODA_SELECT, ODS_SELECTED, 0, 0, kBlack},                 // only the frame
        {2, ODA_SELECT, 0, 0, 0, kWhite},                            // the frame wiped
        {2, ODA_FOCUS, ODS_SELECTED, 0, 0, kGrey},                   // nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "data " << c.data << " action " << c.action << " state " << c.state);
        ItemDrawing drawing(c.data, c.action, c.state);
        int line = drawing.BlackInLine();
        EXPECT_GE(line, c.minLine);
        EXPECT_LE(line, c.maxLine);
        EXPECT_EQ(c.frame, drawing.At(0, 0));
        EXPECT_EQ(c.frame, drawing.At(99, 15));
    }
    // Dashed and dotted differ.
    EXPECT_NE(ItemDrawing(1, ODA_DRAWENTIRE, 0).BlackInLine(), ItemDrawing(2, ODA_DRAWENTIRE, 0).BlackInLine());
}

TEST(LineStyleComboBox, NoneIsCentredTextWithoutAFrame) {
    ItemDrawing none(5, ODA_DRAWENTIRE, ODS_SELECTED);
    EXPECT_EQ(kGrey, none.At(0, 0));  // no frame even when selected
    EXPECT_EQ(0, none.BlackInLine() > 60);
    int dark = none.DarkInside();
    EXPECT_GT(dark, 10);  // the text
    // Centred: as much ink left of the middle as right of it, roughly.
    int left = 0, right = 0;
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 99; ++x)
            if ((none.At(x, y) & 0xFF) < 100) (x < 50 ? left : right) += 1;
    EXPECT_LT(std::abs(left - right), dark / 3);
    // The text does not reach the item's edges.
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(kGrey, none.At(2, y));
        EXPECT_EQ(kGrey, none.At(97, y));
    }
}

TEST(LineStyleComboBox, DroppedListWithTheThirdItemSelectedMatchesItsReference) {
    CPlotControlsDialog dialog;
    CBitmap image;
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Plot Controls", CPlotControlsDialog::ThenOk({[&](HWND) {
                      EXPECT_EQ(6, dialog.lineStyle.GetCount());
                      EXPECT_EQ(2u, dialog.lineStyle.GetItemData(2));
                      dialog.lineStyle.SetCurSel(2);
                      dialog.lineStyle.ShowDropDown(TRUE);
                      EXPECT_TRUE(platform::RenderWindow(dialog.lineStyle.GetSafeHwnd(), &image));
                  }}));
    EXPECT_EQ(IDOK, dialog.RunWith(driver));
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "line_style_dropped.png"), 40));
}
