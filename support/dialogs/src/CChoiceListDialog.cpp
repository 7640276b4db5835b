// The choice-list dialog: its layout, its size from its texts and the
// choice on OK or a double click.
#include "support/CChoiceListDialog.h"

#include <algorithm>
#include <cwchar>

#include "DialogIcons.h"
#include "support/DialogResources.h"

namespace {

// Runs a resizable list dialog whose contents are stored before its window exists. Setup keeps the
// title, prompt, texts and position flags; OnInitDialog then fills the controls, ties them to the
// window's edges and computes an opening size that is also the smallest size. OnOK stores the
// index and ends the dialog, and a double click on the list takes the same path.
int Length(const wchar_t* text) { return text ? static_cast<int>(std::wcslen(text)) : 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CChoiceListDialog, CDialog)
    ON_LBN_DBLCLK(IDC_SUPPORT_LIST, &CChoiceListDialog::OnListDoubleClick)
END_MESSAGE_MAP()

CChoiceListDialog::CChoiceListDialog(CWnd* parent) : CDialog(IDD_CHOICE_LIST, parent) {}

// Call before DoModal, since OnInitDialog reads the fields. The texts are appended, so a second
// call would add to the first list; a null array adds nothing.
void CChoiceListDialog::Setup(const wchar_t* title, const wchar_t* prompt, const wchar_t* const* items,
                              int positionFlags) {
    title_.AssignWide(title ? title : L"");
    prompt_ = prompt ? prompt : L"";
    positionFlags_ = positionFlags;
    for (; items && *items; ++items) items_.push_back(*items);
}

void CChoiceListDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SUPPORT_LIST, list_);
    DDX_Text(dx, IDC_SUPPORT_PROMPT, prompt_);
}

BOOL CChoiceListDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches list_ to its control; AddString and
    // SetCurSel below need that.
    CDialog::OnInitDialog();
    bigIcon_ = ShowSupportDialogIcons(*this);

    SetWindowText(title_.GetString() ? title_.GetString() : L"");
    // The list box has no LBS_SORT style, so row numbers equal positions in the caller's array,
    // which is what the returned index means.
    for (const wchar_t* item : items_) list_.AddString(item);
    if (!items_.empty()) list_.SetCurSel(0);

    layout_.Attach(this);
    layout_.SetConstraint(IDC_SUPPORT_PROMPT, OX_LMS_LEFT, OX_LMT_OPPOSITE, 10, IDC_SUPPORT_ICON);
    layout_.SetConstraint(IDC_SUPPORT_PROMPT, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout_.SetConstraint(IDC_SUPPORT_PROMPT, OX_LMS_TOP, OX_LMT_SAME, 10);
    layout_.SetConstraint(IDCANCEL, OX_LMS_BOTTOM | OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout_.SetConstraint(IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, -10);
    layout_.SetConstraint(IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -10, IDCANCEL);
    layout_.SetConstraint(IDC_SUPPORT_LIST, OX_LMS_LEFT, OX_LMT_SAME, 10);
    layout_.SetConstraint(IDC_SUPPORT_LIST, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    layout_.SetConstraint(IDC_SUPPORT_LIST, OX_LMS_TOP, OX_LMT_OPPOSITE, 10, IDC_SUPPORT_ICON);
    layout_.SetConstraint(IDC_SUPPORT_LIST, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, IDOK);

    // The size from the longest text, the list's length and the screen.
    int characters = std::max(prompt_.GetLength() + 10, Length(title_.GetString()));
    for (const wchar_t* item : items_) characters = std::max(characters, Length(item));
    int width = std::max(6 * characters + 10, 190);
    int height = 14 * static_cast<int>(items_.size()) + 140;
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const int pixelsPerInch = screen.GetDeviceCaps(LOGPIXELSX) > 0 ? screen.GetDeviceCaps(LOGPIXELSX) : 96;
    // Example at 96 pixels per inch: no items and the prompt "Pick" give 14 characters, 94 raised
    // to 190, then 190 x 96 x 12 / 960 = 228; the height is 140 x 1.2 = 168. Multiplying before
    // dividing keeps the fraction until the end.
    width = width * pixelsPerInch * 12 / (96 * 10);
    height = height * pixelsPerInch * 12 / (96 * 10);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    width = std::min(width, screenWidth - 100);
    height = std::min(height, screenHeight - 100);
    minTrackWidth_ = width;
    minTrackHeight_ = height;
    layout_.SetMinTrackSize(CSize(width, height));

    SetWindowPos(nullptr, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height,
                 static_cast<UINT>(positionFlags_));
    layout_.RedrawLayout();
    return TRUE;
}

void CChoiceListDialog::OnOK() {
    const int selection = list_.GetCurSel();
    // LB_ERR means nothing is selected, as in an empty list; returning without EndDialog keeps the
    // dialog open.
    if (selection == LB_ERR) {
        ::MessageBox(m_hWnd, L"No selection", L"Veltra Error", MB_OK);
        return;
    }
    selected_ = selection;
    EndDialog(IDOK);
}

void CChoiceListDialog::OnListDoubleClick() { OnOK(); }
