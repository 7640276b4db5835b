// The colour picker's popup palette.

#include "platform/colorpicker.h"

#include <algorithm>

#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/winapi.h"

namespace {

// Shows a popup palette of owner-drawn colour buttons between two text buttons and reports the
// user's choice to the caller of Pick. Pick builds the window if needed, places it beside an
// anchor rectangle and runs a modal loop. The button handlers and Escape end that loop through
// Finish, which leaves the outcome in picked_ and pickedColor_. Pick then destroys the window and
// takes over the colour, so texts, owner and colours live in the object and outlast each window.
constexpr COLORREF Rgb(unsigned value) {
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

// Dark and strong colours first, light ones last, white at the end.
constexpr unsigned kPalette[COXColorPickerCtrl::kColorCount] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333, 0x800000, 0xFF6600,
    0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080, 0xFF0000, 0xFF9900, 0x99CC00, 0x339966,
    0x33CCCC, 0x3366FF, 0x800080, 0x969696, 0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF,
    0x993366, 0xC0C0C0, 0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};

// Layout in pixels: a margin around everything, the text buttons above and
// below the colour grid with a gap between.
constexpr int kMargin = 4;
constexpr int kTextButtonHeight = 22;
constexpr int kGap = 4;
// Each position builds on the one before: 4 + 22 + 4 puts the grid at y = 30, and a change to the
// button height or gap moves everything below it.
constexpr int kGridTop = kMargin + kTextButtonHeight + kGap;
constexpr int kGridWidth = COXColorPickerCtrl::kColumns * COXColorPickerCtrl::kButtonSize;
constexpr int kGridHeight = COXColorPickerCtrl::kRows * COXColorPickerCtrl::kButtonSize;
constexpr int kCustomTop = kGridTop + kGridHeight + kGap;

constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

}  // namespace

// The range's last id is inclusive, hence the - 1. OnColorButton relies on these bounds and does
// not check the id itself.
BEGIN_MESSAGE_MAP(COXColorPickerCtrl, CWnd)
    ON_COMMAND_RANGE(COXColorPickerCtrl::kFirstColorId,
                     COXColorPickerCtrl::kFirstColorId + COXColorPickerCtrl::kColorCount - 1,
                     &COXColorPickerCtrl::OnColorButton)
    ON_COMMAND(COXColorPickerCtrl::kDefaultButtonId, &COXColorPickerCtrl::OnDefaultButton)
    ON_COMMAND(COXColorPickerCtrl::kCustomButtonId, &COXColorPickerCtrl::OnCustomButton)
    ON_COMMAND(IDCANCEL, &COXColorPickerCtrl::OnCancel)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

COXColorPickerCtrl::COXColorPickerCtrl() {
    // The custom colours start white. The array belongs to the picker, so what the colour dialog
    // stores in it is offered again at the next showing.
    for (int i = 0; i < 16; ++i) customColors_[static_cast<size_t>(i)] = RGB(255, 255, 255);
}

COXColorPickerCtrl::~COXColorPickerCtrl() {
    // Destroyed here, while the button members still exist; they are destructed only after this
    // body.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

COLORREF COXColorPickerCtrl::GetPaletteColor(int index) {
    if (index < 0 || index >= kColorCount) return kNoColor;
    return Rgb(kPalette[index]);
}

SIZE COXColorPickerCtrl::GetPaletteSize() const {
    return SIZE{kGridWidth + 2 * kMargin, kCustomTop + kTextButtonHeight + kMargin};
}

RECT COXColorPickerCtrl::GetColorButtonRect(int index) const {
    // Cells fill row by row: index kColumns is the first cell of the second row, at x = 4 and y =
    // 30 + kButtonSize. The index is not checked.
    const int row = index / kColumns, column = index % kColumns;
    const int left = kMargin + column * kButtonSize, top = kGridTop + row * kButtonSize;
    return RECT{left, top, left + kButtonSize, top + kButtonSize};
}

void COXColorPickerCtrl::SetDefaultButtonText(LPCWSTR text) {
    // Kept as well as shown, because MakeWindow labels each new window from it; null counts as
    // empty text.
    defaultText_ = text ? text : L"";
    if (defaultButton_.GetSafeHwnd()) defaultButton_.SetWindowText(defaultText_.c_str());
}

void COXColorPickerCtrl::SetCustomButtonText(LPCWSTR text) {
    customText_ = text ? text : L"";
    if (customButton_.GetSafeHwnd()) customButton_.SetWindowText(customText_.c_str());
}

BOOL COXColorPickerCtrl::Create(CWnd* parent) {
    // Only the handle is kept, and it is tested with IsWindow before each use, since the parent
    // may be gone by a later Pick.
    owner_ = parent ? parent->GetSafeHwnd() : nullptr;
    return MakeWindow();
}

BOOL COXColorPickerCtrl::MakeWindow() {
    // An existing window is taken as complete, so Create followed by Pick builds it once.
    if (m_hWnd && ::IsWindow(m_hWnd)) return TRUE;
    const SIZE size = GetPaletteSize();
    HWND owner = owner_ && ::IsWindow(owner_) ? owner_ : nullptr;
    if (!CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_BORDER, 0, 0, size.cx, size.cy, owner, nullptr))
        return FALSE;
    RECT r{kMargin, kMargin, kMargin + kGridWidth, kMargin + kTextButtonHeight};
    if (!defaultButton_.Create(defaultText_.c_str(), kButtonStyle | BS_PUSHBUTTON, r, this, kDefaultButtonId))
        return FALSE;
    for (int i = 0; i < kColorCount; ++i) {
        r = GetColorButtonRect(i);
        if (!colorButtons_[static_cast<size_t>(i)].Create(L"", kButtonStyle | BS_OWNERDRAW, r, this, ColorButtonId(i)))
            return FALSE;
    }
    r = RECT{kMargin, kCustomTop, kMargin + kGridWidth, kCustomTop + kTextButtonHeight};
    return customButton_.Create(customText_.c_str(), kButtonStyle | BS_PUSHBUTTON, r, this, kCustomButtonId);
}

void COXColorPickerCtrl::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    // The button's id gives its palette index, the reverse of ColorButtonId; other ids are not
    // drawn here.
    const int index = id - static_cast<int>(kFirstColorId);
    if (!item || index < 0 || index >= kColorCount) return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& r = item->rcItem;
    const int width = r.right - r.left, height = r.bottom - r.top;
    const COLORREF color = GetPaletteColor(index);
    // Compared by value: a selected colour that is not in the palette, such as one from the colour
    // dialog, marks no cell.
    const bool selected = color == selectedColor_;
    // A face-coloured cell with the colour inside a grey frame; the selected
    // colour's frame is dark and wider.
    dc->FillSolidRect(r.left, r.top, width, height, GetSysColor(COLOR_BTNFACE));
    // The later fill at inset 3 covers the middle, so starting at inset 1 leaves a frame two
    // pixels wide and inset 2 leaves one pixel.
    if (selected) dc->FillSolidRect(r.left + 1, r.top + 1, width - 2, height - 2, RGB(0, 0, 0));
    else dc->FillSolidRect(r.left + 2, r.top + 2, width - 4, height - 4, RGB(128, 128, 128));
    dc->FillSolidRect(r.left + 3, r.top + 3, width - 6, height - 6, color);
}

BOOL COXColorPickerCtrl::PreTranslateMessage(MSG* msg) {
    // Caught before dispatch because the focus may be on one of the buttons, which would otherwise
    // receive the key.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        OnCancel();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void COXColorPickerCtrl::Finish(BOOL picked, COLORREF color) {
    // The result is stored before the loop is ended, as Pick reads these members and not the
    // loop's return code.
    picked_ = picked;
    pickedColor_ = color;
    EndModalLoop(picked ? IDOK : IDCANCEL);
}

void COXColorPickerCtrl::OnColorButton(UINT id) {
    Finish(TRUE, GetPaletteColor(static_cast<int>(id - kFirstColorId)));
}

// Counts as a pick: Pick returns TRUE and the default colour becomes the selected one.
void COXColorPickerCtrl::OnDefaultButton() { Finish(TRUE, defaultColor_); }

void COXColorPickerCtrl::OnCustomButton() {
    // The palette makes way for the colour dialog; a cancelled dialog
    // dismisses the palette as well.
    ShowWindow(SW_HIDE);
    CHOOSECOLORW choice;
    // The dialog belongs to the palette's owner, as the palette itself is hidden by now.
    choice.hwndOwner = owner_ && ::IsWindow(owner_) ? owner_ : nullptr;
    // kNoColor stands for no selection and is no colour to start from, so the dialog then opens on
    // black.
    choice.rgbResult = selectedColor_ == kNoColor ? RGB(0, 0, 0) : selectedColor_;
    choice.lpCustColors = customColors_.data();
    choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorW(&choice)) Finish(TRUE, choice.rgbResult);
    else Finish(FALSE, kNoColor);
}

void COXColorPickerCtrl::OnCancel() { Finish(FALSE, kNoColor); }

BOOL COXColorPickerCtrl::Pick(UINT alignment, const RECT& anchor, SIZE offset) {
    if (!MakeWindow()) {
        // A failure partway can leave a popup with only some of its buttons. It is removed so that
        // the next call does not take it for a finished one.
        if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
        return FALSE;
    }
    const SIZE size = GetPaletteSize();
    // The default is below the anchor, left edges in line; the cases below replace it.
    int x = anchor.left, y = anchor.bottom;
    switch (alignment) {
        case AlignLeft: x = anchor.left - size.cx, y = anchor.top; break;
        case AlignRight: x = anchor.right, y = anchor.top; break;
        case AlignTop: x = anchor.left, y = anchor.top - size.cy; break;
        default: break;
    }
    x += offset.cx;
    y += offset.cy;
    // Kept on the screen.
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // The outer max wins, so a palette larger than the screen starts at 0. On a screen 1000 wide,
    // a palette 200 wide wanted at x = 900 moves to 800.
    x = std::max(0, std::min(x, screenWidth - size.cx));
    y = std::max(0, std::min(y, screenHeight - size.cy));
    // Reset first, so a loop that ends without Finish counts as cancelled and no earlier pick is
    // reported again.
    picked_ = FALSE;
    pickedColor_ = kNoColor;
    continueModal_ = true;
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOZORDER);
    RunModalLoop(0);
    continueModal_ = false;
    // Every showing is a window of its own, as every modal dialog is.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    // A cancelled palette keeps the earlier selection.
    if (picked_) selectedColor_ = pickedColor_;
    return picked_;
}
