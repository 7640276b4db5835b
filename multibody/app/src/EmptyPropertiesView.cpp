// The empty form's template.
#include "multibody/EmptyPropertiesView.h"

#include "foundation/LanguageToggle.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"

namespace {

// Places and sizes are in dialog units, which follow the form's font and not the screen's pixels.
const platform::DialogItemTemplate kEmptyViewItems[] = {
    {CEmptyPropertiesView::kNoSelection, L"IDC_NO_SELECTION_STATIC", WC_STATIC, SS_LEFT, 0, 4, 4, 120, 9,
     L"No Selection"},
};
// WS_CHILD without WS_VISIBLE: the form lives inside a parent window and stays hidden until it is
// shown.
const platform::DialogTemplate kEmptyViewTemplate = {
    CEmptyPropertiesView::IDD, L"IDD_EMPTY_PROPERTIES", WS_CHILD, 0, 0, 0, 196, 80, L"", 8, L"MS Sans Serif",
    PLATFORM_ITEMS(kEmptyViewItems)};
const platform::ResourceEntry kEmptyViewResources[] = {PLATFORM_DIALOG(kEmptyViewTemplate)};
PLATFORM_MODULE_RESOURCES(kEmptyViewResources);

}  // namespace

CEmptyPropertiesView::CEmptyPropertiesView() : CDialog(IDD, nullptr) {}

CEmptyPropertiesView::~CEmptyPropertiesView() {
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CEmptyPropertiesView::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

// A language change before the window exists is not lost, because OnInitDialog translates the form
// when it is created.
void CEmptyPropertiesView::Retranslate() {
    if (GetSafeHwnd()) g_languageToggle.TranslateWindow(this, IDD);
}
