// The application shell's editable list: a report list whose sub-items are
// edited in place through an edit box that keeps its left edge, asking its
// owner through a callback first, with combo-box cells whose picks go to
// the callback.
//
// So far this is the list's smallest form, inline: the callback interface,
// the edit box, and the list with its callback, column widths and combo-box
// cells recorded per cell. The in-place editing by mouse is not here yet;
// an owner's callback is reached by calling it.
#pragma once

#include <map>
#include <utility>

#include "foundation/MyString.h"
#include "platform/cstring.h"
#include "platform/controls.h"
#include "platform/listctrl.h"

// What the list asks of its owner: whether a cell may be edited (and the text
// its edit box starts with), whether a typed text is taken (and the text the
// cell then shows), and which entry of a combo-box cell was picked.
class CListCtrlComm {
public:
    virtual ~CListCtrlComm() = default;
    virtual int CanEditCell(int row, int column, MyString* startText) = 0;
    virtual int EndEditCell(int row, int column, const MyString& typed, MyString* replacement) = 0;
    virtual void ComboSelected(int entry, const wchar_t* text) = 0;
};

// An edit box whose left edge stays where its owner put it.
class CSubEdit : public CEdit {
public:
    int leftEdge = 0;
};

class CMyEditListCtrl : public CListCtrl {
public:
    explicit CMyEditListCtrl(CListCtrlComm* callback_ = nullptr) : callback(callback_) {}

    void SetCallback(CListCtrlComm* value) { callback = value; }
    CListCtrlComm* GetCallback() const { return callback; }

    BOOL SetColumnWidth(int column, int width) { return CListCtrl::SetColumnWidth(column, width); }

    // Makes a cell a combo-box cell over the entries: enabled or not, the
    // number of entries shown when dropped down and the entry selected.
    void SetComboBox(int row, int column, BOOL enabled, const CStringArray* entries, int shownEntries,
                     int selected) {
        ComboCell& cell = comboCells[{row, column}];
        cell.enabled = enabled;
        if (entries) cell.entries.Copy(*entries);
        cell.shownEntries = shownEntries;
        cell.selected = selected;
    }
    // The combo-box cell of a row and column; null when the cell is none.
    struct ComboCell {
        BOOL enabled = FALSE;
        CStringArray entries;
        int shownEntries = 0;
        int selected = -1;
    };
    const ComboCell* GetComboCell(int row, int column) const {
        auto found = comboCells.find({row, column});
        return found == comboCells.end() ? nullptr : &found->second;
    }
    // The entry picked in the open combo list; -1 when none is open.
    int GetComboSelection() const { return openComboSelection; }
    // A pick of an entry of a combo-box cell: the cell selects it and the
    // callback is told while the list counts as open.
    void PickComboEntry(int row, int column, int entry) {
        auto found = comboCells.find({row, column});
        if (found == comboCells.end() || entry < 0 || entry >= found->second.entries.GetSize()) return;
        found->second.selected = entry;
        openComboSelection = entry;
        const CString text = found->second.entries[entry];
        if (callback) callback->ComboSelected(entry, text.GetString());
        openComboSelection = -1;
    }

    BOOL DeleteAllItems() {
        comboCells.clear();
        return CListCtrl::DeleteAllItems();
    }

private:
    CListCtrlComm* callback;
    CSubEdit edit;
    std::map<std::pair<int, int>, ComboCell> comboCells;
    int openComboSelection = -1;
};
