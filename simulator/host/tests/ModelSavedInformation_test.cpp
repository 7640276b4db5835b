// Favourites, probes, display units and cached initial values: how the host
// declares them and what survives a reload of the variables.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"

namespace {

// GetString can return null, and building a std::wstring from a null pointer is undefined, so null
// becomes the empty string here.
std::wstring Text(const MyString& s) { return s.GetString() ? s.GetString() : L""; }

// The names (with element index) of a list's entries.
std::vector<std::wstring> EntryNames(Model& model, int list) {
    // Names are collected in list order, so a comparison with an expected vector checks order and
    // duplicates as well as content.
    std::vector<std::wstring> names;
    const VariableList& entries = model.Variables().GetEntryList(list);
    for (int i = 0; i < entries.GetCount(); ++i) {
        MyString name;
        entries[i]->GetName(name, 1);
        names.push_back(Text(name));
    }
    return names;
}

// The row and column found are thrown away: an indexed name only tells which variable it belongs
// to. The result is null when the name is not declared, which the reload test relies on.
Variable* Find(Model& model, const wchar_t* name) {
    int row = 0, column = 0;
    return model.Variables().FindVariable(MyString(name), &row, &column, 1);
}

// A model as the host declares it: a 2 x 2 matrix x, a parameter p, a
// variable y in metres, a state s.
class Declared : public ::testing::Test {
protected:
    // A fatal assertion here makes googletest skip the test body, so the tests can dereference
    // model without checking it again.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
    }

    // Declares the variables whose letters are given ('-' leaves one out).
    void Declare(char xLetter = 'V', char pLetter = 'P', char yLetter = 'V', char sLetter = 's') {
        // A fatal assertion in a helper only returns from the helper; the calling test runs on and
        // fails at its later expectations. The one state is allocated before s, which is declared
        // without a value pointer.
        ASSERT_EQ(ModelAllocateStatesAndRates(host.Index(), 1, 0, 0, 0), 1);
        if (xLetter != '-') {
            VariableStructure x{};
            x.name = L"x";
            x.letter = xLetter;
            x.rows = x.columns = 2;
            x.values = xValues;
            AddVariableStructure(host.Index(), &x);
        }
        if (pLetter != '-') AddVariable(host.Index(), L"p", pLetter, 0, &pValue, 0, nullptr, nullptr);
        if (yLetter != '-') AddVariable(host.Index(), L"y", yLetter, 0, &yValue, 0, L"m", nullptr);
        if (sLetter != '-') AddVariable(host.Index(), L"s", sLetter, 0, nullptr, 0, nullptr, nullptr);
    }

    // Members are destroyed in reverse order, so model goes before host.
    host::HostModel host;
    ModelHolder model;
    // The declarations pass pointers to these fields, so the variables use this storage directly
    // instead of a copy.
    double xValues[4] = {};
    double pValue = 0, yValue = 0;
};

TEST_F(Declared, FavouritesAndProbesHoldOneEntryPerElement) {
    Declare();
    // The second, identical call must not add a second entry. Further down, a plain matrix name
    // stands for its first element, x[1,1], while an unknown name or a model index of -1 changes
    // nothing.
    AddVariableToFavorites(L"x[2,1]", host.Index());
    AddVariableToFavorites(L"x[2,1]", host.Index());
    AddVariableToFavorites(L"x", host.Index());
    AddVariableToFavorites(L"p", host.Index());
    AddVariableToFavorites(L"missing", host.Index());
    AddVariableToFavorites(L"p", -1);
    AddVariableToInputProbes(L"y", host.Index());
    AddVariableToOutputProbes(L"s", host.Index());
    EXPECT_EQ(EntryNames(*model, kFavoriteVariables), (std::vector<std::wstring>{L"x[2,1]", L"x[1,1]"}));
    // The same export filled both lists: p lands among the parameters because it was declared with
    // letter 'P'.
    EXPECT_EQ(EntryNames(*model, kFavoriteParameters), (std::vector<std::wstring>{L"p"}));
    EXPECT_EQ(EntryNames(*model, kInputProbes), (std::vector<std::wstring>{L"y"}));
    EXPECT_EQ(EntryNames(*model, kOutputProbes), (std::vector<std::wstring>{L"s"}));
    Variable* entry = model->Variables().GetEntryList(kFavoriteVariables)[0];
    // Values lie row by row: x[2,1] in a matrix with two columns is at (2 - 1) * 2 + (1 - 1) = 2.
    EXPECT_EQ(entry->GetValuePointer(entry->GetRowIndex(), entry->GetColumnIndex()), &xValues[2]);
    EXPECT_EQ(entry->GetRootVariable(), Find(*model, L"x"));

    // This export gives the bare variable name, although the entry itself is x[2,1].
    EXPECT_EQ(std::wstring(GetNthFavoriteVariable(host.Index(), 0)), L"x");
    EXPECT_EQ(std::wstring(GetNthFavoriteParameter(host.Index(), 0)), L"p");
    EXPECT_EQ(std::wstring(GetNthFavoriteVariable(host.Index(), 2)), L"") << "past the end: empty, not null";
    EXPECT_EQ(GetNthFavoriteVariable(-1, 0), nullptr);

    // Every element of a plain name, rows outer; removing one moves the
    // later ones up.
    model->Variables().AddVariableToList(kInputProbes, Find(*model, L"x"), MyString(L"x"), -1, -1);
    // Passing -1 for both row and column adds all four elements, behind the y that was already
    // there.
    EXPECT_EQ(EntryNames(*model, kInputProbes),
              (std::vector<std::wstring>{L"y", L"x[1,1]", L"x[1,2]", L"x[2,1]", L"x[2,2]"}));
    // The return value tells whether an entry was removed, so repeating the call gives 0.
    EXPECT_EQ(model->Variables().RemoveFromInputProbes(MyString(L"x[1,2]")), 1);
    EXPECT_EQ(model->Variables().RemoveFromInputProbes(MyString(L"x[1,2]")), 0);
    EXPECT_EQ(EntryNames(*model, kInputProbes), (std::vector<std::wstring>{L"y", L"x[1,1]", L"x[2,1]", L"x[2,2]"}));
    // A letter in the element index means element (0, 0).
    model->Variables().RemoveFromFavorites(MyString(L"x[a]"));
    EXPECT_EQ(EntryNames(*model, kFavoriteVariables), (std::vector<std::wstring>{L"x[2,1]"}));

    AddAliasVariableName(host.Index(), L"y", L"sub\\why", 0);
    // A null alias must be accepted without disturbing the alias set just before.
    AddAliasVariableName(host.Index(), L"y", nullptr, 0);
    EXPECT_EQ(Find(*model, L"sub\\why"), Find(*model, L"y"));
}

TEST_F(Declared, WhatAReloadKeepsComesBackByName) {
    // Each scenario starts from the same full declaration and lists; only the letters used after
    // the reload differ.
    struct Scenario {
        const char* what;
        char x, p, y, s;  // letters declared again; '-': not declared
        std::vector<std::wstring> favoriteVariables, favoriteParameters, inputProbes, outputProbes;
        bool displayUnit;  // y shows millimetres again
    };
    // The list is chosen anew from the letter at reconnection: p declared again as 'V' moves from
    // the parameters to the variables, behind x[2,1].
    const Scenario scenarios[] = {
        {"the same variables", 'V', 'P', 'V', 's', {L"x[2,1]"}, {L"p"}, {L"y"}, {L"s"}, true},
        {"p gone", 'V', '-', 'V', 's', {L"x[2,1]"}, {}, {L"y"}, {L"s"}, true},
        {"p no parameter", 'V', 'V', 'V', 's', {L"x[2,1]", L"p"}, {}, {L"y"}, {L"s"}, true},
        {"y and s gone", 'V', 'P', '-', '-', {L"x[2,1]"}, {L"p"}, {}, {}, false},
    };
    Unit* millimetre = SharedQuantitiesAndUnits().FindUnitByName(MyString(L"millimeter"));
    ASSERT_NE(millimetre, nullptr);
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.what);
        {
            // The inner block ends the lock's lifetime before the variables are declared. The full
            // clear keeps saved names and units of one scenario from reaching the next.
            SimulationLock lock;
            ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
            model->Clear(&lock, 0);
        }
        Declare();
        AddVariableToFavorites(L"x[2,1]", host.Index());
        AddVariableToFavorites(L"p", host.Index());
        AddVariableToInputProbes(L"y", host.Index());
        AddVariableToOutputProbes(L"s", host.Index());
        Find(*model, L"y")->SetShowUnit(millimetre);

        // A reload removes the variables and empties the lists, but keeps the entries as names and
        // the display units as text.
        ClearModelVariables(host.Index());
        EXPECT_EQ(Find(*model, L"x"), nullptr);
        EXPECT_TRUE(EntryNames(*model, kFavoriteVariables).empty());
        const std::vector<MyString> saved = model->Variables().GetSavedNames(kFavoriteVariables);
        // This one is fatal because the next line reads saved[0].
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(Text(saved[0]), L"x[2,1]");
        EXPECT_NE(Text(model->Variables().GetUnitInfo()).find(L"<UnitInfo varname=\"y\" unit=\"mm\"/>"), std::wstring::npos);

        Declare(scenario.x, scenario.p, scenario.y, scenario.s);
        // Reconnecting looks names up, so it must follow the declarations.
        ReconnectSavedInformation(host.Index());
        EXPECT_EQ(EntryNames(*model, kFavoriteVariables), scenario.favoriteVariables);
        EXPECT_EQ(EntryNames(*model, kFavoriteParameters), scenario.favoriteParameters);
        EXPECT_EQ(EntryNames(*model, kInputProbes), scenario.inputProbes);
        EXPECT_EQ(EntryNames(*model, kOutputProbes), scenario.outputProbes);
        // Saved names are used up even when nothing matched: with p gone, its favourite is
        // dropped, not kept for a later reload.
        for (int list = 0; list < kEntryListCount; ++list) EXPECT_TRUE(model->Variables().GetSavedNames(list).empty());
        if (scenario.displayUnit) {
            EXPECT_EQ(Find(*model, L"y")->GetShowUnit(), millimetre);
        }
    }

    // The display unit of a variable that was missing waits for it.
    ClearModelVariables(host.Index());
    Declare();
    ReconnectSavedInformation(host.Index());
    EXPECT_EQ(Find(*model, L"y")->GetShowUnit(), millimetre);

    // A full clear forgets everything.
    AddVariableToFavorites(L"x[2,1]", host.Index());
    // The reload turns the favourite into a saved name, so that the full clear below has something
    // to forget.
    ClearModelVariables(host.Index());
    {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        model->Clear(&lock, 0);
    }
    EXPECT_TRUE(model->Variables().GetSavedNames(kFavoriteVariables).empty());
    EXPECT_TRUE(model->Variables().GetUnitInfo().IsEmpty());
    Declare();
    ReconnectSavedInformation(host.Index());
    EXPECT_TRUE(EntryNames(*model, kFavoriteVariables).empty());
    // Null means no display unit was chosen, even though y is declared in metres.
    EXPECT_EQ(Find(*model, L"y")->GetShowUnit(), nullptr);
}

TEST_F(Declared, CachedInitialValuesGoIntoTheInitialValueOfTheirName) {
    // (cached name, rows, columns, declared rows, columns, values expected in the declared one)
    struct Case {
        const wchar_t* cached;
        int rows, columns;
        int declaredRows, declaredColumns;
        std::vector<double> expected;
    };
    // Indices in cached names count from 1: iv[2,3] in a 2 x 3 matrix is offset (2 - 1) * 3 + (3 -
    // 1) = 5. When the shapes differ, as with 3 x 3 against 2 x 2, no value is copied.
    const Case cases[] = {
        {L"iv", 2, 3, 2, 3, {1, 2, 3, 4, 5, 6}},
        {L"iv[2,3]", 1, 1, 2, 3, {0, 0, 0, 0, 0, 1}},
        {L"iv[2]", 1, 1, 3, 1, {0, 1, 0}},
        {L"iv", 3, 3, 2, 2, {0, 0, 0, 0}},
        {L"other", 1, 1, 1, 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cached);
        // The object is handed to the model by AddCachedInitialValue and is not deleted here.
        auto* cached = new Variable(MyString(c.cached), 0, nullptr, kArithmeticReal, 'I', 0, L"");
        cached->rows = c.rows;
        cached->columns = c.columns;
        // Rows and columns are set first, because the loop below writes rows * columns values into
        // this block.
        double* values = cached->AllocateValues();
        // Values start at 1, so a 0 in the result means an element that was not written.
        for (int i = 0; i < c.rows * c.columns; ++i) values[i] = i + 1;
        model->Variables().AddCachedInitialValue(cached);

        // The size comes from expected, so each case must list declaredRows * declaredColumns
        // values.
        std::vector<double> storage(c.expected.size(), 0.0);
        VariableStructure initial{};
        initial.name = L"iv";
        initial.letter = 'I';
        initial.rows = c.declaredRows;
        initial.columns = c.declaredColumns;
        initial.values = storage.data();
        // The cached values are copied during the declaration itself; no reconnection is needed.
        AddVariableStructure(host.Index(), &initial);
        EXPECT_EQ(storage, c.expected);
        // Only the name decides: the 3 x 3 case counts as taken although its values were not used.
        const bool taken = std::wstring(c.cached) != L"other";
        EXPECT_EQ(model->Variables().GetCachedInitialValueCount(), taken ? 0 : 1);
        ClearModelVariables(host.Index());
        EXPECT_EQ(model->Variables().GetCachedInitialValueCount(), taken ? 0 : 1) << "a reload keeps them";
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        // Unlike the reload, the full clear also drops the unmatched value, so each case starts
        // with an empty cache.
        model->Clear(&lock, 0);
        EXPECT_EQ(model->Variables().GetCachedInitialValueCount(), 0);
    }
}

}  // namespace
