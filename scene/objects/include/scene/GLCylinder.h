// The primitive for cylinders, truncated cones and cones ("Cylinder", kind
// 4): a side along the object's z axis from a lower circle of LowerRadius to
// an upper circle of UpperRadius, Height long, with optional flat caps,
// showing its outer side, its inner side or both (an open end always shows
// both). The side runs from z = -Height/2 to Height/2 when CenterInOrigin,
// else from 0 to Height. A cone is a cylinder with one radius 0; the older
// form's "Cone" element makes a cylinder with UpperRadius 0 that is not
// centred (it stays of kind 4).
//
// The surface holds Accuracy segments around the axis and 4 stacks along it
// (the cylinder geometry of GLCylinderGeometry.h). While the scene renders
// for picking, a cylinder of more than 10 segments draws a coarse one of 8
// segments directly.
//
// Ray tracing: a straight cylinder (both radii equal, at least 6 segments,
// not textured) is one exact ray cylinder instead of its triangles.
#pragma once

#include "foundation/MyArray.h"
#include "scene/GLPrimitive.h"

class RayCylinder;

class GLCylinder : public GLPrimitive {
public:
    GLCylinder(GLObjectScene* scene, GLBasicObject* parent);
    ~GLCylinder() override;

    int DrawShape() override;
    // x, y from -max(r1, r2) to max(r1, r2); z over the side's range. 1.
    int GetBoundingBox(double box[6]) override;
    long long GetShapeTriangleCount() const override;

    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    // The "D3DCylinder" block; the mesh lines carry the height in the z
    // scale.
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

    // Ray tracing: the exact cylinder (its colours prepared) when the shape
    // allows it, else the surface's triangles (built first when needed).
    void FreeRayTriangles() override;
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const override;

    // 1 when ray tracing uses the exact cylinder: equal radii, at least 6
    // segments, not textured.
    int UsesExactRayShape() const override;
    // Makes the object what the older form's "Cone" element describes:
    // no upper radius, not centred.
    void MakeCone();

    int Accuracy = 16;
    double LowerRadius = 0.5;
    double UpperRadius = 0.5;
    double Height = 1.0;
    int LowerClosed = 1;
    int UpperClosed = 1;
    int CenterInOrigin = 1;
    int SideMode = 0;
    // The exact ray-tracing records (owned).
    MyArray<RayCylinder*> RayCylinders;

protected:
    // The exact cylinders, when they were collected.
    bool IntersectOwnRay(RayTraceRay* ray, RayHitCell* cell, double& distance) const override;
    int BuildShapeTriangles(GLSurface& surface) override;
    void GetTextureCentre(double centre[3]) const override;
    // One exact ray cylinder of the world placement.
    void AddExactRayShape() override;
};
