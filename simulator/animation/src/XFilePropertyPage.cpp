// The 3D-file page of the object property sheet.

#include "animation/XFilePropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Makes one dialog template a resource of this module and gives the page class its constructor,
// which passes the same IDD to the base class.
const platform::DialogTemplate kXFilePropertyPageTemplate = {CXFilePropertyPage::IDD,
                                                             L"IDD_XFILE_PROPPAGE",
                                                             WS_CHILD | WS_CAPTION,
                                                             0,
                                                             0,
                                                             0,
                                                             337,
                                                             205,
                                                             L"3D File-Format Properties",
                                                             8,
                                                             L"MS Sans Serif",
                                                             nullptr,
                                                             0};
// The table is what the macro below receives, so a further dialog template in this file needs its
// own entry here.
const platform::ResourceEntry kXFilePropertyPageResources[] = {PLATFORM_DIALOG(kXFilePropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kXFilePropertyPageResources);

} // namespace

// The template above is keyed by this same constant; changing the id on one side alone would part
// the page from its layout.
CXFilePropertyPage::CXFilePropertyPage() : CD3DObjectPage(IDD) {}
