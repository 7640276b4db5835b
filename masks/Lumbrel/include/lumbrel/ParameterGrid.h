// The grid of a region's law parameters in the profile properties dialog:
// one parameter per row, its name in the side heading and its value in the
// one column ("Value"). A click on a value starts its in-place edit; the end
// of an edit is told to the grid's callback.
#pragma once

#include <string>

#include "foundation/MyString.h"
#include "platform/gridctrl.h"

namespace lumbrel {

// What the grid tells its owner.
class CCallbackGridControl {
public:
    virtual ~CCallbackGridControl() = default;
    // An edit of a cell ended.
    virtual void OnGridEdited() = 0;
};

class ParameterGrid : public CUGCtrl {
public:
    void SetCallback(CCallbackGridControl* value) { callback = value; }
    // Empties the grid: no rows, no columns, no side headings.
    void ClearRows();
    // A row of a parameter's name and its value's text; the headings'
    // widths fit their texts.
    void AddRow(const wchar_t* name, const wchar_t* value);
    // Appends the value text of a row; 0 for a row outside the grid.
    int GetValueText(int row, MyString* text) const;

    void OnSetup() override;
    void OnGetCell(int column, long row, CUGCell* cell) override;
    void OnLClicked(int column, long row, int updn, RECT* rect, POINT* point, BOOL processed) override;
    // The callback is told while the cell still shows the text it had before
    // the edit; the typed text stands in the cell afterwards and counts at
    // the next apply.
    int OnEditFinish(int column, long row, CWnd* edit, LPCWSTR text, BOOL cancelled) override;

private:
    CCallbackGridControl* callback = nullptr;
    std::wstring textBeforeEdit;
};

}  // namespace lumbrel
