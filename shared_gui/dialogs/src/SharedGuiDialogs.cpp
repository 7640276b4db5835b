// The logo and icon of the library's dialogs and their templates built in code.
#include "shared_gui/SharedGuiDialogs.h"

#include "platform/cstring.h"
#include "platform/modules.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "platform/resources.h"
#include "shared_gui/SharedGuiFrame.h"

// Supplies what the library's dialogs have in common: logo and icon, conversion from pixels to
// dialog units, a template built in memory, picture display and a text control with its own
// colours. A dialog calls Add for its controls, then Finish, and passes the result on to create
// its window; pictures follow once the controls exist.
BEGIN_MESSAGE_MAP(SharedGuiColouredText, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const char kSharedGuiDialogsAnchor = 0;

platform::Image ImageResource(const wchar_t* name) {
    platform::Image image;
    // An address inside this module leads to the module that holds the resources, which need not
    // be the program's. A resource that is not found gives an empty image.
    HMODULE module = platform::ModuleOfAddress(&kSharedGuiDialogsAnchor);
    HRSRC found = ::FindResourceW(module, name, RT_RCDATA);
    if (!found) return image;
    const void* data = ::LockResource(::LoadResource(module, found));
    if (data) image.LoadData(data, ::SizeofResource(module, found), platform::ImageFormat::Png);
    return image;
}

}  // namespace

platform::Image SharedGuiDialogLogo() {
    platform::Image logo;
    // The program's logo is asked for at each call, so one set later reaches the next dialog. The
    // library's own is decoded once, on first need.
    if (SharedGuiLogo(&logo)) return logo;
    static const platform::Image own = ImageResource(L"LOGO");
    return own;
}

platform::Image SharedGuiWebInformationIcon() {
    static const platform::Image icon = ImageResource(L"WEBINFORMATION");
    return icon;
}

// Rounds up so that a picture is not cut off. With a base unit of 6, for example, 22 pixels give
// (88 + 5) / 6 = 15 units, not 14.
short SharedGuiPixelsToUnitsX(int pixels) {
    return static_cast<short>((pixels * 4 + platform::kDialogBaseUnitX - 1) / platform::kDialogBaseUnitX);
}

short SharedGuiPixelsToUnitsY(int pixels) {
    return static_cast<short>((pixels * 8 + platform::kDialogBaseUnitY - 1) / platform::kDialogBaseUnitY);
}

void SharedGuiTemplate::Add(UINT id, LPCWSTR name, LPCWSTR className, DWORD style, short x, short y, short cx,
                            short cy, const std::wstring& caption, const LPCWSTR* items, size_t itemCount) {
    // Each caption has its own heap string, so the pointer stored in the item stays valid when
    // texts_ grows. `items` is passed on without a copy and must outlive the template.
    texts_.push_back(std::make_unique<std::wstring>(caption));
    platform::DialogItemTemplate item{id, name, className, style, 0, x, y, cx, cy, texts_.back()->c_str()};
    item.initialItems = items;
    item.initialItemCount = itemCount;
    items_.push_back(item);
}

// Call this last: the template points into items_, and a later Add could move that storage. The
// result belongs to this object.
const platform::DialogTemplate* SharedGuiTemplate::Finish(UINT id, LPCWSTR name, DWORD style, short cx, short cy,
                                                          const std::wstring& caption) {
    texts_.push_back(std::make_unique<std::wstring>(caption));
    template_ = platform::DialogTemplate{id,   name, style, 0, 0, 0, cx, cy, texts_.back()->c_str(), 8,
                                         L"MS Shell Dlg", items_.data(), items_.size()};
    return &template_;
}

void ShowSharedGuiPicture(CWnd& dialog, int id, const platform::Image& image, CBitmap* bitmap) {
    if (!image.IsValid() || !image.ToBitmap(bitmap)) return;
    CWnd* control = dialog.GetDlgItem(id);
    if (!control) return;
    // The style tells the two kinds of control apart. A static with SS_BITMAP keeps that value
    // under the mask, while a push button with BS_BITMAP gives 0. The control uses the bitmap's
    // handle, so the caller's CBitmap must outlive it.
    const bool button = (control->GetStyle() & SS_TYPEMASK) != SS_BITMAP;
    control->SendMessage(button ? BM_SETIMAGE : STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(static_cast<HBITMAP>(bitmap->GetSafeHandle())));
}

void SharedGuiColouredText::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, background_);
    // A fresh paint context starts with the system font, so the font set on the control has to be
    // selected here.
    if (CFont* font = GetFont()) dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text_);
    CString text;
    GetWindowText(text);
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    dc.DrawText(text.GetString(), &client, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}
