// The model's variable lists in XML: the text of each element form, the
// round trip into a model with the same declarations, and damaged values.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "experiments/ExperimentFile.h"
#include "experiments/VariableListsXML.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/TextSlots.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "model/VariableStructure.h"

namespace {

// Writes the variable lists of a hosted model as XML, reads such text back, and compares the text,
// the doubles behind the variables and the favourite and probe lists. Declare ties a variable to a
// double of the test, Lists writes the model out, and Read puts a common parent around the lists
// and loads them into the same model. Writing and reading are done under the simulation lock. The
// simulator's vectors are allocated and fetched before a variable is declared. The ordering by
// storage is also tested alone on a plain array, and the reshaping cases build a fresh model each
// time.
std::wstring Text(const MyString& s) { return s.Text(); }

class ListsModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        // Allocation comes before FetchSimulatorVectors, which would otherwise fetch vectors that
        // have no room for the states declared later.
        ASSERT_TRUE(host.Simulator().Allocate(4, 0, 0, 0));
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        model->Variables().FetchSimulatorVectors();
    }

    // The storage must hold rows times columns doubles, six for a 2 by 3 matrix, and must live as
    // long as the model uses it, because reading a file writes straight into it. The result comes
    // from a look-up by name after adding, so callers that need the variable check it for null.
    Variable* Declare(const wchar_t* name, char letter, double* storage, int rows = 1, int columns = 1,
                      int type = kArithmeticReal, const wchar_t* unit = L"") {
        model->Variables().AddVariable(MyString(name), letter, type, 0, storage, MyString(unit), MyString(L""), rows, columns);
        return model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1);
    }

    MyString Lists() {
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        MyString out;
        int depth = 0;
        ExperimentFile(*model).WriteVariableListsXML(out, depth, false);
        // The writer raises and lowers the indentation depth as it opens and closes elements;
        // anything but 0 here means that the two do not balance.
        EXPECT_EQ(depth, 0);
        return out;
    }

    // Reads the text as the children of a "Variables" element.
    void Read(const MyString& lists) {
        // The lists are written side by side without a common parent, but an XML document has one
        // top element, so they are wrapped before parsing.
        MyString wrapped(L"<Variables>\n");
        wrapped.Append(lists);
        wrapped.AppendWide(L"</Variables>\n");
        XMLDocument document;
        // A failed ASSERT leaves this helper but not the calling test, whose later checks then run
        // on a model that was not read.
        ASSERT_TRUE(document.LoadString(wrapped.Text())) << Text(wrapped);
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        ExperimentFile(*model).ReadVariableListsXML(document.FindSection(L"Variables"), false);
    }

    // The host is declared before the model holder, so the holder is destroyed first and lets go
    // of the model while the host still exists.
    host::HostModel host{L"lists"};
    ModelHolder model;
};

TEST_F(ListsModel, EachElementFormIsWrittenAsStored) {
    double matrix[6] = {1, 2, 3, 4, 5, 6.25};
    double gain = 0.1;
    // An integer variable is written with its fraction cut off towards zero: -2.7 gives -2, not
    // -3.
    double count = -2.7;
    // A boolean is true when it is not 0, and NaN is not equal to 0, so it is written as true.
    double flag = std::numeric_limits<double>::quiet_NaN();
    double label = 0.0;
    host::ReleasedTextSlots labelText{&label};
    Variable* m = Declare(L"M", 'P', matrix, 2, 3);
    Variable* g = Declare(L"sub\\gain", 'P', &gain, 1, 1, kArithmeticReal, L"km");
    Declare(L"n", 'P', &count, 1, 1, kArithmeticInteger);
    Declare(L"on", 'P', &flag, 1, 1, kArithmeticBoolean);
    Variable* s = Declare(L"title", 'P', &label, 1, 1, kArithmeticString);
    ASSERT_TRUE(m && g && s);
    s->SetText(0, 0, "ab");
    // An alias is written as a second Name element after the main name.
    g->AddAliasName(MyString(L"k"));
    // The look-up takes "Millimeter" and the file gets "millimeter"; likewise the unit declared as
    // "km" is written as "kilometer".
    g->SetShowUnit(SharedQuantitiesAndUnits().FindUnitByName(MyString(L"Millimeter")));
    g->SetDescription(MyString(L"first\r\nsecond"));
    g->SetLabel(MyString(L"a<b"));
    g->SetInteresting(1);

    // Elements that say nothing beyond the default are left out: a single value has no Rows and
    // Columns, and a real variable has no ArithmeticType. Matrix values stand row by row with a
    // line break between rows, so 2 by 3 gives "1 2 3" and then "4 5 6.25".
    const std::wstring expected =
        L"<Parameters>\n"
        L" <Variable>\n"
        L"  <Name>M</Name>\n"
        L"  <Rows>2</Rows>\n"
        L"  <Columns>3</Columns>\n"
        L"  <Value>1 2 3\n4 5 6.25</Value>\n"
        L" </Variable>\n"
        L" <Variable>\n"
        L"  <Name>sub\\gain</Name>\n"
        L"  <Name>k</Name>\n"
        L"  <Label>a&lt;b</Label>\n"
        L"  <Description><![CDATA[first\nsecond]]>\n</Description>\n"
        L"  <Interesting>true</Interesting>\n"
        L"  <Unit>kilometer</Unit>\n"
        L"  <ShowUnit>millimeter</ShowUnit>\n"
        L"  <Value>0.1</Value>\n"
        L" </Variable>\n"
        L" <Variable>\n"
        L"  <Name>n</Name>\n"
        L"  <ArithmeticType>integer</ArithmeticType>\n"
        L"  <Value>-2</Value>\n"
        L" </Variable>\n"
        L" <Variable>\n"
        L"  <Name>on</Name>\n"
        L"  <ArithmeticType>boolean</ArithmeticType>\n"
        L"  <Value>true</Value>\n"
        L" </Variable>\n"
        L" <Variable>\n"
        L"  <Name>title</Name>\n"
        L"  <ArithmeticType>string</ArithmeticType>\n"
        L"  <Value>&quot;ab&quot;</Value>\n"
        L" </Variable>\n"
        L"</Parameters>\n";
    EXPECT_EQ(Text(Lists()), expected);
}

TEST_F(ListsModel, ValuesUnitsAndTextsReadBackIntoTheDeclaredVariables) {
    double matrix[4] = {1.5, -2, 1e-300, 4};
    double column[3] = {7, 8, 9};
    double speed = 3.0;
    double name = 0.0;
    host::ReleasedTextSlots nameText{&name};
    double constant = 2.0;
    Declare(L"A", 'P', matrix, 2, 2);
    Declare(L"col", 'P', column, 3, 1);
    Variable* v = Declare(L"speed", 'P', &speed, 1, 1, kArithmeticReal, L"km");
    Variable* s = Declare(L"who", 'P', &name, 1, 1, kArithmeticString);
    Declare(L"c", 'k', &constant);
    s->SetText(0, 0, "x \"y\" <z>");
    v->SetShowUnit(SharedQuantitiesAndUnits().FindUnitByName(MyString(L"Millimeter")));
    const MyString written = Lists();

    // Values, text and display unit are cleared after writing, so what is found below can have
    // come from the text alone.
    for (double& x : matrix) x = 0;
    for (double& x : column) x = 0;
    speed = constant = 0;
    s->SetText(0, 0, "");
    v->SetShowUnit(nullptr);
    Read(written);

    EXPECT_EQ(matrix[0], 1.5);
    EXPECT_EQ(matrix[1], -2);
    EXPECT_EQ(matrix[2], 1e-300);
    EXPECT_EQ(matrix[3], 4);
    EXPECT_EQ(column[2], 9);
    EXPECT_EQ(speed, 3.0);
    EXPECT_EQ(constant, 2.0);
    EXPECT_STREQ(s->GetText(0, 0), "x \"y\" <z>");
    ASSERT_NE(v->GetShowUnit(), nullptr);
    EXPECT_EQ(v->GetShowUnit(), SharedQuantitiesAndUnits().FindUnitByName(MyString(L"Millimeter")));
    // Writing once more must give the same text, which also covers what is not checked one by one,
    // such as the first two column values.
    EXPECT_EQ(Text(Lists()), Text(written));
}

// A display unit read from a file is taken only when it is a unit of the
// variable's quantity: 2 m "shown in degree Celsius" would read 2 - 273.15 =
// -271.15 and a value typed in would be stored 273.15 higher; it keeps its
// own unit (2 m shows 2), while 0.5 m shown in millimetres shows 500.
TEST_F(ListsModel, ADisplayUnitOfAnotherQuantityIsNotTaken) {
    double length = 0.0, span = 0.0;
    Variable* l = Declare(L"len", 'P', &length, 1, 1, kArithmeticReal, L"m");
    Variable* s = Declare(L"span", 'P', &span, 1, 1, kArithmeticReal, L"m");
    ASSERT_TRUE(l && s);
    Read(MyString(L"<Parameters>\n"
                  L"<Variable><Name>len</Name><Unit>meter</Unit><ShowUnit>degree Celsius</ShowUnit>"
                  L"<Value>2</Value></Variable>\n"
                  L"<Variable><Name>span</Name><Unit>meter</Unit><ShowUnit>millimeter</ShowUnit>"
                  L"<Value>0.5</Value></Variable>\n"
                  L"</Parameters>\n"));
    EXPECT_EQ(l->GetShowUnit(), nullptr);
    EXPECT_EQ(l->GetDisplayValue(0, 0), 2.0);
    const double typed = 3.0;
    // Without a display unit the typed 3 is stored as 3, so the refused unit has no part in this
    // direction either.
    l->SetDisplayValue(&typed, 0, 0);
    EXPECT_EQ(length, 3.0);
    EXPECT_EQ(s->GetShowUnit(), SharedQuantitiesAndUnits().FindUnitByName(MyString(L"millimeter")));
    EXPECT_EQ(s->GetDisplayValue(0, 0), 500.0);
    // Nor is it taken once the variable has a display unit: millimetres stay.
    s->SetShowUnit(SharedQuantitiesAndUnits().FindUnitByName(MyString(L"hour")));
    EXPECT_EQ(s->GetShowUnit(), SharedQuantitiesAndUnits().FindUnitByName(MyString(L"millimeter")));
    EXPECT_EQ(s->GetDisplayValue(0, 0), 500.0);
}

TEST_F(ListsModel, AValueThatDoesNotReadKeepsItsElementAndTheLaterOnesTheirPlaces) {
    // The elements start at -1, a value the text does not contain, so an element that was skipped
    // can be told from one that was written.
    double row[4] = {-1, -1, -1, -1};
    double flags[3] = {0, 0, 0};
    Declare(L"r", 'P', row, 1, 4);
    Declare(L"f", 'P', flags, 1, 3, kArithmeticBoolean);
    // Blanks and commas both separate values, so "1, 2 x,3" is four of them: 1, 2, x and 3. The
    // unreadable x still uses up the third place, and so 3 lands in the fourth element. Booleans
    // are read without regard to case, and "maybe" leaves its 0.
    Read(MyString(L"<Parameters>\n"
                  L"<Variable><Name>r</Name><Value>1, 2 x,3</Value></Variable>\n"
                  L"<Variable><Name>f</Name><Value>TRUE maybe True</Value></Variable>\n"
                  L"</Parameters>\n"));
    EXPECT_EQ(row[0], 1);
    EXPECT_EQ(row[1], 2);
    EXPECT_EQ(row[2], -1);
    EXPECT_EQ(row[3], 3);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0);
    EXPECT_EQ(flags[2], 1);
    EXPECT_TRUE(host.WaitForLogLine(L"\"x\""));
}

TEST_F(ListsModel, ElementNamesValuesPastTheEndAndUnusableNames) {
    double p[3] = {0, 0, 0};
    double q = 5;
    Declare(L"p", 'P', p, 3, 1);
    Declare(L"q", 'P', &q);
    // Names the look-up does not find go through the merge: "p[2]" names an
    // element, "q[0]" is no element name, and values beyond the last element
    // are dropped.
    Read(MyString(L"<Parameters>\n"
                  L"<Variable><Name>p</Name><Value>1 2 3 4 5</Value></Variable>\n"
                  L"<Variable><Name><Sub/></Name><Value>9</Value></Variable>\n"
                  L"<Variable><Name>q</Name><Value>not a number</Value></Variable>\n"
                  L"</Parameters>\n"));
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[2], 3);
    EXPECT_EQ(q, 5);
    // A single value that does not read is named as a matrix's is.
    EXPECT_TRUE(host.WaitForLogLine(L"The value \"not a number\" of \"q\" cannot be read"));
    // Still two parameters: the entry without a usable name has not added a variable.
    EXPECT_EQ(model->Variables().GetVariableList(kListParameters).GetCount(), 2);
}

TEST_F(ListsModel, InitialValuesWithoutDeclarationsWaitInTheCachedListAndAreWrittenFromThere) {
    Read(MyString(L"<Initials>\n"
                  L"<Variable><Name>x0</Name><Value>2.5</Value></Variable>\n"
                  L"<Variable><Name>v0</Name><Rows>2</Rows><Columns>1</Columns><Value>1 2</Value></Variable>\n"
                  L"</Initials>\n"));
    // Neither name is declared, so the values are kept in the cached list instead of being lost,
    // and the writer takes them from there.
    ASSERT_EQ(model->Variables().GetCachedInitialValueCount(), 2);
    const std::wstring written = Text(Lists());
    EXPECT_NE(written.find(L"<Initials>"), std::wstring::npos);
    EXPECT_NE(written.find(L"<Name>x0</Name>"), std::wstring::npos);
    EXPECT_NE(written.find(L"<Value>1 2</Value>"), std::wstring::npos);
    // Declaring one of them takes its value over.
    double x0 = 0;
    // The double holds 0 until this call, which copies the waiting 2.5 into it.
    Declare(L"x0", 'I', &x0);
    EXPECT_EQ(x0, 2.5);
}

TEST_F(ListsModel, ExcludedVariablesAreNeverWritten) {
    double hidden = 1, shown = 2;
    // The record starts zeroed, so every field not set below stays zero. It is declared through
    // the host and not through the model as "shown" is.
    VariableStructure record{};
    record.name = L"hidden";
    record.letter = 'P';
    record.rows = record.columns = 1;
    record.values = &hidden;
    record.valueSet = 1;
    host.Declare(record);
    Declare(L"shown", 'P', &shown);
    SimulationLock lock;
    lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    MyString parameters;
    // Starting at 5 shows that the writer returns to the depth it was given and not simply to 0.
    int depth = 5;
    ExperimentFile(*model).WriteParametersXML(parameters, depth);
    EXPECT_EQ(depth, 5);
    EXPECT_EQ(Text(parameters).find(L"hidden"), std::wstring::npos);
    // Finding "shown" proves that the list was really written; an empty text would pass the check
    // for "hidden" as well.
    EXPECT_NE(Text(parameters).find(L"shown"), std::wstring::npos);
    // Lists takes the simulation lock again while this test still holds it, which relies on one
    // thread being able to lock it twice.
    EXPECT_EQ(Text(Lists()).find(L"hidden"), std::wstring::npos);
}

TEST_F(ListsModel, FavouritesAndProbesComeBackForTheVariablesTheyName) {
    double a[2] = {1, 2};
    double b = 3;
    Declare(L"a", 'P', a, 2, 1);
    Declare(L"b", 'V', &b);
    // Names in brackets count from 1, so "a[2]" is the second element, found below with row index
    // 1. The letter decides the list: the 'P' goes to the favourite parameters and the 'V' to the
    // favourite variables.
    model->Variables().AddVariableToFavorites(MyString(L"a[2]"));
    model->Variables().AddVariableToFavorites(MyString(L"b"));
    model->Variables().AddVariableToOutputProbes(MyString(L"b"));
    const MyString written = Lists();
    {
        // The lock covers the removals and ends with this block, before Read takes its own.
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        model->Variables().RemoveFromFavorites(MyString(L"b"));
        model->Variables().RemoveFromFavorites(MyString(L"a[2]"));
        model->Variables().RemoveFromOutputProbes(MyString(L"b"));
    }
    MyString withMissing(written);
    // A probe naming an undeclared variable is skipped: the input probes stay empty, and the last
    // comparison shows that it leaves no trace in the text.
    withMissing.AppendWide(L"<InputProbes><Variable><Name>missing</Name></Variable></InputProbes>\n");
    Read(withMissing);
    ASSERT_EQ(model->Variables().GetEntryList(kFavoriteParameters).GetCount(), 1);
    EXPECT_EQ(model->Variables().GetEntryList(kFavoriteParameters)[0]->GetRowIndex(), 1);
    EXPECT_EQ(model->Variables().GetEntryList(kFavoriteVariables).GetCount(), 1);
    EXPECT_EQ(model->Variables().GetEntryList(kOutputProbes).GetCount(), 1);
    EXPECT_EQ(model->Variables().GetEntryList(kInputProbes).GetCount(), 0);
    EXPECT_EQ(Text(Lists()), Text(written));
}

// A list emptied before it is read again takes the favourites and probes
// standing for its variables with it: they point into those variables.
TEST_F(ListsModel, AnImportListReadAgainTakesTheEntriesOfItsOldVariablesWithIt) {
    const MyString first(
        L"<ImportVariables><Variable><Name>ext</Name><VarType>e</VarType></Variable></ImportVariables>\n"
        L"<FavoriteVariables><Variable><Name>ext</Name></Variable></FavoriteVariables>\n"
        L"<InputProbes><Variable><Name>ext</Name></Variable></InputProbes>\n");
    Read(first);
    ASSERT_EQ(model->Variables().GetVariableList(kListImportVariables).GetCount(), 1);
    ASSERT_EQ(model->Variables().GetEntryList(kFavoriteVariables).GetCount(), 1);
    ASSERT_EQ(model->Variables().GetEntryList(kInputProbes).GetCount(), 1);

    // Without entry sections the old entries would be left standing for a
    // deleted variable; with them they are replaced by entries of the new one.
    Read(MyString(L"<ImportVariables><Variable><Name>other</Name><VarType>e</VarType></Variable></ImportVariables>\n"));
    ASSERT_EQ(model->Variables().GetVariableList(kListImportVariables).GetCount(), 1);
    EXPECT_EQ(model->Variables().GetEntryList(kFavoriteVariables).GetCount(), 0);
    EXPECT_EQ(model->Variables().GetEntryList(kInputProbes).GetCount(), 0);

    // Reading the same text twice must not double anything. The second pass replaces the import
    // variable, and the favourite has to point to the new one, which the comparison of addresses
    // below checks.
    Read(first);
    Read(first);
    const VariableList& favourites = model->Variables().GetEntryList(kFavoriteVariables);
    ASSERT_EQ(favourites.GetCount(), 1);
    EXPECT_EQ(favourites[0]->GetRootVariable(), model->Variables().GetVariableList(kListImportVariables)[0]);
}

TEST(OrderListByStorage, TakesTheVariablesThatFollowEachOtherOnTheVector) {
    double vector[6] = {};
    Variable a(0, vector + 0, kArithmeticReal, 's', 0);
    Variable m(1, vector + 1, kArithmeticReal, 's', 0);
    // With 2 by 2 elements m covers places 1 to 4 of the vector, so the next variable has to start
    // at place 5.
    m.rows = 2;
    m.columns = 2;
    Variable b(2, vector + 5, kArithmeticReal, 's', 0);
    Variable off(3, vector + 3, kArithmeticReal, 's', 0);
    struct Case {
        std::vector<Variable*> list;
        int count;
        std::vector<Variable*> expected;
    };
    // The walk looks for a variable that starts at the current place and then moves on by its
    // size. In the first case it goes from 0 to 1 to 5 and ends at 6; "off" starts at 3, inside m,
    // and is passed over. With a count of 3, m is still taken because it starts at 1, though it
    // reaches beyond the end.
    const Case cases[] = {
        {{&b, &off, &m, &a}, 6, {&a, &m, &b}},
        {{&b, &a}, 6, {&a}},            // a gap ends the walk
        {{&a, &m, &b}, 3, {&a, &m}},    // the vector's end
        {{&a, &m}, 0, {}},
    };
    for (const Case& c : cases) {
        VariableList list, out;
        for (Variable* v : c.list) list.Add(v);
        // The output list begins with an entry that no case expects, so the function has to empty
        // it first.
        out.Add(&off);
        OrderListByStorage(list, out, vector, c.count);
        ASSERT_EQ(out.GetCount(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < out.GetCount(); ++i) EXPECT_EQ(out[i], c.expected[i]);
    }
}

TEST_F(ListsModel, StateListsFollowTheSimulatorsVectorsAndKeepTheOthers) {
    double own = 0;
    Declare(L"x", 's', nullptr);
    Declare(L"y", 's', nullptr);
    Declare(L"z", 's', &own);  // on no vector
    {
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        ExperimentFile(*model).OrderStateListsByStorage();
    }
    const VariableList& states = model->Variables().GetVariableList(kListIndependentStates);
    // The state on its own storage must not be lost by the ordering; it follows those found on the
    // vector. The count is asserted first because the entries are then used by index.
    ASSERT_EQ(states.GetCount(), 3);
    EXPECT_TRUE(states[0]->HasName(MyString(L"x")));
    EXPECT_TRUE(states[1]->HasName(MyString(L"y")));
    EXPECT_TRUE(states[2]->HasName(MyString(L"z")));
}

}  // namespace

// A matrix whose shape changed since the experiment was written takes each
// value at its row and column, as the text form's element names place them;
// vectors either way round and values written without a shape fill the
// elements in order. Elements the experiment lacks keep their values (-1).
TEST_F(ListsModel, AMatrixOfAnotherShapeTakesEachValueAtItsRowAndColumn) {
    struct Case {
        const char* name;
        const wchar_t* written;  // the children of "Variable" after its name
        int rows, columns;       // declared now
        std::vector<double> read;
    };
    // The tens digit is the row and the units digit the column, so a value in the wrong place is
    // easy to spot.
    const wchar_t* twoByThree = L"<Rows>2</Rows><Columns>3</Columns><Value>11 12 13\n21 22 23</Value>";
    // In the first case 21 belongs to row 1, column 0, which is index 1 * 2 + 0 = 2 in the
    // narrower matrix, and 13 and 23 have no column left. Filling in order would give 11 12 13 21
    // instead. A written 1 by 3 row is also placed by column in a 2 by 2 matrix, so its 3 is
    // dropped, whereas five values without a shape fill all four elements.
    const Case cases[] = {
        {"a column fewer", twoByThree, 2, 2, {11, 12, 21, 22}},
        {"a row more and a column fewer", twoByThree, 3, 2, {11, 12, 21, 22, -1, -1}},
        {"a row more", twoByThree, 3, 3, {11, 12, 13, 21, 22, 23, -1, -1, -1}},
        {"one column left", twoByThree, 2, 1, {11, 21}},
        {"a column more", twoByThree, 2, 4, {11, 12, 13, -1, 21, 22, 23, -1}},
        {"a column turned into a row", L"<Rows>3</Rows><Columns>1</Columns><Value>1 2 3</Value>", 1, 3, {1, 2, 3}},
        {"a row into a matrix", L"<Rows>1</Rows><Columns>3</Columns><Value>1 2 3</Value>", 2, 2, {1, 2, -1, -1}},
        {"values without a shape", L"<Value>1 2 3 4 5</Value>", 2, 2, {1, 2, 3, 4}},
        {"a value that does not read", L"<Rows>2</Rows><Columns>3</Columns><Value>11 x 13\n21 22 23</Value>", 2, 2,
         {11, -1, 21, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::HostModel other{L"reshaped"};
        ASSERT_TRUE(other.Valid());
        ModelHolder reshaped = GetModelFromIndex(other.Index());
        // The size comes from the expected values, so a case must list exactly rows times columns
        // of them, with -1 for elements that the text does not reach.
        std::vector<double> storage(c.read.size(), -1.0);
        reshaped->Variables().AddVariable(MyString(L"A"), 'P', kArithmeticReal, 0, storage.data(), MyString(L""),
                                          MyString(L""), c.rows, c.columns);
        XMLDocument document;
        ASSERT_TRUE(document.LoadString(
            (L"<Variables><Parameters><Variable><Name>A</Name>" + std::wstring(c.written) +
             L"</Variable></Parameters></Variables>").c_str()));
        {
            SimulationLock lock;
            lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
            ExperimentFile(*reshaped).ReadVariableListsXML(document.FindSection(L"Variables"), false);
        }
        EXPECT_EQ(storage, c.read);
        // The storage is declared after the host and is destroyed before it, so the model is
        // cleared here, while the doubles its variable points to still exist.
        other.ClearModel();
    }
}
