// Control classes over the platform's controls: static texts, buttons,
// edits, combo boxes, list boxes, up-down controls, sliders, progress bars,
// tab controls and scroll bars. Each wraps a window handle and talks to the
// control through its messages, so it also works on a control reached with
// GetDlgItem.
#pragma once

#include "platform/commctrl.h"
#include "platform/wnd.h"

class CImageList;
typedef int* LPINT;

class PLATFORM_API CStatic : public CWnd {
public:
    BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff);
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
};

class PLATFORM_API CButton : public CWnd {
public:
    BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    void Click();
    // An owner-drawn button (BS_OWNERDRAW) draws itself here: its parent's
    // WM_DRAWITEM comes back to it when the parent does not handle it.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
};

class PLATFORM_API CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void GetSel(int& start, int& end) const;
    DWORD GetSel() const;
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE);
    void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE);
    void Clear();
    void SetLimitText(UINT max);
    void LimitText(int chars = 0);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    int GetLineCount() const;
    int LineIndex(int line = -1) const;
    int LineLength(int line = -1) const;
    int LineFromChar(int index = -1) const;
    int GetLine(int index, LPWSTR buffer, int max) const;
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void LineScroll(int lines, int chars = 0);
};

class PLATFORM_API CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int select);
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetLBText(int index, LPWSTR buffer) const;
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    int FindString(int startAfter, LPCWSTR text) const;
    int FindStringExact(int startAfter, LPCWSTR text) const;
    int SelectString(int startAfter, LPCWSTR text);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    void* GetItemDataPtr(int index) const;
    int SetItemDataPtr(int index, void* data);
    BOOL LimitText(int max);
    int SetDroppedWidth(UINT width);
    int GetDroppedWidth() const;
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL show = TRUE);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int start, int end);
    // An owner-drawn combo box (CBS_OWNERDRAWFIXED) draws its closed box and
    // each item of its dropped list here: its parent's WM_DRAWITEM comes back
    // to it when the parent does not handle it.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
};

class PLATFORM_API CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int select);
    int GetSel(int index) const;
    int SetSel(int index, BOOL select = TRUE);
    int GetSelCount() const;
    int GetSelItems(int max, LPINT items) const;
    int GetCaretIndex() const;
    int SetCaretIndex(int index, BOOL scroll = TRUE);
    int GetTopIndex() const;
    int SetTopIndex(int index);
    int AddString(LPCWSTR text);
    int InsertString(int index, LPCWSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetText(int index, LPWSTR buffer) const;
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int FindString(int startAfter, LPCWSTR text) const;
    int FindStringExact(int startAfter, LPCWSTR text) const;
    int SelectString(int startAfter, LPCWSTR text);
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    void* GetItemDataPtr(int index) const;
    int SetItemDataPtr(int index, void* data);
};

class PLATFORM_API CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int SetPos32(int pos);
    int GetPos32(BOOL* error = nullptr) const;
    int SetBase(int base);
    UINT GetBase() const;
    BOOL SetAccel(int count, UDACCEL* accel);
};

class PLATFORM_API CSliderCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetPos() const;
    void SetPos(int pos);
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void GetRange(int& minimum, int& maximum) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    int SetPageSize(int size);
    int GetPageSize() const;
    int SetLineSize(int size);
    int GetLineSize() const;
    void SetTicFreq(int frequency);
    BOOL SetTic(int position);
    void ClearTics(BOOL redraw = FALSE);
    // The selection range a TBS_ENABLESELRANGE slider shows on its track.
    void SetSelection(int start, int end);
    void GetSelection(int& start, int& end) const;
    void ClearSel(BOOL redraw = FALSE);
};

class PLATFORM_API CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int GetPos() const;
    int SetPos(int pos);
    int OffsetPos(int pos);
    int SetStep(int step);
    int StepIt();
    COLORREF SetBarColor(COLORREF color);
};

class PLATFORM_API CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    LONG InsertItem(int index, LPCWSTR text);
    LONG InsertItem(int index, LPCWSTR text, int image);
    LONG InsertItem(int index, TCITEMW* item);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int index, TCITEMW* item) const;
    BOOL SetItem(int index, TCITEMW* item);
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetCurFocus() const;
    void SetCurFocus(int index);
    BOOL GetItemRect(int index, LPRECT rect) const;
    void AdjustRect(BOOL larger, LPRECT rect);
    int HitTest(TCHITTESTINFO* info) const;
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const;
};

class PLATFORM_API CScrollBar : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetScrollPos() const;
    int SetScrollPos(int pos, BOOL redraw = TRUE);
    void GetScrollRange(LPINT minimum, LPINT maximum) const;
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) const;
    int GetScrollLimit() const;
};

// A rich-text edit: an edit that also takes the rich-edit messages the callers
// send (background colour, extended limit, event mask, streaming a document
// in as plain text or RTF). A multi-line rich edit with WS_VSCROLL scrolls
// its text by lines with its own bar (WM_VSCROLL), telling its parent with
// EN_VSCROLL.
class PLATFORM_API CRichEditCtrl : public CEdit {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    COLORREF SetBackgroundColor(BOOL system, COLORREF color);
    void LimitText(long chars = 0);
    // Replaces the text by the document the stream gives (SF_TEXT or SF_RTF),
    // cut to the text limit; the characters taken.
    long StreamIn(int format, EDITSTREAM& stream);
    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const;
};
