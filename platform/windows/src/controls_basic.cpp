// Static texts, group boxes and buttons (push, check, radio, 3-state): their
// state, messages, notifications and painting; the fonts and caret keys that
// edits share (controls_edit.cpp).
#include <algorithm>
#include <cwctype>
#include <map>

#include "platform/format.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "winapi_impl.h"

namespace platform::ui {

using Lock = std::lock_guard<std::recursive_mutex>;

// Gives each font handle one lasting wrapper: the first call for a handle creates it, later calls
// return the same pointer, and a null handle gives null. Callers share the result and must not
// delete it.
CFont* FontFromHandle(HFONT font) {
    if (!font) return nullptr;
    // Wrappers of font handles that belong to others; never owning. Guarded by the mutex.
    // Kept for the whole process (never destroyed: a wrapper must not delete
    // the font it wraps).
    static auto* mutex = new std::mutex;
    static auto* wrappers = new std::map<HFONT, CFont*>;
    std::lock_guard<std::mutex> lock(*mutex);
    // Indexing the map adds a null entry for a handle not met before, and the reference lets the
    // new wrapper be stored in that same entry without a second lookup.
    CFont*& slot = (*wrappers)[font];
    if (!slot) {
        slot = new CFont;
        slot->m_hObject = font;
    }
    return slot;
}

// Reads the window's font handle under the tree lock, then selects the font after releasing it, so
// the wrapper mutex is not taken while the tree is locked. An unknown window or one without a font
// leaves the DC's current font in place.
void SelectWindowFont(HWND hwnd, CDC& dc) {
    HFONT f;
    {
        Lock lock(TreeLock());
        Window* w = Find(hwnd);
        f = w ? w->font : nullptr;
    }
    if (CFont* font = FontFromHandle(f)) dc.SelectObject(font);
}

// Pairs BeginPaint with the EndPaint in the destructor and prepares the DC: window font,
// transparent text background, and grey text for a disabled window. When BeginPaint gives no DC,
// nothing is attached, and the destructor takes the null m_hDC as the sign to skip EndPaint.
PaintScope::PaintScope(HWND hwnd) : hwnd_(hwnd) {
    HDC dc = BeginPaint(hwnd, &ps_);
    if (!dc) return;
    dc_.Attach(dc);
    GetClientRect(hwnd, &client_);
    SelectWindowFont(hwnd, dc_);
    dc_.SetBkMode(TRANSPARENT);
    dc_.SetTextColor(GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
}

PaintScope::~PaintScope() {
    if (!dc_.m_hDC) return;
    // The handle belongs to the BeginPaint/EndPaint pair, so the CDC has to let go of it before
    // EndPaint releases it.
    dc_.Detach();
    EndPaint(hwnd_, &ps_);
}

// Measures ever longer prefixes of the text until one passes `at`, and returns a character index
// from 0 to `length`. With `under` it is the character that `at` lies in, otherwise the closer
// boundary. With prefix widths 10 and 20, an `at` of 14 gives 1 either way, while 9 gives 0 with
// `under` and 1 without. Positions left of the text give 0, positions past its end give `length`.
int NearestBoundary(CDC& dc, const wchar_t* text, int length, int at, bool under) {
    int best = 0, before = 0;
    for (int i = 1; i <= length; ++i) {
        const int extent = dc.GetTextExtent(text, i).cx;
        if (at < (under ? extent : (before + extent + 1) / 2)) break;  // nearer the boundary before this character
        best = i, before = extent;
    }
    return best;
}

// Returns the half-open range of like characters around index `i`, which is first clamped to the
// text. In "ab  cd", index 2 gives {2, 4}, the two spaces, and index 6, the end, gives {4, 6}. A
// run never crosses a line break.
std::pair<int, int> RunAround(const std::wstring& t, int i) {
    const int n = static_cast<int>(t.size());
    const auto lineEnd = [&](int k) { return k >= n || t[static_cast<size_t>(k)] == L'\r' || t[static_cast<size_t>(k)] == L'\n'; };
    i = std::clamp(i, 0, n);
    // At the end of a line there is no character to classify, so the one before it is used. An
    // empty line, or empty text, has none either and yields an empty range. Past this block `i` is
    // a valid index, which `kind` relies on.
    if (lineEnd(i)) {
        if (i == 0 || lineEnd(i - 1)) return {i, i};
        --i;
    }
    // Three kinds make up the runs: letters, digits and underscore; spaces and tabs; and
    // everything else, so that "++" in "a++b" is a run of its own.
    const auto kind = [&](int k) {
        const wchar_t c = t[static_cast<size_t>(k)];
        return std::iswalnum(c) || c == L'_' ? 0 : c == L' ' || c == L'\t' ? 1 : 2;
    };
    const int own = kind(i);
    int from = i, to = i + 1;
    while (from > 0 && !lineEnd(from - 1) && kind(from - 1) == own) --from;
    while (!lineEnd(to) && kind(to) == own) ++to;
    return {from, to};
}

// Finds the part of `after` that differs from `before` by stripping their common beginning and
// then their common end. "abcd" changed to "abXcd" has 2 characters in common at each end and
// gives {2, 3}. A pure deletion gives an empty range: "aab" to "ab" yields {1, 1}.
std::pair<int, int> ChangedSpan(const std::wstring& before, const std::wstring& after) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t same = 0, tail = 0;
    while (same < shorter && before[same] == after[same])
        ++same;
    // The tail may use only characters the common beginning has not claimed. For "aa" to "aaa" the
    // beginning takes 2, so the tail stays 0 and the result is {2, 3}; without the limit the end
    // would come before the start.
    while (tail < shorter - same && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {static_cast<int>(same), static_cast<int>(after.size() - tail)};
}

// Applies an arrow, Home or End key to the selection. False means the key is some other one and
// the selection is untouched; true means the key was handled, even if the caret was already at the
// edge and did not move.
bool MoveCaretByKey(const std::wstring& t, bool multiLine, UINT key, bool shift, bool control, TextSelection& selection) {
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_HOME && key != VK_END) return false;
    const int n = static_cast<int>(t.size());
    // The incoming ends may be in either order or lie beyond the text, for instance after it
    // became shorter, so they are sorted and clamped before they index anything.
    const int start = std::clamp(std::min(selection.start, selection.end), 0, n);
    const int end = std::clamp(std::max(selection.start, selection.end), 0, n);
    int caret = selection.caretAtStart ? start : end;
    // The anchor is the end that stays put while Shift moves the caret; `caretAtStart` tells which
    // end is which.
    const int anchor = selection.caretAtStart ? end : start;
    auto isWord = [&](int i) { return i >= 0 && i < n && (std::iswalnum(t[static_cast<size_t>(i)]) || t[static_cast<size_t>(i)] == L'_'); };
    // Without Shift, Left or Right on a selection only collapses it to that side: from 2..5, Left
    // goes to 2 and Right to 5. This comes before the word jump, so Control makes no difference
    // here.
    if (!shift && start != end && (key == VK_LEFT || key == VK_RIGHT)) {
        caret = key == VK_LEFT ? start : end;
    } else if (key == VK_LEFT) {
        // Skips separators first and then the word, landing on the start of a word: in "foo bar"
        // the caret goes from 7 to 4, then to 0. The Right key runs the two loops the other way
        // round, word first, so from 0 it also lands on 4.
        if (control) {
            while (caret > 0 && !isWord(caret - 1)) --caret;
            while (caret > 0 && isWord(caret - 1)) --caret;
        } else if (caret > 0) {
            // A CR LF pair counts as one step, so the caret does not stop between its halves: in
            // "a\r\nb" it goes from 3 to 1. Right does the same in the other direction.
            caret -= (caret >= 2 && t[static_cast<size_t>(caret) - 1] == L'\n' && t[static_cast<size_t>(caret) - 2] == L'\r') ? 2 : 1;
        }
    } else if (key == VK_RIGHT) {
        if (control) {
            while (caret < n && isWord(caret)) ++caret;
            while (caret < n && !isWord(caret)) ++caret;
        } else if (caret < n) {
            caret += (t[static_cast<size_t>(caret)] == L'\r' && caret + 1 < n && t[static_cast<size_t>(caret) + 1] == L'\n') ? 2 : 1;
        }
    } else if (key == VK_HOME) {
        // Home stops just after the previous line feed. End, below, stops before either a CR or an
        // LF, so it stays in front of the whole line break. With Control, or in a single-line
        // text, they go to the ends of the text.
        if (multiLine && !control)
            while (caret > 0 && t[static_cast<size_t>(caret) - 1] != L'\n') --caret;
        else caret = 0;
    } else {  // VK_END
        if (multiLine && !control)
            while (caret < n && t[static_cast<size_t>(caret)] != L'\r' && t[static_cast<size_t>(caret)] != L'\n') ++caret;
        else caret = n;
    }
    if (shift) {
        // Stores the ends in order again and remembers the caret's side. With the anchor at 5 and
        // the caret at 3 this gives 3..5 with `caretAtStart` set; when the two meet, the selection
        // is empty and the flag is false.
        selection.start = std::min(anchor, caret);
        selection.end = std::max(anchor, caret);
        selection.caretAtStart = caret < anchor;
    } else {
        selection.start = selection.end = caret;
        selection.caretAtStart = false;
    }
    return true;
}

namespace {

DWORD StyleOf(HWND h) { return static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE)); }

// ---- static texts ----

struct StaticData : ControlData {
    // Supplied by the sender of STM_SETIMAGE or STM_SETICON. Replacing it returns the previous
    // handle to the sender and does not delete it.
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;  // IMAGE_ICON or IMAGE_BITMAP
};

// Draws a control's picture (an icon or bitmap) at its own size: centred in
// `r`, else at its top left. False when the handle has no pixels.
bool DrawPicture(CDC& dc, HANDLE image, UINT type, const RECT& r, bool centred, bool greyed, int shift = 0) {
    SIZE size = ImageSize(image, type);
    if (size.cx <= 0 || size.cy <= 0) return false;
    int x = r.left, y = r.top;
    if (centred) {
        // A picture larger than the rectangle gets a negative offset and sticks out equally on
        // both sides: 32 pixels in a width of 20 start 6 pixels to the left.
        x = r.left + (r.right - r.left - size.cx) / 2;
        y = r.top + (r.bottom - r.top - size.cy) / 2;
    }
    return DrawImage(dc, image, type, x + shift, y + shift, size.cx, size.cy, greyed);
}

// Window procedure of static controls. The picture is kept in StaticData under the tree lock,
// while the look is chosen at paint time from the style's type bits, so a picture set on a text
// type is stored but not drawn.
LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case STM_SETIMAGE:
        case STM_SETICON: {
            Lock lock(TreeLock());
            auto* d = DataOf<StaticData>(hwnd);
            if (!d) return 0;
            // The two messages pack their arguments differently: STM_SETICON has the icon in
            // wParam, whereas STM_SETIMAGE has the kind in wParam and the handle in lParam. An
            // unknown kind is refused before anything changes.
            UINT type = message == STM_SETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
            if (type != IMAGE_ICON && type != IMAGE_BITMAP) return 0;
            HANDLE old = d->image;
            d->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : lParam);
            d->imageType = type;
            if (Window* w = Find(hwnd)) w->invalid = true;
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETIMAGE:
        case STM_GETICON: {
            // The picture when it is of the kind asked for.
            Lock lock(TreeLock());
            auto* d = DataOf<StaticData>(hwnd);
            UINT type = message == STM_GETICON ? IMAGE_ICON : static_cast<UINT>(wParam);
            return d && d->imageType == type ? reinterpret_cast<LRESULT>(d->image) : 0;
        }
        case WM_NCHITTEST:
            // Without SS_NOTIFY the pointer goes through to the window
            // below (a GL view's drawing surface leaves its clicks to the
            // view), as the common control does.
            if (!(StyleOf(hwnd) & SS_NOTIFY)) return HTTRANSPARENT;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_LBUTTONDOWN:
            if (StyleOf(hwnd) & SS_NOTIFY) NotifyParentCommand(hwnd, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (StyleOf(hwnd) & SS_NOTIFY) NotifyParentCommand(hwnd, STN_DBLCLK);
            return 0;
        case WM_GETDLGCODE: return DLGC_STATIC;
        // Reports the background as erased. The text and picture types fill their own background
        // in WM_PAINT, which avoids filling it twice.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PaintScope p(hwnd);
            if (!p.ok()) return 0;
            DWORD style = StyleOf(hwnd);
            DWORD type = style & SS_TYPEMASK;
            RECT r = p.client();
            CDC& dc = p.dc();
            // Lines, rectangles, frames and pictures are finished inside this switch; only the
            // text types go on to the code after it.
            switch (type) {
                case SS_ETCHEDHORZ:
                    dc.Draw3dRect(r.left, r.top, r.right - r.left, 2, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
                    return 0;
                case SS_ETCHEDVERT:
                    dc.Draw3dRect(r.left, r.top, 2, r.bottom - r.top, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
                    return 0;
                case SS_ETCHEDFRAME:
                    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
                    return 0;
                case SS_BLACKRECT: dc.FillSolidRect(&r, RGB(0, 0, 0)); return 0;
                case SS_GRAYRECT: dc.FillSolidRect(&r, GetSysColor(COLOR_BTNSHADOW)); return 0;
                case SS_WHITERECT: dc.FillSolidRect(&r, RGB(255, 255, 255)); return 0;
                case SS_BLACKFRAME: dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0)); return 0;
                case SS_GRAYFRAME: dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)); return 0;
                case SS_WHITEFRAME: dc.Draw3dRect(&r, RGB(255, 255, 255), RGB(255, 255, 255)); return 0;
                case SS_BITMAP:
                case SS_ICON: {
                    // The picture at its own size, centred with SS_CENTERIMAGE.
                    StaticData d;
                    {
                        // The picture is copied out under the lock so that the drawing below runs
                        // without holding it.
                        Lock lock(TreeLock());
                        if (auto* s = DataOf<StaticData>(hwnd)) d.image = s->image, d.imageType = s->imageType;
                    }
                    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
                    DrawPicture(dc, d.image, d.imageType, r, (style & SS_CENTERIMAGE) != 0, false);
                    return 0;
                }
                case SS_OWNERDRAW: return 0;
                default: break;
            }
            dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
            std::wstring text = TextOf(hwnd);
            UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
            if (type == SS_CENTER) format |= DT_CENTER;
            else if (type == SS_RIGHT || (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_RIGHT)) format |= DT_RIGHT;
            if (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) format |= DT_SINGLELINE;
            else format |= DT_WORDBREAK;
            // DT_VCENTER takes effect only together with DT_SINGLELINE, so a text with
            // SS_CENTERIMAGE is laid out on one line.
            if (style & SS_CENTERIMAGE) format |= DT_SINGLELINE | DT_VCENTER;
            // A label shows its mnemonic underlined, as a menu item does.
            if (format & DT_NOPREFIX) dc.DrawText(text.c_str(), -1, &r, format);
            else platform::DrawMnemonicText(dc, text, r, format);
            return 0;
        }
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- buttons ----

struct ButtonData : ControlData {
    // One of BST_UNCHECKED, BST_CHECKED and BST_INDETERMINATE (0 to 2); BM_SETCHECK clamps to this
    // range.
    int check = BST_UNCHECKED;
    // Set by a mouse press and needed by WM_LBUTTONUP to count as a click. Losing the focus clears
    // it, which cancels the click.
    bool pushed = false;
    bool focused = false;
    HANDLE image = nullptr;
    UINT imageType = IMAGE_BITMAP;  // IMAGE_ICON or IMAGE_BITMAP
};

DWORD ButtonType(HWND h) { return StyleOf(h) & BS_TYPEMASK; }

// The class has to be tested as well, because the low style bits have other meanings in other
// window classes.
bool IsAutoRadio(HWND h) { return platform::WindowClassName(h) == WC_BUTTON && ButtonType(h) == BS_AUTORADIOBUTTON; }

// Unchecks the other automatic radio buttons of the group that holds `hwnd`.
void UncheckGroup(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    if (!parent) return;
    std::vector<HWND> siblings;
    // The children are listed in full before any message goes out, and their order in this list
    // decides what belongs to a group.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) siblings.push_back(c);
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end()) return;
    size_t pos = static_cast<size_t>(it - siblings.begin());
    // A group starts at the nearest control with WS_GROUP, at or before this one, and ends before
    // the next one that has it. For A(group) B C D(group), clicking B gives the range A to C.
    // Without any WS_GROUP the group is all the children.
    size_t first = pos;
    while (first > 0 && !(StyleOf(siblings[first]) & WS_GROUP)) --first;
    size_t last = pos + 1;
    while (last < siblings.size() && !(StyleOf(siblings[last]) & WS_GROUP)) ++last;
    for (size_t i = first; i < last; ++i)
        if (i != pos && IsAutoRadio(siblings[i])) SendMessageW(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
}

// A click: automatic buttons change state, then the parent hears of it.
void ClickButton(HWND hwnd) {
    if (!IsWindowEnabled(hwnd)) return;
    DWORD type = ButtonType(hwnd);
    int check = static_cast<int>(SendMessageW(hwnd, BM_GETCHECK, 0, 0));
    // A check box toggles; a 3-state one cycles through 0, 1, 2 and back to 0. The non-automatic
    // types match none of these branches, so their parent has to change the check itself when
    // notified.
    if (type == BS_AUTOCHECKBOX) SendMessageW(hwnd, BM_SETCHECK, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (type == BS_AUTO3STATE) SendMessageW(hwnd, BM_SETCHECK, static_cast<WPARAM>((check + 1) % 3), 0);
    else if (type == BS_AUTORADIOBUTTON) {
        // A radio button is set, not toggled, so clicking the checked one leaves it checked. The
        // others in its group are cleared by BM_SETCHECK, which sends no notification, so the
        // parent hears only of the clicked button.
        SendMessageW(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        UncheckGroup(hwnd);
    }
    // Sent last, so that the parent's handler already reads the new check state. Nothing after it
    // uses the window, which the handler may have destroyed.
    NotifyParentCommand(hwnd, BN_CLICKED);
}

// Paints in order of precedence: owner-drawn buttons are left to the parent, then come group
// boxes, then everything that looks like a push button, and what remains is a check box or radio
// button.
void PaintButton(HWND hwnd) {
    PaintScope p(hwnd);
    if (!p.ok()) return;
    CDC& dc = p.dc();
    RECT r = p.client();
    DWORD style = StyleOf(hwnd);
    DWORD type = style & BS_TYPEMASK;
    ButtonData state;
    {
        Lock lock(TreeLock());
        // Works on a copy of the state, so the lock is not held while drawing or while the parent
        // handles WM_DRAWITEM.
        if (auto* d = DataOf<ButtonData>(hwnd)) state = *d;
    }
    std::wstring text = TextOf(hwnd);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    bool enabled = IsWindowEnabled(hwnd);
    // BS_ICON / BS_BITMAP: the picture (BM_SETIMAGE) stands where the text would.
    bool picture = (style & (BS_ICON | BS_BITMAP)) && ImageSize(state.image, state.imageType).cx > 0;
    if (type == BS_OWNERDRAW) {
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_BUTTON;
        di.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (state.pushed ? ODS_SELECTED : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED) |
                       (state.focused ? ODS_FOCUS : 0);
        di.hwndItem = hwnd;
        di.hDC = dc.m_hDC;
        di.rcItem = r;
        // The parent draws during this call. The DC it receives is valid only until then, since
        // EndPaint follows when the PaintScope goes out of scope.
        SendMessageW(GetParent(hwnd), WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        return;
    }
    if (type == BS_GROUPBOX) {
        TEXTMETRICW tm;
        dc.GetTextMetrics(&tm);
        // The top edge of the frame runs through the middle of the caption's line: with a text
        // height of 16 it lies 8 pixels down. The second rectangle, one pixel further in with the
        // colours swapped, gives the etched look.
        int mid = tm.tmHeight / 2;
        dc.Draw3dRect(r.left, r.top + mid, r.right - r.left, r.bottom - r.top - mid, GetSysColor(COLOR_BTNSHADOW),
                      GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.Draw3dRect(r.left + 1, r.top + mid + 1, r.right - r.left - 2, r.bottom - r.top - mid - 2,
                      GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        if (!text.empty()) {
            RECT tr{r.left + 8, r.top, r.right - 8, r.top + tm.tmHeight};
            RECT calc = tr;
            dc.DrawText(text.c_str(), -1, &calc, DT_SINGLELINE | DT_CALCRECT);
            // Covers the frame behind the caption with the face colour, 2 pixels beyond the text
            // on each side. A caption 50 wide at 8 clears 6 to 60. The rest of the client area is
            // not filled, so the box does not paint over the controls inside it.
            dc.FillSolidRect(tr.left - 2, tr.top, calc.right - calc.left + 4, tm.tmHeight, face);
            platform::DrawMnemonicText(dc, text, tr, DT_SINGLELINE | DT_LEFT);
        }
        return;
    }
    dc.FillSolidRect(&r, face);
    bool pushLike = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE);
    if (pushLike) {
        // A check box or radio button with BS_PUSHLIKE shows its checked state by staying down; a
        // plain push button is down only while pressed.
        bool down = state.pushed || ((style & BS_PUSHLIKE) && state.check == BST_CHECKED);
        if (type == BS_DEFPUSHBUTTON) {
            dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
            // The black border of the default button takes one pixel on each side, and the edges,
            // content and focus rectangle below all fit in what is left.
            r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        if (down) {
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        } else {
            dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
            dc.Draw3dRect(&in, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
        RECT tr{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
        if (picture) {
            DrawPicture(dc, state.image, state.imageType, tr, true, !enabled, down ? 1 : 0);
        } else {
            // The content moves one pixel right and down with the pressed button; pictures get the
            // same through the `shift` argument above.
            if (down) tr = RECT{tr.left + 1, tr.top + 1, tr.right + 1, tr.bottom + 1};
            UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
            if (style & BS_MULTILINE) format = DT_WORDBREAK | DT_CENTER;
            platform::DrawMnemonicText(dc, text, tr, format);
        }
        if (state.focused) {
            RECT fr{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
            dc.DrawFocusRect(&fr);
        }
        return;
    }
    // Check boxes and radio buttons: a 13-pixel box and the text beside it.
    bool right = (style & BS_LEFTTEXT) != 0;
    int box = 13;
    int top = r.top + (r.bottom - r.top - box) / 2;
    int left = right ? r.right - box : r.left;
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    COLORREF inside = IsWindowEnabled(hwnd) ? RGB(255, 255, 255) : face;
    if (radio) {
        CBrush brush(inside);
        CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        CBrush* ob = dc.SelectObject(&brush);
        CPen* op = dc.SelectObject(&pen);
        dc.Ellipse(left, top, left + box, top + box);
        if (state.check == BST_CHECKED) {
            CBrush dot(GetSysColor(COLOR_WINDOWTEXT));
            CPen none(PS_NULL, 1, 0);
            dc.SelectObject(&dot);
            dc.SelectObject(&none);
            dc.Ellipse(left + 4, top + 4, left + box - 3, top + box - 3);
        }
        dc.SelectObject(ob);
        dc.SelectObject(op);
    } else {
        // The indeterminate state differs from the checked one only in colour: a light grey box
        // with a grey tick in place of the text-coloured one.
        dc.FillSolidRect(left, top, box, box, state.check == BST_INDETERMINATE ? GetSysColor(COLOR_3DLIGHT) : inside);
        dc.Draw3dRect(left, top, box, box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        if (state.check != BST_UNCHECKED) {
            CPen pen(PS_SOLID, 2, state.check == BST_CHECKED ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_BTNSHADOW));
            CPen* op = dc.SelectObject(&pen);
            dc.MoveTo(left + 3, top + 6);
            dc.LineTo(left + 5, top + 9);
            dc.LineTo(left + 10, top + 3);
            dc.SelectObject(op);
        }
    }
    // Leaves 4 pixels between box and text: with the box on the left, the text starts 17 pixels
    // in. BS_LEFTTEXT mirrors this.
    RECT tr = right ? RECT{r.left, r.top, r.right - box - 4, r.bottom} : RECT{r.left + box + 4, r.top, r.right, r.bottom};
    if (picture) {
        DrawPicture(dc, state.image, state.imageType, tr, true, !enabled);
        return;
    }
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
    if (right || (style & BS_RIGHT) == BS_RIGHT || (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_RIGHT)) format |= DT_RIGHT;
    // Buttons show their mnemonic underlined, as labels and menu items do.
    platform::DrawMnemonicText(dc, text, tr, format);
    // The focused check box or radio button has the focus rectangle around its text.
    if (state.focused && !text.empty()) {
        RECT calc = tr;
        dc.DrawText(text.c_str(), -1, &calc, format | DT_CALCRECT);
        // Limits the measured text to the space it has, then places the focus rectangle by the
        // same alignment the text was drawn with. A text of 40 by 14 starting at 17 in a client
        // area 20 high gets a rectangle from 15 to 59 across and 2 to 18 down, margins included.
        const LONG w = std::min(calc.right - calc.left, tr.right - tr.left), h = std::min(calc.bottom - calc.top, tr.bottom - tr.top);
        const LONG x = (format & DT_RIGHT) ? tr.right - w : tr.left;
        const LONG y = (format & DT_VCENTER) ? tr.top + (tr.bottom - tr.top - h) / 2 : tr.top;
        RECT fr{std::max(x - 2, r.left), std::max(y - 1, r.top), std::min(x + w + 2, r.right), std::min(y + h + 1, r.bottom)};
        dc.DrawFocusRect(&fr);
    }
}

// Window procedure of the buttons. State in ButtonData is changed under the tree lock, and calls
// that can run other windows' handlers (SetFocus, ClickButton, notifications) are made after it is
// released.
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK: {
            Lock lock(TreeLock());
            auto* d = DataOf<ButtonData>(hwnd);
            return d ? d->check : 0;
        }
        case BM_SETCHECK: {
            DWORD type = ButtonType(hwnd);
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_GROUPBOX) return 0;
            Lock lock(TreeLock());
            auto* d = DataOf<ButtonData>(hwnd);
            if (!d) return 0;
            int v = static_cast<int>(wParam);
            // Only the 3-state types can show the third state, so for the others a request for it
            // means checked.
            if (v == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) v = BST_CHECKED;
            d->check = std::clamp(v, 0, 2);
            if (Window* w = Find(hwnd)) w->invalid = true;
            return 0;
        }
        case BM_GETSTATE: {
            Lock lock(TreeLock());
            auto* d = DataOf<ButtonData>(hwnd);
            if (!d) return 0;
            // The check value fits in the two lowest bits, below BST_PUSHED (4) and BST_FOCUS (8),
            // so they combine without clashing: checked with the focus gives 1 | 8 = 9.
            return d->check | (d->pushed ? BST_PUSHED : 0) | (d->focused ? BST_FOCUS : 0);
        }
        case BM_SETSTATE: {
            Lock lock(TreeLock());
            if (auto* d = DataOf<ButtonData>(hwnd)) d->pushed = wParam != 0;
            return 0;
        }
        case BM_SETSTYLE: {
            Lock lock(TreeLock());
            Window* w = Find(hwnd);
            if (w) {
                // Replaces only the low 16 bits, which hold the button styles, and keeps the
                // window styles above them: 0x50010000 with a wParam of 1 becomes 0x50010001.
                w->style = (w->style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu);
                w->invalid = true;
            }
            return 0;
        }
        case BM_SETIMAGE: {
            Lock lock(TreeLock());
            auto* d = DataOf<ButtonData>(hwnd);
            UINT type = static_cast<UINT>(wParam);
            if (!d || (type != IMAGE_ICON && type != IMAGE_BITMAP)) return 0;
            HANDLE old = d->image;
            d->image = reinterpret_cast<HANDLE>(lParam);
            d->imageType = type;
            if (Window* w = Find(hwnd)) w->invalid = true;
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE: {
            // The picture when it is of the kind asked for.
            Lock lock(TreeLock());
            auto* d = DataOf<ButtonData>(hwnd);
            return d && d->imageType == static_cast<UINT>(wParam) ? reinterpret_cast<LRESULT>(d->image) : 0;
        }
        case BM_CLICK:
            // Goes through the same press and release as the mouse, so the focus rule below
            // applies here too. The focus change can run handlers that destroy the button, hence
            // the check before the release.
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            if (IsWindow(hwnd)) SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
            return 0;
        case WM_LBUTTONDOWN: {
            // Pressed while it keeps the focus: a handler that takes the focus
            // away (a field that refuses its text) cancels the click.
            if (!IsWindowEnabled(hwnd)) return 0;
            {
                Lock lock(TreeLock());
                // Set before SetFocus, so that a WM_KILLFOCUS arriving during that call can clear
                // it again. The test after the call also covers the case where the focus never
                // reached the button.
                if (auto* d = DataOf<ButtonData>(hwnd)) d->pushed = true;
            }
            SetFocus(hwnd);
            if (GetFocus() != hwnd) {
                Lock lock(TreeLock());
                if (auto* d = DataOf<ButtonData>(hwnd)) d->pushed = false;
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            bool pushed;
            {
                Lock lock(TreeLock());
                auto* d = DataOf<ButtonData>(hwnd);
                // Read and cleared in one locked step, then acted on without the lock. A release
                // without a press before it does nothing.
                pushed = d && d->pushed;
                if (d) d->pushed = false;
            }
            if (pushed) ClickButton(hwnd);
            return 0;
        }
        case WM_LBUTTONDBLCLK: {
            DWORD type = ButtonType(hwnd);
            // For the remaining types the second press of a double click is a click of its own. It
            // does not set `pushed`, so the release that follows adds no third one.
            if ((StyleOf(hwnd) & BS_NOTIFY) || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON || type == BS_OWNERDRAW)
                NotifyParentCommand(hwnd, BN_DOUBLECLICKED);
            else ClickButton(hwnd);
            return 0;
        }
        case WM_KEYDOWN:
            // Space clicks at once on key down, without passing through the pressed state.
            if (wParam == VK_SPACE) ClickButton(hwnd);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            {
                Lock lock(TreeLock());
                if (auto* d = DataOf<ButtonData>(hwnd)) {
                    d->focused = message == WM_SETFOCUS;
                    if (message == WM_KILLFOCUS) d->pushed = false;
                }
                if (Window* w = Find(hwnd)) w->invalid = true;
            }
            // Moves the default look among push buttons with the focus. On WM_KILLFOCUS, wParam is
            // the window that receives the focus; on WM_SETFOCUS it is the one that lost it, so
            // the button passes itself.
            const DWORD type = ButtonType(hwnd);
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
                ShowDefaultButton(hwnd, message == WM_SETFOCUS ? hwnd : reinterpret_cast<HWND>(wParam));
            if (StyleOf(hwnd) & BS_NOTIFY) NotifyParentCommand(hwnd, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
            return 0;
        }
        case WM_GETDLGCODE: {
            // These codes let dialog keyboard handling recognise the default push button and the
            // radio buttons.
            DWORD type = ButtonType(hwnd);
            if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (type == BS_GROUPBOX) return DLGC_STATIC;
            return DLGC_BUTTON;
        }
        // A group box lets the pointer through to the controls it frames.
        case WM_NCHITTEST:
            if (ButtonType(hwnd) == BS_GROUPBOX) return HTTRANSPARENT;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: PaintButton(hwnd); return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

void RegisterEditClasses();
void RegisterDialogClass();
void RegisterListClasses();
void RegisterListViewClass();
void RegisterTreeViewClass();
void RegisterMiscClasses();

// Registers all the built-in control classes; windows of these classes depend on this having run
// first.
void RegisterControlClasses() {
    // Ties a class name to its procedure and to the function that makes the data of each window.
    // The data type given here must be the one the procedure asks DataOf for.
    auto add = [](LPCWSTR name, WNDPROC proc, std::unique_ptr<ControlData> (*make)()) {
        WindowClass c;
        c.name = name;
        c.proc = proc;
        c.makeData = make;
        RegisterBuiltInClass(c);
    };
    add(WC_STATIC, &StaticProc, &MakeControlData<StaticData>);
    add(WC_BUTTON, &ButtonProc, &MakeControlData<ButtonData>);
    RegisterEditClasses();
    RegisterDialogClass();
    RegisterListClasses();
    RegisterListViewClass();
    RegisterTreeViewClass();
    RegisterMiscClasses();
}

}  // namespace platform::ui
