// Edits and rich edits: their text, selection, caret, scrolling, keys,
// pointer, notifications and painting.
#include <algorithm>
#include <cwctype>
#include <tuple>

#include "platform/clipboard.h"
#include "platform/detail/edit_colors.h"
#include "platform/menu.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "controls_edit_layout.h"
#include "winapi_impl.h"

namespace platform::ui {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)); }

struct EditData : ControlData {
    int selStart = 0;
    int selEnd = 0;
    int limit = 0x7FFFFFFE;
    bool modified = false;
    std::wstring undo;
    bool canUndo = false;
    bool ownBackground = false;  // EM_SETBKGNDCOLOR (rich edits) with a colour of its own
    COLORREF background = 0;
    bool ownText = false;  // platform::detail::SetEditTextColor with a colour of its own
    COLORREF textColor = 0;
    bool rich = false;     // a rich edit: event mask, streaming, scrolling by lines
    DWORD eventMask = 0;   // EM_SETEVENTMASK
    int topLine = 0;       // the first line shown (multi-line edits that scroll themselves)
    int leftPixel = 0;     // the pixels of the text scrolled out at the left (multi-line, or ES_AUTOHSCROLL)
    bool scrollsLines = false;  // a multi-line edit made with WS_VSCROLL
    bool caretAtStart = false;  // the caret is at the selection's start (Shift+Left), else at its end
    int dragAnchor = -1;        // while the left button drags a selection: the end it started at
    // While the button of a double click stays down: the run it selected,
    // which a drag extends by whole runs (-1: none).
    int wordFrom = -1;
    int wordTo = -1;
    // The column (pixels from the text's unscrolled left margin) that Up and
    // Down keep while they move the caret, and where that left it (-1: none).
    int goalX = 0;
    int goalAt = -1;
    // End on a line a wrapping edit broke inside a word leaves the caret at
    // that line's end, which is the next line's start: the position where the
    // caret so shows at the end of the line before (-1: none).
    int afterWrapAt = -1;
    LineMeasures measures;  // taken out while a layout measures (MeasureMemo)
};

std::unique_ptr<ControlData> MakeRichEditData() {
    auto data = std::make_unique<EditData>();
    data->rich = true;
    return data;
}

// Whether an edit scrolls its lines itself: multi-line, made with its own bar
// (which a rich edit hides while the whole text fits: hence remembered).
bool ScrollsItself(HWND hwnd) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    if (!(style & ES_MULTILINE)) return false;
    Lock lock(TreeLock());
    auto* d = DataOf<EditData>(hwnd);
    if (!d) return false;
    if (style & WS_VSCROLL) d->scrollsLines = true;
    return d->scrollsLines;
}

// Whether an edit's text scrolls sideways: a multi-line edit's (by its bar or
// its caret), a single-line edit's with ES_AUTOHSCROLL (by its caret).
bool ScrollsSideways(DWORD style) { return (style & (ES_MULTILINE | ES_AUTOHSCROLL)) != 0; }

// How far right of the field's left margin an ES_CENTER or ES_RIGHT edit
// starts a line `whole` pixels wide in a field `room` wide. A line wider than
// the field of an edit that scrolls sideways starts at the margin, as a left-
// aligned one does, and scrolls as that does; in one that does not scroll, the
// line's end stays at the field's edge.
int AlignShift(DWORD style, int room, int whole) {
    int spare = room - whole;
    if (ScrollsSideways(style)) spare = std::max(0, spare);
    return (style & 3) == ES_CENTER ? spare / 2 : (style & 3) == ES_RIGHT ? spare : 0;
}

// What a self-scrolling edit's bar is set with: a plain edit keeps its bar,
// disabled, while the whole text fits; a rich edit hides it.
UINT LineBarMask(HWND hwnd) {
    Lock lock(TreeLock());
    auto* d = DataOf<EditData>(hwnd);
    return SIF_RANGE | SIF_PAGE | SIF_POS | (d && !d->rich ? SIF_DISABLENOSCROLL : 0u);
}

// A device context of an edit with the edit's font, for measuring its text.
class EditDC {
public:
    explicit EditDC(HWND hwnd) : hwnd_(hwnd), hdc_(GetDC(hwnd)) {
        if (!hdc_) return;
        dc_.Attach(hdc_);
        SelectWindowFont(hwnd, dc_);
    }
    ~EditDC() {
        if (!hdc_) return;
        dc_.Detach();
        ReleaseDC(hwnd_, hdc_);
    }
    EditDC(const EditDC&) = delete;
    EditDC& operator=(const EditDC&) = delete;
    bool ok() const { return hdc_ != nullptr; }
    CDC& dc() { return dc_; }

private:
    HWND hwnd_;
    HDC hdc_;
    CDC dc_;
};

// The text as an edit shows it: a password's characters as '*'.
std::wstring ShownText(HWND hwnd) {
    std::wstring text = TextOf(hwnd);
    if (StyleOf(hwnd) & ES_PASSWORD) text.assign(text.size(), L'*');
    return text;
}

// The text that word moves, word deletions and double clicks break into
// words: a password's as the masked characters it shows, one run from its
// start to its end, so that the caret tells nothing of where its spaces and
// punctuation are. `masked` holds a password's masked text.
const std::wstring& WordsOf(const Window& w, std::wstring& masked) {
    if (!(w.style & ES_PASSWORD)) return w.text;
    masked.assign(w.text.size(), L'*');
    return masked;
}

// Whether the caret of an edit, at `caret`, shows at the end of the line
// before the wrap there (End put it so).
bool CaretAfterWrap(HWND hwnd, int caret) {
    Lock lock(TreeLock());
    auto* d = DataOf<EditData>(hwnd);
    return d && d->afterWrapAt >= 0 && d->afterWrapAt == caret;
}

// A self-scrolling edit's lines: how many it paints, how many the field
// shows whole, and their spacing.
struct ShownLines {
    int total = 1;
    int visible = 1;
    int height = 1;
};

ShownLines MeasureLines(HWND hwnd) {
    ShownLines shown;
    EditDC measure(hwnd);
    if (!measure.ok()) return shown;
    const EditLines lines = LayOutLines(hwnd, measure.dc(), ShownText(hwnd));
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    shown.total = lines.Count();
    shown.height = lines.spacing;
    shown.visible = std::max<int>(1, (client.bottom - client.top - 2) / lines.spacing);
    return shown;
}

// The width of a single-line edit's text as its alignment needs it: measured
// for a centred or right-aligned edit only, since a left-aligned one starts at
// its margin whatever its width (AlignShift gives 0).
int AlignedWidth(HWND hwnd, CDC& dc, const std::wstring& text) {
    const DWORD align = StyleOf(hwnd) & 3;
    if ((align != ES_CENTER && align != ES_RIGHT) || text.empty()) return 0;
    return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
}

// The lines an edit has scrolled up and the pixels it has scrolled to the
// left (both 0 until it scrolls).
std::pair<int, int> ScrolledBy(HWND hwnd) {
    const DWORD style = StyleOf(hwnd);
    Lock lock(TreeLock());
    auto* d = DataOf<EditData>(hwnd);
    if (!d) return {0, 0};
    return {style & ES_MULTILINE ? d->topLine : 0, ScrollsSideways(style) ? d->leftPixel : 0};
}

// Where line `i` of a multi-line edit's lines starts in its client area
// `client`: x where its text begins (aligned and scrolled), y its top. The
// spaces a wrapped line ends with do not count for its alignment.
POINT LineOrigin(HWND hwnd, CDC& dc, const std::wstring& text, const EditLines& lines, int i, const RECT& client) {
    const auto [top, left] = ScrolledBy(hwnd);
    const POINT origin{client.left + 2 - left, client.top + 1 + (i - top) * lines.spacing};
    const DWORD style = StyleOf(hwnd);
    if ((style & 3) != ES_CENTER && (style & 3) != ES_RIGHT) return origin;
    const auto [start, length] = lines.spans[static_cast<size_t>(i)];
    int shown = length;
    if (lines.Wrapped(i))
        while (shown > 0 && (text[static_cast<size_t>(start + shown - 1)] == L' ' || text[static_cast<size_t>(start + shown - 1)] == L'\t'))
            --shown;
    const int whole = shown > 0 ? dc.GetTextExtent(text.c_str() + start, shown).cx : 0;
    const int room = static_cast<int>(client.right - client.left) - 4;
    return POINT{origin.x + AlignShift(style, room, whole), origin.y};
}

// Sets the horizontal bar of a multi-line edit made with one from its widest
// line and its width (kept, disabled, while the lines fit, as the vertical
// one is); the lines scrolled out at the left come back as far as they fit.
void UpdateSideScroll(HWND hwnd) {
    const DWORD style = StyleOf(hwnd);
    if (!(style & ES_MULTILINE) || !(style & WS_HSCROLL)) return;
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    const int width = WidestLine(hwnd);
    int left = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        d->leftPixel = std::clamp(d->leftPixel, 0, std::max(0, width - static_cast<int>(client.right)));
        left = d->leftPixel;
    }
    SCROLLINFO info{sizeof(SCROLLINFO), LineBarMask(hwnd), 0, std::max(0, width - 1),
                    static_cast<UINT>(std::max<LONG>(1, client.right)), left, 0};
    SetScrollInfo(hwnd, SB_HORZ, &info, TRUE);
}

// Sets a self-scrolling edit's bars from its text and field.
void UpdateLineScroll(HWND hwnd) {
    UpdateSideScroll(hwnd);
    if (!ScrollsItself(hwnd)) return;
    const ShownLines lines = MeasureLines(hwnd);
    int top = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        d->topLine = std::clamp(d->topLine, 0, std::max(0, lines.total - lines.visible));
        top = d->topLine;
    }
    SCROLLINFO info{sizeof(SCROLLINFO), LineBarMask(hwnd), 0, lines.total - 1,
                    static_cast<UINT>(lines.visible), top, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// WM_VSCROLL of a self-scrolling edit: moves the first line shown.
void ScrollLines(HWND hwnd, UINT code, int thumb) {
    if (code == SB_ENDSCROLL) return;
    const ShownLines lines = MeasureLines(hwnd);
    const int limit = std::max(0, lines.total - lines.visible);
    DWORD mask = 0;
    bool moved = false, rich = false;
    int top = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        rich = d->rich;
        top = d->topLine;
        switch (code) {
        case SB_LINEUP: top -= 1; break;
        case SB_LINEDOWN: top += 1; break;
        case SB_PAGEUP: top -= lines.visible; break;
        case SB_PAGEDOWN: top += lines.visible; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = limit; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: top = thumb; break;
        default: break;
        }
        top = std::clamp(top, 0, limit);
        moved = top != d->topLine;
        d->topLine = top;
        mask = d->eventMask;
        if (Window* w = Find(hwnd); w && moved) w->invalid = true;
    }
    SCROLLINFO info{sizeof(SCROLLINFO), LineBarMask(hwnd), 0, lines.total - 1,
                    static_cast<UINT>(lines.visible), top, 0};
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
    if (moved) InvalidateRect(hwnd, nullptr, TRUE);
    // The parent hears of the bar's use (a rich edit when its mask asks).
    if (!rich || (mask & ENM_SCROLL)) NotifyParentCommand(hwnd, EN_VSCROLL);
}

// WM_HSCROLL of a multi-line edit with its own horizontal bar: moves its
// lines sideways, by a character's width, by the field's width or to the thumb.
void ScrollSideways(HWND hwnd, WPARAM wParam) {
    if (LOWORD(wParam) == SB_ENDSCROLL) return;
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    const int width = WidestLine(hwnd);
    int step = 8;
    if (HDC hdc = GetDC(hwnd)) {
        CDC dc;
        dc.Attach(hdc);
        SelectWindowFont(hwnd, dc);
        TEXTMETRICW metrics{};
        dc.GetTextMetrics(&metrics);
        step = std::max<int>(1, metrics.tmAveCharWidth);
        dc.Detach();
        ReleaseDC(hwnd, hdc);
    }
    int at = 0;
    bool rich = false;
    DWORD mask = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        at = d->leftPixel, rich = d->rich, mask = d->eventMask;
    }
    const int to = ListScrolledTo(hwnd, SB_HORZ, wParam, at, width, static_cast<int>(client.right), step);
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        d->leftPixel = to;
    }
    UpdateSideScroll(hwnd);
    if (to != at) InvalidateRect(hwnd, nullptr, TRUE);
    if (!rich || (mask & ENM_SCROLL)) NotifyParentCommand(hwnd, EN_HSCROLL);
}

// Scrolls an edit so that its caret shows: a multi-line edit by lines when
// it scrolls them (its own vertical bar, or ES_AUTOVSCROLL), sideways when
// its lines do not wrap; a single-line edit sideways with ES_AUTOHSCROLL. A
// caret above or left of the field comes to its edge, one below or right of
// it to the other edge.
void ScrollCaretIntoView(HWND hwnd) {
    const DWORD style = StyleOf(hwnd);
    const bool multi = (style & ES_MULTILINE) != 0;
    if (!ScrollsSideways(style)) return;
    const bool byLines = multi && (ScrollsItself(hwnd) || (style & ES_AUTOVSCROLL));
    const bool sideways = multi ? !Wraps(style) : true;
    if (!byLines && !sideways) return;
    const std::wstring text = ShownText(hwnd);
    int caret = 0;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        caret = d->caretAtStart ? std::min(d->selStart, d->selEnd) : std::max(d->selStart, d->selEnd);
    }
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    EditDC measure(hwnd);
    if (!measure.ok()) return;
    CDC& dc = measure.dc();
    const EditLines lines = LayOutLines(hwnd, dc, text);
    const int row = lines.CaretLineOf(caret, CaretAfterWrap(hwnd, caret));
    const auto [lineStart, lineLength] = lines.spans[static_cast<size_t>(row)];
    caret = std::min(caret, lineStart + lineLength);
    const int x = caret > lineStart ? dc.GetTextExtent(text.c_str() + lineStart, caret - lineStart).cx : 0;
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    const int room = std::max(1, static_cast<int>(client.right) - 4);  // the text's width inside the margins
    const int visible = std::max<int>(1, (client.bottom - client.top - 2) / lines.spacing);
    bool moved = false;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        if (byLines) {
            int top = d->topLine;
            if (row < top) top = row;
            else if (row >= top + visible) top = row - visible + 1;
            top = std::max(0, top);
            moved = top != d->topLine;
            d->topLine = top;
        }
        if (sideways) {
            int left = d->leftPixel;
            if (x < left) left = x;
            else if (x > left + room - 1) left = x - room + 1;
            // A single line shows as much of itself as fits (after a deletion
            // too). Its width matters only once it has scrolled; with the
            // caret at its end it is the caret's place, already measured.
            if (!multi && left > 0) {
                const int n = static_cast<int>(text.size());
                const int whole = caret == n ? x : n > 0 ? dc.GetTextExtent(text.c_str(), n).cx : 0;
                left = std::min(left, whole - room + 1);
            }
            left = std::max(0, left);
            moved = moved || left != d->leftPixel;
            d->leftPixel = left;
        }
    }
    if (!moved) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateLineScroll(hwnd);
}

// EM_STREAMIN: the document the callback gives, read in pieces (at most
// 64 MiB), as the edit's text cut to its limit. The characters taken.
LRESULT StreamIn(HWND hwnd, WPARAM format, EDITSTREAM* stream) {
    if (!stream || !stream->pfnCallback) return 0;
    constexpr size_t kMaxBytes = size_t(64) << 20;
    std::string bytes;
    unsigned char piece[4096];
    stream->dwError = 0;
    while (bytes.size() < kMaxBytes) {
        LONG given = 0;
        const DWORD error = stream->pfnCallback(stream->dwCookie, piece, static_cast<LONG>(sizeof piece), &given);
        if (error != 0) {
            stream->dwError = error;
            break;
        }
        if (given <= 0) break;
        bytes.append(reinterpret_cast<const char*>(piece),
                     std::min(static_cast<size_t>(std::min<LONG>(given, static_cast<LONG>(sizeof piece))),
                              kMaxBytes - bytes.size()));
    }
    std::wstring text = (format & SF_RTF) ? platform::RtfToText(bytes) : platform::PlainTextToWide(bytes);
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        auto* d = DataOf<EditData>(hwnd);
        if (!w || !d) return 0;
        if (static_cast<int>(text.size()) > d->limit) text.resize(static_cast<size_t>(d->limit));
        w->text = text;
        d->selStart = d->selEnd = 0;
        d->afterWrapAt = -1;
        d->topLine = 0;
        d->modified = false;
        d->canUndo = false;
        w->invalid = true;
    }
    UpdateLineScroll(hwnd);
    return static_cast<LRESULT>(text.size());
}

void EditChanged(HWND hwnd) {
    NotifyParentCommand(hwnd, EN_UPDATE);
    NotifyParentCommand(hwnd, EN_CHANGE);
}

// Replaces the selection as typing does; false when the limit (or an
// ES_NUMBER edit, given no digit) refuses it.
bool ReplaceSelection(HWND hwnd, const std::wstring& insert, bool typed);

// The boundary of line `line` nearest to pixel `at` of its text (with
// `under`, the character whose cell holds it). A line wrapped after a space
// ends before that space. A line broken inside a word ends after its last
// character, which is the next line's start: `afterWrap` (when given) tells
// that the boundary found is that end, shown on this line.
int NearestInLine(CDC& dc, const std::wstring& text, const EditLines& lines, int line, int at, bool under,
                  bool* afterWrap = nullptr) {
    const auto [start, length] = lines.spans[static_cast<size_t>(line)];
    const bool wrapped = lines.Wrapped(line) && length > 0;
    const wchar_t end = wrapped ? text[static_cast<size_t>(start + length - 1)] : L' ';
    const int last = wrapped && (under || end == L' ' || end == L'\t') ? length - 1 : length;
    const int best = start + NearestBoundary(dc, text.c_str() + start, last, at, under);
    if (afterWrap) *afterWrap = wrapped && best == start + length;
    return best;
}

// Up, Down, Page Up, Page Down, Home and End of a multi-line edit, by its
// lines as painted: the caret goes to the line above or below (by a page, as
// many lines as the field shows, which it scrolls by too), to the boundary
// nearest to the column it keeps while it moves so (over short lines too);
// Home and End to its line's start and end. Shift stretches the selection.
void MoveCaretByLine(HWND hwnd, UINT key, bool shift) {
    const std::wstring text = ShownText(hwnd);
    EditDC measure(hwnd);
    if (!measure.ok()) return;
    CDC& dc = measure.dc();
    const EditLines lines = LayOutLines(hwnd, dc, text);
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    const int visible = std::max<int>(1, (client.bottom - client.top - 2) / lines.spacing);
    const int n = static_cast<int>(text.size());
    int caret = 0, anchor = 0, goal = -1;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return;
        const int start = std::clamp(std::min(d->selStart, d->selEnd), 0, n);
        const int end = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
        caret = d->caretAtStart ? start : end;
        anchor = d->caretAtStart ? end : start;
        if (d->goalAt == caret) goal = d->goalX;
    }
    const int left = ScrolledBy(hwnd).second;
    bool afterWrap = CaretAfterWrap(hwnd, caret);  // kept where the caret stays
    const int row = lines.CaretLineOf(caret, afterWrap);
    const auto [lineStart, lineLength] = lines.spans[static_cast<size_t>(row)];
    const bool byLines = key != VK_HOME && key != VK_END;
    int to = caret, page = 0;
    if (key == VK_HOME) {
        to = lineStart;
        afterWrap = false;
    } else if (key == VK_END) {
        // A line wrapped after a space ends before that space; one broken
        // inside a word ends after its last character, the caret shown there
        // (not at the next line's start, which is the same position).
        const bool space = lineLength > 0 && (text[static_cast<size_t>(lineStart + lineLength - 1)] == L' ' ||
                                              text[static_cast<size_t>(lineStart + lineLength - 1)] == L'\t');
        to = lineStart + (lines.Wrapped(row) && space ? lineLength - 1 : lineLength);
        afterWrap = lines.Wrapped(row) && !space;
    } else {
        const int origin = LineOrigin(hwnd, dc, text, lines, row, client).x + left;
        if (goal < 0) goal = origin + (caret > lineStart ? dc.GetTextExtent(text.c_str() + lineStart, caret - lineStart).cx : 0);
        page = key == VK_PRIOR ? -visible : key == VK_NEXT ? visible : 0;
        const int target = std::clamp(row + (page ? page : key == VK_UP ? -1 : 1), 0, lines.Count() - 1);
        if (target != row || page)
            to = NearestInLine(dc, text, lines, target,
                               goal - (LineOrigin(hwnd, dc, text, lines, target, client).x + left), false, &afterWrap);
    }
    const DWORD style = StyleOf(hwnd);
    const bool scrolls = ScrollsItself(hwnd) || (style & ES_AUTOVSCROLL);
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        auto* d = DataOf<EditData>(hwnd);
        if (!w || !d) return;
        d->selStart = shift ? std::min(anchor, to) : to;
        d->selEnd = shift ? std::max(anchor, to) : to;
        d->caretAtStart = shift && to < anchor;
        d->goalX = goal;
        d->goalAt = byLines ? to : -1;
        d->afterWrapAt = afterWrap ? to : -1;
        // A page moves the lines shown with the caret.
        if (page && scrolls) d->topLine = std::clamp(d->topLine + page, 0, std::max(0, lines.Count() - visible));
        w->invalid = true;
    }
    if (page && scrolls) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateLineScroll(hwnd);
    }
    ScrollCaretIntoView(hwnd);
}

// The edit keys: those that move the caret (MoveCaretByKey, and a multi-line
// edit's MoveCaretByLine), and Delete, which removes the selection or the
// character after the caret (Ctrl: the word after it). False for other keys.
bool MoveEditCaret(HWND hwnd, UINT key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    if (StyleOf(hwnd) & ES_MULTILINE) {
        if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
            ((key == VK_HOME || key == VK_END) && !control)) {
            MoveCaretByLine(hwnd, key, shift);
            return true;
        }
    }
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_HOME && key != VK_END && key != VK_DELETE) return false;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        auto* d = DataOf<EditData>(hwnd);
        if (!w || !d) return false;
        std::wstring masked;
        const std::wstring& t = WordsOf(*w, masked);
        const int n = static_cast<int>(t.size());
        int start = std::clamp(std::min(d->selStart, d->selEnd), 0, n);
        int end = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
        if (key == VK_DELETE) {
            if (w->style & ES_READONLY) return true;
            if (start == end && control) {
                // Ctrl+Delete: up to where Ctrl+Right goes, the next word's start.
                TextSelection word{start, end, false};
                MoveCaretByKey(t, (w->style & ES_MULTILINE) != 0, VK_RIGHT, true, true, word);
                end = word.end;
            } else if (start == end) {
                if (end == n) return true;
                // A line end goes as one.
                end += (t[static_cast<size_t>(end)] == L'\r' && end + 1 < n && t[static_cast<size_t>(end) + 1] == L'\n') ? 2 : 1;
            }
            d->selStart = start, d->selEnd = end;
        } else {
            TextSelection selection{start, end, d->caretAtStart};
            MoveCaretByKey(t, (w->style & ES_MULTILINE) != 0, key, shift, control, selection);
            d->selStart = selection.start;
            d->selEnd = selection.end;
            d->caretAtStart = selection.caretAtStart;
            d->afterWrapAt = -1;
            w->invalid = true;
        }
    }
    if (key != VK_DELETE) {
        ScrollCaretIntoView(hwnd);
        return true;
    }
    ReplaceSelection(hwnd, std::wstring(), true);
    return true;
}

bool ReplaceSelection(HWND hwnd, const std::wstring& insert, bool typed) {
    bool maxed = false;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        auto* d = DataOf<EditData>(hwnd);
        if (!w || !d) return false;
        if (typed && (w->style & ES_READONLY)) return false;
        std::wstring& t = w->text;
        int a = std::clamp(std::min(d->selStart, d->selEnd), 0, static_cast<int>(t.size()));
        int b = std::clamp(std::max(d->selStart, d->selEnd), 0, static_cast<int>(t.size()));
        std::wstring ins = insert;
        if (typed && (w->style & ES_NUMBER)) {
            ins.erase(std::remove_if(ins.begin(), ins.end(), [](wchar_t c) { return c < L'0' || c > L'9'; }), ins.end());
            // What had no digit at all is refused: the text and selection stay.
            if (ins.empty() && !insert.empty()) return false;
        }
        if (w->style & ES_UPPERCASE) ins = platform::UpperCase(ins);
        if (w->style & ES_LOWERCASE) ins = platform::FoldCase(ins);
        int room = d->limit - (static_cast<int>(t.size()) - (b - a));
        if (room < static_cast<int>(ins.size())) {
            ins.resize(static_cast<size_t>(std::max(0, room)));
            maxed = true;
        }
        d->undo = t;
        d->canUndo = true;
        t.replace(static_cast<size_t>(a), static_cast<size_t>(b - a), ins);
        d->selStart = d->selEnd = a + static_cast<int>(ins.size());
        d->caretAtStart = false;
        d->afterWrapAt = -1;
        d->modified = true;
        w->invalid = true;
    }
    if (maxed) NotifyParentCommand(hwnd, EN_MAXTEXT);
    EditChanged(hwnd);
    UpdateLineScroll(hwnd);
    ScrollCaretIntoView(hwnd);
    return !maxed;
}

// Where a client point falls in an edit's text: the boundary (or with
// `under`, the character) there, its painted line, and whether that is the
// end of a line broken inside a word (shown on that line, not the next).
struct TextPoint {
    int pos = 0;
    int line = 0;
    bool afterWrap = false;
};

// The character nearest to the client point (x, y) of the text as PaintEdit
// shows it (scrolled up and to the left); a point past a line's end gives
// its end. With `under`, the character whose cell holds the point instead of
// the boundary nearest to it.
TextPoint PointInText(HWND hwnd, int x, int y, bool under = false) {
    const std::wstring text = ShownText(hwnd);
    const auto [top, left] = ScrolledBy(hwnd);
    EditDC measure(hwnd);
    if (!measure.ok()) return {};
    CDC& dc = measure.dc();
    const EditLines lines = LayOutLines(hwnd, dc, text);
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    int line = 0, at = 0;  // the line under the point, and the pixel of its text there
    if (StyleOf(hwnd) & ES_MULTILINE) {
        const int below = y - 1;  // the pixels below the top margin, rounded down to lines
        line = std::clamp((below >= 0 ? below / lines.spacing : -((lines.spacing - 1 - below) / lines.spacing)) + top, 0,
                          lines.Count() - 1);
        at = x - LineOrigin(hwnd, dc, text, lines, line, client).x;
    } else {
        const int room = static_cast<int>(client.right) - 4;
        at = x - 2 + left - AlignShift(StyleOf(hwnd), room, AlignedWidth(hwnd, dc, text));
    }
    TextPoint point;
    point.line = line;
    point.pos = NearestInLine(dc, text, lines, line, at, under, &point.afterWrap);
    return point;
}

// EM_CHARFROMPOS: PointInText's character in the low word, its line in the
// high word.
LRESULT CharFromPos(HWND hwnd, int x, int y) {
    const TextPoint point = PointInText(hwnd, x, y);
    return MAKELONG(static_cast<WORD>(std::min(point.pos, 0xFFFF)), static_cast<WORD>(std::min(point.line, 0xFFFF)));
}

// Selects from the press's anchor to the character at pos, the caret at pos
// (`afterWrap`: at the end of the line before the wrap there), and keeps the
// caret in view.
void SelectFromAnchorTo(HWND hwnd, int pos, bool afterWrap = false) {
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        auto* d = DataOf<EditData>(hwnd);
        if (!w || !d) return;
        const int n = static_cast<int>(w->text.size());
        pos = std::clamp(pos, 0, n);
        const int anchor = std::clamp(d->dragAnchor >= 0 ? d->dragAnchor : pos, 0, n);
        d->selStart = std::min(anchor, pos);
        d->selEnd = std::max(anchor, pos);
        d->caretAtStart = pos < anchor;
        d->afterWrapAt = afterWrap ? pos : -1;
        w->invalid = true;
    }
    ScrollCaretIntoView(hwnd);
}

// A drag after a double click: the selection from the double-clicked run to
// the whole run under the pointer (character `under`), the caret at the end
// the pointer is at.
void SelectRunsTo(HWND hwnd, int under) {
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        auto* d = DataOf<EditData>(hwnd);
        if (!w || !d || d->wordFrom < 0) return;
        std::wstring masked;
        const auto [from, to] = RunAround(WordsOf(*w, masked), under);
        const bool before = from < d->wordFrom;
        d->selStart = before ? from : d->wordFrom;
        d->selEnd = before ? d->wordTo : std::max(to, d->wordTo);
        d->caretAtStart = before;
        d->afterWrapAt = -1;
        w->invalid = true;
    }
    ScrollCaretIntoView(hwnd);
}

void PlaceEditCaret(HWND hwnd, CDC& dc);
void PaintEditSelection(HWND hwnd, CDC& dc, const std::wstring& text, const RECT& client, const RECT& tr,
                        UINT format);
void PaintLinesSelection(HWND hwnd, CDC& dc, const std::wstring& text, const EditLines& lines, const RECT& client);

void PaintEdit(HWND hwnd) {
    PaintScope p(hwnd);
    if (!p.ok()) return;
    CDC& dc = p.dc();
    RECT r = p.client();
    DWORD style = StyleOf(hwnd);
    bool enabled = IsWindowEnabled(hwnd);
    bool readOnly = (style & ES_READONLY) != 0;
    COLORREF back = enabled && !readOnly ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
    {
        Lock lock(TreeLock());
        if (auto* d = DataOf<EditData>(hwnd)) {
            if (d->ownBackground) back = d->background;
            if (d->ownText && enabled) dc.SetTextColor(d->textColor);
        }
    }
    dc.FillSolidRect(&r, back);
    const std::wstring text = ShownText(hwnd);
    RECT tr{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
    if (style & ES_MULTILINE) {
        // Line by line, one spacing apart, from the first line shown; the
        // text keeps off the right and bottom margins.
        const EditLines lines = LayOutLines(hwnd, dc, text);
        const int top = ScrolledBy(hwnd).first;
        const RECT clip{r.left, r.top, tr.right, tr.bottom};
        dc.IntersectClipRect(&clip);
        const int last = std::min(lines.Count(), top + (r.bottom - r.top) / lines.spacing + 1);
        for (int i = std::max(0, top); i < last; ++i) {
            const auto [start, length] = lines.spans[static_cast<size_t>(i)];
            if (length <= 0) continue;
            const POINT at = LineOrigin(hwnd, dc, text, lines, i, r);
            RECT line{at.x, at.y, tr.right, at.y + lines.spacing};
            dc.DrawText(text.c_str() + start, length, &line, DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
        }
        PaintLinesSelection(hwnd, dc, text, lines, clip);
        PlaceEditCaret(hwnd, dc);
        return;
    }
    UINT format = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    if ((style & 3) == ES_CENTER) format |= DT_CENTER;
    else if ((style & 3) == ES_RIGHT) format |= DT_RIGHT;
    if (style & ES_AUTOHSCROLL) {
        // The text scrolled out at the left (0 while the caret has stayed in
        // the field); an aligned text stands where its alignment puts it
        // while it fits, and scrolls from the left margin once it does not.
        tr.left += AlignShift(style, tr.right - tr.left, AlignedWidth(hwnd, dc, text)) - ScrolledBy(hwnd).second;
        format &= ~static_cast<UINT>(DT_CENTER | DT_RIGHT);
    }
    dc.DrawText(text.c_str(), -1, &tr, format);
    PaintEditSelection(hwnd, dc, text, r, tr, format);
    PlaceEditCaret(hwnd, dc);
}

// The selection of the focused edit (of any edit with ES_NOHIDESEL), as
// [start, end) of its text; empty when it shows none.
std::pair<int, int> ShownSelection(HWND hwnd, int n) {
    if (GetFocus() != hwnd && !(StyleOf(hwnd) & ES_NOHIDESEL)) return {0, 0};
    Lock lock(TreeLock());
    auto* d = DataOf<EditData>(hwnd);
    if (!d) return {0, 0};
    return {std::clamp(std::min(d->selStart, d->selEnd), 0, n), std::clamp(std::max(d->selStart, d->selEnd), 0, n)};
}

// Paints `box` in the highlight colour and, clipped to it, the text that
// DrawText(text, length, rect, format) draws, in the highlight's text colour.
void PaintHighlight(CDC& dc, RECT box, const RECT& client, const wchar_t* text, int length, RECT rect, UINT format) {
    box = RECT{std::max(box.left, client.left), std::max(box.top, client.top), std::min(box.right, client.right),
               std::min(box.bottom, client.bottom)};
    if (box.right <= box.left || box.bottom <= box.top) return;
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(&box);
    dc.FillSolidRect(&box, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.DrawText(text, length, &rect, format);
    dc.RestoreDC(saved);
}

// A single-line edit's selection, where PlaceEditCaret puts the caret: `tr`
// and `format` are what PaintEdit drew the text with.
void PaintEditSelection(HWND hwnd, CDC& dc, const std::wstring& text, const RECT& client, const RECT& tr,
                        UINT format) {
    const int n = static_cast<int>(text.size());
    const auto [start, end] = ShownSelection(hwnd, n);
    if (start >= end) return;
    const auto extent = [&](int count) { return count > 0 ? dc.GetTextExtent(text.c_str(), count).cx : 0; };
    // A text that PaintEdit drew aligned (tr is where a scrolled one starts).
    const int shift = format & (DT_CENTER | DT_RIGHT) ? AlignShift(StyleOf(hwnd), tr.right - tr.left, extent(n)) : 0;
    const int lineHeight = LineSpacing(dc);
    const int y = tr.top + (tr.bottom - tr.top - lineHeight) / 2;
    PaintHighlight(dc, RECT{tr.left + shift + extent(start), y, tr.left + shift + extent(end), y + lineHeight}, client,
                   text.c_str(), -1, tr, format);
}

// A multi-line edit's selection, line by line as PaintEdit drew them (the
// lines shown only).
void PaintLinesSelection(HWND hwnd, CDC& dc, const std::wstring& text, const EditLines& lines, const RECT& client) {
    const auto [start, end] = ShownSelection(hwnd, static_cast<int>(text.size()));
    if (start >= end) return;
    const auto extent = [&](int from, int count) { return count > 0 ? dc.GetTextExtent(text.c_str() + from, count).cx : 0; };
    const int top = ScrolledBy(hwnd).first;
    const int last = std::min(lines.Count(), top + (client.bottom - client.top) / lines.spacing + 1);
    for (int i = std::max(0, top); i < last; ++i) {
        const auto [lineStart, length] = lines.spans[static_cast<size_t>(i)];
        const int from = std::max(start, lineStart), to = std::min(end, lineStart + length);
        if (from >= to) continue;
        const POINT at = LineOrigin(hwnd, dc, text, lines, i, client);
        const RECT box{at.x + extent(lineStart, from - lineStart), at.y, at.x + extent(lineStart, to - lineStart),
                       at.y + lines.spacing};
        PaintHighlight(dc, box, client, text.c_str() + lineStart, length, RECT{at.x, at.y, client.right, box.bottom},
                       DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP);
    }
}

// Puts the caret of an edit that owns it where PaintEdit's text has the
// selection's caret end: after the characters before it on its line (a
// multi-line edit's lines as painted), as high as a line. `dc` has the
// edit's font.
void PlaceEditCaret(HWND hwnd, CDC& dc) {
    POINT owned;
    if (GetFocus() != hwnd || !GetCaretPos(&owned)) return;
    RECT r;
    GetClientRect(hwnd, &r);
    const DWORD style = StyleOf(hwnd);
    const std::wstring text = ShownText(hwnd);
    int caret = 0;
    {
        Lock lock(TreeLock());
        if (auto* d = DataOf<EditData>(hwnd)) caret = d->caretAtStart ? std::min(d->selStart, d->selEnd) : std::max(d->selStart, d->selEnd);
    }
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    const RECT tr{r.left + 2, r.top + 1, r.right - 2, r.bottom - 1};
    int x = 0, y = 0;
    if (style & ES_MULTILINE) {
        const EditLines lines = LayOutLines(hwnd, dc, text);
        const int row = lines.CaretLineOf(caret, CaretAfterWrap(hwnd, caret));
        const int lineStart = lines.spans[static_cast<size_t>(row)].first;
        caret = std::min(caret, lineStart + lines.spans[static_cast<size_t>(row)].second);
        const POINT at = LineOrigin(hwnd, dc, text, lines, row, r);
        x = at.x + (caret > lineStart ? dc.GetTextExtent(text.c_str() + lineStart, caret - lineStart).cx : 0);
        y = at.y;
    } else {
        const int n = static_cast<int>(text.size());
        y = tr.top + (tr.bottom - tr.top - LineSpacing(dc)) / 2;
        x = tr.left - ScrolledBy(hwnd).second + (caret > 0 ? dc.GetTextExtent(text.c_str(), caret).cx : 0);
        if ((style & 3) == ES_CENTER || (style & 3) == ES_RIGHT)
            x += AlignShift(style, tr.right - tr.left, n > 0 ? dc.GetTextExtent(text.c_str(), n).cx : 0);
    }
    // An edit that the text overflows shows the caret at its last pixel.
    x = std::min<int>(x, std::max<int>(tr.left, r.right - 1));
    SetCaretPos(x, y);
}

// The focused edit's caret: made as high as a line, placed and shown.
void MakeEditCaret(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    SelectWindowFont(hwnd, dc);
    CreateCaret(hwnd, nullptr, 1, std::max<int>(1, dc.GetTextExtent(L" ", 1).cy));
    PlaceEditCaret(hwnd, dc);
    dc.Detach();
    ReleaseDC(hwnd, hdc);
    ShowCaret(hwnd);
}

// An edit's selection, ordered, and where its caret stands.
struct EditSelection {
    int start = 0;
    int end = 0;
    int caret = 0;
};

EditSelection SelectionOf(HWND hwnd) {
    const int n = static_cast<int>(TextOf(hwnd).size());
    Lock lock(TreeLock());
    auto* d = DataOf<EditData>(hwnd);
    if (!d) return {};
    EditSelection s;
    s.start = std::clamp(std::min(d->selStart, d->selEnd), 0, n);
    s.end = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
    s.caret = d->caretAtStart ? s.start : s.end;
    return s;
}

// The lines the line messages (EM_GETLINECOUNT, EM_LINEINDEX, ...) count: a
// wrapping edit's lines as it paints them, a wrapped piece a line of its own;
// the hard lines of any other.
EditLines CountedLines(HWND hwnd) {
    if (Wraps(StyleOf(hwnd))) {
        EditDC measure(hwnd);
        if (measure.ok()) return LayOutLines(hwnd, measure.dc(), ShownText(hwnd));
    }
    EditLines lines;
    lines.spans = Lines(TextOf(hwnd));
    return lines;
}

// EM_GETFIRSTVISIBLELINE: a multi-line edit's first line shown; a single-line
// edit's first character shown (the one its scroll cuts, if any).
LRESULT FirstVisible(HWND hwnd) {
    const auto [top, left] = ScrolledBy(hwnd);
    if (StyleOf(hwnd) & ES_MULTILINE) return top;
    if (left <= 0) return 0;
    const std::wstring text = ShownText(hwnd);
    EditDC measure(hwnd);
    if (!measure.ok()) return 0;
    const EditLines lines = LayOutLines(hwnd, measure.dc(), text);
    return NearestInLine(measure.dc(), text, lines, 0, left, true);
}

// EM_LINESCROLL: a multi-line edit's lines scrolled by `lines` (no further
// than its bar goes) and, where its lines do not wrap, sideways by `chars`
// average characters. A single-line edit does not scroll so: FALSE.
LRESULT ScrollByLines(HWND hwnd, int chars, int lines) {
    const DWORD style = StyleOf(hwnd);
    if (!(style & ES_MULTILINE)) return FALSE;
    const ShownLines shown = MeasureLines(hwnd);
    int step = 0, widest = 0;
    if (chars != 0 && !Wraps(style)) {
        EditDC measure(hwnd);
        if (measure.ok()) {
            TEXTMETRICW metrics{};
            measure.dc().GetTextMetrics(&metrics);
            step = std::max<int>(1, metrics.tmAveCharWidth);
        }
        widest = WidestLine(hwnd);
    }
    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    bool moved = false;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return FALSE;
        const int top = std::clamp(d->topLine + lines, 0, std::max(0, shown.total - shown.visible));
        const int left = step ? std::clamp(d->leftPixel + chars * step, 0, std::max(0, widest - static_cast<int>(client.right)))
                              : d->leftPixel;
        moved = top != d->topLine || left != d->leftPixel;
        d->topLine = top, d->leftPixel = left;
    }
    if (moved) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateLineScroll(hwnd);
    }
    return TRUE;
}

// EM_SCROLL: a multi-line edit's lines scrolled a line or a page (the lines
// the field shows whole) up or down, no further than its bar goes. TRUE in
// the high word, the lines it scrolled in the low word (up: negative); FALSE
// for any other request, and from a single-line edit.
LRESULT ScrollByRequest(HWND hwnd, WPARAM code) {
    if (!(StyleOf(hwnd) & ES_MULTILINE)) return FALSE;
    int by = 0;
    switch (code) {
        case SB_LINEUP: by = -1; break;
        case SB_LINEDOWN: by = 1; break;
        case SB_PAGEUP: by = -MeasureLines(hwnd).visible; break;
        case SB_PAGEDOWN: by = MeasureLines(hwnd).visible; break;
        default: return FALSE;
    }
    const int before = ScrolledBy(hwnd).first;
    ScrollByLines(hwnd, 0, by);
    const int scrolled = ScrolledBy(hwnd).first - before;
    return MAKELONG(static_cast<WORD>(static_cast<short>(scrolled)), TRUE);
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT: {
            bool multi;
            {
                Lock lock(TreeLock());
                Window* w = Find(hwnd);
                auto* d = DataOf<EditData>(hwnd);
                if (!w || !d) return FALSE;
                // The new text shows from its start, where the caret is.
                w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
                d->selStart = d->selEnd = 0;
                d->afterWrapAt = -1;
                d->topLine = 0;
                d->leftPixel = 0;
                d->modified = false;
                d->canUndo = false;
                w->invalid = true;
                multi = (w->style & ES_MULTILINE) != 0;
            }
            if (!multi) EditChanged(hwnd);
            UpdateLineScroll(hwnd);
            return TRUE;
        }
        case EM_GETSEL: {
            Lock lock(TreeLock());
            auto* d = DataOf<EditData>(hwnd);
            if (!d) return 0;
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(d->selStart);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(d->selEnd);
            return MAKELONG(d->selStart, d->selEnd);
        }
        case EM_SETSEL: {
            {
                Lock lock(TreeLock());
                Window* w = Find(hwnd);
                auto* d = DataOf<EditData>(hwnd);
                if (!w || !d) return 0;
                int n = static_cast<int>(w->text.size());
                int a = static_cast<int>(static_cast<INT_PTR>(wParam)), b = static_cast<int>(lParam);
                if (a < 0) {
                    d->selStart = d->selEnd = std::clamp(d->selEnd, 0, n);
                } else {
                    d->selStart = std::min(a, n);
                    d->selEnd = (b < 0 || b > n) ? n : b;
                }
                d->caretAtStart = d->selEnd < d->selStart;  // the caret is at the second end
                d->afterWrapAt = -1;
                w->invalid = true;  // the caret moves
                if (w->style & ES_MULTILINE) return 0;
            }
            ScrollCaretIntoView(hwnd);
            return 0;
        }
        case EM_CHARFROMPOS: return CharFromPos(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        case EM_REPLACESEL: {
            std::wstring text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
            ReplaceSelection(hwnd, text, false);
            return 0;
        }
        case EM_LIMITTEXT: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<EditData>(hwnd)) d->limit = wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
            return 0;
        }
        case EM_EXLIMITTEXT: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<EditData>(hwnd)) d->limit = lParam > 0 ? static_cast<int>(std::min<LPARAM>(lParam, 0x7FFFFFFE)) : 0x7FFFFFFE;
            return 0;
        }
        case EM_GETLIMITTEXT: {
            Lock lock(TreeLock());
            auto* d = DataOf<EditData>(hwnd);
            return d ? d->limit : 0;
        }
        case EM_SETREADONLY: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            if (!w) return FALSE;
            if (wParam) w->style |= ES_READONLY;
            else w->style &= ~static_cast<DWORD>(ES_READONLY);
            w->invalid = true;
            return TRUE;
        }
        case EM_GETMODIFY: {
            Lock lock(TreeLock());
            auto* d = DataOf<EditData>(hwnd);
            return d && d->modified;
        }
        case EM_SETMODIFY: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<EditData>(hwnd)) d->modified = wParam != 0;
            return 0;
        }
        case EM_CANUNDO: {
            Lock lock(TreeLock());
            auto* d = DataOf<EditData>(hwnd);
            return d && d->canUndo;
        }
        case EM_EMPTYUNDOBUFFER: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<EditData>(hwnd)) d->canUndo = false;
            return 0;
        }
        case EM_UNDO: {
            {
                Lock lock(TreeLock());
                Window* w = Find(hwnd);
                auto* d = DataOf<EditData>(hwnd);
                if (!w || !d || !d->canUndo) return FALSE;
                std::swap(w->text, d->undo);
                // What the undo put back is selected; where it only took
                // text away, the caret stands there.
                std::tie(d->selStart, d->selEnd) = ChangedSpan(d->undo, w->text);
                d->caretAtStart = false;
                d->afterWrapAt = -1;
                w->invalid = true;
            }
            EditChanged(hwnd);
            UpdateLineScroll(hwnd);
            ScrollCaretIntoView(hwnd);
            return TRUE;
        }
        case EM_GETLINECOUNT: return CountedLines(hwnd).Count();
        case EM_LINEINDEX: {
            // -1: the line with the caret.
            const EditLines lines = CountedLines(hwnd);
            int line = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (line < 0) {
                const int caret = SelectionOf(hwnd).caret;
                line = lines.CaretLineOf(caret, CaretAfterWrap(hwnd, caret));
            }
            return line < lines.Count() ? lines.spans[static_cast<size_t>(line)].first : -1;
        }
        case EM_LINEFROMCHAR: {
            // -1: the line where the selection starts (the caret's, without one).
            int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (pos < 0) pos = SelectionOf(hwnd).start;
            return CountedLines(hwnd).LineOf(pos);
        }
        case EM_LINELENGTH: {
            const EditLines lines = CountedLines(hwnd);
            const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (pos < 0) {
                // The characters left unselected on the lines the selection touches.
                const EditSelection selected = SelectionOf(hwnd);
                const auto& first = lines.spans[static_cast<size_t>(lines.LineOf(selected.start))];
                const auto& last = lines.spans[static_cast<size_t>(lines.LineOf(selected.end))];
                return std::max(0, selected.start - first.first) + std::max(0, last.first + last.second - selected.end);
            }
            if (pos > static_cast<int>(TextOf(hwnd).size())) return 0;
            return lines.spans[static_cast<size_t>(lines.LineOf(pos))].second;
        }
        case EM_GETLINE: {
            // The line's characters, as many as the buffer's first word allows; no terminator.
            const std::wstring text = TextOf(hwnd);
            const EditLines lines = CountedLines(hwnd);
            const size_t line = wParam;
            auto* buffer = reinterpret_cast<LPWSTR>(lParam);
            if (line >= static_cast<size_t>(lines.Count()) || !buffer) return 0;
            const auto [start, length] = lines.spans[line];
            const int n = std::min<int>(*reinterpret_cast<WORD*>(buffer), std::min(length, static_cast<int>(text.size()) - start));
            std::copy_n(text.begin() + start, std::max(0, n), buffer);
            return std::max(0, n);
        }
        case EM_GETFIRSTVISIBLELINE: return FirstVisible(hwnd);
        case EM_SCROLLCARET: ScrollCaretIntoView(hwnd); return TRUE;
        case EM_LINESCROLL: return ScrollByLines(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
        case EM_SCROLL: return ScrollByRequest(hwnd, wParam);
        case EM_SETBKGNDCOLOR: {
            // wParam non-zero: back to the system colour. Gives the colour before.
            Lock lock(TreeLock());
            auto* d = DataOf<EditData>(hwnd);
            if (!d) return 0;
            COLORREF old = d->ownBackground ? d->background : GetSysColor(COLOR_WINDOW);
            d->ownBackground = wParam == 0;
            d->background = static_cast<COLORREF>(lParam);
            if (Window* w = Find(hwnd)) w->invalid = true;
            return static_cast<LRESULT>(old);
        }
        case EM_STREAMIN: return StreamIn(hwnd, wParam, reinterpret_cast<EDITSTREAM*>(lParam));
        case EM_SETEVENTMASK: {
            Lock lock(TreeLock());
            auto* d = DataOf<EditData>(hwnd);
            if (!d) return 0;
            const DWORD previous = d->eventMask;
            d->eventMask = static_cast<DWORD>(lParam);
            return static_cast<LRESULT>(previous);
        }
        case EM_GETEVENTMASK: {
            Lock lock(TreeLock());
            auto* d = DataOf<EditData>(hwnd);
            return d ? static_cast<LRESULT>(d->eventMask) : 0;
        }
        case WM_VSCROLL:
            if (!ScrollsItself(hwnd)) return DefWindowProcW(hwnd, message, wParam, lParam);
            ScrollLines(hwnd, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
            return 0;
        case WM_HSCROLL:
            if (!(StyleOf(hwnd) & ES_MULTILINE) || !(StyleOf(hwnd) & WS_HSCROLL))
                return DefWindowProcW(hwnd, message, wParam, lParam);
            ScrollSideways(hwnd, wParam);
            return 0;
        case WM_SIZE:
            UpdateLineScroll(hwnd);
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_SETFONT: {
            // The lines are laid out again in the new font, as after a key:
            // the bars, the first line shown and a focused edit's caret
            // (as high as a line of the font) follow.
            const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, TRUE);
            UpdateLineScroll(hwnd);
            if (GetFocus() == hwnd) MakeEditCaret(hwnd);
            ScrollCaretIntoView(hwnd);
            return result;
        }
        case WM_COPY:
        case WM_CUT: {
            std::wstring selected;
            bool password = (StyleOf(hwnd) & ES_PASSWORD) != 0;
            {
                Lock lock(TreeLock());
                Window* w = Find(hwnd);
                auto* d = DataOf<EditData>(hwnd);
                if (!w || !d) return 0;
                int n = static_cast<int>(w->text.size());
                int a = std::clamp(std::min(d->selStart, d->selEnd), 0, n);
                int b = std::clamp(std::max(d->selStart, d->selEnd), 0, n);
                selected = w->text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
            }
            // A password is never handed out.
            if (password || selected.empty()) return 0;
            platform::SetClipboardText(selected);
            if (message == WM_CUT) ReplaceSelection(hwnd, std::wstring(), true);
            return 0;
        }
        case WM_PASTE: {
            std::wstring text;
            if (!platform::GetClipboardText(&text)) return 0;
            // A single-line edit takes the first line.
            if (!(StyleOf(hwnd) & ES_MULTILINE)) text = text.substr(0, text.find_first_of(L"\r\n"));
            ReplaceSelection(hwnd, text, true);
            return 0;
        }
        case WM_KEYDOWN:
            if (GetKeyState(VK_CONTROL) < 0) {
                switch (wParam) {
                    case 'C': SendMessageW(hwnd, WM_COPY, 0, 0); return 0;
                    case 'X': SendMessageW(hwnd, WM_CUT, 0, 0); return 0;
                    case 'V': SendMessageW(hwnd, WM_PASTE, 0, 0); return 0;
                    case 'A': SendMessageW(hwnd, EM_SETSEL, 0, -1); return 0;
                    case 'Z':
                        if (!(StyleOf(hwnd) & ES_READONLY)) SendMessageW(hwnd, EM_UNDO, 0, 0);
                        return 0;
                    default: break;
                }
            }
            if (!(StyleOf(hwnd) & ES_MULTILINE) && StepUpDownOfBuddy(hwnd, static_cast<UINT>(wParam))) return 0;
            if (MoveEditCaret(hwnd, static_cast<UINT>(wParam))) return 0;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_CHAR: {
            wchar_t c = static_cast<wchar_t>(wParam);
            // Ctrl+Backspace (the character 127, or a backspace while Ctrl
            // and the Backspace key are down) takes the word before the caret.
            const bool word = c == 0x7F || (c == 8 && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_BACK) < 0);
            if (word) c = 8;
            if (c == 8) {  // backspace; a read-only edit's selection stays, as with Delete
                Lock lock(TreeLock());
                Window* w = Find(hwnd);
                auto* d = DataOf<EditData>(hwnd);
                if (w && d && !(w->style & ES_READONLY) && d->selStart == d->selEnd && d->selStart > 0) {
                    if (word) {
                        TextSelection before{d->selStart, d->selEnd, false};
                        std::wstring masked;
                        MoveCaretByKey(WordsOf(*w, masked), (w->style & ES_MULTILINE) != 0, VK_LEFT, true, true, before);
                        d->selStart = before.start;
                    } else {
                        // A line end goes as one, as with Delete.
                        const std::wstring& t = w->text;
                        const int at = std::min(d->selStart, static_cast<int>(t.size()));
                        const bool lineEnd = at >= 2 && t[static_cast<size_t>(at) - 1] == L'\n' && t[static_cast<size_t>(at) - 2] == L'\r';
                        d->selStart = std::max(0, at - (lineEnd ? 2 : 1));
                    }
                }
            } else if (c == L'\r') {
                if (!(StyleOf(hwnd) & ES_MULTILINE)) return 0;
                ReplaceSelection(hwnd, L"\r\n", true);
                return 0;
            } else if (c < 32 && c != L'\t') {
                return 0;
            }
            ReplaceSelection(hwnd, c == 8 ? std::wstring() : std::wstring(1, c), true);
            return 0;
        }
        case WM_SETFOCUS:
            MakeEditCaret(hwnd);
            InvalidateRect(hwnd, nullptr, FALSE);  // the selection shows
            NotifyParentCommand(hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            DestroyCaret();
            InvalidateRect(hwnd, nullptr, FALSE);  // the selection hides
            NotifyParentCommand(hwnd, EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN: {
            // The caret goes to the character pressed (Shift: the selection
            // stretches to it), and dragging selects from there.
            SetFocus(hwnd);
            if (GetFocus() != hwnd) return 0;
            const TextPoint pressed = PointInText(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            const int pos = pressed.pos;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<EditData>(hwnd);
                if (!d) return 0;
                const int low = std::min(d->selStart, d->selEnd), high = std::max(d->selStart, d->selEnd);
                d->dragAnchor = (wParam & MK_SHIFT) ? (d->caretAtStart ? high : low) : pos;
                d->wordFrom = d->wordTo = -1;
            }
            SelectFromAnchorTo(hwnd, pos, pressed.afterWrap);
            SetCapture(hwnd);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            // The word under the pointer (or the run of spaces or of other
            // characters there), the caret at its end; dragging on extends
            // the selection by whole runs.
            SetFocus(hwnd);
            if (GetFocus() != hwnd) return 0;
            const int under = PointInText(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true).pos;
            {
                Lock lock(TreeLock());
                Window* w = Find(hwnd);
                auto* d = DataOf<EditData>(hwnd);
                if (!w || !d) return 0;
                std::wstring masked;
                const auto [from, to] = RunAround(WordsOf(*w, masked), under);
                d->selStart = from, d->selEnd = to;
                d->caretAtStart = false;
                d->afterWrapAt = -1;
                d->dragAnchor = -1;
                d->wordFrom = from, d->wordTo = to;
                w->invalid = true;
            }
            SetCapture(hwnd);
            ScrollCaretIntoView(hwnd);
            return 0;
        }
        case WM_MOUSEMOVE: {
            bool dragging, byRuns;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<EditData>(hwnd);
                dragging = d && d->dragAnchor >= 0;
                byRuns = d && d->wordFrom >= 0;
            }
            if (!(wParam & MK_LBUTTON) || GetCapture() != hwnd) return 0;
            if (byRuns) {
                SelectRunsTo(hwnd, PointInText(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true).pos);
            } else if (dragging) {
                const TextPoint to = PointInText(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
                SelectFromAnchorTo(hwnd, to.pos, to.afterWrap);
            }
            return 0;
        }
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED: {
            {
                Lock lock(TreeLock());
                if (auto* d = DataOf<EditData>(hwnd)) d->dragAnchor = d->wordFrom = d->wordTo = -1;
            }
            if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
            return 0;
        }
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            // A multi-line edit that takes Enter keeps the keys from the
            // dialog, but for Tab, which goes on to the next control as in
            // any dialog (Ctrl+Tab types a tab), and Escape, which types
            // nothing and cancels the dialog.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const bool leaves = key && key->message == WM_KEYDOWN &&
                                ((key->wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) || key->wParam == VK_ESCAPE);
            if ((StyleOf(hwnd) & ES_MULTILINE) && (StyleOf(hwnd) & ES_WANTRETURN) && !leaves) code |= DLGC_WANTALLKEYS;
            return code;
        }
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: PaintEdit(hwnd); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

LineMeasures* EditLineMeasures(HWND hwnd) {
    auto* d = DataOf<EditData>(hwnd);
    return d ? &d->measures : nullptr;
}

void RegisterEditClasses() {
    auto add = [](LPCWSTR name, std::unique_ptr<ControlData> (*make)()) {
        WindowClass c;
        c.name = name;
        c.proc = &EditProc;
        c.makeData = make;
        RegisterBuiltInClass(c);
    };
    add(WC_EDIT, &MakeControlData<EditData>);
    add(RICHEDIT_CLASS, &MakeRichEditData);
    add(L"RichEdit20A", &MakeRichEditData);
}

}  // namespace platform::ui

BOOL platform::detail::SetEditTextColor(HWND hwnd, bool own, COLORREF color) {
    using namespace platform::ui;
    {
        Lock lock(TreeLock());
        auto* d = DataOf<EditData>(hwnd);
        if (!d) return FALSE;
        d->ownText = own;
        d->textColor = color;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}
