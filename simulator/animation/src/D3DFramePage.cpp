// The frame page of the object property sheet.

#include "animation/D3DFramePage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Gives the frame page its window and its resource entry; the class itself adds a constructor that
// hands the id to CD3DObjectPage. WS_CHILD is needed because the page lives inside the sheet's
// window.
const platform::DialogTemplate kD3DFramePageTemplate = {CD3DFramePage::IDD,
                                                        L"IDD_D3D_FRAME_PAGE",
                                                        WS_CHILD | WS_CAPTION,
                                                        0,
                                                        0,
                                                        0,
                                                        337,
                                                        205,
                                                        L"Frame Properties",
                                                        8,
                                                        L"MS Sans Serif",
                                                        nullptr,
                                                        0};
// Putting the template in this table makes it a resource; the constant alone would be unknown to a
// lookup by id.
const platform::ResourceEntry kD3DFramePageResources[] = {PLATFORM_DIALOG(kD3DFramePageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DFramePageResources);

} // namespace

// The id must equal the template's first field, hence the shared IDD.
CD3DFramePage::CD3DFramePage() : CD3DObjectPage(IDD) {}
