// The object property sheet "Visual Object Properties" of the 3D dialogs:
// one page per setting group of a legacy or a GL object, run modally by the
// dialog that shows the object. The sheet holds one page of every kind
// either scene kind can need and adds those of the object's kind (chosen by
// the legacy kind codes of D3DObjectKinds.h or by GLBasicObject::Kind, two
// tables, never a conversion between the numbers); the colour page, which a
// sheet may show up to three times, lives in three heap slots.
//
// Pages write their object through WriteObject, which holds the model's
// simulation lock and, for a GL object, the scene's render-thread locks
// around the write, and then call ApplyChanges, which rebinds and redraws
// the owning plot. Cancel undoes nothing a page has written.
//
// Threads: everything runs on the opening dialog's thread; the scene is
// shared with the model's thread (the simulation lock) and with the render
// threads of the GL windows (their locks).
#pragma once

#include <functional>

#include "platform/export.h"
#include "platform/propsheet.h"
#include "scene_dialogs/D3DBeamPropertyPage.h"
#include "scene_dialogs/D3DCameraLookAtPage.h"
#include "scene_dialogs/D3DCameraPropertyPage.h"
#include "scene_dialogs/D3DDuplicationPropertyPage.h"
#include "scene_dialogs/D3DFramePage.h"
#include "scene_dialogs/D3DLightPropertyPage.h"
#include "scene_dialogs/D3DLinePropertyPage.h"
#include "scene_dialogs/D3DMaterialPropertyPage.h"
#include "scene_dialogs/D3DMeshPropertyPage.h"
#include "scene_dialogs/D3DScalingPage.h"
#include "scene_dialogs/D3DShapePages.h"
#include "scene_dialogs/D3DTexturePropertyPage.h"
#include "scene_dialogs/D3DVectorArrowPropertyPage.h"
#include "scene_dialogs/GLLightPropertyPage.h"
#include "scene_dialogs/GLMaterialPropertyPage.h"
#include "scene_dialogs/GLSpringPropertyPage.h"
#include "scene_dialogs/XFilePropertyPage.h"

class CD3DColorPropertyPage;
class D3DBasicObject;
class D3DPlot;
class GLBasicObject;
class GLPlot;
class GLSceneWithPlotManager;
class Model;
class PlotManager;

// The simulation lock a page's write takes: LockSimulation (5000 ms, also
// during a run) or LockSimulationWhenIdle (1000 ms, only while no run is
// busy).
enum class SheetLock { kSimulation, kWhenIdle };

class VELTRA_EXPORT CD3DObjectPropertySheet : public CPropertySheet {
public:
    static constexpr int kColorSlots = 3;

    CD3DObjectPropertySheet(LPCWSTR caption, CWnd* parent, UINT firstPage);
    // Deletes the colour pages of the slots, then the member pages.
    ~CD3DObjectPropertySheet() override;

    // Adds the pages of the legacy object's kind, bound to the object, its
    // plot and the model: 1, or 0 when the object has no pages (the top
    // frame, or a null object); the sheet is then not shown.
    int AddD3DObjectPages(D3DBasicObject* object, D3DPlot* plot, Model* model);
    // The same for a GL object: 0 for a frame that is not scalable (the
    // root frame among them).
    int AddGLObjectPages(GLBasicObject* object, GLPlot* plot, Model* model);

    // The modal run; a sheet without pages shows nothing and answers
    // IDCANCEL.
    INT_PTR DoModal() override;
    // The base set-up, then the sheet's own texts from the language's
    // general context.
    BOOL OnInitDialog() override;

    // A page's write: takes the simulation lock of the kind, and for a GL
    // object under a GL plot clears the plot's bindings, takes the scene's
    // render-thread locks, runs the write, releases them and binds the plot
    // anew, all before the simulation lock goes; under a legacy plot the
    // plot's value and object lists are made anew after the write. False
    // (nothing written) when the lock was not had.
    bool WriteObject(SheetLock lock, const std::function<void()>& write);
    // As WriteObject, for a write that no drawing may see half done (a mesh
    // whose arrays change size): the render thread of every window of the GL
    // plot is held after the simulation lock, and when one cannot be held
    // nothing is written and the refusal goes to the model's log. False when
    // nothing was written.
    bool WriteObjectHeldFromDrawing(SheetLock lock, const std::function<void()>& write);
    // After a page changed the object (called with no lock of the page's
    // held): under LockSimulationWhenIdle the legacy object takes its values
    // again and the legacy plot is rebound and drawn; a GL plot is rebound,
    // and drawn after the lock went. 0 when the lock was not had (a run is
    // busy), which changes nothing.
    int ApplyChanges();
    // A page's read: the simulation lock of the kind and, for a GL plot, the
    // scene's render-thread locks around `read`. False when the lock was not
    // had.
    bool ReadObject(SheetLock lock, const std::function<void()>& read);

    // The frame page's "Override Group Color": the colour page of slot 1
    // (made once, the same page object on every call) titled "Group Color",
    // added and bound to the frame's meshes; made the active page when
    // `activate` is set.
    void AddGroupColorPage(D3DBasicObject* frame, int activate);
    // Takes the group page out of the sheet; the page stays in slot 1.
    void RemoveGroupColorPage();

    D3DBasicObject* GetObject() const { return object; }
    D3DPlot* GetPlot() const { return plot; }
    GLBasicObject* GetGLObject() const { return glObject; }
    GLPlot* GetGLPlot() const { return glPlot; }
    Model* GetModel() const { return model; }
    PlotManager* GetPlotManager() const { return plotManager; }
    CD3DColorPropertyPage* GetColorPage(int slot) const {
        return slot >= 0 && slot < kColorSlots ? colorPages[slot] : nullptr;
    }

    // The member pages, in the order they are constructed.
    CXFilePropertyPage m_xFilePage;
    CD3DFramePage m_framePage;
    CD3DXFileChildObjectPropertyPage m_xFileChildPage;
    CD3DScalingPage m_scalingPage;
    CD3DCameraPropertyPage m_cameraPage;
    CD3DCameraLookAtPage m_cameraLookAtPage;
    CD3DLightPropertyPage m_lightPage;
    CGLLightPropertyPage m_glLightPage;
    CCilinderPropertyPage m_cylinderPage;
    CD3DCubePropertyPage m_cubePage;
    CD3DConePropertyPage m_conePage;
    CD3DSpherePropertyPage m_spherePage;
    GLSpringPropertyPage m_springPage;
    CD3DSpiralPropertyPage m_spiralPage;
    CTorusPropertyPage m_torusPage;
    CD3DBeamPropertyPage m_beamPage;
    CD3DMeshPropertyPage m_meshPage;
    CD3DCirclePropertyPage m_circlePage;
    CD3DSquarePropertyPage m_squarePage;
    CD3DLinePropertyPage m_linePage;
    CD3DVectorArrowPropertyPage m_vectorArrowPage;
    CD3DTexturePropertyPage m_texturePage;
    CD3DMaterialPropertyPage m_materialPage;
    CGLMaterialPropertyPage m_glMaterialPage;
    CD3DDuplicationPropertyPage m_duplicationPage;

protected:
    // Holds the render thread of every window of the scene's plot for a
    // write: 1 when all were held (UnlockRenderThreads releases them), 0
    // when one could not be (none stays held).
    virtual int HoldRenderThreads(GLSceneWithPlotManager* scene);

private:
    // A new colour page in the slot (titled when the key is not null, by
    // the key's text).
    CD3DColorPropertyPage* NewColorPage(int slot, const wchar_t* titleKey, const wchar_t* english);
    // Binds and adds a page of the kind's own, then the scaling, colour,
    // mesh (legacy only), texture, material and duplication pages.
    void AddLegacyMeshPages(CD3DObjectPage* own, D3DBasicObject* object, bool texture);
    void AddGLMeshPages(CD3DObjectPage* own, GLBasicObject* object);
    // Binds the page to the object, then adds it.
    void AddBoundPage(CD3DObjectPage* page, D3DBasicObject* of);
    void AddBoundPage(CD3DObjectPage* page, GLBasicObject* of);
    // The two writes: `strict` refuses to write without every render thread.
    bool WriteLocked(SheetLock lock, const std::function<void()>& write, bool strict);

    D3DBasicObject* object = nullptr;
    D3DPlot* plot = nullptr;
    GLBasicObject* glObject = nullptr;
    GLPlot* glPlot = nullptr;
    Model* model = nullptr;
    PlotManager* plotManager = nullptr;
    CD3DColorPropertyPage* colorPages[kColorSlots] = {nullptr, nullptr, nullptr};
};
