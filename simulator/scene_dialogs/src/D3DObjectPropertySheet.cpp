// The object property sheet of the 3D dialogs.

#include "scene_dialogs/D3DObjectPropertySheet.h"

#include "base/SimulatorLanguage.h"
#include "foundation/LanguageToggle.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DVectorArrow.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCylinder.h"
#include "scene/GLLight.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene/GLVectorArrow.h"
#include "scene_dialogs/D3DColorPropertyPage.h"
#include "scene_dialogs/SceneDialogModel.h"

// Builds a property sheet for one scene object, legacy or GL, and carries its pages' reads and
// writes to that object under lock. The caller first fills the sheet through AddD3DObjectPages or
// AddGLObjectPages, which store the object, its plot and the model and then add the pages that
// suit the object's kind; DoModal comes after that. Pages hold a pointer to the sheet and pass
// their work back as callbacks to ReadObject and WriteObject, then ask ApplyChanges to bring the
// picture up to date. The write path depends on whether the GL plot has a scene: with one, its
// render threads and bindings are handled too, and without one the legacy plot is rebound.
CD3DObjectPropertySheet::CD3DObjectPropertySheet(LPCWSTR caption, CWnd* parent, UINT firstPage)
    : CPropertySheet(caption, parent, firstPage) {}

// The pages in colorPages are made with new and belong to the sheet, while the other pages are
// added by the address of a member. The loop takes each slot by reference, so it clears the slot
// itself and not a copy.
CD3DObjectPropertySheet::~CD3DObjectPropertySheet() {
    for (CD3DColorPropertyPage*& page : colorPages) {
        delete page;
        page = nullptr;
    }
}

// Deletes whatever page the slot held before, so a pointer handed out earlier for that slot is
// dead after the call. Nothing here takes the old page off the sheet, so a slot must not be asked
// for again while its page is still on it. The sheet keeps ownership of the returned page.
CD3DColorPropertyPage* CD3DObjectPropertySheet::NewColorPage(int slot, const wchar_t* titleKey,
                                                             const wchar_t* english) {
    delete colorPages[slot];
    // The title stays in a local so that the pointer from c_str() is valid for the whole
    // constructor call. With no key, the page gets a null title.
    const std::wstring title = titleKey ? SimulatorMessage(titleKey, english) : std::wstring();
    colorPages[slot] = new CD3DColorPropertyPage(titleKey ? title.c_str() : nullptr);
    return colorPages[slot];
}

// The object bound to the page need not be the sheet's own object: the arrow's color pages are
// bound to its parts. The member model must be set before this runs, which is why the callers
// store it first. CPropertySheet keeps only the pointer, so the page has to live as long as the
// sheet shows it.
void CD3DObjectPropertySheet::AddBoundPage(CD3DObjectPage* page, D3DBasicObject* of) {
    page->SetObject(of, model, this);
    CPropertySheet::AddPage(page);
}

void CD3DObjectPropertySheet::AddBoundPage(CD3DObjectPage* page, GLBasicObject* of) {
    page->SetObject(of, model, this);
    CPropertySheet::AddPage(page);
}

// The order of the calls is the order of the tabs. With texture set the sheet gets seven pages,
// and without it six. Color slot 0 is used up here, so a kind that goes through this method must
// not ask for that slot again.
void CD3DObjectPropertySheet::AddLegacyMeshPages(CD3DObjectPage* own, D3DBasicObject* of, bool texture) {
    AddBoundPage(own, of);
    AddBoundPage(&m_scalingPage, of);
    AddBoundPage(NewColorPage(0, nullptr, nullptr), of);
    AddBoundPage(&m_meshPage, of);
    if (texture) AddBoundPage(&m_texturePage, of);
    AddBoundPage(&m_materialPage, of);
    AddBoundPage(&m_duplicationPage, of);
}

// Six pages: there is no mesh page as on the legacy side, and the material page is the GL one.
void CD3DObjectPropertySheet::AddGLMeshPages(CD3DObjectPage* own, GLBasicObject* of) {
    AddBoundPage(own, of);
    AddBoundPage(&m_scalingPage, of);
    AddBoundPage(NewColorPage(0, nullptr, nullptr), of);
    AddBoundPage(&m_texturePage, of);
    AddBoundPage(&m_glMaterialPage, of);
    AddBoundPage(&m_duplicationPage, of);
}

// Returns 1 when the sheet has at least one page and 0 otherwise, so a caller can tell whether
// there is anything to show. The members are stored before the null test, so a null object still
// leaves the plot and model of this call in place but adds no page.
int CD3DObjectPropertySheet::AddD3DObjectPages(D3DBasicObject* value, D3DPlot* owner, Model* of) {
    object = value;
    plot = owner;
    model = of;
    plotManager = ModelPlotManager(of);
    if (!object) return 0;
    switch (object->GetKind()) {
    case kD3DKindFrame:
        // A frame without a parent gets no pages, so on an otherwise empty sheet the result is 0.
        if (!object->GetParent()) break;
        AddBoundPage(&m_framePage, object);
        // SetFrame points the page at the frame's own scale, whereas the SetObject that
        // AddBoundPage would lead to looks for the scale of a mesh.
        m_scalingPage.SetFrame(object, model, this);
        CPropertySheet::AddPage(&m_scalingPage);
        AddBoundPage(&m_duplicationPage, object);
        break;
    case kD3DKindXFile:
        AddLegacyMeshPages(&m_xFilePage, object, true);
        break;
    case kD3DKindXFileChild:
        AddLegacyMeshPages(&m_xFileChildPage, object, true);
        break;
    case kD3DKindCube:
        AddLegacyMeshPages(&m_cubePage, object, true);
        break;
    case kD3DKindCylinder:
        AddLegacyMeshPages(&m_cylinderPage, object, true);
        break;
    case kD3DKindCone:
        AddLegacyMeshPages(&m_conePage, object, true);
        break;
    case kD3DKindSquare:
        AddLegacyMeshPages(&m_squarePage, object, true);
        break;
    case kD3DKindCircle:
        AddLegacyMeshPages(&m_circlePage, object, true);
        break;
    case kD3DKindSphere:
        AddLegacyMeshPages(&m_spherePage, object, true);
        break;
    case kD3DKindTorus:
        AddLegacyMeshPages(&m_torusPage, object, true);
        break;
    case kD3DKindSpiral:
        AddLegacyMeshPages(&m_spiralPage, object, true);
        break;
    // The beam is the one mesh kind here that is shown without the texture page.
    case kD3DKindBeam:
        AddLegacyMeshPages(&m_beamPage, object, false);
        break;
    // The arrow's color is that of two parts, so slots 0 and 1 hold one page each, bound to the
    // cylinder and to the cone. The first and last pages are bound to the arrow as a whole.
    case kD3DKindVectorArrow: {
        auto* arrow = static_cast<D3DVectorArrow*>(object);
        AddBoundPage(&m_vectorArrowPage, object);
        AddBoundPage(NewColorPage(0, L"IDS_CYLINDER_COLOR", L"Cylinder Color"),
                     static_cast<D3DBasicObject*>(arrow->GetCylinder()));
        AddBoundPage(NewColorPage(1, L"IDS_CONE_COLOR", L"Cone Color"),
                     static_cast<D3DBasicObject*>(arrow->GetCone()));
        AddBoundPage(&m_duplicationPage, object);
        break;
    }
    case kD3DKindLine:
        AddBoundPage(&m_linePage, object);
        AddBoundPage(NewColorPage(0, nullptr, nullptr), object);
        AddBoundPage(&m_meshPage, object);
        AddBoundPage(&m_texturePage, object);
        AddBoundPage(&m_materialPage, object);
        AddBoundPage(&m_duplicationPage, object);
        // The line's scale is its points': the page knows the line, the sheet
        // does not show it.
        m_scalingPage.SetObject(object, model, this);
        break;
    case kD3DKindCamera:
        AddBoundPage(&m_cameraPage, object);
        AddBoundPage(&m_cameraLookAtPage, object);
        break;
    case kD3DKindLight: {
        auto* light = static_cast<D3DLight*>(object);
        CD3DColorPropertyPage* color = NewColorPage(0, nullptr, nullptr);
        // The color page is given the addresses of the light's own fields and not the light, so
        // the light must outlive the page's use of them.
        color->SetLightColor(&light->LightColor, &light->LightColorRange, &light->LightColorMultipliers,
                             &light->LightColorOffsets, model, this);
        CPropertySheet::AddPage(color);
        AddBoundPage(&m_lightPage, object);
        AddBoundPage(&m_duplicationPage, object);
        break;
    }
    // Any kind not listed above can only be duplicated.
    default:
        AddBoundPage(&m_duplicationPage, object);
        break;
    }
    return GetPageCount() > 0 ? 1 : 0;
}

// Works as AddD3DObjectPages does, with the same results of 1 and 0, but fills the GL members. The
// legacy members are left alone.
int CD3DObjectPropertySheet::AddGLObjectPages(GLBasicObject* value, GLPlot* owner, Model* of) {
    glObject = value;
    glPlot = owner;
    model = of;
    plotManager = ModelPlotManager(of);
    if (!glObject) return 0;
    switch (glObject->GetKind()) {
    case GLBasicObject::kFrame:
        // A frame that reports itself as not scalable gets no page at all, not even the
        // duplication page.
        if (!glObject->IsScalable(true)) break;
        m_scalingPage.SetFrame(glObject, model, this);
        CPropertySheet::AddPage(&m_scalingPage);
        AddBoundPage(&m_duplicationPage, glObject);
        break;
    // An STL file shares the page that the legacy side uses for X files.
    case GLBasicObject::kSTLFile:
        AddGLMeshPages(&m_xFilePage, glObject);
        break;
    case GLBasicObject::kCube:
        AddGLMeshPages(&m_cubePage, glObject);
        break;
    case GLBasicObject::kCylinder:
        AddGLMeshPages(&m_cylinderPage, glObject);
        break;
    case GLBasicObject::kSquare:
        AddGLMeshPages(&m_squarePage, glObject);
        break;
    case GLBasicObject::kCircle:
        AddGLMeshPages(&m_circlePage, glObject);
        break;
    case GLBasicObject::kSphere:
        AddGLMeshPages(&m_spherePage, glObject);
        break;
    case GLBasicObject::kTorus:
        AddGLMeshPages(&m_torusPage, glObject);
        break;
    case GLBasicObject::kSpiral:
        AddGLMeshPages(&m_spiralPage, glObject);
        break;
    case GLBasicObject::kSpring:
        AddGLMeshPages(&m_springPage, glObject);
        break;
    case GLBasicObject::kVectorArrow: {
        auto* arrow = static_cast<GLVectorArrow*>(glObject);
        AddBoundPage(&m_vectorArrowPage, glObject);
        AddBoundPage(NewColorPage(0, L"IDS_CYLINDER_COLOR", L"Cylinder Color"),
                     static_cast<GLBasicObject*>(arrow->GetShaft()));
        AddBoundPage(NewColorPage(1, L"IDS_CONE_COLOR", L"Cone Color"),
                     static_cast<GLBasicObject*>(arrow->GetCone()));
        AddBoundPage(&m_duplicationPage, glObject);
        break;
    }
    case GLBasicObject::kLine:
        AddBoundPage(&m_linePage, glObject);
        AddBoundPage(NewColorPage(0, nullptr, nullptr), glObject);
        AddBoundPage(&m_texturePage, glObject);
        AddBoundPage(&m_glMaterialPage, glObject);
        AddBoundPage(&m_duplicationPage, glObject);
        // Bound but not added, as for the legacy line.
        m_scalingPage.SetObject(glObject, model, this);
        break;
    case GLBasicObject::kCamera:
        AddBoundPage(&m_cameraPage, glObject);
        AddBoundPage(&m_cameraLookAtPage, glObject);
        break;
    case GLBasicObject::kLight: {
        auto* light = static_cast<GLLight*>(glObject);
        // All three color pages are made before the light page is bound, because its SetObject
        // takes pointers to them. They are added after it, so the tabs run light, ambient,
        // diffuse, specular.
        CD3DColorPropertyPage* ambient = NewColorPage(0, L"IDS_AMBIENT_COLOR", L"Ambient Color");
        CD3DColorPropertyPage* diffuse = NewColorPage(1, L"IDS_DIFFUSE_COLOR", L"Diffuse Color");
        CD3DColorPropertyPage* specular = NewColorPage(2, L"IDS_SPECULAR_COLOR", L"Specular Color");
        ambient->SetLightColor(&light->GetAmbientColor(), &light->AmbientColorRange,
                               &light->GetAmbientMultipliers(), &light->GetAmbientOffset(), model, this);
        diffuse->SetLightColor(&light->GetDiffuseColor(), &light->DiffuseColorRange,
                               &light->GetDiffuseMultipliers(), &light->GetDiffuseOffset(), model, this);
        specular->SetLightColor(&light->GetSpecularColor(), &light->SpecularColorRange,
                                &light->GetSpecularMultipliers(), &light->GetSpecularOffset(), model, this);
        m_glLightPage.SetObject(light, model, this, ambient, diffuse, specular);
        CPropertySheet::AddPage(&m_glLightPage);
        CPropertySheet::AddPage(ambient);
        CPropertySheet::AddPage(diffuse);
        CPropertySheet::AddPage(specular);
        break;
    }
    default:
        AddBoundPage(&m_duplicationPage, glObject);
        break;
    }
    return GetPageCount() > 0 ? 1 : 0;
}

// An empty sheet is never opened; the caller sees the same result as when the user cancels.
INT_PTR CD3DObjectPropertySheet::DoModal() {
    if (GetPageCount() == 0) return IDCANCEL;
    return CPropertySheet::DoModal();
}

BOOL CD3DObjectPropertySheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    // Runs after the base class, since the sheet's own windows must exist before their texts can
    // be translated.
    g_languageToggle.TranslateWindow(this, -1);
    return result;
}

// Goes on with the write even when no render thread could be held.
bool CD3DObjectPropertySheet::WriteObject(SheetLock kind, const std::function<void()>& write) {
    return WriteLocked(kind, write, false);
}

// Refuses the write, with a log message, when the plot has a GL scene but none of its render
// threads could be held.
bool CD3DObjectPropertySheet::WriteObjectHeldFromDrawing(SheetLock kind, const std::function<void()>& write) {
    return WriteLocked(kind, write, true);
}

// Returns false only when the write did not run: the model lock was refused, or strict was set and
// nothing could be held. The model lock lasts until the method returns, so rebinding is covered by
// it as well. An empty write is skipped, but the bindings are still renewed and the result is
// true.
bool CD3DObjectPropertySheet::WriteLocked(SheetLock kind, const std::function<void()>& write, bool strict) {
    SceneDialogLock lock(model, kind == SheetLock::kWhenIdle, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return false;
    // A GL plot that has no scene takes the same branch as no GL plot.
    GLSceneWithPlotManager* scene = glPlot ? glPlot->GetScene() : nullptr;
    if (!scene) {
        if (write) write();
        // A write may replace values the legacy plot's lists point at, and a
        // run draws through those lists before any ApplyChanges can: they
        // are made anew before the lock goes.
        if (plot) plot->RebuildAndRebind();
        return true;
    }
    // Held first, so that a refusal leaves the bindings as they are.
    const int locked = HoldRenderThreads(scene);
    // With a count of 0, a strict write stops here with nothing changed, while an ordinary one
    // goes on and skips the unlock below.
    if (strict && !locked) {
        if (auto log = GetSceneDialogModelCalls().logError)
            log(model, SimulatorMessage(L"ObjectNotChangedWhileDrawing",
                                        L"The object was not changed: a window of its plot could not be held "
                                        L"from drawing.")
                           .c_str());
        return false;
    }
    // A write may replace values that a render thread's binding list still
    // points at: the bindings go first and are made anew after.
    glPlot->ClearGLPlotBindings();
    if (write) write();
    // Unlocks only what was really held, so that each successful hold is paired with one release.
    if (locked) scene->UnlockRenderThreads();
    glPlot->RebindVariables();
    return true;
}

// A result of 0 means that nothing is held, either for want of a scene or because the scene held
// none. After any other result the caller must call UnlockRenderThreads.
int CD3DObjectPropertySheet::HoldRenderThreads(GLSceneWithPlotManager* scene) {
    return scene ? scene->LockRenderThreads() : 0;
}

// Leaves the bindings alone, as a read replaces no values. When the model lock is refused the
// callback does not run, so whatever it was to fill in stays as it was.
bool CD3DObjectPropertySheet::ReadObject(SheetLock kind, const std::function<void()>& read) {
    SceneDialogLock lock(model, kind == SheetLock::kWhenIdle, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return false;
    GLSceneWithPlotManager* scene = glPlot ? glPlot->GetScene() : nullptr;
    const int locked = scene ? scene->LockRenderThreads() : 0;
    if (read) read();
    if (locked) scene->UnlockRenderThreads();
    return true;
}

// Makes a finished write visible. It asks for the lock with the same flag as SheetLock::kWhenIdle,
// whatever kind the write used, so a write can succeed and this can still return 0 with nothing
// redrawn.
int CD3DObjectPropertySheet::ApplyChanges() {
    SceneDialogLock lock(model, true, SIMULATION_DIALOG_SOURCE);
    if (!lock.Held()) return 0;
    if (object) object->UpdateFromVariables(1);
    if (plot) {
        plot->OnNewRun();
        plot->DrawToWindow(1);
    }
    if (glPlot) {
        glPlot->RebindVariables();
        // The model lock is given up before the draw call, so the callback does not run inside it.
        // The legacy drawing above does run under the lock.
        lock.Unlock();
        if (auto draw = GetSceneDialogModelCalls().drawPlotObject) draw(model, glPlot);
    }
    return 1;
}

// Uses the page in slot 0 if there is one and makes it otherwise. A legacy frame's sheet starts
// with that slot unused, so the first call creates the page.
void CD3DObjectPropertySheet::AddGroupColorPage(D3DBasicObject* frame, int activate) {
    CD3DColorPropertyPage* page = colorPages[0] ? colorPages[0] : NewColorPage(0, nullptr, nullptr);
    page->SetTitle(SimulatorMessage(L"GroupColor", L"Group Color").c_str());
    // GetPageIndex gives a negative number for a page that is not on the sheet, so a second call
    // does not add the page twice.
    if (GetPageIndex(page) < 0) CPropertySheet::AddPage(page);
    page->SetGroupObject(frame, model, this);
    if (activate) SetActivePage(page);
}

// Takes the page off the sheet but keeps it in slot 0, so that AddGroupColorPage can put the same
// page back. The destructor deletes it in the end.
void CD3DObjectPropertySheet::RemoveGroupColorPage() {
    CD3DColorPropertyPage* page = colorPages[0];
    if (!page) return;
    RemovePage(page);
    page->ClearGroup();
}
