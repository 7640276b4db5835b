// The property sheet of a model's properties, or of the general properties
// when no model name is being edited. Its pages come with the property
// dialogs; the sheet gives them their title, owner and first page.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class VELTRA_EXPORT CModelPropertiesSheet : public CPropertySheet {
public:
    CModelPropertiesSheet(LPCWSTR title, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CModelPropertiesSheet() override;
};

// Help of the model properties' pages: the topic
// "Editor/Using_Models/Model_Properties.htm" (kind 6).
VELTRA_EXPORT void ModelPropertiesHelp();
// A model properties page's tab title: the language's window text of its
// dialog, else the English one, kept in `title` (which must outlive the
// page's use of it).
VELTRA_EXPORT void SetModelPropertyPageTitle(CPropertyPage& page, int dialog, const wchar_t* english, MyString& title);
