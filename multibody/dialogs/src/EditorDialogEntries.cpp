// The dialog table's entries of the element dialogs: each makes the edit
// record or copy its dialog works on from the call, runs the dialog modally
// and answers its result. The additional code dialog's library knows
// nothing of the shell, so its entry lives here too.
#include "multibody/AdditionalCodeData.h"
#include "multibody/AdditionalCodeDialog.h"
#include "multibody/Body3D.h"
#include "multibody/Body3DPropertiesDialog.h"
#include "multibody/BodyEditSession.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/CameraSettingsDialog.h"
#include "multibody/EditorDialogs.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointPropertiesDialog.h"
#include "multibody/ModelSettings.h"
#include "multibody/ModelSettingsDialog.h"
#include "multibody/Port3D.h"
#include "multibody/PortPropertiesDialog.h"
#include "multibody/Repr3DSheet.h"
#include "multibody/ResizeRepresentationDialog.h"
#include "multibody/Spring3D.h"
#include "multibody/SpringPropertiesDialog.h"
#include "platform/msgbox.h"
#include "scene/GLCamera.h"
#include "scene/GLCameraSettingsHandler.h"

// A namespace of its own: the dialogs' sources are compiled in unity
// batches, where names of unnamed namespaces meet.
namespace element_dialog_entries {

using multibody::EditorDialog;
using multibody::EditorDialogCall;

// Null when the call has no editor, so an entry that needs a model can test both cases at once.
BodyEditor* ModelOf(const EditorDialogCall& call) { return call.editor ? call.editor->GetModel() : nullptr; }

// Guards the static_casts below: the element's kind is the only proof of its type. A null element
// is of no kind.
bool Is(const Primitive3DObject* element, int kind) { return element && element->GetKind() == kind; }

// The dialog edits through a session on the model, not through a plain copy as for the other
// elements. The session is declared before the dialog that points to it and so outlives it.
int RunBodyProperties(EditorDialogCall& call) {
    if (!Is(call.element, kBodyElement) || !ModelOf(call)) return IDCANCEL;
    BodyEditSession session(ModelOf(call), static_cast<Body3D*>(call.element));
    // Without a working copy there is nothing to edit, and the caller sees the same answer as for
    // Cancel.
    if (!session.GetCopy()) return IDCANCEL;
    CBody3DPropertiesDialog dialog(&session, call.parent);
    int answer = static_cast<int>(dialog.DoModal());
    // Done after either answer, once the dialog has stopped running.
    session.ReleaseCopy();
    return answer;
}

// The dialog works on `copy`, made from the joint.
int RunJointProperties(EditorDialogCall& call) {
    if (!Is(call.element, kJointElement)) return IDCANCEL;
    Joint3DData copy(static_cast<Joint3D*>(call.element));
    CJointPropertiesDialog dialog(&copy, call.parent);
    int answer = static_cast<int>(dialog.DoModal());
    // Asked of the dialog instead of derived from the answer, so a change made before Cancel can
    // be reported as well.
    call.applied = dialog.ChangedModel();
    return answer;
}

// Same pattern as the joint: check the kind, make the copy, run the dialog on it.
int RunSpringProperties(EditorDialogCall& call) {
    if (!Is(call.element, kSpringElement)) return IDCANCEL;
    Spring3DData copy(static_cast<Spring3D*>(call.element));
    CSpringPropertiesDialog dialog(&copy, call.parent);
    int answer = static_cast<int>(dialog.DoModal());
    // Cancel puts the spring's connection points back: only OK changed it.
    call.applied = answer == IDOK ? 1 : 0;
    return answer;
}

// Reports the change as the joint's entry does, by what the dialog did and not by which button
// closed it.
int RunPortProperties(EditorDialogCall& call) {
    if (!Is(call.element, kPortElement)) return IDCANCEL;
    Port3DData copy(static_cast<Port3D*>(call.element));
    CPortPropertiesDialog dialog(&copy, call.parent);
    int answer = static_cast<int>(dialog.DoModal());
    call.applied = dialog.ChangedModel();
    return answer;
}

// Works on the whole model, so `call.element` plays no part; only a missing editor or model stops
// it.
int RunAdditionalCode(EditorDialogCall& call) {
    BodyEditor* model = ModelOf(call);
    if (!model) return IDCANCEL;
    AdditionalCodeData record(*model);
    CAdditionalCodeDialog dialog(&record, call.parent);
    int answer = static_cast<int>(dialog.DoModal());
    // Here the answer decides: anything but OK counts as no change.
    call.applied = answer == IDOK ? 1 : 0;
    return answer;
}

int RunRepresentation(EditorDialogCall& call) {
    if (!call.object) return IDCANCEL;
    CRepr3DSheet sheet(call.parent);
    // Before DoModal, because the pages take their values from the sheet's object when they are
    // initialised.
    sheet.SetObject(call.object, call.editor);
    int answer = static_cast<int>(sheet.DoModal());
    // Read back because choosing another kind on the general page replaces the object and deletes
    // the old one; the caller's former pointer would then dangle.
    call.object = sheet.GetObject();
    // An Apply (or a live edit) changed the scene also when the sheet was
    // cancelled afterwards.
    call.applied = sheet.Wrote() ? 1 : 0;
    return answer;
}

// Needs neither editor nor object: a factor goes in and comes out. After Cancel the caller's
// factor is unchanged.
int RunResizeRepresentation(EditorDialogCall& call) {
    CResizeRepresentationDialog dialog(call.parent);
    dialog.factor = call.factor;
    int answer = static_cast<int>(dialog.DoModal());
    if (answer == IDOK) call.factor = dialog.factor;
    return answer;
}

int RunModelSettings(EditorDialogCall& call) {
    ModelSettings settings;
    // The dialog only gets the settings record, so the editor's values must be in it first.
    settings.ReadFrom(call.editor);
    CModelSettingsDialog dialog(&settings, call.parent);
    return static_cast<int>(dialog.DoModal());
}

int RunCameraSettings(EditorDialogCall& call) {
    // The cast gives null for a missing object as well as for one that is no camera, so a single
    // test covers both.
    auto* camera = dynamic_cast<GLCamera*>(call.object);
    if (!camera) return IDCANCEL;
    GLCameraSettingsHandler settings(camera);
    // The editor is optional here; without one the dialog gets a null GL manager.
    CCameraSettingsDialog dialog(&settings, call.editor ? call.editor->GetGLManager() : nullptr, call.parent);
    return static_cast<int>(dialog.DoModal());
}

// Initialising this constant is what fills the dialog table; its value carries no other meaning
// here. The calls run in the order written, and one that returns false leaves those after it
// unregistered.
const bool elementEntriesRegistered = multibody::RegisterEditorDialog(EditorDialog::BodyProperties, &RunBodyProperties) &&
                        multibody::RegisterEditorDialog(EditorDialog::JointProperties, &RunJointProperties) &&
                        multibody::RegisterEditorDialog(EditorDialog::SpringProperties, &RunSpringProperties) &&
                        multibody::RegisterEditorDialog(EditorDialog::PortProperties, &RunPortProperties) &&
                        multibody::RegisterEditorDialog(EditorDialog::AdditionalCode, &RunAdditionalCode) &&
                        multibody::RegisterEditorDialog(EditorDialog::Representation, &RunRepresentation) &&
                        multibody::RegisterEditorDialog(EditorDialog::CameraSettings, &RunCameraSettings) &&
                        multibody::RegisterEditorDialog(EditorDialog::ResizeRepresentation, &RunResizeRepresentation) &&
                        multibody::RegisterEditorDialog(EditorDialog::ModelSettings, &RunModelSettings);

}  // namespace element_dialog_entries
