// The property sheet of the model and general properties.

#include "properties/ModelPropertiesSheet.h"

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"

// Passes title, parent and first page on to CPropertySheet, opens the help topic and gives a page
// its translated or English title.
CModelPropertiesSheet::CModelPropertiesSheet(LPCWSTR title, CWnd* parent, UINT selectPage)
    : CPropertySheet(title, parent, selectPage) {}

CModelPropertiesSheet::~CModelPropertiesSheet() = default;

void ModelPropertiesHelp() { ShowHelpTopic(L"Editor/Using_Models/Model_Properties.htm", 6); }

void SetModelPropertyPageTitle(CPropertyPage& page, int dialog, const wchar_t* english, MyString& title) {
    const wchar_t* translated = SimulatorLanguage().GetWindowString(dialog, dialog);
    title.AssignWide(translated && *translated ? translated : english);
    page.m_strCaption = title.Text();
    // Only the pointer is stored, so the caller's title must outlive the page's use of it.
    page.m_psp.pszTitle = title.Text();
    page.m_psp.dwFlags |= PSP_USETITLE;
}
