// What the library's two dialogs share: the logo they show (the program's,
// else the library's own) and the layout of their controls in dialog units.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dlgres.h"
#include "platform/image.h"
#include "platform/wnd.h"

// The program's logo when it handed one over, else the library's own.
platform::Image SharedGuiDialogLogo();
// The library's 16 x 16 web-information icon.
platform::Image SharedGuiWebInformationIcon();

// The width of the logo row in dialog units (600 pixels).
constexpr short kSharedGuiLogoWidth = 400;
constexpr short kSharedGuiMargin = 7;

// Pixels to dialog units (rounded up, so a picture always fits).
short SharedGuiPixelsToUnitsX(int pixels);
short SharedGuiPixelsToUnitsY(int pixels);

// A dialog template being built in code: the captions are kept here, so the
// items may point at them.
class SharedGuiTemplate {
public:
    void Add(UINT id, LPCWSTR name, LPCWSTR className, DWORD style, short x, short y, short cx, short cy,
             const std::wstring& caption, const LPCWSTR* items = nullptr, size_t itemCount = 0);
    // The template; valid while this object lives and nothing is added.
    const platform::DialogTemplate* Finish(UINT id, LPCWSTR name, DWORD style, short cx, short cy,
                                           const std::wstring& caption);

private:
    std::vector<std::unique_ptr<std::wstring>> texts_;
    std::vector<platform::DialogItemTemplate> items_;
    platform::DialogTemplate template_{};
};

// A static text drawn in a colour of its own on the dialog's face (or on a
// background colour given), left-aligned.
class SharedGuiColouredText : public CWnd {
public:
    SharedGuiColouredText(COLORREF text, COLORREF background) : text_(text), background_(background) {}
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    COLORREF text_;
    COLORREF background_;
};

// Shows `image` on a picture control (a static of SS_BITMAP or a button of
// BS_BITMAP) through `bitmap`, which keeps it.
void ShowSharedGuiPicture(CWnd& dialog, int id, const platform::Image& image, CBitmap* bitmap);
