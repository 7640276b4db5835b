// The model's services: adding and finding elements, letting a found
// element collect its scene objects and parts, display properties by
// category, the scene settings, the additional code and the port nodes.
#include <cwchar>

#include "multibody/Body3D.h"
#include "multibody/ExternalPort.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/JointInteraction3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/ModelHelpers.h"
#include "multibody/Port3D.h"
#include "multibody/PortNode.h"
#include "scene/GLScene.h"

namespace {

// Display categories of SetElementsTransparent.
enum TransparencyCategory {
    kBodiesCategory = 0,
    kPairsCategory = 1,
    kHingePointsCategory = 2,
    kPortsCategory = 5,
    kInteractionsCategory = 6,
    // The values 3 and 4 have no name here; SetElementsTransparent takes them in its default
    // branch, which changes nothing.
    kEveryCategory = 8,
};

} // namespace

// Tells whether the cached IDs still describe the first count bodies. The number indexed, the last
// body's pointer and the class-wide count of ID writes are compared, so a changed list or a
// written ID is noticed without a walk. The test against Bodies.GetCount() must stand before
// Bodies[count - 1], as it keeps the index in range.
bool BodyEditor::BodyIdSetHolds(int count) const {
    const BodyIdSet& set = bodyIdSet;
    return set.valid && count <= Bodies.GetCount() && set.indexed == count &&
           set.last == (count > 0 ? Bodies[count - 1] : nullptr) &&
           set.idWrites == Primitive3DObject::GetBodyIDWriteCount();
}

// Hands out the cached set itself, not a copy, and walks the list only when the set no longer
// holds. AddBody relies on this to keep its next numbers in it between calls.
BodyEditor::BodyIdSet& BodyEditor::BodyIdsOfTheList() {
    BodyIdSet& set = bodyIdSet;
    const int count = Bodies.GetCount();
    if (BodyIdSetHolds(count)) return set;
    set.ids.clear();
    // The next numbers were found against the IDs cleared above, so they go with them; a number
    // kept longer could skip IDs that are free again.
    set.nextNumber.clear();
    for (int i = 0; i < count; ++i)
        if (Bodies[i]) set.ids.insert(Bodies[i]->GetIDText().Text());
    // Null slots give no ID but are counted, because BodyIdSetHolds compares this with the length
    // of the list.
    set.indexed = count;
    set.last = count > 0 ? Bodies[count - 1] : nullptr;
    set.idWrites = Primitive3DObject::GetBodyIDWriteCount();
    set.valid = true;
    ++bodyListWalks;
    return set;
}

// Creates a body, appends it and returns it. With makeUnique set, an ID already taken gets a
// number; an empty ID, or any ID with makeUnique 0, is used as given, so duplicates can then
// arise.
Body3D* BodyEditor::AddBody(const MyString& id, const MyString& name, GLBasicObject* object, int makeUnique) {
    MyString bodyID(id);
    if (makeUnique && !id.IsEmpty()) {
        BodyIdSet& set = BodyIdsOfTheList();
        if (set.ids.count(id.Text())) {
            // Numbering starts at 2, or where the last search for the same ID ended. If the texts
            // for 2 and 3 are taken, the callback refuses twice, tried goes from 2 to 4, and next
            // becomes 5, so the next body of this ID does not try 2 to 4 again.
            int& next = set.nextNumber[id.Text()];
            int tried = next > 2 ? next : 2;
            MakeNumberedName(id, tried, [&](const MyString& text) {
                if (!set.ids.count(text.Text())) return false;
                ++tried;
                return true;
            }, bodyID);
            next = tried + 1;
        }
    }
    Body3D* body = new Body3D(this, bodyID, name, object);
    Bodies.Add(body);
    // A set that held before the body holds with its ID.
    BodyIdSet& set = bodyIdSet;
    // The new body is already in the list, so the question is put for the list without it: with
    // six bodies now, the set must hold for five. The write count is compared after the
    // construction, so a construction that counted an ID write also outdates the set.
    if (BodyIdSetHolds(Bodies.GetCount() - 1)) {
        set.ids.insert(body->GetIDText().Text());
        set.indexed = Bodies.GetCount();
        set.last = body;
    } else {
        // No rebuild here: the next call that needs a unique ID walks the list, and calls without
        // makeUnique cost no walk.
        set.valid = false;
    }
    return body;
}

Joint3D* BodyEditor::AddJoint(const MyString& id, const MyString& name, HingePoint3D* first, HingePoint3D* second,
                              GLBasicObject* object) {
    Joint3D* joint = new Joint3D(this, id, name, first, second, object);
    KinematicPairs.Add(joint);
    return joint;
}

// Returns the element if it belongs to the model, else null. The pairs are asked in turn, as a
// pair can answer for more than itself; bodies and ports are compared by pointer only.
Primitive3DObject* BodyEditor::FindElement(Primitive3DObject* element) const {
    if (!element) return nullptr;
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (Bodies[i] == element) return element;
    }
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (!KinematicPairs[i]) continue;
        if (Primitive3DObject* found = KinematicPairs[i]->FindElement(element)) return found;
    }
    for (int i = 0; i < Ports.GetCount(); ++i) {
        if (!Ports[i]) continue;
        if (Ports[i] == element) return element;
        // A port without a hinge point cannot match here, as a null element has been turned away
        // at the top.
        if (Ports[i]->GetHingePoint() == element) return element;
    }
    return nullptr;
}

// Gathers the elements in one walk for callers with many lookups. A hinge point shared by a pair
// and a port is in it once. The set is a snapshot: elements added or deleted later do not change
// it.
std::unordered_set<const Primitive3DObject*> BodyEditor::ElementSet() const {
    std::unordered_set<const Primitive3DObject*> out;
    for (int i = 0; i < Bodies.GetCount(); ++i)
        if (Bodies[i]) out.insert(Bodies[i]);
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (!KinematicPairs[i]) continue;
        out.insert(KinematicPairs[i]);
        const MyArray<HingePoint3D*>& hingePoints = KinematicPairs[i]->GetHingePointList();
        for (int k = 0; k < hingePoints.GetCount(); ++k)
            if (hingePoints[k]) out.insert(hingePoints[k]);
    }
    for (int i = 0; i < Ports.GetCount(); ++i) {
        if (!Ports[i]) continue;
        out.insert(Ports[i]);
        if (Ports[i]->GetHingePoint()) out.insert(Ports[i]->GetHingePoint());
    }
    return out;
}

// Returns 0 and leaves both lists untouched when the element is null or not of this model;
// otherwise the element itself fills them.
int BodyEditor::CollectElementGLObjects(Primitive3DObject* element, GLObjectList& own, GLObjectList& related) {
    Primitive3DObject* found = FindElement(element);
    if (!found) return 0;
    found->CollectGLObjects(own, related);
    return 1;
}

int BodyEditor::CollectElementParts(Primitive3DObject* element, MyArray<Primitive3DObject*>& parts) {
    Primitive3DObject* found = FindElement(element);
    if (!found) return 0;
    found->CollectParts(parts);
    return 1;
}

void BodyEditor::SetElementsTransparent(int category, int on) {
    switch (category) {
    case kBodiesCategory:
        for (int i = 0; i < Bodies.GetCount(); ++i)
            if (Bodies[i]) Bodies[i]->SetTransparent(on);
        return;
    case kPairsCategory:
        for (int i = 0; i < KinematicPairs.GetCount(); ++i)
            if (KinematicPairs[i]) KinematicPairs[i]->SetTransparent(on);
        return;
    // Hinge points hang on pairs and on ports, so both lists are walked; a shared one is set twice
    // to the same value.
    case kHingePointsCategory:
        for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
            if (!KinematicPairs[i]) continue;
            const MyArray<HingePoint3D*>& hingePoints = KinematicPairs[i]->GetHingePointList();
            for (int k = 0; k < hingePoints.GetCount(); ++k)
                if (hingePoints[k]) hingePoints[k]->SetTransparent(on);
        }
        for (int i = 0; i < Ports.GetCount(); ++i)
            if (Ports[i] && Ports[i]->GetHingePoint()) Ports[i]->GetHingePoint()->SetTransparent(on);
        return;
    case kPortsCategory:
        for (int i = 0; i < Ports.GetCount(); ++i)
            if (Ports[i]) Ports[i]->SetTransparent(on);
        return;
    case kInteractionsCategory:
        for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
            // Only joints carry interactions, so the other kinds are passed over before the cast.
            if (!KinematicPairs[i] || KinematicPairs[i]->GetKind() != kJointElement) continue;
            Joint3D* joint = dynamic_cast<Joint3D*>(KinematicPairs[i]);
            if (!joint) continue;
            const MyArray<JointInteraction3D*>& interactions = joint->GetInteractions();
            for (int k = 0; k < interactions.GetCount(); ++k)
                if (interactions[k]) interactions[k]->SetTransparent(on);
        }
        return;
    case kEveryCategory:
        // Calls the method again once for each category. kEveryCategory is not in the list itself,
        // so the recursion ends after one level.
        for (int each : {int(kBodiesCategory), int(kPairsCategory), int(kInteractionsCategory),
                         int(kPortsCategory), int(kHingePointsCategory), 3, 4})
            SetElementsTransparent(each, on);
        return;
    default:
        return;
    }
}

void BodyEditor::SetElementsSceneFlag(int value) {
    for (int i = 0; i < Bodies.GetCount(); ++i)
        if (Bodies[i]) Bodies[i]->SetSceneFlag(value);
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (!KinematicPairs[i]) continue;
        KinematicPairs[i]->SetSceneFlag(value);
        const MyArray<HingePoint3D*>& hingePoints = KinematicPairs[i]->GetHingePointList();
        for (int k = 0; k < hingePoints.GetCount(); ++k)
            if (hingePoints[k]) hingePoints[k]->SetSceneFlag(value);
    }
}

// Scene settings.

int BodyEditor::SetRefFramesSize(double size) {
    // Without a scene the size is kept nowhere, and the 0 tells the caller so; the other setters
    // that return an int do the same.
    if (!Scene) return 0;
    Scene->SetRefFramesSize(size, 0);
    return 1;
}

// Without a scene the sizes and the thickness read as 1.0, while the grid's flag and number of
// squares read as 0.
double BodyEditor::GetRefFramesSize() const { return Scene ? Scene->GetRefFramesSize() : 1.0; }

int BodyEditor::SetRefFramesThickness(double thickness) {
    if (!Scene) return 0;
    Scene->SetRefFramesThickness(thickness);
    return 1;
}

double BodyEditor::GetRefFramesThickness() const { return Scene ? Scene->GetRefFramesThickness() : 1.0; }

int BodyEditor::GetShowGrid() const { return Scene ? Scene->GetShowGrid() : 0; }

int BodyEditor::SetShowGrid(int value) {
    if (!Scene) return 0;
    Scene->SetShowGrid(value);
    return 1;
}

int BodyEditor::GetGridNrSquares() const { return Scene ? Scene->GetGridNrSquares() : 0; }

void BodyEditor::SetGridNrSquares(int value) {
    if (Scene) Scene->SetGridNrSquares(value);
}

void BodyEditor::SetGridSize(double size) {
    if (Scene) Scene->SetGridSize(size, 0);
}

double BodyEditor::GetGridSize() const { return Scene ? Scene->GetGridSize() : 1.0; }

// Port nodes: the model owns them and frees them last to first; their
// variable nodes belong to the equation tree.

void BodyEditor::AddPortNode(PortNode* node) {
    if (node) PortNodes.Add(node);
}

void BodyEditor::ClearAdditionalPorts() {
    for (int i = AdditionalPorts.GetCount() - 1; i >= 0; --i)
        delete AdditionalPorts[i];
    AdditionalPorts.RemoveAll();
}

// Appends copies that the model owns and ClearAdditionalPorts deletes; the caller keeps its own
// ports. Existing entries stay, so a caller that means to replace them clears first. The list
// passed must not be AdditionalPorts itself, as the loop reads its count anew on each turn.
void BodyEditor::AddAdditionalPorts(const MyArray<ExternalPort*>& ports) {
    for (int i = 0; i < ports.GetCount(); ++i) {
        if (!ports[i]) continue;
        ExternalPort* copy = new ExternalPort;
        copy->Assign(*ports[i]);
        AdditionalPorts.Add(copy);
    }
}

void BodyEditor::ClearPortNodes() {
    for (int i = PortNodes.GetCount() - 1; i >= 0; --i)
        delete PortNodes[i];
    PortNodes.RemoveAll();
}
