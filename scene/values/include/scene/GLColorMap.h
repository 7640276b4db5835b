// Colour maps: a map type and a table of 256 colours computed from it.
//
// An entry holds red in bits 0-7, green in bits 8-15 and blue in bits 16-23;
// bits 24-31 are 0. A mesh turns a scalar into an index 0..255 and draws with
// that entry's colour. Tables are computed once per type and shared read-only;
// a map copies its type's table when the type is set, so a lookup is one
// index into the map's own table.
//
// Types 0 to 16 have fixed tables; 17 ("User") and numbers outside 0..17 keep
// whatever the table held before.
#pragma once

#include <cstdint>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

using GLColorMapType = int32_t;

class GLColorMap {
public:
    static constexpr int kEntries = 256;
    static constexpr int kTypeCount = 18;  // 0 .. 17
    static constexpr GLColorMapType kUserType = 17;

    GLColorMap();  // type 1 ("Temperature")

    // Copies the type and all entries; nothing is recomputed.
    void CopyFrom(const GLColorMap& other);
    // Stores the number, then builds its table when it is 0..16.
    void SetType(int newType);
    // The canonical or accepted name, without regard to case; a name that
    // matches nothing (or an empty one) changes nothing. "Unknown" selects 8.
    void SetTypeByName(const MyString& name);
    // The canonical name; "Unknown" for numbers outside 0..17.
    void GetTypeName(MyString& out) const;
    GLColorMapType GetType() const { return type; }
    const uint32_t* GetColorTable() const { return table; }
    // The entry, the index limited to 0..255.
    uint32_t GetColor(int index) const;
    // Appends the seven maps offered for choice (names owned by the caller's
    // list from then on) and returns the position of the current type among
    // them, 0 when it is not offered.
    int FillChoiceList(MyArray<MyString*>& names, MyArray<GLColorMapType>& types) const;

    // Fills a table from colour stops (colours as entries, positions as
    // indices, in order): entries between two stops are interpolated, channel
    // by channel, truncated toward zero; a stop above 255 or below the one
    // before ends the fill; after the last stop the table keeps its colour.
    // Empty lists or lists of different lengths change nothing.
    static void ApplyColorStops(uint32_t* table, const uint32_t* colors, int colorCount, const int* positions,
                                int positionCount);
    void ApplyColorStops(const MyArray<uint32_t>& colors, const MyArray<int>& positions);

    static uint32_t MakeEntry(int red, int green, int blue) {
        return (uint32_t)(red & 0xFF) | ((uint32_t)(green & 0xFF) << 8) | ((uint32_t)(blue & 0xFF) << 16);
    }

private:
    GLColorMapType type;
    uint32_t table[kEntries];
};
