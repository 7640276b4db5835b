// The line layout of edits (controls_edit_layout.cpp): a multi-line edit's
// hard lines, where a wrapping edit breaks them at its width and the widest
// of them, measured once for each line's text and the edit's font. Private
// to the platform library.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "winapi_impl.h"

namespace platform::ui {

// What an edit measured of its hard lines, by their text: the whole line's
// width and where it wraps at a field's width. A key changes one line or a
// few, so the lines it left are not measured again. Kept for one font (its
// handle and two measures of it); a layout keeps only the lines it met.
struct LineMeasure {
    int width = -1;         // the whole line's pixels (-1: not measured)
    int wrappedAt = -1;     // the field width `starts` holds for (-1: none)
    std::vector<int> starts;  // where its wrapped pieces after the first start, from its start
};
struct LineMeasures {
    HFONT font = nullptr;
    int spacing = -1;
    int probe = -1;
    std::unordered_map<std::wstring, LineMeasure> lines;
};

// The measures an edit keeps of its lines (controls_edit.cpp), null for a
// window that is not an edit. Under TreeLock().
LineMeasures* EditLineMeasures(HWND hwnd);

// The lines of an edit as it paints them, each a start and a length in its
// text: a single-line edit's one line; a multi-line edit's hard lines, broken
// at the field's width where it wraps. The lines stand one spacing apart.
// Painting, the caret, the hit test and scrolling all go by these lines.
struct EditLines {
    std::vector<std::pair<int, int>> spans{{0, 0}};
    int spacing = 1;
    int Count() const { return static_cast<int>(spans.size()); }
    // The line that shows the caret at `pos`: a wrap's position starts the
    // line after it.
    int LineOf(int pos) const {
        int line = 0;
        while (line + 1 < Count() && spans[static_cast<size_t>(line) + 1].first <= pos) ++line;
        return line;
    }
    // Whether line `i` ends where the edit wrapped it, not at a line end.
    bool Wrapped(int i) const {
        if (i < 0 || i + 1 >= Count()) return false;
        const auto& [start, length] = spans[static_cast<size_t>(i)];
        return spans[static_cast<size_t>(i) + 1].first == start + length;
    }
    // The line that shows the caret at `pos`; `afterWrap`: at a wrap's
    // position, the caret shows at the end of the line before it.
    int CaretLineOf(int pos, bool afterWrap) const {
        const int line = LineOf(pos);
        return afterWrap && line > 0 && spans[static_cast<size_t>(line)].first == pos && Wrapped(line - 1) ? line - 1 : line;
    }
};

// Whether a multi-line edit wraps its lines at its width: not with
// ES_AUTOHSCROLL, nor with its own horizontal bar.
inline bool Wraps(DWORD style) { return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL)); }

// Lines of a multi-line edit: split at "\r\n" (and lone "\n").
std::vector<std::pair<int, int>> Lines(const std::wstring& text);

// The spacing of an edit's lines, the height of a line of its font in `dc`
// (which the caret has too).
int LineSpacing(CDC& dc);

// An edit's lines with its font in `dc`; a wrapping edit's hard lines broken
// at its width. Lines measured before with this font are not measured again.
EditLines LayOutLines(HWND hwnd, CDC& dc, const std::wstring& text);

// The pixels the widest line of a multi-line edit takes, its margins included.
int WidestLine(HWND hwnd);

}  // namespace platform::ui
