/*
 * Pins down how MyArray sizes its block, keeps its elements in order and settles who frees what,
 * mostly by checking count, capacity, data pointer and contents after a call. Prepare brings an
 * int array to a known grow step, capacity and count before the call under test. The deletion
 * tests share g_deleted, through which destroyed Tracked objects report their ids, so it has to
 * point at a living vector for as long as such objects can die.
 */
#include "foundation/MyArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {

// An array of ints with a given grow step, capacity and count.
void Prepare(MyArray<int>& a, int growBy, int capacity, int count) {
    a.RemoveAll();
    a.SetGrowBy(growBy);
    // Growth lands strictly above the need, hence the one less: with step 16 a need of 31 gives
    // 32, while a need of 32 would give 48.
    a.EnsureCapacity(capacity - 1);  // target(capacity - 1) == capacity for a multiple
    ASSERT_EQ(a.GetCapacity(), capacity);
    // Values start at 100 so that none can be mistaken for its index; the callers check for i +
    // 100.
    for (int i = 0; i < count; ++i) a.Add(i + 100);
    ASSERT_EQ(a.GetCapacity(), capacity);
    ASSERT_EQ(a.GetSize(), count);
}

}  // namespace

TEST(MyArrayTest, DefaultArrayGrowsTwoSlotsAtATime) {
    MyArray<int> a;
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
    std::vector<int> capacities;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.Add(i * 10), i);
        capacities.push_back(a.GetCapacity());
    }
    // The capacity after each Add: the first one creates a block of 2, and the third, fifth and
    // seventh find the block full and add one step.
    EXPECT_EQ(capacities, (std::vector<int>{2, 2, 4, 4, 6, 6, 8, 8}));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a[i], i * 10);
}

TEST(MyArrayTest, GrowthTargetIsNextMultipleStrictlyAboveNeed) {
    struct Case {
        int growBy;
        int need;
        int capacity;
    };
    // The capacity is (need / growBy + 1) * growBy in whole numbers. Need 16 with step 16 gives (1
    // + 1) * 16 = 32, and need 15 gives (0 + 1) * 16 = 16.
    const Case cases[] = {{16, 16, 32}, {16, 15, 16}, {16, 0, 16}, {1, 5, 6}, {10, 10, 20}, {4096, 1, 4096}};
    for (const Case& c : cases) {
        MyArray<int> a;
        a.SetGrowBy(c.growBy);
        // RemoveAll keeps the grow step but leaves no block, so EnsureCapacity starts from
        // capacity 0 whatever SetGrowBy did.
        a.RemoveAll();
        EXPECT_EQ(a.EnsureCapacity(c.need), 1);
        EXPECT_EQ(a.GetCapacity(), c.capacity) << "grow step " << c.growBy << " need " << c.need;
    }
}

TEST(MyArrayTest, FullArrayWithGrowStepTenGrowsToTwenty) {
    MyArray<int> a;
    Prepare(a, 10, 10, 10);
    EXPECT_EQ(a.Add(7), 10);
    // With ten of ten slots used, the need is 10 and the target 10 / 10 + 1 = 2 steps of ten.
    EXPECT_EQ(a.GetCapacity(), 20);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], i + 100);
}

namespace {

// Grow step 0 is set by owners that must never grow (the setters ignore
// values <= 0), so the test reaches the field directly.
struct FixedArray : MyArray<int> {
    void RefuseGrowth() { growBy = 0; }
};

}  // namespace

TEST(MyArrayTest, AddOnFullArrayWithGrowStepZeroFails) {
    FixedArray a;
    a.Add(1);
    a.Add(2);
    // Comes after the two Adds, which still need the first block of two slots; the array is now
    // exactly full, so the next element needs growth.
    a.RefuseGrowth();
    int capacity = a.GetCapacity();
    EXPECT_EQ(a.Add(3), -1);
    EXPECT_EQ(a.GetCapacity(), capacity);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.InsertAt(0, 9), -1);
    // The refused InsertAt must fail before it shifts anything, otherwise the first element would
    // be gone.
    EXPECT_EQ(a[0], 1);
}

TEST(MyArrayTest, SetSizeFollowsGrowAndShrinkRules) {
    struct Case {
        const char* what;
        int growBy, capacity, count;  // before
        int n, newGrowBy;             // call
        int capacityAfter;
    };
    // A new grow step of 0 keeps the current one. Growth starts as soon as n reaches the capacity,
    // so 16 in a block of 16 moves to 32 and 15 stays. Shrinking compares the spare room before
    // the call with the grow step: 20 of 32 used leaves 12, less than 16, and the block stays; 16
    // of 32 leaves 16, and the block is cut to exactly n.
    const Case cases[] = {
        {"grow to a full step", 16, 16, 1, 16, 0, 32},
        {"grow within the block", 16, 16, 1, 15, 0, 16},
        {"shrink with little spare room keeps block", 16, 32, 20, 5, 0, 32},
        {"shrink with a step of spare room fits", 16, 32, 16, 5, 0, 5},
        {"trash can of 3 in 10 keeps block", 10, 10, 3, 0, 10, 10},
        {"trash can of 12 in 40 shrinks to nothing", 10, 40, 12, 0, 10, 0},
        {"new grow step applies to growth", 1, 2, 2, 5, 8, 8},
    };
    for (const Case& c : cases) {
        MyArray<int> a;
        Prepare(a, c.growBy, c.capacity, c.count);
        EXPECT_EQ(a.SetSize(c.n, c.newGrowBy), 1) << c.what;
        EXPECT_EQ(a.GetSize(), c.n) << c.what;
        EXPECT_EQ(a.GetCapacity(), c.capacityAfter) << c.what;
        // Slots that growth adds behind the old count are not compared; just the elements present
        // both before and after must be unchanged.
        int kept = std::min(c.n, c.count);
        for (int i = 0; i < kept; ++i) EXPECT_EQ(a[i], i + 100) << c.what;
    }
}

TEST(MyArrayTest, EmptyTrashCanWithoutBlockGetsTenSlots) {
    MyArray<int> a;
    // Size 0 meets capacity 0 here, which counts as growth and gives one step of ten. The same
    // call on a block with enough spare room releases it instead, as the table in the test before
    // shows.
    EXPECT_EQ(a.SetSize(0, 10), 1);
    EXPECT_EQ(a.GetCapacity(), 10);
    EXPECT_NE(a.GetData(), nullptr);
}

TEST(MyArrayTest, SetGrowByGrowsOnlyAFullArray) {
    MyArray<int> a;
    Prepare(a, 4, 4, 4);
    // Four of four slots are used, so the new step takes effect at once: 4 / 8 + 1 = 1 step of
    // eight. The call with 100 then finds spare room and merely stores the step.
    a.SetGrowBy(8);
    EXPECT_EQ(a.GetCapacity(), 8);
    EXPECT_EQ(a.GetSize(), 4);
    a.SetGrowBy(100);
    EXPECT_EQ(a.GetCapacity(), 8);
    EXPECT_EQ(a.GetGrowBy(), 100);
}

TEST(MyArrayTest, CopyAtCutsOrExtends) {
    MyArray<int> longer;
    for (int i = 0; i < 6; ++i) longer.Add(i);
    MyArray<int> shorter;
    shorter.Add(40);
    shorter.Add(41);

    // The copy ends the array at index plus source count: 0 + 2 cuts six elements to two, and 2 +
    // 2 below extends two to four.
    EXPECT_EQ(longer.CopyAt(&shorter, 0), 1);
    EXPECT_EQ(longer.GetSize(), 2);
    EXPECT_EQ(longer[0], 40);
    EXPECT_EQ(longer[1], 41);

    EXPECT_EQ(longer.CopyAt(&shorter, 2), 1);
    EXPECT_EQ(longer.GetSize(), 4);
    EXPECT_EQ(longer[3], 41);

    // Null source and self copies change nothing.
    EXPECT_EQ(longer.CopyAt(nullptr, 0), 0);
    EXPECT_EQ(longer.CopyAt(&longer, 0), 0);
    EXPECT_EQ(longer.GetSize(), 4);
}

TEST(MyArrayTest, AttachOfOwnBlockDoesNotFreeIt) {
    MyArray<int> a;
    a.Add(1);
    a.Add(2);
    int* block = a.GetData();
    // Attach has to notice that it is handed the block it already holds. Freeing the old block
    // first would leave the array reading released memory in the last check.
    a.Attach(block, 2, 0, 1);
    EXPECT_EQ(a.GetData(), block);
    EXPECT_EQ(a.GetCapacity(), 2);
    EXPECT_EQ(a[1], 2);
}

TEST(MyArrayTest, ForeignBlockIsCopiedBeforeGrowing) {
    int foreign[3] = {7, 8, 9};
    MyArray<int> a;
    // The last argument 0 says that the array does not own the block. This one lives on the stack
    // and cannot be reallocated, so the Add on the full array must move to a block of its own and
    // take ownership of that.
    a.Attach(foreign, 3, 3, 0);
    EXPECT_EQ(a.OwnsItems(), 0);
    EXPECT_EQ(a.Add(10), 3);
    EXPECT_NE(a.GetData(), foreign);
    EXPECT_EQ(a.OwnsItems(), 1);
    EXPECT_EQ(foreign[2], 9);
    EXPECT_EQ(a[0], 7);
    EXPECT_EQ(a[3], 10);
}

TEST(MyArrayTest, RemoveAllKeepsGrowStep) {
    MyArray<int> a;
    a.SetSize(3, 7);
    a.RemoveAll();
    EXPECT_EQ(a.GetData(), nullptr);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetGrowBy(), 7);
    EXPECT_EQ(a.OwnsItems(), 1);
}

TEST(MyArrayTest, InsertRemoveFindAndAppend) {
    MyArray<int> a;
    for (int v : {1, 2, 3}) a.Add(v);
    EXPECT_EQ(a.InsertAt(1, 9), 1);
    EXPECT_EQ(a.InsertAt(6, 5), 6);  // beyond the count: stored at 6, count 7
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 9);
    EXPECT_EQ(a[2], 2);
    EXPECT_EQ(a[6], 5);
    EXPECT_EQ(a.RemoveAt(1), 1);
    EXPECT_EQ(a[1], 2);
    // Six elements are left after the removal above, so index 6 is already one past the end and
    // nothing is removed.
    EXPECT_EQ(a.RemoveAt(6), 0);
    EXPECT_EQ(a.Find(3), 2);
    EXPECT_EQ(a.Find(42), -1);
    EXPECT_EQ(a.Contains(5), 1);

    MyArray<int> b;
    b.Add(11);
    EXPECT_EQ(b.AppendArray(a), 1);
    EXPECT_EQ(b.GetSize(), 7);
    EXPECT_EQ(b[1], 1);
    // Source and target are the same array: the count to copy must be taken before it changes, and
    // the source has to be found again if growing moves the block. Seven elements become fourteen,
    // with the second copy starting at index 7.
    EXPECT_EQ(b.AppendArray(b), 1);
    EXPECT_EQ(b.GetSize(), 14);
    EXPECT_EQ(b[7], 11);
}

// An array whose removals move the shorter side: a removal near the front
// moves the elements before it, the rest stays where it is in the block;
// the order is that of a plain list through removals anywhere, appends,
// inserts, growth, shrinking and an attached block.
TEST(MyArrayTest, RemovalsThatMoveTheShorterSideKeepTheOrder) {
    MyArray<int> a;
    a.SetRemovalsMoveShorterSide(true);
    std::vector<int> plain;
    for (int v = 0; v < 100; ++v) {
        a.Add(v);
        plain.push_back(v);
    }
    // Points at the value 50. Two removals in front of it bring its index down to 48, but the
    // address must stay the same, as the few elements before the gap are the ones that move.
    const int* fiftieth = &a[50];
    ASSERT_EQ(a.RemoveAt(0), 1);
    ASSERT_EQ(a.RemoveAt(2), 1);
    plain.erase(plain.begin());
    plain.erase(plain.begin() + 2);
    EXPECT_EQ(&a[48], fiftieth);  // the later elements did not move
    auto same = [&] {
        // Comparing the counts first keeps the loop below within the bounds of both lists.
        if (a.GetCount() != static_cast<int>(plain.size())) return false;
        for (int i = 0; i < a.GetCount(); ++i)
            if (a[i] != plain[i]) return false;
        return true;
    };
    EXPECT_TRUE(same());
    unsigned seed = 7;
    for (int step = 0; step < 2000; ++step) {
        // The fixed start value makes the sequence the same on each run, so a failing step can be
        // repeated; unsigned arithmetic may wrap without harm.
        seed = seed * 1103515245u + 12345u;
        // Of the ten outcomes, 0 to 3 remove anywhere, 4 removes the first, 5 to 7 append, 8
        // inserts and 9 halves the array. On an empty array 0 to 4 fall through to the append.
        const int r = static_cast<int>((seed >> 16) % 10);
        // The check for an empty array avoids a division by zero; otherwise at stays below the
        // count, so an insert never opens a gap.
        const int at = a.GetCount() > 0 ? static_cast<int>((seed >> 4) % a.GetCount()) : 0;
        if (r < 4 && a.GetCount() > 0) {
            ASSERT_EQ(a.RemoveAt(at), 1);
            plain.erase(plain.begin() + at);
        } else if (r < 5 && a.GetCount() > 0) {
            ASSERT_EQ(a.RemoveAt(0), 1);
            plain.erase(plain.begin());
        } else if (r < 8) {
            ASSERT_GE(a.Add(step), 0);
            plain.push_back(step);
        } else if (r < 9) {
            ASSERT_EQ(a.InsertAt(at, -step), at);
            plain.insert(plain.begin() + at, -step);
        } else {
            ASSERT_EQ(a.SetSize(a.GetCount() / 2), 1);
            plain.resize(plain.size() / 2);
        }
        ASSERT_TRUE(same()) << step;
        ASSERT_LE(a.GetCount(), a.GetCapacity());
    }
    ASSERT_EQ(a.Reserve(a.GetCount() + 50), 1);
    EXPECT_TRUE(same());
    // Front removals keep moving the first element further into the block. The Attach that follows
    // must forget that distance, or a[0] would not read the first slot of the new block.
    while (a.GetCount() > 1) {
        ASSERT_EQ(a.RemoveAt(0), 1);
        plain.erase(plain.begin());
    }
    EXPECT_TRUE(same());
    int* block = static_cast<int*>(std::malloc(sizeof(int) * 4));
    block[0] = 5;
    // The last argument 1 hands the block to the array, which is why nothing frees it here. Just
    // block[0] is filled because the count is 1.
    a.Attach(block, 1, 3, 1);
    EXPECT_EQ(a[0], 5);
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(a.Add(9), 0);
}

namespace {

// The Tracked destructor writes through this without a check, so a test sets it before any Tracked
// is destroyed and clears it before its vector goes away.
std::vector<int>* g_deleted = nullptr;

struct Tracked {
    explicit Tracked(int i) : id(i) {}
    virtual ~Tracked() { g_deleted->push_back(id); }
    int id;
};

struct TrackedChild : Tracked {
    explicit TrackedChild(int i, int* flag) : Tracked(i), destroyed(flag) {}
    // Sets the flag before the base destructor records the id. Deleting through a Tracked pointer
    // gets here because the base destructor is virtual.
    ~TrackedChild() override { *destroyed = 1; }
    int* destroyed;
};

}  // namespace

TEST(MyDeepDeleteArrayTest, DeletesLastFirstAndSkipsNull) {
    std::vector<int> deleted;
    g_deleted = &deleted;
    int childDestroyed = 0;
    {
        // The inner scope ends the list's life before the checks, as its destructor does the
        // deleting. It works from the end: child 2 first, then the null entry, which leaves no
        // record, then 1.
        MyDeepDeleteArray<Tracked*> list;
        list.Add(new Tracked(1));
        list.Add(nullptr);
        list.Add(new TrackedChild(2, &childDestroyed));
    }
    EXPECT_EQ(deleted, (std::vector<int>{2, 1}));
    EXPECT_EQ(childDestroyed, 1);  // through the virtual destructor

    deleted.clear();
    MyArray<Tracked*> plain;
    plain.Add(new Tracked(3));
    plain.Add(new Tracked(4));
    // A plain MyArray of pointers is told to delete its objects by this call, which uses the same
    // order and also gives up the block.
    plain.DeleteAll();
    EXPECT_EQ(deleted, (std::vector<int>{4, 3}));
    EXPECT_EQ(plain.GetSize(), 0);
    EXPECT_EQ(plain.GetData(), nullptr);
    g_deleted = nullptr;
}

TEST(MyDeepDeleteArrayTest, BothSpellingsNameOneType) {
    // Checked while compiling: naming the class or the pointer to it gives the same array of
    // pointers, so both can be mixed freely in signatures.
    static_assert(std::is_same_v<MyDeepDeleteArray<Tracked>, MyDeepDeleteArray<Tracked*>>);
    static_assert(std::is_base_of_v<MyArray<Tracked*>, MyDeepDeleteArray<Tracked>>);
}
