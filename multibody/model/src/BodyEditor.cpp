/*
 * Holds a model's bodies, pairs and ports, finds them by ID or number, and passes the angle unit
 * on to the scene. Elements come in through the Append methods and belong to the model from then
 * on: Clear, which the destructor also runs, deletes ports first, then pairs, then bodies. A
 * lookup by ID either walks a list or asks an index filled on demand, as indexElementIds and
 * indexSceneIds decide. Those indexes are state that the const lookups change.
 */
#include "multibody/BodyEditor.h"

#include <vector>

#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/Joint3D.h"
#include "multibody/Port3D.h"
#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"

namespace {

struct AngleUnitRow {
    const wchar_t* key;
    const wchar_t* english;
};

constexpr AngleUnitRow kAngleUnitRows[] = {
    {L"IDS_RADIANS_STRING", L"Radians"},
    {L"IDS_DEGREES_STRING", L"Degrees"},
    {L"IDS_GRADS_STRING", L"Grads"},
};

constexpr const wchar_t* kAutoJointTypeWords[] = {L"Rotation", L"Translation", L"Screw", L"Ball",
                                                  L"Sliding",  L"Free",        L"Weld"};

// An empty ID is turned away first, so it cannot match an element that has no ID of its own.
template <class T> T* FindElementByID(const MyArray<T*>& list, const MyString& id) {
    if (id.IsEmpty()) return nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list[i] && list[i]->GetIDText().Compare(id) == 0) return list[i];
    }
    return nullptr;
}

// The same answer from the index, which first takes in the elements
// appended since the last lookup (the first element of an ID stays).
template <class T, class Index> T* FindIndexedByID(const MyArray<T*>& list, const MyString& id, Index& index) {
    if (id.IsEmpty()) return nullptr;
    // A list shorter than the part already indexed has lost elements, and the map may still point
    // to them. With 5 indexed and 3 left, the map is emptied and filled again from position 0.
    if (index.indexed > list.GetCount()) {
        index.indexed = 0;
        index.first.clear();
    }
    for (; index.indexed < list.GetCount(); ++index.indexed) {
        T* element = list[index.indexed];
        // An element's ID is read once, when the loop passes it. An ID set or changed later is not
        // seen until the index starts over.
        if (element && element->GetIDText().GetString()) index.first.emplace(element->GetIDText().GetString(), element);
    }
    auto found = index.first.find(id.GetString());
    return found == index.first.end() ? nullptr : found->second;
}

} // namespace

const wchar_t* const kAutoJointFirstHingeName = L"ConnectionPoint1";
const wchar_t* const kAutoJointSecondHingeName = L"ConnectionPoint2";

const wchar_t* AutoJointTypeWord(int jointType) {
    // The bound 7 is the length of the word table and has to grow with it: type 6 gives "Weld",
    // while 7 and -1 give an empty text.
    return jointType >= 0 && jointType < 7 ? kAutoJointTypeWords[jointType] : L"";
}

// The two forms treat the output differently: without braces the text is appended to what is
// there, with braces it replaces it. For an output of "x" and the English degrees, the results are
// "xDegrees" and "{Degrees}".
void AppendAngleUnitText(int angleType, MyString& out, int braces) {
    // A type outside 0 to 2 falls back to row 1, degrees.
    const AngleUnitRow& row = angleType >= 0 && angleType <= 2 ? kAngleUnitRows[angleType] : kAngleUnitRows[1];
    const std::wstring text = g_languageToggle.GetMessageOr(row.key, row.english);
    if (!braces) {
        out.AppendWide(text.c_str());
        return;
    }
    out.AssignWide(L"{");
    out.AppendWide(text.c_str());
    out.AppendWide(L"}");
}

BodyEditor::BodyEditor() { GravityVector.Set(0.0, 0.0, -9.81); }

// The 0 keeps the destructor from emptying the scene and filling it with default contents again.
BodyEditor::~BodyEditor() { Clear(0); }

void BodyEditor::Clear(int resetScene) {
    // The elements' objects leave their chains one by one, each placed where
    // it was in the world: the world matrices are kept meanwhile, so that
    // each is computed once and not once per object below it.
    {
        GLBasicObject::WorldPoseScope keptPoses;
        // These two lists name elements that are also in Bodies and KinematicPairs. They are only
        // emptied here, since the loops below delete the elements themselves.
        AutoAddedBodies.RemoveAll();
        AutoAddedPairs.RemoveAll();
        // Counting down keeps the remaining positions valid even if a destructor takes its own
        // element out of the list.
        for (int i = Ports.GetCount() - 1; i >= 0; --i)
            delete Ports[i];
        Ports.RemoveAll();
        // A pair's destruction may reach other lists; it works on a copy.
        MyArray<KinematicPair3D*> pairs;
        pairs.AppendArray(KinematicPairs);
        KinematicPairs.RemoveAll();
        for (int i = pairs.GetCount() - 1; i >= 0; --i)
            delete pairs[i];
        for (int i = Bodies.GetCount() - 1; i >= 0; --i)
            delete Bodies[i];
        Bodies.RemoveAll();
        BodiesChanged();
    }
    ClearPortNodes();
    // Both pointers may name an element that was just deleted.
    ReferenceBody = nullptr;
    CurrentElement = nullptr;
    ClearAdditionalPorts();
    AdditionalVariables.AssignWide(L"");
    AdditionalParameters.AssignWide(L"");
    AdditionalInitialEquations.AssignWide(L"");
    AdditionalNormalEquations.AssignWide(L"");
    AdditionalFinalEquations.AssignWide(L"");
    if (resetScene && Scene) {
        Scene->Clear();
        Scene->CreateDefaultContents();
    }
}

void BodyEditor::SetConstraintSpringDamperValues(double rotSpring, double rotDamper, double transSpring,
                                                 double transDamper) {
    RotSpringConstraintValue = rotSpring;
    RotDamperConstraintValue = rotDamper;
    TransSpringConstraintValue = transSpring;
    TransDamperConstraintValue = transDamper;
}

void BodyEditor::GetConstraintSpringDamperValues(double& rotSpring, double& rotDamper, double& transSpring,
                                                 double& transDamper) const {
    rotSpring = RotSpringConstraintValue;
    rotDamper = RotDamperConstraintValue;
    transSpring = TransSpringConstraintValue;
    transDamper = TransDamperConstraintValue;
}

void BodyEditor::SetConstraintSolverAccuracy(double value) {
    // Zero, negative values and NaN fail this comparison and leave the former accuracy in place.
    if (value > 0.0) ConstraintSolverAccuracy = value;
}

int BodyEditor::GetBodies(MyArray<Body3D*>& out) const {
    out.RemoveAll();
    out.AppendArray(Bodies);
    return 1;
}

int BodyEditor::GetPorts(MyArray<Port3D*>& out) const {
    out.RemoveAll();
    out.AppendArray(Ports);
    return 1;
}

// Adds to what the output already holds, whereas GetBodies and GetPorts empty theirs first.
int BodyEditor::CollectJoints(MyArray<Joint3D*>& out) const {
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (!KinematicPairs[i] || KinematicPairs[i]->GetPairKind() != 0) continue;
        if (Joint3D* joint = dynamic_cast<Joint3D*>(KinematicPairs[i])) out.Add(joint);
    }
    return 1;
}

int BodyEditor::SetReferenceBody(Body3D* body) {
    // A body has to be in the list before it can be the reference; a refused one leaves the former
    // reference unchanged. Null passes the test and clears the reference.
    if (body && Bodies.Find(body) < 0) {
        const std::wstring text =
            g_languageToggle.GetMessageOr(L"IDS_GIVEN_BODY_ERROR", L"Given Body not found to set as reference body");
        SetErrorText(text.c_str());
        return 0;
    }
    ReferenceBody = body;
    return 1;
}

int BodyEditor::CollectSprings(MyArray<KinematicPair3D*>& out) const {
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (KinematicPairs[i] && KinematicPairs[i]->GetPairKind() == 1) out.Add(KinematicPairs[i]);
    }
    return 1;
}

// The model deletes each entry of its lists in Clear, so the same element must not be appended
// twice.
void BodyEditor::AppendBody(Body3D* body) {
    if (!body) return;
    Bodies.Add(body);
    BodiesChanged();
}

void BodyEditor::AppendKinematicPair(KinematicPair3D* pair) {
    if (pair) KinematicPairs.Add(pair);
}

void BodyEditor::AppendPort(Port3D* port) {
    if (port) Ports.Add(port);
}

Body3D* BodyEditor::FindBodyByID(const MyString& id) const {
    return indexElementIds ? FindIndexedByID(Bodies, id, bodyIds) : FindElementByID(Bodies, id);
}

KinematicPair3D* BodyEditor::FindPairByID(const MyString& id) const {
    return indexElementIds ? FindIndexedByID(KinematicPairs, id, pairIds) : FindElementByID(KinematicPairs, id);
}

Port3D* BodyEditor::FindPortByID(const MyString& id) const {
    return indexElementIds ? FindIndexedByID(Ports, id, portIds) : FindElementByID(Ports, id);
}

GLBasicObject* BodyEditor::FindSceneObject(const MyString& id) const {
    GLBasicObject* root = Scene ? Scene->GetRootFrame() : nullptr;
    if (!root) return nullptr;
    if (indexSceneIds) {
        // Built at the first lookup and reused while sceneIdsIndexed is true, so a change to the
        // scene's objects or their IDs shows only after that flag is reset.
        if (!sceneIdsIndexed) IndexSceneIds(root);
        // A text without storage matches no object, as MyString::Compare
        // answers.
        if (!id.GetString()) return nullptr;
        auto found = sceneIds.find(id.GetString());
        return found == sceneIds.end() ? nullptr : found->second;
    }
    ++sceneWalks;
    // The root frame is the scene's own and stays with it: a document that
    // gives it an element's identifier binds it to no element.
    for (int i = 0; i < root->GetChildCount(); ++i) {
        GLBasicObject* child = root->GetChildObject(i);
        if (GLBasicObject* found = child ? child->FindObjectByID(id) : nullptr) return found;
    }
    return nullptr;
}

void BodyEditor::IndexSceneIds(GLBasicObject* root) const {
    ++sceneWalks;
    sceneIds.clear();
    // Depth first in child order below the root, as the walk of
    // FindSceneObject goes: the first object of an ID is the one kept.
    std::vector<GLBasicObject*> pending;
    // Children are pushed last to first because the stack hands back the newest entry. For
    // children A and B, A is popped first, and its own children then land above B and are visited
    // before it.
    for (int i = root->GetChildCount() - 1; i >= 0; --i)
        if (GLBasicObject* child = root->GetChildObject(i)) pending.push_back(child);
    while (!pending.empty()) {
        GLBasicObject* object = pending.back();
        pending.pop_back();
        if (const wchar_t* text = object->GetIDText().GetString()) sceneIds.emplace(text, object);
        for (int i = object->GetChildCount() - 1; i >= 0; --i)
            if (GLBasicObject* child = object->GetChildObject(i)) pending.push_back(child);
    }
    sceneIdsIndexed = true;
}

Body3D* BodyEditor::GetBodyByIndex(int index) const {
    // CreateHierarchy marks bodies without a number with -1; without this test, asking for -1
    // would return the first of them.
    if (index < 0) return nullptr;
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (Bodies[i] && Bodies[i]->GetBodyIndex() == index) return Bodies[i];
    }
    return nullptr;
}

void BodyEditor::SetScene(GLScene* scene) {
    Scene = scene;
    // The angle type may have been set before there was a scene, so a new scene is given it here.
    if (Scene) Scene->SetAngleUnit(AngleType);
}

void BodyEditor::SetAngleType(int value) {
    AngleType = value;
    if (Scene) Scene->SetAngleUnit(value);
}

void BodyEditor::SetInputGravityType(int value) {
    // A value outside 0 to 2 is ignored, unlike in SetAngleType, which stores what it is given.
    if (value >= 0 && value <= 2) InputGravityType = value;
}

void BodyEditor::GetGravity(double& x, double& y, double& z) const {
    x = GravityVector.GetX();
    y = GravityVector.GetY();
    z = GravityVector.GetZ();
}
