// The look-up of the record that holds an address, in a table of records.
//
// The run context answers, for an operand's address, the first record of a
// table (in table order) whose storage holds it: each `mar` and `mra`
// instruction asks it for its array and each model-library call for the room
// of its arrays, so a model of n records and m such instructions would cost
// n x m with a walk of the tables. The index answers in O(log n).
//
// It keeps the table's slots in levels of consecutive slots, older levels
// first, each a sorted list of disjoint address ranges that names the lowest
// slot holding each range; records appended to the table since the last
// look-up become a new level, and levels merge as a binary counter does, so
// that a table built while it is looked up costs O(n log^2 n) in all. A
// change to a record already indexed (its storage moved, its shape changed, a
// slot filled or emptied) must be announced by a new stamp (RunContext's
// RecordsChanged), after which the index is built again at the next look-up.
//
// Used under the tables' own rule: one thread at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/SimulationVariable.h"
#include "foundation/MyArray.h"

class RecordAddressIndex {
public:
    // What a record holds: its rows x columns elements (the holder of an
    // operand), or its whole storage, the capacity when larger (the room of
    // an array). Null records, records without storage and string constants
    // hold nothing.
    enum class Extent { Elements, Storage };

    explicit RecordAddressIndex(Extent extent) : extent(extent) {}

    // The lowest slot of `table` whose extent holds the byte at `address`, -1
    // when none does. `stamp` is the tables' change stamp.
    int Find(const MyArray<SimulationVariable*>& table, const void* address, uint64_t stamp);

    // The extent of a record as [first, end) byte addresses; false when it
    // holds nothing.
    static bool ExtentOf(const SimulationVariable* record, Extent extent, uintptr_t& first, uintptr_t& end);

private:
    // From `first` up to the next segment's first, the lowest slot holding
    // the addresses (-1: none).
    struct Segment {
        uintptr_t first;
        int slot;
    };
    struct Level {
        int begin = 0, end = 0; // its slots
        std::vector<Segment> segments;
    };

    void Update(const MyArray<SimulationVariable*>& table, uint64_t stamp);
    Level Build(const MyArray<SimulationVariable*>& table, int begin, int end) const;

    Extent extent;
    std::vector<Level> levels;
    int indexed = 0;         // slots 0 .. indexed - 1 are in the levels
    uint64_t builtStamp = 0; // the stamp the levels were built under
};
