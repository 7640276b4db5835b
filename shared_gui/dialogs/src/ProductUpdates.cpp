// The product updates dialog: its controls laid out in code, the texts that
// say what the comparisons found, the links, downloads and the interval.
#include "shared_gui/ProductUpdates.h"

#include "platform/format.h"
#include "shared_gui/SharedGuiFrame.h"

// Tells the user how the installed product compares with the latest revision and the latest
// version, and lets them open the pages for either and choose the next check. The constructor lays
// out the controls; the setters store findings and may run before or after the window exists. They
// and OnInitDialog end in UpdateDisplay, which turns the stored state into texts, visibility and
// the selected interval. OnClose takes the chosen interval back into interval_ before the dialog
// ends.
BEGIN_MESSAGE_MAP(ProductUpdates, CDialog)
    ON_BN_CLICKED(ID_SHARED_GUI_CLOSE, &ProductUpdates::OnClose)
    ON_BN_CLICKED(ID_DOWNLOAD_LATEST_REVISION_BUTTON, &ProductUpdates::OnDownloadRevision)
    ON_BN_CLICKED(ID_DOWNLOAD_LATEST_VERSIONBUTTON, &ProductUpdates::OnDownloadVersion)
    ON_STN_CLICKED(ID_NEWER_REVISION_HYPERLINKCTRL, &ProductUpdates::OnRevisionLink)
    ON_STN_CLICKED(ID_LATEST_VERSION_HYPERLINKCTRL, &ProductUpdates::OnVersionLink)
END_MESSAGE_MAP()

namespace {

// The position of a text in this array is its index in the combo box, and the constants below name
// those positions: 0 is a day, 3 is never. Change both together. The box has no sorting style, so
// the order stays as written here.
const LPCWSTR kProductUpdatesIntervals[] = {L"1 Day", L"1 Week", L"1 Month", L"Never"};
constexpr int kIntervalDay = 0;
constexpr int kIntervalWeek = 1;
constexpr int kIntervalMonth = 2;
constexpr int kIntervalNever = 3;

}  // namespace

ProductUpdates::ProductUpdates(CWnd* parent) {
    m_pParentWnd = parent;
    logo_ = SharedGuiDialogLogo();
    BuildTemplate();
}

ProductUpdates::~ProductUpdates() = default;

// `y` is the top of the current row and moves down as rows are added. The steps add up to
// logoHeight + 96 plus two margins, which becomes the height of the dialog: 136 units plus margins
// when there is no valid logo.
void ProductUpdates::BuildTemplate() {
    const short width = kSharedGuiLogoWidth + 2 * kSharedGuiMargin;
    const short left = kSharedGuiMargin;
    const short half = kSharedGuiLogoWidth / 2;
    const short logoHeight = logo_.IsValid() ? SharedGuiPixelsToUnitsY(logo_.Height()) : 40;
    const short buttonWidth = 60;
    const short linkWidth = 50;
    // The 8 units are two gaps of 4. The link starts at statusWidth + 4 and ends at statusWidth +
    // 54, and the button starts at statusWidth + 58, all counted from `left`.
    const short statusWidth = kSharedGuiLogoWidth - buttonWidth - linkWidth - 8;
    const ProductIdentity identity = GetProductIdentity();
    // The lambda returns a temporary string, which is enough for the calls below because Add keeps
    // its own copy of the caption.
    auto text = [](const wchar_t* key, const wchar_t* english) { return SharedGuiText(key, english); };

    short y = kSharedGuiMargin;
    template_.Add(ID_LOGO_BUTTON, L"ID_LOGO_BUTTON", WC_STATIC, SS_BITMAP | SS_CENTERIMAGE, left, y,
                  kSharedGuiLogoWidth, logoHeight, L"");
    y += logoHeight + 6;
    template_.Add(ID_LATEST_REVISION_LABEL_TEXT, L"ID_LATEST_REVISION_LABEL_TEXT", WC_STATIC, SS_RIGHT, left, y,
                  half - 4, 8, text(L"ID_LATEST_REVISION_LABEL_TEXT", L"Update for free to version:"));
    template_.Add(ID_LATEST_REVISION_TEXT, L"ID_LATEST_REVISION_TEXT", WC_STATIC, SS_LEFT, left + half, y, half, 8,
                  L"4.3.x");
    y += 12;
    // The label is a format in which the product name replaces %s. The temporary behind c_str()
    // lives until FormatW has returned.
    const std::wstring versionLabel = platform::FormatW(
        text(L"ID_LATEST_VERSION_LABEL_TEXT", L"Latest version of %s:").c_str(), identity.productName.c_str());
    template_.Add(ID_LATEST_VERSION_LABEL_TEXT, L"ID_LATEST_VERSION_LABEL_TEXT", WC_STATIC, SS_RIGHT, left, y,
                  half - 4, 8, versionLabel);
    template_.Add(ID_LATEST_VERSION_TEXT, L"ID_LATEST_VERSION_TEXT", WC_STATIC, SS_LEFT, left + half, y, half, 8,
                  L"4.3.x");
    y += 14;
    template_.Add(ID_PRODUCTUPDATES_LINE, L"ID_PRODUCTUPDATES_LINE", WC_STATIC, SS_ETCHEDHORZ, left, y,
                  kSharedGuiLogoWidth, 1, L"");
    y += 6;
    const short linkX = left + statusWidth + 4;
    const short buttonX = left + kSharedGuiLogoWidth - buttonWidth;
    // The 3 units centre a text 8 high beside a button 14 high: 3 + 8 + 3 = 14.
    template_.Add(ID_NEWER_REVISION_LABEL, L"ID_NEWER_REVISION_LABEL", WC_STATIC, SS_LEFT, left, y + 3, statusWidth,
                  8,
                  text(L"ID_NEWER_REVISION_LABEL", L"A new revision is available, click URL for details:"));
    // A static control reports clicks only with SS_NOTIFY; without it the ON_STN_CLICKED entries
    // for the links would not fire.
    template_.Add(ID_NEWER_REVISION_HYPERLINKCTRL, L"ID_NEWER_REVISION_HYPERLINKCTRL", WC_STATIC,
                  SS_LEFT | SS_NOTIFY, linkX, y + 3, linkWidth, 8, text(L"ID_WHATS_NEW", L"What's new"));
    template_.Add(ID_DOWNLOAD_LATEST_REVISION_BUTTON, L"ID_DOWNLOAD_LATEST_REVISION_BUTTON", WC_BUTTON,
                  BS_PUSHBUTTON | WS_TABSTOP, buttonX, y, buttonWidth, 14, text(L"ID_DOWNLOAD", L"Download"));
    y += 18;
    template_.Add(ID_NEWER_VERSION_LABEL, L"ID_NEWER_VERSION_LABEL", WC_STATIC, SS_LEFT, left, y + 3, statusWidth,
                  8, text(L"ID_NEWER_VERSION_LABEL", L"A new version is available, click URL for details:"));
    template_.Add(ID_LATEST_VERSION_HYPERLINKCTRL, L"ID_LATEST_VERSION_HYPERLINKCTRL", WC_STATIC,
                  SS_LEFT | SS_NOTIFY, linkX, y + 3, linkWidth, 8, text(L"ID_WHATS_NEW", L"What's new"));
    template_.Add(ID_DOWNLOAD_LATEST_VERSIONBUTTON, L"ID_DOWNLOAD_LATEST_VERSIONBUTTON", WC_BUTTON,
                  BS_PUSHBUTTON | WS_TABSTOP, buttonX, y, buttonWidth, 14, text(L"ID_DOWNLOAD", L"Download"));
    y += 20;
    // Both etched lines share one id, which works because no handler of this dialog looks them up.
    template_.Add(ID_PRODUCTUPDATES_LINE, L"ID_PRODUCTUPDATES_LINE", WC_STATIC, SS_ETCHEDHORZ, left, y,
                  kSharedGuiLogoWidth, 1, L"");
    y += 6;
    template_.Add(ID_WARN_STATIC, L"wxID_WARN_STATIC", WC_STATIC, SS_LEFT, left, y + 3, 66, 8,
                  text(L"wxID_WARN_STATIC", L"Check again in:"));
    // The height of 60 includes the list that drops down, not just the closed box, so it does not
    // count towards the row height.
    template_.Add(ID_WARN_UPDATE_CHOICE, L"ID_WARN_UPDATE_CHOICE", WC_COMBOBOX,
                  CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, left + 70, y, 70, 60, L"", kProductUpdatesIntervals,
                  sizeof kProductUpdatesIntervals / sizeof kProductUpdatesIntervals[0]);
    template_.Add(ID_SHARED_GUI_CLOSE, L"wxID_CLOSE", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, buttonX, y,
                  buttonWidth, 14, text(L"wxID_CLOSE", L"&Close"));
    y += 14 + kSharedGuiMargin;
    // The template belongs to template_, a member, so it still exists when DoModal creates the
    // window from it.
    InitModalIndirect(template_.Finish(ID_PRODUCTUPDATES, L"ID_PRODUCTUPDATES",
                                       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, width, y,
                                       text(L"ID_PRODUCTUPDATES", L"Product Updates")),
                      m_pParentWnd);
}

// The controls exist from here on. They are subclassed and given their font before UpdateDisplay
// fills in whatever the setters stored earlier.
BOOL ProductUpdates::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowSharedGuiPicture(*this, ID_LOGO_BUTTON, logo_, &logoBitmap_);
    latestRevision_.SubclassDlgItem(ID_LATEST_REVISION_TEXT, this);
    latestVersion_.SubclassDlgItem(ID_LATEST_VERSION_TEXT, this);
    revisionLink_.SubclassDlgItem(ID_NEWER_REVISION_HYPERLINKCTRL, this);
    versionLink_.SubclassDlgItem(ID_LATEST_VERSION_HYPERLINKCTRL, this);
    // The bold font is the dialog's own font with another weight, so face and size stay the same.
    // boldFont_ is a member because the controls use the font without owning it. If there is no
    // font or it can't be created, the texts keep their normal one.
    if (CFont* font = GetFont()) {
        LOGFONTW bold{};
        font->GetLogFont(&bold);
        bold.lfWeight = FW_BOLD;
        if (boldFont_.CreateFontIndirect(&bold)) {
            GetDlgItem(ID_LATEST_REVISION_TEXT)->SetFont(&boldFont_);
            GetDlgItem(ID_LATEST_VERSION_TEXT)->SetFont(&boldFont_);
        }
    }
    UpdateDisplay();
    return TRUE;
}

// `result` is 1 when something newer exists, 0 when the product matches and -1 when the product is
// ahead. Other values, such as -10, mean there is nothing to report and hide the status text. The
// whole finding is replaced, so nothing of an earlier one remains.
void ProductUpdates::SetVersionInfo(int result, const std::wstring& latest, const std::wstring& date,
                                    const std::wstring& infoAddress, const std::wstring& downloadAddress) {
    version_ = ProductUpdateFinding{result, latest, date, infoAddress, downloadAddress};
    UpdateDisplay();
}

void ProductUpdates::SetRevisionInfo(int result, const std::wstring& latest, const std::wstring& date,
                                     const std::wstring& infoAddress, const std::wstring& downloadAddress) {
    revision_ = ProductUpdateFinding{result, latest, date, infoAddress, downloadAddress};
    UpdateDisplay();
}

// Days without an entry of their own are shown as a week, and OnClose then stores what is shown:
// 14 becomes 7, and 0 becomes -1.
void ProductUpdates::SetCheckInterval(int days) {
    interval_ = days;
    UpdateDisplay();
}

void ProductUpdates::SetLogo(const platform::Image& logo) {
    logo_ = logo;
    if (m_hWnd) ShowSharedGuiPicture(*this, ID_LOGO_BUTTON, logo_, &logoBitmap_);
}

void ProductUpdates::UpdateDisplay() {
    // Before DoModal there are no controls to fill. The values are already stored, and
    // OnInitDialog calls this again once the window exists.
    if (!m_hWnd) return;
    SetDlgItemText(ID_LATEST_REVISION_TEXT, revision_.latest.empty() ? L"No revision info found"
                                                                       : revision_.latest.c_str());
    SetDlgItemText(ID_LATEST_VERSION_TEXT, version_.latest.empty() ? L"No version info found"
                                                                     : version_.latest.c_str());
    auto status = [this](UINT id, bool shown, const wchar_t* text) {
        CWnd* control = GetDlgItem(id);
        control->SetWindowText(text);
        control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    };
    // The two results are read together so that "up to date" appears on one line at most. With
    // both 0 the revision line is blank and the version line says it; with revision 0 and version
    // 1 the revision line is blank and the version line announces the new version.
    switch (revision_.result) {
        case -1: status(ID_NEWER_REVISION_LABEL, true, L"Your product is newer than the latest revision"); break;
        case 1: status(ID_NEWER_REVISION_LABEL, true, L"An update for your product is available"); break;
        case 0:
            // A negative version result covers both -1 and -10: the version line then can't say
            // "up to date", so this line does.
            status(ID_NEWER_REVISION_LABEL, true,
                   version_.result < 0 ? L"Your product is up to date with the latest revision" : L"");
            break;
        default: status(ID_NEWER_REVISION_LABEL, false, L""); break;
    }
    switch (version_.result) {
        case -1: status(ID_NEWER_VERSION_LABEL, true, L"Your product is newer than the latest version"); break;
        case 1: status(ID_NEWER_VERSION_LABEL, true, L"A new version is available"); break;
        case 0:
            status(ID_NEWER_VERSION_LABEL, true,
                   revision_.result != 0 ? L"" : L"Your product is up to date with the latest version");
            break;
        default: status(ID_NEWER_VERSION_LABEL, false, L""); break;
    }
    // A link and its download button appear only for a result of 1, the one case in which there is
    // something to fetch.
    const int revisionShow = revision_.result == 1 ? SW_SHOW : SW_HIDE;
    const int versionShow = version_.result == 1 ? SW_SHOW : SW_HIDE;
    GetDlgItem(ID_NEWER_REVISION_HYPERLINKCTRL)->ShowWindow(revisionShow);
    GetDlgItem(ID_DOWNLOAD_LATEST_REVISION_BUTTON)->ShowWindow(revisionShow);
    GetDlgItem(ID_LATEST_VERSION_HYPERLINKCTRL)->ShowWindow(versionShow);
    GetDlgItem(ID_DOWNLOAD_LATEST_VERSIONBUTTON)->ShowWindow(versionShow);

    // The week is the fallback: 7 has no branch of its own, and neither has an odd value such as
    // 45.
    int item = kIntervalWeek;
    if (interval_ <= 0)
        item = kIntervalNever;
    else if (interval_ == 1)
        item = kIntervalDay;
    else if (interval_ == 30)
        item = kIntervalMonth;
    SendDlgItemMessageW(m_hWnd, ID_WARN_UPDATE_CHOICE, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    Invalidate();
}

void ProductUpdates::OnClose() {
    // The default branch takes the week entry and also CB_ERR, which the combo box returns when
    // nothing is selected.
    switch (static_cast<int>(SendDlgItemMessageW(m_hWnd, ID_WARN_UPDATE_CHOICE, CB_GETCURSEL, 0, 0))) {
        case kIntervalDay: interval_ = 1; break;
        case kIntervalMonth: interval_ = 30; break;
        case kIntervalNever: interval_ = -1; break;
        default: interval_ = 7; break;
    }
    EndDialog(ID_SHARED_GUI_CLOSE);
}

// This handler and the three below pass on the stored address as it is. OpenWebAddress does the
// checking and opens nothing for an empty text or one that is not a web address.
void ProductUpdates::OnDownloadRevision() { OpenWebAddress(revision_.downloadAddress); }

void ProductUpdates::OnDownloadVersion() { OpenWebAddress(version_.downloadAddress); }

void ProductUpdates::OnRevisionLink() { OpenWebAddress(revision_.infoAddress); }

void ProductUpdates::OnVersionLink() { OpenWebAddress(version_.infoAddress); }
