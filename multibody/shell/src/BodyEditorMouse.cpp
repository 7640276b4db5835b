// The edit modes and the mouse in the 3D view: selection on a click, the
// connection from the first click to the refusal or the connection
// editor, the button release that records undo, the wheel, the double
// click that opens the element's dialog, and the drag that moves an element
// through its joints.
#include <optional>

#include "BodyEditorInterfaceParts.h"
#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "multibody/Primitive3DObject.h"
#include "scene/GLBasicObject.h"
#include "scene/GLManager.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLScene.h"
#include "scene/GLWindowAndDC.h"

namespace {

// The overlay text of each mode, with the line breaks of its English text.
struct EditModeText {
    // The key goes to GetMessageOr together with the English text of the same entry, so the two
    // belong to one mode and move together.
    const wchar_t* key;
    const wchar_t* english;
};

// The entries stand in the order of the editMode values: 0 camera, 1 connection, 2 translation, 3
// rotation. SetEditMode indexes the table with the mode itself, so a new mode needs its entry at
// that place.
constexpr EditModeText kEditModeTexts[4] = {
    {L"IDS_CAMERA_MOVE_STRING", L"Camera Movement:\n<Ctrl> = Forward/Backward\n<Shift> = Sideward/Upward"},
    {L"IDS_CONNECTION_MODE_STRING", L"Connection Mode"},
    {L"IDS_TRANSLATION_MODE_STRING", L"Translation Mode:\n<Ctrl> = Up/Down\n<X><Y><Z> = one direction"},
    {L"IDS_ROTATION_MODE_STRING", L"Rotation Mode:\n<X><Y><Z> = one axis"},
};

// The ghosting categories of the model.
constexpr int kGhostBodies = 0;
constexpr int kGhostPairs = 1;
constexpr int kGhostHingePoints = 2;
constexpr int kGhostPorts = 5;
constexpr int kGhostInteractions = 6;
// RestoreGhosting passes this one first to clear the ghosting before it applies the single
// categories.
constexpr int kGhostAll = 8;

}  // namespace

// Takes 0 to 3, as the value indexes the overlay texts. Setting the current mode again returns at
// once, so a pending connection survives a repeated switch to mode 1, while a change to another
// mode drops it.
void BodyEditorInterface::SetEditMode(int newMode) {
    if (newMode == editMode) return;
    editMode = newMode;
    GLScene* scene = GetScene();
    {
        // The render thread draws the elements' flags and ghosting, the
        // connection's line and the overlay's texts.
        SceneTreeLock lock(scene);
        if (model) model->SetElementsSceneFlag(newMode == 1 ? 1 : 0);
        if (newMode != 1) {
            // The line and connectionStart go together: OnLeftButtonDown takes an existing line as
            // the sign of a pending connection, and CreateConnection needs the start object for
            // it.
            if (GLWindowAndDC* window = GetWindow()) window->EndDragLine();
            RestoreGhosting();
            connectionStart = nullptr;
        }
        if (scene) {
            const EditModeText& text = kEditModeTexts[newMode];
            scene->ShowInfo(MyString(g_languageToggle.GetMessageOr(text.key, text.english, 1).c_str()));
        }
    }
    if (scene) Redraw();
}

// Off leads to translation whatever mode was active: in rotation mode (3), a call with 0 gives
// mode 2. Connection mode does the same, while translation and rotation switch off to the camera
// mode.
int BodyEditorInterface::SetCameraMoveMode(int on) {
    SetEditMode(on ? 0 : 2);
    return 1;
}

int BodyEditorInterface::SetConnectionMode(int on) {
    SetEditMode(on ? 1 : 2);
    return 1;
}

int BodyEditorInterface::SetTranslationMode(int on) {
    SetEditMode(on ? 2 : 0);
    return 1;
}

int BodyEditorInterface::SetRotationMode(int on) {
    SetEditMode(on ? 3 : 0);
    return 1;
}

// Brings the view back from a connection's ghosting to the user's own settings. The callers in the
// mouse code hold the render-thread locks around it.
void BodyEditorInterface::RestoreGhosting() {
    if (!model) return;
    // The clearing must come first, since it would wipe out the settings applied below it.
    model->SetElementsTransparent(kGhostAll, 0);
    model->SetElementsTransparent(kGhostBodies, bodiesTransparent);
    Redraw();
    model->SetElementsTransparent(kGhostPairs, jointsTransparent);
    Redraw();
    model->SetElementsTransparent(kGhostPorts, portsTransparent);
    // Joint interactions have no setting of their own and follow that of the ports.
    model->SetElementsTransparent(kGhostInteractions, portsTransparent);
    Redraw();
}

// Ghosts what cannot be the other end of a connection from this element and makes possible ends
// opaque, even where the user's settings ghost them. It needs a model and runs under the caller's
// locks; RestoreGhosting undoes it.
void BodyEditorInterface::GhostForConnectionFrom(Primitive3DObject* element) {
    switch (element->GetKind()) {
    case kBodyElement:
        // Two bodies cannot be connected directly, so the other bodies step back and the pairs
        // come forward.
        model->SetElementsTransparent(kGhostBodies, 1);
        model->SetElementsTransparent(kGhostInteractions, 1);
        model->SetElementsTransparent(kGhostPairs, 0);
        break;
    case kHingePointElement: {
        auto* hingePoint = static_cast<HingePoint3D*>(element);
        if (KinematicPair3D* pair = hingePoint->GetKinematicPair()) {
            model->SetElementsTransparent(kGhostPairs, 1);
            model->SetElementsTransparent(kGhostPorts, 1);
            // A port ghosts its connection point with it, but that point
            // can be the other end (the port's connection to this pair):
            // it stays opaque, so that it can be picked.
            for (int i = 0; i < model->Ports.GetCount(); ++i) {
                // This has to follow the ghosting of the ports above, which would make these
                // points transparent again.
                if (Port3D* port = model->Ports[i]; port && port->GetHingePoint()) port->GetHingePoint()->SetTransparent(0);
            }
            // All bodies become opaque first and the held ones are ghosted after that. With bodies
            // A, B and C and a pair that holds A and B, only C stays opaque.
            model->SetElementsTransparent(kGhostBodies, 0);
            if (pair->GetKind() == kJointElement) model->SetElementsTransparent(kGhostInteractions, 0);
            // The bodies the pair holds already are no other end.
            MyArray<Body3D*> bodies;
            pair->GetConnectedBodies(bodies);
            for (int i = 0; i < bodies.GetCount(); ++i) {
                if (bodies[i]) bodies[i]->SetTransparent(1);
            }
        } else if (hingePoint->GetPort()) {
            model->SetElementsTransparent(kGhostPorts, 1);
            model->SetElementsTransparent(kGhostPairs, 1);
            model->SetElementsTransparent(kGhostHingePoints, 1);
            model->SetElementsTransparent(kGhostBodies, 0);
        }
        break;
    }
    case kPortElement:
        model->SetElementsTransparent(kGhostPairs, 1);
        model->SetElementsTransparent(kGhostHingePoints, 1);
        model->SetElementsTransparent(kGhostBodies, 0);
        break;
    default:
        break;
    }
}

// Picks the object under the mouse, updates the selection and, in connection mode, starts or ends
// a connection. Only then does the scene manager begin its mouse action, so a drag that follows
// works on the new selection.
int BodyEditorInterface::OnLeftButtonDown(const MyPoint& point, int ctrl, int shift) {
    GLScene* scene = GetScene();
    GLWindowAndDC* window = GetWindow();
    GLBasicObject* hit = glManager ? glManager->PickObject(windowIndex, point) : nullptr;
    const bool add = ctrl || shift;
    // The selection, the ghosting and the connection's line change under
    // the render-thread locks; a connection ended by this click is made
    // after them, as it may ask in a dialog.
    bool endsConnection = false;
    MyPoint connectionFrom;
    // Held in an optional so that it can be released in the middle of the function, before
    // CreateConnection runs.
    std::optional<SceneTreeLock> lock(std::in_place, scene);
    if (!hit) {
        // A click into empty space clears the selection unless Ctrl or Shift is held. It does not
        // end a pending connection, whose line and ghosting stay.
        if (!add && scene) scene->DeselectAll();
    } else if (scene) {
        // The clicked object into the selection, the element's further
        // objects and those of its dependent parts into the second list.
        GLObjectList own;
        GLObjectList dependent;
        Primitive3DObject* owner = Primitive3DObject::Of(hit);
        if (owner && model) model->CollectElementGLObjects(owner, own, dependent);
        // The first object added to a list replaces its old content unless a modifier is held, and
        // later ones extend it. Each list needs its own flag: if the element's shape B comes
        // before the hit shape A, B replaces the second list and A must still replace the first.
        bool addPrimary = add;
        bool addSecondary = add;
        bool dependentSelected = false;
        for (int i = 0; i < own.GetCount(); ++i) {
            GLBasicObject* object = own[i];
            if (!object || object->GetKind() == GLBasicObject::kFrame) continue;
            if (object == hit) {
                scene->AddToSelection(object, addPrimary, 0, editMode, false);
                addPrimary = true;
            } else {
                scene->AddToSelection(object, addSecondary, 1, editMode, false);
                addSecondary = true;
            }
        }
        // The dependent parts share the flag of the element's further objects, so they replace the
        // second list only if none of those was added before them.
        for (int i = 0; i < dependent.GetCount(); ++i) {
            GLBasicObject* object = dependent[i];
            if (!object || object->GetKind() == GLBasicObject::kFrame) continue;
            scene->AddToSelection(object, addSecondary, 1, editMode, false);
            addSecondary = true;
            dependentSelected = true;
        }
        // An object that belongs to no element leaves both lists empty and is selected by itself.
        if (own.GetCount() == 0 && !dependentSelected) scene->AddToSelection(hit, add, 0, editMode, false);

        if (editMode == 1 && window) {
            MyPoint start;
            // The drag line doubles as the mark of a pending connection: with no line this click
            // is the first end, otherwise the second.
            if (window->GetDragLineStart(start)) {
                // A second click ends the pending connection.
                window->EndDragLine();
                endsConnection = true;
                connectionFrom = start;
            } else if (Primitive3DObject* element = ElementOf(hit); element && element->IsConnected(0)) {
                connectionStart = hit;
                // The conversion works in place, so it gets a copy. OnLeftButtonUp converts its
                // point in the same way before it compares the two.
                MyPoint linePoint = point;
                window->ToWindowCoordinates(&linePoint);
                window->StartDragLine(linePoint);
                GhostForConnectionFrom(element);
            }
        }
    }
    lock.reset();
    if (endsConnection) {
        // CreateConnection picks the end object again and reads connectionStart, so the ghosting
        // is lifted and the start cleared only after it returns.
        CreateConnection(connectionFrom, point);
        SceneTreeLock ghostingLock(scene);
        RestoreGhosting();
        connectionStart = nullptr;
    }
    if (glManager) glManager->BeginMouseAction(windowIndex, point);
    buttonDown = 1;
    // Cleared at each press, so that the release records undo only for changes made since this
    // press.
    changedDuringDrag = 0;
    Redraw();
    if (model) model->UpdateSelectedElement();
    return 1;
}

// Ends the mouse action and, in connection mode, a connection drawn with the button held. A
// connection can thus be made by two clicks or by one drag, and the position of the release tells
// them apart.
int BodyEditorInterface::OnLeftButtonUp(const MyPoint& point, int ctrl, int shift, int* connectionCreated) {
    buttonDown = 0;
    if (glManager) glManager->EndMouseAction(windowIndex, point, ctrl, shift);
    if (connectionCreated) *connectionCreated = 0;
    if (editMode == 1) {
        GLWindowAndDC* window = GetWindow();
        MyPoint start;
        if (window && window->GetDragLineStart(start)) {
            MyPoint here = point;
            window->ToWindowCoordinates(&here);
            // Pressed and released at (120, 80), the line, the ghosting and connectionStart all
            // stay for a second click. Released at (121, 80), the connection is tried at once.
            if (here.x == start.x && here.y == start.y) {
                // A click without a drag: the connection waits for its end.
                if (model) model->UpdateSelectedElement();
                return 1;
            }
            {
                // The locks cover only the end of the line and are released before
                // CreateConnection, which may open a dialog.
                SceneTreeLock lock(GetScene());
                window->EndDragLine();
            }
            CreateConnection(start, point);
            // Reports that an end was tried, also when CreateConnection refused it.
            if (connectionCreated) *connectionCreated = 1;
        }
        // The release after a second click arrives here as well: the press has already ended the
        // line, so only this cleanup is left to do.
        SceneTreeLock lock(GetScene());
        if (window) window->EndDragLine();
        RestoreGhosting();
        connectionStart = nullptr;
    }
    // However many moves the drag had, it makes one undo entry, at its end.
    if (changedDuringDrag) RecordUndo(L"IDS_EDIT_ACTION_STRING");
    Redraw();
    if (model) model->UpdateSelectedElement();
    return 1;
}

// Drops the pending connection but stays in connection mode, so the next click can start another.
// In other modes it does nothing.
int BodyEditorInterface::CancelConnection(const MyPoint& point) {
    (void)point;
    if (editMode == 1) {
        SceneTreeLock lock(GetScene());
        if (GLWindowAndDC* window = GetWindow()) window->EndDragLine();
        RestoreGhosting();
        connectionStart = nullptr;
    }
    return 1;
}

// Returns 1 when the scene manager reports a change and 0 otherwise. The wheel comes through here
// too.
int BodyEditorInterface::OnMouseMove(GLMouseEvent* event, const MyPoint& point, int ctrl, int shift) {
    if (!event || !glManager) return 0;
    event->dragModeA = editMode == 2 ? 1 : 0;
    event->dragModeB = editMode == 3 ? 1 : 0;
    // In camera mode a drag moves the view instead of an object, but only with the button held.
    if (editMode == 0 && buttonDown) event->forceNavigation = 1;
    int moved = 0;
    GLBasicObject* movedObject = nullptr;
    if (glManager->MouseMove(windowIndex, event, point, ctrl, shift, &moved, &movedObject)) {
        modified = 1;
        // A change without the button held, as by the wheel, marks the document modified but asks
        // for no undo entry.
        if (buttonDown) changedDuringDrag = 1;
        Redraw();
        return 1;
    }
    if (glManager->IsRedrawPending(windowIndex)) Redraw();
    return 0;
}

// Plays the wheel as a vertical mouse move with Ctrl held, navigating in every edit mode.
int BodyEditorInterface::OnMouseWheel(int delta, const MyPoint& point) {
    GLMouseEvent event;
    event.point = point;
    // A delta of 120 gives a displacement of (0, -6) and one of -120 gives (0, 6). The integer
    // division turns deltas smaller than 20 into no displacement.
    event.displacement = MyPoint(0, -(delta / 20));
    event.dragModeA = 1;
    event.dragModeB = 0;
    event.noShift = 1;
    event.axis = -1;
    event.control = 1;
    event.forceNavigation = 1;
    return OnMouseMove(&event, point, 1, 0);
}

void BodyEditorInterface::OnLeftButtonDoubleClick(const MyPoint& point) {
    MyPoint start;
    GLWindowAndDC* window = GetWindow();
    // The first click of the double click may have started a connection in this mode; it is
    // dropped before a dialog opens.
    if (editMode == 1 && window && window->GetDragLineStart(start)) CancelConnection(point);
    GLBasicObject* hit = glManager ? glManager->ObjectAtForDoubleClick(windowIndex, point) : nullptr;
    if (!model) return;
    Primitive3DObject* owner = hit ? Primitive3DObject::Of(hit) : nullptr;
    if (hit && !owner) EditRepresentation(nullptr, 1);
    // Null when the owner is not among the model's elements; then no element dialog opens.
    Primitive3DObject* element = owner ? model->FindElement(owner) : nullptr;
    if (owner) modified = 1;
    if (element) {
        switch (element->GetKind()) {
        case kBodyElement:
            EditBodyProperties(nullptr);
            break;
        case kJointElement:
            EditJoints();
            break;
        case kPortElement:
            EditPortProperties(element);
            break;
        case kHingePointElement: {
            auto* hingePoint = static_cast<HingePoint3D*>(element);
            // A hinge point stands for what it belongs to: its pair first, then its port. A free
            // point has no properties dialog and opens the one for its representation.
            if (KinematicPair3D* pair = hingePoint->GetKinematicPair()) {
                if (pair->GetKind() == kJointElement)
                    EditJointProperties(pair);
                else if (pair->GetKind() == kSpringElement)
                    EditSpringProperties(pair);
            } else if (Port3D* port = hingePoint->GetPort()) {
                EditPortProperties(port);
            } else {
                EditRepresentation(nullptr, 1);
            }
            break;
        }
        default:
            // Springs, dampers, flexible beams and joint interactions hit
            // directly open nothing.
            break;
        }
    }
    model->UpdateSelectedElement();
}

// Drags the model's current element, not the object under the mouse. The scene manager moves the
// object freely to find the target pose, then the object goes back and the model moves the whole
// mechanism to that pose. Returns 0 if nothing moved.
int BodyEditorInterface::DragSelectedElement(GLMouseEvent* event, const MyPoint& point, int a, int b) {
    Primitive3DObject* element = model ? model->CurrentElement : nullptr;
    GLBasicObject* object = element ? element->GetMainGLObject() : nullptr;
    if (!object || !event || !glManager) return 0;
    // The object moves freely while the mouse drags it; the mechanism then
    // follows through its joints.
    int locks[6];
    for (int i = 0; i < 6; ++i) {
        locks[i] = object->GetLock(i);
        object->SetLock(i, 0);
    }
    GLOrientation savedOrientation;
    // MouseMove changes the object in place, so its pose has to be saved before the call.
    savedOrientation.Copy(object->GetOrientation());
    GLPosition savedPosition;
    savedPosition.CopyValues(object->GetPosition());
    event->dragModeA = editMode == 2 ? 1 : 0;
    event->dragModeB = editMode == 3 ? 1 : 0;
    // Unlike in OnMouseMove, camera mode navigates here without the button held.
    if (editMode == 0) event->forceNavigation = 1;
    int moved = 0;
    GLBasicObject* movedObject = nullptr;
    glManager->MouseMove(windowIndex, event, point, a, b, &moved, &movedObject);
    // The locks come back before the return below, so a drag without effect does not leave the
    // object unlocked.
    for (int i = 0; i < 6; ++i)
        object->SetLock(i, locks[i]);
    if (!moved) return 0;
    modified = 1;
    if (buttonDown) changedDuringDrag = 1;
    GLMATRIX pose;
    {
        SceneTreeLock lock(GetScene());
        // The target must be read before the saved pose is copied back, or the mechanism would be
        // sent to where it already is.
        object->GetMatrixRelativeTo(nullptr, &pose, false);
        object->GetOrientation().Copy(savedOrientation);
        object->GetPosition().CopyValues(savedPosition);
        object->UpdateOrientation(true);
    }
    // The object is back in its old pose here, so the model starts from the state before the drag
    // and gets the target only as a matrix.
    model->MoveMechanismToPose(object, pose.m);
    Redraw();
    return 1;
}
