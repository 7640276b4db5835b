// The base of the object property sheet's pages.

#include "scene_dialogs/D3DObjectPage.h"

#include "scene/ColorBytes.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "scene_dialogs/SceneDialogModel.h"

// Gives the pages their common ground: the bound object, its model, plot manager and sheet,
// helpers for controls, and the conversion between colour components and button colours. Both
// SetObject forms clear the pointer of the other kind, so a page never holds a legacy and a GL
// object together.
PlotManager* ModelPlotManager(Model* model) {
    auto handle = GetSceneDialogModelCalls().plotManagerHandle;
    if (!model || !handle) return nullptr;
    return GetPlotManager(handle(model));
}

CD3DObjectPage::CD3DObjectPage(UINT id) : CPropertyPage(id), templateId(id) {
    m_lpDialogTemplate = SimulatorDialogTemplate(id);
}

void CD3DObjectPage::BindContext(Model* of, CD3DObjectPropertySheet* sheet) {
    model = of;
    plotManager = ModelPlotManager(of);
    objectSheet = sheet;
}

void CD3DObjectPage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    d3dObject = object;
    glObject = nullptr;
    BindContext(of, sheet);
}

void CD3DObjectPage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    glObject = object;
    d3dObject = nullptr;
    BindContext(of, sheet);
}

void CD3DObjectPage::ShowControl(int id, bool show) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CD3DObjectPage::EnableControl(int id, bool enable) {
    // An id the page does not have is passed over silently.
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

BOOL CD3DObjectPage::OnInitDialog() {
    const BOOL result = CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, static_cast<int>(templateId));
    return result;
}

void CD3DObjectPage::OnCancel() {
    cancelling = true;
    CPropertyPage::OnCancel();
}

// Lets a page tell that an edit box lost the focus because the user is cancelling. The focus test
// is needed because the box loses it to the Cancel button before OnCancel runs.
bool CD3DObjectPage::FocusLeftForCancel() const {
    if (cancelling) return true;
    // The focus has moved on when a box tells that it lost it.
    const HWND focus = ::GetFocus();
    const HWND sheet = GetSafeHwnd() ? ::GetParent(GetSafeHwnd()) : nullptr;
    return focus && sheet && focus == ::GetDlgItem(sheet, IDCANCEL);
}

COLORREF ButtonColorOfComponents(float red, float green, float blue) {
    // The products in single precision, as the components are held.
    return SceneColorRef(red * 255.0f, green * 255.0f, blue * 255.0f, 1.0);
}

COLORREF ButtonColorOfComponents(double red, double green, double blue) {
    return SceneColorRef(red, green, blue, 255.0);
}

// Red lies in bits 0 to 7, green in 8 to 15 and blue in 16 to 23. For RGB(255, 128, 0), index 1
// shifts by 8 and gives 128 / 255, about 0.502. An index outside 0 to 2 reads red.
float ComponentOfButtonColor(COLORREF color, int index) {
    const int shift = index < 0 || index > 2 ? 0 : index * 8;
    return static_cast<float>((color >> shift) & 0xFFu) / 255.0f;
}
