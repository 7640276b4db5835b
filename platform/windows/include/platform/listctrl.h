// Image lists, list views (CListCtrl) and their header.
#pragma once

#include "platform/commctrl.h"
#include "platform/wnd.h"

class CEdit;

// A list of images of one size (image lists of list views, trees and tabs).
class PLATFORM_API CImageList {
public:
    CImageList() = default;
    virtual ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    static CImageList* FromHandle(HIMAGELIST list);

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // Images cut from a bitmap resource, `cx` pixels wide each; pixels of
    // `mask` colour become transparent.
    BOOL Create(UINT bitmapId, int cx, int grow, COLORREF mask);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST list);
    HIMAGELIST Detach();

    // Each adds the bitmap's images (its width in slices of the list's image
    // width) and returns the index of the first, -1 on failure.
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF mask);
    int Add(HICON icon);
    BOOL Replace(int index, CBitmap* bitmap, CBitmap* mask);
    BOOL Remove(int index);  // -1 removes all
    int GetImageCount() const;
    BOOL SetImageCount(UINT count);
    BOOL GetIconSize(int* cx, int* cy) const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    BOOL Draw(CDC* dc, int index, POINT point, UINT style) const;
};

PLATFORM_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
PLATFORM_API BOOL ImageList_Destroy(HIMAGELIST list);
PLATFORM_API int ImageList_GetImageCount(HIMAGELIST list);
PLATFORM_API BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
PLATFORM_API BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

class PLATFORM_API CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const;
};

class PLATFORM_API CListCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Columns.
    int InsertColumn(int column, const LVCOLUMNW* info);
    int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    BOOL GetColumn(int column, LVCOLUMNW* info) const;
    BOOL SetColumn(int column, const LVCOLUMNW* info);
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    CHeaderCtrl* GetHeaderCtrl() const;

    // Items and sub-items.
    int GetItemCount() const;
    BOOL SetItemCount(int count);
    int InsertItem(const LVITEMW* item);
    int InsertItem(int index, LPCWSTR text);
    int InsertItem(int index, LPCWSTR text, int image);
    int InsertItem(UINT mask, int index, LPCWSTR text, UINT state, UINT stateMask, int image, LPARAM data);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    BOOL GetItem(LVITEMW* item) const;
    BOOL SetItem(const LVITEMW* item);
    BOOL SetItem(int index, int subItem, UINT mask, LPCWSTR text, int image, UINT state, UINT stateMask, LPARAM data);
    CString GetItemText(int index, int subItem) const;
    int GetItemText(int index, int subItem, LPWSTR buffer, int max) const;
    BOOL SetItemText(int index, int subItem, LPCWSTR text);
    DWORD_PTR GetItemData(int index) const;
    BOOL SetItemData(int index, DWORD_PTR data);
    UINT GetItemState(int index, UINT mask) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, LVITEMW* item);
    BOOL GetCheck(int index) const;
    BOOL SetCheck(int index, BOOL check = TRUE);

    // Selection.
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int index);
    void* GetFirstSelectedItemPosition() const;  // a position for GetNextSelectedItem, null when none
    int GetNextSelectedItem(void*& position) const;

    // Styles, images, look.
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD style);
    CImageList* SetImageList(CImageList* images, int type);
    CImageList* GetImageList(int type) const;
    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF color);
    BOOL SetTextColor(COLORREF color);
    BOOL SetTextBkColor(COLORREF color);

    // Layout and hit-testing (report view: a header row, then one row per item).
    BOOL GetItemRect(int index, LPRECT rect, UINT code) const;
    BOOL GetSubItemRect(int index, int subItem, int code, CRect& rect) const;
    BOOL GetItemPosition(int index, LPPOINT point) const;
    int HitTest(LVHITTESTINFO* info) const;
    int HitTest(CPoint point, UINT* flags = nullptr) const;
    // The row at client height y, hit-tested at the first row's left edge (a
    // click beside the labels still names its line); -1 for none.
    int RowAtHeight(int y) const;
    int SubItemHitTest(LVHITTESTINFO* info);
    BOOL EnsureVisible(int index, BOOL partialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    BOOL RedrawItems(int first, int last);
    int FindItem(LVFINDINFOW* info, int start = -1) const;
    int GetStringWidth(LPCWSTR text) const;
    // In-place editing of a label: LVN_BEGINLABELEDITW may refuse it; ending
    // sends LVN_ENDLABELEDITW, whose nonzero answer makes the text the label.
    CEdit* EditLabel(int index);
    CEdit* GetEditControl() const;
    void CancelEditLabel();

    // Sorting: the callback compares two items' data.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
    // The callback compares two item indices.
    BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data);

    // An item's own number, kept while it lives in the list however rows
    // move (sorting, insertions, deletions above it) and never given to
    // another item of the list; MapIDToIndex gives -1 for none.
    UINT MapIndexToID(UINT index) const;
    UINT MapIDToIndex(UINT id) const;
};
