// The spring page of the object property sheet.

#include "animation/GLSpringPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Supplies the spring page's dialog template and links it to GLSpringPropertyPage through that
// class's IDD. The class name has no leading C, unlike the other page classes built on
// CD3DObjectPage.
const platform::DialogTemplate kGLSpringPropertyPageTemplate = {GLSpringPropertyPage::IDD,
                                                                L"IDD_GL_SPRING_PAGE",
                                                                WS_CHILD | WS_CAPTION,
                                                                0,
                                                                0,
                                                                0,
                                                                337,
                                                                205,
                                                                L"Spring Properties",
                                                                8,
                                                                L"MS Sans Serif",
                                                                nullptr,
                                                                0};
// The row names the template object itself, so renaming the template means changing it here too.
const platform::ResourceEntry kGLSpringPropertyPageResources[] = {
    PLATFORM_DIALOG(kGLSpringPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kGLSpringPropertyPageResources);

} // namespace

// Hands on the id and nothing else; the spring to edit is not known at this point.
GLSpringPropertyPage::GLSpringPropertyPage() : CD3DObjectPage(IDD) {}
