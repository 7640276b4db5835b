// The index of the records' storage against a walk of the table: overlapping
// records (an array and references to its elements, two references to one
// double), empty and string records, null slots, records appended between
// look-ups (so that its levels build and merge), and changes announced by a
// new stamp.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/RecordAddressIndex.h"

namespace {

using Extent = RecordAddressIndex::Extent;

// The lowest slot whose extent holds the byte, by walking the table.
int LowestHolderByWalk(const MyArray<SimulationVariable*>& table, uintptr_t target, Extent extent) {
    for (int i = 0; i < table.GetCount(); ++i) {
        const SimulationVariable* r = table[i];
        if (!r || !r->values || r->isString) continue;
        long long count = r->ElementCount();
        if (extent == Extent::Storage && r->capacity > count) count = r->capacity;
        const uintptr_t first = reinterpret_cast<uintptr_t>(r->values);
        if (count > 0 && target >= first && target < first + sizeof(double) * uintptr_t(count)) return i;
    }
    return -1;
}

// A table of records over one block of storage, made by a fixed sequence of
// pseudo-random numbers.
struct RecordTableOfIndexTest {
    std::vector<double> storage = std::vector<double>(400, 0.0);
    std::vector<std::unique_ptr<SimulationVariable>> owned;
    MyArray<SimulationVariable*> table;
    uint32_t seed = 12345;

    int Next(int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(below));
    }
    void Append() {
        const int kind = Next(10);
        if (kind == 0) {
            table.Add(nullptr);
            return;
        }
        auto r = std::make_unique<SimulationVariable>();
        const int at = Next(380);
        r->values = storage.data() + at;
        // Mostly single doubles (references), some arrays, some empty or
        // with a larger capacity, and an occasional string constant.
        r->rows = kind <= 5 ? 1 : 1 + Next(12);
        r->columns = kind == 9 ? 0 : 1;
        r->capacity = kind == 8 ? r->rows + Next(6) : 0;
        r->isString = kind == 7 && Next(3) == 0 ? 1 : 0;
        table.Add(r.get());
        owned.push_back(std::move(r));
    }
};

void ExpectIndexEqualsWalk(RecordAddressIndex& index, const RecordTableOfIndexTest& t, Extent extent,
                           uint64_t stamp) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(t.storage.data());
    // Every double of the block and the bytes between, and just outside it.
    for (uintptr_t target = base - 16; target < base + sizeof(double) * t.storage.size() + 16; target += 4)
        ASSERT_EQ(index.Find(t.table, reinterpret_cast<const void*>(target), stamp),
                  LowestHolderByWalk(t.table, target, extent))
            << "byte " << static_cast<long long>(target - base) << " of " << t.table.GetCount() << " records";
}

} // namespace

TEST(RecordAddressIndex, NamesTheLowestRecordThatHoldsAnAddressAsAWalkDoes) {
    for (Extent extent : {Extent::Elements, Extent::Storage}) {
        SCOPED_TRACE(extent == Extent::Elements ? "elements" : "storage");
        RecordTableOfIndexTest t;
        RecordAddressIndex index(extent);
        uint64_t stamp = 0;
        // Appended in batches of 1 to 40 records between look-ups.
        while (t.table.GetCount() < 600) {
            for (int k = 1 + t.Next(40); k > 0; --k)
                t.Append();
            ExpectIndexEqualsWalk(index, t, extent, stamp);
        }
        // Records that change in place, announced by a new stamp.
        for (int round = 0; round < 5; ++round) {
            for (int k = 0; k < 50; ++k) {
                SimulationVariable* r = t.table[t.Next(t.table.GetCount())];
                if (!r) continue;
                r->values = t.storage.data() + t.Next(380);
                r->rows = 1 + t.Next(8);
            }
            t.table[t.Next(t.table.GetCount())] = nullptr;
            ExpectIndexEqualsWalk(index, t, extent, ++stamp);
        }
        // A table that shrank is built again without being told.
        t.table.SetSize(100);
        ExpectIndexEqualsWalk(index, t, extent, stamp);
    }
}

TEST(RecordAddressIndex, AnArrayAndTheReferencesToItsElements) {
    double values[6] = {};
    SimulationVariable array, second, again, text;
    array.values = values;
    array.rows = 6;
    array.columns = 1;
    second.values = again.values = values + 2;
    second.rows = second.columns = again.rows = again.columns = 1;
    text.values = values + 5;
    text.rows = text.columns = 1;
    text.isString = 1;
    MyArray<SimulationVariable*> table;
    table.Add(&second);
    table.Add(&text);
    table.Add(&array);
    table.Add(&again);
    RecordAddressIndex index(Extent::Elements);
    const int expected[6] = {2, 2, 0, 2, 2, 2}; // the element reference before the array
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(index.Find(table, values + k, 0), expected[k]) << k;
    EXPECT_EQ(index.Find(table, values + 6, 0), -1);
    EXPECT_EQ(index.Find(table, nullptr, 0), -1);
}
