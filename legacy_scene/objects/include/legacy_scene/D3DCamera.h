// The camera of the older scene kind: a viewing volume, a perspective or
// parallel projection, an optional point it keeps looking at and an optional
// up direction. It joins its scene's camera list when brought up to date and
// leaves it when it ends. Navigation by keys and mouse is arithmetic on the
// camera's pose only; nothing here draws.
//
// Text block: "D3DCamera", the planes, "UseField", "RightHanded",
// "Perspective", from 3.2 "CameraIsSelected", the look-at and up settings,
// "CameraEnd", then the object part. XML: the planes, "Field" (only when
// used), "RightHand", "Perspective", "IsSelectedCamera", the look-at and up
// elements, then the object part.
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include "legacy_scene/D3DBasicObject.h"

class D3DCamera : public D3DBasicObject {
public:
    // Type code 14, name "Camera", axes orientation looking along
    // (-2, -1, -1) with up (-0.2, -0.1, 0.97), at (10, 5, 5); it looks at
    // the origin unless the scene's version is 3.1 or older.
    D3DCamera(D3DObjectScene* scene, D3DBasicObject* parent);
    // Leaves the scene's camera list.
    ~D3DCamera() override;

    // A camera that looks at a point cannot be turned.
    int IsRotatable() const override;
    // Leaves and joins the camera list again around the children's update;
    // below version 3.2 the look-at point is switched off. 1.
    int UpdateObject() override;
    // The object's part, and the look-at point while it is used.
    int CollectVariables(D3DValueList& values, D3DObjectList& objects) override;
    // Aims at the look-at point: force 1 always, force 0 when a point is
    // bound to a variable. Nothing without a look-at point or when the
    // camera stands on it.
    void UpdateFromVariables(int force) override;
    // Navigation by dx, dy steps: with modeB 1 (and no look-at point) a turn
    // (modeA 1 rolls), with modeA 1 a dolly along the view, else a pan (which
    // orbits the look-at point when there is one). Steps are BackPlane/1000
    // and half a degree; locked components never change.
    void MoveWithMouse(int dx, int dy, int modeA, int modeB) override;
    int WriteText(LegacyTextWriter& out, double version) override;
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(const XMLSection* section) override;
    // The object's values, then the look-at point and the up vector.
    void RenameVariables(const MyString& from, const MyString& to) override;

    // Switches the projection keeping the visible size; 0.
    int SetPerspective(int perspective);

    float FrontPlane = 1.0f;
    float BackPlane = 100.0f;
    float PlaneLeft = -0.5f;
    float PlaneRight = 0.5f;
    float PlaneBottom = -0.5f;
    float PlaneTop = 0.5f;
    float PlaneField = 0.5f;
    int UseLookAtPosition = 1;
    D3DPosition LookAtPosition;
    int UseAlwaysLookUp = 1;
    D3DVector AlwaysLookUpVector;
    int UseField = 1;
    int RightHanded = 1;
    int Perspective = 1;

private:
    int ReadCameraKey(const std::string& line, LegacyTextReader& in, double version);
    // Adds the step to the position, leaving locked components.
    void MoveBy(const float delta[3]);
    // Sets the position, leaving locked components.
    void MoveTo(const float position[3]);
    // Turns the Bryant angles by the steps, leaving locked angles.
    void TurnBy(float x, float y, float z);
    int IsActiveCamera() const;
};
