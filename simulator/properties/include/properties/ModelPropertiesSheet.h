// The property sheet of a model's properties, or of the general properties
// when no model name is being edited. Its pages come with the property
// dialogs; the sheet gives them their title, owner and first page.
#pragma once

#include "platform/export.h"
#include "platform/propsheet.h"

class VELTRA_EXPORT CModelPropertiesSheet : public CPropertySheet {
public:
    CModelPropertiesSheet(LPCWSTR title, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CModelPropertiesSheet() override;
};
