// The control classes of controls.h: each call is a message to the control.
#include <algorithm>

#include "platform/controls.h"
#include "platform/listctrl.h"
#include "message_params.h"

using platform::ui::LParamOf;
using platform::ui::WParamOf;

// ---- CStatic ----
BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The Create methods differ in the window class they name; the window itself is made by
    // CWnd::Create, and its result is passed on.
    return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}
// The answer is the bitmap shown before, or null. The caller stays responsible for deleting
// bitmaps it made.
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) { return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, LParamOf(bitmap))); }
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
// STM_SETICON carries the icon in wParam, while STM_SETIMAGE has the image type there and the
// handle in lParam.
HICON CStatic::SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }

// ---- CButton ----
BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_BUTTON, caption, style, rect, parent, id);
}
// 0 is unchecked, 1 checked and 2 the undetermined state of a three-state button.
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, WParamOf(check)); }
// A set of bits: the check state together with the pushed and focus flags. Use GetCheck to compare
// the check state alone.
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
// Changes the pushed look only; it neither clicks the button nor alters its check.
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, WParamOf(highlight)); }
// The low 16 bits hold the button's own styles, the high ones those of any window: 0x50010003
// gives 3.
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }
HBITMAP CButton::SetBitmap(HBITMAP bitmap) { return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, LParamOf(bitmap))); }
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
// Bitmaps and icons share BM_SETIMAGE; the type in wParam tells the control how to read the
// handle.
HICON CButton::SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, LParamOf(icon))); }
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
// Acts as a click by the user, so the parent's handler for it runs before this call returns.
void CButton::Click() { SendMessage(BM_CLICK); }
// Draws nothing; the look of an owner-drawn button is left to a derived class.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// ---- CEdit ----
BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_EDIT, L"", style, rect, parent, id);
}
void CEdit::GetSel(int& start, int& end) const {
    // EM_GETSEL writes 32-bit positions through both pointers. The zeros give an empty selection
    // at the start if the message goes unanswered.
    DWORD a = 0, b = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), LParamOf(&b));
    start = static_cast<int>(a), end = static_cast<int>(b);
}
// The start is in the low word and the end in the high word, so positions above 65535 do not fit;
// the form with two references has no such limit.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
// 0 and -1 select all the text, and a start of -1 drops the selection. The last argument is not
// used.
void CEdit::SetSel(int start, int end, BOOL) { SendMessage(EM_SETSEL, WParamOf(start), end); }
// The end is sign-extended so that 0xFFFF means -1, the end of the text: 0xFFFF0000 becomes 0 and
// -1 and selects everything.
void CEdit::SetSel(DWORD selection, BOOL) { SendMessage(EM_SETSEL, LOWORD(selection), static_cast<SHORT>(HIWORD(selection))); }
// Without a selection the text goes in at the caret. `canUndo` decides whether Undo can take the
// change back.
void CEdit::ReplaceSel(LPCWSTR text, BOOL canUndo) { SendMessage(EM_REPLACESEL, WParamOf(canUndo), LParamOf(text)); }
// Works on the selection alone, as ReplaceSel does; the text around it stays.
void CEdit::Clear() { ReplaceSel(L""); }
// The limit holds for what the user enters; text set by the program may be longer.
void CEdit::SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
void CEdit::LimitText(int chars) { SendMessage(EM_LIMITTEXT, WParamOf(chars)); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL readOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, WParamOf(readOnly))); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
// The control sets this flag when the user edits; a program clears it, say after saving, to notice
// the next change.
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, WParamOf(modified)); }
// An empty edit still has one line, so the count is at least 1.
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
// Gives the index of the line's first character. -1 asks for the line with the caret, and a line
// past the last answers -1.
int CEdit::LineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, WParamOf(line))); }
// Despite the parameter's name, EM_LINELENGTH expects the index of a character in the line. For a
// line number, pass LineIndex(line).
int CEdit::LineLength(int line) const { return static_cast<int>(SendMessage(EM_LINELENGTH, WParamOf(line))); }
// The reverse of LineIndex: any character of a line gives that line's number, and -1 stands for
// the line with the caret.
int CEdit::LineFromChar(int index) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, WParamOf(index))); }
int CEdit::GetLine(int index, LPWSTR buffer, int max) const {
    // EM_GETLINE learns the buffer's size from its first word, which is why the size is written
    // into the buffer before the call. That needs a real buffer with room, and a size above 65535
    // is capped to fit the word.
    if (!buffer || max <= 0) return 0;
    *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(std::min(max, 0xFFFF));
    // The answer is the number of characters copied. The message adds no NUL, so the caller must
    // end the text with this count.
    return static_cast<int>(SendMessage(EM_GETLINE, WParamOf(index), LParamOf(buffer)));
}
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
// Forgets the recorded change, so CanUndo answers FALSE until the next edit.
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
// The message wants characters in wParam and lines in lParam, the reverse of this method's order.
void CEdit::LineScroll(int lines, int chars) { SendMessage(EM_LINESCROLL, WParamOf(chars), lines); }

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(RICHEDIT_CLASS, L"", style, rect, parent, id);
}
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL system, COLORREF color) {
    // With `system` set the control takes the system's window colour and ignores `color`. The
    // answer is the colour before.
    return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, WParamOf(system), static_cast<LPARAM>(color)));
}
// The limit travels in lParam, unlike that of the plain edit's EM_LIMITTEXT, which is in wParam.
void CRichEditCtrl::LimitText(long chars) { SendMessage(EM_EXLIMITTEXT, 0, chars); }
long CRichEditCtrl::StreamIn(int format, EDITSTREAM& stream) {
    // The control pulls the text through the stream's callback during this call, so what the
    // cookie refers to must live until it returns. A failure is reported in the stream's dwError.
    return static_cast<long>(SendMessage(EM_STREAMIN, WParamOf(format), LParamOf(&stream)));
}
DWORD CRichEditCtrl::SetEventMask(DWORD mask) {
    // Replaces the whole mask and returns the old one. To add one event, combine its bit with
    // GetEventMask(); events left out are no longer notified.
    return static_cast<DWORD>(SendMessage(EM_SETEVENTMASK, 0, static_cast<LPARAM>(mask)));
}
DWORD CRichEditCtrl::GetEventMask() const { return static_cast<DWORD>(SendMessage(EM_GETEVENTMASK)); }

// ---- CComboBox ----
BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_COMBOBOX, L"", style, rect, parent, id);
}
int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
// -1 when nothing is selected, so test the result before using it as an index.
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
// -1 clears the selection. The parent gets no selection notice for a change made this way.
int CComboBox::SetCurSel(int select) { return static_cast<int>(SendMessage(CB_SETCURSEL, WParamOf(select))); }
// A sorted combo box puts the text at its sorted place, so use the returned index rather than
// assume the end. A negative answer is a failure.
int CComboBox::AddString(LPCWSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, LParamOf(text))); }
// Puts the text exactly at `index`, even in a sorted list; -1 means the end.
int CComboBox::InsertString(int index, LPCWSTR text) { return static_cast<int>(SendMessage(CB_INSERTSTRING, WParamOf(index), LParamOf(text))); }
// Answers how many items are left. Later items move down one, so delete several from the highest
// index down.
int CComboBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
// The message has no size to check: the buffer must hold GetLBTextLen(index) characters and a NUL.
int CComboBox::GetLBText(int index, LPWSTR buffer) const { return static_cast<int>(SendMessage(CB_GETLBTEXT, WParamOf(index), LParamOf(buffer))); }
void CComboBox::GetLBText(int index, CString& text) const {
    // The length is asked first to size the string. A bad index answers a negative length and
    // leaves `text` empty.
    int n = GetLBTextLen(index);
    text.Empty();
    if (n < 0) return;
    // The buffer has room for n characters and the NUL that the control writes after them.
    SendMessage(CB_GETLBTEXT, WParamOf(index), LParamOf(text.GetBufferSetLength(n)));
    text.ReleaseBuffer(n);
}
int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, WParamOf(index))); }
// Matches the beginning of an item without regard to case. The search starts after `startAfter`
// and wraps round to the top; -1 starts at the first item.
int CComboBox::FindString(int startAfter, LPCWSTR text) const { return static_cast<int>(SendMessage(CB_FINDSTRING, WParamOf(startAfter), LParamOf(text))); }
int CComboBox::FindStringExact(int startAfter, LPCWSTR text) const {
    // Here the whole item must match, still without regard to case.
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, WParamOf(startAfter), LParamOf(text)));
}
// Matches like FindString and also selects the item found; without a match the selection stays.
int CComboBox::SelectString(int startAfter, LPCWSTR text) { return static_cast<int>(SendMessage(CB_SELECTSTRING, WParamOf(startAfter), LParamOf(text))); }
// An error comes back as -1 with all bits set, which looks the same as a stored -1.
DWORD_PTR CComboBox::GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, WParamOf(index))); }
int CComboBox::SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, WParamOf(index), static_cast<LPARAM>(data))); }
// The pointer is kept as a plain number: the control does not own the object, and the caller must
// free it.
void* CComboBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CComboBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
BOOL CComboBox::LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, WParamOf(max))); }
int CComboBox::SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, WParamOf(show)); }
// Packed like CEdit's GetSel() without arguments: start in the low word, end in the high word.
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
// Both ends share lParam with 16 bits each. An end of -1 is packed as 0xFFFF, which the message
// takes as the end of the text.
BOOL CComboBox::SetEditSel(int start, int end) { return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end))); }
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

// ---- CListBox ----
BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTBOX, L"", style, rect, parent, id);
}
int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
// Meant for single-selection lists; with multiple selection use GetSelCount and GetSelItems.
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
// Clearing the selection with -1 also answers LB_ERR, so that result is not a failure in this
// case.
int CListBox::SetCurSel(int select) { return static_cast<int>(SendMessage(LB_SETCURSEL, WParamOf(select))); }
// Positive for a selected item, 0 for one that is not, and negative for a bad index.
int CListBox::GetSel(int index) const { return static_cast<int>(SendMessage(LB_GETSEL, WParamOf(index))); }
// For multiple-selection lists. The choice goes first and the index second, and an index of -1
// applies to every item.
int CListBox::SetSel(int index, BOOL select) { return static_cast<int>(SendMessage(LB_SETSEL, WParamOf(select), index)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
// `items` must have room for `max` numbers. The answer is how many were written, in a
// single-selection list an error.
int CListBox::GetSelItems(int max, LPINT items) const { return static_cast<int>(SendMessage(LB_GETSELITEMS, WParamOf(max), LParamOf(items))); }
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
// `scroll` set is content with an item partly in view; otherwise the list scrolls until it shows
// whole.
int CListBox::SetCaretIndex(int index, BOOL scroll) { return static_cast<int>(SendMessage(LB_SETCARETINDEX, WParamOf(index), scroll)); }
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, WParamOf(index))); }
// As with the combo box, a sorted list chooses the place and the answer is the index to use.
int CListBox::AddString(LPCWSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, LParamOf(text))); }
int CListBox::InsertString(int index, LPCWSTR text) { return static_cast<int>(SendMessage(LB_INSERTSTRING, WParamOf(index), LParamOf(text))); }
// Answers the number of items left; the indexes after the deleted item drop by one.
int CListBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetText(int index, LPWSTR buffer) const { return static_cast<int>(SendMessage(LB_GETTEXT, WParamOf(index), LParamOf(buffer))); }
void CListBox::GetText(int index, CString& text) const {
    // Follows the combo box's GetLBText: length first, an empty string for a bad index, then a
    // buffer of exactly that length.
    int n = GetTextLen(index);
    text.Empty();
    if (n < 0) return;
    SendMessage(LB_GETTEXT, WParamOf(index), LParamOf(text.GetBufferSetLength(n)));
    // Passing n sets the length directly, with no search for a NUL.
    text.ReleaseBuffer(n);
}
int CListBox::GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, WParamOf(index))); }
int CListBox::FindString(int startAfter, LPCWSTR text) const { return static_cast<int>(SendMessage(LB_FINDSTRING, WParamOf(startAfter), LParamOf(text))); }
int CListBox::FindStringExact(int startAfter, LPCWSTR text) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, WParamOf(startAfter), LParamOf(text)));
}
// Finds by the item's beginning and selects it; a negative answer means no match.
int CListBox::SelectString(int startAfter, LPCWSTR text) { return static_cast<int>(SendMessage(LB_SELECTSTRING, WParamOf(startAfter), LParamOf(text))); }
DWORD_PTR CListBox::GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, WParamOf(index))); }
int CListBox::SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(LB_SETITEMDATA, WParamOf(index), static_cast<LPARAM>(data))); }
void* CListBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
// Shares its storage with SetItemData, so an item carries either a number or a pointer.
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

// ---- CSpinButtonCtrl ----
BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(UPDOWN_CLASS, L"", style, rect, parent, id);
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    // A null buddy detaches the present one. The answer is the buddy before, wrapped by FromHandle
    // from its bare handle.
    return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
// The upper limit goes in the low word and the lower one in the high word, the reverse of the
// progress bar: (0, 100) is packed as 100.
void CSpinButtonCtrl::SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
// Each limit has a parameter of its own, so nothing is cut to 16 bits.
void CSpinButtonCtrl::SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, WParamOf(lower), upper); }
// Packed as SetRange packs it: upper limit low, lower limit high. Read each word as a short to
// keep negative limits.
DWORD CSpinButtonCtrl::GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
// Goes by the 32-bit message, so limits set with SetRange32 come back whole.
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const { GetRange32(lower, upper); }
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), LParamOf(&upper));
}
// The position is cut to 16 bits: 70000 would arrive as 4464. SetPos32 carries larger values.
int CSpinButtonCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(pos, 0))); }
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
// `error` receives whether the read failed, which the position alone cannot show; it may be null.
int CSpinButtonCtrl::GetPos32(BOOL* error) const { return static_cast<int>(SendMessage(UDM_GETPOS32, 0, LParamOf(error))); }
// The base is 10 or 16. The answer is the one before, or 0 if the new base was refused.
int CSpinButtonCtrl::SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, WParamOf(base))); }
UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
// `accel` must point to `count` entries, each pairing a hold time in seconds with a step.
BOOL CSpinButtonCtrl::SetAccel(int count, UDACCEL* accel) { return static_cast<BOOL>(SendMessage(UDM_SETACCEL, WParamOf(count), LParamOf(accel))); }

// ---- CSliderCtrl ----
BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(TRACKBAR_CLASS, L"", style, rect, parent, id);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
// TRUE has the slider redrawn at once. Setting a position does not send the parent the scroll
// message that a drag does.
void CSliderCtrl::SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw) {
    // The minimum is set without redrawing, so the slider is painted once at most, with both
    // limits in place.
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, WParamOf(redraw), maximum);
}
void CSliderCtrl::GetRange(int& minimum, int& maximum) const { minimum = GetRangeMin(), maximum = GetRangeMax(); }
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw) { SendMessage(TBM_SETRANGEMIN, WParamOf(redraw), minimum); }
void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw) { SendMessage(TBM_SETRANGEMAX, WParamOf(redraw), maximum); }
// The page is the step of Page Up, Page Down and a click on the channel; the line size is that of
// the arrow keys. Both setters answer the size before.
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
// Matters only for a slider with automatic ticks: 5 marks every fifth position.
void CSliderCtrl::SetTicFreq(int frequency) { SendMessage(TBM_SETTICFREQ, WParamOf(frequency)); }
BOOL CSliderCtrl::SetTic(int position) { return static_cast<BOOL>(SendMessage(TBM_SETTIC, 0, position)); }
// The marks at both ends of the range stay.
void CSliderCtrl::ClearTics(BOOL redraw) { SendMessage(TBM_CLEARTICS, WParamOf(redraw)); }
void CSliderCtrl::SetSelection(int start, int end) {
    // Neither message asks for a redraw, so the caller repaints if the new selection must show at
    // once.
    SendMessage(TBM_SETSELSTART, FALSE, start);
    SendMessage(TBM_SETSELEND, FALSE, end);
}
void CSliderCtrl::GetSelection(int& start, int& end) const {
    start = static_cast<int>(SendMessage(TBM_GETSELSTART));
    end = static_cast<int>(SendMessage(TBM_GETSELEND));
}
void CSliderCtrl::ClearSel(BOOL redraw) { SendMessage(TBM_CLEARSEL, WParamOf(redraw)); }

// ---- CProgressCtrl ----
BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(PROGRESS_CLASS, L"", style, rect, parent, id);
}
// Lower limit in the low word, upper in the high one: (0, 100) is packed as 100 * 65536 = 6553600.
void CProgressCtrl::SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
void CProgressCtrl::SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, WParamOf(lower), upper); }
void CProgressCtrl::GetRange(int& lower, int& upper) const {
    // The two ints stand in for the message's low and high limits, in that order. Its direct
    // answer is only one of them and is dropped.
    int range[2] = {0, 0};
    SendMessage(PBM_GETRANGE, TRUE, LParamOf(range));
    lower = range[0], upper = range[1];
}
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
// Answers the position before, not the new one. A value outside the range is brought to the
// nearest limit.
int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, WParamOf(pos))); }
// Moves by `pos` from the present position; a negative amount goes back.
int CProgressCtrl::OffsetPos(int pos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, WParamOf(pos))); }
int CProgressCtrl::SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, WParamOf(step))); }
// Advances by the amount of SetStep. Going past the upper limit starts again from the lower one.
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
COLORREF CProgressCtrl::SetBarColor(COLORREF color) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, color)); }

// ---- CTabCtrl ----
BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_TABCONTROL, L"", style, rect, parent, id);
}
LONG CTabCtrl::InsertItem(int index, LPCWSTR text) {
    TCITEMW item{};
    // The mask names the fields the control may read; the rest of the zeroed item is ignored.
    item.mask = TCIF_TEXT;
    // The same structure also serves for reading text back, hence the non-const pointer; an
    // insertion only reads it.
    item.pszText = const_cast<LPWSTR>(text);
    return InsertItem(index, &item);
}
LONG CTabCtrl::InsertItem(int index, LPCWSTR text, int image) {
    TCITEMW item{};
    // Without TCIF_IMAGE the image index would be ignored. It refers to the list given to
    // SetImageList.
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    return InsertItem(index, &item);
}
// Both text forms end here. The answer is the new tab's index, or -1 on failure.
LONG CTabCtrl::InsertItem(int index, TCITEMW* item) { return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, WParamOf(index), LParamOf(item))); }
BOOL CTabCtrl::DeleteItem(int index) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, WParamOf(index))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
// The caller fills in the mask first, and for the text also a buffer and its size.
BOOL CTabCtrl::GetItem(int index, TCITEMW* item) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMW, WParamOf(index), LParamOf(item))); }
BOOL CTabCtrl::SetItem(int index, TCITEMW* item) { return static_cast<BOOL>(SendMessage(TCM_SETITEMW, WParamOf(index), LParamOf(item))); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
// Answers the tab selected before. The parent is not notified, so the caller switches the page
// itself.
int CTabCtrl::SetCurSel(int index) { return static_cast<int>(SendMessage(TCM_SETCURSEL, WParamOf(index))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
// Unlike SetCurSel, this can notify the parent of a selection change; with button-style tabs it
// moves only the focus.
void CTabCtrl::SetCurFocus(int index) { SendMessage(TCM_SETCURFOCUS, WParamOf(index)); }
BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const { return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, WParamOf(index), LParamOf(rect))); }
// Changes `rect` in place: `larger` turns a page area into the window needed around it, and FALSE
// turns a window into the area left for the page.
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) { SendMessage(TCM_ADJUSTRECT, WParamOf(larger), LParamOf(rect)); }
// The point in `info` is in client coordinates. The answer is the tab there or -1, and the flags
// in `info` say which part was hit.
int CTabCtrl::HitTest(TCHITTESTINFO* info) const { return static_cast<int>(SendMessage(TCM_HITTEST, 0, LParamOf(info))); }
CImageList* CTabCtrl::SetImageList(CImageList* images) {
    // Null takes the list away. The tab control does not own its images: the caller must keep the
    // new list alive and free the old one returned here.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, LParamOf(images ? images->m_hImageList : nullptr))));
}
CImageList* CTabCtrl::GetImageList() const { return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST))); }

// ---- CScrollBar ----
BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_SCROLLBAR, L"", style, rect, parent, id);
}
int CScrollBar::GetScrollPos() const { return static_cast<int>(SendMessage(SBM_GETPOS)); }
// Answers the position before the change.
int CScrollBar::SetScrollPos(int pos, BOOL redraw) { return static_cast<int>(SendMessage(SBM_SETPOS, WParamOf(pos), redraw)); }
void CScrollBar::GetScrollRange(LPINT minimum, LPINT maximum) const {
    SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(minimum), LParamOf(maximum));
}
// SBM_SETRANGE does not redraw, and the redraw argument is not used.
void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL) { SendMessage(SBM_SETRANGE, WParamOf(minimum), maximum); }
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
    // The message answers the thumb's position, where 0 is a valid value, so it cannot serve as
    // the success result.
    SendMessage(SBM_SETSCROLLINFO, WParamOf(redraw), LParamOf(info));
    return TRUE;
}
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) const {
    if (!info) return FALSE;
    // Overwrites the caller's fMask: what is read depends on the `mask` argument alone.
    info->fMask = mask;
    return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, LParamOf(info)));
}
// The highest position the thumb can reach, less than the maximum when a page is set: a maximum of
// 99 with a page of 10 gives 99 - 9 = 90.
int CScrollBar::GetScrollLimit() const {
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE;
    // The mask is passed again because GetScrollInfo replaces fMask with its argument. If nothing
    // is filled in, the zeroes give a limit of 0.
    GetScrollInfo(&si, si.fMask);
    // nPage is unsigned, so a page of 0 is handled apart; 0 - 1 would wrap to a huge number.
    return si.nMax - static_cast<int>(si.nPage ? si.nPage - 1 : 0);
}
