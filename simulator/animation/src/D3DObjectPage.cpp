// The base of the object property sheet's pages.

#include "animation/D3DObjectPage.h"

#include "animation/SceneDialogModel.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "plot/PlotManagerTable.h"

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

BOOL CD3DObjectPage::OnInitDialog() {
    const BOOL result = CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, static_cast<int>(templateId));
    return result;
}
