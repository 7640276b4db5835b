// The texture page of the object property sheet.

#include "animation/D3DTexturePropertyPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Describes the texture page's dialog, lists it as a resource and ties the page class to it
// through CD3DTexturePropertyPage::IDD. At 204 the template is one unit lower than the 205 of the
// shape pages.
const platform::DialogTemplate kD3DTexturePropertyPageTemplate = {CD3DTexturePropertyPage::IDD,
                                                                  L"IDD_TEXTURE_PAGE",
                                                                  WS_CHILD | WS_CAPTION,
                                                                  0,
                                                                  0,
                                                                  0,
                                                                  337,
                                                                  204,
                                                                  L"Texture",
                                                                  8,
                                                                  L"MS Sans Serif",
                                                                  nullptr,
                                                                  0};
// A template left out of this table would still compile, but the resource macro below would not
// receive it.
const platform::ResourceEntry kD3DTexturePropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DTexturePropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DTexturePropertyPageResources);

} // namespace

// Passes the id that the template carries; with a different one the page would ask for a dialog
// that is not described here.
CD3DTexturePropertyPage::CD3DTexturePropertyPage() : CD3DObjectPage(IDD) {}
