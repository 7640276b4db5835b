// The scaling page of the object property sheet.

#include "animation/D3DScalingPage.h"

#include "platform/dlgres.h"
#include "platform/resources.h"

namespace {

// Describes the scaling page's dialog and binds the page to what it edits. The template and the
// constructor share CD3DScalingPage::IDD, which joins the page to its dialog description. Each
// bind call goes through the base page first and then sets frameForm, which records whether
// SetFrame or SetObject was used last.
const platform::DialogTemplate kD3DScalingPageTemplate = {CD3DScalingPage::IDD,
                                                          L"IDD_SCALING_PAGE",
                                                          WS_CHILD | WS_CAPTION,
                                                          0,
                                                          0,
                                                          0,
                                                          337,
                                                          205,
                                                          L"Scaling Values",
                                                          8,
                                                          L"MS Sans Serif",
                                                          nullptr,
                                                          0};
const platform::ResourceEntry kD3DScalingPageResources[] = {PLATFORM_DIALOG(kD3DScalingPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DScalingPageResources);

} // namespace

CD3DScalingPage::CD3DScalingPage() : CD3DObjectPage(IDD) {}

// The base binds a frame just as it binds an object; frameForm is the only difference. The
// CD3DObjectPage:: prefix matters: a bare SetObject would pick this class's own version, which
// sets frameForm to false.
void CD3DScalingPage::SetFrame(D3DBasicObject* frame, Model* model, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(frame, model, sheet);
    frameForm = true;
}

void CD3DScalingPage::SetFrame(GLBasicObject* frame, Model* model, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(frame, model, sheet);
    frameForm = true;
}

// Here the prefix keeps the method from calling itself without end. A page reused for an object
// after a frame has to come through SetObject, which turns frameForm off again.
void CD3DScalingPage::SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, model, sheet);
    frameForm = false;
}

void CD3DScalingPage::SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, model, sheet);
    frameForm = false;
}
