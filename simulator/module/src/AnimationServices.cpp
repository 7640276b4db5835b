// What a model asks of the 3D animation plot, the 3D plot dialogs and the
// playback dialog, which live above the model's areas.

#include "AnimationServices.h"

#include "dialogs/MatrixEditor.h"
#include "legacy_animation/D3DPlotDialog.h"
#include "model/ModelServices.h"
#include "scene/GLBasicObject.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene_dialogs/AnimationPlaybackDialog.h"
#include "scene_dialogs/GLOrientationVarEditDialog.h"
#include "scene_dialogs/GLPlotDialog.h"

namespace {

GLPlot* GLPlotOf(Plot* plot) { return plot ? static_cast<GLPlot*>(plot->AsGLPlot()) : nullptr; }

int LoadScenery(Plot* plot, const MyString& file, int reload) {
    GLPlot* gl = GLPlotOf(plot);
    GLSceneWithPlotManager* scene = gl ? gl->GetScene() : nullptr;
    GLBasicObject* root = scene ? scene->GetRootFrame() : nullptr;
    if (!root || file.IsEmpty()) return 0;
    // The whole load (a failure's error text included) runs under the
    // render-thread locks, so no frame reads the scene meanwhile.
    const int locked = scene->LockRenderThreads();
    const int ok = root->ReloadScenery(file.GetString(), reload ? 0 : 1) ? 1 : 0;
    if (locked) scene->UnlockRenderThreads();
    return ok;
}

// The legacy 3D plot dialog of a model, its window made hidden with the
// desktop as parent.
CD3DPlotDialog* CreateD3DPlotDialog(Model* model, Plot* plot) {
    auto* dialog = new CD3DPlotDialog(model, nullptr);
    dialog->SetPlot(plot);
    if (!dialog->GetPlot() || !dialog->CreateHidden()) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

void DestroyD3DPlotDialog(CD3DPlotDialog* dialog) {
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}

// The GL plot dialog of a model's plot, its window made hidden with the
// desktop as parent; without a plot, the hidden scene-move handler.
CGLPlotDialog* CreateGLPlotDialog(Model* model, Plot* plot) {
    CWnd* desktop = plot ? CWnd::GetDesktopWindow() : nullptr;
    auto* dialog = new CGLPlotDialog(model, desktop);
    if (plot) dialog->SetPlot(plot, nullptr);
    if (!dialog->CreateHidden(desktop)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

void DestroyGLPlotDialog(CGLPlotDialog* dialog) {
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
}

CAnimationPlaybackDialog* CreatePlaybackDialog(Model* model) {
    CWnd* desktop = CWnd::GetDesktopWindow();
    auto* dialog = new CAnimationPlaybackDialog(model, desktop);
    if (!dialog->CreateModeless(desktop)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

// The orientation editor's "Edit Matrix": the matrix editor on the numbers.
int EditMatrixInEditor(CWnd* parent, const wchar_t* title, double* values, int rows, int columns) {
    CMatrixEditor editor(parent);
    editor.title.AssignWide(title);
    editor.SetSize(rows, columns);
    editor.SetValues(values);
    return static_cast<int>(editor.DoModal());
}

}  // namespace

void AddAnimationServices(ModelServices& services) {
    SetMatrixEditFn(&EditMatrixInEditor);
    services.glPlotInstallValueReader = [](Plot* plot) {
        if (GLPlot* gl = GLPlotOf(plot)) gl->InstallValueReader();
    };
    services.glPlotRemoveValueReader = [](Plot* plot) {
        if (GLPlot* gl = GLPlotOf(plot)) gl->RemoveValueReader();
    };
    services.glPlotRebindVariables = [](Plot* plot) {
        if (GLPlot* gl = GLPlotOf(plot)) gl->RebindVariables();
    };
    services.glPlotLoadScenery = &LoadScenery;
    services.glPlotCreateDefaultScenery = [](Plot* plot) {
        if (GLPlot* gl = GLPlotOf(plot)) gl->CreateDefaultScenery();
    };
    services.createD3DPlotDialog = &CreateD3DPlotDialog;
    services.d3dPlotDialogWindow = [](CD3DPlotDialog* dialog) { return dialog->GetSafeHwnd(); };
    services.d3dPlotDialogPlot = [](CD3DPlotDialog* dialog) { return dialog->GetPlot(); };
    services.destroyD3DPlotDialog = &DestroyD3DPlotDialog;
    services.postD3DPlotDialogPick = [](CD3DPlotDialog* dialog, WPARAM wParam, LPARAM lParam) {
        dialog->PostPickObject(wParam, lParam);
    };
    services.postD3DPlotDialogMove = [](CD3DPlotDialog* dialog, int plotId, int dx, int dy, int ctrl, int alt) {
        dialog->PostMove3DObject(plotId, dx, dy, ctrl, alt);
    };
    services.createGLPlotDialog = &CreateGLPlotDialog;
    services.glPlotDialogWindow = [](CGLPlotDialog* dialog) { return dialog->GetSafeHwnd(); };
    services.glPlotDialogPlot = [](CGLPlotDialog* dialog) { return dialog->GetPlot(); };
    services.setGLPlotDialogPlot = [](CGLPlotDialog* dialog, Plot* plot, Model* model) {
        dialog->SetPlot(plot, model);
    };
    services.destroyGLPlotDialog = &DestroyGLPlotDialog;
    services.postGLPlotDialogPick = [](CGLPlotDialog* dialog, WPARAM wParam, LPARAM lParam) {
        dialog->PostPickObject(wParam, lParam);
    };
    services.postGLPlotDialogMove = [](CGLPlotDialog* dialog, int plotId, int a, int b, int c, int d) {
        dialog->PostMove3DObjectNew(plotId, a, b, c, d);
    };
    services.moveGLPlotDialogSelection = [](CGLPlotDialog* dialog, int dx, int dy) {
        dialog->MoveSelectionWithMouse(dx, dy);
    };
    services.glPlotDialogMoveSetting = [](CGLPlotDialog* dialog) { return dialog->GetMoveSetting(); };
    services.refreshGLPlotDialog = [](CGLPlotDialog* dialog) { dialog->RefreshControls(); };
    services.createPlaybackDialog = &CreatePlaybackDialog;
    services.playbackDialogWindow = [](CAnimationPlaybackDialog* dialog) { return dialog->GetSafeHwnd(); };
    services.destroyPlaybackDialogWindow = [](CAnimationPlaybackDialog* dialog) {
        if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    };
    services.deletePlaybackDialog = [](CAnimationPlaybackDialog* dialog) { delete dialog; };
    services.dispatchPlaybackDialogMessages = [](CAnimationPlaybackDialog* dialog) {
        return dialog->DispatchPendingMessages();
    };
}
