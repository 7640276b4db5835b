// The smallest id from `first` on that no entry of a list holds, found in
// one pass: n entries leave one of first .. first + n free. Plots and panels
// count from 1, a graph plot's curves from 0.
#pragma once

#include <vector>

#include "foundation/MyArray.h"

template <class T>
int SmallestFreeId(const MyArray<T*>& list, int (T::*idOf)() const, int first) {
    const int n = list.GetCount();
    std::vector<bool> taken((size_t)n + 1, false);
    for (int i = 0; i < n; ++i) {
        if (!list[i]) continue;
        const long long slot = (long long)(list[i]->*idOf)() - first;
        if (slot >= 0 && slot <= n) taken[(size_t)slot] = true;
    }
    int slot = 0;
    while (taken[(size_t)slot]) ++slot;
    return first + slot;
}
