// The name index of variable lists: it answers what a search of the list in
// order answers (the first variable answering to the name, own, alias and
// dotted names), follows appends and renames by itself, and never answers a
// variable the list no longer holds there.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/Variable.h"
#include "model/VariableLookup.h"
#include "model/VariableNameIndex.h"

namespace {

class IndexedLists : public ::testing::Test {
protected:
    IndexedLists() {
        const VariableList* both[] = {&lists[0], &lists[1]};
        index = std::make_unique<VariableNameIndex>(both, 2);
    }
    ~IndexedLists() override {
        for (VariableList& list : lists) {
            for (int i = 0; i < list.GetCount(); ++i) delete list[i];
        }
    }
    Variable* Add(int list, const wchar_t* name) {
        auto* variable = new Variable(lists[list].GetCount(), nullptr, kArithmeticReal, 'V', 0);
        variable->AddAliasName(MyString(name));
        lists[list].Add(variable);
        return variable;
    }
    // What a search of the list in order finds.
    int Linear(int list, const wchar_t* name) {
        return lists[list].GetCount() == 0
                   ? -1
                   : FindVariableInRange(lists[list], MyString(name), nullptr, nullptr, 1, 0, lists[list].GetCount() - 1);
    }
    int Find(int list, const wchar_t* name) { return index->Find(list, MyString(name)); }

    VariableList lists[2];
    std::unique_ptr<VariableNameIndex> index;
};

TEST_F(IndexedLists, FindsTheFirstVariableOfTheListByEveryNameItAnswersTo) {
    Add(0, L"a");
    Variable* b = Add(0, L"sub\\b");
    b->AddAliasName(MyString(L"other\\alias"));
    Add(0, L"a");  // a second "a": the first one wins
    Add(1, L"a");
    struct Case {
        int list;
        const wchar_t* name;
        int position;
    } cases[] = {
        {0, L"a", 0},           {1, L"a", 0},           {0, L"sub\\b", 1},   {0, L"sub.b", 1},
        {0, L"other\\alias", 1}, {0, L"other.alias", 1}, {0, L"b", -1},       {0, L"A", -1},
        {1, L"sub\\b", -1},     {0, L"", -1},           {0, L"sub\\b ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << " " << std::wstring(c.name));
        EXPECT_EQ(Find(c.list, c.name), c.position);
        EXPECT_EQ(Find(c.list, c.name), Linear(c.list, c.name));
    }
    EXPECT_EQ(Find(2, L"a"), -1) << "no such list";
}

TEST_F(IndexedLists, AppendedVariablesAreFoundWithoutIndexingTheListsAgain) {
    for (int i = 0; i < 1000; ++i) {
        const std::wstring name = L"v" + std::to_wstring(i);
        EXPECT_EQ(Find(0, name.c_str()), -1);
        Add(0, name.c_str());
        ASSERT_EQ(Find(0, name.c_str()), i);
    }
    EXPECT_EQ(index->GetRebuildCount(), 1) << "only the first look-up indexes from the start";
}

TEST_F(IndexedLists, ARenamedVariableIsFoundByItsNewNamesOnly) {
    Add(0, L"x");
    Variable* y = Add(0, L"sub\\y");
    ASSERT_EQ(Find(0, L"sub\\y"), 1);
    y->ReplaceNamePrefix(MyString(L"sub"), MyString(L"top"));
    EXPECT_EQ(Find(0, L"sub\\y"), -1);
    EXPECT_EQ(Find(0, L"top\\y"), 1);
    EXPECT_EQ(Find(0, L"top.y"), 1);
    y->AddAliasName(MyString(L"why"));
    EXPECT_EQ(Find(0, L"why"), 1);
}

TEST_F(IndexedLists, ListsChangedInPlaceAreIndexedAgain) {
    Add(0, L"a");
    Add(0, L"b");
    Add(0, L"c");
    ASSERT_EQ(Find(0, L"c"), 2);
    // The last variable goes: the list shrank.
    delete lists[0][2];
    lists[0].RemoveAt(2);
    EXPECT_EQ(Find(0, L"c"), -1);
    // One in the middle goes and another comes: the last entry changed.
    delete lists[0][0];
    lists[0].RemoveAt(0);
    Add(0, L"d");
    EXPECT_EQ(Find(0, L"b"), 0);
    EXPECT_EQ(Find(0, L"d"), 1);
    EXPECT_EQ(Find(0, L"a"), -1);
    // Swapped in place (count and last entry kept): a hit is checked against
    // the list, so it is never a variable the list holds elsewhere now.
    Add(0, L"e");
    ASSERT_EQ(Find(0, L"b"), 0);
    Variable* first = lists[0][0];
    lists[0].GetData()[0] = lists[0][1];
    lists[0].GetData()[1] = first;
    EXPECT_EQ(Find(0, L"b"), 1);
    EXPECT_EQ(Find(0, L"d"), 0);
}

// Random appends, removals, swaps and renames: the index answers what the
// search in order answers after each.
TEST_F(IndexedLists, AgreesWithTheSearchInOrderThroughRandomChanges) {
    std::mt19937 random(7);
    const wchar_t* const names[] = {L"p", L"q", L"s\\r", L"s.r", L"t", L"s\\u"};
    for (int step = 0; step < 3000; ++step) {
        const int list = static_cast<int>(random() % 2);
        VariableList& target = lists[list];
        switch (random() % 6) {
            case 0:
            case 1:
                Add(list, names[random() % 6]);
                break;
            case 2:
                if (target.GetCount() > 0) {
                    const int at = static_cast<int>(random() % target.GetCount());
                    delete target[at];
                    target.RemoveAt(at);
                    index->Invalidate();
                }
                break;
            case 3:
                if (target.GetCount() > 1) {
                    const int a = static_cast<int>(random() % target.GetCount());
                    const int b = static_cast<int>(random() % target.GetCount());
                    std::swap(target.GetData()[a], target.GetData()[b]);
                    index->Invalidate();
                }
                break;
            case 4:
                if (target.GetCount() > 0)
                    target[static_cast<int>(random() % target.GetCount())]->AddAliasName(MyString(names[random() % 6]));
                break;
            default:
                if (target.GetCount() > 0)
                    target[static_cast<int>(random() % target.GetCount())]->ReplaceNamePrefix(MyString(L"s"),
                                                                                             MyString(L"w"));
                break;
        }
        for (int l = 0; l < 2; ++l) {
            for (const wchar_t* name : {L"p", L"q", L"s\\r", L"s.r", L"t", L"w\\r", L"w.u", L"none"}) {
                ASSERT_EQ(Find(l, name), Linear(l, name)) << "step " << step << " list " << l << " " << std::wstring(name);
            }
        }
    }
}

}  // namespace

// A look-up with a condition answers the first variable of the name that
// meets it, as a search of the list in order does, and follows renames.
TEST_F(IndexedLists, ALookUpWithAConditionAnswersTheFirstVariableThatMeetsIt) {
    Variable* first = Add(0, L"sub\\a");
    Variable* second = Add(0, L"sub\\a");
    Add(0, L"b");
    first->SetElement(1, 0);
    second->SetElement(0, 1);
    auto at = [&](const wchar_t* name, int row, int column) {
        return index->FindWhere(0, MyString(name), [&](Variable& v) {
            return v.GetRowIndex() == row && v.GetColumnIndex() == column;
        });
    };
    EXPECT_EQ(at(L"sub\\a", 1, 0), 0);
    EXPECT_EQ(at(L"sub.a", 0, 1), 1);
    EXPECT_EQ(at(L"sub\\a", 0, 0), -1);
    EXPECT_EQ(at(L"b", 0, 0), 2);
    EXPECT_EQ(index->FindWhere(1, MyString(L"b"), [](Variable&) { return true; }), -1);
    first->ReplaceNamePrefix(MyString(L"sub"), MyString(L"top"));
    EXPECT_EQ(at(L"sub\\a", 1, 0), -1);
    EXPECT_EQ(at(L"top\\a", 1, 0), 0);
}
