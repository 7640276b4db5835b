// The GL material page of the object property sheet.

#include "animation/GLMaterialPropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Supplies the dialog template of the GL material page and joins it to the page class by the
// shared IDD. The caption is plain Material, without the word Properties that the light and spring
// pages carry.
const platform::DialogTemplate kGLMaterialPropertyPageTemplate = {CGLMaterialPropertyPage::IDD,
                                                                  L"IDD_GL_MATERIAL_PAGE",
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
// The macro below takes this table by name, so further rows can be added without touching that
// line.
const platform::ResourceEntry kGLMaterialPropertyPageResources[] = {
    PLATFORM_DIALOG(kGLMaterialPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kGLMaterialPropertyPageResources);

} // namespace

// Uses the class constant that the template starts with, so both sides change together when the id
// does.
CGLMaterialPropertyPage::CGLMaterialPropertyPage() : CD3DObjectPage(IDD) {}
