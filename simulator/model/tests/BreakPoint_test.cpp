// Breakpoints on a declared model: when they count and fire, what they
// report and how they describe themselves; their text and XML forms, read
// back, damaged and kept across a reload.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/BreakPoint.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "testing/ChildProcess.h"
#include "testing/TempDir.h"

namespace {

// A comparison with a NaN is false, so an evaluation with this value is no hit for Lesser, while
// AfterCount, which looks at no value, still counts it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fixture declares x, y, len (in metres) and the 2 by 3 matrix M with its own members as their
// storage. A test writes a member, such as x = 3, and the next Check reads that value through the
// bound variable. A breakpoint therefore has to be bound after SetUp has made the declarations.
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
        // M goes straight into the model's variable table with its 2 rows and 3 columns. The
        // values lie row by row, so M[2,3] is matrix[1 * 3 + 2], that is matrix[5].
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"M"), 'V', kArithmeticReal, 0, matrix, MyString(L""),
                                       MyString(L""), 2, 3));
    }

    // A new breakpoint of the model on a variable, bound as a reader binds.
    CBreakPoint* Make(const wchar_t* name, int condition, double value = 0.0, int skip = 0, int when = 0) {
        // The caller owns the result: a test holds it in a unique_ptr or hands it to the model's
        // list with AddBreakPoint, but not both.
        auto* b = new CBreakPoint(model.get());
        b->breakVariableName = MyString(name);
        // BindVariable returns null for a name that is not declared, and otherwise writes the
        // element's indices, counted from zero, into breakRow and breakColumn. The compare side
        // stays unbound here; a test that compares with a variable sets the name and binds it
        // itself.
        b->breakVariable = b->BindVariable(b->breakVariableName, b->breakRow, b->breakColumn);
        b->condition = condition;
        b->compareValue = value;
        b->skipNumber = skip;
        b->breakWhen = when;
        return b;
    }

    // The host's notifications are pumped before its lines are read, so that what a Check has just
    // reported is in the result.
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

// A hit is an evaluation at which the condition holds, and the breakpoint fires at hit skip + 1.
// With when 0 it then stays quiet; with when 1 the count starts over after each firing, so skip 2
// with ten hits fires at 3, 6 and 9.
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
    // In "skip 1, once" the hits are evaluations 1, 3, 4 and 5, because 1 is not above 2.5, and
    // the second hit is evaluation 3. In "equal is exact" 0.1 + 0.2 gives 0.30000000000000004, so
    // of the three values just the middle one equals 0.3. The last three cases hold settings
    // without a meaning for Check; they give an empty list.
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
        // Each case gets a breakpoint of its own, as the hit counter lives in the object and would
        // carry over.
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

// With skip 0 the firing count is 1. The firing itself moves the counter one further, to 2, and
// the next hit makes it 3, so the count of 1 is not met again until ResetCounter.
TEST_F(BreakPoints, AResetCounterMakesAOnceBreakpointFireAgain) {
    std::unique_ptr<CBreakPoint> b(Make(L"x", CBreakPoint::Bigger, 0.0));
    x = 1.0;
    EXPECT_EQ(b->Check(), 1);
    EXPECT_EQ(b->Check(), 0);
    EXPECT_EQ(b->hitCount, 3) << "it stays past the firing count";
    b->ResetCounter();
    EXPECT_EQ(b->Check(), 1);
}

// Three reasons for Check to give 0 without counting: no bound variable, active set to 0, and a
// variable without storage on either side of the comparison.
TEST_F(BreakPoints, InertWhenUnboundInactiveOrWithoutValues) {
    x = 5.0;
    std::unique_ptr<CBreakPoint> unbound(Make(L"nothing", CBreakPoint::AfterCount));
    EXPECT_FALSE(unbound->breakVariable);
    EXPECT_EQ(unbound->Check(), 0);
    EXPECT_EQ(unbound->hitCount, 0);

    // Skip 1 makes the first Check count to 1 without firing. A second counted hit would fire, so
    // the 0 after active = 0 shows that the evaluation was left out.
    std::unique_ptr<CBreakPoint> inactive(Make(L"x", CBreakPoint::AfterCount, 0, 1));
    EXPECT_EQ(inactive->Check(), 0);
    inactive->active = 0;
    EXPECT_EQ(inactive->Check(), 0);
    EXPECT_EQ(inactive->hitCount, 1) << "an inactive breakpoint keeps its counter";

    // A variable whose storage went, as a break and as a compare variable.
    Variable* yVariable = model->Variables().FindVariable(MyString(L"y"), nullptr, nullptr, 1);
    // The storage pointer is put aside because the same variable gets it back below, where the
    // breakpoint has to work again.
    double* kept = yVariable->GetValueStorage();
    yVariable->SetValueStorage(nullptr);
    std::unique_ptr<CBreakPoint> noValues(Make(L"y", CBreakPoint::AfterCount));
    EXPECT_EQ(noValues->Check(), 0);
    // x is 5 and the number kept in the breakpoint is -1, so a comparison with the number would
    // fire. The result 0 shows that a compare variable without storage is not replaced by
    // compareValue.
    std::unique_ptr<CBreakPoint> noCompare(Make(L"x", CBreakPoint::Bigger, -1.0));
    noCompare->compareVariableName = MyString(L"y");
    noCompare->compareVariable =
        noCompare->BindVariable(noCompare->compareVariableName, noCompare->compareRow, noCompare->compareColumn);
    EXPECT_EQ(noCompare->Check(), 0);
    EXPECT_EQ(noCompare->hitCount, 0);
    yVariable->SetValueStorage(kept);
    // With its storage back y is 0, and 5 > 0 fires at the first hit. No new binding is needed,
    // since the storage is looked up at the evaluation.
    EXPECT_EQ(noCompare->Check(), 1);
}

TEST_F(BreakPoints, AnElementNameWatchesThatElement) {
    std::unique_ptr<CBreakPoint> b(Make(L"M[2,3]", CBreakPoint::Bigger, 6.5));
    ASSERT_TRUE(b->breakVariable);
    // Names count elements from 1 and the breakpoint from 0, so [2,3] becomes row 1, column 2.
    EXPECT_EQ(b->breakRow, 1);
    EXPECT_EQ(b->breakColumn, 2);
    // The element still holds its first value, 6, which is not above 6.5; the 7 written next is.
    EXPECT_EQ(b->Check(), 0);
    matrix[5] = 7.0;
    EXPECT_EQ(b->Check(), 1);
}

// A number to compare with is followed by the variable's unit in braces, if it has one, while a
// compare variable is reported by name alone. Reports reach the host in the order of the firing
// Checks.
TEST_F(BreakPoints, TheReportNamesTheVariableTheOperatorAndTheValueInItsUnit) {
    x = 0.0;
    len = 3.0;
    std::unique_ptr<CBreakPoint> withUnit(Make(L"len", CBreakPoint::Bigger, 2.5));
    ASSERT_EQ(withUnit->Check(), 1);
    // AfterCount does not use the number, but the report prints it all the same: "x after count
    // 0.125".
    std::unique_ptr<CBreakPoint> plain(Make(L"x", CBreakPoint::AfterCount, 0.125));
    ASSERT_EQ(plain->Check(), 1);
    y = 4.0;
    std::unique_ptr<CBreakPoint> compared(Make(L"len", CBreakPoint::Lesser, 0.0));
    compared->compareVariableName = MyString(L"y");
    compared->compareVariable =
        compared->BindVariable(compared->compareVariableName, compared->compareRow, compared->compareColumn);
    ASSERT_EQ(compared->Check(), 1);
    // Check copies the compare variable's value into compareValue, which replaces the 0.0 given to
    // Make by y's 4.0.
    EXPECT_EQ(compared->compareValue, 4.0) << "the last compare element read";

    const std::vector<std::wstring> lines = LogLines();
    const std::vector<std::wstring> expected = {L"\nBreakpoint reached: len > 2.5 {m}\n",
                                                L"\nBreakpoint reached: x after count 0.125\n",
                                                L"\nBreakpoint reached: len < y\n"};
    EXPECT_EQ(lines, expected);
}

// The name alone is longer than a report may be. The cut takes the end of the line, so the 21
// characters of the opening, line break included, stay whole and the length is exactly
// kReportLimit.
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

// SetCompareValue takes a number in the unit shown to the user and divides it by the display
// factor; GetCompareValue multiplies it back. With a factor of 1000, 2500 mm is kept as 2.5, which
// is what Check compares with the variable's storage.
TEST_F(BreakPoints, TheCompareValueIsKeptInTheInternalUnit) {
    Variable* length = model->Variables().FindVariable(MyString(L"len"), nullptr, nullptr, 1);
    Unit* millimetre = SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(L"mm"));
    ASSERT_TRUE(length && millimetre);
    length->SetShowUnit(millimetre);
    const double factor = length->GetDisplayFactor();
    // With a factor of 1 the expectations below would hold even if nothing were converted.
    ASSERT_NE(factor, 1.0);
    std::unique_ptr<CBreakPoint> b(Make(L"len", CBreakPoint::Bigger));
    b->SetCompareValue(2500.0);
    EXPECT_DOUBLE_EQ(b->compareValue, 2500.0 / factor);
    EXPECT_DOUBLE_EQ(b->GetCompareValue(), 2500.0);
    // Without a variable there is no unit to convert from, so the 7 is kept as given.
    std::unique_ptr<CBreakPoint> unbound(Make(L"none", CBreakPoint::Bigger));
    unbound->SetCompareValue(7.0);
    EXPECT_EQ(unbound->compareValue, 7.0);
}

// First call: the first breakpoint fires and the walk ends, so the second has not counted. Second
// call: the first is past its firing count, the walk goes on and the second fires, which leaves
// its counter at 2. Third call: both are past their count. The pointers stay usable because the
// list keeps the objects.
TEST_F(BreakPoints, TheModelChecksInListOrderAndStopsAtTheFirstThatFires) {
    x = 1.0;
    CBreakPoint* first = Make(L"x", CBreakPoint::Bigger, 0.0);
    CBreakPoint* second = Make(L"x", CBreakPoint::AfterCount);
    model->BreakPoints().AddBreakPoint(first);
    model->BreakPoints().AddBreakPoint(second);
    EXPECT_EQ(model->CheckRunStart(), 1);
    EXPECT_EQ(second->hitCount, 0) << "not evaluated at that point";
    EXPECT_EQ(model->CheckRunStart(), 1) << "now the second fires";
    EXPECT_EQ(second->hitCount, 2);
    EXPECT_EQ(model->CheckRunStart(), 0);
}

// The renaming works on the text of the names: neither variable is declared here. It replaces the
// leading submodel name and leaves the rest of the path, such as inner\y, as it was.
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

// The description opens with three lines. An empty list adds one line, "No Breakpoints"; a filled
// one adds for its breakpoint a blank line, a title numbered from 0 and the four lines of
// GetDescription, hence 3 + 2 + 4.
TEST_F(BreakPoints, TheModelDescribesItsBreakpoints) {
    MyDeepDeleteArray<MyString*> none;
    model->BreakPoints().DescribeBreakPoints(none);
    ASSERT_EQ(none.GetCount(), 4);
    EXPECT_STREQ(none[3]->Text(), L"No Breakpoints");
    model->BreakPoints().AddBreakPoint(Make(L"x", CBreakPoint::AfterCount));
    MyDeepDeleteArray<MyString*> one;
    model->BreakPoints().DescribeBreakPoints(one);
    ASSERT_EQ(one.GetCount(), 3 + 2 + 4);
    EXPECT_STREQ(one[3]->Text(), L"");
    EXPECT_STREQ(one[4]->Text(), L"BreakPoint 0");
    EXPECT_STREQ(one[5]->Text(), L"\"x\"\tAfter Count\t");
}

// ---- Stored forms ----

// The fields both forms keep.
struct Stored {
    std::wstring breakName;
    int breakRow, breakColumn;
    // The pointers differ after a reload, so the two flags record whether a variable was found and
    // leave open which one.
    bool breakBound;
    int condition;
    std::wstring compareName;
    bool compareBound;
    double compareValue;
    int skip, active, when;
    // Members are compared one by one and the doubles exactly, so a stored form has to give back
    // the same number, not a near one.
    bool operator==(const Stored&) const = default;
};

// The braces fill Stored by position: a member added there needs its value at the same place here.
Stored StoredOf(const CBreakPoint& b) {
    return {b.breakVariableName.Text(), b.breakRow,    b.breakColumn,  b.breakVariable != nullptr,
            b.condition,                b.compareVariableName.Text(), b.compareVariable != nullptr,
            b.compareValue,             b.skipNumber,  b.active,       b.breakWhen};
}

// gtest finds this operator in the same namespace and prints with it when a comparison of Stored
// values fails. The two bound flags are not printed, so two values that differ in them alone look
// the same in the message.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << platform::WideToUtf8(s.breakName) << " [" << s.breakRow << "," << s.breakColumn << "] "
               << s.condition << " " << platform::WideToUtf8(s.compareName) << " " << s.compareValue << " skip "
               << s.skip << " active " << s.active << " when " << s.when;
}

// Adds three breakpoints that cover the stored fields between them: a matrix element that fires
// again and again, an inactive one with a compare variable, and an unbound one whose name holds
// quotes and XML markup characters.
class StoredBreakPoints : public BreakPoints {
protected:
    void SetUp() override {
        BreakPoints::SetUp();
        // A failed assert in the base SetUp ends that function alone. Without this return the
        // lines below would go on with a model that may be null.
        if (HasFatalFailure()) return;
        CBreakPoint* a = Make(L"M[2,3]", CBreakPoint::BiggerEqual, 0.1, 2, 1);
        a->compareValue = 0.1;
        CBreakPoint* b = Make(L"len", CBreakPoint::Lesser, 0.0, 0, 0);
        b->compareVariableName = MyString(L"x");
        b->compareVariable = b->BindVariable(b->compareVariableName, b->compareRow, b->compareColumn);
        b->active = 0;
        CBreakPoint* c = Make(L"say \"hi\" & <go>", CBreakPoint::NoCondition, -1.25e-7, 7, 0);
        // The order counts: the tests address the breakpoints as 0, 1 and 2. From here on the
        // model's list owns them.
        for (CBreakPoint* made : {a, b, c}) model->BreakPoints().AddBreakPoint(made);
    }

    std::vector<Stored> ModelBreakPoints() {
        std::vector<Stored> out;
        for (int i = 0; i < model->BreakPoints().GetBreakPointCount(); ++i) out.push_back(StoredOf(*model->BreakPoints().GetBreakPoint(i)));
        return out;
    }

    // The text section as the experiment writer writes it.
    std::string WriteTextSection() {
        std::ostringstream out;
        // The blocks are written through this stream and take over its precision. At 15 digits 0.1
        // is written as 0.1 and reads back as the same double.
        out.precision(15);
        out << "[BreakPoints]\r\n" << model->BreakPoints().GetBreakPointCount() << "\r\n";
        for (int i = 0; i < model->BreakPoints().GetBreakPointCount(); ++i) model->BreakPoints().GetBreakPoint(i)->WriteText(out);
        return out.str();
    }

    // Reads n blocks as the experiment reader does, keeping those that read.
    std::vector<Stored> ReadBlocks(std::istream& in, int n) {
        std::vector<Stored> read;
        for (int i = 0; i < n; ++i) {
            // A new object for each block, so that keys read from a damaged block do not reach the
            // next one. A block that fails still uses up one of the n.
            CBreakPoint b(model.get());
            if (b.ReadText(in) == 1) read.push_back(StoredOf(b));
        }
        return read;
    }
};

// The text form stores the condition as a number, 0 for Lesser, and names in double quotes. What
// it does not store is the binding, which reading makes again from the name.
TEST_F(StoredBreakPoints, TheTextFormIsEightLinesPerBreakpointAndReadsBack) {
    const std::string text = WriteTextSection();
    const std::string second =
        "BreakVariable\t\"len\"\r\nBreakCondition\t0\r\nCompareVariable\t\"x\"\r\nCompareValue\t0\r\n"
        "SkipNumber\t0\r\nActive\t0\r\nBreakWhen\t0\r\nEndBreakPoint\r\n";
    EXPECT_NE(text.find(second), std::string::npos) << text;
    EXPECT_NE(text.find("CompareValue\t-1.25e-07\r\n"), std::string::npos);

    std::istringstream in(text);
    std::string title, count;
    std::getline(in, title);
    in >> count;
    // The extraction of the count stops before its line break, so the first ReadText meets an
    // empty line and has to skip it.
    EXPECT_EQ(ReadBlocks(in, 3), ModelBreakPoints());
    // The bindings: element (1, 2) of M, len compared with x.
    EXPECT_EQ(ModelBreakPoints()[0].breakRow, 1);
    EXPECT_EQ(ModelBreakPoints()[0].breakColumn, 2);
    EXPECT_TRUE(ModelBreakPoints()[1].compareBound);
    EXPECT_FALSE(ModelBreakPoints()[2].breakBound);
}

// Three blocks are read, the middle one damaged. Whatever is wrong with it, the first and third
// have to come back and the title of the next section has to be left in the stream. Where the
// damaged block has no proper end line, the BreakVariable line of the next block takes its place
// as the boundary.
TEST_F(StoredBreakPoints, ADamagedBlockLosesOnlyItsOwnBreakpoint) {
    const std::string good1 =
        "BreakVariable\t\"x\"\nBreakCondition\t4\nCompareVariable\t\"\"\nCompareValue\t1\nSkipNumber\t0\n"
        "Active\t1\nBreakWhen\t0\nEndBreakPoint\n";
    // This block gives two keys and its end line: keys that are left out do not make a block fail.
    const std::string good3 = "BreakVariable\t\"len\"\nBreakCondition\t5\nEndBreakPoint\n";
    // The line is well formed but for its length, so what the reader refuses is the length.
    const std::string longLine = "CompareValue\t" + std::string(3000, '1') + "\n";
    struct Case {
        const char* name;
        std::string damaged;
    };
    const Case cases[] = {
        {"a condition past the table", "BreakVariable\t\"y\"\nBreakCondition\t7\nSkipNumber\t3\nEndBreakPoint\n"},
        {"a word for the condition", "BreakVariable\t\"y\"\nBreakCondition\tBigger\nActive\t1\nEndBreakPoint\n"},
        {"an unknown key", "BreakVariable\t\"y\"\nBreakColour\t1\nActive\t1\nEndBreakPoint\n"},
        {"a number missing", "BreakVariable\t\"y\"\nSkipNumber\nActive\t1\nEndBreakPoint\n"},
        {"an over-long line", "BreakVariable\t\"y\"\n" + longLine + "Active\t1\nEndBreakPoint\n"},
        {"an end with a blank", "BreakVariable\t\"y\"\nActive\t1\nEndBreakPoint \n"},
        {"no end", "BreakVariable\t\"y\"\nActive\t1\n"},
        {"an over-long first line", longLine + "Active\t1\nEndBreakPoint\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leading line break stands for the rest of the count line, which the real reader also
        // leaves behind.
        std::istringstream in("\n" + good1 + c.damaged + good3 + "[NextSection]\n");
        const std::vector<Stored> read = ReadBlocks(in, 3);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].breakName, L"x");
        EXPECT_EQ(read[0].condition, CBreakPoint::Bigger);
        EXPECT_EQ(read[1].breakName, L"len");
        EXPECT_EQ(read[1].condition, CBreakPoint::AfterCount);
        std::string rest;
        std::getline(in, rest);
        EXPECT_EQ(rest, "[NextSection]");
    }
    // A section cut short: the reader stops before the next title.
    std::istringstream cut(good1 + "BreakVariable\t\"y\"\nActive\t1\n[NextSection]\n");
    // The second block ends at the title, and the third read finds the title at once. Neither
    // takes it from the stream, so the next section can still be found.
    EXPECT_EQ(ReadBlocks(cut, 3).size(), 1u);
    std::string rest;
    std::getline(cut, rest);
    EXPECT_EQ(rest, "[NextSection]");
}

TEST_F(StoredBreakPoints, KeyLinesReadAsTheirKeysSay) {
    struct Case {
        const char* line;
        int accepted;
        const char* field;  // which field is checked
        double value;
    };
    // Keys are matched with their case, and the value must be a number. BreakWhen and Active turn
    // 5 into 1. An accepted 0 and a refused line can leave the same field value, so the return
    // value is checked as well.
    const Case cases[] = {
        {"BreakCondition\t3", 1, "condition", 3},
        {"BreakCondition\t-1", 0, "condition", CBreakPoint::NoCondition},
        {"BreakCondition", 0, "condition", CBreakPoint::NoCondition},
        {"breakcondition\t3", 0, "condition", CBreakPoint::NoCondition},
        {"BreakWhen\t5", 1, "when", 1},
        {"BreakWhen\t0", 1, "when", 0},
        {"Active\t5", 1, "active", 1},
        {"Active\t0", 1, "active", 0},
        {"CompareValue\t1e-006", 1, "value", 1e-6},
        {"CompareValue\tabc", 0, "value", 0},
        {"SkipNumber\t12", 1, "skip", 12},
        {"", 0, "skip", 0},
        {"EndBreakPoint", 0, "skip", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CBreakPoint b(model.get());
        EXPECT_EQ(b.ReadTextLine(c.line), c.accepted);
        const std::string field = c.field;
        // A field name other than the four listed here reads skipNumber.
        const double got = field == "condition" ? b.condition
                           : field == "when"    ? b.breakWhen
                           : field == "active"  ? b.active
                           : field == "value"   ? b.compareValue
                                                : b.skipNumber;
        EXPECT_EQ(got, c.value);
    }
    // Names lie between the first and the last double quote.
    CBreakPoint b(model.get());
    EXPECT_EQ(b.ReadTextLine("BreakVariable\t\"a \"quoted\" name\""), 1);
    EXPECT_STREQ(b.breakVariableName.Text(), L"a \"quoted\" name");
    // A name line without quotes is accepted but changes nothing, so the name read before it
    // stays.
    EXPECT_EQ(b.ReadTextLine("BreakVariable\tno quotes"), 1);
    EXPECT_STREQ(b.breakVariableName.Text(), L"a \"quoted\" name");
    // Reading the line binds at once: M[1,2] gives row 0, column 1.
    EXPECT_EQ(b.ReadTextLine("CompareVariable\t\"M[1,2]\""), 1);
    EXPECT_TRUE(b.compareVariable);
    EXPECT_EQ(b.compareRow, 0);
    EXPECT_EQ(b.compareColumn, 1);
    // The number is fine and the rest is blanks; the line is refused for its length alone.
    EXPECT_EQ(b.ReadTextLine(("SkipNumber\t1" + std::string(3000, ' ')).c_str()), 0);
}

TEST_F(StoredBreakPoints, TheXmlFormReadsBackAndPythonsParserReadsIt) {
    MyString xml;
    // The tag functions keep the nesting in depth, so a start tag without its end tag would leave
    // it above 0.
    int depth = 0;
    AppendXmlStartTag(xml, L"BreakPoints", depth);
    EXPECT_EQ(model->BreakPoints().WriteBreakPointsXML(xml, depth), 1);
    AppendXmlEndTag(xml, L"BreakPoints", depth);
    EXPECT_EQ(depth, 0);
    // The elements lie two levels below their tag.
    EXPECT_NE(std::wstring(xml.Text()).find(L" <BreakPoint>\n   <BreakVariable>M[2,3]</BreakVariable>\n"),
              std::wstring::npos)
        << platform::WideToUtf8(xml.Text());

    // The list is recorded first, because reading replaces the model's breakpoints. If reading
    // added to them, there would be six afterwards.
    const std::vector<Stored> written = ModelBreakPoints();
    XMLDocument document;
    ASSERT_EQ(document.LoadString(xml.GetString()), 1);
    EXPECT_EQ(model->BreakPoints().ReadBreakPointsXML(document.FindSection(L"BreakPoints")), 1);
    EXPECT_EQ(ModelBreakPoints(), written);

    testing_support::TempDir dir;
    const std::string file = dir.write("breakpoints.xml", platform::WideToUtf8(xml.Text()));
    const char* script =
        "import sys, xml.etree.ElementTree as ET\n"
        "for b in ET.parse(sys.argv[1]).getroot().findall('BreakPoint'):\n"
        "    print('|'.join(c.tag + '=' + (c.text or '') for c in b))\n";
    // A second parser shows that the escaping of the quotes, & and < is proper XML and not merely
    // something the model's own reader accepts. The condition is written as a word here, and
    // BreakOnce is true for a breakWhen of 0.
    auto [status, out] = child_test::Run({"/usr/bin/python3", "-c", script, file});
    ASSERT_EQ(status, 0);
    EXPECT_EQ(out,
              "BreakVariable=M[2,3]|BreakCondition=BiggerEqual|CompareVariable=|CompareValue=0.1|SkipNumber=2|"
              "Active=true|BreakOnce=false\n"
              "BreakVariable=len|BreakCondition=Lesser|CompareVariable=x|CompareValue=0|SkipNumber=0|"
              "Active=false|BreakOnce=true\n"
              "BreakVariable=say \"hi\" & <go>|BreakCondition=NoCondition|CompareVariable=|"
              "CompareValue=-1.25e-07|SkipNumber=7|Active=true|BreakOnce=true\n");
}

TEST_F(StoredBreakPoints, XmlElementsReadAsTheirNamesSay) {
    struct Case {
        const wchar_t* elements;
        int condition, active, when;
    };
    // A missing or unknown condition word gives Equal, where the text form leaves NoCondition. The
    // words of conditions keep their case, but true and false are taken in any case; "1" is not
    // true and makes the breakpoint inactive.
    const Case cases[] = {
        {L"<BreakCondition>Bigger</BreakCondition>", CBreakPoint::Bigger, 1, 0},
        {L"<BreakCondition>lesser</BreakCondition>", CBreakPoint::Equal, 1, 0},
        {L"", CBreakPoint::Equal, 1, 0},
        {L"<Active>TRUE</Active><BreakOnce>False</BreakOnce>", CBreakPoint::Equal, 1, 1},
        {L"<Active>1</Active><BreakOnce>true</BreakOnce>", CBreakPoint::Equal, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.elements));
        XMLDocument document;
        ASSERT_EQ(document.LoadString((std::wstring(L"<BreakPoint>") + c.elements + L"</BreakPoint>").c_str()), 1);
        CBreakPoint b(model.get());
        EXPECT_EQ(b.ReadXML(document.FindSection(L"BreakPoint")), 1);
        EXPECT_EQ(b.condition, c.condition);
        EXPECT_EQ(b.active, c.active);
        EXPECT_EQ(b.breakWhen, c.when);
        EXPECT_FALSE(b.breakVariable);
    }
    CBreakPoint none(model.get());
    EXPECT_EQ(none.ReadXML(nullptr), 0);
    // A condition outside the table is written as Equal.
    CBreakPoint odd(model.get());
    // One value, two fallbacks: the XML form writes 17 as Equal, the text form as -1.
    odd.condition = 17;
    MyString xml;
    int depth = 0;
    odd.WriteXML(xml, depth);
    EXPECT_NE(std::wstring(xml.Text()).find(L"<BreakCondition>Equal</BreakCondition>"), std::wstring::npos);
    std::ostringstream text;
    odd.WriteText(text);
    EXPECT_NE(text.str().find("BreakCondition\t-1\r\n"), std::string::npos);
}

TEST_F(StoredBreakPoints, AReloadKeepsThemAndTheNextDeclarationBindsThemAgain) {
    const std::vector<Stored> before = ModelBreakPoints();
    // Clearing the variables would leave the breakpoints with dead pointers. They are turned into
    // text first, which GetSavedBreakPoints holds, and the list is emptied.
    model->Variables().ClearModelVariables();
    EXPECT_EQ(model->BreakPoints().GetBreakPointCount(), 0);
    EXPECT_FALSE(model->BreakPoints().GetSavedBreakPoints().IsEmpty());
    // Declared again, at other addresses.
    double x2 = 0.0, len2 = 0.0, matrix2[6] = {};
    // The variables have to be declared before the pending text is loaded, since loading looks
    // them up by name.
    ASSERT_TRUE(host.Declare(L"x", 'V', &x2));
    ASSERT_TRUE(host.Declare(L"len", 'V', &len2, L"m"));
    ASSERT_TRUE(model->Variables().AddVariable(MyString(L"M"), 'V', kArithmeticReal, 0, matrix2, MyString(L""), MyString(L""),
                                   2, 3));
    // Loading uses up the saved text, and the comparison below covers the bound flags as well: the
    // third breakpoint comes back unbound, as it was.
    model->BreakPoints().LoadPendingBreakPoints();
    EXPECT_TRUE(model->BreakPoints().GetSavedBreakPoints().IsEmpty());
    EXPECT_EQ(ModelBreakPoints(), before);
    CBreakPoint* first = model->BreakPoints().GetBreakPoint(0);
    ASSERT_TRUE(first && first->breakVariable);
    EXPECT_EQ(first->breakVariable->GetValueStorage(), matrix2);
    // The second compares len with the new x.
    ASSERT_TRUE(model->BreakPoints().GetBreakPoint(1)->compareVariable);
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(1)->compareVariable->GetValueStorage(), &x2);
    len2 = -1.0;
    x2 = 1.0;
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(1)->active, 0);
    // The breakpoint was stored inactive and came back so. It is switched on to show that the new
    // storage is read: -1 < 1 fires.
    model->BreakPoints().GetBreakPoint(1)->active = 1;
    EXPECT_EQ(model->BreakPoints().GetBreakPoint(1)->Check(), 1);
    // Nothing is pending any more: a second load changes nothing.
    model->BreakPoints().LoadPendingBreakPoints();
    EXPECT_EQ(model->BreakPoints().GetBreakPointCount(), 3);
    // The first clear saves the three breakpoints as text and the second finds none. It must not
    // overwrite the text with an empty list, or two clears in a row would lose them.
    model->Variables().ClearModelVariables();
    model->Variables().ClearModelVariables();
    EXPECT_FALSE(model->BreakPoints().GetSavedBreakPoints().IsEmpty()) << "a clear without breakpoints keeps the text";
}

}  // namespace
