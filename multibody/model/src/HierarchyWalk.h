// The hierarchy walk of the model (BodyEditor::CreateHierarchy): from a body
// through its hinge points into their pairs, through the pairs' other hinge
// points into their bodies, and so on, depth first. The elements' steps
// (Body3D::EnterTree and the others) do the work of each element; the walk
// keeps the open bodies and pairs in a list of its own rather than on the
// stack, so a chain of any length is walked with a bounded stack.
#pragma once

#include <vector>

#include "foundation/MyArray.h"

class Body3D;
class GLBasicObject;
class HingePoint3D;
class Joint3D;
class KinematicPair3D;

// What a step answers when the walk goes on past it (its results are 0
// failure, 1 done and 2 loop).
constexpr int kWalkGoesOn = -1;

class HierarchyWalk {
public:
    HierarchyWalk(int& bodyCounter, int& stateCounter, MyArray<Body3D*>& bodyPath, MyArray<Joint3D*>& jointPath)
        : bodyCounter(bodyCounter), stateCounter(stateCounter), bodyPath(bodyPath), jointPath(jointPath) {}

    // The walk from each kind of step, with that step's result:
    // Body3D::BuildTree, HingePoint3D::BuildTreeFromBody,
    // KinematicPair3D::ReattachToHierarchy and
    // HingePoint3D::ReattachToHierarchy.
    int FromBody(Body3D* body, HingePoint3D* from) { return Run(EnterBody(body, from)); }
    int FromHingePoint(HingePoint3D* hingePoint, Body3D* body) { return Run(EnterPairFrom(hingePoint, body)); }
    int FromPair(KinematicPair3D* pair, HingePoint3D* from) { return Run(EnterPair(pair, from)); }
    int FromHingePointOfPair(HingePoint3D* hingePoint, KinematicPair3D* pair) {
        return Run(EnterBodyFrom(hingePoint, pair));
    }

private:
    // A body or a pair whose hinge points are being walked.
    struct Level {
        Body3D* body;            // null for a pair
        KinematicPair3D* pair;   // null for a body
        HingePoint3D* from;      // the hinge point the walk came through
        int next = 0;            // the next hinge point
        int count = 0;           // a body's hinge points when it was entered
        int reference = 0;       // a body: whether it is the reference body
        int bodies = 0;          // a body: the paths' lengths before the
        int joints = 0;          // hinge point being walked
        GLBasicObject* moved = nullptr;        // a pair: the object of the hinge
        GLBasicObject* movedParent = nullptr;  // point being walked, its parent before
    };

    // Each enters an element: kWalkGoesOn with its level open, else the
    // element's result.
    int EnterBody(Body3D* body, HingePoint3D* from);
    int EnterPair(KinematicPair3D* pair, HingePoint3D* from);
    // From a body's hinge point into its pair, from a pair's hinge point
    // into its body.
    int EnterPairFrom(HingePoint3D* hingePoint, Body3D* body);
    int EnterBodyFrom(HingePoint3D* hingePoint, KinematicPair3D* pair);
    // Walks the open levels to the end, starting with the result of the
    // first step; the result of the first step's element.
    int Run(int result);

    int& bodyCounter;
    int& stateCounter;
    MyArray<Body3D*>& bodyPath;
    MyArray<Joint3D*>& jointPath;
    std::vector<Level> open;
};
