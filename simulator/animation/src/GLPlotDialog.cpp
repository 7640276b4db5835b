// The GL plot dialog: binding, mouse moves and the posted scene moves.

#include "animation/GLPlotDialog.h"

#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "plot/Plot.h"

namespace {

// Connects a GL plot to its dialog. Mouse moves go straight to the plot, while scene moves are
// posted as a registered message that the message map routes to OnSceneMove. Both paths do nothing
// while plot is null, so SetPlot has to come first.
const platform::DialogTemplate kGLPlotDialog = {
    CGLPlotDialog::IDD, L"IDD_GLPLOT_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 300, 200,
    L"3D Animation Plot", 8, L"MS Sans Serif", nullptr, 0};
const platform::ResourceEntry kGLPlotDialogResources[] = {PLATFORM_DIALOG(kGLPlotDialog)};
PLATFORM_MODULE_RESOURCES(kGLPlotDialogResources);

UINT g_move3DObjectNew = 0;

}  // namespace

BEGIN_MESSAGE_MAP(CGLPlotDialog, CScenePlotDialog)
    ON_REGISTERED_MESSAGE(g_move3DObjectNew, &CGLPlotDialog::OnSceneMove)
END_MESSAGE_MAP()

CGLPlotDialog::CGLPlotDialog(Model* model, CWnd* parent) : CScenePlotDialog(IDD, parent), model(model) {
    // The map entry refers to the variable, not to its value at load, so the id must be stored
    // before the window handles messages; until then it is 0.
    g_move3DObjectNew = Move3DObjectNewMessage();
}

void CGLPlotDialog::SetPlot(Plot* value, Model* owner) {
    plot = value;
    model = owner;
}

void CGLPlotDialog::MoveSelectionWithMouse(int first, int second) {
    if (plot) plot->OnMouseMove3D(first, second, moveSetting, moveSetting);
}

void CGLPlotDialog::RefreshControls() {}

// The first argument is ignored. With offsetX at 5, an x of 10 is posted as 15.
void CGLPlotDialog::PostMove3DObjectNew(int, int x, int y, int flag1, int flag2) {
    if (plot) PostSceneMove(Move3DObjectNewMessage(), x + offsetX, y + offsetY, flag1, flag2);
}
