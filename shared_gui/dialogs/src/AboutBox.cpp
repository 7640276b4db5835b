// The about box and function36.
#include "shared_gui/AboutBox.h"

#include "platform/format.h"
#include "shared_gui/ProductUpdates.h"
#include "shared_gui/SharedGuiCodes.h"
#include "shared_gui/SharedGuiFrame.h"
#include "xmlrpc/xrlConfiguration.h"

// Shows a modal white box with a logo, a web page button and a close button. The constructor only
// works out the layout in memory; DoModal creates the window from it, and OnInitDialog then puts
// in the pictures, which need existing controls. function36 runs this whole path for a caller and
// returns once the box has closed.
BEGIN_MESSAGE_MAP(AboutBox, CDialog)
    ON_BN_CLICKED(ID_BITMAPBUTTON_WEBINFORMATION, &AboutBox::OnWebInformation)
    ON_BN_CLICKED(ID_SHARED_GUI_CLOSE, &AboutBox::OnClose)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

std::wstring AboutCaption() {
    const ProductIdentity identity = GetProductIdentity();
    const std::wstring& name = !identity.applicationName.empty() ? identity.applicationName : identity.shortName;
    if (name.empty()) return SharedGuiText(L"ID_ABOUTBOX", L"About");
    return platform::FormatW(L"About %s", name.c_str());
}

}  // namespace

// The logo is fetched first because its height sets the layout. Without a valid logo the picture
// gets 40 units, so the box is 40 + 6 + 14 = 60 units high plus two margins. A later SetLogo swaps
// the picture but keeps this layout.
AboutBox::AboutBox(CWnd* parent) {
    m_pParentWnd = parent;
    logo_ = SharedGuiDialogLogo();
    const short left = kSharedGuiMargin;
    const short logoHeight = logo_.IsValid() ? SharedGuiPixelsToUnitsY(logo_.Height()) : 40;
    short y = kSharedGuiMargin;
    template_.Add(ID_LOGO_BUTTON, L"ID_LOGO_BUTTON", WC_STATIC, SS_BITMAP | SS_CENTERIMAGE, left, y,
                  kSharedGuiLogoWidth, logoHeight, L"");
    y += logoHeight + 6;
    template_.Add(ID_BITMAPBUTTON_WEBINFORMATION, L"ID_BITMAPBUTTON_WEBINFORMATION", WC_BUTTON,
                  BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, left, y, SharedGuiPixelsToUnitsX(22),
                  SharedGuiPixelsToUnitsY(22), SharedGuiText(L"ID_BITMAPBUTTON_WEBINFORMATION", L"Show webpage of Veltra"));
    template_.Add(ID_SHARED_GUI_CLOSE, L"wxID_CLOSE", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP,
                  left + kSharedGuiLogoWidth - 60, y, 60, 14, SharedGuiText(L"wxID_CLOSE", L"&Close"));
    y += 14 + kSharedGuiMargin;
    InitModalIndirect(template_.Finish(ID_ABOUTBOX, L"ID_ABOUTBOX", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       kSharedGuiLogoWidth + 2 * kSharedGuiMargin, y, AboutCaption()),
                      m_pParentWnd);
}

AboutBox::~AboutBox() = default;

void AboutBox::SetLogo(const platform::Image& logo) {
    logo_ = logo;
    if (m_hWnd) ShowSharedGuiPicture(*this, ID_LOGO_BUTTON, logo_, &logoBitmap_);
}

BOOL AboutBox::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowSharedGuiPicture(*this, ID_LOGO_BUTTON, logo_, &logoBitmap_);
    ShowSharedGuiPicture(*this, ID_BITMAPBUTTON_WEBINFORMATION, SharedGuiWebInformationIcon(), &webBitmap_);
    return TRUE;
}

BOOL AboutBox::OnEraseBkgnd(CDC* dc) {
    // The about box is white.
    RECT client;
    GetClientRect(&client);
    if (dc) dc->FillSolidRect(&client, RGB(255, 255, 255));
    // TRUE tells Windows that the background is done, so the default dialog colour is not painted
    // over the white.
    return TRUE;
}

void AboutBox::OnWebInformation() {
    std::wstring address;
    {
        // The configuration is loaded at the click, not when the box opens. The text is copied
        // into `address` before the block ends and destroys the configuration.
        std::unique_ptr<xrlConfiguration> configuration = LoadSharedGuiConfiguration();
        if (configuration->IsOk())
            if (const wchar_t* text = configuration->GetStringPtr(kSharedGuiWebsiteSetting)) address = text;
    }
    if (!address.empty()) OpenWebAddress(address);
}

void AboutBox::OnClose() { EndDialog(ID_SHARED_GUI_CLOSE); }

int32_t function36(HWND window) {
    // A null window makes the desktop the parent. The result of DoModal is dropped, so the true
    // code comes back however the box was closed.
    AboutBox box(window ? CWnd::FromHandle(window) : CWnd::GetDesktopWindow());
    box.DoModal();
    return kSharedGuiTrueCode;
}
