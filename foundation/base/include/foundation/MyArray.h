// Growable arrays of plain values or pointers.
//
// MyArray<T> keeps its elements in one raw heap block that always holds
// capacity + 1 elements (one spare slot) from the first element on; an
// array whose removals move the shorter side (SetRemovalsMoveShorterSide)
// may also keep freed slots before its first element, which it takes back
// when the block next changes. Elements are moved bytewise and
// never constructed or destroyed, so T is a plain value type or a pointer.
// Growth goes in whole grow steps: for a needed count n the new capacity is
// target(n) = growBy * (n / growBy + 1), the smallest multiple of the step
// strictly greater than n. An array that grows geometrically (strings) takes
// target(max(n, 1.5 * capacity)) instead. Operations report failure through their result
// and never throw; when the heap cannot give a larger block the array keeps
// its old block and contents.
//
// MyDeepDeleteArray<T> (or, spelled with the pointer, MyDeepDeleteArray<T*>)
// is an array of T pointers that owns its pointees: it deletes them, last
// first, when it is destroyed.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

template <class T>
class MyArray {
    static_assert(std::is_trivially_copyable_v<T>, "MyArray moves its elements bytewise");

public:
    MyArray() = default;
    virtual ~MyArray() {
        if (ownsItems && items) std::free(items - front);
        items = nullptr;
    }
    MyArray(const MyArray&) = delete;
    MyArray& operator=(const MyArray&) = delete;

    // Appends one element; its index, or -1 when nothing was added (grow step
    // 0 and full, or no block could be had).
    int Add(const T& item) {
        if (count == capacity) {
            if (growBy == 0) return -1;
            T copy = item;  // the item may live inside the block that moves
            if (!Reallocate(Target(count + 1))) return -1;
            items[count] = copy;
            return count++;
        }
        if (!items) return -1;
        items[count] = item;
        return count++;
    }

    // Sets the count to n (new elements uninitialised). A positive newGrowBy
    // replaces the grow step first. Shrinking gives back memory only when the
    // spare room before the call reaches one grow step, so alternating shrink
    // and grow does not reallocate each time. 0 when the block could not grow
    // (the array is then unchanged, apart from the grow step).
    int SetSize(int n, int newGrowBy = 0) {
        if (n < 0) return 0;
        if (newGrowBy > 0) growBy = newGrowBy;
        if (n < count) {
            if (capacity - count >= growBy && items) {
                // A failed shrink keeps the larger block, which is harmless.
                if (Reallocate(n)) capacity = n;
            }
        } else if (n >= capacity || !items) {
            if (!Reallocate(Target(n))) return 0;
        }
        count = n;
        return 1;
    }

    // Grows the block to hold at least target(n) elements; never shrinks. An
    // array that grows geometrically keeps a block of more than n elements.
    int EnsureCapacity(int n) {
        if (n < 0) return 0;
        if (growGeometrically && items && capacity > n) return 1;
        long long t = Target(n);
        if (items && capacity >= t) return 1;
        return Reallocate(t) ? 1 : 0;
    }

    // Grows the block to hold exactly n elements (and the spare slot) when it
    // holds fewer; never shrinks. For a caller that knows the final count.
    int Reserve(int n) {
        if (n < 0) return 0;
        if (items && capacity >= n) return 1;
        return Reallocate(n) ? 1 : 0;
    }

    // Sets the grow step (when g > 0); a full array then grows to
    // target(count). The count does not change.
    int SetGrowBy(int g) {
        if (g > 0) growBy = g;
        if (count >= capacity || !items) return Reallocate(Target(count)) ? 1 : 0;
        return 1;
    }

    // Copies all elements of other to positions index onward; the count
    // becomes index + other's count. Nothing for a null other, the array
    // itself, or an other without a block but with a positive count.
    int CopyAt(const MyArray* other, int index) {
        if (!other || other == this || (!other->items && other->count > 0)) return 0;
        if (index < 0) return 0;
        long long newCount = (long long)index + other->count;
        if (newCount > INT_MAX - 1) return 0;
        if (!items || count - index < other->count) {
            long long t = Target((int)newCount);
            const bool roomy = growGeometrically && items && capacity > newCount;
            if (!roomy && (!items || capacity < t)) {
                if (!Reallocate(t)) return 0;
            }
        }
        count = (int)newCount;
        if (other->count > 0) std::memcpy(items + index, other->items, sizeof(T) * other->count);
        return 1;
    }
    int CopyAt(const MyArray& other, int index) { return CopyAt(&other, index); }

    // Adopts a caller's block of n elements. The current block is freed first
    // when it is owned and differs from the new one. A capacity of 0 means n.
    void Attach(T* block, int n, int newCapacity, int owns) {
        if (ownsItems && items && items - front != block) std::free(items - front);
        front = 0;
        items = block;
        count = n;
        ownsItems = owns;
        capacity = newCapacity != 0 ? newCapacity : n;
    }

    // Frees the block (when owned) and empties the array; the grow step stays.
    void RemoveAll() {
        if (ownsItems && items) std::free(items - front);
        front = 0;
        items = nullptr;
        count = 0;
        capacity = 0;
        ownsItems = 1;
    }

    // Pointer arrays: deletes every non-null pointee, last first, then empties
    // the array as RemoveAll does.
    void DeleteAll()
        requires std::is_pointer_v<T>
    {
        for (int i = count - 1; i >= 0; --i) {
            if (items[i]) delete items[i];
        }
        RemoveAll();
    }

    // Inserts one element at position p. Within the count the elements from p
    // on move up by one; at or beyond the count the element is stored at p and
    // the count becomes p + 1. The index, or -1 when nothing was stored.
    int InsertAt(int p, const T& item) {
        if (p < 0) return -1;
        T copy = item;
        if (p >= count) {
            if (p >= capacity || !items) {
                if (growBy == 0) return -1;
                if (!Reallocate(Target(p))) return -1;
            }
            items[p] = copy;
            count = p + 1;
            return p;
        }
        if (count == capacity) {
            if (growBy == 0) return -1;
            if (!Reallocate(Target(count + 1))) return -1;
        }
        std::memmove(items + p + 1, items + p, sizeof(T) * (count - p));
        items[p] = copy;
        ++count;
        return p;
    }

    // Removes the element at index; the later elements move down one place.
    // 1, or 0 for an index outside the count. An array whose removals move
    // the shorter side moves the elements before the index up one slot
    // instead when they are fewer, so that removals from the front cost
    // nothing (the indices are the same either way).
    int RemoveAt(int index) {
        if (index < 0 || index >= count || !items) return 0;
        if (removalsMoveShorterSide && index < count - index - 1) {
            std::memmove(items + 1, items, sizeof(T) * index);
            ++items;
            ++front;
            --capacity;
        } else {
            std::memmove(items + index, items + index + 1, sizeof(T) * (count - index - 1));
        }
        --count;
        return 1;
    }

    // For arrays from which elements leave near the front as often as near
    // the end (child lists): see RemoveAt.
    void SetRemovalsMoveShorterSide(bool value) { removalsMoveShorterSide = value; }

    // Appends all elements of another array in order; 0 when the block could
    // not grow (nothing appended then).
    int AppendArray(const MyArray& other) {
        if (&other == this) {
            int n = count;
            if (!EnsureCapacity(count + n)) return 0;
            std::memcpy(items + count, items, sizeof(T) * n);
            count += n;
            return 1;
        }
        return CopyAt(&other, count);
    }

    // Position of the first element equal to value, -1 when none is.
    int Find(const T& value) const {
        for (int i = 0; i < count; ++i) {
            if (items[i] == value) return i;
        }
        return -1;
    }
    int Contains(const T& value) const { return Find(value) >= 0 ? 1 : 0; }

    int GetSize() const { return count; }
    int GetCount() const { return count; }
    int GetCapacity() const { return capacity; }
    int GetGrowBy() const { return growBy; }
    int OwnsItems() const { return ownsItems; }
    T* GetData() { return items; }
    const T* GetData() const { return items; }
    // No bounds checks.
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }
    T& GetAt(int i) { return items[i]; }
    const T& GetAt(int i) const { return items[i]; }

protected:
    long long Target(int n) const {
        long long g = growBy > 0 ? growBy : 1;
        long long need = n;
        if (growGeometrically) {
            // Half as much again as the block holds, at least: a run of
            // appends reallocates a logarithmic number of times.
            long long grown = (long long)capacity + capacity / 2;
            const long long most = (long long)INT_MAX - 2 - 2 * g;
            if (grown > most) grown = most;
            if (grown > need) need = grown;
        }
        return g * (need / g + 1);
    }

    // Resizes the block to hold newCapacity + 1 elements and sets the
    // capacity. A block the array does not own is copied into a new owned
    // block. On failure nothing changes.
    bool Reallocate(long long newCapacity) {
        if (newCapacity < 0 || newCapacity > INT_MAX - 1) return false;
        if (front > 0) {
            // The elements go back to the start of the block first.
            std::memmove(items - front, items, sizeof(T) * count);
            items -= front;
            capacity += front;
            front = 0;
        }
        size_t bytes = sizeof(T) * (size_t)(newCapacity + 1);
        if (bytes / sizeof(T) != (size_t)(newCapacity + 1)) return false;
        T* block;
        if (ownsItems || !items) {
            block = static_cast<T*>(std::realloc(items, bytes));
            if (!block) return false;
        } else {
            block = static_cast<T*>(std::malloc(bytes));
            if (!block) return false;
            int keep = count < newCapacity + 1 ? count : (int)(newCapacity + 1);
            if (keep > 0) std::memcpy(block, items, sizeof(T) * keep);
        }
        items = block;
        ownsItems = 1;
        capacity = (int)newCapacity;
        return true;
    }

    T* items = nullptr;
    int capacity = 0;
    int count = 0;
    int growBy = 1;
    int ownsItems = 1;
    // Set by arrays that grow by appending (strings): growth then also takes
    // at least half the present capacity more (see Target).
    bool growGeometrically = false;
    // See RemoveAt; front counts the slots before the first element.
    bool removalsMoveShorterSide = false;
    int front = 0;
};

// An array of pointers that owns its pointees.
template <class T>
class MyDeepDeleteArrayOf : public MyArray<T*> {
public:
    MyDeepDeleteArrayOf() = default;
    ~MyDeepDeleteArrayOf() override { this->DeleteAll(); }
};

// MyDeepDeleteArray<X> and MyDeepDeleteArray<X*> both name the array that
// owns X objects.
template <class T>
using MyDeepDeleteArray = MyDeepDeleteArrayOf<std::remove_pointer_t<T>>;
