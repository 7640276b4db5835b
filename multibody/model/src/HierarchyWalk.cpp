// The hierarchy walk through a list of open bodies and pairs.
#include "HierarchyWalk.h"

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"
#include "scene/GLBasicObject.h"

namespace {

// A hinge point of a body or a pair that the walk passes (own: the element's
// object): 1 for none, or for the one the walk came through (own then hangs
// below its object); 0 when it has no object, named for the model's error
// text; kWalkGoesOn when the walk goes on through it, its object hung below
// own (parent: the object's parent before).
int HangHingePoint(BodyEditor* model, HingePoint3D* h, HingePoint3D* from, GLBasicObject* own,
                   GLBasicObject*& parent) {
    if (!h) return 1;
    GLBasicObject* object = h->GetMainGLObject();
    if (!object) {
        if (model) model->NoteUnplaced(h, BodyEditor::Unplaced::WithoutSceneObject);
        return 0;
    }
    if (h == from) {
        own->MoveToParent(object);
        return 1;
    }
    parent = object->GetParent();
    object->MoveToParent(own);
    return kWalkGoesOn;
}

}  // namespace

int HierarchyWalk::EnterBody(Body3D* body, HingePoint3D* from) {
    int reference = 0;
    const int result = body->EnterTree(bodyCounter, stateCounter, from, bodyPath, reference);
    if (result != kWalkGoesOn) return result;
    Level level{body, nullptr, from};
    level.count = body->GetHingePointList().GetCount();
    level.reference = reference;
    open.push_back(level);
    return kWalkGoesOn;
}

int HierarchyWalk::EnterPair(KinematicPair3D* pair, HingePoint3D* from) {
    const int result = pair->EnterHierarchy(stateCounter, from, jointPath);
    if (result != kWalkGoesOn) return result;
    open.push_back(Level{nullptr, pair, from});
    return kWalkGoesOn;
}

int HierarchyWalk::EnterPairFrom(HingePoint3D* hingePoint, Body3D* body) {
    const int result = hingePoint->EnterFromBody(body);
    if (result != kWalkGoesOn) return result;
    return EnterPair(hingePoint->GetKinematicPair(), hingePoint);
}

int HierarchyWalk::EnterBodyFrom(HingePoint3D* hingePoint, KinematicPair3D* pair) {
    const int result = hingePoint->EnterFromPair(pair);
    if (result != kWalkGoesOn) return result;
    return EnterBody(hingePoint->GetBody(), hingePoint);
}

int HierarchyWalk::Run(int result) {
    // result is kWalkGoesOn while the innermost level goes on with its next
    // hinge point, else the result of the element last left, for the level
    // that walked into it.
    while (!open.empty()) {
        const size_t at = open.size() - 1;
        Level& level = open[at];
        if (result != kWalkGoesOn) {
            if (level.body) {
                if (result != 1) {
                    open.pop_back();
                    continue;
                }
                bodyPath.SetSize(level.bodies);
                jointPath.SetSize(level.joints);
            } else if (result != 1) {
                // A failed branch's hinge point goes back to its parent.
                level.moved->MoveToParent(level.movedParent);
                result = level.pair->LeaveHierarchy(level.from, result);
                open.pop_back();
                continue;
            }
            result = kWalkGoesOn;
        }
        if (level.body) {
            Body3D* body = level.body;
            if (level.next >= level.count || level.next >= body->GetHingePointList().GetCount()) {
                result = body->LeaveTree(level.reference);
                open.pop_back();
                continue;
            }
            const int index = level.next++;
            level.bodies = bodyPath.GetCount();
            level.joints = jointPath.GetCount();
            GLBasicObject* parent = nullptr;
            const int step = HangHingePoint(body->GetOwnerModel(), body->GetHingePointList()[index], level.from,
                                            body->GetMainGLObject(), parent);
            if (step == 0) {
                result = 0;
                open.pop_back();
            } else if (step == 1) {
                bodyPath.SetSize(level.bodies);
                jointPath.SetSize(level.joints);
            } else {
                // level is not used past here: entering may move the list.
                result = EnterPairFrom(body->GetHingePointList()[index], body);
            }
            continue;
        }
        KinematicPair3D* pair = level.pair;
        if (level.next >= pair->GetHingePointList().GetCount()) {
            result = pair->LeaveHierarchy(level.from, 1);
            open.pop_back();
            continue;
        }
        const int index = level.next++;
        GLBasicObject* parent = nullptr;
        const int step = HangHingePoint(pair->GetOwnerModel(), pair->GetHingePointList()[index], level.from,
                                        pair->GetMainGLObject(), parent);
        if (step == 0) {
            result = pair->LeaveHierarchy(level.from, 0);
            open.pop_back();
        } else if (step == kWalkGoesOn) {
            HingePoint3D* hingePoint = pair->GetHingePointList()[index];
            level.moved = hingePoint->GetMainGLObject();
            level.movedParent = parent;
            result = EnterBodyFrom(hingePoint, pair);
        }
    }
    return result;
}
