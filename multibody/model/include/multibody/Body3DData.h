// The editable copy of a body that the body dialog works on: the body's
// identity, flags and mass data, the pose, representation, scale, colour
// and reference-frame display the dialog shows, and one editable copy per
// hinge point. It refers to its source body without holding it; Apply
// writes everything back in one step, and deleting the copy without Apply
// leaves the body as it was.
#pragma once

#include "foundation/MyArray.h"
#include "multibody/Body3D.h"
#include "scene/GLColorValue.h"
#include "scene/GLOrientation.h"
#include "scene/GLVector.h"

class HingePoint3DData;

class Body3DData : public Body3D {
public:
    // A copy of the body (its model, its hinge points' copies); the body's
    // own hinge-point list of the copy stays empty.
    explicit Body3DData(Body3D* source);
    ~Body3DData() override;

    // A new hinge-point copy named "<Name>H<n>" with the first free n, made
    // the selected one.
    void AddHingePoint();
    // Deletes the selected copy; the selection stays at its index, or moves
    // to the previous entry when it was the last one (-1 for none left).
    void RemoveSelectedHingePoint();
    // Writes the copy into the source body: the mass data, the hinge points
    // (new ones made with frames below the body's object, removed ones
    // released), the identity and flags, the pose of a fixed or free-moving
    // body, the representation and its scale, colour and frame display. 1.
    int Apply();

    Body3D* GetSourceBody() const { return SourceBody; }
    MyArray<HingePoint3DData*>& GetHingePointData() { return HingePointData; }
    int GetSelectedHingePoint() const { return SelectedHingePoint; }
    void SetSelectedHingePoint(int index) { SelectedHingePoint = index; }

    Body3D* SourceBody;
    // The scene-object kind to show the body with; 8 when it has none.
    int RepresentationKind = 8;
    MyArray<HingePoint3DData*> HingePointData;
    int SelectedHingePoint = -1;
    GLPosition Position;
    GLOrientation Orientation;
    GLScale Scale;
    GLColorValue Colour;
    int ShowReferenceFrame = 0;
};
