// The motor grid: the "Grid" page of the motor editor, in which the selected
// motor lays out its data sheet. A cell that shows a parameter keeps a
// pointer to it in the cell's extra memory (its link); the grid turns edits
// of linked cells into changes of the parameter, asks before a read-only
// motor is changed, offers a slider for parameters with a bound and a
// drop-down list for the motor type, shows the description of the parameter
// under the cursor in the editor's status line and as a hint, and lays the
// sheet out again after each change, by the layout that laid it out (the
// data sheet's, set by the area that holds it). The edits change the
// motor in memory only.
#pragma once

#include <functional>

#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/gridctrl.h"
#include "platform/oxstatic.h"

class MyMotor;
class MyParameter;
class MyGridCtrl;

// Told by the grid after every text edit of a linked cell.
class CGridCtrlMessageCallback {
public:
    virtual ~CGridCtrlMessageCallback() = default;
    virtual void OnParameterChanged() = 0;
};

// The slider shown beside a ranged cell while its value is dragged.
class MySliderCtrl : public CSliderCtrl {
public:
    // Notifications the slider sends its grid through OnCellTypeNotify.
    static constexpr long kMoved = 1001;
    static constexpr long kGone = 1002;

    int m_dragging = 0;
    MyGridCtrl* m_grid = nullptr;
    int m_row = 0;
    int m_column = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKillFocus(CWnd* next);

    DECLARE_MESSAGE_MAP()

private:
    void Hide();
};

class MyGridCtrl : public CUGCtrl {
public:
    static constexpr UINT kSliderId = 7002;
    // Status texts of the library's string table and the status colours.
    static constexpr int kReadOnlyStatus = 8;
    static constexpr int kKeynameStatus = 15;
    static constexpr int kCommaStatus = 19;
    static constexpr int kQuoteStatus = 20;
    static constexpr int kNumberStatus = 21;
    static constexpr COLORREF kDarkRed = RGB(128, 0, 0);
    static constexpr COLORREF kNavy = RGB(0, 0, 128);
    // The key name's value cell of the data sheet.
    static constexpr int kKeynameColumn = 2;
    static constexpr int kKeynameRow = 5;

    MyGridCtrl();
    ~MyGridCtrl() override;

    // The parameter a cell shows; null for a caption or a computed number.
    static MyParameter* CellParameter(CUGCell& cell);
    // Links a cell to a parameter (the data sheet lays them out).
    static void SetCellParameter(CUGCell& cell, MyParameter* parameter);

    virtual void ClearCellParameters();
    virtual void SetStatusWindow(COXStatic* window);
    virtual void SetMotor(MyMotor* motor);
    // How the sheet is laid out for the grid's motor after a change; none
    // leaves the cells as they are.
    using SheetLayout = std::function<void(MyMotor& motor, MyGridCtrl* grid, const MyString& libraryName)>;
    void SetSheetLayout(SheetLayout layout) { m_sheetLayout = std::move(layout); }
    virtual void GotoKeyname();
    virtual void UpdateCellTypes();
    void SetCallback(CGridCtrlMessageCallback* callback);

    int GetEllipsisTypeIndex() const { return m_ellipsisTypeIndex; }
    CPen* GetKeyPen() const { return m_keyPen; }
    MySliderCtrl& Slider() { return m_slider; }
    MyMotor* Motor() const { return m_motor; }

    void OnSetup() override;
    void OnCellChange(int oldColumn, int newColumn, long oldRow, long newRow) override;
    void OnDClicked(int column, long row, RECT* rect, POINT* point, BOOL processed) override;
    void OnCharDown(UINT* key, BOOL processed) override;
    int OnCellTypeNotify(long typeIndex, int column, long row, long message, LONG_PTR parameter) override;
    int OnEditFinish(int column, long row, CWnd* edit, LPCWSTR text, BOOL cancelled) override;
    int OnEditContinue(int oldColumn, long oldRow, int* newColumn, long* newRow) override;
    int OnHint(int column, long row, int section, std::wstring* text) override;

private:
    // Whether an edit of the current cell may start (asking about a
    // read-only motor); its parameter when it may.
    MyParameter* AdmitEdit();
    MyParameter* ParameterAt(int column, int row);
    void Unit(MyParameter& parameter, MyString& unit);
    void LayOutAgain();

    COXStatic* m_statusWindow = nullptr;
    MyMotor* m_motor = nullptr;
    SheetLayout m_sheetLayout;
    CUGEllipsisType m_ellipsisType;
    int m_ellipsisTypeIndex = -1;
    MySliderCtrl m_slider;
    CGridCtrlMessageCallback* m_callback = nullptr;
    CPen* m_keyPen = nullptr;
};
