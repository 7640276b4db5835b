// The product updates dialog: the newest revision of the current version and
// the newest version the product information lists, what each means for the
// user, links to what is new and download buttons, and the interval of the
// automatic check. Built in code; shown modally over the caller's window
// (disabled meanwhile).
#pragma once

#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/dlgres.h"
#include "platform/image.h"
#include "shared_gui/SharedGuiDialogs.h"

// Control ids.
enum : UINT {
    ID_PRODUCTUPDATES = 10020,
    ID_LOGO_BUTTON = 10001,
    ID_LATEST_REVISION_LABEL_TEXT = 10002,
    ID_LATEST_REVISION_TEXT = 10003,
    ID_LATEST_VERSION_LABEL_TEXT = 10004,
    ID_LATEST_VERSION_TEXT = 10005,
    ID_PRODUCTUPDATES_LINE = 5105,
    ID_NEWER_REVISION_LABEL = 10006,
    ID_NEWER_REVISION_HYPERLINKCTRL = 10023,
    ID_DOWNLOAD_LATEST_REVISION_BUTTON = 10024,
    ID_NEWER_VERSION_LABEL = 10007,
    ID_LATEST_VERSION_HYPERLINKCTRL = 10008,
    ID_DOWNLOAD_LATEST_VERSIONBUTTON = 10025,
    ID_WARN_STATIC = 10027,
    ID_WARN_UPDATE_CHOICE = 10026,
    ID_SHARED_GUI_CLOSE = 5001,
};

// What one comparison found (the results of ProductInfo.h).
struct ProductUpdateFinding {
    int result = -2;
    std::wstring latest;
    std::wstring date;
    std::wstring infoAddress;
    std::wstring downloadAddress;
};

class ProductUpdates : public CDialog {
public:
    explicit ProductUpdates(CWnd* parent = nullptr);
    ~ProductUpdates() override;

    void SetVersionInfo(int result, const std::wstring& latest, const std::wstring& date,
                        const std::wstring& infoAddress, const std::wstring& downloadAddress);
    void SetRevisionInfo(int result, const std::wstring& latest, const std::wstring& date,
                         const std::wstring& infoAddress, const std::wstring& downloadAddress);
    // Days: 0 or less "Never", 1 "1 Day", 7 "1 Week", 30 "1 Month", other
    // values "1 Week".
    void SetCheckInterval(int days);
    // The interval chosen on closing with "&Close" (-1 for "Never"), else
    // the one set.
    int GetCheckInterval() const { return interval_; }
    void SetLogo(const platform::Image& logo);

    BOOL OnInitDialog() override;

protected:
    void OnClose();
    void OnDownloadRevision();
    void OnDownloadVersion();
    void OnRevisionLink();
    void OnVersionLink();
    DECLARE_MESSAGE_MAP()

private:
    void BuildTemplate();
    void UpdateDisplay();

    ProductUpdateFinding version_;
    ProductUpdateFinding revision_;
    int interval_ = 7;
    platform::Image logo_;
    CBitmap logoBitmap_;
    CFont boldFont_;
    SharedGuiColouredText latestRevision_{RGB(0, 128, 0), ::GetSysColor(COLOR_BTNFACE)};
    SharedGuiColouredText latestVersion_{RGB(0, 128, 0), ::GetSysColor(COLOR_BTNFACE)};
    SharedGuiColouredText revisionLink_{RGB(0, 0, 255), ::GetSysColor(COLOR_BTNFACE)};
    SharedGuiColouredText versionLink_{RGB(0, 0, 255), ::GetSysColor(COLOR_BTNFACE)};
    SharedGuiTemplate template_;
};
