// Breakpoints on a declared model: when they count and fire, what they
// report and how they describe themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/BreakPoint.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/Variable.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class BreakPoints : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        InitLogRing();
        ASSERT_TRUE(host.Declare(L"x", 'V', &x));
        ASSERT_TRUE(host.Declare(L"y", 'V', &y));
        ASSERT_TRUE(host.Declare(L"len", 'V', &len, L"m"));
        ASSERT_TRUE(model->AddVariable(MyString(L"M"), 'V', kArithmeticReal, 0, matrix, MyString(L""),
                                       MyString(L""), 2, 3));
    }

    // A new breakpoint of the model on a variable, bound as a reader binds.
    CBreakPoint* Make(const wchar_t* name, int condition, double value = 0.0, int skip = 0, int when = 0) {
        auto* b = new CBreakPoint(model.get());
        b->breakVariableName = MyString(name);
        b->breakVariable = b->BindVariable(b->breakVariableName, b->breakRow, b->breakColumn);
        b->condition = condition;
        b->compareValue = value;
        b->skipNumber = skip;
        b->breakWhen = when;
        return b;
    }

    std::vector<std::wstring> LogLines() {
        host.Notify().Pump();
        return host.LogLines();
    }

    host::HostModel host{L"breaking"};
    ModelHolder model;
    double x = 0.0;
    double y = 0.0;
    double len = 0.0;
    double matrix[6] = {1, 2, 3, 4, 5, 6};
};

TEST_F(BreakPoints, FireAtTheHitAfterTheSkippedOnesOnceOrAgainAndAgain) {
    struct Case {
        const char* name;
        int condition;
        double compare;
        int skip;
        int when;
        std::vector<double> values;  // x at each evaluation
        std::vector<int> fired;      // evaluations (from 1) at which it fired
    };
    const Case cases[] = {
        {"first hit, once", CBreakPoint::Bigger, 2.5, 0, 0, {1, 3, 4, 2, 5}, {2}},
        {"skip 1, once", CBreakPoint::Bigger, 2.5, 1, 0, {3, 1, 3, 3, 3}, {3}},
        {"skip 2, always", CBreakPoint::BiggerEqual, 0, 2, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {3, 6, 9}},
        {"always, every hit", CBreakPoint::Lesser, 0, 0, 1, {-1, 1, -1, -1}, {1, 3, 4}},
        {"equal is exact", CBreakPoint::Equal, 0.3, 0, 1, {0.1 + 0.2, 0.3, 0.30000000000000004}, {2}},
        {"lesser or equal", CBreakPoint::LesserEqual, 1, 0, 1, {2, 1, 0}, {2, 3}},
        {"not a number never compares", CBreakPoint::Lesser, 1, 0, 1, {kNaN, kNaN, 0}, {3}},
        {"after count ignores the values", CBreakPoint::AfterCount, 0, 3, 0, {kNaN, 1, 2, 3, 4, 5}, {4}},
        {"no condition never counts", CBreakPoint::NoCondition, 0, 0, 1, {1, 2}, {}},
        {"a condition past the table", 9, 0, 0, 1, {1, 2}, {}},
        {"break when other than 0 and 1", CBreakPoint::AfterCount, 0, 0, 2, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CBreakPoint> b(Make(L"x", c.condition, c.compare, c.skip, c.when));
        ASSERT_TRUE(b->breakVariable);
        std::vector<int> fired;
        for (size_t i = 0; i < c.values.size(); ++i) {
            x = c.values[i];
            if (b->Check()) fired.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(fired, c.fired);
    }
}

TEST_F(BreakPoints, AResetCounterMakesAOnceBreakpointFireAgain) {
    std::unique_ptr<CBreakPoint> b(Make(L"x", CBreakPoint::Bigger, 0.0));
    x = 1.0;
    EXPECT_EQ(b->Check(), 1);
    EXPECT_EQ(b->Check(), 0);
    EXPECT_EQ(b->hitCount, 3) << "it stays past the firing count";
    b->ResetCounter();
    EXPECT_EQ(b->Check(), 1);
}

TEST_F(BreakPoints, InertWhenUnboundInactiveOrWithoutValues) {
    x = 5.0;
    std::unique_ptr<CBreakPoint> unbound(Make(L"nothing", CBreakPoint::AfterCount));
    EXPECT_FALSE(unbound->breakVariable);
    EXPECT_EQ(unbound->Check(), 0);
    EXPECT_EQ(unbound->hitCount, 0);

    std::unique_ptr<CBreakPoint> inactive(Make(L"x", CBreakPoint::AfterCount, 0, 1));
    EXPECT_EQ(inactive->Check(), 0);
    inactive->active = 0;
    EXPECT_EQ(inactive->Check(), 0);
    EXPECT_EQ(inactive->hitCount, 1) << "an inactive breakpoint keeps its counter";

    // A variable whose storage went, as a break and as a compare variable.
    Variable* yVariable = model->FindVariable(MyString(L"y"), nullptr, nullptr, 1);
    double* kept = yVariable->GetValueStorage();
    yVariable->SetValueStorage(nullptr);
    std::unique_ptr<CBreakPoint> noValues(Make(L"y", CBreakPoint::AfterCount));
    EXPECT_EQ(noValues->Check(), 0);
    std::unique_ptr<CBreakPoint> noCompare(Make(L"x", CBreakPoint::Bigger, -1.0));
    noCompare->compareVariableName = MyString(L"y");
    noCompare->compareVariable =
        noCompare->BindVariable(noCompare->compareVariableName, noCompare->compareRow, noCompare->compareColumn);
    EXPECT_EQ(noCompare->Check(), 0);
    EXPECT_EQ(noCompare->hitCount, 0);
    yVariable->SetValueStorage(kept);
    EXPECT_EQ(noCompare->Check(), 1);
}

TEST_F(BreakPoints, AnElementNameWatchesThatElement) {
    std::unique_ptr<CBreakPoint> b(Make(L"M[2,3]", CBreakPoint::Bigger, 6.5));
    ASSERT_TRUE(b->breakVariable);
    EXPECT_EQ(b->breakRow, 1);
    EXPECT_EQ(b->breakColumn, 2);
    EXPECT_EQ(b->Check(), 0);
    matrix[5] = 7.0;
    EXPECT_EQ(b->Check(), 1);
}

TEST_F(BreakPoints, TheReportNamesTheVariableTheOperatorAndTheValueInItsUnit) {
    x = 0.0;
    len = 3.0;
    std::unique_ptr<CBreakPoint> withUnit(Make(L"len", CBreakPoint::Bigger, 2.5));
    ASSERT_EQ(withUnit->Check(), 1);
    std::unique_ptr<CBreakPoint> plain(Make(L"x", CBreakPoint::AfterCount, 0.125));
    ASSERT_EQ(plain->Check(), 1);
    y = 4.0;
    std::unique_ptr<CBreakPoint> compared(Make(L"len", CBreakPoint::Lesser, 0.0));
    compared->compareVariableName = MyString(L"y");
    compared->compareVariable =
        compared->BindVariable(compared->compareVariableName, compared->compareRow, compared->compareColumn);
    ASSERT_EQ(compared->Check(), 1);
    EXPECT_EQ(compared->compareValue, 4.0) << "the last compare element read";

    const std::vector<std::wstring> lines = LogLines();
    const std::vector<std::wstring> expected = {L"\nBreakpoint reached: len > 2.5 {m}\n",
                                                L"\nBreakpoint reached: x after count 0.125\n",
                                                L"\nBreakpoint reached: len < y\n"};
    EXPECT_EQ(lines, expected);
}

TEST_F(BreakPoints, AVeryLongNameIsCutInTheReport) {
    std::wstring name(5000, L'n');
    ASSERT_TRUE(host.Declare(name.c_str(), 'V', &x));
    std::unique_ptr<CBreakPoint> b(Make(name.c_str(), CBreakPoint::AfterCount));
    ASSERT_TRUE(b->breakVariable);
    ASSERT_EQ(b->Check(), 1);
    const std::vector<std::wstring> lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), static_cast<size_t>(CBreakPoint::kReportLimit));
    EXPECT_EQ(lines[0].substr(0, 21), L"\nBreakpoint reached: ");
}

TEST_F(BreakPoints, TheCompareValueIsKeptInTheInternalUnit) {
    Variable* length = model->FindVariable(MyString(L"len"), nullptr, nullptr, 1);
    Unit* millimetre = SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm"));
    ASSERT_TRUE(length && millimetre);
    length->SetShowUnit(millimetre);
    const double factor = length->GetDisplayFactor();
    ASSERT_NE(factor, 1.0);
    std::unique_ptr<CBreakPoint> b(Make(L"len", CBreakPoint::Bigger));
    b->SetCompareValue(2500.0);
    EXPECT_DOUBLE_EQ(b->compareValue, 2500.0 / factor);
    EXPECT_DOUBLE_EQ(b->GetCompareValue(), 2500.0);
    std::unique_ptr<CBreakPoint> unbound(Make(L"none", CBreakPoint::Bigger));
    unbound->SetCompareValue(7.0);
    EXPECT_EQ(unbound->compareValue, 7.0);
}

TEST_F(BreakPoints, TheModelChecksInListOrderAndStopsAtTheFirstThatFires) {
    x = 1.0;
    CBreakPoint* first = Make(L"x", CBreakPoint::Bigger, 0.0);
    CBreakPoint* second = Make(L"x", CBreakPoint::AfterCount);
    model->AddBreakPoint(first);
    model->AddBreakPoint(second);
    EXPECT_EQ(model->CheckRunStart(), 1);
    EXPECT_EQ(second->hitCount, 0) << "not evaluated at that point";
    EXPECT_EQ(model->CheckRunStart(), 1) << "now the second fires";
    EXPECT_EQ(second->hitCount, 2);
    EXPECT_EQ(model->CheckRunStart(), 0);
}

TEST_F(BreakPoints, RenamingASubmodelRenamesBothNames) {
    std::unique_ptr<CBreakPoint> b(Make(L"sub\\x", CBreakPoint::Bigger));
    b->compareVariableName = MyString(L"sub\\inner\\y");
    b->RenameVariables(MyString(L"sub"), MyString(L"renamed"));
    EXPECT_STREQ(b->breakVariableName.Text(), L"renamed\\x");
    EXPECT_STREQ(b->compareVariableName.Text(), L"renamed\\inner\\y");
}

TEST_F(BreakPoints, TheDescriptionHasFourLines) {
    struct Case {
        int condition;
        const wchar_t* breakName;
        const wchar_t* compareName;
        double value;
        int skip, active, when;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {CBreakPoint::Bigger, L"len", L"", 2.5, 3, 1, 0,
         {L"\"len\"\t>\t\t2.5 {m}", L"Skip Number Of Times:\t3", L"Is Active:\tTRUE", L"Break When:\tOnce"}},
        {CBreakPoint::LesserEqual, L"x", L"y", 0, 0, 0, 1,
         {L"\"x\"\t<=\t\t\"y\"", L"Skip Number Of Times:\t0", L"Is Active:\tFALSE", L"Break When:\tAlways"}},
        {CBreakPoint::NoCondition, L"gone", L"", 4, 0, 5, 0,
         {L"\"gone\"\tAfter Count\t", L"Skip Number Of Times:\t0", L"Is Active:\tFALSE", L"Break When:\tOnce"}},
        {CBreakPoint::Equal, L"gone", L"", 4, 0, 1, 0,
         {L"\"gone\"\t==\t\t4", L"Skip Number Of Times:\t0", L"Is Active:\tTRUE", L"Break When:\tOnce"}},
        {12, L"x", L"", 0, 0, 1, 0,
         {L"\"x\"\t???\t", L"Skip Number Of Times:\t0", L"Is Active:\tTRUE", L"Break When:\tOnce"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "condition " << c.condition);
        std::unique_ptr<CBreakPoint> b(Make(c.breakName, c.condition, c.value, c.skip, c.when));
        b->compareVariableName = MyString(c.compareName);
        b->active = c.active;
        MyDeepDeleteArray<MyString*> lines;
        b->GetDescription(lines);
        std::vector<std::wstring> texts;
        for (int i = 0; i < lines.GetCount(); ++i) texts.emplace_back(lines[i]->Text());
        EXPECT_EQ(texts, c.lines);
        EXPECT_EQ(b->compareValue, c.value) << "describing changes nothing";
    }
}

TEST_F(BreakPoints, TheModelDescribesItsBreakpoints) {
    MyDeepDeleteArray<MyString*> none;
    model->DescribeBreakPoints(none);
    ASSERT_EQ(none.GetCount(), 4);
    EXPECT_STREQ(none[3]->Text(), L"No Breakpoints");
    model->AddBreakPoint(Make(L"x", CBreakPoint::AfterCount));
    MyDeepDeleteArray<MyString*> one;
    model->DescribeBreakPoints(one);
    ASSERT_EQ(one.GetCount(), 3 + 2 + 4);
    EXPECT_STREQ(one[3]->Text(), L"");
    EXPECT_STREQ(one[4]->Text(), L"BreakPoint 0");
    EXPECT_STREQ(one[5]->Text(), L"\"x\"\tAfter Count\t");
}

}  // namespace
