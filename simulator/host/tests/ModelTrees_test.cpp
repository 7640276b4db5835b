// The variable trees of a model and what clearing does to open trees.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/VariableExports.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "model/Variable.h"

namespace {

// GetString can return null, and a std::wstring must not be built from a null pointer.
std::wstring Text(const MyString& s) { return s.GetString() ? s.GetString() : L""; }

// The leaf names of one of a node's lists, in order.
std::wstring Leaves(const std::vector<std::unique_ptr<TVariable>>& list) {
    std::wstring out;
    // The comma is added only once there is text. A list holding one leaf with an empty name
    // therefore gives the same empty string as an empty list, and needs a check of its size as
    // well.
    for (const auto& leaf : list) out += (out.empty() ? L"" : L",") + Text(leaf->Name());
    return out;
}

// Each test starts from one model with a fixed set of declarations and an alias. The tests name
// leaves by their place in a list, so adding or reordering declarations changes what they expect.
class Trees : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // model without checking it again.
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        struct Declaration {
            const wchar_t* name;
            char letter;
        };
        const Declaration declarations[] = {
            {L"a\\b\\c", 'V'}, {L"a\\b\\d", 'V'}, {L"p", 'P'}, {L"i", 'I'}, {L"bi", 'B'},
            {L"k", 'k'},         {L"l", 'L'},         {L"u", 'U'}, {L"e\\", 's'},
        };
        for (size_t i = 0; i < std::size(declarations); ++i) {
            // Each declaration gets its own element of values, so no two of them share storage.
            AddVariable(host.Index(), declarations[i].name, declarations[i].letter, 0, values + i, 0, nullptr, nullptr);
        }
        // The alias has no separator, so it sits at the root while its variable lies two levels
        // down.
        AddAliasVariableName(host.Index(), L"a\\b\\c", L"z", 0);
    }

    host::HostModel host{L"tree model"};
    ModelHolder model;
    double values[16] = {};
};

TEST_F(Trees, FullAndParameterTreesHoldTheDeclaredHierarchy) {
    // The first flag asks for the variables, the second for the parameters, initial values and
    // constants. The tree comes back as a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<TModel> full(model->Variables().CreateVariableTree(1, 1));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(Text(full->Name()), L"tree model");
    EXPECT_EQ(full->GetKind(), 0);
    TModel* a = full->FindChild(MyString(L"a"));
    ASSERT_NE(a, nullptr);
    TModel* b = a->FindChild(MyString(L"b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetParent(), a);
    EXPECT_EQ(Leaves(b->Variables()), L"c,d");
    EXPECT_EQ(b->Variables()[0]->HasAliases(), 1);
    EXPECT_EQ(b->Variables()[0]->IsAlias(), 0);
    // The model's built-in run variables come first: "time" at the root,
    // the simulator's step values under "simulator".
    EXPECT_EQ(Leaves(full->Variables()), L"time,z,u");
    // Element 1 is z, after the built-in time. An alias is a leaf of its own that points at the
    // same variable as the leaf c.
    EXPECT_EQ(full->Variables()[1]->IsAlias(), 1);
    EXPECT_EQ(full->Variables()[1]->GetVariable(), b->Variables()[0]->GetVariable());
    TModel* simulator = full->FindChild(MyString(L"simulator"));
    ASSERT_NE(simulator, nullptr);
    EXPECT_EQ(Leaves(simulator->Variables()), L"stepsize,steptime,stepNrCalculations");
    EXPECT_EQ(Leaves(full->Parameters()), L"p");
    EXPECT_EQ(Leaves(full->InitialValues()), L"i,bi");
    EXPECT_EQ(Leaves(full->Constants()), L"k");
    TModel* e = full->FindChild(MyString(L"e"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Leaves(e->Variables()), L"") << "a name ending in the separator: one leaf with an empty name";
    EXPECT_EQ(e->Variables().size(), 1u);
    EXPECT_EQ(b->GetHoldsParameters(), 1);

    std::unique_ptr<TModel> withoutParameters(model->Variables().CreateVariableTree(1, 0));
    EXPECT_TRUE(withoutParameters->Parameters().empty());
    EXPECT_TRUE(withoutParameters->InitialValues().empty());
    EXPECT_TRUE(withoutParameters->Constants().empty());

    std::unique_ptr<TModel> parameters(model->Variables().CreateVariableTree(0, 1));
    EXPECT_EQ(Leaves(parameters->Parameters()), L"p");
    EXPECT_EQ(Leaves(parameters->InitialValues()), L"i,bi");
    EXPECT_EQ(Leaves(parameters->Constants()), L"k");
    // The full tree above doesn't list l, so this is the one place where it appears.
    EXPECT_EQ(Leaves(parameters->Variables()), L"l");
    // Branch a holds nothing but variables, so the parameter tree doesn't create it at all.
    EXPECT_EQ(parameters->FindChild(MyString(L"a")), nullptr);
}

// The four special trees are null, not empty, without entries, so callers must test the pointer.
// Favourites are one list shown as two trees: d appears in the variable tree and p in the
// parameter tree.
TEST_F(Trees, FavouriteAndProbeTreesAreNullWhileTheirListIsEmpty) {
    EXPECT_EQ(model->Variables().CreateFavoritesTree(), nullptr);
    EXPECT_EQ(model->Variables().CreateInputProbesTree(), nullptr);
    AddVariableToFavorites(L"a\\b\\d", host.Index());
    AddVariableToFavorites(L"p", host.Index());
    AddVariableToInputProbes(L"i", host.Index());
    AddVariableToOutputProbes(L"i", host.Index());
    // Each case owns its tree until the test ends; the checks after the loop still use the first
    // two.
    struct Case {
        std::unique_ptr<TModel> tree;
        const wchar_t* name;
        int kind;
    };
    Case cases[] = {
        {std::unique_ptr<TModel>(model->Variables().CreateFavoritesTree()), L"favorites", 1},
        {std::unique_ptr<TModel>(model->Variables().CreateFavoriteParametersTree()), L"favorites", 2},
        {std::unique_ptr<TModel>(model->Variables().CreateInputProbesTree()), L"input probes", 3},
        {std::unique_ptr<TModel>(model->Variables().CreateOutputProbesTree()), L"output probes", 4},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.tree, nullptr) << c.kind;
        EXPECT_EQ(Text(c.tree->Name()), c.name);
        EXPECT_EQ(c.tree->GetKind(), c.kind);
    }
    TModel* b = cases[0].tree->FindChild(MyString(L"a"))->FindChild(MyString(L"b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Leaves(b->Variables()), L"d");
    // The entry's tree variable registers on the model variable.
    Variable* d = b->Variables()[0]->GetVariable();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->GetRootVariable(), nullptr);
    // Only the favourites tree has a leaf for d here, so exactly one is registered.
    EXPECT_EQ(d->GetRootVariable()->GetTreeVariableCount(), 1);
    EXPECT_EQ(Leaves(cases[1].tree->Parameters()), L"p");
}

// Leaves and variables refer to each other, and either side may go first. The test deletes a tree
// before its variables, then variables before their trees, and last a whole model while a tree is
// open.
TEST_F(Trees, ClearingLeavesOpenTreesPointingAtNoVariable) {
    AddVariableToFavorites(L"a\\b\\c", host.Index());
    std::unique_ptr<TModel> full(model->Variables().CreateVariableTree(1, 1));
    std::unique_ptr<TModel> favorites(model->Variables().CreateFavoritesTree());
    ASSERT_NE(favorites, nullptr);
    {
        // A tree deleted first leaves its variables.
        std::unique_ptr<TModel> early(model->Variables().CreateVariableTree(1, 1));
        Variable* c = early->FindChild(MyString(L"a"))->FindChild(MyString(L"b"))->Variables()[0]->GetVariable();
        // The names c and its alias z in the trees full and early make 2 x 2 = 4 leaves, and the
        // favourite adds one. Once early is deleted, 3 remain.
        EXPECT_EQ(c->GetTreeVariableCount(), 5) << "two names in two trees, and the favourite's leaf";
    }
    // These leaves belong to their trees, so the raw pointers hold only until full is reset below.
    TVariable* leaf = full->FindChild(MyString(L"a"))->FindChild(MyString(L"b"))->Variables()[0].get();
    TVariable* favorite = favorites->FindChild(MyString(L"a"))->FindChild(MyString(L"b"))->Variables()[0].get();
    EXPECT_EQ(leaf->GetVariable()->GetTreeVariableCount(), 3);

    // The leaves stay alive, but their variable pointers must become null, or an open tree would
    // point at variables that are gone.
    ClearModelVariables(host.Index());
    EXPECT_EQ(leaf->GetVariable(), nullptr);
    EXPECT_EQ(favorite->GetVariable(), nullptr);
    // The trees go after their variables without touching them; then the
    // model goes with a tree still open.
    full.reset();
    std::unique_ptr<TModel> late;
    AddVariable(host.Index(), L"w", 'V', 0, values, 0, nullptr, nullptr);
    late.reset(model->Variables().CreateVariableTree(1, 1));
    ASSERT_EQ(Leaves(late->Variables()), L"time,w") << "the reload declared the built-in variables again";
    // The fixture's holder is released first, so that this test doesn't itself keep the model
    // alive through the clearing.
    model = ModelHolder();
    host.ClearModel();
    EXPECT_EQ(late->Variables()[0]->GetVariable(), nullptr);
    EXPECT_EQ(late->Variables()[1]->GetVariable(), nullptr);
}

}  // namespace
