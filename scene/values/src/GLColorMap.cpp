// Colour maps: the tables of the 17 built-in types from their colour stops,
// the Flag pattern and the Pink formula; names and the choice list.
#include "scene/GLColorMap.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Table = std::array<uint32_t, GLColorMap::kEntries>;

// Supplies 256-step colour tables chosen by a type number. The tables of types 0 to 16 are
// computed together on first use, mostly by interpolating between stops in ApplyColorStops, and
// are then shared read-only; SetType copies one into the object's own table. The type number ties
// everything together: it indexes the built-in tables and the canonical names, and the accepted
// names and menu choices carry it. Type 17 has no built-in table, so selecting it keeps the
// present entries, which ApplyColorStops can replace.
struct Stop {
    int position;
    int red, green, blue;
};

// Splits the stops into the parallel arrays that ApplyColorStops takes. Positions must not descend
// and must stay within 0..255, or the table is filled only up to the offending stop.
void FromStops(Table& table, const std::vector<Stop>& stops) {
    std::vector<uint32_t> colors;
    std::vector<int> positions;
    for (const Stop& s : stops) {
        colors.push_back(GLColorMap::MakeEntry(s.red, s.green, s.blue));
        positions.push_back(s.position);
    }
    GLColorMap::ApplyColorStops(table.data(), colors.data(), (int)colors.size(), positions.data(),
                                (int)positions.size());
}

void CreateHsvColorMap(Table& t) {
    FromStops(t, {{0, 255, 0, 0}, {42, 255, 255, 0}, {85, 0, 255, 0}, {127, 0, 255, 255},
                  {169, 0, 0, 255}, {213, 255, 0, 255}, {255, 255, 0, 0}});
}

void CreateHotColorMap(Table& t) {
    FromStops(t, {{0, 0, 0, 0}, {95, 255, 0, 0}, {191, 255, 255, 0}, {255, 255, 255, 255}});
}

void CreateGrayColorMap(Table& t) { FromStops(t, {{0, 0, 0, 0}, {255, 255, 255, 255}}); }

void CreateBoneColorMap(Table& t) {
    FromStops(t, {{0, 0, 0, 0}, {91, 81, 81, 113}, {195, 162, 193, 194}, {255, 255, 255, 255}});
}

void CreateCopperColorMap(Table& t) { FromStops(t, {{0, 0, 0, 0}, {192, 255, 161, 102}, {255, 255, 199, 126}}); }

// Each channel is sqrt((2 * gray + hot) / 3) on a scale of 256, truncated. A gray byte of 64 with
// a hot byte of 0 gives sqrt(0.5 / 3) * 256 = 104.5, so 104; two bytes of 255 give 255, so the
// mask cuts nothing off.
void CreatePinkColorMap(Table& t, const Table& gray, const Table& hot) {
    for (int i = 0; i < GLColorMap::kEntries; ++i) {
        int channels[3];
        for (int c = 0; c < 3; ++c) {
            double g = (double)((gray[i] >> (8 * c)) & 0xFF) * 0.00390625;
            double h = (double)((hot[i] >> (8 * c)) & 0xFF) * 0.00390625;
            double v = std::sqrt((g + g + h) / 3.0) * 256.0;
            channels[c] = (int)v & 0xFF;
        }
        t[i] = GLColorMap::MakeEntry(channels[0], channels[1], channels[2]);
    }
}

void CreateFlagColorMap(Table& t) {
    const uint32_t pattern[4] = {GLColorMap::MakeEntry(255, 0, 0), GLColorMap::MakeEntry(255, 255, 255),
                                 GLColorMap::MakeEntry(0, 0, 255), GLColorMap::MakeEntry(0, 0, 0)};
    for (int i = 0; i < GLColorMap::kEntries; ++i) t[i] = pattern[i % 4];
}

// Two stops of equal colour, at 16k and 16k + 15, make each band flat. The next band starts one
// entry later, which leaves no room for blending.
void CreateVGAColorMap(Table& t) {
    const int colors[16][3] = {{255, 255, 255}, {191, 191, 191}, {255, 0, 0},   {255, 255, 0},
                               {0, 255, 0},     {0, 255, 255},   {0, 0, 255},   {255, 0, 255},
                               {0, 0, 0},       {127, 127, 127}, {127, 0, 0},   {127, 127, 0},
                               {0, 127, 0},     {0, 127, 127},   {0, 0, 127},   {127, 0, 127}};
    std::vector<Stop> stops;
    for (int k = 0; k < 16; ++k) {
        stops.push_back({16 * k, colors[k][0], colors[k][1], colors[k][2]});
        stops.push_back({16 * k + 15, colors[k][0], colors[k][1], colors[k][2]});
    }
    FromStops(t, stops);
}

void CreateJetColorMap(Table& t) {
    FromStops(t, {{0, 0, 0, 191}, {31, 0, 0, 255}, {95, 0, 255, 255}, {159, 255, 255, 0}, {223, 255, 0, 0},
                  {255, 127, 0, 0}});
}

void CreatePrismColorMap(Table& t) {
    const int cycle[6][3] = {{255, 0, 0}, {255, 127, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {170, 0, 255}};
    std::vector<Stop> stops;
    for (int k = 0; k < 17; ++k) {
        // Stops fall on 0, 15, 31 and so on, so that the seventeenth lands exactly on 255. Without
        // the special case the first would be at -1 and ApplyColorStops would give up at once.
        int position = k == 0 ? 0 : 16 * k - 1;
        stops.push_back({position, cycle[k % 6][0], cycle[k % 6][1], cycle[k % 6][2]});
    }
    FromStops(t, stops);
}

void CreateCoolColorMap(Table& t) { FromStops(t, {{0, 0, 255, 255}, {255, 255, 0, 255}}); }
void CreateAutumnColorMap(Table& t) { FromStops(t, {{0, 255, 0, 0}, {255, 255, 255, 0}}); }
void CreateSpringColorMap(Table& t) { FromStops(t, {{0, 255, 0, 255}, {255, 255, 255, 0}}); }
void CreateWinterColorMap(Table& t) { FromStops(t, {{0, 0, 0, 255}, {255, 0, 255, 127}}); }
void CreateSummerColorMap(Table& t) { FromStops(t, {{0, 0, 127, 102}, {255, 255, 255, 102}}); }

// Stops one entry apart, such as 170 and 171, make hard edges, and pairs of equal colour make flat
// bands. Entries after 239 repeat the last colour.
void CreateHeightColorMap(Table& t) {
    FromStops(t, {{0, 0, 0, 0},
                  {85, 0, 0, 255},
                  {102, 0, 51, 255},
                  {170, 0, 255, 255},
                  {171, 0, 102, 51},
                  {187, 0, 102, 51},
                  {188, 71, 178, 71},
                  {204, 71, 178, 71},
                  {205, 255, 255, 255},
                  {221, 255, 255, 255},
                  {222, 178, 174, 71},
                  {238, 178, 174, 71},
                  {239, 102, 42, 0}});
}

void CreateRainbowColorMap(Table& t) {
    FromStops(t, {{0, 255, 0, 0}, {51, 255, 127, 0}, {102, 255, 255, 0}, {153, 0, 255, 0}, {204, 0, 0, 255},
                  {255, 170, 0, 255}});
}

// The tables of types 0..16, built once and only read afterwards.
const std::array<Table, 17>& BuiltInTables() {
    // A local static is initialised on the first call only, even when several threads arrive
    // together.
    static const std::array<Table, 17> tables = [] {
        std::array<Table, 17> t{};
        CreateHsvColorMap(t[0]);
        CreateHotColorMap(t[1]);
        CreateGrayColorMap(t[2]);
        CreateBoneColorMap(t[3]);
        CreateCopperColorMap(t[4]);
        // Reads the finished gray and hot tables, so it must come after t[2] and t[1] are filled.
        CreatePinkColorMap(t[5], t[2], t[1]);
        CreateFlagColorMap(t[6]);
        CreateVGAColorMap(t[7]);
        CreateJetColorMap(t[8]);
        CreatePrismColorMap(t[9]);
        CreateCoolColorMap(t[10]);
        CreateAutumnColorMap(t[11]);
        CreateSpringColorMap(t[12]);
        CreateWinterColorMap(t[13]);
        CreateSummerColorMap(t[14]);
        CreateHeightColorMap(t[15]);
        CreateRainbowColorMap(t[16]);
        return t;
    }();
    return tables;
}

// Indexed by type. Each of these names also appears in kAcceptedNames with the same number, which
// lets a name from GetTypeName be read back; keep the two lists in step.
const wchar_t* const kCanonicalNames[GLColorMap::kTypeCount] = {
    L"Hsv",    L"Temperature", L"Gray",   L"Skeleton", L"Copper", L"Pink",   L"Flag",    L"VGA",
    L"Height2", L"Prism",      L"Cool",   L"Autumn",   L"Spring", L"Winter", L"Summer",  L"Height1",
    L"Rainbow", L"User"};

struct AcceptedName {
    const wchar_t* name;
    GLColorMapType type;
};

// Several names may lead to one type. "Unknown", which GetTypeName gives for a number out of
// range, reads back as type 8.
const AcceptedName kAcceptedNames[] = {
    {L"Hsv", 0},      {L"Hot", 1},     {L"Temperature", 1}, {L"Gray", 2},    {L"Bone", 3},
    {L"Skeleton", 3}, {L"Copper", 4},  {L"Pink", 5},        {L"Flag", 6},    {L"VGA", 7},
    {L"Jet", 8},      {L"Height2", 8}, {L"Unknown", 8},     {L"Prism", 9},   {L"Cool", 10},
    {L"Autumn", 11},  {L"Spring", 12}, {L"Winter", 13},     {L"Summer", 14}, {L"Height", 15},
    {L"Height1", 15}, {L"Rainbow", 16}, {L"User", 17}};

struct Choice {
    const wchar_t* name;
    GLColorMapType type;
};

// Display names only: "Height 1" and "Height 2", with a space, are not in kAcceptedNames, so a
// selection has to be carried by its type.
const Choice kChoices[] = {{L"Hsv", 0},       {L"Temperature", 1}, {L"Gray", 2},   {L"Skeleton", 3},
                           {L"Height 1", 15}, {L"Height 2", 8},    {L"Rainbow", 16}};

}  // namespace

GLColorMap::GLColorMap() : type(0), table{} { SetType(1); }

void GLColorMap::CopyFrom(const GLColorMap& other) {
    if (&other == this) return;
    type = other.type;
    std::memcpy(table, other.table, sizeof(table));
}

// The number is stored even when no built-in table belongs to it; the entries then stay as they
// were.
void GLColorMap::SetType(int newType) {
    type = newType;
    if (newType < 0 || newType > 16) return;
    const Table& built = BuiltInTables()[newType];
    std::memcpy(table, built.data(), sizeof(table));
}

// A null, empty or unrecognised name changes nothing. Case is ignored.
void GLColorMap::SetTypeByName(const MyString& name) {
    if (!name.GetString() || name.IsEmpty()) return;
    for (const AcceptedName& accepted : kAcceptedNames) {
        if (name.CompareNoCase(accepted.name) == 0) {
            SetType(accepted.type);
            return;
        }
    }
}

void GLColorMap::GetTypeName(MyString& out) const {
    out.AssignWide(type >= 0 && type < kTypeCount ? kCanonicalNames[type] : L"Unknown");
}

uint32_t GLColorMap::GetColor(int index) const {
    if (index < 0) index = 0;
    if (index > kEntries - 1) index = kEntries - 1;
    return table[index];
}

// Appends the choices to both arrays in step. The result counts from the first choice added here,
// not from the start of the arrays, and is 0 also when the current type is not offered, such as 4.
// The strings are allocated here and not deleted here.
int GLColorMap::FillChoiceList(MyArray<MyString*>& names, MyArray<GLColorMapType>& types) const {
    int current = 0;
    int position = 0;
    for (const Choice& choice : kChoices) {
        names.Add(new MyString(choice.name));
        types.Add(choice.type);
        if (choice.type == type) current = position;
        ++position;
    }
    return current;
}

// Interpolates linearly from stop to stop. If the first stop lies above 0, its colour also fills
// the entries before it. Mismatched counts, null arrays or no stops leave the table untouched.
void GLColorMap::ApplyColorStops(uint32_t* table, const uint32_t* colors, int colorCount, const int* positions,
                                 int positionCount) {
    if (colorCount <= 0 || colorCount != positionCount || !colors || !positions) return;
    table[0] = colors[0] & 0xFFFFFF;
    int prev = 0;
    for (int i = 0; i < colorCount; ++i) {
        int position = positions[i];
        // Gives up at a descending or too large position: the entries written so far stay, and the
        // rest are not filled. A repeated position passes, but its colour is ignored because n is
        // 0.
        if (position > 255 || position < prev) return;
        int n = position - prev;
        uint32_t start = table[prev];
        uint32_t end = colors[i] & 0xFFFFFF;
        for (int j = 1; j <= n; ++j) {
            // The stop's own entry gets its exact colour, free of rounding, and the next segment
            // starts from it.
            if (j == n) {
                table[prev + j] = end;
                continue;
            }
            double t = (double)j / (double)n;
            int channels[3];
            for (int c = 0; c < 3; ++c) {
                double s = (double)((start >> (8 * c)) & 0xFF);
                double e = (double)((end >> (8 * c)) & 0xFF);
                // Truncates toward zero: halfway from 0 to 255 is 127.5, stored as 127.
                channels[c] = (int)((e - s) * t + s);
            }
            table[prev + j] = MakeEntry(channels[0], channels[1], channels[2]);
        }
        prev = position;
    }
    for (int k = prev + 1; k < kEntries; ++k) table[k] = table[prev];
}

// Replaces entries of this map's own table; the type number is not changed.
void GLColorMap::ApplyColorStops(const MyArray<uint32_t>& colors, const MyArray<int>& positions) {
    ApplyColorStops(table, colors.GetData(), colors.GetCount(), positions.GetData(), positions.GetCount());
}
