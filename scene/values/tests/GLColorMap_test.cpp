// Colour maps: every built-in table against the tables computed by numpy from
// the same stops (tests/data/colormap_reference.py), listed entries, names and
// the choice list.
#include "scene/GLColorMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TestData.h"

namespace {

// Checks GLColorMap by setting a type and comparing the 256 entries it yields with a reference
// text file, with hand-listed colours or with a copy. ReadReference turns each line of that file
// into a Reference, Rgb packs expected colours through the class's own MakeEntry so that the
// hand-listed cases don't depend on the channel order, and TypeName converts a map's name for
// comparison. The tests share no maps, so they can run in any order. Inside a test the order of
// calls matters, because several checks look at what an earlier SetType left in the table.
struct Reference {
    int type;
    std::string name;
    std::vector<uint32_t> entries;
};

// Fields are separated by white space: type, name, then the entries, so a name can't contain a
// space. A file that can't be opened gives an empty vector rather than an error, which the caller
// catches by its count.
std::vector<Reference> ReadReference() {
    std::ifstream in(testing_support::TestDataFile(__FILE__, "colormap_reference.txt"));
    std::vector<Reference> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Reference r;
        fields >> r.type >> r.name;
        uint32_t e;
        while (fields >> e) r.entries.push_back(e);
        out.push_back(r);
    }
    return out;
}

uint32_t Rgb(int r, int g, int b) { return GLColorMap::MakeEntry(r, g, b); }

std::wstring TypeName(const GLColorMap& map) {
    MyString out;
    map.GetTypeName(out);
    return out.GetString();
}

}  // namespace

TEST(GLColorMapTest, EveryTableEqualsTheNumpyTable) {
    std::vector<Reference> reference = ReadReference();
    ASSERT_EQ(17u, reference.size());
    for (const Reference& r : reference) {
        // ASSERT rather than EXPECT, since the loop below indexes up to 255 and would read past
        // the end of a shorter vector.
        ASSERT_EQ(256u, r.entries.size()) << r.name;
        GLColorMap map;
        map.SetType(r.type);
        // Widens the name character by character, which gives the right text for ASCII names.
        EXPECT_EQ(std::wstring(r.name.begin(), r.name.end()), TypeName(map));
        for (int i = 0; i < 256; ++i) {
            ASSERT_EQ(r.entries[i], map.GetColorTable()[i]) << r.name << " entry " << i;
        }
    }
}

TEST(GLColorMapTest, ListedEntries) {
    // Pairs of neighbouring entries pin the band edges: in type 7 entries 0 and 15 agree and 16
    // starts the next colour, and in type 6 the single blue entry 6 lies between white and black.
    struct Case {
        int type;
        int index;
        uint32_t expected;
    } cases[] = {
        {1, 95, Rgb(255, 0, 0)},    {1, 191, Rgb(255, 255, 0)}, {1, 1, Rgb(2, 0, 0)},
        {15, 239, Rgb(102, 42, 0)}, {15, 255, Rgb(102, 42, 0)}, {15, 170, Rgb(0, 255, 255)},
        {9, 255, Rgb(0, 0, 255)},   {9, 79, Rgb(170, 0, 255)},  {7, 0, Rgb(255, 255, 255)},
        {7, 15, Rgb(255, 255, 255)}, {7, 16, Rgb(191, 191, 191)}, {7, 31, Rgb(191, 191, 191)},
        {7, 255, Rgb(127, 0, 127)}, {6, 5, Rgb(255, 255, 255)}, {6, 6, Rgb(0, 0, 255)},
        {6, 7, Rgb(0, 0, 0)},       {5, 0, Rgb(0, 0, 0)},       {5, 1, Rgb(18, 13, 13)},
        {5, 255, Rgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        GLColorMap map;
        map.SetType(c.type);
        EXPECT_EQ(c.expected, map.GetColor(c.index)) << "type " << c.type << " entry " << c.index;
    }
    GLColorMap gray;
    gray.SetType(2);
    for (int k = 0; k < 256; ++k) ASSERT_EQ(Rgb(k, k, k), gray.GetColor(k));
    // Indices outside the table are clamped to its ends: -5 reads entry 0, while 256 and 1000 read
    // entry 255.
    EXPECT_EQ(gray.GetColor(0), gray.GetColor(-5));
    EXPECT_EQ(gray.GetColor(255), gray.GetColor(256));
    EXPECT_EQ(gray.GetColor(255), gray.GetColor(1000));
}

// Name -> type (or unchanged when -1); the map starts as type 4.
TEST(GLColorMapTest, NamesAreMatchedWithoutCase) {
    // No row expects type 4, so a name that was ignored can't be mistaken for a match. The label
    // "Height 1" of the choice list isn't accepted as a name, but "height1" is.
    struct Case {
        const wchar_t* name;
        int type;
    } cases[] = {
        {L"hot", 1},     {L"HOT", 1},     {L"Temperature", 1}, {L"bone", 3},    {L"height", 15},
        {L"height1", 15}, {L"Jet", 8},    {L"Unknown", 8},     {L"user", 17},   {L"Height 1", -1},
        {L"Height 2", -1}, {L"", -1},     {L"Magma", -1},
    };
    for (const Case& c : cases) {
        GLColorMap map;
        map.SetType(4);
        map.SetTypeByName(MyString(c.name));
        EXPECT_EQ(c.type < 0 ? 4 : c.type, map.GetType()) << std::wstring(c.name);
    }
    GLColorMap map;
    map.SetTypeByName(MyString(L"Unknown"));
    // Names don't round-trip: "Unknown" selects type 8 in the table above, and that type calls
    // itself "Height2".
    EXPECT_EQ(L"Height2", TypeName(map));
}

TEST(GLColorMapTest, UserAndOutOfRangeTypesKeepTheTable) {
    GLColorMap map;
    // Entry 6 of this table is blue between white and black, so a table rebuilt or cleared by the
    // later types would show.
    map.SetType(6);
    for (int type : {17, 18, -1}) {
        map.SetType(type);
        EXPECT_EQ(type, map.GetType());
        EXPECT_EQ(Rgb(0, 0, 255), map.GetColor(6));
        EXPECT_EQ(type == 17 ? L"User" : L"Unknown", TypeName(map));
    }
    // The loop ended with type -1. Type 17 builds no table of its own, so the copy can match only
    // if CopyFrom takes the entries along with the type.
    map.SetType(17);
    GLColorMap copy;
    copy.CopyFrom(map);
    EXPECT_EQ(17, copy.GetType());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(map.GetColor(i), copy.GetColor(i));
}

TEST(GLColorMapTest, ChoiceList) {
    struct Case {
        int type;
        int position;
    } cases[] = {{15, 4}, {8, 5}, {9, 0}, {0, 0}, {16, 6}, {1, 1}};
    for (const Case& c : cases) {
        GLColorMap map;
        map.SetType(c.type);
        MyDeepDeleteArray<MyString*> names;
        MyArray<GLColorMapType> types;
        EXPECT_EQ(c.position, map.FillChoiceList(names, types)) << c.type;
        ASSERT_EQ(7, names.GetCount());
        ASSERT_EQ(7, types.GetCount());
        EXPECT_STREQ(L"Height 1", names[4]->GetString());
        EXPECT_EQ(15, types[4]);
    }
}

TEST(GLColorMapTest, ColourStopsThatRunBackwardsEndTheFill) {
    GLColorMap map;
    // The gray table is a known background: an entry k that the fill doesn't reach still reads (k,
    // k, k).
    map.SetType(2);
    MyArray<uint32_t> colors;
    MyArray<int> positions;
    colors.Add(Rgb(10, 20, 30));
    positions.Add(0);
    colors.Add(Rgb(110, 20, 30));
    positions.Add(100);
    colors.Add(Rgb(1, 1, 1));
    positions.Add(50);  // below the one before: nothing from here on
    map.ApplyColorStops(colors, positions);
    EXPECT_EQ(Rgb(10, 20, 30), map.GetColor(0));
    // Halfway between the stops at 0 and 100, red is 10 + (110 - 10) * 50 / 100 = 60.
    EXPECT_EQ(Rgb(60, 20, 30), map.GetColor(50));
    EXPECT_EQ(Rgb(110, 20, 30), map.GetColor(100));
    EXPECT_EQ(Rgb(101, 101, 101), map.GetColor(101));  // the gray table stays

    // Three colours against one position: the lists differ in length, so nothing is applied and
    // entry 0 stays black instead of becoming (10, 20, 30).
    MyArray<int> shorter;
    shorter.Add(0);
    map.SetType(2);
    map.ApplyColorStops(colors, shorter);
    EXPECT_EQ(Rgb(0, 0, 0), map.GetColor(0));
}
