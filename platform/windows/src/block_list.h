// A sequence of elements that takes elements in and out anywhere at a cost
// that does not grow with its length as a vector's does: the items of list
// boxes and combo boxes, which a sorted list puts anywhere. Private to the
// platform library.
#pragma once

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

namespace platform::ui {

// The elements lie in order in blocks of at most kBlockListMost, with the
// index of each block's first element kept beside them: an insertion or a
// removal moves the elements of one block and shifts the starts of the
// blocks after it (a few hundred numbers for 100 000 elements), and an index
// finds its block by a binary search of the starts. A block that grows past
// the most splits in two; one emptied goes.
inline constexpr size_t kBlockListMost = 512;

template <class T>
class BlockList {
public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](size_t i) {
        const auto [block, k] = Locate(i);
        return blocks_[block][k];
    }
    const T& operator[](size_t i) const {
        const auto [block, k] = Locate(i);
        return blocks_[block][k];
    }

    // Puts `value` at index `at` (at most size()); the elements from there on
    // move up one.
    void insert(size_t at, T value) {
        if (blocks_.empty()) {
            blocks_.emplace_back();
            starts_.push_back(0);
        }
        size_t block = blocks_.size() - 1, k = blocks_.back().size();
        if (at < size_) std::tie(block, k) = Locate(at);
        std::vector<T>& b = blocks_[block];
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(k), std::move(value));
        ++size_;
        for (size_t j = block + 1; j < starts_.size(); ++j) ++starts_[j];
        if (b.size() <= kBlockListMost) return;
        const size_t half = b.size() / 2;
        std::vector<T> upper(std::make_move_iterator(b.begin() + static_cast<std::ptrdiff_t>(half)),
                             std::make_move_iterator(b.end()));
        b.resize(half);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
        starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(block) + 1, starts_[block] + half);
    }

    // Takes out the element at index `at` (less than size()).
    void erase(size_t at) {
        const auto [block, k] = Locate(at);
        std::vector<T>& b = blocks_[block];
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(k));
        --size_;
        for (size_t j = block + 1; j < starts_.size(); ++j) --starts_[j];
        if (b.empty() && blocks_.size() > 1) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
            starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(block));
        }
    }

    void clear() {
        blocks_.clear();
        starts_.clear();
        size_ = 0;
    }

    // Calls `f` with each element in order.
    template <class F>
    void ForEach(F&& f) {
        for (std::vector<T>& b : blocks_)
            for (T& value : b) f(value);
    }

private:
    // The block that holds index `i` (less than size()) and its place there.
    std::pair<size_t, size_t> Locate(size_t i) const {
        const size_t block = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), i) - starts_.begin()) - 1;
        return {block, i - starts_[block]};
    }

    std::vector<std::vector<T>> blocks_;
    std::vector<size_t> starts_;  // the index of each block's first element
    size_t size_ = 0;
};

}  // namespace platform::ui
