// The curve property records of a fixture plot with three curves: built and
// applied unchanged they leave the plot's XML form as it was; the edge
// cases of reading, writing and the three passes of applying.
#include "properties/CurveProps.h"

#include <gtest/gtest.h>

#include <string>

#include "plot/Axis.h"
#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"
#include "properties/AxisCurvePage.h"

namespace {

// Three curves a, b and c over t; c has an X variable of its own, s.
struct ThreeCurves {
    // Declared ahead of plot because members are initialised in declaration order and plot's
    // initialiser already calls the manager.
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    // The curves are given the addresses of these members, and the sampling loop below changes the
    // values afterwards. A copied fixture would have curves that still point into the old object.
    double t = 0, s = 0, a = 0, b = 0, c = 0;
    int ids[3] = {-1, -1, -1};
    ThreeCurves() {
        const wchar_t* names[3] = {L"model\\a", L"model\\b", L"model\\c"};
        double* values[3] = {&a, &b, &c};
        // With the Y axis not shared, each curve keeps the range set for it below: a has -1 to 2,
        // b has -2 to 3 and c has -3 to 4.
        plot->SetSharedYAxis(0);
        for (int i = 0; i < 3; ++i) {
            ids[i] = plot->AddCurve();
            plot->SetYVariable(ids[i], names[i], values[i], 1.0);
            Curve* curve = plot->GetCurveById(ids[i]);
            // The first curve gets its X variable through the plot, the others through the curve
            // itself. Only c is given s, which makes its record the one with separateX set.
            if (i == 0) plot->SetXVariable(ids[i], L"time", &t, 1.0);
            else curve->SetXVariable(&manager, i == 2 ? L"s" : L"time", i == 2 ? &s : &t, 1.0);
            // The settings differ from curve to curve, so a record mixed up with its neighbour
            // shows: thickness 1, 2, 3, tick style 0, 3, 6 and pixel threshold 5, 6, 7.
            curve->SetLineThickness(i + 1);
            curve->SetTickStyle(i * 3);
            curve->SetPixelThreshold(5 + i);
            Axis* y = plot->GetYAxisOfCurve(ids[i], 1);
            y->SetScaling(0);
            y->SetMinimum(-1.0 - i);
            y->SetMaximum(2.0 + i);
            // Skips the six characters of the model prefix with its backslash, so the labels are
            // a, b and c.
            y->SetLabel(names[i] + 6);
        }
        Axis* x = plot->GetXAxisOfCurve(ids[0], 0);
        x->SetScaling(3);
        x->SetMinimum(0);
        x->SetMaximum(20);
        x->SetLabel(L"time");
        // The run is created before the first sample. Five samples follow; in the last one t, s
        // and a are 4, b is 8 and c is 12.
        manager.CreateNewRun();
        for (int k = 0; k < 5; ++k) {
            t = s = k;
            a = k, b = 2 * k, c = 3 * k;
            manager.AddCurrentValues();
        }
    }
    // The null check matters because building a std::wstring from a null pointer is undefined; a
    // null result becomes an empty string.
    std::wstring Xml() const {
        MyString out;
        int depth = 0;
        plot->WriteXML(out, depth);
        return out.GetString() ? out.GetString() : L"";
    }
};

}  // namespace

TEST(CurveProps, RecordsAppliedUnchangedLeaveTheXmlFormAsItWas) {
    ThreeCurves fixture;
    const std::wstring before = fixture.Xml();
    CAxisCurvePage yPage, xPage;
    yPage.SetPlot(nullptr, fixture.plot, CurveProps::kYAxis, nullptr);
    xPage.SetPlot(nullptr, fixture.plot, CurveProps::kXAxis, nullptr);
    // The Y page holds one record per curve, the X page a single one for the three curves. The
    // asserts end the test before the indexing below could leave the array.
    ASSERT_EQ(3, yPage.m_curveProps.GetCount());
    ASSERT_EQ(1, xPage.m_curveProps.GetCount());
    // The third curve's own X variable is noted; the others follow the first.
    EXPECT_EQ(0, yPage.m_curveProps[0]->separateX);
    EXPECT_EQ(0, yPage.m_curveProps[1]->separateX);
    EXPECT_EQ(1, yPage.m_curveProps[2]->separateX);
    EXPECT_STREQ(L"s", yPage.m_curveProps[2]->separateXName.GetString());
    EXPECT_STREQ(L"model\\b", yPage.m_curveProps[1]->variableName.GetString());
    EXPECT_EQ(2, yPage.m_curveProps[1]->lineThickness);
    EXPECT_DOUBLE_EQ(-2.0, yPage.m_curveProps[1]->minimum);
    EXPECT_STREQ(L"time", xPage.m_curveProps[0]->variableName.GetString());
    EXPECT_EQ(3, xPage.m_curveProps[0]->scaling);
    yPage.ApplyToPlot(fixture.plot);
    xPage.ApplyToPlot(fixture.plot);
    EXPECT_EQ(before, fixture.Xml());
}

TEST(CurveProps, ReadingAndWritingKeepStylesInTheirRanges) {
    ThreeCurves fixture;
    Curve* curve = fixture.plot->GetCurveById(fixture.ids[0]);
    struct Case {
        // stored is put on the curve and read is what the record must then hold; writtenFrom is
        // put in the record and written is what the curve must end up with.
        int stored, read, writtenFrom, written;
    };
    // Tick styles: 12 reads as 5 and is written back as 5; a record's -1 is
    // written as 11.
    const Case ticks[] = {{12, 5, 5, 5}, {-3, 5, -1, 11}, {7, 7, 7, 7}, {11, 11, 12, 11}};
    // The two directions treat a value past the end differently: a stored 12 falls back to 5 on
    // reading, while a 12 in the record is written as 11, as the last row shows.
    for (const Case& c : ticks) {
        SCOPED_TRACE(c.stored);
        curve->SetTickStyle(c.stored);
        CurveProps record(curve, fixture.plot, CurveProps::kYAxis, 1);
        record.ReadFromPlot(nullptr);
        EXPECT_EQ(c.read, record.tickStyle);
        record.tickStyle = c.writtenFrom;
        record.WriteToPlot(nullptr, &fixture.manager);
        EXPECT_EQ(c.written, curve->GetTickStyle());
    }
    // Line styles outside 0..5 read and write as 0.
    curve->SetLineStyle(3);
    CurveProps record(curve, fixture.plot, CurveProps::kYAxis, 1);
    record.ReadFromPlot(nullptr);
    EXPECT_EQ(3, record.lineStyle);
    record.lineStyle = 9;
    record.WriteToPlot(nullptr, &fixture.manager);
    EXPECT_EQ(0, curve->GetLineStyle());
}

TEST(CurveProps, AZoomedAxisShowsItsStoredRangeAndLeavesTheZoom) {
    ThreeCurves fixture;
    Axis* y = fixture.plot->GetYAxisOfCurve(fixture.ids[1], 1);
    y->ZoomTo(0.5, 1.0);
    // Makes sure the zoom has taken effect; otherwise the checks below would hold without the
    // record doing anything.
    ASSERT_DOUBLE_EQ(0.5, y->GetMinimum());
    CurveProps record(fixture.plot->GetCurveById(fixture.ids[1]), fixture.plot, CurveProps::kYAxis, 1);
    record.ReadFromPlot(nullptr);
    EXPECT_DOUBLE_EQ(-2.0, record.minimum);
    EXPECT_DOUBLE_EQ(3.0, record.maximum);
    // Reading also ends the zoom on the axis itself: its minimum goes from 0.5 back to the -2 that
    // the fixture set.
    EXPECT_DOUBLE_EQ(-2.0, y->GetMinimum());
}

TEST(CurveProps, AnXAxisWithoutVariableIsBoundToTimeAndClippedToBounds) {
    PlotManager manager;
    GraphPlot* plot = manager.CreateGraphPlot(-1);
    double y = 1;
    int id = plot->AddCurve();
    plot->SetYVariable(id, L"y", &y, 1.0);
    CAxisCurvePage xPage;
    xPage.SetPlot(nullptr, plot, CurveProps::kXAxis, nullptr);
    ASSERT_EQ(1, xPage.m_curveProps.GetCount());
    // The curve was given only a Y variable, so the X record exists but has an empty name.
    // Applying it unchanged is what brings in time.
    EXPECT_TRUE(xPage.m_curveProps[0]->variableName.IsEmpty());
    xPage.ApplyToPlot(plot);
    MyString name;
    ASSERT_TRUE(plot->GetCurveById(id)->GetXData());
    plot->GetCurveById(id)->GetXData()->GetName(name);
    EXPECT_STREQ(L"time", name.GetString());
    Axis* x = plot->GetXAxisOfCurve(id, 0);
    EXPECT_EQ(3, x->GetScaling());
    EXPECT_STREQ(L"time", x->GetLabel());
}

TEST(CurveProps, ApplyingAddsBeforeItDeletesAndKeepsACurveWhoseIdWasHandedOutAgain) {
    // A plot whose only curve has no Y data: the new record takes that curve
    // over, so deleting the old record's tab does not remove it.
    {
        PlotManager manager;
        GraphPlot* plot = manager.CreateGraphPlot(-1);
        plot->AddCurve();
        // A curve without data still counts, so the page below builds a record for it that can be
        // marked as deleted.
        ASSERT_EQ(1, plot->GetNrOfCurves());
        CAxisCurvePage page;
        page.SetPlot(nullptr, plot, CurveProps::kYAxis, nullptr);
        ASSERT_EQ(1, page.m_curveProps.GetCount());
        page.m_curveProps[0]->isDeleted = 1;
        double v = 3;
        // The null curve stands for a record that has no curve yet. It carries the name and the
        // value's address itself, since there is no curve to take them from.
        auto* added = new CurveProps(nullptr, plot, CurveProps::kYAxis, 1);
        added->isNew = 1;
        added->variableName.AssignWide(L"v");
        added->valuePointer = &v;
        page.m_curveProps.Add(added);
        page.ApplyToPlot(plot);
        ASSERT_EQ(1, plot->GetNrOfCurves());
        MyString name;
        plot->GetCurve(0)->GetYData()->GetName(name);
        EXPECT_STREQ(L"v", name.GetString());
    }
    // Three curves, the second deleted and one added and deleted again: the
    // first and third keep their order and settings.
    ThreeCurves fixture;
    CAxisCurvePage page;
    page.SetPlot(nullptr, fixture.plot, CurveProps::kYAxis, nullptr);
    page.m_curveProps[1]->isDeleted = 1;
    double w = 1;
    auto* transient = new CurveProps(nullptr, fixture.plot, CurveProps::kYAxis, 1);
    // With both flags set, the record passes through the adding and the deleting within one
    // ApplyToPlot call and must leave neither a curve nor data behind.
    transient->isNew = transient->isDeleted = 1;
    transient->variableName.AssignWide(L"w");
    transient->valuePointer = &w;
    page.m_curveProps.Add(transient);
    page.ApplyToPlot(fixture.plot);
    ASSERT_EQ(2, fixture.plot->GetNrOfCurves());
    EXPECT_EQ(fixture.ids[0], fixture.plot->GetCurve(0)->GetId());
    EXPECT_EQ(fixture.ids[2], fixture.plot->GetCurve(1)->GetId());
    // Thickness 3 was given to c alone, so the survivor has kept its settings and not only its id.
    EXPECT_EQ(3, fixture.plot->GetCurve(1)->GetLineThickness());
    EXPECT_EQ(nullptr, fixture.manager.FindVariableData(L"w"));
}
