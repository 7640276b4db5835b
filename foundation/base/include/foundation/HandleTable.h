// A table of objects that callers name by index: the process-wide tables
// behind the C exports (simulators, models, plot managers).
//
// A slot holds a shared reference to its object; an empty slot is a hole
// that keeps the indexes of the others. A look-up holds the object for its
// caller (a shared reference, or a Hold), so a clear on another thread
// empties the slot at once, later look-ups find nothing, and the object is
// deleted by whoever lets go of it last, outside the table's lock.
//
// Each table keeps its own reuse rule: Append never fills a hole (an index
// stays bound to its object for the object's whole life), InsertLowest fills
// the lowest hole first, InsertHighest the highest. Every index out of range or of an empty slot gets
// the caller's failure value; nothing here throws (a table that cannot grow
// answers -1).
//
// Hooks: a table may count the holds of its objects (HandleTable<T, Mutex,
// Hooks>); Hooks::Held and Hooks::Released run under the table's lock when a
// Hold begins and ends, so the count is exact under that lock.
#pragma once

#include <climits>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <type_traits>
#include <utility>
#include <vector>

// Holds that nothing counts.
struct NoHoldHooks {
    template <class T> static void Held(T&) {}
    template <class T> static void Released(T&) {}
};

template <class T, class Mutex = std::mutex, class Hooks = NoHoldHooks>
class HandleTable {
    // Whether holds are counted (and so begin and end under the lock).
    static constexpr bool kCounted = !std::is_same_v<Hooks, NoHoldHooks>;

public:
    using Ref = std::shared_ptr<T>;

    // One object held for its holder (move-only); empty when the look-up
    // found none. The object lives at least until the hold is let go.
    class Hold {
    public:
        Hold() = default;
        ~Hold() { Release(); }
        Hold(Hold&& other) noexcept
            : table(std::exchange(other.table, nullptr)), object(std::move(other.object)) {}
        Hold& operator=(Hold&& other) noexcept {
            if (this != &other) {
                Release();
                table = std::exchange(other.table, nullptr);
                object = std::move(other.object);
            }
            return *this;
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        T* get() const { return object.get(); }
        T* operator->() const { return object.get(); }
        T& operator*() const { return *object; }
        explicit operator bool() const { return object != nullptr; }

        // Lets go of the object: it is deleted here when its slot was
        // cleared and this was the last reference; the hold is empty after.
        void Release() {
            if (!object) return;
            Ref last = std::move(object);
            if constexpr (kCounted) {
                std::lock_guard<Mutex> lock(table->mutex);
                Hooks::Released(*last);
            }
            table = nullptr;
        }

    private:
        friend class HandleTable;
        Hold(const HandleTable* table, Ref object) : table(table), object(std::move(object)) {
            if (this->object) Hooks::Held(*this->object);
        }
        const HandleTable* table = nullptr;
        Ref object;
    };

    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The object of an index as a shared reference; null for an index out
    // of range or an empty slot.
    Ref Get(int index) const {
        auto lock = ReadLock();
        return At(index);
    }

    // The object of an index held (and counted by the hooks).
    Hold HoldAt(int index) const {
        if constexpr (kCounted) {
            std::lock_guard<Mutex> lock(mutex);
            return Hold(this, At(index));
        } else {
            auto lock = ReadLock();
            return Hold(this, At(index));
        }
    }

    // Runs fn on the object of an index, held for the whole call; `failure`
    // when the index names no object.
    template <class R, class Fn> R WithHeld(int index, R failure, Fn&& fn) const {
        Hold held = HoldAt(index);
        if (!held) return failure;
        return fn(*held);
    }

    template <class Fn> void WithHeld(int index, Fn&& fn) const {
        Hold held = HoldAt(index);
        if (held) fn(*held);
    }

    // Appends an object (holes stay empty); its index, -1 when the table
    // cannot grow.
    int Append(const Ref& object) {
        std::lock_guard<Mutex> lock(mutex);
        return PushBack(object);
    }

    // Puts an object into the lowest empty slot, else appends it; its index,
    // -1 when the table cannot grow.
    int InsertLowest(const Ref& object) {
        std::lock_guard<Mutex> lock(mutex);
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!slots[i]) {
                slots[i] = object;
                return static_cast<int>(i);
            }
        }
        return PushBack(object);
    }

    // Puts an object into the highest empty slot, else appends it; its
    // index, -1 when the table cannot grow.
    int InsertHighest(const Ref& object) {
        std::lock_guard<Mutex> lock(mutex);
        for (size_t i = slots.size(); i-- > 0;) {
            if (!slots[i]) {
                slots[i] = object;
                return static_cast<int>(i);
            }
        }
        return PushBack(object);
    }

    // Empties the slot of an index; answers what it held (null for a bad
    // index or an empty slot) for the caller to let go of outside the lock.
    Ref Clear(int index) {
        std::lock_guard<Mutex> lock(mutex);
        return ClearLocked(index);
    }

    // Empties the slot only while it holds `expected`; answers the object
    // taken out, and sets *anyLeft to whether any slot holds an object after
    // (both under one lock).
    Ref ClearIf(int index, const T* expected, bool* anyLeft = nullptr) {
        std::lock_guard<Mutex> lock(mutex);
        Ref taken = expected && At(index).get() == expected ? ClearLocked(index) : nullptr;
        if (anyLeft) {
            *anyLeft = false;
            for (const Ref& slot : slots) {
                if (slot) {
                    *anyLeft = true;
                    break;
                }
            }
        }
        return taken;
    }

    // Empties every slot and forgets them all, so indexes start at 0 again;
    // answers the objects for the caller to let go of outside the lock.
    std::vector<Ref> ClearAll() {
        std::vector<Ref> taken;
        std::lock_guard<Mutex> lock(mutex);
        taken.swap(slots);
        return taken;
    }

    // The first index whose object satisfies pred (called under the lock),
    // -1 when none does.
    template <class Pred> int FindIndex(Pred&& pred) const {
        auto lock = ReadLock();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] && pred(*slots[i])) return static_cast<int>(i);
        }
        return -1;
    }

    // The number of slots ever used since the last ClearAll (empty ones
    // included).
    int Count() const {
        auto lock = ReadLock();
        return static_cast<int>(slots.size());
    }

    // The object of an index for a caller that already holds the table's
    // lock (Mutex()); valid only while that lock is held.
    T* GetLocked(int index) const { return At(index).get(); }

    // The table's lock, for a caller that guards data of its own with it
    // (a recursive mutex then lets the table's calls nest inside).
    Mutex& GetMutex() const { return mutex; }

private:
    // Shared for look-ups when the mutex allows it, else exclusive.
    auto ReadLock() const {
        if constexpr (requires(Mutex& m) { m.lock_shared(); })
            return std::shared_lock<Mutex>(mutex);
        else
            return std::unique_lock<Mutex>(mutex);
    }

    const Ref& At(int index) const {
        static const Ref none;
        if (index < 0 || static_cast<size_t>(index) >= slots.size()) return none;
        return slots[static_cast<size_t>(index)];
    }

    // A failed append copies nothing, so the caller's reference is the last.
    int PushBack(const Ref& object) {
        if (slots.size() >= static_cast<size_t>(INT_MAX)) return -1;
        try {
            slots.push_back(object);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        return static_cast<int>(slots.size() - 1);
    }

    Ref ClearLocked(int index) {
        if (index < 0 || static_cast<size_t>(index) >= slots.size()) return nullptr;
        return std::move(slots[static_cast<size_t>(index)]);
    }

    // The table's lock: guards `slots` (growth, emptying, look-ups). It is
    // held for the slot operation alone, never while an object is used or
    // deleted (except by a caller that takes it itself through GetMutex()).
    mutable Mutex mutex;
    std::vector<Ref> slots;
};
