// The body hierarchy: the reference body "World" and its joints, the walk
// that numbers bodies and coordinates and re-hangs the scene along the
// tree, the cuts of loops, joints for parts not connected to the world,
// the mass check and the ancestry matrix of the tree.
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/LanguageToggle.h"
#include "foundation/MyMatrix.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/InertiaData.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"

namespace {

const wchar_t* const kWorldName = L"World";

// A message of the language table with its English text, formatted with a
// name when it holds one.
void SetModelMessage(BodyEditor& model, const wchar_t* key, const wchar_t* english, const MyString* name = nullptr) {
    const std::wstring format = g_languageToggle.GetMessageOr(key, english);
    if (!name) {
        model.SetErrorText(format.c_str());
        return;
    }
    MyString text;
    text.Format(format.c_str(), name->Text());
    model.SetErrorText(text.Text());
}

void ReportUnableToCreate(BodyEditor& model) {
    SetModelMessage(model, L"UnableToCreateHierarchy", L"Error: Unable to create a proper hierarchy");
}

void ReportNotConnected(BodyEditor& model, const MyString& name) {
    SetModelMessage(model, L"NotConnectedToMainStructureMessage",
                    L"Error: \"%s\" is not connected to the main structure", &name);
}

// Whether every body that the pair's hinge points are on has its number.
bool BodiesNumbered(const KinematicPair3D& pair) {
    const MyArray<HingePoint3D*>& hingePoints = pair.GetHingePointList();
    for (int i = 0; i < hingePoints.GetCount(); ++i)
        if (hingePoints[i] && hingePoints[i]->GetBody() && hingePoints[i]->GetBody()->GetBodyIndex() < 0) return false;
    return true;
}

// Whether the pair's hinge points are on bodies, none of them numbered yet:
// no walk has reached the pair.
bool NoBodyNumbered(const KinematicPair3D& pair) {
    const MyArray<HingePoint3D*>& hingePoints = pair.GetHingePointList();
    bool onBodies = false;
    for (int i = 0; i < hingePoints.GetCount(); ++i) {
        const Body3D* body = hingePoints[i] ? hingePoints[i]->GetBody() : nullptr;
        if (!body) continue;
        if (body->GetBodyIndex() >= 0) return false;
        onBodies = true;
    }
    return onBodies;
}

void SetAllLocks(GLBasicObject* object, int value) {
    for (int i = 0; i < 6; ++i)
        object->SetLock(i, value);
}

} // namespace

void BodyEditor::RemoveAutoAddedElements() {
    for (int i = 0; i < AutoAddedPairs.GetCount(); ++i) {
        KinematicPair3D* pair = AutoAddedPairs[i];
        if (!pair) continue;
        const int place = KinematicPairs.Find(pair);
        if (place >= 0) KinematicPairs.RemoveAt(place);
        pair->DisconnectHingePoint(nullptr);
        if (CurrentElement == pair) CurrentElement = nullptr;
        delete pair;
    }
    AutoAddedPairs.RemoveAll();
    for (int i = 0; i < AutoAddedBodies.GetCount(); ++i) {
        Body3D* body = AutoAddedBodies[i];
        const int place = Bodies.Find(body);
        if (!body || place < 0) continue;
        if (ReferenceBody == body) ReferenceBody = nullptr;
        if (CurrentElement == body) CurrentElement = nullptr;
        Bodies.RemoveAt(place);
        BodiesChanged();
        delete body;
    }
    AutoAddedBodies.RemoveAll();
}

// An automatic joint is named after its body and type ("ArmWeld"). A
// user's element may have that name already: the joint then takes the first
// free numbered name, as an inserted element does, since two alike would
// declare one variable twice in the generated model. The search's message
// is no failure here, so the model's message stays as it was.
void BodyEditor::TakeFreeName(KinematicPair3D* pair) {
    const MyString message(ErrorText);
    const MyString base(pair->GetName());
    MyString name(base);
    // The pair's own name is not one that is taken.
    pair->SetName(MyString());
    if (!MakeUniqueName(name, base.Text())) name.Assign(base);
    pair->SetName(name);
    ErrorText.Assign(message);
}

Joint3D* BodyEditor::AddAutomaticJoint(Body3D* body, int type) {
    const int before = KinematicPairs.GetCount();
    Joint3D* joint = AddJointBetween(ReferenceBody, body, type);
    if (KinematicPairs.GetCount() > before) TakeFreeName(KinematicPairs[before]);
    // A joint made without placement is still the building's own.
    if (!joint && KinematicPairs.GetCount() > before) AutoAddedPairs.Add(KinematicPairs[before]);
    if (!joint) {
        // A body without a scene object cannot be placed below the world.
        if (body && !body->GetMainGLObject()) NoteUnplaced(body, Unplaced::WithoutSceneObject);
        return nullptr;
    }
    AutoAddedPairs.Add(joint);
    joint->SetActive(0);
    return joint;
}

int BodyEditor::CreateReferenceBody() {
    RemoveAutoAddedElements();
    if (!Scene) {
        ReportNoScene();
        return 0;
    }
    MyArray<Body3D*> fixed;
    for (int i = 0; i < Bodies.GetCount(); ++i)
        if (Bodies[i] && Bodies[i]->GetIsFixedWorld()) fixed.Add(Bodies[i]);
    Body3D* first = Bodies.GetCount() > 0 ? Bodies[0] : nullptr;
    Body3D* world = AddBody(MyString(kWorldName), MyString(kWorldName), new GLFrame(Scene, nullptr), 1);
    world->SetActive(0);
    if (Bodies.Find(world) < 0) {
        SetModelMessage(*this, L"IDS_GIVEN_BODY_ERROR", L"Given Body not found to set as reference body");
        delete world;
        SetModelMessage(*this, L"IDS_UNABLE_SETTING_REF_BODY", L"Unable to set reference Body.");
        return 0;
    }
    ReferenceBody = world;
    AutoAddedBodies.Add(world);
    world->GetMainGLObject()->LockAll();
    if (!first) return 1;
    if (fixed.GetCount() == 0) {
        Joint3D* joint = AddAutomaticJoint(first, kFreeMovingJoint);
        if (!joint) return ReportUnplaced();
        if (first->GetBodyPosFixed()) {
            joint->GetMainGLObject()->LockAll();
            joint->SetSceneLocked(1);
        }
        return 1;
    }
    GLBasicObject* root = Scene->GetRootFrame();
    for (int i = 0; i < fixed.GetCount(); ++i) {
        Body3D* body = fixed[i];
        Joint3D* joint = AddAutomaticJoint(body, kWeldJoint);
        if (!joint) return ReportUnplaced();
        GLPosition position;
        GLOrientation orientation;
        body->GetStartPose(position, orientation);
        HingePoint3D* h1 = joint->GetFirstHingePoint();
        HingePoint3D* h2 = joint->GetSecondHingePoint();
        for (GLBasicObject* object : {h1->GetMainGLObject(), joint->GetMainGLObject(), h2->GetMainGLObject()})
            object->SetTransformRelativeTo(root, position, orientation);
        GLBasicObject* anchor = h1->GetMainGLObject();
        SetAllLocks(anchor, body->GetBodyPosFixed());
        h1->SetPosition(anchor->GetPosition());
        h1->SetOrientation(anchor->GetOrientation());
    }
    return 1;
}

int BodyEditor::BreakLoop(MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath) {
    const int n = jointPath.GetCount();
    if (bodyPath.GetCount() != n + 1 || n == 0) return 0;
    Body3D* last = bodyPath[n];
    const int a = bodyPath.Find(last);
    if (a < 0 || a == n) return 0;
    int most = -1;
    for (int j = a; j < n; ++j)
        if (jointPath[j]) most = std::max(most, jointPath[j]->GetDegreesOfFreedom(1));
    if (most < 0) return 0;
    Joint3D* chosen = nullptr;
    if (most == 0) {
        chosen = jointPath[a];
    } else {
        int best = -1;
        for (int j = a; j < n; ++j) {
            if (!jointPath[j] || jointPath[j]->GetDegreesOfFreedom(1) != most) continue;
            // The candidate nearest the middle of the loop; the earliest of
            // equals.
            const int distance = std::max(j - a, n - 1 - j);
            if (best < 0 || distance < best) {
                best = distance;
                chosen = jointPath[j];
            }
        }
    }
    if (!chosen) return 0;
    chosen->MakeConstraintJoint(0);
    chosen->SetLoopClosing(1);
    return 1;
}

int BodyEditor::WalkPart(Body3D* start, HingePoint3D* incoming, int& bodyCounter, int& coordinateCounter,
                         MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath, PairPlacement& placement) {
    bodyPath.RemoveAll();
    jointPath.RemoveAll();
    SetErrorText(L"");
    const int result = start->BuildTree(bodyCounter, coordinateCounter, incoming, bodyPath, jointPath);
    if (result == 0 && ErrorText.IsEmpty())
        SetModelMessage(*this, L"IDS_IDS_UNABLE_CREATING_HIERARCHY", L"Unable to create Hierarchy.");
    if (result == 1) {
        // The pairs are placed in the model's order after every walk, except
        // those whose placement gave a transform that placing again gives
        // bit for bit, while no walk can have moved their objects since: a
        // walk moves only the objects of the bodies it numbers and of their
        // pairs. So a pair whose bodies an earlier walk numbered leaves the
        // pending ones, and a pair that no walk has reached yet, once placed,
        // waits for the walk that numbers its bodies. A model of loose
        // bodies, walked one body at a time, so places each joint once, and
        // one of loose chains each joint twice.
        for (; placement.seen < KinematicPairs.GetCount(); ++placement.seen)
            if (KinematicPairs[placement.seen]) placement.pending.push_back({KinematicPairs[placement.seen], false});
        size_t kept = 0;
        for (const PairPlacement::Pending entry : placement.pending) {
            KinematicPair3D* pair = entry.pair;
            if (entry.waiting && NoBodyNumbered(*pair)) {
                placement.pending[kept++] = entry;
                continue;
            }
            pair->PlaceJointObject();
            ++pairPlacements;
            const bool settled = pair->PlacingAgainChangesNothing();
            if (!BodiesNumbered(*pair) || !settled)
                placement.pending[kept++] = {pair, settled && NoBodyNumbered(*pair)};
        }
        placement.pending.resize(kept);
    }
    return result;
}

void BodyEditor::NoteUnplaced(const Primitive3DObject* element, Unplaced why) {
    if (!element || !UnplacedMessage.empty()) return;
    MyString name(element->GetName());
    if (const auto* hingePoint = dynamic_cast<const HingePoint3D*>(element)) hingePoint->GetFullName(name);
    MyString text;
    if (why == Unplaced::WithoutBody)
        text.Format(g_languageToggle.GetMessageOr(L"HingePointWithoutBodyMessage",
                                                  L"Error: The hinge point \"%s\" is on no body")
                        .c_str(),
                    name.Text());
    else
        text.Format(g_languageToggle.GetMessageOr(L"ElementWithoutSceneObjectMessage",
                                                  L"Error: \"%s\" has no object in the scene")
                        .c_str(),
                    name.Text());
    UnplacedMessage = text.Text();
}

int BodyEditor::ReportUnplaced() {
    if (!UnplacedMessage.empty()) SetErrorText(UnplacedMessage.c_str());
    return 0;
}

void BodyEditor::ReportUnplacedOrUnable() {
    if (UnplacedMessage.empty())
        ReportUnableToCreate(*this);
    else
        SetErrorText(UnplacedMessage.c_str());
}

int BodyEditor::CreateHierarchy(int forGeneration) {
    HierarchyForGeneration = forGeneration;
    CoordinateCount = 0;
    UnplacedMessage.clear();
    if (Bodies.GetCount() == 0) return 1;
    // A model of automatically added bodies only has no body of its own to
    // start from: it is a model without bodies.
    bool ownBody = false;
    for (int i = 0; i < Bodies.GetCount() && !ownBody; ++i)
        ownBody = AutoAddedBodies.Find(Bodies[i]) < 0;
    if (!ownBody) {
        RemoveAutoAddedElements();
        return 1;
    }
    if (!CreateReferenceBody()) return 0;
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = KinematicPairs[i];
        if (!pair) continue;
        if (!pair->HasAttachedHingePoint()) {
            ReportNotConnected(*this, pair->GetName());
            return 0;
        }
        if (pair->GetPairKind() != 0) continue;
        Joint3D* joint = dynamic_cast<Joint3D*>(pair);
        if (!joint) continue;
        if (!joint->GetUserConstraint()) joint->ClearConstraintFlags();
        joint->SetLoopClosing(0);
    }
    for (int i = 0; i < Ports.GetCount(); ++i) {
        Port3D* port = Ports[i];
        if (port && (!port->GetHingePoint() || !port->GetHingePoint()->GetBody())) {
            ReportNotConnected(*this, port->GetName());
            return 0;
        }
    }

    Body3D* start = ReferenceBody;
    HingePoint3D* incoming = nullptr;
    int bodyCounter = 0;
    int coordinateCounter = 0;
    MyArray<Body3D*> bodyPath;
    MyArray<Joint3D*> jointPath;
    PairPlacement placement;
    for (int i = 0; i < Bodies.GetCount(); ++i)
        if (Bodies[i]) Bodies[i]->SetBodyIndex(-1);
    // The first body without a number starts the next part. Bodies only
    // gain numbers from one part to the next, so the search for it goes on
    // where the last one stopped, and the bodies before it keep numbers
    // below those of the part being walked.
    int unnumbered = 0;
    while (true) {
        const int bodiesBefore = bodyCounter;
        const int coordinatesBefore = coordinateCounter;
        int result = WalkPart(start, incoming, bodyCounter, coordinateCounter, bodyPath, jointPath, placement);
        while (result == 2) {
            // A pass that cuts nothing would find the same loop again.
            if (!BreakLoop(bodyPath, jointPath)) {
                result = 0;
                break;
            }
            bodyCounter = bodiesBefore;
            coordinateCounter = coordinatesBefore;
            // The bodies the cut pass numbered are walked again.
            for (int i = unnumbered; i < Bodies.GetCount(); ++i)
                if (Bodies[i] && Bodies[i]->GetBodyIndex() >= bodiesBefore) Bodies[i]->SetBodyIndex(-1);
            result = WalkPart(start, incoming, bodyCounter, coordinateCounter, bodyPath, jointPath, placement);
        }
        if (result == 0) {
            ReportUnplacedOrUnable();
            return 0;
        }
        while (unnumbered < Bodies.GetCount() && (!Bodies[unnumbered] || Bodies[unnumbered]->GetBodyIndex() != -1))
            ++unnumbered;
        if (unnumbered == Bodies.GetCount()) break;
        Body3D* body = Bodies[unnumbered];
        Joint3D* joint = AddAutomaticJoint(body, kFreeMovingJoint);
        if (!joint) {
            ReportUnplacedOrUnable();
            return 0;
        }
        GLBasicObject* root = Scene->GetRootFrame();
        GLPosition position;
        GLOrientation orientation;
        body->GetMainGLObject()->GetTransformRelativeTo(root, position, orientation);
        joint->GetMainGLObject()->SetTransformRelativeTo(root, position, orientation);
        joint->ResetInitialValues();
        start = body;
        incoming = joint->GetSecondHingePoint();
        joint->AssignStateIndex(coordinateCounter);
    }

    int result = 1;
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        Body3D* body = Bodies[i];
        if (!body) continue;
        InertiaData inertia;
        body->GetInertiaData(inertia);
        // A negative or non-finite mass or principal moment makes the mass
        // matrix lose its positive definiteness whatever the tree: it is
        // refused on every body.
        bool unusable = false;
        for (const double value : {inertia.Mass, inertia.Ixx, inertia.Iyy, inertia.Izz})
            unusable = unusable || !(value >= 0.0) || !std::isfinite(value);
        if (unusable) {
            SetModelMessage(*this, L"BodyNegativeMassMessage",
                            L"Error: Body \"%s\" has a negative or non-finite mass or rotational inertia which is "
                            L"not allowed",
                            &body->GetName());
            result = 0;
            break;
        }
        const bool zero = inertia.Mass == 0.0 || inertia.Ixx == 0.0 || inertia.Iyy == 0.0 || inertia.Izz == 0.0;
        if (zero && body->HasNoChildJoint()) {
            SetModelMessage(*this, L"BodyZeroMassMessage",
                            L"Error: Body \"%s\" has a zero mass or rotanional inertia which is not allowed",
                            &body->GetName());
            result = 0;
            break;
        }
    }
    // Bodies that are all held by the world (welds of fixed bodies, joints
    // without coordinates) leave no equation of motion: a submodel of them
    // would have no states and ports of no size. A joint the user made a
    // constraint, or one that gives its constraint forces, is a cut when
    // generating, which may free bodies; the tree for generation decides
    // then.
    bool cutsWhenGenerating = false;
    for (int i = 0; i < KinematicPairs.GetCount() && !forGeneration && !cutsWhenGenerating; ++i) {
        const Joint3D* joint = dynamic_cast<const Joint3D*>(KinematicPairs[i]);
        cutsWhenGenerating = joint && (joint->GetUserConstraint() || joint->GetOutputConstraintForces());
    }
    if (result && coordinateCounter == 0 && !cutsWhenGenerating) {
        SetModelMessage(*this, L"NoMovingBodyMessage",
                        L"Error: The model has no moving body: its joints have no coordinates, so there are no "
                        L"equations of motion to generate");
        result = 0;
    }
    CoordinateCount = coordinateCounter;
    // A rejected search returns the scene to the configuration before the
    // initial values were applied.
    SaveConfiguration();
    for (int i = 0; i < KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = KinematicPairs[i];
        if (!pair || (pair->GetPairKind() != 0 && pair->GetPairKind() != 1)) continue;
        if (Joint3D* joint = dynamic_cast<Joint3D*>(pair)) joint->ApplyInitialValues();
    }
    OptimizeStartConfiguration(0);
    return result;
}

int BodyEditor::FillAncestorMatrix(MyMatrix& matrix) {
    auto inside = [&matrix](int index) { return index >= 0 && index < matrix.rows && index < matrix.columns; };
    for (int i = 0; i < Bodies.GetCount(); ++i) {
        Primitive3DObject* p = Bodies[i];
        if (!p) continue;
        const int row = Bodies[i]->GetBodyIndex();
        if (!inside(row)) return 0;
        matrix.SetAt(1.0, row, row);
        // Up the tree: the hinge point, the pair, its hinge point on the
        // parent's side, the parent body; at most one step per body.
        for (int steps = 0; p != ReferenceBody; ++steps) {
            if (steps > Bodies.GetCount()) return 0;
            Primitive3DObject* h = p->GetAttachedElement();
            Primitive3DObject* k = h ? h->GetAttachedElement() : nullptr;
            if (!k || (k->GetKind() != kJointElement && k->GetKind() != kSpringElement)) return 0;
            Primitive3DObject* h2 = k->GetAttachedElement();
            p = h2 ? h2->GetAttachedElement() : nullptr;
            if (!p || p->GetKind() != kBodyElement) return 0;
            const int column = static_cast<Body3D*>(p)->GetBodyIndex();
            if (!inside(column)) return 0;
            matrix.SetAt(1.0, row, column);
        }
    }
    return 1;
}
