// The base of the object property sheet's pages.

#include "animation/D3DObjectPage.h"

#include <cmath>

#include "animation/SceneDialogModel.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "plot/PlotManagerTable.h"

// Binds a page to one object of either kind, with its model, plot manager and sheet, and converts
// between colour components and button colours. Both SetObject forms go through BindContext, which
// gets the plot manager here, or null without a model or handle call.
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
    // Clearing the other pointer keeps at most one kind of object bound when a page is reused.
    glObject = nullptr;
    BindContext(of, sheet);
}

void CD3DObjectPage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    glObject = object;
    d3dObject = nullptr;
    BindContext(of, sheet);
}

BOOL CD3DObjectPage::OnInitDialog() {
    // The base runs first, so that the window is set up before its texts are translated.
    const BOOL result = CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, static_cast<int>(templateId));
    return result;
}

namespace {

// A product of 255 as a colour byte: truncated towards zero, the low 8 bits
// kept (a negative or large number wraps; one beyond any integer gives 0).
uint32_t ButtonByte(double scaled) {
    // The negated test also catches NaN, whose conversion to an integer would be undefined.
    if (!(std::fabs(scaled) < 9.2e18)) return 0;
    // 127.5 gives 127, 510 gives 254 and -127.5 gives 129.
    return static_cast<uint32_t>(static_cast<int64_t>(scaled)) & 0xFFu;
}

} // namespace

COLORREF ButtonColorOfComponents(float red, float green, float blue) {
    return static_cast<COLORREF>(ButtonByte(red * 255.0f) | ButtonByte(green * 255.0f) << 8 |
                                 ButtonByte(blue * 255.0f) << 16);
}

COLORREF ButtonColorOfComponents(double red, double green, double blue) {
    return static_cast<COLORREF>(ButtonByte(red * 255.0) | ButtonByte(green * 255.0) << 8 |
                                 ButtonByte(blue * 255.0) << 16);
}

float ComponentOfButtonColor(COLORREF color, int index) {
    // An index outside 0..2 reads red. For 0x00FF8040, index 1 shifts by 8 and gives 128 / 255,
    // about 0.502.
    const int shift = index < 0 || index > 2 ? 0 : index * 8;
    return static_cast<float>((color >> shift) & 0xFFu) / 255.0f;
}
