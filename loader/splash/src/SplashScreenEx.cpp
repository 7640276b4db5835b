// The splash window: its picture and shape, its text, its display time.
#include "loader/SplashScreenEx.h"

#include <string>

#include "platform/app.h"
#include "platform/cursor.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace loader {

namespace {

constexpr UINT_PTR kDisplayTimer = 0;
constexpr UINT kClassSaveBits = 0x0800;     // CS_SAVEBITS
constexpr UINT kClassDropShadow = 0x00020000;  // CS_DROPSHADOW

}  // namespace

// Each row is cut into runs of non-zero alpha, and each run is joined to the region by union.
// Alphas 0, 1, 255, 0 give start = 1 and x = 3, so the rectangle is (1, y, 3, y + 1) with its
// right and bottom edges exclusive. Alpha 1 counts as much as 255. The caller owns the returned
// region.
HRGN CreatePictureRegion(const platform::Image& picture) {
    if (!picture.IsValid() || !picture.HasTransparency()) return nullptr;
    CRgn region;
    // CombineRgn needs an existing region as its target, so the union starts from an empty one.
    region.CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < picture.Height(); ++y) {
        int x = 0;
        while (x < picture.Width()) {
            while (x < picture.Width() && picture.GetAlpha(x, y) == 0)
                ++x;
            const int start = x;
            while (x < picture.Width() && picture.GetAlpha(x, y) != 0)
                ++x;
            // A row that ends in transparent pixels leaves start at the width, and no run is
            // added.
            if (x > start) {
                CRgn run;
                run.CreateRectRgn(start, y, x, y + 1);
                region.CombineRgn(&region, &run, RGN_OR);
            }
        }
    }
    // Detach keeps the local object's destructor from deleting the handle that is returned.
    return static_cast<HRGN>(region.Detach());
}

BEGIN_MESSAGE_MAP(CSplashScreenEx, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CSplashScreenEx::OnPrintClient)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashScreenEx::CSplashScreenEx() { font_.CreateStockObject(DEFAULT_GUI_FONT); }

CSplashScreenEx::~CSplashScreenEx() = default;

// Must come before LoadSplashPicture, which refuses to work until parent_ is set. The window is
// made hidden with no size; ShowSplash gives it place and size later.
BOOL CSplashScreenEx::CreateSplashWindow(CWnd* parent, LPCWSTR text, DWORD displayTime, DWORD style) {
    if (!parent) return FALSE;
    parent_ = parent;
    text_ = text ? text : L"";
    displayTime_ = displayTime;
    style_ = style;

    WNDCLASSW cls{};
    cls.style = CS_DBLCLKS | kClassSaveBits | ((style & CSS_SHADOW) ? kClassDropShadow : 0);
    cls.lpfnWndProc = ::DefWindowProcW;
    cls.hInstance = AfxGetInstanceHandle();
    cls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    // A system colour given as a class brush is passed as its index plus one.
    cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    cls.lpszClassName = kSplashWindowClass;
    if (!RegisterClassW(&cls)) {
        // A class refused with the drop shadow is tried once more without it; without CSS_SHADOW
        // the first refusal is final.
        if (!(style & CSS_SHADOW)) return FALSE;
        cls.style &= ~kClassDropShadow;
        if (!RegisterClassW(&cls)) return FALSE;
    }
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kSplashWindowClass, nullptr, WS_POPUP, 0, 0, 0, 0,
                  parent->GetSafeHwnd(), nullptr))
        return FALSE;
    ModifyStyleEx(WS_EX_LAYERED, 0);
    SetupRegion();
    return TRUE;
}

BOOL CSplashScreenEx::LoadSplashPicture(LPCWSTR resourceName, LPCWSTR resourceType, short, short, short) {
    if (!parent_) return FALSE;
    if (!picture_) picture_ = std::make_unique<platform::Image>();
    HRSRC resource = FindResourceW(nullptr, resourceName, resourceType);
    HGLOBAL data = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* bytes = data ? LockResource(data) : nullptr;
    // A failed lookup or decode also drops a picture loaded earlier, while size, place and text
    // rectangle keep their values.
    if (!bytes || !picture_->LoadData(bytes, SizeofResource(nullptr, resource), platform::ImageFormat::Png)) {
        picture_.reset();
        return FALSE;
    }
    width_ = picture_->Width();
    height_ = picture_->Height();
    // Resets the text rectangle to the whole picture, so a caller's SetTextRect has to follow the
    // load.
    textRect_ = CRect(0, 0, width_, height_);
    if (style_ & CSS_CENTERSCREEN) {
        // Centred on the primary monitor, wherever the desktop puts it.
        MONITORINFO primary{};
        primary.cbSize = sizeof primary;
        POINT origin{0, 0};
        if (GetMonitorInfoW(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &primary))
            origin = POINT{primary.rcMonitor.left, primary.rcMonitor.top};
        // On a primary monitor 1920 wide at 0, a picture 600 wide gets (1920 - 600) / 2 = 660. The
        // origin matters when that monitor does not start at 0, 0.
        x_ = origin.x + (GetSystemMetrics(SM_CXFULLSCREEN) - width_) / 2;
        y_ = origin.y + (GetSystemMetrics(SM_CYFULLSCREEN) - height_) / 2;
    } else if (style_ & CSS_CENTERAPP) {
        CRect owner;
        parent_->GetWindowRect(&owner);
        x_ = owner.left + (owner.Width() - width_) / 2;
        y_ = owner.top + (owner.Height() - height_) / 2;
    }
    SetupRegion();
    return TRUE;
}

// Called after the window is made and after the picture is loaded; it acts once both are there.
void CSplashScreenEx::SetupRegion() {
    if (!m_hWnd || !picture_) return;
    // Once SetWindowRgn succeeds the system owns the region, so the handle must not be deleted
    // here.
    if (HRGN region = CreatePictureRegion(*picture_)) SetWindowRgn(region, TRUE);
}

void CSplashScreenEx::SetTextFont(LPCWSTR face, int tenthsOfPoint, int flags) {
    CFont pointFont;
    // Tenths of a point become a font height here (90 is 9 points); the description is then read
    // back to add weight, italic and underline.
    pointFont.CreatePointFont(tenthsOfPoint, face);
    LOGFONTW logFont{};
    pointFont.GetLogFont(&logFont);
    logFont.lfWeight = (flags & 1) ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = (flags & 2) ? TRUE : FALSE;
    logFont.lfUnderline = (flags & 4) ? TRUE : FALSE;
    // font_ already holds a font, at first the constructor's stock font, and must give it up
    // before it can take a new one.
    font_.DeleteObject();
    font_.CreateFontIndirect(&logFont);
    if (m_hWnd) Invalidate();
}

void CSplashScreenEx::SetTextRect(const RECT& rect) {
    textRect_ = rect;
    if (m_hWnd) Invalidate();
}

void CSplashScreenEx::SetTextColor(COLORREF color) {
    textColor_ = color;
    if (m_hWnd) Invalidate();
}

void CSplashScreenEx::SetTextFormat(UINT format) {
    textFormat_ = format;
    if (m_hWnd) Invalidate();
}

void CSplashScreenEx::SetText(LPCWSTR text) {
    text_ = text ? text : L"";
    if (m_hWnd) Invalidate();
}

void CSplashScreenEx::ShowSplash() {
    if (!m_hWnd) return;
    // Without a picture width_ and height_ are 0, so the window is shown with no area.
    SetWindowPos(nullptr, x_, y_, width_, height_, SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOZORDER);
    if ((style_ & CSS_FADEIN) && canAnimate_) ::AnimateWindow(m_hWnd, 500, AW_BLEND | AW_CENTER);
    else ShowWindow(SW_SHOW);
    // Started after the fade-in call. With 0 no timer runs, and the window stays until something
    // else closes it.
    if (displayTime_ != 0) SetTimer(kDisplayTimer, displayTime_, nullptr);
}

void CSplashScreenEx::Hide() {
    if ((style_ & CSS_FADEOUT) && canAnimate_) ::AnimateWindow(m_hWnd, 200, AW_BLEND | AW_HIDE);
    else ShowWindow(SW_HIDE);
}

void CSplashScreenEx::CloseSplash() {
    if (!m_hWnd) return;
    // Stopped before the fade, so that no further tick asks for a close that is under way.
    KillTimer(kDisplayTimer);
    Hide();
    // PostNcDestroy deletes this object during the call, so no member may be touched after it.
    DestroyWindow();
}

void CSplashScreenEx::DrawSplash(CDC* dc) {
    if (picture_) {
        picture_->Draw(dc->GetSafeHdc(), 0, 0);
    } else if (fallback_.GetSafeHandle()) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&fallback_);
        dc->BitBlt(0, 0, width_, height_, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
}

BOOL CSplashScreenEx::PreTranslateMessage(MSG* msg) {
    if (!(style_ & CSS_HIDEONCLICK)) return CWnd::PreTranslateMessage(msg);
    switch (msg->message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        Hide();
        DestroyWindow();
        // The object is deleted by now. TRUE keeps the message from being dispatched to the
        // destroyed window.
        return TRUE;
    default: return CWnd::PreTranslateMessage(msg);
    }
}

// Runs as the last step of the window's destruction, so an object that gets a window must come
// from new.
void CSplashScreenEx::PostNcDestroy() { delete this; }

// Reports the background as erased, which keeps the class brush from painting before the picture.
BOOL CSplashScreenEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CSplashScreenEx::OnPaint() {
    CPaintDC dc(this);
    DrawSplash(&dc);
}

// AnimateWindow has a window draw itself through this message; wParam is the device context to
// draw into.
LRESULT CSplashScreenEx::OnPrintClient(WPARAM wParam, LPARAM) {
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) DrawSplash(dc);
    return 1;
}

// The id is not looked at, since kDisplayTimer is the one timer this class starts.
void CSplashScreenEx::OnTimer(UINT_PTR) { CloseSplash(); }

}  // namespace loader
