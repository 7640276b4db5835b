// The line layout of edits: hard lines, wrapping at the field's width, the
// widest line, and the measures an edit keeps of its lines between layouts.
#include "controls_edit_layout.h"

#include <algorithm>

namespace platform::ui {

namespace {

using LayoutLock = std::lock_guard<std::recursive_mutex>;

// The measures of an edit's hard lines while it lays them out or finds its
// widest: taken from the edit (kept only when its font is the same), given
// back holding the lines measured through it, so that lines no longer in the
// text go. Measures lines without holding the tree lock.
class MeasureMemo {
public:
    MeasureMemo(HWND hwnd, CDC& dc) : hwnd_(hwnd), dc_(dc) {
        HFONT font = nullptr;
        {
            LayoutLock lock(TreeLock());
            if (Window* w = Find(hwnd)) font = w->font;
            if (LineMeasures* kept = EditLineMeasures(hwnd)) std::swap(old_, *kept);
        }
        const CSize probe = dc.GetTextExtent(L"Wi0 ", 4);
        if (old_.font != font || old_.spacing != probe.cy || old_.probe != probe.cx) old_ = LineMeasures{};
        fresh_.font = font;
        fresh_.spacing = probe.cy;
        fresh_.probe = probe.cx;
        fresh_.lines.reserve(old_.lines.size());
    }
    ~MeasureMemo() {
        LayoutLock lock(TreeLock());
        if (LineMeasures* kept = EditLineMeasures(hwnd_)) *kept = std::move(fresh_);
    }
    MeasureMemo(const MeasureMemo&) = delete;
    MeasureMemo& operator=(const MeasureMemo&) = delete;

    // The measures of the line `count` characters at `line`.
    LineMeasure& Of(const wchar_t* line, int count) {
        std::wstring key(line, static_cast<size_t>(count));
        if (auto it = fresh_.lines.find(key); it != fresh_.lines.end()) return it->second;
        if (auto node = old_.lines.extract(key)) return fresh_.lines.insert(std::move(node)).position->second;
        return fresh_.lines.emplace(std::move(key), LineMeasure{}).first->second;
    }
    // The whole line's pixels.
    int Width(const wchar_t* line, int count) {
        LineMeasure& m = Of(line, count);
        if (m.width < 0) m.width = count > 0 ? dc_.GetTextExtent(line, count).cx : 0;
        return m.width;
    }

private:
    HWND hwnd_;
    CDC& dc_;
    LineMeasures old_, fresh_;
};

// Where a hard line of `text` from `start` to `end` wraps at `width` pixels:
// the starts of its pieces after the first. A piece breaks after the spaces
// that end a word, which stay at its end (past the field's edge if need be);
// a word wider than the field breaks between its characters. Each piece
// measures about twice the characters it takes, not the rest of the line,
// so a long paragraph costs no more than its pieces.
std::vector<int> WrapLine(CDC& dc, const std::wstring& text, int start, int end, int width, int whole) {
    std::vector<int> starts;
    const auto extent = [&](int from, int count) { return dc.GetTextExtent(text.c_str() + from, count).cx; };
    const auto space = [&](int i) { return text[static_cast<size_t>(i)] == L' ' || text[static_cast<size_t>(i)] == L'\t'; };
    int at = start;
    while (end - at > 1 && !(at == start && whole <= width)) {
        // The most characters from `at` that fit, one at least: counts that
        // double until one does not fit (none: the rest fits), then halving
        // between the last that fits and that one.
        const int rest = end - at;
        int fits = 1, over = 0;
        for (int count = 2; over == 0; count = std::min(rest, count * 2)) {
            if (extent(at, count) > width) over = count;
            else if (count == rest) break;
            else fits = count;
        }
        if (over == 0) break;
        while (fits + 1 < over) {
            const int mid = (fits + over) / 2;
            if (extent(at, mid) <= width) fits = mid;
            else over = mid;
        }
        int cut = at + fits;
        if (space(cut)) {
            while (cut < end && space(cut)) ++cut;
        } else {
            int after = cut;
            while (after > at && !space(after - 1)) --after;
            if (after > at) cut = after;
        }
        if (cut >= end) break;
        starts.push_back(cut - start);
        at = cut;
    }
    return starts;
}

}  // namespace

int LineSpacing(CDC& dc) { return std::max<int>(1, dc.GetTextExtent(L" ", 1).cy); }

// An edit's lines with its font in `dc`; a wrapping edit's hard lines broken
// at its width (WrapLine). Lines measured before with this font are not
// measured again.
EditLines LayOutLines(HWND hwnd, CDC& dc, const std::wstring& text) {
    EditLines lines;
    lines.spacing = LineSpacing(dc);
    const int n = static_cast<int>(text.size());
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if (!(style & ES_MULTILINE)) {
        lines.spans = {{0, n}};
        return lines;
    }
    lines.spans.clear();
    const bool wrap = Wraps(style);
    if (!wrap) {
        lines.spans = Lines(text);
        return lines;
    }
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    const int width = std::max(1, static_cast<int>(client.right) - 4);
    MeasureMemo memo(hwnd, dc);
    for (const auto& [start, length] : Lines(text)) {
        const int end = start + length;
        int at = start;
        if (length > 1) {
            const int whole = memo.Width(text.c_str() + start, length);
            LineMeasure& m = memo.Of(text.c_str() + start, length);
            if (m.wrappedAt != width) {
                m.starts = WrapLine(dc, text, start, end, width, whole);
                m.wrappedAt = width;
            }
            for (const int piece : m.starts) {
                lines.spans.emplace_back(at, start + piece - at);
                at = start + piece;
            }
        }
        lines.spans.emplace_back(at, end - at);
    }
    return lines;
}

int WidestLine(HWND hwnd) {
    const std::wstring text = TextOf(hwnd);
    HDC hdc = GetDC(hwnd);
    if (!hdc) return 0;
    CDC dc;
    dc.Attach(hdc);
    SelectWindowFont(hwnd, dc);
    int widest = 0;
    {
        MeasureMemo memo(hwnd, dc);
        for (const auto& [start, length] : Lines(text))
            if (length > 0) widest = std::max<int>(widest, memo.Width(text.c_str() + start, length));
    }
    dc.Detach();
    ReleaseDC(hwnd, hdc);
    return widest + 4;
}

std::vector<std::pair<int, int>> Lines(const std::wstring& text) {
    std::vector<std::pair<int, int>> lines;  // start, length
    int start = 0;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<size_t>(i)] == L'\n') {
            int end = i;
            if (end > start && text[static_cast<size_t>(end - 1)] == L'\r') --end;
            lines.emplace_back(start, end - start);
            start = i + 1;
        }
    }
    lines.emplace_back(start, static_cast<int>(text.size()) - start);
    return lines;
}

}  // namespace platform::ui
