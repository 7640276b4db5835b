// The GL plot dialog's scenery files, cameras and scene-wide commands: Load
// Scene, Save Scene, General Properties, Next Camera, Select Camera in Tree
// and Create AVI File.
//
// A scenery file is UTF-8 text with CR LF line ends: the XML declaration and
// a "Scenery3D" element holding one object in the older form.

#include <string>

#include "GLPlotDialogLocks.h"
#include "app/FileFilters.h"
#include "base/SimulatorLanguage.h"
#include "foundation/XMLFunctions.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLManager.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLVariable.h"
#include "scene_dialogs/GLGeneralPropertiesDialog.h"
#include "scene_dialogs/GLPlotDialog.h"
#include "scene_dialogs/SceneDialogModel.h"

namespace {

std::wstring SceneryText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

}  // namespace

std::string CGLPlotDialog::SceneryFileBytes(GLBasicObject& object) {
    MyString section;
    int depth = 1;
    object.WriteOldXMLElement(section, depth);
    MyString text;
    GetXmlHeader(text);
    depth = 0;
    AppendXmlStartTag(text, L"Scenery3D", depth);
    text.Append(section);
    AppendXmlEndTag(text, L"Scenery3D", depth);
    const std::string lines = platform::WideToUtf8(text.Text());
    std::string bytes;
    bytes.reserve(lines.size() + lines.size() / 16);
    for (char c : lines) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

void CGLPlotDialog::OnLoadScene() {
    {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held()) return;
        CFileDialog chooser(TRUE, L"*.scn", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetSceneryFileFilter(),
                            this);
        if (chooser.DoModal() != IDOK || !m_selectedObject) return;
        const std::wstring path = chooser.GetPathName().GetString();
        // Values bound to names in the file become values bound to the
        // plot's variables as they are read.
        GLValueVeltraReader reader(PlotScene());
        GLBasicObject* frame = nullptr;
        {
            GLValueReaderScope installed(&reader);
            frame = m_selectedObject->LoadScenery(path.c_str(), 1);
        }
        if (frame) m_objectTree.RebuildSelectedItem();
    }
    LoadSelectedObject(FALSE);
}

void CGLPlotDialog::OnSaveScene() {
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held() || !m_selectedObject) return;
    std::wstring question = SceneryText(
        L"IDS_SAVING_SCENERY_QUESTION",
        L"Do you wish to save the whole scenery?\n\n('no' saves the selected scenery part).\n\n\nCareful, this does "
        L"not save the experiment itself!");
    const int answer = MessageBox(question.c_str(), SceneryText(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(),
                                  MB_YESNO | MB_ICONQUESTION);
    GLSceneWithPlotManager* scene = PlotScene();
    GLBasicObject* object = answer == IDYES && scene ? scene->GetRootFrame() : m_selectedObject;
    if (!object) return;
    CFileDialog chooser(FALSE, L"*.scn", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetSceneryFileFilter(),
                        nullptr);
    if (chooser.DoModal() != IDOK) return;
    std::string bytes;
    {
        // Bound values are read while no frame renews them.
        GLRenderThreadsHeld held(scene);
        bytes = SceneryFileBytes(*object);
    }
    // Written beside the file and renamed over it: a failed write keeps the
    // old file whole.
    const std::string path = platform::WideToFileName(chooser.GetPathName().GetString());
    if (!platform::WriteFileAtomic(path, bytes)) {
        if (auto log = GetSceneDialogModelCalls().logError; log && m_model)
            log(m_model, SceneryText(L"IDS_ERROR_WRITING_FILE", L"Error writing file").c_str());
    }
}

void CGLPlotDialog::OnGeneralProperties() {
    if (!m_selectedObject) return;
    // The settings dialog applies what it changes itself, under this lock.
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return;
    CGLGeneralPropertiesDialog dialog(m_model, m_plot, this);
    dialog.DoModal();
}

void CGLPlotDialog::OnNextCameraButton() {
    {
        SceneDialogLock lock(m_model, false, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_plot) return;
        GLCamera* camera = nullptr;
        {
            // The viewports' cameras change while no frame reads them.
            GLRenderThreadsHeld held(PlotScene());
            m_plot->NextCamera();
            // The scene takes the camera its window now shows at once, not
            // only when the window next draws.
            GLSceneWithPlotManager* scene = PlotScene();
            GLManager* manager = m_plot->GetGLManager();
            if (GLCamera* shown = manager ? manager->GetActiveCameraOfWindow(m_plot->GetWindowIndex(),
                                                                             m_plot->GetSceneIndex())
                                          : nullptr;
                shown && scene)
                scene->SetActiveCamera(shown);
            if (scene) camera = scene->GetActiveCamera();
        }
        if (camera) m_objectTree.SelectObjectItem(camera);
    }
    DrawPlot();
}

void CGLPlotDialog::OnSelectCameraInTree() {
    SceneDialogLock lock(m_model, false, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return;
    GLSceneWithPlotManager* scene = PlotScene();
    GLCamera* camera = nullptr;
    if (scene) {
        // The window's drawing sets the active camera too.
        GLRenderThreadsHeld held(scene);
        camera = scene->GetActiveCamera();
    }
    if (camera) {
        m_objectTree.SelectObjectItem(camera);
        return;
    }
    MessageBox(SceneryText(L"IDS_NO_SELECTED_CAMERA", L"No selected camera found").c_str(),
               SceneryText(L"IDS_VELTRA_MESSAGE", L"Veltra Message").c_str(), MB_OK);
}

void CGLPlotDialog::OnCreateAVI() {
    const SceneDialogModelCalls& calls = GetSceneDialogModelCalls();
    if (!m_model || !calls.createMovieFrom3DPlot || !calls.plotManagerHandle) return;
    calls.createMovieFrom3DPlot(m_model, PlotManagerGetPlotIdOfPlot(calls.plotManagerHandle(m_model), m_plot));
}
