// The grid list of the UI kits: a report-style list view with grid lines in
// a colour of its own, sorted by a click on a column header. The system's
// one grid list; dialogs that need more of it extend it here.
//
// A header click sorts by that column: ascending on the first click on a
// column, reversed by each further click on the same column. The sort runs
// through SortColumn, which derived lists override, and the compare function
// set with SetSortCompareFunction: it receives two items' data and, as its
// third argument, the address of an OXGridListSortInfo {list, column,
// ascending}.
//
// With in-place editing on, a double click on a cell (or EditCell) opens a
// COXGridEdit over it holding the cell's text: Enter or the focus leaving
// it writes the text into the cell, Escape drops it.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/listctrl.h"

class COXGridList;

// The in-place editor of a grid list's cell.
class PLATFORM_API COXGridEdit : public CEdit {
public:
    explicit COXGridEdit(COXGridList* list) : list_(list) {}

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* next);
    LRESULT OnGetDlgCode(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    COXGridList* list_;
};

struct OXGridListSortInfo {
    COXGridList* list;
    int column;
    BOOL ascending;
};

class PLATFORM_API COXGridList : public CListCtrl {
public:
    COXGridList();
    ~COXGridList() override;

    // Sorting by a header click, for the list and its header.
    void SetSortable(BOOL sortable) { sortable_ = sortable; }
    BOOL GetSortable() const { return sortable_; }
    // Grid lines between the rows, in the colour (drawn at once).
    void SetGridLines(BOOL show, COLORREF color);
    COLORREF GetGridLineColor() const { return gridColor_; }
    // The selection stays shown while another window has the focus.
    void SetShowSelAlways(BOOL show);
    void SetMultipleSelection(BOOL multiple);
    void SetSortCompareFunction(PFNLVCOMPARE compare) { compare_ = compare; }

    // Grid lines drawn dotted (the kit's look) or solid.
    void SetGridLineDotted(BOOL dotted);
    // In-place editing of every column's cells.
    void SetEditable(BOOL editable) { editable_ = editable; }
    BOOL GetEditable() const { return editable_; }
    // Opens the editor over the cell (closing an open one first, its text
    // kept); null when editing is off or the cell does not exist.
    COXGridEdit* EditCell(int row, int column);
    COXGridEdit* GetGridEdit() const { return edit_.get(); }
    // Closes the editor: with `keep` its text becomes the cell's.
    void EndEdit(BOOL keep);

    // Sorts the items by the column in the current direction; FALSE without
    // a compare function or for a column the list lacks.
    virtual BOOL SortColumn(int column);
    // The column sorted last (-1 before any sort) and its direction.
    int GetSortColumn() const { return sortColumn_; }
    BOOL IsSortAscending() const { return ascending_; }

protected:
    void OnColumnClick(NMHDR* header, LRESULT* result);
    BOOL OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnPaint();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    BOOL sortable_ = FALSE;
    COLORREF gridColor_;
    PFNLVCOMPARE compare_ = nullptr;
    int sortColumn_ = -1;
    BOOL ascending_ = TRUE;
    OXGridListSortInfo info_{};
    BOOL dotted_ = FALSE;
    BOOL showGrid_ = FALSE;
    BOOL editable_ = FALSE;
    std::unique_ptr<COXGridEdit> edit_;
    int editRow_ = -1;
    int editColumn_ = -1;
};
