// The material page of the object property sheet.

#include "animation/D3DMaterialPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Provides the window behind the material page and connects it to the class. The template and the
// constructor share IDD, and the resource table between them is what makes the id resolvable;
// object, model and sheet pointers are kept by CD3DObjectPage.
const platform::DialogTemplate kD3DMaterialPropertyPageTemplate = {CD3DMaterialPropertyPage::IDD,
                                                                   L"IDD_MATERIAL_PAGE",
                                                                   WS_CHILD | WS_CAPTION,
                                                                   0,
                                                                   0,
                                                                   0,
                                                                   337,
                                                                   205,
                                                                   L"Material",
                                                                   8,
                                                                   L"MS Sans Serif",
                                                                   nullptr,
                                                                   0};
// The template is listed by name and carries its own id, so the id isn't repeated here.
const platform::ResourceEntry kD3DMaterialPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DMaterialPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DMaterialPropertyPageResources);

} // namespace

// A new id belongs in the class's IDD, from which the template, the lookup and the translation all
// take it.
CD3DMaterialPropertyPage::CD3DMaterialPropertyPage() : CD3DObjectPage(IDD) {}
