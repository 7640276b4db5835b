// The vector arrow page of the object property sheet.

#include "animation/D3DVectorArrowPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Describes the vector arrow page's dialog and gives the page class the matching id. Resource name
// and caption say just vector while the class says vector arrow, so a search for the longer form
// misses them.
const platform::DialogTemplate kD3DVectorArrowPropertyPageTemplate = {CD3DVectorArrowPropertyPage::IDD,
                                                                      L"IDD_VECTOR_PAGE",
                                                                      WS_CHILD | WS_CAPTION,
                                                                      0,
                                                                      0,
                                                                      0,
                                                                      337,
                                                                      205,
                                                                      L"Vector Properties",
                                                                      8,
                                                                      L"MS Sans Serif",
                                                                      nullptr,
                                                                      0};
// Refers to the template by name and so has to come after it. Both sit in the unnamed namespace
// and cannot clash with tables of other sources.
const platform::ResourceEntry kD3DVectorArrowPropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DVectorArrowPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DVectorArrowPropertyPageResources);

} // namespace

// The base receives the dialog id alone; which arrow the page shows is not settled here.
CD3DVectorArrowPropertyPage::CD3DVectorArrowPropertyPage() : CD3DObjectPage(IDD) {}
