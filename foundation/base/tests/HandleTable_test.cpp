// The handle table: reuse rules, failure values for indexes that name no
// object, holds that outlive a clear, counted holds, and concurrent holds
// and clears (also run under the thread sanitizer).
#include "foundation/HandleTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {

// An object that counts how many of its kind live and, when asked, reports
// whether its table's lock was free while it was deleted.
struct Tracked {
    static std::atomic<int> alive;
    explicit Tracked(int value) : value(value) { ++alive; }
    ~Tracked() {
        if (report) *report = lockIsFree();
        --alive;
    }
    int value;
    std::atomic<int> users{0};  // kept by CountingHooks
    std::function<bool()> lockIsFree;
    bool* report = nullptr;
};
std::atomic<int> Tracked::alive{0};

// Whether a mutex is free, asked from another thread (asking from the thread
// that may own it would be undefined).
template <class Mutex> std::function<bool()> FreeProbe(Mutex& mutex) {
    return [&mutex] {
        bool free = false;
        std::thread([&] {
            free = mutex.try_lock();
            if (free) mutex.unlock();
        }).join();
        return free;
    };
}

using Table = HandleTable<Tracked>;

std::shared_ptr<Tracked> Make(int value) { return std::make_shared<Tracked>(value); }

TEST(HandleTable, EachReuseRuleFillsTheSlotsItPromises) {
    struct Step {
        char operation;  // 'a' append, 'i' insert lowest, 'h' insert highest, 'c' clear, 'z' clear all
        int argument;    // the index cleared
        int expected;    // the index given (or -1)
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int count;  // slots after the steps
    } cases[] = {
        {"append never fills a hole", {{'a', 0, 0}, {'a', 0, 1}, {'a', 0, 2}, {'c', 1, -1}, {'a', 0, 3}}, 4},
        {"insert fills the lowest hole first",
         {{'a', 0, 0}, {'a', 0, 1}, {'a', 0, 2}, {'c', 2, -1}, {'c', 0, -1}, {'i', 0, 0}, {'i', 0, 2}, {'i', 0, 3}},
         4},
        {"insert without holes appends", {{'i', 0, 0}, {'i', 0, 1}}, 2},
        {"insert highest fills the highest hole first, then appends",
         {{'a', 0, 0}, {'a', 0, 1}, {'a', 0, 2}, {'c', 0, -1}, {'c', 1, -1}, {'h', 0, 1}, {'h', 0, 0}, {'h', 0, 3}},
         4},
        {"clearing all starts over at 0", {{'a', 0, 0}, {'a', 0, 1}, {'z', 0, -1}, {'a', 0, 0}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        for (const Step& step : c.steps) {
            switch (step.operation) {
                case 'a': EXPECT_EQ(table.Append(Make(step.expected)), step.expected); break;
                case 'i': EXPECT_EQ(table.InsertLowest(Make(step.expected)), step.expected); break;
                case 'h': EXPECT_EQ(table.InsertHighest(Make(step.expected)), step.expected); break;
                case 'c': EXPECT_TRUE(table.Clear(step.argument)); break;
                case 'z': table.ClearAll(); break;
            }
        }
        EXPECT_EQ(table.Count(), c.count);
        for (int i = 0; i < table.Count(); ++i) {
            if (std::shared_ptr<Tracked> object = table.Get(i)) {
                EXPECT_EQ(object->value, i);
            }
        }
    }
    EXPECT_EQ(Tracked::alive.load(), 0);
}

TEST(HandleTable, AnIndexThatNamesNoObjectGetsTheFailureValue) {
    Table table;
    table.Append(Make(0));
    table.Append(Make(1));
    table.Clear(1);
    for (int index : {-1, 1, 2, 1 << 30}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(table.Get(index));
        EXPECT_FALSE(table.HoldAt(index));
        bool called = false;
        EXPECT_EQ(table.WithHeld(index, -7, [&](Tracked&) { called = true; return 1; }), -7);
        table.WithHeld(index, [&](Tracked&) { called = true; });
        EXPECT_FALSE(called);
        EXPECT_FALSE(table.Clear(index));
        EXPECT_EQ(table.GetLocked(index), nullptr);
    }
    EXPECT_EQ(table.WithHeld(0, -7, [](Tracked& t) { return t.value + 10; }), 10);
    EXPECT_EQ(table.FindIndex([](const Tracked& t) { return t.value == 0; }), 0);
    EXPECT_EQ(table.FindIndex([](const Tracked& t) { return t.value == 1; }), -1);
}

TEST(HandleTable, ClearIfTakesOnlyTheExpectedObjectAndTellsWhetherAnyIsLeft) {
    Table table;
    std::shared_ptr<Tracked> first = Make(0), second = Make(1);
    table.Append(first);
    table.Append(second);
    bool anyLeft = false;
    EXPECT_FALSE(table.ClearIf(0, second.get(), &anyLeft));  // another object there
    EXPECT_TRUE(anyLeft);
    EXPECT_FALSE(table.ClearIf(0, nullptr, &anyLeft));
    EXPECT_EQ(table.Get(0), first);
    EXPECT_EQ(table.ClearIf(0, first.get(), &anyLeft), first);
    EXPECT_TRUE(anyLeft);
    EXPECT_EQ(table.ClearIf(1, second.get(), &anyLeft), second);
    EXPECT_FALSE(anyLeft);
    EXPECT_EQ(table.Count(), 2);
}

// Holds counted under the table's lock, as a table whose objects must know
// when no one uses them.
struct CountingHooks {
    static std::atomic<int> idle;  // times a count fell to 0
    static void Held(Tracked& t) { t.users.store(t.users.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
    static void Released(Tracked& t) {
        const int users = t.users.load(std::memory_order_relaxed) - 1;
        t.users.store(users, std::memory_order_relaxed);
        if (users == 0) ++idle;
    }
};
std::atomic<int> CountingHooks::idle{0};

using CountedTable = HandleTable<Tracked, std::recursive_mutex, CountingHooks>;

TEST(HandleTable, CountedHoldsBeginAndEndThroughTheHooks) {
    CountedTable table;
    const int index = table.Append(Make(1));
    CountingHooks::idle = 0;
    {
        CountedTable::Hold a = table.HoldAt(index);
        CountedTable::Hold b = table.HoldAt(index);
        EXPECT_EQ(a->users.load(), 2);
        // A nested hold under the table's (recursive) lock.
        std::lock_guard<std::recursive_mutex> lock(table.GetMutex());
        EXPECT_EQ(table.WithHeld(index, 0, [](Tracked& t) { return t.users.load(); }), 3);
        EXPECT_EQ(a->users.load(), 2);
        EXPECT_EQ(CountingHooks::idle.load(), 0);
    }
    EXPECT_EQ(CountingHooks::idle.load(), 1);
    EXPECT_EQ(table.Get(index)->users.load(), 0);
    EXPECT_FALSE(table.HoldAt(index + 1));  // an empty hold counts nothing
    EXPECT_EQ(CountingHooks::idle.load(), 1);
}

TEST(HandleTable, AClearEmptiesTheSlotAtOnceAndTheLastHolderDeletesOutsideTheLock) {
    enum class Last { Hold, SharedReference, ClearResult, ClearAllResult };
    for (Last last : {Last::Hold, Last::SharedReference, Last::ClearResult, Last::ClearAllResult}) {
        SCOPED_TRACE(static_cast<int>(last));
        CountedTable table;
        bool freeAtDeletion = false;
        auto object = std::make_shared<Tracked>(5);
        object->lockIsFree = FreeProbe(table.GetMutex());
        object->report = &freeAtDeletion;
        table.Append(Make(0));
        const int index = table.Append(object);
        object.reset();
        const int before = Tracked::alive.load();

        CountedTable::Hold hold = table.HoldAt(index);
        std::shared_ptr<Tracked> shared = table.Get(index);
        ASSERT_TRUE(hold);
        ASSERT_TRUE(shared);
        if (last != Last::Hold) hold.Release();
        if (last != Last::SharedReference) shared.reset();
        if (last == Last::ClearResult) {
            EXPECT_EQ(table.Clear(index)->value, 5);
        } else if (last == Last::ClearAllResult) {
            EXPECT_EQ(table.ClearAll().size(), 2u);
        } else {
            EXPECT_TRUE(table.Clear(index));
            EXPECT_FALSE(table.Get(index));            // new callers find it cleared
            EXPECT_EQ(Tracked::alive.load(), before);  // the holder still uses it
            if (last == Last::Hold) {
                CountedTable::Hold moved = std::move(hold);
                EXPECT_FALSE(hold);
                EXPECT_EQ(moved->value, 5);
                moved.Release();
                EXPECT_FALSE(moved);
            } else {
                EXPECT_EQ(shared->value, 5);
                shared.reset();
            }
        }
        EXPECT_FALSE(table.Get(index));
        EXPECT_EQ(Tracked::alive.load(), last == Last::ClearAllResult ? before - 2 : before - 1);
        EXPECT_TRUE(freeAtDeletion);
        table.ClearAll();
    }
}

// Threads hold the objects of a table by index while another clears them and
// fills the holes again.
template <class TableType> void HoldWhileClearing(bool counted) {
    TableType table;
    constexpr int kSlots = 4;
    constexpr int kRounds = 400;
    for (int i = 0; i < kSlots; ++i) table.InsertLowest(Make(i));
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};

    std::vector<std::thread> holders;
    for (int t = 0; t < 3; ++t) {
        holders.emplace_back([&, t] {
            int index = t;
            while (!done.load()) {
                index = (index + 1) % kSlots;
                table.WithHeld(index, [&](Tracked& object) {
                    // The object stays whole for the whole call.
                    const int value = object.value;
                    std::this_thread::yield();
                    if (object.value != value || (counted && object.users.load(std::memory_order_relaxed) < 1))
                        ++failures;
                });
                if (std::shared_ptr<Tracked> shared = table.Get(index)) {
                    if (shared->value < 0) ++failures;
                }
            }
        });
    }
    // The clearing thread empties a slot and fills the lowest hole again.
    std::thread clearer([&] {
        for (int round = 0; round < kRounds; ++round) {
            const int index = round % kSlots;
            table.Clear(index);
            if (table.InsertLowest(Make(index)) != index) ++failures;
        }
        done = true;
    });
    clearer.join();
    for (std::thread& holder : holders) holder.join();

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Tracked::alive.load(), kSlots);
    for (int i = 0; i < kSlots; ++i) EXPECT_EQ(table.Get(i)->users.load(), 0);
    table.ClearAll();
    EXPECT_EQ(Tracked::alive.load(), 0);
}

TEST(HandleTable, ConcurrentHoldsAndClearsNeverReachADeletedObject) {
    {
        SCOPED_TRACE("counted holds, recursive mutex");
        HoldWhileClearing<CountedTable>(true);
    }
    {
        SCOPED_TRACE("shared look-ups");
        HoldWhileClearing<HandleTable<Tracked, std::shared_mutex>>(false);
    }
}

}  // namespace
