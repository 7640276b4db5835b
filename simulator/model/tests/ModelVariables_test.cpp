// Declaring a model's variables and finding them by name, on a small model
// whose simulator vectors are sized as the host sizes them.

#include <gtest/gtest.h>

#include <string>

#include "base/QuantitiesAndUnits.h"
#include "host/HostModel.h"
#include "host/HostStrings.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/Variable.h"

namespace {

class DeclaredModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        ASSERT_TRUE(host.Simulator().Allocate(10, 2, 1, 1));
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        model->Variables().FetchSimulatorVectors();
        states = host.Simulator().States();
    }

    double* Add(const wchar_t* name, char letter, double* storage = nullptr, int rows = 1, int columns = 1,
                const wchar_t* unit = L"", int type = kArithmeticReal) {
        return model->Variables().AddVariable(MyString(name), letter, type, 0, storage, MyString(unit), MyString(L""), rows,
                                  columns);
    }

    host::HostModel host{L"declared"};
    ModelHolder model;
    double* states = nullptr;
};

TEST_F(DeclaredModel, EveryLetterGoesToItsListAndVectorLettersTakeConsecutiveStorage) {
    EXPECT_EQ(Add(L"x", 's'), states + 0);
    EXPECT_EQ(Add(L"M", 's', nullptr, 2, 3), states + 1);  // six elements
    EXPECT_EQ(Add(L"y", 's'), states + 7);
    EXPECT_EQ(Add(L"d", 'D'), nullptr);                      // no vector, but counted
    EXPECT_EQ(Add(L"z", 's'), states + 9);
    EXPECT_EQ(Add(L"past", 's'), nullptr);                   // would pass the vector's end
    EXPECT_EQ(model->Variables().GetVariableList(kListIndependentStates).GetCount(), 5);

    double own = 0.0;
    const char others[] = {'R', 'N', 'S', 'r', 'A', 'a', 'C', 'c', 'I', 'B', 'P', 'k', 'V', 'E', 'e', 'F', 'U', 'L'};
    for (char letter : others) {
        SCOPED_TRACE(letter);
        int vector = kNoVector;
        int list = ModelVariables::ListOfLetter(letter, &vector);
        ASSERT_GE(list, 0);
        const int before = model->Variables().GetVariableList(list).GetCount();
        double* bound = Add((std::wstring(L"v_") + wchar_t(letter)).c_str(), letter);
        EXPECT_EQ(bound != nullptr, vector != kNoVector);
        EXPECT_EQ(model->Variables().GetVariableList(list).GetCount(), before + 1);
        EXPECT_EQ(Add((std::wstring(L"w_") + wchar_t(letter)).c_str(), letter, &own), &own);
    }
    // R and N share a list: two of each came before.
    EXPECT_EQ(Add(L"x_rates", 'R'), host.Simulator().Rates() + 4);

    for (char refused : {'x', 'Q', 'X', '\0'}) EXPECT_EQ(Add(L"no", refused), nullptr);
    EXPECT_EQ(model->GetRunState(), kRunIdle);
}

// A declaration takes the storage after every variable its list holds,
// also once variables left the list or a variable took the place of one.
TEST_F(DeclaredModel, StorageFollowsTheVariablesTheListHoldsNow) {
    EXPECT_EQ(Add(L"x", 's'), states + 0);
    EXPECT_EQ(Add(L"M", 's', nullptr, 2, 3), states + 1);
    EXPECT_EQ(Add(L"y", 's'), states + 7);
    auto named = [](const wchar_t* name) {
        return [name](Variable& variable) { return variable.HasName(MyString(name)) != 0; };
    };
    ASSERT_EQ(model->Variables().RemoveVariableFromLists({kListIndependentStates}, named(L"M"), false), 1);
    EXPECT_EQ(Add(L"z", 's'), states + 2) << "after x and y";
    ASSERT_EQ(model->Variables().RemoveVariableFromLists({kListIndependentStates}, named(L"z"), false), 1);
    EXPECT_EQ(Add(L"col", 's', nullptr, 3, 1), states + 2) << "in the place of z";
    EXPECT_EQ(Add(L"w", 's'), states + 5) << "after x, y and the column";
    model->Variables().DeleteListVariables(kListIndependentStates);
    EXPECT_EQ(Add(L"again", 's'), states + 0) << "an emptied list starts at the vector's beginning";
}

TEST_F(DeclaredModel, NamesResolveToTheirValueAddresses) {
    Add(L"x", 's');
    Add(L"sub\\M", 's', nullptr, 2, 3);
    Add(L"col", 's', nullptr, 2, 1);
    double bracketed = 4.0;
    Add(L"y[1]", 'V', &bracketed);
    double parameter = 1.0;
    Add(L"sub\\p", 'P', &parameter);
    Variable* p = model->Variables().FindVariable(MyString(L"sub\\p"), nullptr, nullptr, 1);
    ASSERT_NE(p, nullptr);
    p->AddAliasName(MyString(L"gain"));

    struct Case {
        const wchar_t* name;
        double* address;
        int row, column;
    };
    const Case cases[] = {
        {L"x", states + 0, -1, -1},
        {L"sub\\M", states + 1, -1, -1},
        {L"sub\\M[2,3]", states + 1 + 5, 1, 2},
        {L"sub.M[1,2]", states + 2, 0, 1},
        {L"sub`M[2,1]", states + 4, 1, 0},
        {L"col[2]", states + 8, 1, 0},
        {L"col[2,1]", states + 8, 1, 0},
        {L"gain", &parameter, -1, -1},
        {L"sub`p", &parameter, -1, -1},
        {L"y[1]", &bracketed, 0, 0},
        {L"sub\\M[3,1]", nullptr, 0, 0},
        {L"sub\\M[2,4]", nullptr, 0, 0},
        {L"col[3]", nullptr, 0, 0},
        {L"col[2,5]", nullptr, 0, 0},
        // Indexes past the range of int: 4294967297 is 2^32 + 1, which must
        // not come round to element 1.
        {L"col[4294967297]", nullptr, 0, 0},
        {L"sub\\M[4294967298,1]", nullptr, 0, 0},
        {L"sub\\M[1,4294967298]", nullptr, 0, 0},
        {L"sub\\M[1,99999999999999999999]", nullptr, 0, 0},
        {L"nothing", nullptr, 0, 0},
        {L"SUB\\p", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int row = 99, column = 99;
        Variable* v = model->Variables().FindVariable(MyString(c.name), &row, &column, 0);
        UnitConversion conversion(0.0);
        double* address = model->Variables().FindValuePointer(MyString(c.name), &conversion);
        EXPECT_EQ(address, c.address);
        if (!c.address) {
            EXPECT_EQ(v, nullptr);
            EXPECT_EQ(conversion.factor, 1.0);
            continue;
        }
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
        EXPECT_EQ(v->GetValuePointer(row < 0 ? 0 : row, column < 0 ? 0 : column), c.address);
    }
    // A row text that is no number: a miss for FindVariable, element (0, 0)
    // for FindValuePointer.
    EXPECT_EQ(model->Variables().FindVariable(MyString(L"sub\\M[a]"), nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(model->Variables().FindValuePointer(MyString(L"sub\\M[a]"), nullptr), states + 1);
    EXPECT_EQ(model->Variables().FindVariableWhenIdle(MyString(L"x"), nullptr, nullptr, 1), model->Variables().FindVariable(MyString(L"x"), nullptr, nullptr, 1));
    EXPECT_EQ(model->Variables().GetMemorySpace(MyString(L"x"), nullptr), states);
}

TEST_F(DeclaredModel, UnitsAreFoundByNameThenSymbol) {
    double a = 0.0, b = 0.0, c = 0.0;
    Add(L"a", 'P', &a, 1, 1, L"millimeter");
    Add(L"b", 'P', &b, 1, 1, L"KM");
    Add(L"c", 'P', &c, 1, 1, L"furlong");
    auto unitOf = [&](const wchar_t* name) -> std::wstring {
        Variable* v = model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1);
        if (!v || !v->GetUnit()) return L"";
        const MyString& symbol = v->GetUnit()->GetSymbol();
        return symbol.GetString() ? symbol.GetString() : L"";
    };
    EXPECT_EQ(unitOf(L"a"), L"mm");
    EXPECT_EQ(unitOf(L"b"), L"km");
    EXPECT_EQ(unitOf(L"c"), L"");
}

TEST_F(DeclaredModel, StringParametersKeepNonAsciiTexts) {
    double slot = 0.0;
    Add(L"title", 'P', &slot, 1, 1, L"", kArithmeticString);
    Variable* v = model->Variables().FindVariable(MyString(L"title"), nullptr, nullptr, 1);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->SetText(0, 0, "Stra\xc3\x9f" "e \xe2\x86\x92 \xce\xa9"), 1);
    EXPECT_STREQ(v->GetText(0, 0), "Stra\xc3\x9f" "e \xe2\x86\x92 \xce\xa9");
    v->SetText(0, 0, nullptr);
    EXPECT_STREQ(v->GetText(0, 0), "");
    ReleaseCharPointerFromDoubleAndClear(&slot);  // the host's slot, the host's block
}

}  // namespace

// A favourite or probe is held once per name and element: adding it again,
// by its own name or its dotted form, leaves the list as it is, while each
// element of a matrix is an entry of its own (the bare name stands for the
// first); an entry removed or renamed gives its place to the name it now
// lacks.
TEST_F(DeclaredModel, FavouritesAndProbesHoldEachNameAndElementOnce) {
    double gain = 0.0, matrix[4] = {};
    Add(L"plant\\gain", 'P', &gain);
    Add(L"M", 'P', matrix, 2, 2);
    Add(L"x", 's');
    ModelVariables& variables = model->Variables();
    const VariableList& favourites = variables.Entries(kFavoriteParameters);
    const VariableList& probes = variables.Entries(kOutputProbes);
    struct Step {
        const wchar_t* name;
        bool probe;
        int favourites, probes;
    } steps[] = {
        {L"plant\\gain", false, 1, 0}, {L"plant\\gain", false, 1, 0}, {L"plant.gain", false, 1, 0},
        {L"plant\\gain", true, 1, 1},  {L"M[2,1]", false, 2, 1},      {L"M", false, 3, 1},
        {L"M[1,2]", false, 4, 1},      {L"M[1,1]", false, 4, 1},      {L"M", false, 4, 1},
        {L"x", true, 4, 2},            {L"x", true, 4, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << std::wstring(step.name) << (step.probe ? " as a probe" : ""));
        if (step.probe)
            variables.AddVariableToOutputProbes(MyString(step.name));
        else
            variables.AddVariableToFavorites(MyString(step.name));
        EXPECT_EQ(favourites.GetCount(), step.favourites);
        EXPECT_EQ(probes.GetCount(), step.probes);
    }
    // The matrix's elements in the order they came.
    const int expected[][2] = {{1, 0}, {0, 0}, {0, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(favourites[i + 1]->GetRowIndex(), expected[i][0]) << i;
        EXPECT_EQ(favourites[i + 1]->GetColumnIndex(), expected[i][1]) << i;
    }

    EXPECT_EQ(variables.RemoveVariableFromList(kFavoriteParameters, MyString(L"plant\\gain")), 1);
    ASSERT_EQ(favourites.GetCount(), 3);
    variables.AddVariableToFavorites(MyString(L"plant\\gain"));
    ASSERT_EQ(favourites.GetCount(), 4);
    variables.AddVariableToFavorites(MyString(L"plant\\gain"));
    EXPECT_EQ(favourites.GetCount(), 4);

    // Renamed entries answer to their new names only.
    variables.ReplaceNamePrefix(MyString(L"plant"), MyString(L"rig"));
    variables.AddVariableToFavorites(MyString(L"rig\\gain"));
    EXPECT_EQ(favourites.GetCount(), 4);
    variables.AddVariableToOutputProbes(MyString(L"rig.gain"));
    EXPECT_EQ(probes.GetCount(), 2);

    // An element past the range of int is none of the matrix's: adding it
    // adds nothing and removing it leaves M[1,1] in place.
    variables.AddVariableToFavorites(MyString(L"M[4294967297,1]"));
    variables.AddVariableToFavorites(MyString(L"M[1,4294967297]"));
    EXPECT_EQ(favourites.GetCount(), 4);
    EXPECT_EQ(variables.RemoveVariableFromList(kFavoriteParameters, MyString(L"M[1,4294967297]")), 0);
    EXPECT_EQ(variables.RemoveVariableFromList(kFavoriteParameters, MyString(L"M[1,-4294967295]")), 0);
    EXPECT_EQ(favourites.GetCount(), 4);
}
