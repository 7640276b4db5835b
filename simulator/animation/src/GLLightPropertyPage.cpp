// The GL light page of the object property sheet.

#include "animation/GLLightPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLLight.h"

namespace {

// Describes the GL light page's dialog and binds the page to a light together with three colour
// pages, for its ambient, diffuse and specular colours. The base page keeps the light as a general
// GL object, while the colour pages are remembered in this class.
const platform::DialogTemplate kGLLightPropertyPageTemplate = {CGLLightPropertyPage::IDD,
                                                               L"IDD_GL_LIGHT_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Light Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               nullptr,
                                                               0};
const platform::ResourceEntry kGLLightPropertyPageResources[] = {
    PLATFORM_DIALOG(kGLLightPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kGLLightPropertyPageResources);

} // namespace

CGLLightPropertyPage::CGLLightPropertyPage() : CD3DObjectPage(IDD) {}

void CGLLightPropertyPage::SetObject(GLLight* light, Model* model, CD3DObjectPropertySheet* sheet,
                                     CD3DColorPropertyPage* ambient, CD3DColorPropertyPage* diffuse,
                                     CD3DColorPropertyPage* specular) {
    // The base SetObject has a D3D and a GL form; the cast names the GL one. It also needs the
    // full GLLight type, which is why GLLight.h is included. A null light stays null through the
    // cast.
    CD3DObjectPage::SetObject(static_cast<GLBasicObject*>(light), model, sheet);
    // The page pointers are stored as given, null included, and only after the base has bound the
    // light.
    ambientPage = ambient;
    diffusePage = diffuse;
    specularPage = specular;
}
