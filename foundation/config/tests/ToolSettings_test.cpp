/*
 * Checks the tree of setting groups: how full names are built, what a setting stores, and who
 * deletes what. Groups attach themselves to the parent given at construction and settings are
 * created through their group, so the tests delete nothing but a root. The last test counts live
 * groups through a derived type to show that deleting the root reaches every level.
 */
#include "foundation/ToolSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring FullName(const ToolSettings& group, wchar_t separator) {
    MyString out;
    // GetFullName appends, so it needs the fresh, empty text made above.
    EXPECT_EQ(group.GetFullName(out, separator), 1);
    return out.GetString();
}

// Counts live objects of a type, to see that a tree deletes everything once.
int g_liveGroups = 0;

// The count goes down only if the base deletes its children through a virtual destructor, which
// runs the one here.
struct CountedGroup : ToolSettings {
    CountedGroup(ToolSettings* parent, const wchar_t* name) : ToolSettings(parent, name) { ++g_liveGroups; }
    ~CountedGroup() override { --g_liveGroups; }
};

}  // namespace

TEST(ToolSettingsTest, FullNamesJoinAncestorsWithPoints) {
    auto* root = new ToolSettings(nullptr, L"model");
    auto* middle = new ToolSettings(root, L"simulator");
    auto* leaf = new ToolSettings(middle, L"integrationmethod");

    struct Case {
        const ToolSettings* group;
        wchar_t separator;
        const wchar_t* expected;
    };
    // The separator matters only for the last join. A root has nothing to join, so its '/' never
    // shows.
    const Case cases[] = {
        {leaf, L'/', L"model.simulator/integrationmethod"},
        {leaf, L'.', L"model.simulator.integrationmethod"},
        {middle, L'.', L"model.simulator"},
        {root, L'/', L"model"},
    };
    for (const Case& c : cases) EXPECT_EQ(FullName(*c.group, c.separator), c.expected);

    // Appends to what the output already holds.
    MyString out(L"key: ");
    middle->GetFullName(out, L'.');
    EXPECT_STREQ(out.GetString(), L"key: model.simulator");

    EXPECT_EQ(root->GetChildren().GetSize(), 1);
    EXPECT_EQ(root->GetChildren()[0], middle);
    EXPECT_EQ(leaf->GetParent(), middle);
    // Deletes middle and leaf too; deleting either of them separately would free it twice.
    delete root;
}

TEST(ToolSettingsTest, SettingsCarryTextsPropertiesAndAllowedValues) {
    // A group may live on the stack only as a root, because no parent will try to delete it.
    ToolSettings group(nullptr, L"simulator");
    ToolSetting* start = group.AddToolSetting(L"starttime", L"0.0", L"double");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->AddProperty(L"lowerbound", L"0.0"), 1);
    // An empty value is stored, a null name or value is refused. That is why four calls leave two
    // properties.
    EXPECT_EQ(start->AddProperty(L"empty", L""), 1);
    EXPECT_EQ(start->AddProperty(L"novalue", nullptr), 0);
    EXPECT_EQ(start->AddProperty(nullptr, L"x"), 0);
    ASSERT_EQ(start->GetProperties().GetSize(), 2);
    EXPECT_STREQ(start->GetProperties()[0]->name.GetString(), L"lowerbound");
    EXPECT_STREQ(start->GetProperties()[0]->value.GetString(), L"0.0");

    ToolSetting* method = group.AddToolSetting(L"method", L"Euler", L"string");
    EXPECT_EQ(method->AddString(L"Euler"), 1);
    EXPECT_EQ(method->AddString(L"RungeKutta4"), 1);
    EXPECT_EQ(method->AddString(nullptr), 0);
    ASSERT_EQ(method->GetStrings().GetSize(), 2);
    EXPECT_STREQ(method->GetStrings()[1]->GetString(), L"RungeKutta4");

    MyString name, value, type;
    EXPECT_EQ(start->GetTexts(name, value, type), 1);
    EXPECT_STREQ(name.GetString(), L"starttime");
    EXPECT_STREQ(value.GetString(), L"0.0");
    EXPECT_STREQ(type.GetString(), L"double");

    ASSERT_EQ(group.GetSettings().GetSize(), 2);
    // The group hands out the very objects it holds, in the order they were added, and remains
    // their owner.
    EXPECT_EQ(group.GetSettings()[0], start);
    EXPECT_EQ(group.GetSettings()[1], method);
}

TEST(ToolSettingsTest, DestroyingTheRootDeletesEveryGroupOnce) {
    // The counter is global, so it is reset in case the test runs more than once in a process.
    g_liveGroups = 0;
    auto* root = new CountedGroup(nullptr, L"model");
    auto* a = new CountedGroup(root, L"a");
    // The pointer need not be kept, since the constructor has already attached the group to root.
    new CountedGroup(root, L"b");
    new CountedGroup(a, L"a1");
    new CountedGroup(a, L"a2");
    a->AddToolSetting(L"x", L"1", L"int")->AddProperty(L"lowerbound", L"0");
    // The groups are model, a, b, a1 and a2; the setting is not counted.
    EXPECT_EQ(g_liveGroups, 5);
    delete root;  // under a memory checker this also shows settings freed once
    // A group left behind would make this positive, and one destroyed twice could make it
    // negative.
    EXPECT_EQ(g_liveGroups, 0);
}
