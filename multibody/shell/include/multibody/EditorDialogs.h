// The table of the editor's dialogs. The dialogs live in the layer above the
// shell (multibody/dialogs); each registers its entry here when its library is
// loaded, so the shell opens them without calling upward. Programs and tests
// link the dialogs' library whole so that the registrations stay.
//
// An entry takes the call record, runs its dialog modally and answers the
// dialog's result (IDOK, IDCANCEL); a dialog without an entry answers
// IDCANCEL and changes nothing.
//
// Threads: registration during static initialisation; runs on the
// user-interface thread only.
#pragma once

#include <string>

class BodyEditorInterface;
class CWnd;
class GLBasicObject;
class Primitive3DObject;

namespace multibody {

enum class EditorDialog {
    CodeGeneration,
    PrefixName,
    BodyProperties,
    JointEditor,
    JointProperties,
    SpringProperties,
    PortProperties,
    ModelSettings,
    AdditionalCode,
    Representation,
    ConnectionEditor,
    CameraSettings,
    ResizeRepresentation,
    Count
};

// What a dialog is opened on and what it gives back. Each entry reads the
// fields its dialog needs; the others stay as the caller set them. The
// editing interface fills them so:
// - BodyProperties: element the body;
// - JointProperties, SpringProperties, PortProperties: element the pair or
//   port, of which the entry edits a copy;
// - JointEditor, ModelSettings, AdditionalCode: the editor only;
// - Representation: object the scene object, flag the selection filter;
//   the entry leaves in object the object the sheet ended with and sets
//   applied when a page wrote into the scene (also before a Cancel);
// - ConnectionEditor: the three elements, flag the form (at flag);
// - CameraSettings: object the scene's active camera (a GLCamera);
// - ResizeRepresentation: factor in and out.
struct EditorDialogCall {
    BodyEditorInterface* editor = nullptr;
    CWnd* parent = nullptr;
    // The elements of the operation: a body, pair or port first; the pair
    // or body second; a hinge point third (each may be null).
    Primitive3DObject* element = nullptr;
    Primitive3DObject* second = nullptr;
    Primitive3DObject* third = nullptr;
    GLBasicObject* object = nullptr;
    // ConnectionEditor: the form, 0 port and body (EditConnectionToPrimitive:
    // port, body), 1 port and pair (EditConnection: port, pair), 2 element
    // and pair (EditConnectionFromPrimitive: body or port, pair); third is
    // the hinge point or null.
    int flag = 0;
    double factor = 0.0;
    // A text in and out (a preset name, a chosen name).
    std::wstring text;
    // Set by a dialog that changed the model before it closed (an Apply, or
    // a live edit that Cancel keeps) or at its OK.
    int applied = 0;
};

using EditorDialogEntry = int (*)(EditorDialogCall& call);

// Installs the entry of a dialog (a later registration replaces an earlier
// one); true, so that a registration can initialise a static.
bool RegisterEditorDialog(EditorDialog which, EditorDialogEntry entry);
// The registered entry; null when none.
EditorDialogEntry FindEditorDialog(EditorDialog which);
// Runs the dialog's entry; IDCANCEL without one.
int RunEditorDialog(EditorDialog which, EditorDialogCall& call);

}  // namespace multibody
