// A text measured once and searched as MyString searches it, for the readers
// of the handed-in element texts that walk a long text line by line or case
// by case: MyString measures its whole text at every search, so such a walk
// through it costs the square of the text's length.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/MyString.h"

namespace masks {

class MeasuredText {
public:
    // The text up to its first NUL, as MyString's searches see it; the text
    // must outlive the view and stay unchanged.
    explicit MeasuredText(const MyString& text) : view(text.Text(), static_cast<size_t>(text.GetLength())) {}

    int Length() const { return static_cast<int>(view.size()); }
    wchar_t At(int i) const { return view[static_cast<size_t>(i)]; }
    // The first `what` that starts at or after `start` (before 0: 0) and
    // ends before `end` (-1: the text's end); -1 when there is none.
    int Find(std::wstring_view what, int start = 0, int end = -1) const {
        if (start < 0) start = 0;
        const size_t stop = end < 0 ? view.size() : std::min(view.size(), static_cast<size_t>(end));
        if (static_cast<size_t>(start) >= stop) return -1;
        const size_t at = view.substr(0, stop).find(what, static_cast<size_t>(start));
        return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
    }
    int FindChar(wchar_t c, int start) const { return Find(std::wstring_view(&c, 1), start); }
    // As MyString::Mid: n characters from start (before 0: 0), clipped to
    // the text.
    MyString Mid(int start, int n) const {
        if (start < 0) start = 0;
        if (static_cast<size_t>(start) >= view.size() || n <= 0) return MyString(L"");
        return MyString(std::wstring(view.substr(static_cast<size_t>(start), static_cast<size_t>(n))).c_str());
    }
    // The characters strictly between two positions.
    std::wstring Between(int open, int close) const { return Mid(open + 1, close - open - 1).Text(); }

private:
    std::wstring_view view;
};

}  // namespace masks
