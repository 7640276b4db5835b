// The representation sheet: its pages by kind and the writes of its pages.

#include "multibody/Repr3DSheet.h"

#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditorInterface.h"
#include "platform/log.h"
#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"

// The caption is the language's text for "3D Representation".
CRepr3DSheet::CRepr3DSheet(CWnd* parent, UINT selectPage)
    : CPropertySheet(g_languageToggle.Translate(L"3D Representation"), parent, selectPage) {}

// The pages are members of the sheet, so the pointer stays valid as long as the sheet and must not
// be deleted. A kind without a page, such as the -1 passed for no object, gives null.
CPropertyPage* CRepr3DSheet::PageForKind(int kind) {
    switch (kind) {
    case GLBasicObject::kSTLFile: return &filePage;
    case GLBasicObject::kCube: return &blockPage;
    case GLBasicObject::kCylinder: return &cylinderPage;
    case GLBasicObject::kSphere: return &spherePage;
    case GLBasicObject::kLine: return &linePage;
    case GLBasicObject::kSpring: return &springPage;
    default: return nullptr;
    }
}

// The general page is added before any kind page so that it holds index 0, the one index
// PlaceKindPage never removes. Object and editor are both set before the pages load, because pages
// reach them through the sheet.
void CRepr3DSheet::SetObject(GLBasicObject* newObject, BodyEditorInterface* newEditor) {
    object = newObject;
    if (GetPageIndex(&generalPage) < 0) AddPage(&generalPage);
    editor = newEditor;
    generalPage.LoadFromObject(this);
    PlaceKindPage(object ? object->GetKind() : -1);
}

void CRepr3DSheet::ShowPageForKind(int kind, int activate) {
    PlaceKindPage(kind);
    CPropertyPage* page = PageForKind(kind);
    if (page && activate) SetActivePage(page);
}

// Swaps the object but keeps the editor, and expects the general page to be in the sheet already.
void CRepr3DSheet::SetObjectFromPage(GLBasicObject* newObject) {
    object = newObject;
    generalPage.LoadFromObject(this);
    PlaceKindPage(object ? object->GetKind() : -1);
}

// Leaves at most one kind page behind the general page. With general and block in place, a
// sphere's page has index -1, so block is removed and the sphere page added at index 1. A page
// already in the sheet stays where it is.
void CRepr3DSheet::PlaceKindPage(int kind) {
    CPropertyPage* page = PageForKind(kind);
    if (!page || GetPageIndex(page) < 0) {
        // Counts down, because removing a page shifts the indices of those after it.
        for (int i = GetPageCount() - 1; i >= 1; --i)
            RemovePage(i);
        if (page) AddPage(page);
    }
    // The active page is not reloaded here.
    if (!page || GetActivePage() == page) return;
    if (page == &blockPage) {
        blockPage.Reset(this);
        blockPage.LoadFromObject(this);
    } else if (page == &cylinderPage) {
        cylinderPage.Reset(this);
        cylinderPage.LoadFromObject(this);
    } else if (page == &filePage) {
        filePage.SetSheet(this);
        filePage.Refresh();
    } else if (page == &spherePage) {
        spherePage.SetSheet(this);
        spherePage.Refresh();
    } else if (page == &linePage) {
        linePage.SetSheet(this);
        linePage.UpdateTexts();
    } else if (page == &springPage) {
        // The editor places springs by their connection points: the page's
        // pose part stays hidden.
        springPage.SetShowPositionControls(0);
        springPage.SetSheet(this);
        springPage.LoadFromObject();
    }
}

// Runs a change to the object while the scene's render threads are held, so that they never draw a
// half-written object. If they cannot be held, the write is not run and false comes back. An
// object without a scene is written without a lock.
bool CRepr3DSheet::WriteObject(const std::function<void()>& write) {
    GLScene* scene = object && object->GetScene() ? GLScene::Of(object->GetScene()) : nullptr;
    if (scene && !scene->LockRenderThreads()) {
        platform::Log(platform::LogLevel::Warning,
                      L"3D Representation: the scene's render threads could not be held; nothing was written");
        return false;
    }
    write();
    wrote = true;
    if (scene) scene->UnlockRenderThreads();
    return true;
}

BOOL CRepr3DSheet::OnInitDialog() {
    const BOOL result = CPropertySheet::OnInitDialog();
    // The two flags make the call ignore the zero position and size, so it changes the stacking
    // order alone.
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    g_languageToggle.TranslateWindow(this, -1);
    return result;
}

// Accepts a null sheet or one without an editor, so pages can call it after a write without
// checking.
void RedrawOwnerEditor(CRepr3DSheet* sheet) {
    if (sheet && sheet->GetEditorInterface()) sheet->GetEditorInterface()->Redraw();
}
