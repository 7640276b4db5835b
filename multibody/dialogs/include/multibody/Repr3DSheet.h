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
// object's scene (WriteObject); Cancel leaves what Apply stored, so the
// caller asks Wrote whether the object changed whatever the result.
//
// Pages by kind: 2 3D file, 3 block, 4 cylinder, 8 sphere, 12 line, 13
// spring (in its reduced form, without its pose controls); every other kind
// has the general page alone. The sheet stays above other windows and takes
// its own texts (OK, Cancel, Apply) from the language table's entries of no
// window.
//
// Threads: the editor's user-interface thread only.
#pragma once

#include <functional>

#include "multibody/Cube3DPropPage.h"
#include "multibody/Cylinder3DPropPage.h"
#include "multibody/Gen3DPropsPropPage.h"
#include "multibody/Line3DPropPage.h"
#include "multibody/STL3DPropPage.h"
#include "multibody/Sphere3DPropPage.h"
#include "multibody/Spring3DPropPage.h"
#include "platform/propsheet.h"
#include "scene/GLBasicObject.h"

class BodyEditorInterface;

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
    // Whether a page wrote into the scene during the sheet's life (an Apply,
    // a live edit or the closing OK).
    bool Wrote() const { return wrote; }

    // Top-most, then the sheet's own texts translated.
    BOOL OnInitDialog() override;

    // The page that shows a representation kind (GLBasicObject::Kind); null
    // for a kind without a page of its own.
    CPropertyPage* PageForKind(int kind);

    CGen3DPropsPropPage& GetGeneralPage() { return generalPage; }
    CCube3DPropPage& GetBlockPage() { return blockPage; }
    CCylinder3DPropPage& GetCylinderPage() { return cylinderPage; }
    CSpring3DPropPage& GetSpringPage() { return springPage; }
    CSTL3DPropPage& GetFilePage() { return filePage; }
    Sphere3DPropPage& GetSpherePage() { return spherePage; }
    CLine3DPropPage& GetLinePage() { return linePage; }

private:
    // The kind page is made the sheet's second page and, unless active,
    // refreshed from the object.
    void PlaceKindPage(int kind);

    CGen3DPropsPropPage generalPage;
    CCube3DPropPage blockPage;
    CSTL3DPropPage filePage;
    CCylinder3DPropPage cylinderPage;
    Sphere3DPropPage spherePage;
    CLine3DPropPage linePage;
    CSpring3DPropPage springPage;
    GLBasicObject* object = nullptr;
    BodyEditorInterface* editor = nullptr;
    bool wrote = false;
};

// The editor redraws its scene through the sheet's editing interface; nothing
// without a sheet or an interface.
void RedrawOwnerEditor(CRepr3DSheet* sheet);

// The sheet's object as the class of its kind, for the page of that kind;
// null without a sheet or for an object of another kind.
template <class Object> Object* SheetObjectOfKind(CRepr3DSheet* sheet, int kind) {
    GLBasicObject* object = sheet ? sheet->GetObject() : nullptr;
    return object && object->GetKind() == kind ? static_cast<Object*>(object) : nullptr;
}
