// The graph plot page in a sheet, driven through the UI driver: filled from
// a fixture plot, its changes shown in the preview while the plot stays as
// it was, applied to the plot with and without storing the defaults, the
// stored defaults reloaded, the sheet told of the X-values choice, and Help.
#include "properties/GraphPlotPage.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/HelpTopics.h"
#include "base/SimulatorProfile.h"
#include "platform/app.h"
#include "platform/paint.h"
#include "plot/GraphPlot.h"
#include "plot/Grid.h"
#include "plot/PlotManager.h"
#include "properties/PlotPropertiesSheet.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using Step = platform::ScriptedUiDriver::Step;
using Page = CGraphPlotPage;

// A negative height asks for a character height rather than a cell height. Fields that are not set
// here stay zero.
LOGFONTW Font(const wchar_t* face, int height, int weight, int italic = 0) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    // Copies at most one character less than the array holds; the zeroed structure supplies the
    // terminator even for a face name that is cut off.
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// A graph plot of a manager of its own with every setting of the page away
// from its default.
struct FixturePlot {
    // Must come before plot, whose initialiser uses it.
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    FixturePlot() {
        MyString title;
        title.AssignWide(L"Tank Pressure");
        plot->SetTitle(title);
        plot->SetShowTitle(1);
        plot->GetGrid()->SetDrawGrid(0);
        plot->GetGrid()->SetGridColor(RGB(10, 120, 30));
        LOGFONTW titleFont = Font(L"Times New Roman", -16, FW_BOLD);
        LOGFONTW valuesFont = Font(L"Courier New", -11, FW_NORMAL);
        LOGFONTW labelFont = Font(L"Arial", -12, FW_NORMAL, 1);
        plot->SetTitleFont(&titleFont, RGB(200, 0, 0));
        plot->SetValuesFont(&valuesFont, RGB(0, 0, 160));
        plot->SetLabelFont(&labelFont, RGB(0, 110, 0));
        plot->SetPlotBGColor(RGB(250, 240, 200));
        plot->SetUseWindowsDefaultColors(0);
        plot->SetBGColor(RGB(40, 60, 90));
        plot->SetUse3DLook(1);
        plot->SetUseLegenda(0);
        // X and Y get opposite values so that swapped axes are noticed. The page's boxes show the
        // inverse: linear X leaves the logarithmic X box clear, and YLinear 0 ticks the one for Y.
        plot->SetXLinear(1);
        plot->SetYLinear(0);
        plot->SetShowXValues(0);
        // Position 2 is the one that the page shows with its right title radio button.
        plot->SetTitlePosition(2);
    }
    // Serves as a fingerprint of the plot: a test takes the text before and after the page has
    // run, and equal strings mean that no setting written here has changed.
    std::string Text() const {
        std::ostringstream out;
        plot->WriteSettingsText(out, 4.6);
        return out.str();
    }
};

// Text beyond 255 characters is cut off. The buffer starts zeroed, so a control that cannot be
// read gives an empty string.
std::wstring ControlText(HWND page, int id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(page, id, text, 256);
    return text;
}

// Gives 0 for a cleared and 1 for a ticked button. The cast avoids comparing the unsigned result
// with signed numbers in the checks.
int Checked(HWND page, int id) { return static_cast<int>(IsDlgButtonChecked(page, id)); }

// The caller owns the bitmap and puts it in a unique_ptr. A failed rendering is recorded as a test
// failure, but the pointer returned is still not null.
CBitmap* Render(HWND window) {
    auto* image = new CBitmap;
    EXPECT_TRUE(platform::RenderWindow(window, image));
    return image;
}

// The page in a sheet of its own, with an owning plot properties sheet that
// is never shown; the steps run in the sheet, then OK.
struct PageRun {
    CGraphPlotPage page;
    CPlotPropertiesSheet owner{L"Owner"};
    platform::ScriptedUiDriver driver;
    // Connects the page to the owner before any sheet opens, so what the page reports about the X
    // values can be read back from owner.
    PageRun() { page.m_sheet = &owner; }
    HWND PageWindow() const { return page.GetSafeHwnd(); }
    // Expects the sheet; common dialogs that the steps open are scripted
    // with `after`.
    void Run(std::vector<Step> steps, const std::function<void(platform::ScriptedUiDriver&)>& after = nullptr) {
        // The click on OK goes last, after the steps of the test. It closes the sheet, and without
        // it DoModal would have no scripted end.
        steps.push_back([](HWND sheet) { user::Click(sheet, IDOK); });
        driver.Dialog(L"Plot Properties", std::move(steps));
        // The answers for common dialogs are queued after the sheet that opens them. An empty
        // function means that no such dialog is expected.
        if (after) after(driver);
        CPropertySheet sheet(L"Plot Properties");
        sheet.AddPage(&page);
        // The driver has to be in place before DoModal, which returns only when the sheet is
        // closed. After that the page's window is gone, but its members can still be examined.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDOK, sheet.DoModal());
        EXPECT_TRUE(driver.Problems().empty());
    }
};

// A driver that also notes the font each font dialog starts from.
class FontNotingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFontDialog(HWND owner, const LOGFONTW& initial, LOGFONTW* chosen, COLORREF* color) override {
        // The starting values are noted before the call is passed on, because the base class may
        // write the chosen font and colour through the pointers. A null color is noted as 0, which
        // keeps both vectors the same length.
        initialFonts.push_back(initial);
        initialColors.push_back(color ? *color : 0);
        return ScriptedUiDriver::OnFontDialog(owner, initial, chosen, color);
    }
    std::vector<LOGFONTW> initialFonts;
    std::vector<COLORREF> initialColors;
};

}  // namespace

TEST(GraphPlotPage, FilledFromAPlotItsControlsShowThePlotsSettings) {
    FixturePlot fixture;
    CGraphPlotPage page;
    CPlotPropertiesSheet owner(L"Owner");
    page.m_sheet = &owner;
    // The plot is read while the page has no window yet: the values wait in the page's members and
    // reach the controls when the sheet opens.
    page.ReadFromPlot(fixture.plot);
    EXPECT_STREQ(L"Plot Properties", page.m_strCaption.GetString());
    // PageRun has a plain scripted driver, so this test sets up the sheet and the driver scope
    // itself in order to note the fonts.
    FontNotingDriver driver;
    std::wstring title;
    // -1 is no button state, so a value that the step failed to fill in cannot pass for a cleared
    // box.
    int showTitle = -1, grid = -1, windows = -1, look = -1, logX = -1, logY = -1, xValues = -1, legend = -1;
    int left = -1, right = -1;
    COLORREF gridSwatch = 0, backgroundSwatch = 0, plotSwatch = 0;
    driver
        .Dialog(L"Plot Properties",
                {[&](HWND sheet) {
                     // Fetched inside the step because the page gets its window only while the
                     // sheet is open.
                     HWND p = page.GetSafeHwnd();
                     title = ControlText(p, Page::kTitleEdit);
                     showTitle = Checked(p, Page::kTitleCheck);
                     grid = Checked(p, Page::kDrawGridCheck);
                     windows = Checked(p, Page::kWindowsColorsCheck);
                     look = Checked(p, Page::k3DLookCheck);
                     logX = Checked(p, Page::kLogXCheck);
                     logY = Checked(p, Page::kLogYCheck);
                     xValues = Checked(p, Page::kXValuesCheck);
                     legend = Checked(p, Page::kShowLegendCheck);
                     left = Checked(p, Page::kLeftTitleRadio);
                     right = Checked(p, Page::kRightTitleRadio);
                     // Samples the middle of the swatch, away from its border, and frees the
                     // picture on return.
                     auto centre = [](CColorButton& swatch) {
                         std::unique_ptr<CBitmap> image(Render(swatch.GetSafeHwnd()));
                         return image->GetPixel(image->GetSize().cx / 2, image->GetSize().cy / 2);
                     };
                     gridSwatch = centre(page.m_gridColorButton);
                     backgroundSwatch = centre(page.m_backgroundColorButton);
                     plotSwatch = centre(page.m_plotBackgroundColorButton);
                     // The font buttons start from the plot's fonts and colours.
                     user::Click(sheet, Page::kTitleFontButton);
                     // The order of these clicks fixes the order of the notes: index 0 is the
                     // title, 1 the values and 2 the label font. Three cancelled font dialogs are
                     // scripted below to match.
                     user::Click(sheet, Page::kValuesFontButton);
                     user::Click(sheet, Page::kLabelFontButton);
                 },
                 [](HWND sheet) { user::Click(sheet, IDOK); }})
        .CancelFont()
        .CancelFont()
        .CancelFont();
    CPropertySheet sheet(L"Plot Properties");
    sheet.AddPage(&page);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(IDOK, sheet.DoModal());
    }
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(L"Tank Pressure", title);
    EXPECT_EQ(1, showTitle);
    EXPECT_EQ(0, grid);
    EXPECT_EQ(0, windows);
    EXPECT_EQ(1, look);
    EXPECT_EQ(0, logX);  // linear X
    EXPECT_EQ(1, logY);  // logarithmic Y
    EXPECT_EQ(0, xValues);
    EXPECT_EQ(0, legend);
    EXPECT_EQ(0, left);
    EXPECT_EQ(1, right);
    EXPECT_EQ(RGB(10, 120, 30), gridSwatch);
    EXPECT_EQ(RGB(40, 60, 90), backgroundSwatch);
    EXPECT_EQ(RGB(250, 240, 200), plotSwatch);
    // An assert, since the lines below index the vector up to 2.
    ASSERT_EQ(3u, driver.initialFonts.size());
    EXPECT_STREQ(L"Times New Roman", driver.initialFonts[0].lfFaceName);
    EXPECT_EQ(FW_BOLD, driver.initialFonts[0].lfWeight);
    EXPECT_STREQ(L"Courier New", driver.initialFonts[1].lfFaceName);
    EXPECT_STREQ(L"Arial", driver.initialFonts[2].lfFaceName);
    EXPECT_EQ(1, driver.initialFonts[2].lfItalic);
    // The outer parentheses keep the preprocessor from splitting the braced list into separate
    // macro arguments at its commas.
    EXPECT_EQ((std::vector<COLORREF>{RGB(200, 0, 0), RGB(0, 0, 160), RGB(0, 110, 0)}), driver.initialColors);
    // Cancelled font dialogs change nothing.
    EXPECT_STREQ(L"Times New Roman", page.m_titleFont.lfFaceName);
    EXPECT_EQ(RGB(200, 0, 0), page.m_titleColor);
    // The page showed the X-values choice to the sheet when it opened.
    EXPECT_EQ(0, owner.GetShowXValues());
}

TEST(GraphPlotPage, EachChangeRedrawsThePreviewAndLeavesThePlotAsItWas) {
    // act runs in the open sheet, dialogs scripts the answer to a dialog that act opens and is
    // null if there is none, and changed tells whether the page has taken the new value.
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        std::function<void(platform::ScriptedUiDriver&)> dialogs;
        std::function<bool(CGraphPlotPage&)> changed;  // the member that follows the action
    };
    // Differs from the fixture's values font in height, -18 against -11, and in weight, while the
    // case keeps the colour, so the font alone must alter the preview. The cases refer to this
    // object, so it has to outlive them.
    const LOGFONTW bigValues = Font(L"Courier New", -18, FW_BOLD);
    const Case cases[] = {
        {"title colour", [](HWND s) { user::Click(s, Page::kTitleFontButton); },
         [](platform::ScriptedUiDriver& d) { d.Font(Font(L"Times New Roman", -16, FW_BOLD), RGB(0, 180, 255)); },
         [](CGraphPlotPage& p) { return p.m_titleColor == RGB(0, 180, 255); }},
        {"grid", [](HWND s) { user::Click(s, Page::kDrawGridCheck); }, nullptr,
         [](CGraphPlotPage& p) { return p.m_showGrid == 1; }},
        {"logarithmic X", [](HWND s) { user::Click(s, Page::kLogXCheck); }, nullptr,
         [](CGraphPlotPage& p) { return p.m_logX == 1 && p.m_preview.m_previewPlot->GetXLinear() == 0; }},
        {"values font", [](HWND s) { user::Click(s, Page::kValuesFontButton); },
         [&](platform::ScriptedUiDriver& d) { d.Font(bigValues, RGB(0, 0, 160)); },
         [](CGraphPlotPage& p) { return p.m_valuesFont.lfHeight == -18; }},
        {"grid colour", [](HWND s) { user::Click(s, Page::kGridColorButton); },
         [](platform::ScriptedUiDriver& d) { d.Color(RGB(255, 0, 0)); },
         [](CGraphPlotPage& p) { return p.m_gridColorButton.m_color == RGB(255, 0, 0); }},
        {"title text", [](HWND s) {
             user::SetText(s, Page::kTitleEdit, L"Flow");
             // Moves the focus out of the edit without clicking the grid box, so the typed title
             // is the only change that the preview can show.
             user::Focus(s, Page::kDrawGridCheck);
         },
         nullptr, [](CGraphPlotPage& p) { return std::wstring(p.m_title.GetString()) == L"Flow"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new plot and page for each case keep one change from carrying over into the next
        // comparison.
        FixturePlot fixture;
        // The grid case ticks the box and expects 1, so the grid has to be off at the start.
        fixture.plot->GetGrid()->SetDrawGrid(0);
        const std::string before = fixture.Text();
        PageRun run;
        run.page.ReadFromPlot(fixture.plot);
        std::unique_ptr<CBitmap> was, now;
        bool followed = false;
        // Both pictures are taken while the sheet is open: the first just before the action, the
        // second in a step of its own after it.
        run.Run({[&](HWND s) {
                     was.reset(Render(run.page.m_preview.GetSafeHwnd()));
                     c.act(s);
                 },
                 [&](HWND) {
                     now.reset(Render(run.page.m_preview.GetSafeHwnd()));
                     followed = c.changed(run.page);
                 }},
                c.dialogs);
        EXPECT_TRUE(followed);
        // Both pictures are needed before they are dereferenced below. The check of followed
        // stands ahead of this so that it is reported even if a picture is missing.
        ASSERT_TRUE(was && now);
        EXPECT_GT(image_compare::Differing(*was, *now), 20);
        // Closing the sheet with OK does not write to the plot either; that takes a separate call
        // of ApplyToPlot.
        EXPECT_EQ(before, fixture.Text());
    }
}

// The two halves depend on their order: the first stores the choice as 1, and the second starts
// from that ticked box and clears it.
TEST(GraphPlotPage, ApplyingWritesThePlotAndStoresDefaultsOnlyWhenAsked) {
    CWinApp app(L"GraphPlotPageTests");
    // Ticked: the plot takes the page's values, the graph defaults are
    // stored and the choice comes back for the next plot.
    {
        FixturePlot fixture;
        PageRun run;
        run.page.ReadFromPlot(fixture.plot);
        // The box has to start cleared, because the step below clicks it once and counts on that
        // ticking it.
        EXPECT_EQ(0, run.page.m_setAsDefault);
        run.Run({[](HWND s) {
            user::Click(s, Page::kLogXCheck);
            user::Click(s, Page::kSetDefaultCheck);
        }});
        // Called after the sheet has closed, so it works from the values kept in the page's
        // members.
        run.page.ApplyToPlot(fixture.plot);
        EXPECT_EQ(0, fixture.plot->GetXLinear());
        // The fallback of -1 tells an entry that is missing from one stored as 0. Here the tick
        // for logarithmic X has turned XLinear from 1 into a stored 0.
        EXPECT_EQ(0, static_cast<int>(app.GetProfileInt(L"GraphPlot", L"XLinear", -1)));
        // The grid colour and the title position were not touched in the sheet, yet they are
        // stored too: the defaults take in more than the edited settings.
        EXPECT_EQ(static_cast<int>(RGB(10, 120, 30)), static_cast<int>(app.GetProfileInt(L"GraphPlot", L"GridColor", -1)));
        EXPECT_EQ(2, static_cast<int>(app.GetProfileInt(L"GraphPlot", L"TitlePosition", -1)));
        EXPECT_EQ(1, static_cast<int>(SimulatorProfile().GetProfileInt(L"DialogProps", L"SetAsDefault", -1)));
        FixturePlot next;
        CGraphPlotPage nextPage;
        // The plot does not carry the choice; a new page finds it in the profile.
        nextPage.ReadFromPlot(next.plot);
        EXPECT_EQ(1, nextPage.m_setAsDefault);
    }
    // Cleared: nothing more is stored as defaults and the choice is 0.
    app.WriteProfileString(L"GraphPlot", nullptr, nullptr);
    {
        FixturePlot fixture;
        PageRun run;
        run.page.ReadFromPlot(fixture.plot);
        EXPECT_EQ(1, run.page.m_setAsDefault);
        run.Run({[](HWND s) {
            user::Click(s, Page::kDrawGridCheck);
            user::Click(s, Page::kSetDefaultCheck);
        }});
        run.page.ApplyToPlot(fixture.plot);
        EXPECT_EQ(1, fixture.plot->GetGrid()->GetDrawGrid());
        // The section was emptied above, so -1 shows that applying with the box cleared has not
        // written the entry again, although the grid was switched on in the plot itself.
        EXPECT_EQ(-1, static_cast<int>(app.GetProfileInt(L"GraphPlot", L"DrawGrid", -1)));
        EXPECT_EQ(-1, static_cast<int>(app.GetProfileInt(L"GraphPlot", L"XLinear", -1)));
        // The choice is written even when it is 0; otherwise the 1 from the first half would come
        // back for the next plot.
        EXPECT_EQ(0, static_cast<int>(SimulatorProfile().GetProfileInt(L"DialogProps", L"SetAsDefault", -1)));
    }
}

TEST(GraphPlotPage, UseDefaultRestoresOnlyTheBackgroundAndTheWindowsColours) {
    CWinApp app(L"GraphPlotPageTests");
    // Just two defaults are stored, both different from the fixture, which has the background
    // RGB(40, 60, 90) and the Windows colours off.
    app.WriteProfileInt(L"GraphPlot", L"BGColor", static_cast<int>(RGB(1, 2, 3)));
    app.WriteProfileInt(L"GraphPlot", L"UseWindowsDefaultColors", 1);
    // Sets the choice outright, so the box starts cleared whatever an earlier test has stored in
    // the profile.
    SimulatorProfile().WriteProfileInt(L"DialogProps", L"SetAsDefault", 0);
    FixturePlot fixture;
    PageRun run;
    run.page.ReadFromPlot(fixture.plot);
    run.Run({[](HWND s) {
        user::SetText(s, Page::kTitleEdit, L"Edited");
        user::Click(s, Page::kDrawGridCheck);
        user::Click(s, Page::kLogXCheck);
        user::Click(s, Page::kSetDefaultCheck);  // not stored: Use Default takes it back
        // Has to come after the edits, because the test is about which of them survive it.
        user::Click(s, Page::kUseDefaultButton);
    }});
    EXPECT_EQ(RGB(1, 2, 3), run.page.m_backgroundColorButton.m_color);
    EXPECT_EQ(1, run.page.m_windowsDefaultColors);
    EXPECT_EQ(0, run.page.m_setAsDefault);
    EXPECT_STREQ(L"Edited", run.page.m_title.GetString());
    // The grid and logarithmic X were 0 in the fixture and were ticked above, so the 1s are edits
    // that Use Default has kept. Logarithmic Y is 1 from the fixture itself.
    EXPECT_EQ(1, run.page.m_showGrid);
    EXPECT_EQ(1, run.page.m_logX);
    EXPECT_EQ(1, run.page.m_logY);
    EXPECT_EQ(0, run.page.m_showLegend);
    EXPECT_EQ(RGB(250, 240, 200), run.page.m_plotBackgroundColorButton.m_color);
    EXPECT_STREQ(L"Times New Roman", run.page.m_titleFont.lfFaceName);
}

TEST(GraphPlotPage, ShowXValuesTellsTheSheetAndHelpOpensThePlotPropertiesTopic) {
    FixturePlot fixture;
    PageRun run;
    run.page.ReadFromPlot(fixture.plot);
    int afterTick = -1;
    run.Run({[&](HWND s) {
        user::Click(s, Page::kXValuesCheck);
        // Read within the same step, right after the click: the sheet learns of the choice at once
        // and not only when OK is pressed. The fixture starts with the X values off, so the click
        // switches them on.
        afterTick = run.owner.GetShowXValues();
        user::Click(s, Page::kHelpButton);
    }});
    EXPECT_EQ(1, afterTick);
    EXPECT_EQ(1, run.page.m_preview.m_previewPlot->GetShowXValues());
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& e : run.driver.Events())
        if (e.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(e.text);
    // Comparing the whole list also makes sure that Help opened one topic and nothing else.
    EXPECT_EQ((std::vector<std::wstring>{HelpTopicLocation(L"Simulator/Running/plotproperties.htm", 1)}), opened);
}

TEST(GraphPlotPage, ThePageMatchesItsReference) {
    FixturePlot fixture;
    PageRun run;
    run.page.ReadFromPlot(fixture.plot);
    std::unique_ptr<CBitmap> image;
    // Renders the whole page and not just its preview, from the fixture's values and with no
    // control touched.
    run.Run({[&](HWND) { image.reset(Render(run.page.GetSafeHwnd())); }});
    ASSERT_TRUE(image);
    EXPECT_TRUE(image_compare::MatchesReference(*image, testing_support::TestDataFile(__FILE__, "graph_plot_page.png"), 80));
}
