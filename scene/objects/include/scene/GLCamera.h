// The scene object through which a viewport looks at a 3D scene (kind 14).
//
// A camera adds a viewing volume to its object: front and back planes, a
// vertical field of view (degrees) for the perspective projection, four
// planes for the orthographic box, an optional look-at point (in the parent's
// frame, like the position) with an optional fixed up vector, and the
// perspective/orthographic switch with the orthographic camera type (1 along
// +-Z, 2 along +-Y, 3 along +-X, 4 free).
//
// The camera looks along its own +Z axis with its +Y axis up (its +X axis
// points to the left of the picture).
//
// All the viewing arithmetic works on the camera's numbers without OpenGL:
// ProjectionMatrix and ModelViewMatrix give the matrices in OpenGL order;
// SetupProjection multiplies the projection onto the current projection
// matrix (a pick matrix loaded before stays in front of it) and
// SetupModelView loads the viewing matrix.
//
// The culling volume (six planes, each a rigid frame whose Z axis is the
// inward normal) uses the full field angle and puts the aspect ratio on the
// vertical extent: half extents a * Front * tan(Fieldy) along Y and
// Front * tan(Fieldy) along X. That volume holds everything the projection
// (half the field angle, aspect on the horizontal extent) shows for a field
// below 90 degrees, so culling against it never drops a visible object; at 90
// degrees or more the tangent of the full angle is no extent and the side
// planes are left out of the test.
//
// A camera registers with its scene when made and leaves it when destroyed.
// It takes no lock: callers serialise access to the scene.
#pragma once

#include "foundation/Geometry.h"
#include "scene/GLBasicObject.h"
#include "scene/RayTracer.h"

template <class Owner> class SettingsTable;

class GLCameraViewport;
struct GLMouseEvent;

class GLCamera : public GLBasicObject {
public:
    // "Camera" appended to the name; looking from (10c, 5c, 5c) at the
    // origin, c the larger of the scene's reference-frame and grid sizes (1
    // without a scene or when both are 0).
    GLCamera(GLObjectScene* scene, GLBasicObject* parent);
    ~GLCamera() override;

    // Not rotatable while it aims at its look-at point.
    bool IsRotatable(bool checkPermission) override;
    // The object's values, and the look-at point's while it is used.
    bool CollectVariableValues(GLValueList& values, GLObjectList& objects) override;
    // The object without its own axes when it is the active camera, then the
    // look-at marker while the navigation asks for it.
    bool Render(bool applyTransformation, int mode) override;
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

    // Mouse navigation: delta in window pixels (x right, y down); ctrl and
    // shift are the two mode values the scene passes down. 0 when nothing
    // was done, else 1.
    virtual int HandleMouse(GLCameraViewport* viewport, GLMouseEvent* event, const MyPoint& position, double dx,
                            double dy, int ctrl, int shift);
    // Multiplies the projection onto the projection matrix and selects the
    // model-view matrix again; 1 when OpenGL reports no error.
    virtual int SetupProjection(GLCameraViewport* viewport);
    // Aims the camera (with a look-at point), loads the viewing matrix and
    // rebuilds the culling planes; 1.
    virtual int SetupModelView(GLCameraViewport* viewport);

    // The arithmetic behind the two set-ups. ProjectionMatrix runs the
    // automatic planes first.
    void ProjectionMatrix(double aspect, double out[16]);
    // Aims the orientation at the look-at point (when used).
    void AimAtLookAt();
    // The look-at transformation of the camera's world place.
    void ModelViewMatrix(double out[16]);
    // The numbers the ray tracer looks through: projection kind, near
    // plane, field of view, orthographic half width and world matrix.
    void GetRayTraceCamera(RayTraceCamera* out);

    // Switches the projection kind, converting the field to planes and back.
    void SetPerspective(int perspective);
    // 0 for a perspective camera, else CameraType.
    int GetCameraType() const { return Perspective ? 0 : CameraType; }
    // Position (unless bound), look-at point (when used and not bound) and the
    // six plane distances times the factor.
    void ScaleCamera(double factor);
    // Front and Back from the scene's sizes and the viewing distance.
    void UpdateAutoFrontBack();
    // World length per pixel of the viewport at the object; step gets the
    // snapping step (may be null).
    double GetPixelSize(GLCameraViewport* viewport, GLBasicObject* object, double* step);
    // 1 unless the sphere (centre in the frame of matrix m) is wholly outside
    // a culling plane.
    int IsSphereInView(const GLMATRIX& m, const GLVECTOR& centre, double radius) const;
    // Rebuilds the culling planes from the camera's world place; 1.
    int UpdateCullingPlanes(double aspect);
    // Plane i (0 near, 1 far, 2 lower, 3 upper, 4 and 5 the sides) as its frame.
    const GLMATRIX& GetCullingPlane(int index) const { return cullingPlanes[index].frame; }

    // Settings.
    double Front = 0.01;
    double Back = 100.0;
    int AutoFrontBack = 1;
    double Fieldy = 45.0;
    double LeftPlane = -10.0;
    double RightPlane = 10.0;
    double TopPlane = 10.0;
    double BottomPlane = -10.0;
    int UseLookAt = 1;
    int AlwaysUseUp = 1;
    int RightHand = 1;
    int Perspective = 1;
    int CameraType = 0;

    GLPosition& GetLookAtPosition() { return lookAtPosition; }
    GLVector& GetAlwaysUpVector() { return AlwaysUpVector; }
    int GetLookAtMarkerFrames() const { return lookAtMarkerFrames; }

private:
    struct CullingPlane {
        GLMATRIX frame;
        GLMATRIX inverse;
    };

    void SetCullingPlane(int index, const GLVECTOR& normal, const GLVECTOR& origin);
    // The distance the automatic planes and the pixel size use.
    double ViewingDistance() const;
    void Roll(double dx, double dy);
    void RotateInPlace(double dx, double dy, int ctrl);
    // The orientation from direction and up: axes, then parameters.
    void SetDirectionUp(const GLVECTOR& direction, const GLVECTOR& up);

    // The keys of the current and the older XML form (GLCameraXml.cpp).
    static const SettingsTable<GLCamera>& XmlSettings(bool older);

    int lookAtMarkerFrames = 0;
    CullingPlane cullingPlanes[6];
    bool sidePlanesUsable = true;
    GLPosition lookAtPosition;
    GLVector AlwaysUpVector;
};
