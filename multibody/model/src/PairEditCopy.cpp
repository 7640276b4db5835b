/*
 * Carries hinge point changes from a pair's editable copy back to the pair. Hinge points are
 * matched by pointer first; the copy's remaining places are then matched by index. The created
 * array records what the copy made itself, and applying ends by releasing exactly those.
 */
#include "PairEditCopy.h"

#include "multibody/HingePoint3D.h"
#include "multibody/KinematicPair3D.h"

void ReplaceWithCreatedHingePoint(BodyEditor* model, KinematicPair3D* copy, MyArray<HingePoint3D*>& list,
                                  MyArray<HingePoint3D*>& created, HingePoint3D* hingePoint) {
    // A null argument counts as not found, so it cannot match an empty place in the list.
    const int place = hingePoint ? list.Find(hingePoint) : -1;
    if (place < 0) return;
    HingePoint3D* made = new HingePoint3D(model, copy, nullptr);
    made->SetName(hingePoint->GetName());
    created.Add(made);
    list[place] = made;
}

void ApplyCopiedHingePoints(KinematicPair3D& edited, KinematicPair3D* copy, MyArray<HingePoint3D*>& list,
                            MyArray<HingePoint3D*>& created) {
    // The loop runs over a copy of the list, so it does not matter whether disconnecting a hinge
    // point changes the pair's own list.
    MyArray<HingePoint3D*> own;
    own.AppendArray(edited.GetHingePointList());
    MyArray<int> kept;
    for (int i = 0; i < own.GetCount(); ++i) {
        HingePoint3D* hingePoint = own[i];
        if (!hingePoint) continue;
        const int place = list.Find(hingePoint);
        if (place >= 0) {
            // These are indexes into the copy's list, not into the pair's. The next loop skips
            // them, because their hinge points already stand where they belong.
            kept.Add(place);
            hingePoint->PlaceAtStoredPose();
        } else {
            edited.DisconnectHingePoint(hingePoint);
        }
    }
    const MyArray<HingePoint3D*>& editedList = edited.GetHingePointList();
    for (int place = 0; place < list.GetCount(); ++place) {
        if (kept.Find(place) >= 0) continue;
        HingePoint3D* replaced = list[place];
        // Here the index alone links the two lists: place 2 of the copy drives place 2 of the
        // pair. Empty places and places beyond the pair's list are passed over.
        if (!replaced || place >= editedList.GetCount() || !editedList[place]) continue;
        HingePoint3D* target = editedList[place];
        if (replaced->GetBody()) target->SetBody(replaced->GetBody());
        target->SetPosition(replaced->GetPositionRef());
        target->SetOrientation(replaced->GetOrientationRef());
        target->PlaceAtStoredPose();
    }
    // This must come before the release, or the list would keep pointers to deleted hinge points.
    // If place 2 holds a created one and the pair has just two, the entry becomes null.
    for (int place = 0; place < list.GetCount(); ++place) {
        if (created.Find(list[place]) >= 0)
            list[place] = place < editedList.GetCount() ? editedList[place] : nullptr;
    }
    ReleaseCreatedHingePoints(copy, created);
}

void ReleaseCreatedHingePoints(KinematicPair3D* copy, MyArray<HingePoint3D*>& created) {
    for (int i = 0; i < created.GetCount(); ++i) {
        HingePoint3D* hingePoint = created[i];
        if (!hingePoint) continue;
        // A reference of its own, so that leaving its body does not delete
        // it before its release.
        hingePoint->AddRef();
        hingePoint->DetachFromBody();
        hingePoint->Release(copy);
    }
    created.RemoveAll();
}
