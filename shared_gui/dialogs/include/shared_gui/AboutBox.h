// The about box: the logo, a button that opens the product's web page and
// "&Close", on white. Built in code; shown modally over the caller's window
// (disabled meanwhile) or over the desktop.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/image.h"
#include "shared_gui/SharedGuiDialogs.h"

enum : UINT {
    ID_ABOUTBOX = 10000,
    ID_BITMAPBUTTON_WEBINFORMATION = 10013,
};

// The setting that holds the product's web page; absent, the web page button
// does nothing.
constexpr const wchar_t* kSharedGuiWebsiteSetting = L"tools.general.checkForUpdate.websiteurl";

// Shows the about box over `window` (the desktop when null); the true code.
VELTRA_C_EXPORT int32_t function36(HWND window);

class AboutBox : public CDialog {
public:
    // The caption "About %s" with the product's application name, else its
    // short name, else "About".
    explicit AboutBox(CWnd* parent = nullptr);
    ~AboutBox() override;

    void SetLogo(const platform::Image& logo);
    BOOL OnInitDialog() override;

protected:
    void OnWebInformation();
    void OnClose();
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    platform::Image logo_;
    CBitmap logoBitmap_;
    CBitmap webBitmap_;
    SharedGuiTemplate template_;
};
