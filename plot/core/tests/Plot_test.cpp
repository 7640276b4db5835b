// The plot base class: defaults and profile settings, its text and XML
// forms, titles that follow the model file, and drawing into a window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/XMLDocument.h"
#include "platform/app.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/BodePlot.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"
#include "testing/plot/TestPlotKind.h"
#include "testing/ImageCompare.h"
#include "testing/TestData.h"

namespace {

XMLSection* Parse(XMLDocument& document, const std::wstring& text) {
    // EXPECT is used because ASSERT returns without a value and so can't stand in a function that
    // returns one. The document must outlive the section that is returned from it.
    EXPECT_EQ(1, document.LoadString(text.c_str())) << document.GetErrorText();
    return document.FindSection(L"Plot");
}

}  // namespace

TEST(Plot, ConstructorDefaults) {
    PlotManager manager;
    TestPlot plot(&manager);
    EXPECT_EQ(MyRect(0, 0, 0, 0), plot.GetRect());
    // -1 stands for no id; the loaded id starts the same way and changes only when a stored id is
    // read.
    EXPECT_EQ(-1, plot.GetPlotId());
    EXPECT_EQ(-1, plot.GetLoadedId());
    EXPECT_EQ(1, plot.IsVisible());
    EXPECT_EQ(1, plot.IsPersistent());
    EXPECT_EQ(1, plot.GetShowTitle());
    EXPECT_EQ(1, plot.GetUseWindowsDefaultColors());
    EXPECT_EQ(nullptr, plot.GetPlotPanel());
    EXPECT_EQ(nullptr, plot.GetWindowHandle());
    EXPECT_EQ(1.0, plot.GetRelativeHeight());
    EXPECT_EQ(0, plot.DrawLastPointsToWindow(0));
    EXPECT_EQ(0, plot.DrawToWindow(1));  // no window
}

TEST(Plot, TypeQueriesAnswerForTheirCodes) {
    PlotManager manager;
    // Each code is tried against each query, so the comparisons catch a query that answers for a
    // wrong code as well as one that stays silent for its own.
    for (int code = 0; code < kAnyPlotType; ++code) {
        TestPlot plot(&manager, code);
        EXPECT_EQ(code == 0, plot.AsGraphPlot() == &plot) << code;
        // Code 7 answers here and in the next query: an FFT plot is also a Bode plot.
        EXPECT_EQ(code == 4 || code == 7, plot.AsBodePlot() == &plot) << code;
        EXPECT_EQ(code == 7, plot.AsFFTPlot() == &plot) << code;
        EXPECT_EQ(code == 11, plot.AsHistogram() == &plot) << code;
        EXPECT_EQ(code == 13, plot.AsVisualPlot() == &plot) << code;
        EXPECT_EQ(0, plot.IsPureGraphPlot());
    }
    // A real graph kind is needed here, since TestPlot answers AsGraphPlot only for code 0.
    BodeGainPlot gain(&manager);
    EXPECT_EQ(1, gain.IsInnerPlot());
    EXPECT_EQ(&gain, gain.AsGraphPlot());  // graph kinds answer as graph plots
}

TEST(Plot, DefaultColoursComeFromTheApplicationProfile) {
    PlotManager manager;
    {
        // Made before the application object exists, so there is no profile to read and the system
        // colour must serve.
        TestPlot before(&manager);  // no application object
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), before.GetBGColor());
    }
    CWinApp app(L"PlotTests");
    // The profile outlives the test: it starts without stored colours.
    app.WriteProfileString(L"GraphPlot", nullptr, nullptr);
    TestPlot plot(&manager);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), plot.GetBGColor());
    plot.SetBGColor(RGB(12, 34, 56));
    plot.SetUseWindowsDefaultColors(0);
    plot.WriteDefaultSettings();
    EXPECT_EQ(RGB(12, 34, 56), app.GetProfileInt(L"GraphPlot", L"BGColor", 0));
    // A second plot shows that the stored values are picked up on construction, not just written.
    TestPlot next(&manager);
    EXPECT_EQ(RGB(12, 34, 56), next.GetBGColor());
    EXPECT_EQ(0, next.GetUseWindowsDefaultColors());
}

TEST(Plot, SettingsTextRoundTrip) {
    PlotManager manager;
    TestPlot plot(&manager);
    plot.SetBGColor(255);
    plot.SetUseWindowsDefaultColors(0);
    std::ostringstream out;
    EXPECT_EQ(1, plot.WriteSettingsText(out, 4.6));
    // Pins the exact text: the order of the keys, the tab between key and value, and the CR LF
    // line ends.
    EXPECT_EQ("UseWindowsDefaultColors\t0\r\nBGColor\t255\r\n", out.str());
    TestPlot read(&manager);
    std::istringstream in(out.str());
    EXPECT_EQ(1, read.ReadSettingsText(in, 4.6));
    EXPECT_EQ(255u, read.GetBGColor());
    EXPECT_EQ(0, read.GetUseWindowsDefaultColors());

    // Each case starts from colour 77 and the default flag 1, so a value that should stay
    // unchanged can be told from one that was read.
    struct Case {
        const char* text;
        COLORREF color;
        int useDefault;
    } cases[] = {
        {"BGColor 123\n", 123, 1},                           // without the first line
        {"UseWindowsDefaultColors 0\nOther 5\n", 77, 0},     // a foreign word is consumed
        {"BGColor twelve\n", 77, 1},                         // a damaged number changes nothing
        {"Other\n", 77, 1},
        {"", 77, 1},
    };
    for (const Case& c : cases) {
        TestPlot p(&manager);
        p.SetBGColor(77);
        std::istringstream s(c.text);
        EXPECT_EQ(1, p.ReadSettingsText(s, 4.6)) << c.text;
        // In the second case 77 remains because the word Other was read where BGColor was due, and
        // no further key follows it.
        EXPECT_EQ(c.color, p.GetBGColor()) << c.text;
        EXPECT_EQ(c.useDefault, p.GetUseWindowsDefaultColors()) << c.text;
    }
}

TEST(Plot, TextBlockIsReadOrSkipped) {
    PlotManager manager;
    TestPlot plot(&manager);
    std::ostringstream out;
    EXPECT_EQ(1, plot.WriteText(out, 4.6));
    EXPECT_EQ("Begin BasePlot\r\nEnd BasePlot\r\n", out.str());
    // The texts start after the "Begin" line, as ReadText expects. The rest column shows how far
    // the stream was read, which matters because the caller goes on reading from there.
    struct Case {
        const char* block;
        const char* lines;
        int result;
        const char* rest;  // the next line left in the stream
    } cases[] = {
        {"BasePlot", "End BasePlot\nNext\n", 1, "Next"},
        {"BasePlot", "End BasePlot\r\nNext\r\n", 1, "Next"},
        {"BasePlot", "Title x\nMore\nEnd BasePlot\nNext\n", 1, "Next"},
        {"BasePlot", "\nEnd BasePlot\n", 0, "End BasePlot"},
        {"BasePlot", "Title\n\nEnd BasePlot\n", 0, "End BasePlot"},
        {"BasePlot", "Title\nEnd GraphPlot\n", 0, ""},
        {"BasePlot", "", 0, ""},
        {"GraphPlot", "End GraphPlot\n", 0, "End GraphPlot"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.lines);
        // For "Title", a blank line and "End BasePlot", the skip stops at the blank line with 0,
        // so the end line is still unread. For the GraphPlot block nothing is read at all.
        EXPECT_EQ(c.result, plot.ReadText(in, c.block, 4.6)) << c.lines;
        std::string rest;
        // At the end of the stream this returns false and leaves rest empty, which is what the
        // cases without a remaining line expect.
        ReadPlotLine(in, rest);
        EXPECT_EQ(c.rest, rest) << c.lines;
    }
}

TEST(Plot, SkippingToTheEndOfABlock) {
    // An "End" with another name, or with none, is passed over like an ordinary line. A blank line
    // stops the skip, and so does running out of lines.
    struct Case {
        const char* lines;
        int result;
    } cases[] = {
        {"Title\nEnd BasePlot\nEnd GraphPlot\n", 1},
        {"End\nEnd GraphPlot\n", 1},
        {"\nEnd GraphPlot\n", 0},
        {"Title\nEnd BasePlot\n", 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.lines);
        EXPECT_EQ(c.result, SkipToEndOfBlock(in, "GraphPlot")) << c.lines;
    }
    // A line of 1023 characters is a line; a longer one ends the skip.
    for (size_t length : {1023u, 1024u}) {
        // "Title " takes 6 characters, so the filler brings the line to exactly the length under
        // test. The carriage return is dropped before the length is checked and doesn't count.
        std::istringstream in("Title " + std::string(length - 6, 'x') + "\r\nEnd GraphPlot\r\n");
        EXPECT_EQ(length == 1023 ? 1 : 0, SkipToEndOfBlock(in, "GraphPlot")) << length;
    }
}

TEST(Plot, XmlSectionRoundTrip) {
    PlotManager manager;
    TestPlot plot(&manager);
    // Each of the four settings gets a value other than its default, so one that is not written or
    // not read back shows up below.
    plot.SetPlotId(7);
    plot.SetUseWindowsDefaultColors(0);
    plot.SetBGColor(RGB(1, 2, 3));
    plot.SetVisible(0);
    MyString xml;
    int depth = 1;
    xml.AppendWide(L"<Plot>\n");
    EXPECT_EQ(1, plot.WriteXML(xml, depth));
    xml.AppendWide(L"</Plot>\n");
    // WriteXML must hand depth back as it got it, or whatever is written next would be indented
    // wrongly.
    EXPECT_EQ(1, depth);
    EXPECT_NE(-1, xml.Find(L"   <PlotId>7</PlotId>"));  // two levels below the section
    EXPECT_NE(-1, xml.Find(L"<UseWindowsBGColor>false</UseWindowsBGColor>"));
    // The colour is written as one number with red in the lowest byte: 1 + 2 * 256 + 3 * 65536 =
    // 197121.
    EXPECT_NE(-1, xml.Find(L"<BGColor>197121</BGColor>"));

    XMLDocument document;
    TestPlot read(&manager);
    EXPECT_EQ(1, read.ReadXML(Parse(document, xml.GetString()), 4.6));
    EXPECT_EQ(7, read.GetPlotId());
    // A stored id fills both the current and the loaded id. It also keeps the plot from taking a
    // panel of its own, which the last check confirms.
    EXPECT_EQ(7, read.GetLoadedId());
    EXPECT_EQ(0, read.GetUseWindowsDefaultColors());
    EXPECT_EQ(RGB(1, 2, 3), read.GetBGColor());
    EXPECT_EQ(0, read.IsVisible());
    EXPECT_EQ(nullptr, read.GetPlotPanel());
}

TEST(Plot, XmlWithoutAnIdGivesThePlotAPanelOfItsOwn) {
    PlotManager manager;
    TestPlot* plot = new TestPlot(&manager);
    XMLDocument document;
    // BasePlot is there but has no PlotId, so the row's absent value -1 is stored, and that is
    // what makes the plot take a panel.
    const std::wstring text = L"<Plot><BasePlot><UseWindowsBGColor>FALSE</UseWindowsBGColor></BasePlot></Plot>";
    EXPECT_EQ(1, plot->ReadXML(Parse(document, text), 4.6));
    ASSERT_NE(nullptr, plot->GetPlotPanel());
    EXPECT_EQ(1, plot->GetPlotPanel()->ContainsPlot(plot));
    // The plot had no id before; taking its own panel has given it 1, the first in this manager.
    EXPECT_EQ(plot, manager.GetPlotById(1));
    EXPECT_EQ(0, plot->GetUseWindowsDefaultColors());

    // An inner plot gets no panel; a section without "BasePlot" changes nothing.
    BodeGainPlot gain(&manager);
    XMLDocument again;
    // The empty BasePlot lacks an id as well, but IsInnerPlot holds the panel back. The count of 1
    // below is the panel of the first plot.
    EXPECT_EQ(1, gain.ReadXML(Parse(again, L"<Plot><BasePlot/></Plot>"), 4.6));
    EXPECT_EQ(nullptr, gain.GetPlotPanel());
    EXPECT_EQ(1, manager.GetPlotPanelCount());
    XMLDocument other;
    // A colour set beforehand shows that reading a section without BasePlot doesn't fall back to
    // defaults.
    gain.SetBGColor(5);
    EXPECT_EQ(1, gain.ReadXML(Parse(other, L"<Plot><Other/></Plot>"), 4.6));
    EXPECT_EQ(5u, gain.GetBGColor());
    // A null section counts as one without BasePlot, and reading still succeeds.
    EXPECT_EQ(1, gain.ReadXML(nullptr, 4.6));
}

TEST(Plot, TitleFollowsTheModelFile) {
    PlotManager manager;
    // An empty title takes the new file's name, and a title equal to the old file's name follows
    // the rename. A title of the user's own, such as Speed, stays. The mixed-case .TmP name leaves
    // the title alone, and a path with backslashes is split like one with slashes.
    struct Case {
        const wchar_t* title;
        const wchar_t* newFile;
        const wchar_t* expected;
    } cases[] = {
        {L"", L"/models/new.vmx", L"new"},
        {L"old", L"/models/new.vmx", L"new"},
        {L"Speed", L"/models/new.vmx", L"Speed"},
        {L"old", L"/models/new.TmP", L"old"},
        {L"old", L"C:\\models\\new.vmx", L"new"},
    };
    for (const Case& c : cases) {
        TestPlot plot(&manager);
        plot.SetTitle(MyString(c.title));
        // The new name comes first and the old one second.
        plot.ModelFileRenamed(c.newFile, L"/models/old.vmx");
        MyString title;
        plot.GetTitle(title);
        EXPECT_STREQ(c.expected, title.GetString()) << c.newFile;
    }
}

namespace {

// A frameless window whose paint handler redraws every plot of a manager.
struct PlotWindow {
    // The window procedure is static and has no object to ask, so the manager sits in a static
    // variable. It is shared, so only one PlotWindow can be in use at a time.
    static PlotManager*& Manager() {
        static PlotManager* manager = nullptr;
        return manager;
    }
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            // Beginning and ending the paint marks the window as up to date; without it Windows
            // would keep sending WM_PAINT. The plots then draw through their own window handle,
            // not through this paint structure.
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            if (Manager()) Manager()->Draw();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    PlotWindow(PlotManager* manager, int width, int height) {
        // Set before the window is created, because creating a visible window can already call the
        // procedure.
        Manager() = manager;
        WNDCLASSW cls{};
        cls.lpfnWndProc = Procedure;
        cls.lpszClassName = L"PlotTestWindow";
        // The result isn't checked: registering the name a second time fails, and the class
        // registered first is used.
        RegisterClassW(&cls);
        handle = CreateWindowExW(0, L"PlotTestWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    ~PlotWindow() {
        // The test below destroys the window itself; a second call on the dead handle merely
        // fails. The manager is cleared so that a later message can't reach one that is gone.
        DestroyWindow(handle);
        Manager() = nullptr;
    }
    HWND handle;
};

}  // namespace

TEST(Plot, DrawsDoubleBufferedIntoItsOwnRectangleOfTheWindow) {
    PlotManager manager;
    PlotWindow window(&manager, 160, 100);
    ASSERT_NE(nullptr, window.handle);
    TestPlot* left = new TestPlot(&manager);
    TestPlot* right = new TestPlot(&manager);
    left->SetRectCoordinates(0, 0, 80, 100, 0);
    right->SetRectCoordinates(80, 0, 160, 100, 0);
    // Only the right plot gets a colour of its own, so the two halves can be told apart in the
    // image.
    right->SetUseWindowsDefaultColors(0);
    right->SetBGColor(RGB(255, 255, 210));
    int panel = manager.CreatePlotPanel();
    manager.AddPlot(left, manager.GetPlotPanelById(panel));
    manager.AddPlot(right, manager.GetPlotPanelById(panel));
    manager.GetPlotPanelById(panel)->SetRect(MyRect(0, 0, 160, 100));  // the same two halves
    // The panel hands the window to both plots and becomes visible; before this neither of them
    // has anything to draw into.
    manager.GetPlotPanelById(panel)->SetWindowHandle(window.handle);

    CBitmap image;
    ASSERT_TRUE(platform::RenderWindow(window.handle, &image));
    // The first two points lie near the top of each half, away from its middle, and show the
    // background; the third is the centre of the left plot.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), image.GetPixel(70, 10));
    EXPECT_EQ(RGB(255, 255, 210), image.GetPixel(150, 10));
    EXPECT_EQ(RGB(0, 90, 200), image.GetPixel(40, 50));
    // The last argument comes to 32, a 500th of the image's 16000 pixels.
    EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "two_plots.png"), 160 * 100 / 500));

    // Redrawing one plot leaves its neighbour untouched.
    right->SetBGColor(RGB(0, 0, 0));
    EXPECT_EQ(1, left->DrawToWindow(1));
    HDC dc = GetDC(window.handle);
    CDC* view = CDC::FromHandle(dc);
    EXPECT_EQ(RGB(255, 255, 210), view->GetPixel(150, 10));
    ReleaseDC(window.handle, dc);

    // An invisible plot, a stale window or an empty window draw nothing.
    left->SetVisible(0);
    EXPECT_EQ(0, left->DrawToWindow(1));
    left->SetVisible(1);
    TestPlot stale(&manager);
    // The handle is set directly, without a panel, and the window is destroyed afterwards. The
    // plot then holds a handle that isn't null but no longer names a window, and drawing must
    // notice that.
    stale.SetWindowHandle(window.handle);
    DestroyWindow(window.handle);
    EXPECT_EQ(0, stale.DrawToWindow(1));
}
