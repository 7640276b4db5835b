// Element management: joints and springs added between bodies, the
// elements the scene's selection names, their removal, the current element
// and the selection of every element.
#include <unordered_set>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace {

// Scene kinds a filtered selection leaves out: frames, cameras, lights.
constexpr int kFrameKind = 0;
constexpr int kCameraKind = 14;
constexpr int kLightKind = 15;

// The members of a selection list, looked at once for all the elements
// (a search of the list for each element's objects made a collection cost
// the elements times the selection).
using SelectionSet = std::unordered_set<const GLBasicObject*>;

SelectionSet SetOf(const GLObjectList& selection) {
    return SelectionSet(selection.GetData(), selection.GetData() + selection.GetCount());
}

// An element's own objects: its main object and its further ones.
bool AnyOwnObjectIn(Primitive3DObject* element, const SelectionSet& selection) {
    if (!element) return false;
    GLObjectList own;
    element->CollectAllGLObjects(own);
    for (int i = 0; i < own.GetCount(); ++i)
        if (selection.count(own[i])) return true;
    return false;
}

bool PairIsSelected(KinematicPair3D* pair, const SelectionSet& selection) {
    if (AnyOwnObjectIn(pair, selection)) return true;
    const MyArray<HingePoint3D*>& hingePoints = pair->GetHingePointList();
    for (int k = 0; k < hingePoints.GetCount(); ++k)
        if (AnyOwnObjectIn(hingePoints[k], selection)) return true;
    return false;
}

// Takes the element out of a list when it is there.
template <class T, class E> void RemoveFrom(MyArray<T*>& list, E* element) {
    const int place = list.Find(static_cast<T*>(element));
    if (place >= 0) list.RemoveAt(place);
}

// Takes the first n of the elements out of the list in one pass, the others
// keeping their order (a search and a shift of the list per element made
// removing k elements cost k passes).
template <class T> void RemoveFirstFrom(MyArray<T*>& list, const MyArray<T*>& elements, int n) {
    std::unordered_set<T*> leaving(elements.GetData(), elements.GetData() + n);
    int kept = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        // The first place of each leaves, as a search finds it.
        if (leaving.erase(list[i])) continue;
        list[kept++] = list[i];
    }
    list.SetSize(kept);
}

// The elements of the arrays given, looked at once.
template <class T> std::unordered_set<T*> MembersOf(const MyArray<T*>& a, const MyArray<T*>& b) {
    std::unordered_set<T*> members(a.GetData(), a.GetData() + a.GetCount());
    if (&a != &b) members.insert(b.GetData(), b.GetData() + b.GetCount());
    return members;
}

// Places the object at the identity relative to the reference.
void PlaceAtOriginOf(GLBasicObject* object, GLBasicObject* reference) {
    GLPosition position;
    GLOrientation orientation;
    object->SetTransformRelativeTo(reference, position, orientation);
}

} // namespace

void BodyEditor::ReportNoScene() {
    SetErrorText(g_languageToggle.GetMessageOr(L"IDS_SCENERY_OBJECT_NOT_SET", L"Scenery Object not set").c_str());
}

// Adding.

Joint3D* BodyEditor::AddJointBetween(Body3D* first, Body3D* second, int type) {
    if (!first || !second) return nullptr;
    if (!Scene || !Scene->GetRootFrame()) {
        ReportNoScene();
        return nullptr;
    }
    GLBasicObject* root = Scene->GetRootFrame();
    GLBasicObject* a = new GLFrame(Scene, root);
    GLBasicObject* b = new GLFrame(Scene, root);
    GLBasicObject* c = new GLFrame(Scene, root);
    HingePoint3D* h1 = new HingePoint3D(this, MyString(kAutoJointFirstHingeName), MyString(kAutoJointFirstHingeName),
                                        first, a);
    HingePoint3D* h2 = new HingePoint3D(this, MyString(kAutoJointSecondHingeName),
                                        MyString(kAutoJointSecondHingeName), second, b);
    MyString name(second->GetName());
    name.AppendWide(AutoJointTypeWord(type));
    Joint3D* joint = new Joint3D(this, name, name, h1, h2, c);
    KinematicPairs.Add(joint);
    joint->SetJointType(type);
    GLBasicObject* moved = second->GetMainGLObject();
    if (!moved) return nullptr;
    moved->MoveToParent(b);
    b->MoveToParent(c);
    c->MoveToParent(a);
    a->MoveToParent(first->GetMainGLObject());
    // The second body keeps its place in the world, and the joint frame and
    // the second hinge frame meet at its origin. A free joint's values hold
    // the whole pose: its first hinge frame stays where it was made, and the
    // joint frame sits at the body relative to it. Every other type moves
    // only along or about its axes, which cannot hold the body's offset:
    // there the first hinge frame goes to the body's origin as well, so that
    // applying the joint's values leaves the body where it is.
    GLPosition position;
    GLOrientation orientation;
    const bool freeMoving = type == kFreeMovingJoint;
    GLBasicObject* placedAgainst = freeMoving ? a : a->GetParent();
    moved->GetTransformRelativeTo(placedAgainst, position, orientation);
    PlaceAtOriginOf(moved, b);
    PlaceAtOriginOf(b, c);
    if (freeMoving) {
        c->SetTransformRelativeTo(a, position, orientation);
    } else {
        a->SetTransformRelativeTo(placedAgainst, position, orientation);
        PlaceAtOriginOf(c, a);
        h1->SetPosition(a->GetPosition());
        h1->SetOrientation(a->GetOrientation());
    }
    joint->ResetInitialValues();
    return joint;
}

KinematicPair3D* BodyEditor::AddSpring(const MyString& id, const MyString& name, HingePoint3D* first,
                                       HingePoint3D* second, GLBasicObject* object) {
    Spring3D* spring = new Spring3D(this, id, name, first, second, object);
    KinematicPairs.Add(spring);
    return spring;
}

// Collecting.

int BodyEditor::CollectSelectedBodies(MyArray<Body3D*>& out) {
    if (!Scene) {
        ReportNoScene();
        return 0;
    }
    const SelectionSet selection = SetOf(Scene->GetSelection(0));
    std::unordered_set<Body3D*> taken = MembersOf(out, out);
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (AnyOwnObjectIn(Bodies[i], selection) && taken.insert(Bodies[i]).second) out.Add(Bodies[i]);
    }
    return out.GetCount() > 0 ? 1 : 0;
}

int BodyEditor::CollectSelectedKinematicPairs(MyArray<KinematicPair3D*>& out1, MyArray<KinematicPair3D*>& out2) {
    if (!Scene) {
        ReportNoScene();
        return 0;
    }
    std::unordered_set<KinematicPair3D*> taken = MembersOf(out1, out2);
    for (int list = 0; list < 2; ++list) {
        const SelectionSet selection = SetOf(Scene->GetSelection(list));
        MyArray<KinematicPair3D*>& out = list == 0 ? out1 : out2;
        for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
            KinematicPair3D* pair = KinematicPairs[i];
            if (!pair || taken.count(pair)) continue;
            if (PairIsSelected(pair, selection)) {
                out.Add(pair);
                taken.insert(pair);
            }
        }
    }
    return out1.GetCount() > 0 ? 1 : 0;
}

int BodyEditor::CollectSelectedPorts(MyArray<Port3D*>& out1, MyArray<Port3D*>& out2) {
    if (!Scene) {
        ReportNoScene();
        return 0;
    }
    std::unordered_set<Port3D*> taken = MembersOf(out1, out2);
    for (int list = 0; list < 2; ++list) {
        const SelectionSet selection = SetOf(Scene->GetSelection(list));
        MyArray<Port3D*>& out = list == 0 ? out1 : out2;
        for (int i = 0; i < Ports.GetCount(); ++i) {
            Port3D* port = Ports[i];
            if (!port || taken.count(port)) continue;
            if (AnyOwnObjectIn(port, selection) || AnyOwnObjectIn(port->GetHingePoint(), selection)) {
                out.Add(port);
                taken.insert(port);
            }
        }
    }
    return out1.GetCount() > 0 ? 1 : 0;
}

int BodyEditor::CollectSelectedElements(MyArray<Primitive3DObject*>& out) {
    MyArray<Body3D*> bodies;
    MyArray<KinematicPair3D*> pairs;
    MyArray<Port3D*> ports;
    CollectSelectedBodies(bodies);
    CollectSelectedKinematicPairs(pairs, pairs);
    CollectSelectedPorts(ports, ports);
    for (int i = 0; i < bodies.GetCount(); ++i)
        out.Add(bodies[i]);
    for (int i = 0; i < pairs.GetCount(); ++i) {
        out.Add(pairs[i]);
        const MyArray<HingePoint3D*>& hingePoints = pairs[i]->GetHingePointList();
        for (int k = 0; k < hingePoints.GetCount(); ++k)
            if (hingePoints[k]) out.Add(hingePoints[k]);
    }
    for (int i = 0; i < ports.GetCount(); ++i) {
        out.Add(ports[i]);
        if (ports[i]->GetHingePoint()) out.Add(ports[i]->GetHingePoint());
    }
    return 1;
}

// Removing. Every removal also takes the element out of the lists of the
// elements the hierarchy building added, which would otherwise keep it. The
// removed elements leave their list in one pass and their scene objects the
// scene's selection in one pass, before they are deleted one after the
// other.

int BodyEditor::RemoveSelectedBodies() {
    MyArray<Body3D*> selected;
    if (!CollectSelectedBodies(selected)) return 0;
    GLScene::DeferredSelectionForgetting forgetting(Scene);
    // The bodies up to the first one no longer in the model go.
    const std::unordered_set<Body3D*> present = MembersOf(Bodies, Bodies);
    int removed = 0;
    while (removed < selected.GetCount() && present.count(selected[removed]))
        ++removed;
    RemoveFirstFrom(Bodies, selected, removed);
    BodiesChanged();
    for (int i = 0; i < removed; ++i) {
        Body3D* body = selected[i];
        if (ReferenceBody == body) ReferenceBody = nullptr;
        if (CurrentElement == body) CurrentElement = nullptr;
        RemoveFrom(AutoAddedBodies, body);
        delete body;
    }
    return removed == selected.GetCount() ? 1 : 0;
}

int BodyEditor::RemoveSelectedKinematicPairs() {
    MyArray<KinematicPair3D*> selected;
    MyArray<KinematicPair3D*> further;
    if (!CollectSelectedKinematicPairs(selected, further)) return 0;
    GLScene::DeferredSelectionForgetting forgetting(Scene);
    RemoveFirstFrom(KinematicPairs, selected, selected.GetCount());
    for (int i = 0; i < selected.GetCount(); ++i) {
        KinematicPair3D* pair = selected[i];
        RemoveFrom(AutoAddedPairs, pair);
        pair->DisconnectHingePoint(nullptr);
        if (CurrentElement == pair) CurrentElement = nullptr;
        delete pair;
    }
    return 1;
}

int BodyEditor::RemoveKinematicPair(KinematicPair3D* pair) {
    if (!pair) return 0;
    RemoveFrom(KinematicPairs, pair);
    RemoveFrom(AutoAddedPairs, pair);
    pair->DisconnectHingePoint(nullptr);
    if (CurrentElement == pair) CurrentElement = nullptr;
    delete pair;
    return 1;
}

int BodyEditor::RemoveSelectedPorts() {
    MyArray<Port3D*> selected;
    MyArray<Port3D*> further;
    if (!CollectSelectedPorts(selected, further)) return 0;
    GLScene::DeferredSelectionForgetting forgetting(Scene);
    RemoveFirstFrom(Ports, selected, selected.GetCount());
    for (int i = 0; i < selected.GetCount(); ++i) {
        Port3D* port = selected[i];
        if (CurrentElement == port) CurrentElement = nullptr;
        if (HingePoint3D* hingePoint = port->GetHingePoint()) hingePoint->DetachFromBody();
        delete port;
    }
    return 1;
}

// The current element and membership.

void BodyEditor::UpdateSelectedElement() {
    CurrentElement = nullptr;
    MyArray<Body3D*> bodies;
    CollectSelectedBodies(bodies);
    int total = bodies.GetCount();
    if (total > 1) return;
    if (total == 1) CurrentElement = bodies[0];
    MyArray<KinematicPair3D*> pairs;
    MyArray<KinematicPair3D*> furtherPairs;
    CollectSelectedKinematicPairs(pairs, furtherPairs);
    total += pairs.GetCount();
    if (total > 1) {
        CurrentElement = nullptr;
        return;
    }
    if (total == 1 && !CurrentElement && pairs.GetCount() == 1) CurrentElement = pairs[0];
    MyArray<Port3D*> ports;
    MyArray<Port3D*> furtherPorts;
    CollectSelectedPorts(ports, furtherPorts);
    total += ports.GetCount();
    if (total > 1) {
        CurrentElement = nullptr;
        return;
    }
    if (total == 1 && !CurrentElement && ports.GetCount() == 1) CurrentElement = ports[0];
}

int BodyEditor::ContainsElement(const Primitive3DObject* element) const {
    auto inList = [element](const MyArray<HingePoint3D*>& hingePoints) {
        for (int k = 0; k < hingePoints.GetCount(); ++k)
            if (hingePoints[k] == element) return true;
        return false;
    };
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        if (!Bodies[i]) continue;
        if (Bodies[i] == element || inList(Bodies[i]->GetHingePointList())) return 1;
    }
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        if (!KinematicPairs[i]) continue;
        if (KinematicPairs[i] == element || inList(KinematicPairs[i]->GetHingePointList())) return 1;
    }
    for (int i = 0; i < Ports.GetCount(); ++i) {
        if (!Ports[i]) continue;
        if (Ports[i] == element || (Ports[i]->GetHingePoint() && Ports[i]->GetHingePoint() == element)) return 1;
    }
    return 0;
}

// The scene's selection.

int BodyEditor::GetSceneSelection(GLObjectList& out, int filter) const {
    if (!Scene) return 0;
    const GLObjectList& selection = Scene->GetSelection(0);
    out.RemoveAll();
    for (int i = 0; i < selection.GetCount(); ++i) {
        GLBasicObject* object = selection[i];
        if (filter && object) {
            const int kind = object->GetKind();
            if (kind == kFrameKind || kind == kCameraKind || kind == kLightKind) continue;
        }
        out.Add(object);
    }
    return 1;
}

void BodyEditor::SelectAllElements() {
    if (!Scene) return;
    // Each element collects its own objects and then the related ones; the
    // objects are taken once, in the order they first come, into one list
    // that is selected at once (one list for all the elements searched for
    // each object made select all cost the square of the objects).
    std::vector<GLBasicObject*> ordered;
    std::unordered_set<GLBasicObject*> taken;
    auto collect = [&](Primitive3DObject* element) {
        if (!element) return;
        GLObjectList own;
        GLObjectList related;
        element->CollectGLObjects(own, related);
        for (const GLObjectList* list : {&own, &related})
            for (int i = 0; i < list->GetCount(); ++i)
                if (taken.insert((*list)[i]).second) ordered.push_back((*list)[i]);
    };
    for (int i = 0; i < Bodies.GetCount(); ++i) collect(Bodies[i]);
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) collect(KinematicPairs[i]);
    for (int i = 0; i < Ports.GetCount(); ++i) collect(Ports[i]);
    GLObjectList objects;
    objects.EnsureCapacity(static_cast<int>(ordered.size()));
    for (GLBasicObject* object : ordered) objects.Add(object);
    Scene->AddAllToSelection(objects, 0, 0, false);
}
