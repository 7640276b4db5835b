// The GL plot dialog's object commands: insert, properties, delete, the
// object clipboard, rename, the render check boxes, locks, Manipulate, keys,
// the spins, the rotation matrix variable, and picking and dragging in the
// plot's window.
//
// Every change of the scene holds the model's simulation lock and, inside
// it, the scene's render-thread locks; structural changes clear the plot's
// bindings before and bind them anew after, still under the lock. The plot
// is redrawn after the lock is let go.

#include <cfloat>

#include "GLPlotDialogLocks.h"
#include "app/FileFilters.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorLanguage.h"
#include "foundation/Configuration.h"
#include "foundation/PathLists.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/winapi.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLFrame.h"
#include "scene/GLLight.h"
#include "scene/GLLine.h"
#include "scene/GLManager.h"
#include "scene/GLPlot.h"
#include "scene/GLSTLFile.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLSphere.h"
#include "scene/GLSpiral.h"
#include "scene/GLSpring.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"
#include "scene/GLVariable.h"
#include "scene/GLVectorArrow.h"
#include "scene/GLWindowAndDC.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/GLPlotDialog.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/SceneSettings.h"

namespace {

using Maker = GLBasicObject* (*)(GLSceneWithPlotManager* scene, GLBasicObject* frame);

// Gives each class a creating function of one signature, so that InsertNewObject can take it as a
// plain pointer. T needs a constructor from scene and frame.
template <class T>
GLBasicObject* Make(GLSceneWithPlotManager* scene, GLBasicObject* frame) {
    return new T(scene, frame);
}

// The light type is a template argument rather than a parameter, because a Maker receives only the
// scene and the frame.
template <int type>
GLBasicObject* MakeLight(GLSceneWithPlotManager* scene, GLBasicObject* frame) {
    auto* light = new GLLight(scene, frame);
    light->SetLightType(type);
    return light;
}

// A cone is a cylinder without upper radius (kind and name stay those of
// the cylinder).
GLBasicObject* MakeCone(GLSceneWithPlotManager* scene, GLBasicObject* frame) {
    auto* cone = new GLCylinder(scene, frame);
    cone->UpperRadius = 0;
    return cone;
}

// The square binds its time to the variable "time" through the reader of
// the plot's scene.
GLBasicObject* MakeSquare(GLSceneWithPlotManager* scene, GLBasicObject* frame) {
    // The reader is declared before the scope that points to it. Locals are destroyed in reverse
    // order, so the scope ends first, and only after the constructor has run.
    GLValueVeltraReader reader(scene);
    GLValueReaderScope installed(&reader);
    return new GLSquare(scene, frame);
}

// Returns the string by value. A caller's c_str() is therefore valid only until the end of the
// full expression, which covers a MessageBox call but not a pointer kept for later.
std::wstring CommandText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

bool IsFileObject(const GLBasicObject* object) {
    return object && (object->GetKind() == GLBasicObject::kXFile || object->GetKind() == GLBasicObject::kSTLFile);
}

// The folders a 3D file is looked for in: the installation's "XFiles" and
// the experiment's folder (each left out when unknown).
void GeometryFolders(Model* model, MyString& geometryFolder, MyString& experimentFolder) {
    // When no folder call is set or the model is null, experimentFolder stays as the caller passed
    // it, so callers hand in an empty string. A failed call empties it, so that no partial path is
    // used.
    geometryFolder = SceneGeometryFilesFolder();
    if (auto folder = GetSceneDialogModelCalls().experimentDirectory; folder && model) {
        if (!folder(model, experimentFolder)) experimentFolder.Empty();
    }
}

}  // namespace

GLSceneWithPlotManager* CGLPlotDialog::PlotScene() const { return m_plot ? m_plot->GetScene() : nullptr; }

// Drawing goes through the model's call table; without an entry there, or without a plot, nothing
// happens.
void CGLPlotDialog::DrawPlot(GLPlot* plot) {
    if (!plot) return;
    if (auto draw = GetSceneDialogModelCalls().drawPlotObject) draw(m_model, plot);
}

// True means refused, with the message already shown. Callers test it last in their condition, so
// the message appears only when the lock, the plot and a selection are there.
bool CGLPlotDialog::RefuseUnlessFrame() {
    if (m_selectedObject && m_selectedObject->GetKind() == GLBasicObject::kFrame) return false;
    MessageBox(CommandText(L"IDS_ONLY_OBJECT_IN_REF_FRAMES", L"Can only insert objects in reference frames").c_str(),
               CommandText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK | MB_ICONWARNING);
    return true;
}

// Takes over the object: either the tree accepts it or it is deleted here. Callers must not touch
// the pointer afterwards.
void CGLPlotDialog::AddToTree(GLBasicObject* object) {
    // The tree's selection notification writes the controls into the frame
    // and loads the new object.
    if (m_objectTree.InsertUnderSelection(object)) return;
    // The destructor runs with the render threads held, just as the constructors do.
    GLRenderThreadsHeld held(PlotScene());
    delete object;
}

// Common course of the insert commands except the 3D file. A return inside the locked block leaves
// the whole method, so a refused insert neither redraws nor opens the property sheet.
void CGLPlotDialog::InsertNewObject(Maker make) {
    {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_plot || !m_selectedObject || RefuseUnlessFrame()) return;
        // Cleared only after the last check that can return; an earlier clear would leave the plot
        // unbound on a refusal.
        m_plot->ClearGLPlotBindings();
        GLBasicObject* object = nullptr;
        {
            // The render locks cover only the construction. They are let go before AddToTree,
            // which takes them itself if it has to delete the object.
            GLRenderThreadsHeld held(PlotScene());
            object = make(PlotScene(), m_selectedObject);
        }
        if (object) AddToTree(object);
        m_plot->RebindVariables();
    }
    // By now the tree has moved the selection to the new object, so the steps from here on, the
    // property sheet included, work on that object and no longer on the frame.
    DrawPlot();
    ApplyDialogToObject();
    LoadSelectedObject(FALSE);
    OnObjectProperties();
}

void CGLPlotDialog::OnInsertCamera() { InsertNewObject(&Make<GLCamera>); }
void CGLPlotDialog::OnInsertFrame() { InsertNewObject(&Make<GLFrame>); }
// The template argument is the code given to SetLightType: 1 ambient, 2 point, 3 spot, 4
// directional, 5 parallel point. The commands do not stand in the order of these codes.
void CGLPlotDialog::OnInsertAmbientLight() { InsertNewObject(&MakeLight<1>); }
void CGLPlotDialog::OnInsertSpotLight() { InsertNewObject(&MakeLight<3>); }
void CGLPlotDialog::OnInsertDirectionalLight() { InsertNewObject(&MakeLight<4>); }
void CGLPlotDialog::OnInsertPointLight() { InsertNewObject(&MakeLight<2>); }
void CGLPlotDialog::OnInsertParallelPointLight() { InsertNewObject(&MakeLight<5>); }
void CGLPlotDialog::OnInsertCylinder() { InsertNewObject(&Make<GLCylinder>); }
void CGLPlotDialog::OnInsertCone() { InsertNewObject(&MakeCone); }
void CGLPlotDialog::OnInsertCube() { InsertNewObject(&Make<GLCube>); }
void CGLPlotDialog::OnInsertSquare() { InsertNewObject(&MakeSquare); }
void CGLPlotDialog::OnInsertCircle() { InsertNewObject(&Make<GLCircle>); }
void CGLPlotDialog::OnInsertSphere() { InsertNewObject(&Make<GLSphere>); }
void CGLPlotDialog::OnInsertSpring() { InsertNewObject(&Make<GLSpring>); }
void CGLPlotDialog::OnInsertLine() { InsertNewObject(&Make<GLLine>); }
void CGLPlotDialog::OnInsertSpiral() { InsertNewObject(&Make<GLSpiral>); }
void CGLPlotDialog::OnInsertTorus() { InsertNewObject(&Make<GLTorus>); }
void CGLPlotDialog::OnInsertVector() { InsertNewObject(&Make<GLVectorArrow>); }

// Follows the course of InsertNewObject, with the file choice between the checks and the first
// change. The simulation lock stays held while the file dialog is open.
void CGLPlotDialog::OnInsert3DFile() {
    {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_plot || !m_selectedObject || RefuseUnlessFrame()) return;
        MyString geometryFolder, experimentFolder;
        GeometryFolders(m_model, geometryFolder, experimentFolder);
        // The dialog starts in the first of the folders that exists; the
        // process's working folder stays (the model threads share it).
        MyArray<MyString*> starts;
        // The array holds pointers to the local strings, so these must outlive it. The
        // installation's folder comes first here, while the prefix list further down begins with
        // the experiment's folder.
        if (!geometryFolder.IsEmpty()) starts.Add(&geometryFolder);
        if (!experimentFolder.IsEmpty()) starts.Add(&experimentFolder);
        MyString initial;
        DirectoryOfPathInList(MyString(), starts, initial);
        CFileDialog chooser(TRUE, L"*.stl", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetObjectFileFilter(),
                            this);
        // The dialog structure keeps only the pointer, so the string must live until DoModal
        // returns. Without a folder the member stays unset and the system chooses the start.
        if (!initial.IsEmpty()) chooser.m_ofn.lpstrInitialDir = initial.Text();
        if (chooser.DoModal() != IDOK) return;
        // A file inside the experiment's folder or the installation's
        // geometry files is kept relative to it.
        MyString name(chooser.GetPathName().GetString());
        MyArray<MyString*> prefixes;
        if (!experimentFolder.IsEmpty()) prefixes.Add(&experimentFolder);
        if (!geometryFolder.IsEmpty()) prefixes.Add(&geometryFolder);
        RemoveDirectoryPrefix(name, prefixes);
        // Cancelling the file dialog has already returned above, so the bindings are cleared only
        // when an object will really be inserted.
        m_plot->ClearGLPlotBindings();
        GLSTLFile* file = nullptr;
        {
            CWaitCursor wait;
            // Creation, file name and release happen under one hold, so that no frame is drawn
            // with an object that is only partly set up.
            GLRenderThreadsHeld held(PlotScene());
            file = new GLSTLFile(PlotScene(), m_selectedObject);
            file->SetFileName(name);
            // The geometry is read from the file when it is next needed.
            file->ReleaseGLResources();
        }
        AddToTree(file);
        m_plot->RebindVariables();
    }
    {
        // The release above puts off reading the geometry, so this draw may be what reads the
        // file; hence the wait cursor.
        CWaitCursor wait;
        DrawPlot();
    }
    ApplyDialogToObject();
    LoadSelectedObject(FALSE);
    OnObjectProperties();
}

// Shows the modal property sheet for the selected object, without taking the lock here while it is
// open. The lock is taken once the sheet has closed, and the selection is tested again because it
// may have changed meanwhile.
void CGLPlotDialog::OnObjectProperties() {
    if (!m_selectedObject) return;
    CD3DObjectPropertySheet sheet(CommandText(L"IDS_VISUAL_OBJECT_PROPS", L"Visual Object Properties").c_str(), this,
                                  0);
    if (!sheet.AddGLObjectPages(m_selectedObject, m_plot, m_model)) return;
    const bool accepted = sheet.DoModal() == IDOK;
    bool applied = false;
    {
        // What the sheet changed reaches the scene under the lock; while a
        // run is busy nothing is applied.
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_selectedObject) return;
        // After Cancel the orientation and the bindings stay as they are, but the tree item of a
        // file object is still rebuilt below.
        if (accepted) {
            CWaitCursor wait;
            if (m_plot) m_plot->ClearGLPlotBindings();
            {
                GLRenderThreadsHeld held(PlotScene());
                m_selectedObject->UpdateOrientation(true);
            }
            if (m_plot) m_plot->RebindVariables();
            applied = true;
        }
        // A 3D file's parts may have changed with its file.
        if (IsFileObject(m_selectedObject)) m_objectTree.RebuildSelectedItem();
    }
    // Only an accepted sheet gets past this line. A refused lock has already returned, so the
    // deselection and the full reload follow real changes only.
    if (!applied) return;
    // Cleared before the calls below, so that they do not start from the selection the sheet was
    // opened for.
    m_selectedObject = nullptr;
    if (m_plot) {
        DeselectAllObjects();
        DrawPlot();
    }
    LoadSelectedObject(TRUE);
}

// A result of 0 lets the tree go on with its own handling of the double click.
void CGLPlotDialog::OnTreeDoubleClick(NMHDR*, LRESULT* result) {
    OnObjectProperties();
    if (result) *result = 0;
}

// The selection is tested before the lock, so an idle command does not take it. The tree's answer
// is not looked at: even if it refuses, the variables are bound again and the plot is redrawn.
void CGLPlotDialog::OnDeleteObject() {
    if (!m_selectedObject) return;
    {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_plot) return;
        m_plot->ClearGLPlotBindings();
        // The top frame is refused by the tree with its own message.
        m_objectTree.DeleteSelectedObject();
        m_plot->RebindVariables();
    }
    DrawPlot();
    ApplyDialogToObject();
    LoadSelectedObject(FALSE);
}

// Writes the selected object as XML text into the dialog's own buffer. The enclosing Scenery3D
// element is the one OnPasteObject searches for, so the two names must stay equal.
void CGLPlotDialog::CopySelectedObject() {
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held() || !m_selectedObject) return;
    // Bound values are read while no frame renews them.
    GLRenderThreadsHeld held(PlotScene());
    // Emptied only after the checks, so a copy that cannot start keeps the earlier contents.
    m_copyBuffer.Empty();
    int depth = 0;
    AppendXmlStartTag(m_copyBuffer, L"Scenery3D", depth);
    m_selectedObject->WriteOldXMLElement(m_copyBuffer, depth);
    AppendXmlEndTag(m_copyBuffer, L"Scenery3D", depth);
}

void CGLPlotDialog::OnCopyObject() { CopySelectedObject(); }

void CGLPlotDialog::OnCutObject() {
    // The copy must come first, since the buffer is text written from the object while it still
    // exists.
    CopySelectedObject();
    OnDeleteObject();
}

// Reads the buffer back and creates the object under the selected one. The buffer is not emptied,
// so the same text can be pasted repeatedly.
void CGLPlotDialog::OnPasteObject() {
    {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_selectedObject) return;
        XMLDocument document;
        if (m_copyBuffer.IsEmpty() || !document.LoadString(m_copyBuffer.Text())) return;
        const XMLSection* scenery = document.FindSection(L"Scenery3D");
        // GetNextSection walks the sections by this position. Without a Scenery3D section the
        // pointer is null and only the reload at the end runs.
        int position = 0;
        // Only the first object of the text is pasted.
        if (const XMLSection* first = scenery ? scenery->GetNextSection(position) : nullptr) {
            // The reader binds the new object's values to the plot's
            // variables as they are read.
            GLValueVeltraReader reader(PlotScene());
            GLBasicObject* child = nullptr;
            {
                // The reader and the render locks are in force only while the child is created;
                // both have ended before the tree is changed.
                GLValueReaderScope installed(&reader);
                GLRenderThreadsHeld held(PlotScene());
                child = m_selectedObject->CreateChildFromOldXML(first);
            }
            if (!child) return;
            AddToTree(child);
        }
    }
    LoadSelectedObject(FALSE);
}

// The command depends on the dialog's buffer alone; the Windows clipboard plays no part.
void CGLPlotDialog::OnUpdatePaste(CCmdUI* ui) {
    if (ui) ui->Enable(m_copyBuffer.IsEmpty() ? FALSE : TRUE);
}

// Only starts the editing; the typed name arrives in OnEndLabelEdit.
void CGLPlotDialog::OnRenameObject() { m_objectTree.EditSelectedLabel(); }

void CGLPlotDialog::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    // The tree keeps no typed text itself: the item shows the object's name.
    if (result) *result = 0;
    // The result is already 0 at this point, so every early return also makes the tree drop the
    // typed text.
    SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held() || !m_selectedObject || !header) return;
    const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
    // No text: the edit was cancelled. Any text is taken, the empty one too.
    if (!info->item.pszText) return;
    {
        GLRenderThreadsHeld held(PlotScene());
        m_selectedObject->SetName(MyString(info->item.pszText));
    }
    // The item text is taken anew after the name is set and the render locks are let go; otherwise
    // the tree would go on showing the old name.
    m_objectTree.UpdateSelectedItemText();
}

// The argument chooses the flag: 0 the reference frame, 1 solo, anything else hidden. Holding Ctrl
// during the click passes the change on as recursive.
void CGLPlotDialog::ApplyRenderFlag(int which) {
    // Brings the clicked check box into its member; without it the switch below would use the
    // former state.
    UpdateData(TRUE);
    const bool recursive = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (m_selectedObject) {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (lock.Held()) {
            GLRenderThreadsHeld held(PlotScene());
            switch (which) {
            case 0:
                m_selectedObject->SetShowReferenceFrame(m_showFrame, recursive);
                break;
            case 1:
                // Only 1 counts as on. The undetermined state of a three-state check box, 2, thus
                // becomes 0, here and for hidden.
                m_selectedObject->SetDrawSolo(m_solo == 1 ? 1 : 0, recursive);
                break;
            default:
                m_selectedObject->SetDrawHidden(m_hidden == 1 ? 1 : 0, recursive);
                break;
            }
        }
    }
    // These two run even when nothing is selected or the lock was refused.
    ApplyDialogToObject();
    LoadSelectedObject(TRUE);
}

void CGLPlotDialog::OnShowFrame() { ApplyRenderFlag(0); }
void CGLPlotDialog::OnDrawSolo() { ApplyRenderFlag(1); }
void CGLPlotDialog::OnDrawHidden() { ApplyRenderFlag(2); }

void CGLPlotDialog::OnLockButton() {
    // The controls are written to the object before it is loaded again; in the other order the
    // load could overwrite entries not yet applied.
    ApplyDialogToObject();
    LoadSelectedObject(TRUE);
}

void CGLPlotDialog::OnManipulate() {
    // The new state of the Manipulate box must be in its member before the load and the layout
    // run. Unlike OnLockButton, nothing is applied to the object here.
    UpdateData(TRUE);
    LoadSelectedObject(TRUE);
    m_layout.RedrawLayout();
}

void CGLPlotDialog::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_CONTROL) m_ctrlDown = 1;
    if (key == VK_MENU) m_altDown = 1;
    // With Manipulate on, any key reads the pages again and redraws. If the lock is refused, the
    // controls are only refreshed from the members as they stand.
    if (m_manipulate == 1) {
        {
            SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
            if (lock.Held()) ReadPages();
        }
        UpdateData(FALSE);
        DrawPlot();
    }
    // Hands the key message on to the default handling, whether or not it was used here.
    Default();
}

void CGLPlotDialog::OnKeyUp(UINT key, UINT, UINT) {
    if (key == VK_CONTROL) m_ctrlDown = 0;
    if (key == VK_MENU) m_altDown = 0;
    Default();
}

void CGLPlotDialog::OnSpinValue(UINT id, NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    // The spin ids must be consecutive from kFirstSpin: offsets 0 to 2 are the position, 3 to 5
    // the orientation and 6 the Euler parameter. Other ids are ignored.
    const int index = static_cast<int>(id) - kFirstSpin;
    if (index < 0 || index >= 7 || !header) return;
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // Only the direction of the step is kept: an iDelta of -1 or -5 gives 9, 0 gives 10, and 1 or
    // 5 gives 11.
    int position = change->iDelta < 0 ? 9 : (change->iDelta == 0 ? 10 : 11);
    // The number typed into the box is the one stepped.
    UpdateData(TRUE);
    // The order here must match the order of the spin ids, because the same index also selects the
    // entry in m_spins.
    double* values[7] = {&m_position.rows[0].number,    &m_position.rows[1].number,
                         &m_position.rows[2].number,    &m_orientation.rows[0].number,
                         &m_orientation.rows[1].number, &m_orientation.rows[2].number,
                         &m_eulerParameter.number};
    // X steps without a smallest step, the others by at least 0.01.
    const double smallest = index == 0 ? 0.0 : 0.01;
    // The two DBL_MAX limits leave the number practically unbounded.
    SpinStepValue(*values[index], position, &m_spins[index], -DBL_MAX, DBL_MAX, smallest, 1.0);
    // The stepped number has to reach the box before the dialog is applied to the object.
    UpdateData(FALSE);
    ApplyDialogToObject();
}

void CGLPlotDialog::OnChooseRotationMatrix() {
    UpdateData(TRUE);
    {
        // One lock from the choice to the rebinding: the bindings never stay
        // cleared, and the position is written under the lock.
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_plot || !m_selectedObject) return;
        auto popup = GetSceneDialogModelCalls().popupVariablesDialog;
        MyString chosen;
        double* values = nullptr;
        int rows = 0, columns = 0;
        // Leaves before anything is cleared when the call is not set or no variable was chosen.
        if (!popup || !popup(m_model, m_matrixVariable, chosen, &values, &rows, &columns)) return;
        // From here on every way out must bind the variables again, which is why the size refusal
        // below does so before it returns.
        m_plot->ClearGLPlotBindings();
        // Both dimensions must fit: a 3x4 matrix matches neither case and is refused.
        const bool square3 = rows == 3 && columns == 3, square4 = rows == 4 && columns == 4;
        if (!square3 && !square4) {
            MessageBox(CommandText(L"IDS_MUST_SELECT_SIZE_MATRIX_FOR_ROTATION",
                                   L"Must select a [3x3] or [4x4] matrix for Rotation Matrix")
                           .c_str(),
                       CommandText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK);
            m_plot->RebindVariables();
            return;
        }
        // The new name is taken only once the size is accepted; a refused choice keeps the former
        // variable.
        m_matrixVariable.AssignWide(chosen.Text());
        // The test of square4 comes first, so the question is not asked for a 3x3 matrix, which
        // has no fourth column to take a position from.
        if (square4 && MessageBox(CommandText(L"IDS_POS_FROM_MATRIX_QUESTION",
                                              L"Do you wish to use the position information from the matrix too?")
                                      .c_str(),
                                  CommandText(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(),
                                  MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The fourth column of a 4x4 transform holds the translation, and the indices count
            // from 1. A chosen matrix T gives T[1,4], T[2,4] and T[3,4] for X, Y and Z.
            static const wchar_t* const kColumn[3] = {L"%s[1,4]", L"%s[2,4]", L"%s[3,4]"};
            for (int i = 0; i < 3; ++i) {
                m_position.rows[i].kind = 0;
                m_position.rows[i].name.Format(kColumn[i], chosen.Text());
            }
            UpdateData(FALSE);
            // Held until the end of this block, so the render locks are released before the
            // variables are bound again.
            GLRenderThreadsHeld held(PlotScene());
            ApplyPosition();
        }
        m_plot->RebindVariables();
    }
    // Needed for a 3x3 matrix or a No to the question, where the controls have not yet been given
    // the new variable name.
    UpdateData(FALSE);
    ApplyDialogToObject();
    LoadSelectedObject(FALSE);
}

LRESULT CGLPlotDialog::OnPickObject(WPARAM wParam, LPARAM lParam) {
    CScenePlotDialog::OnPickObject(wParam, lParam);
    bool inViewport = false;
    GLPlot* plot = nullptr;
    {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held()) return 1;
        // Remembered under the lock, so that the draw after it concerns the plot that was clicked,
        // even if the member changes in between.
        plot = m_plot;
        GLManager* manager = m_plot ? m_plot->GetGLManager() : nullptr;
        GLWindowAndDC* window = manager && GetSafeHwnd() && IsWindowVisible() ? manager->GetWindow(0) : nullptr;
        // The casts through int keep the sign: a parameter of 0xFFFFFFFF becomes -1 and not
        // 4294967295.
        const MyPoint point(static_cast<double>(static_cast<int>(wParam)), static_cast<double>(static_cast<int>(lParam)));
        if (window && window->GetViewPortAt(point, 0)) {
            inViewport = true;
            // Saved before the selection changes, since selecting another object may alter the
            // member. If it was on, it is set to 1 again below.
            const int manipulate = m_manipulate;
            if (GLBasicObject* picked = manager->PickObject(0, point)) {
                m_objectTree.SelectObjectItem(picked);
                if (manipulate != 0) {
                    m_manipulate = 1;
                    UpdateData(FALSE);
                }
            }
        }
    }
    // A click inside the viewport redraws even when it hit no object; one outside does not.
    if (inViewport) DrawPlot(plot);
    return 1;
}

LRESULT CGLPlotDialog::OnMove3DObjectNew(WPARAM wParam, LPARAM lParam) {
    CScenePlotDialog::OnSceneMove(wParam, lParam);
    const int x = SceneMoveCoordinate(LOWORD(lParam)), y = SceneMoveCoordinate(HIWORD(lParam));
    // wParam packs two flags: 2 or more sets the second, and the rest sets the first. So 1 gives
    // first 1 and second 0, 2 gives 0 and 1, and 3 gives 1 and 1.
    const int second = wParam >= 2 ? 1 : 0;
    const int first = (wParam >= 2 ? wParam - 2 : wParam) != 0 ? 1 : 0;
    bool redraw = false;
    GLPlot* plot = nullptr;
    {
        SceneDialogLock lock(m_model, true, SIMULATION_DIALOG_SOURCE);
        if (!lock.Held() || !m_plot) return 1;
        plot = m_plot;
        // With Manipulate off, the drag is passed on as rotation only.
        const int rotateOnly = m_manipulate == 0 ? 1 : 0;
        // A first answer other than 0 only began the drag.
        int answer = m_plot->OnSceneCommand3D(x, y, first, second, rotateOnly);
        // The same point is sent a second time, so that the message that begins a drag also takes
        // effect. The pages are read again only if the final answer is 0.
        if (answer) answer = m_plot->OnSceneCommand3D(x, y, first, second, rotateOnly);
        if (!answer) {
            ReadPages();
            UpdateData(FALSE);
        }
        // Read while the lock is still held; the drawing itself waits until after it.
        redraw = m_plot->IsRedrawPending() != 0;
    }
    if (redraw) DrawPlot(plot);
    return 1;
}
