// What a model asks of the 3D animation plot and the movie recorder, which
// live above the model's areas.

#include "AnimationServices.h"

#include "animation/GLOrientationVarEditDialog.h"
#include "dialogs/MatrixEditor.h"
#include "legacy_animation/D3DAviCreator.h"
#include "legacy_animation/D3DPlotDialog.h"
#include "model/ModelServices.h"
#include "platform/image.h"
#include "scene/GLBasicObject.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/RayTracer.h"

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

int RecordMovie(PlotManager* manager, Plot* plot, Model* model, HWND window) {
    D3DAviCreator recorder(manager, plot, model, window);
    return recorder.CreateMovie();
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
    services.glPlotRayTrace = [](Plot* plot, int antialias, int depth, platform::Image& image, int width,
                                 int height) {
        GLPlot* gl = GLPlotOf(plot);
        return gl ? gl->RayTraceToImage(antialias, depth, image, width, height) : 0;
    };
    services.setRayTraceProgressCallback = [](int context, int (*callback)(int, double)) {
        SetRayTraceProgressCallback(context, callback);
    };
    services.recordMovie = &RecordMovie;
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
}
