// The legend: its default place, dragging and clamping into the plot, the
// entries that make its box, and its position in the text and XML forms.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "foundation/XMLDocument.h"
#include "foundation/XMLValueProblems.h"
#include "platform/dc.h"
#include "testing/Canvas.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/Legenda.h"
#include "plot/PlotManager.h"
#include "plot/PlotText.h"

namespace {

// A 300 by 200 plot with two curves and the legend switched on, ready to be drawn. The plot area
// runs from (40, 20) to (280, 180), so it is 240 wide and 160 high; the expected positions in the
// tests follow from these numbers.
struct Fixture {
    PlotManager manager;
    GraphPlot* plot;
    Canvas canvas{300, 200};

    // Members are built before this body runs, so the canvas already exists when the fonts are
    // prepared on its dc. The tests can therefore call Draw at once.
    Fixture() {
        plot = manager.CreateGraphPlot(-1);
        plot->SetSharedYAxis(0);
        for (const wchar_t* name : {L"speed", L"force"}) {
            int id = plot->AddCurve();
            plot->SetYVariable(id, name, nullptr, 1.0);
        }
        plot->SetRectCoordinates(0, 0, 300, 200, 0);
        plot->SetPlotArea(MyRect(40, 20, 280, 180));
        plot->SetUseLegenda(1);
        plot->PrepareFonts(&canvas.dc, nullptr);
    }
    // Returns a copy, so a box taken before a Move or Draw can be compared with the one after it.
    MyRect Box() {
        MyRect r;
        return plot->GetLegenda()->GetRect(r);
    }
};

}  // namespace

TEST(Legenda, StartsAtTheTopRightOfThePlotArea) {
    Fixture f;
    ASSERT_NE(nullptr, f.plot->GetLegenda());
    f.plot->GetLegenda()->Draw(&f.canvas.dc, nullptr);
    MyRect box = f.Box();
    // The default place leaves 5 pixels to the plot area's edges: 280 - 5 = 275 on the right and
    // 20 + 5 = 25 at the top.
    EXPECT_EQ(275, box.right);
    EXPECT_EQ(25, box.top);
    EXPECT_GT(box.Width(), 0);
    // Drawing fills in the relative position but does not mark it as set; Move and a position that
    // is read do that.
    EXPECT_EQ(0, f.plot->GetLegenda()->IsPositionSet());
    // The relative position is the centre of the box, not its corner, as a fraction of the plot
    // area: 0 at its left or top edge, 1 at its right or bottom edge.
    double rx = ((box.left + box.right) / 2 - 40) / 240, ry = ((box.top + box.bottom) / 2 - 20) / 160;
    EXPECT_NEAR(rx, f.plot->GetLegenda()->GetRelativeX(), 1e-9);
    EXPECT_NEAR(ry, f.plot->GetLegenda()->GetRelativeY(), 1e-9);
    // The box is framed in the grid colour on the plot background.
    EXPECT_EQ(f.plot->GetGrid()->GetGridColor(), f.canvas.bitmap.GetPixel(static_cast<int>(box.left) + 2,
                                                                           static_cast<int>(box.top)));

    // Symbols widen the sample column from 8 to 13 pixels.
    double plain = box.Width();
    // One curve with symbols is enough to widen the sample column, and with it the whole box.
    f.plot->GetCurve(0)->SetTickStyle(0);
    f.plot->GetLegenda()->Draw(&f.canvas.dc, nullptr);
    EXPECT_EQ(plain + 5, f.Box().Width());

    // A hidden curve has no entry: the box gets lower.
    double height = f.Box().Height();
    f.plot->GetCurve(1)->SetVisible(0);
    f.plot->GetLegenda()->Draw(&f.canvas.dc, nullptr);
    EXPECT_LT(f.Box().Height(), height);
}

TEST(Legenda, DraggedAndPushedBackInside) {
    Fixture f;
    GraphPlotLegenda* legend = f.plot->GetLegenda();
    legend->Draw(&f.canvas.dc, nullptr);
    MyRect before = f.Box();
    // Move takes pixel offsets and shifts the box at once, before the next Draw.
    legend->Move(-100, 30);
    EXPECT_EQ(before.left - 100, f.Box().left);
    EXPECT_EQ(before.top + 30, f.Box().top);
    EXPECT_EQ(1, legend->IsPositionSet());
    legend->Draw(&f.canvas.dc, nullptr);
    EXPECT_NEAR(before.left - 100, f.Box().left, 1e-9);  // centred where it was dragged
    // Far beyond the lower left corner. Draw pushes the box back to the edges of the whole plot, 0
    // and 200, not to those of the plot area, 40 and 180, so the legend may lie outside the axes.
    legend->Move(-1000, 1000);
    legend->Draw(&f.canvas.dc, nullptr);
    EXPECT_EQ(0, f.Box().left);
    EXPECT_EQ(200, f.Box().bottom);
    // Jitter of up to 4 pixels keeps the stored box.
    legend->Move(2, -3);
    // The box now has its left at 2 and its bottom at 197, still inside the plot, so clamping
    // cannot hide a change made by Draw.
    MyRect moved = f.Box();
    legend->Draw(&f.canvas.dc, nullptr);
    EXPECT_EQ(moved, f.Box());
}

TEST(Legenda, PositionInTheTextForm) {
    struct Case {
        const char* block;
        int result, positionSet;
        double x, y;
    } cases[] = {
        {"Begin Legenda\nEnd Legenda\nPosition\t0.5\t0.25\nEnd GraphPlotLegenda\n", 1, 1, 0.5, 0.25},
        {"Begin Legenda\nEnd Legenda\nEnd GraphPlotLegenda\n", 1, 0, 0.8, 0.05},
        {"Other\nPosition\t0.5\t0.25\nEnd GraphPlotLegenda\n", 1, 0, 0.8, 0.05},
        {"\nPosition\t0.5\t0.25\nEnd GraphPlotLegenda\n", 1, 1, 0.5, 0.25},
        {"Position\t0.5\n", 0, 0, 0.8, 0.05},
        // A position that puts the legend nowhere is refused.
        {"Position\tnan\t0.25\nEnd GraphPlotLegenda\n", 1, 0, 0.8, 0.05},
        {"Position\t0.5\t1e999\nEnd GraphPlotLegenda\n", 1, 0, 0.8, 0.05},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since a position read by one case would otherwise still be
        // there in the next. An undrawn legend reports 0.8 and 0.05.
        Fixture f;
        std::istringstream in(c.block);
        EXPECT_EQ(c.result, f.plot->GetLegenda()->ReadText(in, "GraphPlotLegenda", 4.6)) << c.block;
        EXPECT_EQ(c.positionSet, f.plot->GetLegenda()->IsPositionSet()) << c.block;
        // The text form takes both coordinates or neither: "nan 0.25" leaves y at 0.05 as well. An
        // unknown first line also leaves the position unread, though the result is still 1.
        EXPECT_EQ(c.x, f.plot->GetLegenda()->GetRelativeX()) << c.block;
        EXPECT_EQ(c.y, f.plot->GetLegenda()->GetRelativeY()) << c.block;
    }
    Fixture f;
    f.plot->GetLegenda()->Draw(&f.canvas.dc, nullptr);
    f.plot->GetLegenda()->Move(-24, 16);  // a tenth of the plot area each way
    std::ostringstream out;
    f.plot->WriteText(out, 4.6);
    Fixture g;
    std::istringstream in(out.str());
    std::string begin;
    // ReadText expects the stream behind the block's opening line, so that line is consumed first.
    ReadPlotLine(in, begin);
    EXPECT_EQ(1, g.plot->ReadText(in, "GraphPlot", 4.6));
    ASSERT_NE(nullptr, g.plot->GetLegenda());
    EXPECT_EQ(1, g.plot->GetLegenda()->IsPositionSet());
    // The tolerance is wider than the 1e-12 of the XML test because the text form is only held to
    // about five decimals.
    EXPECT_NEAR(f.plot->GetLegenda()->GetRelativeX(), g.plot->GetLegenda()->GetRelativeX(), 1e-5);
    EXPECT_NEAR(f.plot->GetLegenda()->GetRelativeY(), g.plot->GetLegenda()->GetRelativeY(), 1e-5);
}

TEST(Legenda, PositionInTheXmlForm) {
    Fixture f;
    f.plot->GetLegenda()->Draw(&f.canvas.dc, nullptr);
    f.plot->GetLegenda()->Move(10, 10);
    // WriteXML adds to the string without an enclosing element, so the test supplies the Plot
    // element and starts at depth 1.
    MyString xml(L"<Plot>\n");
    int depth = 1;
    f.plot->WriteXML(xml, depth);
    xml.AppendWide(L"</Plot>\n");
    XMLDocument document;
    ASSERT_EQ(1, document.LoadString(xml.GetString()));
    Fixture g;
    g.plot->ReadXML(document.FindSection(L"Plot"), 4.6);
    ASSERT_NE(nullptr, g.plot->GetLegenda());
    EXPECT_EQ(1, g.plot->GetLegenda()->IsPositionSet());
    EXPECT_NEAR(f.plot->GetLegenda()->GetRelativeX(), g.plot->GetLegenda()->GetRelativeX(), 1e-12);

    XMLDocument partial;
    ASSERT_EQ(1, partial.LoadString(L"<Legenda><Position><X>0.3</X></Position></Legenda>"));
    GraphPlotLegenda* legend = g.plot->GetLegenda();
    // Kept to show that a missing Y leaves the old value alone; unlike the text form, XML takes
    // each coordinate by itself.
    double y = legend->GetRelativeY();
    legend->ReadXML(partial.FindSection(L"Legenda"));
    EXPECT_EQ(0.3, legend->GetRelativeX());
    EXPECT_EQ(y, legend->GetRelativeY());
    // A coordinate that puts the legend nowhere is refused, noted, and the
    // legend drawn where the other coordinates put it.
    XMLDocument nowhere;
    ASSERT_EQ(1, nowhere.LoadString(L"<Legenda><Position><X>nan</X><Y>-inf</Y></Position></Legenda>"));
    {
        // The collector must exist before ReadXML runs to receive its notes. The two refused
        // values, nan and -inf, give one text each.
        XmlValueProblems problems(&nowhere);
        legend->ReadXML(nowhere.FindSection(L"Legenda"));
        EXPECT_EQ(2u, problems.Texts().size());
    }
    EXPECT_EQ(0.3, legend->GetRelativeX());
    EXPECT_EQ(y, legend->GetRelativeY());
    g.plot->RecreateFonts();
    g.plot->PrepareFonts(&g.canvas.dc, nullptr);
    legend->Draw(&g.canvas.dc, nullptr);
    MyRect box;
    legend->GetRect(box);
    EXPECT_TRUE(std::isfinite(box.left) && std::isfinite(box.top)) << box.left << " " << box.top;
    EXPECT_GT(box.Width(), 0);
    XMLDocument none;
    ASSERT_EQ(1, none.LoadString(L"<Legenda/>"));
    // Without a Position element the legend goes back to an unset position, even though one was
    // set before.
    legend->ReadXML(none.FindSection(L"Legenda"));
    EXPECT_EQ(0, legend->IsPositionSet());
}
