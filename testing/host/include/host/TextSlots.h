// The storage of a string variable is the host's: the text blocks that the
// model writes into it are the host's to free. A test that gives a string
// variable doubles of its own frees their blocks through this guard, declared
// after the doubles so that it goes first.

#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/StringSlots.h"

namespace host {

class ReleasedTextSlots {
public:
    // (first double, count) ranges.
    ReleasedTextSlots(std::initializer_list<std::pair<double*, size_t>> ranges) : ranges_(ranges) {}
    explicit ReleasedTextSlots(double* slot, size_t count = 1) : ranges_{{slot, count}} {}
    ~ReleasedTextSlots() {
        for (const auto& [slot, count] : ranges_)
            for (size_t i = 0; i < count; ++i) ReleaseCharPointerFromDoubleAndClear(slot + i);
    }
    ReleasedTextSlots(const ReleasedTextSlots&) = delete;
    ReleasedTextSlots& operator=(const ReleasedTextSlots&) = delete;

private:
    std::vector<std::pair<double*, size_t>> ranges_;
};

}  // namespace host
