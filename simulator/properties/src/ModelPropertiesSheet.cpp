// The property sheet of the model and general properties.

#include "properties/ModelPropertiesSheet.h"

CModelPropertiesSheet::CModelPropertiesSheet(LPCWSTR title, CWnd* parent, UINT selectPage)
    : CPropertySheet(title, parent, selectPage) {}

CModelPropertiesSheet::~CModelPropertiesSheet() = default;
