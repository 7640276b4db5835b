// The splash window: a borderless topmost pop-up in the shape of a PNG
// picture's opaque pixels. It shows for its display time, then hides and
// destroys itself; the object deletes itself with its window.
#pragma once

#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/wnd.h"

namespace loader {

// Style flags of the splash window.
enum SplashStyle : DWORD {
    CSS_FADEIN = 1,         // fade in when shown
    CSS_FADEOUT = 2,        // fade out when closed
    CSS_SHADOW = 4,         // drop shadow on the window class
    CSS_CENTERSCREEN = 8,   // centre on the screen
    CSS_CENTERAPP = 16,     // centre on the parent window
    CSS_HIDEONCLICK = 32,   // close on the first key or mouse button press
};

inline constexpr wchar_t kSplashWindowClass[] = L"SplashScreenExClass";

class CSplashScreenEx : public CWnd {
public:
    CSplashScreenEx();
    ~CSplashScreenEx() override;

    // 0 without a parent or when the window cannot be made.
    BOOL CreateSplashWindow(CWnd* parent, LPCWSTR text = nullptr, DWORD displayTime = 2000,
                            DWORD style = CSS_FADEIN | CSS_FADEOUT | CSS_CENTERSCREEN);
    // Decodes the PNG resource of this module; the window takes the
    // picture's size and shape. The colour arguments are not used.
    BOOL LoadSplashPicture(LPCWSTR resourceName, LPCWSTR resourceType, short red = -1, short green = -1,
                           short blue = -1);

    // Text attributes; each redraws the window. Font flags: 1 bold, 2
    // italic, 4 underline.
    void SetTextFont(LPCWSTR face, int tenthsOfPoint, int flags);
    void SetTextRect(const RECT& rect);
    void SetTextColor(COLORREF color);
    void SetTextFormat(UINT format);
    void SetText(LPCWSTR text);

    // Places and shows the window and starts the display timer.
    void ShowSplash();
    // The timer's end: hides (fading with CSS_FADEOUT) and destroys the window.
    void CloseSplash();

    virtual void DrawSplash(CDC* dc);
    BOOL PreTranslateMessage(MSG* msg) override;

    // What the window holds.
    const platform::Image* Picture() const { return picture_.get(); }
    const std::wstring& Text() const { return text_; }
    DWORD DisplayTime() const { return displayTime_; }
    DWORD Style() const { return style_; }
    CRect TextRect() const { return textRect_; }
    COLORREF TextColor() const { return textColor_; }
    UINT TextFormat() const { return textFormat_; }
    const CFont& TextFont() const { return font_; }
    CPoint Position() const { return CPoint(x_, y_); }
    CSize Size() const { return CSize(width_, height_); }

protected:
    void PostNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void SetupRegion();
    void Hide();

    CWnd* parent_ = nullptr;
    std::wstring text_;
    DWORD displayTime_ = 2000;
    DWORD style_ = 0;
    std::unique_ptr<platform::Image> picture_;
    CBitmap fallback_;
    int width_ = 0;
    int height_ = 0;
    int x_ = 0;
    int y_ = 0;
    CRect textRect_{0, 0, 0, 0};
    COLORREF textColor_ = 0;
    UINT textFormat_ = DT_CENTER | DT_VCENTER | DT_WORDBREAK;
    CFont font_;
    bool canAnimate_ = true;
};

// The region of a picture's pixels whose alpha is not zero: one rectangle
// per run of such pixels in each row. Null for a picture without
// transparency (the window stays rectangular); an empty region when every
// pixel is transparent.
HRGN CreatePictureRegion(const platform::Image& picture);

}  // namespace loader
