// The index of the records' storage: levels of disjoint address ranges, each
// naming the lowest slot that holds it.

#include "engine/RecordAddressIndex.h"

#include <algorithm>
#include <set>
#include <utility>

bool RecordAddressIndex::ExtentOf(const SimulationVariable* record, Extent extent, uintptr_t& first,
                                  uintptr_t& end) {
    if (!record || !record->values || record->isString) return false;
    long long count = record->ElementCount();
    if (extent == Extent::Storage && record->capacity > count) count = record->capacity;
    if (count <= 0) return false;
    first = reinterpret_cast<uintptr_t>(record->values);
    end = first + sizeof(double) * static_cast<uintptr_t>(count);
    return end > first;
}

RecordAddressIndex::Level RecordAddressIndex::Build(const MyArray<SimulationVariable*>& table, int begin,
                                                    int end) const {
    Level level;
    level.begin = begin;
    level.end = end;
    // Each extent opens at its first byte and closes at its end; between two
    // neighbouring event addresses the lowest open slot holds the range.
    struct Event {
        uintptr_t at;
        int slot;
        bool opens;
    };
    std::vector<Event> events;
    events.reserve(static_cast<size_t>(end - begin) * 2);
    for (int slot = begin; slot < end; ++slot) {
        uintptr_t first = 0, last = 0;
        if (!ExtentOf(table[slot], extent, first, last)) continue;
        events.push_back({first, slot, true});
        events.push_back({last, slot, false});
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    std::set<int> open;
    for (size_t i = 0; i < events.size();) {
        const uintptr_t at = events[i].at;
        for (; i < events.size() && events[i].at == at; ++i) {
            if (events[i].opens)
                open.insert(events[i].slot);
            else
                open.erase(events[i].slot);
        }
        const int slot = open.empty() ? -1 : *open.begin();
        if (level.segments.empty() || level.segments.back().slot != slot) level.segments.push_back({at, slot});
    }
    return level;
}

void RecordAddressIndex::Update(const MyArray<SimulationVariable*>& table, uint64_t stamp) {
    const int count = table.GetCount();
    if (stamp != builtStamp || count < indexed) {
        levels.clear();
        indexed = 0;
        builtStamp = stamp;
    }
    if (count == indexed) return;
    levels.push_back(Build(table, indexed, count));
    indexed = count;
    // Levels merge while the one before is no larger than the newest, so the
    // sizes halve from the oldest level on and each slot is built again
    // O(log n) times.
    while (levels.size() >= 2) {
        const Level& newest = levels.back();
        const Level& before = levels[levels.size() - 2];
        if (before.end - before.begin > 2 * (newest.end - newest.begin)) break;
        Level merged = Build(table, before.begin, newest.end);
        levels.pop_back();
        levels.back() = std::move(merged);
    }
}

int RecordAddressIndex::Find(const MyArray<SimulationVariable*>& table, const void* address, uint64_t stamp) {
    Update(table, stamp);
    const uintptr_t target = reinterpret_cast<uintptr_t>(address);
    // The levels hold increasing slots: the first that holds the address
    // names the lowest slot.
    for (const Level& level : levels) {
        const auto after = std::upper_bound(level.segments.begin(), level.segments.end(), target,
                                            [](uintptr_t at, const Segment& s) { return at < s.first; });
        if (after == level.segments.begin()) continue;
        const int slot = std::prev(after)->slot;
        if (slot >= 0) return slot;
    }
    return -1;
}
