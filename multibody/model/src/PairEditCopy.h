// What the editable copies of joints and springs share: a hinge point of
// the copy's list replaced by one the copy creates, the edited pair's hinge
// points following the copy's list, and the release of the created ones.
#pragma once

#include "foundation/MyArray.h"

class BodyEditor;
class HingePoint3D;
class KinematicPair3D;

// A hinge point of the list gives its place to a new one of the same Name
// (the copy its pair, no scene object, no reference), kept in created;
// nothing for one that is not in the list.
void ReplaceWithCreatedHingePoint(BodyEditor* model, KinematicPair3D* copy, MyArray<HingePoint3D*>& list,
                                  MyArray<HingePoint3D*>& created, HingePoint3D* hingePoint);
// The edited pair's hinge points that the copy's list still holds go to
// their stored poses, the others leave their bodies; at a place where the
// copy put a created hinge point, the edited pair's hinge point moves to
// that one's body and pose. The created ones are released afterwards and
// the list's entries naming them point at the edited pair's again.
void ApplyCopiedHingePoints(KinematicPair3D& edited, KinematicPair3D* copy, MyArray<HingePoint3D*>& list,
                            MyArray<HingePoint3D*>& created);
// Each created hinge point is detached from its body and released, which
// deletes it; the list is emptied.
void ReleaseCreatedHingePoints(KinematicPair3D* copy, MyArray<HingePoint3D*>& created);
