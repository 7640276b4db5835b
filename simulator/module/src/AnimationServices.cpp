// What a model asks of the 3D animation plot, which lives above the model's
// areas, and the matrix editor the orientation editor opens.

#include "AnimationServices.h"

#include "dialogs/MatrixEditor.h"
#include "model/ModelServices.h"
#include "scene/GLBasicObject.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene_dialogs/GLOrientationVarEditDialog.h"

namespace {

GLPlot* GLPlotOf(Plot* plot) { return plot ? static_cast<GLPlot*>(plot->AsGLPlot()) : nullptr; }

int LoadScenery(Plot* plot, const MyString& file, int reload) {
    GLPlot* gl = GLPlotOf(plot);
    GLSceneWithPlotManager* scene = gl ? gl->GetScene() : nullptr;
    GLBasicObject* root = scene ? scene->GetRootFrame() : nullptr;
    if (!root || file.IsEmpty()) return 0;
    // The whole load (a failure's error text included) runs under the
    // render-thread locks, so no frame reads the scene meanwhile. The
    // bindings go first: the load deletes the frames it replaces with their
    // values, and the scene holds no value of them until the caller binds
    // the plot's values anew.
    const int locked = scene->LockRenderThreads();
    scene->ClearVariableBindings();
    const int ok = root->ReloadScenery(file.GetString(), reload ? 0 : 1) ? 1 : 0;
    if (locked) scene->UnlockRenderThreads();
    return ok;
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
}
