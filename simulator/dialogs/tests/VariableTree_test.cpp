// The variable tree the dialogs work on: the lists and names a model's tree
// holds, the own values in the display unit, views of one variable kept in
// step while the model changes only when stored, and the value texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DeclaredMatrix.h"
#include "base/QuantitiesAndUnits.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "model/StringSlots.h"
#include "model/TModel.h"
#include "model/Variable.h"
#include "model/VariableStructure.h"

namespace {

// A MyString may hold a null pointer, from which a std::wstring must not be built, so null becomes
// the empty text.
std::wstring Text(const MyString& s) { return s.GetString() ? s.GetString() : L""; }

// Joins the names in list order, so a comparison checks the order as well as the content.
std::wstring Leaves(const std::vector<std::unique_ptr<TVariable>>& list) {
    std::wstring out;
    for (const auto& leaf : list) out += (out.empty() ? L"" : L",") + Text(leaf->Name());
    return out;
}

// The units come from the shared table, so the same symbol gives the same pointer and the tests
// can compare units by address.
Unit* UnitOf(const wchar_t* symbol) { return SharedQuantitiesAndUnits().FindUnitBySymbol(MyString(symbol)); }

// A model of submodels with parameters in metres, a 2 x 2 parameter, a
// column of three and a 2 x 3 matrix, an integer, a Boolean and a string,
// and a variable named both a\b\x and c\x.
class VariableTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        // The variables are bound to the fixture's members: writing p changes the model, and
        // storing to the model changes p. The letter decides the list in the tree: 'P' for
        // parameters, 'V' for variables, 'I' for initial values and 'k' for constants.
        AddVariable(host.Index(), L"sub\\p", 'P', 0, &p, 0, L"m", nullptr);
        AddVariable(host.Index(), L"sub\\deeper\\q", 'P', 0, &q, 0, nullptr, nullptr);
        Declare(L"m", 'P', 2, 2, square, 0);
        Declare(L"col\\x", 'V', 3, 1, column, 0);
        Declare(L"mat\\x", 'V', 2, 3, matrix, 0);
        AddVariable(host.Index(), L"n", 'P', kArithmeticInteger, &n, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"flag", 'I', kArithmeticBoolean, &flag, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"s", 'P', kArithmeticString, &text, 0, nullptr, nullptr);
        AddVariable(host.Index(), L"a\\b\\x", 'V', 0, &aliased, 0, L"m", nullptr);
        // The alias names a variable that exists already, so it has to come after the first name
        // is added. Both names lead to the one value in aliased.
        AddAliasVariableName(host.Index(), L"a\\b\\x", L"c\\x", 0);
        AddVariable(host.Index(), L"k", 'k', 0, &k, 0, nullptr, nullptr);
        // A string variable keeps a pointer to its text in its double. The text is therefore set
        // through the variable and not by assigning to the member.
        Find(L"s")->SetText(0, 0, "hello");
    }
    // Frees the text whose pointer is held in the double and clears it, since a double's end frees
    // nothing.
    void TearDown() override { ReleaseCharPointerFromDoubleAndClear(&text); }

    void Declare(const wchar_t* name, char letter, int rows, int columns, double* values, int type) {
        DeclareMatrix(host.Index(), name, letter, rows, columns, values, type);
    }
    // The look-up also reports the element a name refers to. These names mean whole variables, so
    // row and column are dropped.
    Variable* Find(const wchar_t* name) {
        int row = 0, column = 0;
        return model->Variables().FindVariable(MyString(name), &row, &column, 0);
    }
    // Walks down one name after another. Once a part is missing the result stays null, so a wrong
    // path shows as a failed check and not as a crash.
    static TModel* Node(TModel* root, std::initializer_list<const wchar_t*> path) {
        for (const wchar_t* part : path) root = root ? root->FindChild(MyString(part)) : nullptr;
        return root;
    }

    // Declared first and so destroyed last, after the holder of the model.
    host::HostModel host{L"tree"};
    ModelHolder model;
    double p = 2.0, q = 3.0, n = 4.0, flag = 1.0, text = 0.0, aliased = 5.0, k = 6.0;
    // Matrices are stored row by row: m[1,2] is square[1], which is 2, and m[2,1] is square[2],
    // which is 3.
    double square[4] = {1, 2, 3, 4};
    double column[3] = {10, 20, 30};
    double matrix[6] = {1, 2, 3, 4, 5, 6};
};

TEST_F(VariableTree, AModelsTreeHoldsItsListsAliasesElementViewsAndRelativeNames) {
    // The caller owns the tree it gets, here through unique_ptr. Backslashes in the names become
    // nodes and the last part becomes a leaf.
    std::unique_ptr<TModel> tree(model->Variables().CreateVariableTree(1, 1));
    ASSERT_NE(tree, nullptr);
    TModel* sub = Node(tree.get(), {L"sub"});
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(Leaves(sub->Parameters()), L"p");
    EXPECT_EQ(Leaves(Node(sub, {L"deeper"})->Parameters()), L"q");
    EXPECT_EQ(Leaves(tree->Parameters()), L"m,n,s");
    EXPECT_EQ(Leaves(tree->InitialValues()), L"flag");
    EXPECT_EQ(Leaves(tree->Constants()), L"k");
    TModel* b = Node(tree.get(), {L"a", L"b"});
    TModel* c = Node(tree.get(), {L"c"});
    ASSERT_TRUE(b && c);
    ASSERT_EQ(b->Variables().size(), 1u);
    ASSERT_EQ(c->Variables().size(), 1u);
    EXPECT_EQ(b->Variables()[0]->IsAlias(), 0);
    EXPECT_EQ(b->Variables()[0]->HasAliases(), 1);
    EXPECT_EQ(c->Variables()[0]->IsAlias(), 1);
    // The two leaves differ just in name and alias flag; the variable behind them is the same
    // object.
    EXPECT_EQ(c->Variables()[0]->GetVariable(), b->Variables()[0]->GetVariable());
    EXPECT_EQ(b->GetAllHidden(), 0);
    EXPECT_EQ(sub->GetAllHidden(), 1) << "a node with no variables stays hidden in the choosers";

    // Names relative to the node collected on: the parameter block once,
    // behind the variables.
    TModel::Leaves leaves;
    TModel::Names names;
    // Collecting starts at sub, so the names leave out that node: sub\deeper\q comes back as
    // deeper\q.
    EXPECT_EQ(sub->CollectAll(leaves, names, MyString(), nullptr), 2);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Text(names[0]), L"p");
    EXPECT_EQ(Text(names[1]), L"deeper\\q");
    // Emptied so that the names checked next come from the following call alone.
    leaves.clear();
    names.clear();
    // The prefix and the separator replace the backslashes, so sub\p under the prefix "tree"
    // becomes tree.sub.p.
    tree->CollectParameters(leaves, names, MyString(L"tree"), L".");
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(Text(names[0]), L"tree.m");
    std::vector<std::wstring> all;
    for (const MyString& name : names) all.push_back(Text(name));
    // Counted instead of merely found, because a parameter collected twice would be found as well.
    EXPECT_EQ(std::count(all.begin(), all.end(), L"tree.sub.p"), 1);

    // Element entries of the favourites give 1 x 1 views of their element.
    AddVariableToFavorites(L"col\\x[2]", host.Index());
    // Indices in names start at 1. In a matrix of three columns [2,3] is offset 1 * 3 + 2 = 5, so
    // the view shows matrix[5], which is 6.
    AddVariableToFavorites(L"mat\\x[2,3]", host.Index());
    std::unique_ptr<TModel> favorites(model->Variables().CreateFavoritesTree());
    ASSERT_NE(favorites, nullptr);
    EXPECT_EQ(favorites->GetKind(), TModel::kFavoriteVariables);
    TModel* col = Node(favorites.get(), {L"col"});
    TModel* mat = Node(favorites.get(), {L"mat"});
    ASSERT_TRUE(col && mat);
    EXPECT_EQ(col->GetKind(), TModel::kFavoriteVariables) << "a node takes its parent's role";
    ASSERT_EQ(col->Variables().size(), 1u);
    ASSERT_EQ(mat->Variables().size(), 1u);
    const TVariable& x2 = *col->Variables()[0];
    const TVariable& x23 = *mat->Variables()[0];
    EXPECT_EQ(Text(x2.Name()), L"x[2]");
    EXPECT_EQ(Text(x23.Name()), L"x[2,3]");
    EXPECT_EQ(x2.rows * x2.columns, 1);
    EXPECT_EQ(x2.GetOwnValue(0, 0), 20.0);
    EXPECT_EQ(x23.GetOwnValue(0, 0), 6.0);
    // The view points into the model's own storage at that element. Its own value is kept apart
    // from that, which is why it can be edited without changing the model.
    EXPECT_EQ(x23.values, &matrix[5]);
}

// A unit with an offset: a parameter of 300 K shown in degrees Celsius is the
// row's 26.85 (written so in the row's text), 0 degC typed in stores 273.15 K,
// and the row moved to kelvin and back keeps its values.
TEST_F(VariableTree, RowsOfAUnitWithAnOffsetShowAndStoreByFactorAndOffset) {
    SharedQuantitiesAndUnits().SetComputeOnlyInSI(1);
    Variable* parameter = Find(L"sub\\p");
    parameter->SetUnit(UnitOf(L"K"));
    parameter->SetShowUnit(UnitOf(L"degC"));
    // Set before the tree is made, because the leaves take their values from the model at that
    // moment.
    p = 300.0;
    std::unique_ptr<TModel> tree(model->Variables().CreateVariableTree(1, 1));
    TVariable& leaf = *Node(tree.get(), {L"sub"})->Parameters()[0];
    // The comparison is exact on purpose: 300 - 273.15 in doubles is 26.850000000000023, so a bare
    // subtraction would not pass.
    EXPECT_EQ(leaf.GetOwnValue(0, 0), 26.85);
    MyString value, lower, upper;
    leaf.FormatValue(value, lower, upper, 0, 0, 0);
    EXPECT_NE(Text(value).find(L"26.85"), std::wstring::npos) << Text(value);
    EXPECT_NE(Text(value).find(L"degC"), std::wstring::npos) << Text(value);
    // The row moves between units without going through the model, and the way back must not add a
    // rounding error.
    leaf.SetDisplayUnit(UnitOf(L"K"));
    EXPECT_EQ(leaf.GetOwnValue(0, 0), 300.0);
    leaf.SetDisplayUnit(UnitOf(L"degC"));
    EXPECT_EQ(leaf.GetOwnValue(0, 0), 26.85);
    leaf.SetValue(0.0, 0, 0);
    leaf.StoreToModel();
    // 0 degC needs the offset alone; a conversion by factor would store 0.
    EXPECT_EQ(p, 273.15);
    // The opposite way to the start: 26.85 + 273.15 has to give exactly 300.
    leaf.SetValue(26.85, 0, 0);
    leaf.StoreToModel();
    EXPECT_EQ(p, 300.0);
}

TEST_F(VariableTree, OwnValuesAreInTheDisplayUnitAndReachTheModelWhenStored) {
    // The display unit is set in the model before the tree is made, since the leaf takes it over
    // when it is created.
    Find(L"sub\\p")->SetShowUnit(UnitOf(L"mm"));
    std::unique_ptr<TModel> tree(model->Variables().CreateVariableTree(1, 1));
    TVariable& leaf = *Node(tree.get(), {L"sub"})->Parameters()[0];
    EXPECT_DOUBLE_EQ(leaf.GetOwnValue(0, 0), 2000.0) << "2 m in millimetres";
    // The factor leads from the model's unit to the display unit: 2 m times 1000 gives 2000 mm.
    EXPECT_DOUBLE_EQ(leaf.LoadingConversion().factor, 1000.0);
    leaf.SetDisplayUnit(UnitOf(L"m"));
    EXPECT_DOUBLE_EQ(leaf.GetOwnValue(0, 0), 2.0);
    EXPECT_EQ(leaf.GetDisplayUnit(), nullptr) << "the unit itself is no display unit";
    leaf.SetDisplayUnit(UnitOf(L"km"));
    EXPECT_DOUBLE_EQ(leaf.GetOwnValue(0, 0), 0.002);
    // The value is given in the display unit: 0.005 km is stored as 5 m, while p stays 2 until
    // then.
    leaf.SetValue(0.005, 0, 0);
    EXPECT_EQ(p, 2.0) << "an edit stays in the tree";
    leaf.StoreToModel();
    EXPECT_DOUBLE_EQ(p, 5.0);
    EXPECT_EQ(Find(L"sub\\p")->GetShowUnit(), UnitOf(L"km")) << "the first name hands its display unit on";
    MyString unitText;
    EXPECT_TRUE(leaf.GetDisplayUnitText(unitText));
    EXPECT_EQ(Text(unitText), L"{km}");

    // An alias stores values but leaves the display unit alone; its view
    // under the first name follows it.
    TVariable& alias = *Node(tree.get(), {L"c"})->Variables()[0];
    TVariable& first = *Node(tree.get(), {L"a", L"b"})->Variables()[0];
    // Alias and first name are views of one variable in the same tree, so the new unit turns both
    // 5 m into 5000 mm.
    alias.SetDisplayUnit(UnitOf(L"mm"));
    EXPECT_DOUBLE_EQ(alias.GetOwnValue(0, 0), 5000.0);
    EXPECT_DOUBLE_EQ(first.GetOwnValue(0, 0), 5000.0);
    EXPECT_EQ(first.GetDisplayUnit(), UnitOf(L"mm"));
    alias.StoreToModel();
    EXPECT_DOUBLE_EQ(aliased, 5.0);
    // Storing through the alias wrote the value back as 5 m but left the model's display unit
    // unset.
    EXPECT_EQ(Find(L"a\\b\\x")->GetShowUnit(), nullptr);
    // The tree's display units go to the model from the first names.
    tree->StoreDisplayUnits();
    EXPECT_EQ(Find(L"a\\b\\x")->GetShowUnit(), UnitOf(L"mm"));
    // Sets the unit by variable instead of by leaf; it reaches the model with the next
    // StoreDisplayUnits.
    tree->SetDisplayUnitFor(UnitOf(L"km"), Find(L"a\\b\\x"));
    tree->StoreDisplayUnits();
    EXPECT_EQ(Find(L"a\\b\\x")->GetShowUnit(), UnitOf(L"km"));
}

TEST_F(VariableTree, AnEditReachesTheOtherViewsAtOnceAndTheModelOnlyWhenStored) {
    // The entry is added before the favourites tree is made, as that tree is built from the list
    // at that moment.
    AddVariableToFavorites(L"m[1,2]", host.Index());
    std::unique_ptr<TModel> full(model->Variables().CreateVariableTree(1, 1));
    std::unique_ptr<TModel> second(model->Variables().CreateVariableTree(0, 1));
    std::unique_ptr<TModel> favorites(model->Variables().CreateFavoriteParametersTree());
    ASSERT_TRUE(full && second && favorites);
    // The first parameter is m, as the lists follow the order of declaration: m, n, s.
    TVariable& whole = *full->Parameters()[0];
    TVariable& other = *second->Parameters()[0];
    ASSERT_EQ(favorites->Parameters().size(), 1u);
    TVariable& element = *favorites->Parameters()[0];
    ASSERT_EQ(Text(element.Name()), L"m[1,2]");
    ASSERT_EQ(element.GetOwnValue(0, 0), 2.0);

    // SetValue counts from 0, so (0, 1) is m[1,2], the very element the favourites show.
    whole.SetValue(20.0, 0, 1);
    EXPECT_EQ(other.GetOwnValue(0, 1), 20.0);
    EXPECT_EQ(element.GetOwnValue(0, 0), 20.0) << "the element view shows the edited element";
    // (1, 0) is m[2,1], outside the element view, so that one keeps its 20.
    whole.SetValue(30.0, 1, 0);
    EXPECT_EQ(element.GetOwnValue(0, 0), 20.0);
    // The view has a single element at (0, 0), which has to be written back at (0, 1) of the whole
    // matrix.
    element.SetValue(7.0, 0, 0);
    EXPECT_EQ(whole.GetOwnValue(0, 1), 7.0) << "the element goes back into the matrix views";
    EXPECT_EQ(other.GetOwnValue(1, 0), 30.0);
    EXPECT_EQ(square[1], 2.0);
    EXPECT_EQ(square[2], 3.0);
    // Storing one view is enough: whole also holds the 7 typed in the element view, and its 30
    // goes along.
    whole.StoreToModel();
    EXPECT_EQ(square[1], 7.0);
    EXPECT_EQ(square[2], 30.0);
    // Reloading takes the model's values back.
    square[0] = 100.0;
    // Unlike an edit, a reload is not passed on: other shows 100 while whole keeps the 1 it was
    // loaded with.
    second->ReloadFromModel();
    EXPECT_EQ(other.GetOwnValue(0, 0), 100.0);
    EXPECT_EQ(whole.GetOwnValue(0, 0), 1.0) << "a tree follows the model only when reloaded";
}

TEST_F(VariableTree, ValueTextsOfScalarsVectorsAndMatrices) {
    std::unique_ptr<TModel> tree(model->Variables().CreateVariableTree(1, 1));
    double rowValues[2] = {1, 2};
    Declare(L"row", 'P', 1, 2, rowValues, 0);
    Variable* row = Find(L"row");
    ASSERT_NE(row, nullptr);
    // These leaves are made directly on a variable and belong to no tree, which is enough to
    // format their values.
    TVariable rowLeaf(MyString(L"row"), row, 0, 0);
    TVariable columnLeaf(MyString(L"x"), Find(L"col\\x"), 0, 0);
    TVariable squareLeaf(MyString(L"m"), Find(L"m"), 0, 0);
    TVariable metres(MyString(L"p"), Find(L"sub\\p"), 0, 0);
    TVariable plain(MyString(L"q"), Find(L"sub\\deeper\\q"), 0, 0);
    // Seconds allow numeric prefixes (the shipped units table): 0.002 s shows in ms.
    double interval = 0.002;
    AddVariable(host.Index(), L"dt", 'P', 0, &interval, 0, L"s", nullptr);
    TVariable seconds(MyString(L"dt"), Find(L"dt"), 0, 0);
    ASSERT_NE(seconds.GetUnit(), nullptr);
    // A row and column of -1 ask for the whole value, while indices from 0 pick one element. hex
    // asks for the bits of the double.
    struct Case {
        const TVariable* leaf;
        int row, column, hex;
        const wchar_t* shown;
    };
    // The hex text splits the double into sign, exponent and fraction. For 3 the sign is 0, the
    // exponent 0x400 means 1024 - 1023 = 1, and the fraction 8000000000000 means one half, so 1.5
    // * 2 = 3.
    const Case cases[] = {
        {&rowLeaf, -1, -1, 0, L"[1, 2] {}"},
        {&columnLeaf, -1, -1, 0, L"[10;\r\n20;\r\n30]"},
        {&squareLeaf, -1, -1, 0, L"[1, 2;\r\n3, 4] {}"},
        {&squareLeaf, 1, 0, 0, L"3"},
        {&metres, -1, -1, 0, L"2 {m}"},
        {&metres, 0, 0, 0, L"2 {m}"},
        {&plain, 0, 0, 0, L"3"},
        {&plain, 0, 0, 1, L"0 400 8000000000000"},
        {&seconds, 0, 0, 0, L"2 {ms}"},
    };
    for (const Case& c : cases) {
        MyString value, lower, upper;
        c.leaf->FormatValue(value, lower, upper, c.row, c.column, c.hex);
        EXPECT_EQ(Text(value), c.shown) << Text(c.leaf->Name()) << " " << c.row << "," << c.column;
        EXPECT_TRUE(lower.IsEmpty() && upper.IsEmpty());
    }
    // Texts meant for copying have no unit, so they differ from the shown ones in the table above.
    struct Copy {
        const TVariable* leaf;
        int indent;
        const wchar_t* copied;
    };
    // Lines after the first are indented by indent + 1 spaces, which puts them under the first
    // number behind the bracket: an indent of 2 gives three spaces.
    const Copy copies[] = {
        {&rowLeaf, 0, L"[1, 2]"},
        {&columnLeaf, 2, L"[10;\r\n   20;\r\n   30]"},
        {&squareLeaf, 0, L"[1, 2;\r\n 3, 4]"},
        {&metres, 0, L"2"},
    };
    for (const Copy& c : copies) {
        MyString out;
        c.leaf->FormatValues(out, -1, -1, c.indent, 0);
        EXPECT_EQ(Text(out), c.copied) << Text(c.leaf->Name());
    }
    MyString kind;
    plain.GetKindName(kind);
    EXPECT_EQ(Text(kind), L"Parameter");
    // Case matters for the letters: 's' and 'S' are different kinds, and a letter without a kind
    // gives "Unknown" instead of null.
    EXPECT_STREQ(TVariable::KindName('x'), L"Unknown");
    EXPECT_STREQ(TVariable::KindName('s'), L"Independent State");
    EXPECT_STREQ(TVariable::KindName('S'), L"Dependent State");
    EXPECT_STREQ(TVariable::KindName('r'), L"Dependent Rate");
}

TEST_F(VariableTree, StringViewsOwnTheirTextsAndStoreThem) {
    std::unique_ptr<TModel> first(model->Variables().CreateVariableTree(1, 1));
    std::unique_ptr<TModel> second(model->Variables().CreateVariableTree(0, 1));
    // The string is looked up by name in both trees, giving two views of the same variable to
    // compare.
    TVariable* a = nullptr;
    TVariable* b = nullptr;
    for (const auto& leaf : first->Parameters())
        if (Text(leaf->Name()) == L"s") a = leaf.get();
    for (const auto& leaf : second->Parameters())
        if (Text(leaf->Name()) == L"s") b = leaf.get();
    ASSERT_TRUE(a && b);
    MyString shown;
    ASSERT_TRUE(a->GetStringValue(shown, 0, 0));
    EXPECT_EQ(Text(shown), L"hello");
    a->SetValue(3.0, 0, 0);  // numbers leave a string alone
    // The edit reaches the view in the other tree at once, while the model still holds "hello".
    a->SetStringValue("world", 0, 0);
    ASSERT_TRUE(b->GetStringValue(shown, 0, 0));
    EXPECT_EQ(Text(shown), L"world");
    EXPECT_STREQ(DoubleToCharPointer(text), "hello");
    // The view that was not edited does the storing, which shows that it has a full copy of the
    // new text.
    b->StoreToModel();
    EXPECT_STREQ(DoubleToCharPointer(text), "world");
    a->SetStringValue("again", 0, 0);
    // The edit was not stored, so reloading drops "again" and takes "world" back from the model.
    first->ReloadFromModel();
    ASSERT_TRUE(a->GetStringValue(shown, 0, 0));
    EXPECT_EQ(Text(shown), L"world");
    // The first parameter is the matrix m. Asking it for a text gives false, and setting one has
    // no effect on it.
    TVariable* numeric = first->Parameters()[0].get();
    EXPECT_FALSE(numeric->GetStringValue(shown, 0, 0));
    numeric->SetStringValue("ignored", 0, 0);
    // Removing a leaf deletes it (its texts freed); a leaf no node holds
    // changes nothing.
    EXPECT_TRUE(first->RemoveParameter(a));
    // The leaf has been deleted, so the pointer may just be compared with those the nodes hold and
    // must not be followed.
    EXPECT_FALSE(first->RemoveParameter(a));
    // The call goes to the root although the leaf hangs two nodes further down, so the search
    // covers the nodes below as well.
    EXPECT_TRUE(first->RemoveParameter(Node(first.get(), {L"sub", L"deeper"})->Parameters()[0].get()));
    EXPECT_TRUE(Node(first.get(), {L"sub", L"deeper"})->Parameters().empty());
}

}  // namespace
