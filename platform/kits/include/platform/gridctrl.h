// The grid kit: a spreadsheet-like grid window of cells, the system's one
// grid (dialogs that need more of it extend it here).
//
// A cell holds a text, text and back colours, a font, an alignment, borders
// drawn with a pen, a join with its neighbours, a cell type and extra memory
// of its own that the caller fills (a pointer to what the cell shows, for
// example). Cells are copied out with GetCell and written back with SetCell.
// Cell types 0 to 3 are built in (normal, drop-down list, check box, arrow);
// further types are registered and get the next index.
//
// The grid has one current cell, framed by the focus rectangle while the grid
// has the keyboard. A left click moves it to the cell under the point
// (OnCellChange), and so do the arrow keys (a cell over), Home and End (the
// row's first and last cell; with Ctrl the grid's first and last); a double
// click (OnDClicked) and a typed character
// (OnCharDown) are reported to the handlers, which may start the in-place
// editor (StartEdit). The editor is an edit child (kEditId) over the cell:
// Enter ends it (OnEditFinish, then OnEditContinue with the cell below),
// Escape cancels it (OnEditFinish with the cancel flag; the cell keeps its
// text), and so does losing the focus as Enter does. A click on the button
// of a drop-down list cell shows the list (kDropListId, the cell's label
// text split at "\n"); choosing an entry is reported by OnCellTypeNotify
// (UGCT_DROPLISTSELECT, the parameter a pointer to the chosen text), and the
// text becomes the cell's when the handler accepts it. Escape closes the
// open list without a choice, and a dialog around the grid does not take
// that Escape for its Cancel; so do a change of the current cell and the
// grid losing the focus to anything but the list. A click on the button
// of a cell whose type's name is "Ellipsis" reports UGCT_ELLIPSISBUTTONCLICK.
// With hints on, the mouse over a cell asks OnHint for its hint text.
//
// Headings: row -1 is the top heading (a text per column), column -1 the
// side heading (a text per row), (-1, -1) the corner; they are cells like the
// others and are shown while SetTH_Height and SetSH_Width give them more
// than one pixel.
// Every cell read (GetCell, and so the painting) passes OnGetCell, where a
// derived grid may change what is shown. A press and a release of the left
// button over a cell are told to OnLClicked.
//
// Who acts as the user is the UI driver (platform/uidriver.h): clicks at
// points of the grid (platform::user::ClickWindowPoint; a double click is
// WM_LBUTTONDBLCLK after them), keys to the focus window, texts into the
// editor and entries of the drop-down list by their ids.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/wnd.h"

// The built-in cell types.
#define UGCT_NORMAL 0
#define UGCT_DROPLIST 1
#define UGCT_CHECKBOX 2
#define UGCT_ARROW 3
// Notifications of OnCellTypeNotify.
#define UGCT_ELLIPSISBUTTONCLICK 100
#define UGCT_DROPLISTSELECT 101
// Alignments of a cell's text.
#define UG_ALIGNLEFT 1
#define UG_ALIGNRIGHT 2
#define UG_ALIGNCENTER 4
#define UG_ALIGNTOP 8
#define UG_ALIGNBOTTOM 16
#define UG_ALIGNVCENTER 32
// Borders of a cell (any of them, each drawn with the cell's border pen).
#define UG_BDR_LTHIN 1
#define UG_BDR_TTHIN 2
#define UG_BDR_RTHIN 4
#define UG_BDR_BTHIN 8
// Sections of the grid that OnHint names.
#define UG_GRID 1
#define UG_TOPHEADING 2
#define UG_SIDEHEADING 3

// A cell type: drawn by the grid, known by its name.
class PLATFORM_API CUGCellType {
public:
    virtual ~CUGCellType();
    virtual LPCWSTR GetName() const;
};

// The type of a cell with a small "..." button at its right.
class PLATFORM_API CUGEllipsisType : public CUGCellType {
public:
    LPCWSTR GetName() const override;
};

class PLATFORM_API CUGCell {
public:
    CUGCell();
    CUGCell(const CUGCell& other);
    CUGCell& operator=(const CUGCell& other);
    ~CUGCell();

    void SetText(LPCWSTR text);
    LPCWSTR GetText() const { return text_.c_str(); }
    // The drop-down list's entries, separated by "\n".
    void SetLabelText(LPCWSTR text);
    LPCWSTR GetLabelText() const { return label_.c_str(); }
    void SetTextColor(COLORREF color) { textColor_ = color; }
    COLORREF GetTextColor() const { return textColor_; }
    void SetBackColor(COLORREF color) { backColor_ = color; }
    COLORREF GetBackColor() const { return backColor_; }
    // The font is the caller's; null for the grid's default font.
    void SetFont(CFont* font) { font_ = font; }
    CFont* GetFont() const { return font_; }
    void SetAlignment(short alignment) { alignment_ = alignment; }
    short GetAlignment() const { return alignment_; }
    void SetBorder(short border) { border_ = border; }
    short GetBorder() const { return border_; }
    // The pen is the caller's; null for a black pen of width 1.
    void SetBorderColor(CPen* pen) { borderPen_ = pen; }
    CPen* GetBorderColor() const { return borderPen_; }
    void SetCellType(int type) { cellType_ = type; }
    int GetCellType() const { return cellType_; }
    // Joined cells: the origin names the far corner of the block it spans
    // (relative column and row); the others name the origin.
    void SetJoinInfo(BOOL origin, int column, int row);
    BOOL GetJoinInfo(BOOL* origin, int* column, int* row) const;
    void ClearJoinInfo() { joined_ = FALSE; }

    // Extra memory of the cell's own, zeroed; copied with the cell.
    void* AllocExtraMem(int length);
    void* GetExtraMemPtr() { return extra_.empty() ? nullptr : extra_.data(); }
    int GetExtraMemSize() const { return static_cast<int>(extra_.size()); }
    void ClearExtraMem() { extra_.clear(); }

private:
    std::wstring text_;
    std::wstring label_;
    COLORREF textColor_ = 0;
    COLORREF backColor_ = RGB(255, 255, 255);
    CFont* font_ = nullptr;
    short alignment_ = UG_ALIGNLEFT | UG_ALIGNVCENTER;
    short border_ = 0;
    CPen* borderPen_ = nullptr;
    int cellType_ = UGCT_NORMAL;
    BOOL joined_ = FALSE;
    BOOL joinOrigin_ = FALSE;
    int joinColumn_ = 0;
    int joinRow_ = 0;
    std::vector<unsigned char> extra_;
};

class PLATFORM_API CUGCtrl : public CWnd {
public:
    // The in-place editor and the drop-down list, children of the grid.
    static constexpr UINT kEditId = 0x7F01;
    static constexpr UINT kDropListId = 0x7F02;
    // The width of a cell's button (drop-down list, ellipsis) at its right.
    static constexpr int kButtonWidth = 16;

    CUGCtrl();
    ~CUGCtrl() override;

    // Makes the grid's window and runs OnSetup.
    BOOL CreateGrid(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Registers a cell type (the caller keeps it); its index, 4 for the first.
    int AddCellType(CUGCellType* type);
    CUGCellType* GetCellType(int index) const;

    void SetNumberCols(int columns);
    void SetNumberRows(int rows);
    int GetNumberCols() const { return columns_; }
    int GetNumberRows() const { return rows_; }
    // The width and height of columns and rows not set one by one.
    void SetDefColWidth(int width);
    void SetDefRowHeight(int height);
    void SetColWidth(int column, int width);
    int GetColWidth(int column) const;
    void SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;
    // The headings' sizes; 0 hides them.
    void SetTH_Height(int height) { topHeading_ = height; }
    void SetSH_Width(int width) { sideHeading_ = width; }
    int GetTH_Height() const { return topHeading_; }
    int GetSH_Width() const { return sideHeading_; }
    // Fits the widths of the columns from `startColumn` to `endColumn` (-1:
    // the side heading) to their texts over all rows; flag 1 counts the top
    // heading in. `range` is kept for the callers' form (all rows count).
    void BestFit(int startColumn, int endColumn, int range, int flags);
    // Takes the place and size of a dialog's control (which goes) under the
    // same id: the grid's window, and OnSetup.
    BOOL AttachGrid(CWnd* parent, UINT id);
    void SetDefFont(CFont* font) { defaultFont_ = font; }
    CFont* GetDefFont() const { return defaultFont_; }
    void EnableHints(BOOL enable) { hints_ = enable; }
    // The grid's font list: a font made from a face, height and weight, owned
    // by the grid; its index. GetFont is null for an index outside the list.
    int AddFont(LPCWSTR face, int height, int weight);
    CFont* GetFont(int index) const;
    int GetFontCount() const { return static_cast<int>(fonts_.size()); }

    // A copy of a cell (an empty normal cell outside the grid); writing back.
    int GetCell(int column, int row, CUGCell* cell) const;
    int SetCell(int column, int row, CUGCell* cell);
    void QuickSetText(int column, int row, LPCWSTR text);
    LPCWSTR QuickGetText(int column, int row) const;
    void QuickSetTextColor(int column, int row, COLORREF color);
    void QuickSetCellType(int column, int row, int type);
    // Joins the block from (c1, r1) to (c2, r2): the origin draws over it.
    int JoinCells(int c1, int r1, int c2, int r2);

    int GetCurrentCol() const { return currentColumn_; }
    int GetCurrentRow() const { return currentRow_; }
    // Moves the current cell (OnCellChange); 0 outside the grid.
    int GotoCell(int column, int row);
    // The rectangle of a cell in client coordinates (a joined block's whole).
    int GetCellRect(int column, int row, RECT* rect) const;
    // The cell under a client point; 0 outside every cell.
    int GetCellFromPoint(POINT point, int* column, int* row) const;
    void RedrawCell(int column, int row);

    // The in-place editor on the current cell, with its text.
    int StartEdit();
    BOOL IsEditing() const { return editing_; }
    // The hint shown last; empty when none is.
    const std::wstring& GetHintText() const { return hint_; }

    // The handlers, for derived grids to override.
    virtual void OnSetup();
    virtual void OnCellChange(int oldColumn, int newColumn, long oldRow, long newRow);
    virtual void OnDClicked(int column, long row, RECT* rect, POINT* point, BOOL processed);
    virtual void OnCharDown(UINT* key, BOOL processed);
    virtual int OnCellTypeNotify(long typeIndex, int column, long row, long message, LONG_PTR parameter);
    // TRUE accepts the text (also for a cancelled edit, which leaves the
    // cell's text as it was).
    virtual int OnEditFinish(int column, long row, CWnd* edit, LPCWSTR text, BOOL cancelled);
    // TRUE moves the editor on to the cell the pointers name.
    virtual int OnEditContinue(int oldColumn, long oldRow, int* newColumn, long* newRow);
    virtual int OnHint(int column, long row, int section, std::wstring* text);
    // A cell being read: the copy may be changed for what is shown.
    virtual void OnGetCell(int column, long row, CUGCell* cell);
    // A left press (updn 1) or release (0) over a cell.
    virtual void OnLClicked(int column, long row, int updn, RECT* rect, POINT* point, BOOL processed);

    // Ends the editor: the edit's text, accepted unless cancelled.
    void FinishEdit(BOOL cancelled);
    // Chooses entry `index` of the shown drop-down list.
    void ChooseDropListEntry(int index);

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnChar(UINT key, UINT repeats, UINT flags);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnSetFocus(CWnd* old);
    void OnKillFocus(CWnd* next);
    void OnDropListChosen();
    void OnDropListLostFocus();
    // What the grid asks a dialog for: the arrows and characters, and Escape
    // while a drop-down list is open.
    LRESULT DialogCode(const MSG* key) const;

    DECLARE_MESSAGE_MAP()

private:
    class Editor;
    // The drop-down list: Escape pressed while it holds the keyboard closes
    // it, and a dialog around the grid does not take that Escape for Cancel.
    class DropList : public CListBox {
    public:
        explicit DropList(CUGCtrl* grid) : grid_(grid) {}
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CUGCtrl* grid_;
    };
    CUGCell* Find(int column, int row);
    const CUGCell* Find(int column, int row) const;
    // The origin of the joined block a cell lies in (the cell itself when none).
    void JoinOrigin(int& column, int& row) const;
    bool InButton(int column, int row, POINT point) const;
    bool DropListShown() const;
    // Hides the drop-down list without a choice.
    void CloseDropList();
    // Gives the keyboard back to the grid when the list holds it.
    void HandBackFocus();
    // Whether a cell lies in the grid or its headings.
    bool InGridOrHeadings(int column, int row) const;
    void PaintHeadings(CDC& dc);

    int columns_ = 0;
    int rows_ = 0;
    int topHeading_ = 0;
    int sideHeading_ = 0;
    int defaultWidth_;
    int defaultHeight_;
    std::vector<std::unique_ptr<CFont>> fonts_;
    std::map<int, int> widths_;
    std::map<int, int> heights_;
    std::map<std::pair<int, int>, CUGCell> cells_;
    std::vector<CUGCellType*> types_;
    CUGCellType builtinTypes_[4];
    CFont* defaultFont_ = nullptr;
    BOOL hints_ = FALSE;
    std::wstring hint_;
    int currentColumn_ = 0;
    int currentRow_ = 0;
    BOOL editing_ = FALSE;
    int editColumn_ = 0;
    int editRow_ = 0;
    std::unique_ptr<Editor> editor_;
    DropList dropList_{this};
    int dropColumn_ = -1;
    int dropRow_ = -1;
};
