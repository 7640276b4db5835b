// The editable copy of a joint (element kind 8, stored as a joint) that the
// joint dialogs change and apply back. Its hinge-point list borrows the
// edited joint's hinge points (no references); a hinge point the dialog
// breaks off is replaced in the copy by a new one the copy created, which
// the dialog may attach elsewhere. Applying moves the edited joint's hinge
// points accordingly; the created ones die with the application or with
// the copy.
#pragma once

#include "foundation/MyArray.h"
#include "multibody/Joint3D.h"

class Joint3DData : public Joint3D {
public:
    // A copy of the joint's settings and hinge-point list, in the joint's
    // model; null for a new joint, made in the given model.
    explicit Joint3DData(Joint3D* edited, BodyEditor* model = nullptr);
    // Gives the borrowed list up without releases and releases the created
    // hinge points.
    ~Joint3DData() override;

    // Toggles HingePointsSwapped, then swaps as a joint.
    void SwapHingePoints() override;
    // A hinge point of the list gives its place to a new one of the same
    // Name (this copy its pair, no scene object, no reference).
    void ReplaceHingePoint(HingePoint3D* hingePoint);
    // Writes the copy back: swaps the edited joint when the copy was
    // swapped, places the kept hinge points, detaches the dropped ones and
    // moves the replaced ones to their new body and pose; a copy without an
    // edited joint first makes one between its connected hinge points, shown
    // by a sphere of size 0.7 (AddJoint; nothing without a model). Then the
    // settings, and the joint's scene object is bound again under its ID.
    void ApplyToJoint();

    Joint3D* GetEditedJoint() const { return EditedJoint; }
    int GetHingePointsSwapped() const { return HingePointsSwapped; }
    const MyArray<HingePoint3D*>& GetCreatedHingePoints() const { return CreatedHingePoints; }

private:
    // The settings both directions copy alike.
    static void CopyEditedFields(const Joint3D& from, Joint3D& to);
    void CreateEditedJoint();

    Joint3D* EditedJoint = nullptr;
    int HingePointsSwapped = 0;
    MyArray<HingePoint3D*> CreatedHingePoints;
};
