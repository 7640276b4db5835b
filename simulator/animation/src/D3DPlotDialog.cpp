// The legacy 3D plot dialog: the posted scene moves.

#include "animation/D3DPlotDialog.h"

#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

// Registers the legacy plot dialog's window and routes a registered scene-move message, which the
// dialog posts to itself, to OnSceneMove.
const platform::DialogTemplate kD3DPlotDialog = {
    CD3DPlotDialog::IDD, L"IDD_D3DPLOT_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 300, 200,
    L"3D Plot", 8, L"MS Sans Serif", nullptr, 0};
const platform::ResourceEntry kD3DPlotDialogResources[] = {PLATFORM_DIALOG(kD3DPlotDialog)};
PLATFORM_MODULE_RESOURCES(kD3DPlotDialogResources);

// The message map refers to this variable, not its value, so filling it in the constructor is
// early enough.
UINT g_move3DObject = 0;

}  // namespace

BEGIN_MESSAGE_MAP(CD3DPlotDialog, CScenePlotDialog)
    ON_REGISTERED_MESSAGE(g_move3DObject, &CD3DPlotDialog::OnSceneMove)
END_MESSAGE_MAP()

CD3DPlotDialog::CD3DPlotDialog(Model* model, CWnd* parent) : CScenePlotDialog(IDD, parent), model(model) {
    g_move3DObject = Move3DObjectMessage();
}

// The plot id is ignored; without a bound plot nothing is posted.
void CD3DPlotDialog::PostMove3DObject(int, int x, int y, int flag1, int flag2) {
    if (plot) PostSceneMove(Move3DObjectMessage(), x, y, flag1, flag2);
}
