// The representation sheet "3D Representation": edits one scene object that
// shows a model element (a block, cylinder, sphere, ... of the editor's
// scene). It holds the general page, which every object gets, and one page
// per representation kind, of which it shows the one of the object's kind
// after the general page.
//
// The caller hands the sheet the object and the editing interface
// (SetObject) and runs it modally; the general page may replace the object
// by one of another kind (SetObjectFromPage), so after IDOK the caller asks
// GetObject for the object the sheet ended with. The pages write into the
// object on Apply and OK, each write holding the render threads of the
// object's scene (WriteObject); Cancel leaves what Apply stored.
//
// Threads: the editor's user-interface thread only.
#pragma once

#include <functional>

#include "multibody/Cube3DPropPage.h"
#include "multibody/Cylinder3DPropPage.h"
#include "multibody/Gen3DPropsPropPage.h"
#include "multibody/Spring3DPropPage.h"
#include "platform/propsheet.h"

class BodyEditorInterface;
class GLBasicObject;

class CRepr3DSheet : public CPropertySheet {
public:
    // The sheet and its pages; no page is added before SetObject.
    explicit CRepr3DSheet(CWnd* parent = nullptr, UINT selectPage = 0);

    // Before the modal run: the object edited and the editing interface that
    // owns it (null when the sheet is used without one). The general page
    // becomes the first page and loads from the object; the page of the
    // object's kind follows it.
    void SetObject(GLBasicObject* object, BodyEditorInterface* editor);
    // The page of the kind takes the place after the general page (the
    // pages of other kinds leave; none for a kind without a page) and, when
    // it is not the active page, is reset and loaded; with activate set it
    // becomes the active page.
    void ShowPageForKind(int kind, int activate);
    // The general page replaced the object: the sheet edits the new one,
    // the general page loads from it and the page of its kind is shown.
    void SetObjectFromPage(GLBasicObject* object);

    GLBasicObject* GetObject() const { return object; }
    BodyEditorInterface* GetEditorInterface() const { return editor; }

    // A page's write into the scene: runs `write` holding the render threads
    // of every window of the object's scene, released afterwards. When they
    // cannot be held, nothing is written, the refusal is logged and the
    // answer is false.
    bool WriteObject(const std::function<void()>& write);

    // The page that shows a representation kind (GLBasicObject::Kind); null
    // for a kind without a page of its own.
    CPropertyPage* PageForKind(int kind);

    CGen3DPropsPropPage& GetGeneralPage() { return generalPage; }
    CCube3DPropPage& GetBlockPage() { return blockPage; }
    CCylinder3DPropPage& GetCylinderPage() { return cylinderPage; }
    CSpring3DPropPage& GetSpringPage() { return springPage; }

private:
    // The kind page is made the sheet's second page and, unless active,
    // refreshed from the object.
    void PlaceKindPage(int kind);

    CGen3DPropsPropPage generalPage;
    CCube3DPropPage blockPage;
    CCylinder3DPropPage cylinderPage;
    CSpring3DPropPage springPage;
    GLBasicObject* object = nullptr;
    BodyEditorInterface* editor = nullptr;
};

// The editor redraws its scene through the sheet's editing interface; nothing
// without a sheet or an interface.
void RedrawOwnerEditor(CRepr3DSheet* sheet);
