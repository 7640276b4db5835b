/*
 * Shows parameters as a grid of one value column with the names in the row headings, and tells a
 * callback when an edit ends. Its user empties it with ClearRows, adds the rows one by one with
 * AddRow and reads the texts back with GetValueText. A click stores the cell's text before the
 * edit starts, and OnEditFinish needs that text later.
 */
#include "lumbrel/ParameterGrid.h"

namespace lumbrel {

void ParameterGrid::OnSetup() {
    SetDefColWidth(120);
    SetSH_Width(90);
    SetTH_Height(GetRowHeight(0));
    SetNumberCols(1);
}

void ParameterGrid::OnGetCell(int column, long row, CUGCell* cell) {
    if (cell && column >= 0 && row >= 0) cell->SetAlignment(UG_ALIGNCENTER | UG_ALIGNVCENTER);
}

void ParameterGrid::OnLClicked(int column, long row, int, RECT*, POINT*, BOOL) {
    // A click during an edit is ignored, or it would overwrite the text stored for the edit that
    // is still open.
    if (column != 0 || row < 0 || IsEditing()) return;
    textBeforeEdit = QuickGetText(GetCurrentCol(), GetCurrentRow());
    StartEdit();
}

int ParameterGrid::OnEditFinish(int column, long row, CWnd*, LPCWSTR text, BOOL cancelled) {
    if (!callback) return TRUE;
    const std::wstring typed = text ? text : L"";
    // During the callback the cell holds its text from before the edit, and the typed text goes in
    // afterwards, so it outlasts a callback that refills the grid. With 50 changed to 60, the
    // callback reads 50 and the cell ends with 60.
    if (!cancelled) QuickSetText(column, static_cast<int>(row), textBeforeEdit.c_str());
    callback->OnGridEdited();
    if (!cancelled) QuickSetText(column, static_cast<int>(row), typed.c_str());
    return TRUE;
}

void ParameterGrid::ClearRows() {
    QuickSetText(-1, -1, L"");
    QuickSetText(-1, 0, L"");
    SetNumberRows(0);
    SetNumberCols(0);
    if (m_hWnd) Invalidate();
}

void ParameterGrid::AddRow(const wchar_t* name, const wchar_t* value) {
    SetNumberCols(1);
    const int row = GetNumberRows();
    SetNumberRows(row + 1);
    QuickSetText(-1, row, name);
    QuickSetText(0, row, value);
    QuickSetText(0, -1, L"Value");
    BestFit(-1, 0, 0, 3);
    if (m_hWnd) Invalidate();
}

int ParameterGrid::GetValueText(int row, MyString* text) const {
    // The 0 past the last row is what ends the reading loop in the dialog's ApplyParameters. The
    // text is appended, so callers empty theirs first.
    if (row < 0 || row >= GetNumberRows()) return 0;
    if (text) text->AppendWide(QuickGetText(0, row));
    return 1;
}

}  // namespace lumbrel
