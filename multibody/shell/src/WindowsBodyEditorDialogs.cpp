// The element dialogs of the editing interface: each operation finds the
// element it edits, runs the dialog's table entry on it and then does what
// an accepted (or live) edit needs: the modified flag, the model check, an
// undo snapshot, a redraw.
#include "foundation/MyArray.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/EditorDialogs.h"
#include "multibody/Primitive3DObject.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLScene.h"

using multibody::EditorDialog;
using multibody::EditorDialogCall;
using multibody::RunEditorDialog;

namespace {

Body3D* FirstSelectedBody(BodyEditor* model) {
    if (!model) return nullptr;
    MyArray<Body3D*> selected;
    model->CollectSelectedBodies(selected);
    return selected.GetCount() > 0 ? selected[0] : nullptr;
}

}  // namespace

Primitive3DObject* WindowsBodyEditorInterface::SelectedPartOfKind(int kind) {
    if (!model) return nullptr;
    Primitive3DObject* element = ElementOf(GetFirstSelectedObject(1));
    if (!element) return nullptr;
    MyArray<Primitive3DObject*> parts;
    model->CollectElementParts(element, parts);
    for (int i = 0; i < parts.GetCount(); ++i) {
        if (parts[i] && parts[i]->GetKind() == kind) return parts[i];
    }
    return nullptr;
}

int WindowsBodyEditorInterface::RunElementDialog(int which, Primitive3DObject* element) {
    // The joint and spring dialogs leave the modified flag to the model
    // check after OK; the port dialog has none.
    static constexpr struct {
        EditorDialog dialog;
        int kind;
        bool checkAfterOk;
    } kDialogs[] = {{EditorDialog::JointProperties, kJointElement, true},
                    {EditorDialog::SpringProperties, kSpringElement, true},
                    {EditorDialog::PortProperties, kPortElement, false}};
    const auto& chosen = kDialogs[which];
    if (!element) element = SelectedPartOfKind(chosen.kind);
    // An element of another kind has no copy of this dialog's kind.
    if (!element || element->GetKind() != chosen.kind) return 0;
    EditorDialogCall call;
    call.editor = this;
    call.parent = ownerWindow;
    call.element = element;
    int answer = RunEditorDialog(chosen.dialog, call);
    // A live edit of a connection point changes the model also when the
    // dialog is cancelled, and a port has no check to flag it.
    if (call.applied) SetModified();
    if (answer == IDOK && chosen.checkAfterOk) CheckModel();
    return 1;
}

int WindowsBodyEditorInterface::EditBodyProperties(Primitive3DObject* body) {
    if (!body) body = FirstSelectedBody(model);
    if (!body || body->GetKind() != kBodyElement) return 0;
    EditorDialogCall call;
    call.editor = this;
    call.parent = ownerWindow;
    call.element = body;
    int ok = RunEditorDialog(EditorDialog::BodyProperties, call) == IDOK;
    if (ok) {
        SetModified();
        CheckModel();
    }
    Redraw();
    return ok ? 1 : 0;
}

int WindowsBodyEditorInterface::EditJoints() {
    EditorDialogCall call;
    call.editor = this;
    call.parent = ownerWindow;
    int ok = RunEditorDialog(EditorDialog::JointEditor, call) == IDOK;
    // A live connection-point edit changed the model even after Cancel.
    if (ok || call.applied) SetModified();
    Redraw();
    return ok ? 1 : 0;
}

int WindowsBodyEditorInterface::EditJointProperties(Primitive3DObject* pair) { return RunElementDialog(0, pair); }

int WindowsBodyEditorInterface::EditSpringProperties(Primitive3DObject* pair) { return RunElementDialog(1, pair); }

int WindowsBodyEditorInterface::EditPortProperties(Primitive3DObject* port) { return RunElementDialog(2, port); }

int WindowsBodyEditorInterface::EditModelSettings() {
    EditorDialogCall call;
    call.editor = this;
    int ok = RunEditorDialog(EditorDialog::ModelSettings, call) == IDOK;
    if (ok) {
        SetModified();
        RecordUndo(L"IDS_EDIT_ACTION_STRING");
    }
    Redraw();
    return ok ? 1 : 0;
}

int WindowsBodyEditorInterface::EditAdditionalCode() {
    EditorDialogCall call;
    call.editor = this;
    int ok = RunEditorDialog(EditorDialog::AdditionalCode, call) == IDOK;
    if (ok) SetModified();
    return ok ? 1 : 0;
}

int WindowsBodyEditorInterface::EditRepresentation(GLBasicObject* object, int filter) {
    if (!object) object = GetFirstSelectedObject(filter);
    if (!object) return 0;
    EditorDialogCall call;
    call.editor = this;
    call.parent = AfxGetMainWnd();
    call.object = object;
    call.flag = filter;
    int ok = RunEditorDialog(EditorDialog::Representation, call) == IDOK;
    if (ok) {
        // The sheet may have replaced the object: the one it ended with is
        // rebuilt from its settings.
        if (call.object) call.object->ReleaseGLResources();
        SetModified();
    } else if (call.applied) {
        // Cancel keeps what an Apply stored: the document changed.
        SetModified();
    }
    Redraw();
    return ok ? 1 : 0;
}

namespace {

int RunConnectionEditor(WindowsBodyEditorInterface* editor, int form, Primitive3DObject* a, Primitive3DObject* b,
                        Primitive3DObject* c) {
    EditorDialogCall call;
    call.editor = editor;
    call.parent = editor->GetOwnerWindow();
    call.element = a;
    call.second = b;
    call.third = c;
    call.flag = form;
    int ok = RunEditorDialog(EditorDialog::ConnectionEditor, call) == IDOK;
    if (ok) editor->SetModified();
    int checked = editor->CheckModel();
    editor->Redraw();
    return ok && checked ? 1 : 0;
}

}  // namespace

int WindowsBodyEditorInterface::EditConnectionToPrimitive(Primitive3DObject* port, Primitive3DObject* body,
                                                          Primitive3DObject* unused) {
    return RunConnectionEditor(this, 0, port, body, unused);
}

int WindowsBodyEditorInterface::EditConnection(Primitive3DObject* port, Primitive3DObject* pair,
                                               Primitive3DObject* hingePoint) {
    return RunConnectionEditor(this, 1, port, pair, hingePoint);
}

int WindowsBodyEditorInterface::EditConnectionFromPrimitive(Primitive3DObject* element, Primitive3DObject* pair,
                                                            Primitive3DObject* hingePoint) {
    return RunConnectionEditor(this, 2, element, pair, hingePoint);
}

int WindowsBodyEditorInterface::EditCameraSettings() {
    GLScene* scene = GetScene();
    GLCamera* camera = scene ? scene->GetActiveCamera() : nullptr;
    EditorDialogCall call;
    call.editor = this;
    call.parent = ownerWindow;
    call.object = camera;
    int ok = RunEditorDialog(EditorDialog::CameraSettings, call) == IDOK;
    if (ok) SetModified();
    Redraw();
    return ok ? 1 : 0;
}

int WindowsBodyEditorInterface::ResizeRepresentation(double factor) {
    (void)factor;  // the user gives the factor
    EditorDialogCall call;
    call.editor = this;
    call.parent = ownerWindow;
    call.factor = 1.0;
    if (RunEditorDialog(EditorDialog::ResizeRepresentation, call) != IDOK) return 0;
    return BodyEditorInterface::ResizeRepresentation(call.factor);
}

int WindowsBodyEditorInterface::AddRepresentation() {
    int added = BodyEditorInterface::AddRepresentation();
    if (added) EditRepresentation(nullptr, 1);
    return added;
}

int WindowsBodyEditorInterface::CanEditBodyProperties() { return FirstSelectedBody(model) ? 1 : 0; }

int WindowsBodyEditorInterface::CanEditJointProperties() { return SelectedPartOfKind(kJointElement) ? 1 : 0; }
