// The motor grid and its slider.

#include "torvane/MyGridCtrl.h"

#include <cmath>
#include <cstring>

#include "platform/format.h"
#include "torvane/MyMotor.h"
#include "torvane/MyParameter.h"
#include "torvane/StatusTexts.h"

namespace {

// The library name under which the grid lays the sheet out again.
const wchar_t* const kGridSheetLibrary = L"default";

}  // namespace

// Turns mouse, key, slider and list events on a sheet of cells into changes of the linked
// parameters, then writes the stored values back into the cells. A handler finds its parameter
// through the pointer kept in the cell, so a cell without one starts no edit by key or double
// click. A text edit passes the read-only question, then the checks in OnEditFinish, then the
// parameter, and ends in a new layout. The slider reports through OnCellTypeNotify, as list cells
// do, and has the sheet laid out only when it hides. OnSetup must run before UpdateCellTypes,
// which needs the registered ellipsis type.
BEGIN_MESSAGE_MAP(MySliderCtrl, CSliderCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void MySliderCtrl::OnLButtonDown(UINT flags, CPoint point) {
    // Set before the base class handles the press, so that a focus change during that handling
    // does not hide the slider.
    m_dragging = 1;
    CSliderCtrl::OnLButtonDown(flags, point);
}

void MySliderCtrl::OnMouseMove(UINT flags, CPoint point) {
    // The position is compared around the base class's handling, so mouse moves that leave the
    // thumb on the same step send nothing to the grid.
    const int before = GetPos();
    CSliderCtrl::OnMouseMove(flags, point);
    const int after = GetPos();
    if (after != before && m_grid) m_grid->OnCellTypeNotify(0, m_column, m_row, kMoved, after);
}

void MySliderCtrl::OnLButtonUp(UINT flags, CPoint point) {
    CSliderCtrl::OnLButtonUp(flags, point);
    // Still dragging while it hides, so that the focus it loses then does
    // not report its going a second time.
    Hide();
    m_dragging = 0;
}

void MySliderCtrl::OnKillFocus(CWnd* next) {
    CSliderCtrl::OnKillFocus(next);
    // Focus lost in the middle of a drag leaves the slider visible; the button release hides it
    // then.
    if (m_dragging != 1) Hide();
}

void MySliderCtrl::Hide() {
    ShowWindow(SW_HIDE);
    if (m_grid) m_grid->OnCellTypeNotify(0, m_column, m_row, kGone, 0);
}

MyGridCtrl::MyGridCtrl() = default;

// Clearing the links only tests the stored pointers and does not follow them, so the motor may
// already be gone here.
MyGridCtrl::~MyGridCtrl() {
    delete m_keyPen;
    m_keyPen = nullptr;
    ClearCellParameters();
    if (m_slider.GetSafeHwnd()) m_slider.DestroyWindow();
}

MyParameter* MyGridCtrl::CellParameter(CUGCell& cell) {
    // A cell with less extra memory than a pointer needs counts as unlinked, so captions need no
    // mark of their own.
    if (cell.GetExtraMemSize() < static_cast<int>(sizeof(MyParameter*))) return nullptr;
    MyParameter* parameter = nullptr;
    std::memcpy(&parameter, cell.GetExtraMemPtr(), sizeof parameter);
    return parameter;
}

void MyGridCtrl::SetCellParameter(CUGCell& cell, MyParameter* parameter) {
    if (!parameter) {
        cell.ClearExtraMem();
        return;
    }
    // Only the pointer's bytes are stored. The cell does not own the parameter, which must outlive
    // the link.
    std::memcpy(cell.AllocExtraMem(sizeof parameter), &parameter, sizeof parameter);
}

MyParameter* MyGridCtrl::ParameterAt(int column, int row) {
    CUGCell cell;
    GetCell(column, row, &cell);
    return CellParameter(cell);
}

// The unit stays empty without a motor. Values are read, formatted and set with the same unit, so
// that the text and the bounds agree.
void MyGridCtrl::Unit(MyParameter& parameter, MyString& unit) {
    unit.Empty();
    if (m_motor) m_motor->GetUnit(parameter, unit);
}

void MyGridCtrl::LayOutAgain() {
    if (m_motor && m_sheetLayout) m_sheetLayout(*m_motor, this, MyString(kGridSheetLibrary));
}

// GetCell fills a local cell, so the cleared link takes effect only when SetCell writes it back.
void MyGridCtrl::ClearCellParameters() {
    for (int row = 0; row < GetNumberRows(); ++row) {
        for (int column = 0; column < GetNumberCols(); ++column) {
            CUGCell cell;
            GetCell(column, row, &cell);
            if (!CellParameter(cell)) continue;
            cell.ClearExtraMem();
            SetCell(column, row, &cell);
        }
    }
}

void MyGridCtrl::SetStatusWindow(COXStatic* window) { m_statusWindow = window; }
void MyGridCtrl::SetMotor(MyMotor* motor) { m_motor = motor; }
void MyGridCtrl::SetCallback(CGridCtrlMessageCallback* callback) { m_callback = callback; }

void MyGridCtrl::GotoKeyname() {
    GotoCell(kKeynameColumn, kKeynameRow);
    // Written after the move, because OnCellChange puts the cell's description into the same
    // status line and would replace this prompt.
    if (m_statusWindow) m_statusWindow->SetWindowText(torvane::TorvaneStatusText(kKeynameStatus).c_str());
    QuickSetTextColor(kKeynameColumn, kKeynameRow, 0);
    StartEdit();
}

void MyGridCtrl::UpdateCellTypes() {
    for (int row = 0; row < GetNumberRows(); ++row) {
        for (int column = 0; column < GetNumberCols(); ++column) {
            CUGCell cell;
            GetCell(column, row, &cell);
            MyParameter* parameter = CellParameter(cell);
            if (!parameter) continue;
            // One bound is enough for the ellipsis. An unbounded parameter gets a normal cell,
            // except "Type", whose cell keeps the type it was given, such as the drop-down list.
            if (parameter->HasMinimum() || parameter->HasMaximum())
                cell.SetCellType(m_ellipsisTypeIndex);
            else if (!parameter->MatchesName(L"Type"))
                cell.SetCellType(UGCT_NORMAL);
            SetCell(column, row, &cell);
        }
    }
}

void MyGridCtrl::OnSetup() {
    CUGCtrl::OnSetup();
    m_ellipsisTypeIndex = AddCellType(&m_ellipsisType);
    m_slider.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER, RECT{0, 0, 0, 0}, this, kSliderId);
    m_keyPen = new CPen(PS_SOLID, 1, RGB(255, 0, 0));
    EnableHints(TRUE);
}

// Works on the current cell, not on a cell passed in, so the cursor must already stand on the cell
// to be edited.
MyParameter* MyGridCtrl::AdmitEdit() {
    MyParameter* parameter = ParameterAt(GetCurrentCol(), GetCurrentRow());
    if (!parameter) return nullptr;
    // A nonzero result of ConfirmEdit means that the edit is refused. The question comes up only
    // for a read-only parameter and only when a motor is set.
    if (parameter->IsReadOnly() && m_motor && m_motor->ConfirmEdit()) {
        if (m_statusWindow) {
            m_statusWindow->SetTextColor(kDarkRed, TRUE);
            m_statusWindow->SetWindowText(torvane::TorvaneStatusText(kReadOnlyStatus).c_str());
        }
        return nullptr;
    }
    return parameter;
}

void MyGridCtrl::OnDClicked(int column, long row, RECT*, POINT*, BOOL) {
    if (!AdmitEdit()) return;
    CUGCell cell;
    GetCell(GetCurrentCol(), GetCurrentRow(), &cell);
    const int type = cell.GetCellType();
    // List cells are left out here, since their value comes from the list and arrives through
    // OnCellTypeNotify.
    if (type != UGCT_NORMAL && type != m_ellipsisTypeIndex) return;
    QuickSetTextColor(column, static_cast<int>(row), 0);
    StartEdit();
}

void MyGridCtrl::OnCharDown(UINT*, BOOL) {
    if (!AdmitEdit()) return;
    CUGCell cell;
    GetCell(GetCurrentCol(), GetCurrentRow(), &cell);
    // Stricter than the double click: a key starts no edit in a ranged cell.
    if (cell.GetCellType() != UGCT_NORMAL) return;
    QuickSetTextColor(GetCurrentCol(), GetCurrentRow(), 0);
    StartEdit();
}

int MyGridCtrl::OnEditFinish(int column, long row, CWnd*, LPCWSTR text, BOOL cancelled) {
    MyParameter* parameter = ParameterAt(column, static_cast<int>(row));
    if (!parameter) return 1;
    QuickSetTextColor(column, static_cast<int>(row), 0);
    // A cancelled edit leaves the parameter and the cell as they were.
    if (cancelled) return 1;
    MyString edited;
    edited.AssignWide(text ? text : L"");
    // An emptied number is read as 0, while an emptied text stays empty.
    if (parameter->GetType() != MyParameter::kText && edited.IsEmpty()) edited.AssignWide(L"0");
    // The database separates its fields by commas without quoting: a text
    // with a comma would split the motor's record, and the motor would be
    // refused when the file is read again. The submodel writes the texts
    // between single quotes: one more would end the string. The text stays.
    // A number that is not finite ("inf", "nan", "1e999") would be written
    // into the submodel as such, which no model reads.
    const bool isText = parameter->GetType() == MyParameter::kText;
    int refusal = 0;
    if (parameter->GetType() == MyParameter::kNumber) {
        if (!std::isfinite(platform::StrToDouble(edited.GetString()))) refusal = kNumberStatus;
    } else if (isText) {
        // The comma is looked for first, so a text holding both characters gets the comma message.
        if (edited.FindChar(L',') >= 0)
            refusal = kCommaStatus;
        else if (edited.FindChar(L'\'') >= 0)
            refusal = kQuoteStatus;
    }
    if (refusal) {
        if (m_statusWindow) {
            m_statusWindow->SetTextColor(kDarkRed, TRUE);
            m_statusWindow->SetWindowText(torvane::TorvaneStatusText(refusal).c_str());
        }
        // The cell gets the parameter's present value back, and the return skips both the layout
        // and the callback.
        MyString unit, formatted;
        Unit(*parameter, unit);
        parameter->FormatValue(formatted, unit);
        QuickSetText(column, static_cast<int>(row), formatted.GetString());
        return 1;
    }
    if (m_motor) {
        MyString unit;
        Unit(*parameter, unit);
        // The cell text is read back from the parameter rather than taken from the editor, because
        // the stored value can differ: 12 typed into a range of 0 to 10 shows as 10.
        parameter->SetFromText(edited.GetString(), unit);
        MyString formatted;
        parameter->FormatValue(formatted, unit);
        QuickSetText(column, static_cast<int>(row), formatted.GetString());
        LayOutAgain();
    }
    if (m_callback) m_callback->OnParameterChanged();
    return 1;
}

// The 0 returned keeps the editor from moving on to a next cell. The cell being left shows the
// parameter's own formatted value.
int MyGridCtrl::OnEditContinue(int oldColumn, long oldRow, int*, long*) {
    if (MyParameter* parameter = ParameterAt(oldColumn, static_cast<int>(oldRow))) {
        MyString unit;
        Unit(*parameter, unit);
        MyString formatted;
        parameter->FormatValue(formatted, unit);
        QuickSetText(oldColumn, static_cast<int>(oldRow), formatted.GetString());
    }
    return 0;
}

void MyGridCtrl::OnCellChange(int, int newColumn, long, long newRow) {
    MyString description;
    if (MyParameter* parameter = ParameterAt(newColumn, static_cast<int>(newRow)))
        parameter->GetDescription(description);
    if (!m_statusWindow) return;
    // A cell without a parameter writes an empty text here, which clears the previous description.
    // The colour is set each time because a refusal leaves it dark red.
    m_statusWindow->SetTextColor(kNavy, TRUE);
    m_statusWindow->SetWindowText(description.GetString());
}

int MyGridCtrl::OnHint(int column, long row, int section, std::wstring* text) {
    if (section != UG_GRID || !text) return 0;
    MyParameter* parameter = ParameterAt(column, static_cast<int>(row));
    if (!parameter) return 0;
    MyString description;
    parameter->GetDescription(description);
    *text = description.GetString();
    return 1;
}

// The last argument depends on the message: a slider position from 0 to 100 for kMoved, a pointer
// to the chosen text for a list selection. The slider passes 0 as its type index and is told apart
// by its message number.
int MyGridCtrl::OnCellTypeNotify(long typeIndex, int column, long row, long message, LONG_PTR parameterValue) {
    const int cellRow = static_cast<int>(row);
    MyParameter* parameter = ParameterAt(column, cellRow);
    if (!parameter) return 0;
    if (typeIndex == m_ellipsisTypeIndex && message == UGCT_ELLIPSISBUTTONCLICK) {
        RECT r{};
        GetCellRect(column, cellRow, &r);
        const int top = r.top > 2 ? r.top - 2 : r.top;
        m_slider.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        m_slider.MoveWindow(r.right + 5, top, 100, 20, TRUE);
        m_slider.m_grid = this;
        m_slider.m_row = cellRow;
        m_slider.m_column = column;
        m_slider.SetRange(0, 100, FALSE);
        if (m_motor) {
            MyString unit;
            Unit(*parameter, unit);
            const double lo = parameter->GetMinimum(unit);
            const double hi = parameter->GetMaximum(unit);
            const double v = parameter->GetValueAsDouble(unit);
            // Maps the value to a percentage of the range: 2.5 in 0 to 10 gives 25. A range
            // without width divides by zero, and the test below turns a NaN or a negative result
            // into position 0 before the cast to int, which is undefined for such values as NaN.
            const double quotient = (v - lo) * 100 / (hi - lo);
            int position = 0;
            if (!std::isnan(quotient) && quotient > 0) position = quotient > 100 ? 100 : static_cast<int>(quotient);
            m_slider.SetPos(position);
            m_slider.ShowWindow(SW_SHOW);
            m_slider.SetFocus();
        }
    } else if (message == MySliderCtrl::kMoved && m_motor) {
        MyString unit;
        Unit(*parameter, unit);
        const double lo = parameter->GetMinimum(unit);
        const double hi = parameter->GetMaximum(unit);
        // The reverse mapping: position 40 in a range of 0 to 10 stores 4. Only the cell is
        // refreshed during the drag; the layout waits for kGone.
        parameter->SetValueClamped(lo + static_cast<double>(parameterValue) / 100 * (hi - lo), unit);
        MyString formatted;
        parameter->FormatValue(formatted, unit);
        QuickSetText(column, cellRow, formatted.GetString());
        RedrawCell(column, cellRow);
    } else if (message == MySliderCtrl::kGone && m_motor) {
        LayOutAgain();
    } else if (typeIndex == UGCT_DROPLIST && message == UGCT_DROPLISTSELECT) {
        MyString chosen;
        chosen.AssignWide(parameterValue ? reinterpret_cast<const wchar_t*>(parameterValue) : L"");
        const int type = GetMotorTypeIndex(chosen);
        // A text that names no motor type leaves the parameter, the cell and the layout untouched.
        if (type < 1) return 0;
        QuickSetTextColor(column, cellRow, 0);
        // The type is stored as its number in text form, "6" for "Brushless DC", and before the
        // layout, which is to show the new type.
        parameter->SetText(std::to_wstring(type).c_str());
        LayOutAgain();
    }
    return 1;
}
