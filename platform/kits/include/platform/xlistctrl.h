// The list kit: a report list view addressed by cell (row and column), whose
// cells may carry a drop-down list of entries. A click on such a cell shows
// the entries as a child list box below the cell (above it where the list
// has more room there, as for its last rows); picking an entry writes it
// into the cell, restarts the kit's 50 ms timer 3 (which closes the list box
// when it fires) and then calls OnComboSelectionComplete, while the list box
// and its selection can still be read. The system's one list kit; users that
// need more of it extend it here. A drop-down belongs to its item: it moves
// with the item when rows are sorted, inserted or deleted above it. Escape
// closes an open drop-down without a pick, and the dialog around the list
// does not take that Escape for its Cancel.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "platform/controls.h"
#include "platform/cstring.h"
#include "platform/listctrl.h"

class PLATFORM_API CXListCtrl : public CListCtrl {
public:
    CXListCtrl();
    ~CXListCtrl() override;

    // The drop-down of a cell.
    struct ComboCell {
        BOOL enabled = FALSE;
        CStringArray entries;
        int shownEntries = 0;  // the list box's height in entries
        int selected = -1;
    };
    // The drop-down's list box (a child of the list) and the timer that
    // closes it.
    static constexpr UINT kComboListId = 0x3A01;
    static constexpr UINT_PTR kComboTimer = 3;
    static constexpr UINT kComboTimerMs = 50;

    // The rectangle of a cell in client coordinates: its whole width, or its
    // label part (column 0 without its icon). FALSE for a cell the list lacks.
    BOOL GetCellRect(int row, int column, CRect& rect) const;
    BOOL GetCellLabelRect(int row, int column, CRect& rect) const;

    // Gives a cell a drop-down over the entries (copied): enabled or not, its
    // height in entries (at least 1) and the entry selected (-1: none).
    // FALSE for a cell the list lacks.
    BOOL SetComboBox(int row, int column, BOOL enabled, const CStringArray* entries, int shownEntries, int selected);
    // The drop-down of a cell; null for a cell without one.
    const ComboCell* GetComboCell(int row, int column) const;
    // The open drop-down's list box, with its cell; null when none is open.
    CListBox* GetComboListBox() const;
    int GetComboRow() const;
    int GetComboColumn() const { return comboColumn_; }
    // Shows the drop-down of a cell (closing another); FALSE when the cell
    // has none or it is disabled.
    BOOL ShowComboList(int row, int column);
    void HideComboList();

    BOOL DeleteItem(int row);
    BOOL DeleteAllItems();

protected:
    // Told after an entry was picked in an open drop-down (the timer already
    // restarted); the base does nothing.
    virtual void OnComboSelectionComplete();

    // A press on a row selects it (and focuses the list), tells the parent
    // (NM_CLICK) while the button is still down, and on a cell with a
    // drop-down shows it; the release then tells nothing more, so a click is
    // told once. A press on the header or beside the rows is the list view's
    // own (a column click; a click on no row).
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnComboListChange();
    // Escape closes an open drop-down; other keys go to the list.
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    // With a drop-down open the list asks a dialog for Escape.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    // The drop-downs by item number (CListCtrl::MapIndexToID) and column.
    using CellKey = std::pair<UINT, int>;
    bool KeyOf(int row, int column, CellKey& key) const;

    std::map<CellKey, ComboCell> comboCells_;
    std::unique_ptr<CListBox> comboList_;
    UINT comboItem_ = 0;  // the item of the open drop-down
    int comboColumn_ = -1;
    bool pressTold_ = false;  // the held press was told as a click already
};
