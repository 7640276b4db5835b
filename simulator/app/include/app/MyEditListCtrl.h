// The editable list: a list on the list kit whose cells (column 1 and up) are
// edited in place. A first click on a row only selects it; a further click on
// a cell of the selected row asks the owner (CListCtrlComm) whether the cell
// may be edited and opens the list view's own label editor over that cell;
// the owner then takes or refuses the typed text. Picks in the kit's
// drop-down cells go to the owner too. Without an owner every cell of
// column 1 and up may be edited and every text is taken.
#pragma once

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/export.h"
#include "platform/xlistctrl.h"

// What the list asks of its owner.
class CListCtrlComm {
public:
    virtual ~CListCtrlComm() = default;
    // Nonzero when the cell may be edited; a text put in `startText` is what
    // the edit box starts with instead of the cell's text.
    virtual int CanEditCell(int row, int column, MyString* startText) = 0;
    // Nonzero to take the typed text; a text put in `result` is written into
    // the cell instead of the typed one. Zero puts the old text back.
    virtual int EndEditCell(int row, int column, const MyString& typed, MyString* result) = 0;
    // The entry picked in a cell's drop-down list.
    virtual void ComboSelected(int entry, const wchar_t* text) = 0;
};

// The list view's label editor while it edits a cell: it keeps its left edge
// on the edited column wherever the list view places it, and ends no further
// right than the column does (the list view sizes it for column 0).
class VELTRA_EXPORT CSubEdit : public CEdit {
public:
    int left = 0;
    // The edited cell's right edge; 0 sets no bound.
    int right = 0;

protected:
    void OnWindowPosChanging(WINDOWPOS* position);
    DECLARE_MESSAGE_MAP()
};

class VELTRA_EXPORT CMyEditListCtrl : public CXListCtrl {
public:
    explicit CMyEditListCtrl(CListCtrlComm* owner = nullptr);
    ~CMyEditListCtrl() override;

    void SetOwner(CListCtrlComm* value) { owner = value; }
    CListCtrlComm* GetOwner() const { return owner; }

    // Starts editing a cell from code (the owner may refuse); the edit box,
    // or null.
    CEdit* BeginEdit(int row, int column);
    // A column's width, or -1 (LVSCW_AUTOSIZE) or -2 (LVSCW_AUTOSIZE_USEHEADER)
    // to fit it; autosizing column 0 of a list with small icons adds 8 pixels.
    // Nonzero on success.
    BOOL SetColumnWidth(int column, int width);

    // The cell being edited (-1 and -1 when none) and the row of the last
    // click that changed the row.
    int GetEditRow() const { return editRow; }
    int GetEditColumn() const { return editColumn; }
    int GetClickRow() const { return clickRow; }

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnKillFocus(CWnd* next);
    void OnShowWindow(BOOL show, UINT status);
    void OnComboSelectionComplete() override;
    DECLARE_MESSAGE_MAP()

private:
    CSubEdit edit;
    int editRow = -1;
    int editColumn = -1;  // -1: no edit going on
    int clickRow = -1;
    int clickColumn = -1;
    MyString editText;
    MyString oldText;
    CListCtrlComm* owner;
    // Set while SetColumnWidth's own width request runs (no painting), and
    // while the end of an edit is handled (no re-entry). Per list: lists live
    // on the threads of their dialogs.
    bool columnWidthChanging = false;
    bool endingEdit = false;
};
