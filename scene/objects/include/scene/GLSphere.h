// The primitive for a sphere of diameter 1 ("Sphere", kind 8); its real
// size and any flattening come from the mesh scale. With SphereAdvanced it is
// cut to the longitudes Theta1..Theta2 and latitudes Phi1..Phi2; it shows its
// outer side, its inner side or both (SideMode 0, 1, 2).
//
// The polar axis is the object's y axis: the direction at longitude t and
// latitude p is N(t, p) = (cos p cos t, sin p, cos p sin t). A count m
// (Accuracy made even towards zero and positive) gives m/2 latitude bands of
// m quads each, so m^2 triangles per side; a count below 4 builds nothing
// and draws a single point when built.
//
// Reading XML does not rebuild a sphere that was drawn already; a rebuild
// request does. For the ray tracer a full, untextured sphere of at least 10
// segments is one exact sphere, or an ellipsoid when the scale is uneven.
#pragma once

#include "foundation/MyArray.h"
#include "scene/GLPrimitive.h"

class RaySphere;

// Triangles of a sphere of the count and side mode (64-bit).
long long SphereTriangleCount(int count, int sideMode);
// Appends the sphere's bands (inner side first, bands upwards; then the outer
// side, bands downwards, each traversed backwards) with normals +-N and
// longitude/latitude texture coordinates. 0 when the list is null or the
// shape would pass kMaxSurfaceTriangles (nothing added), else 1.
int AddSphereTriangles(const double centre[3], double r, int count, double t1, double t2, double p1, double p2,
                       int sideMode, MyArray<GLTriangle>* list);
// Draws a sphere with immediate strips: count / 2 bands (GL_QUAD_STRIP for
// strip kind 0, else GL_TRIANGLE_STRIP); side 1 or 2 draws the outward
// strips, then side 0 or 2 the inward ones with negated normals. A count
// below 4 or a radius 0 draws one point at the centre; a count whose two
// sides would pass kMaxShapeTriangles draws nothing.
void DrawSphereDirectly(const double centre[3], double r, int count, int stripKind, double t1, double t2,
                        double p1, double p2, int side);

class GLSphere : public GLPrimitive {
public:
    GLSphere(GLObjectScene* scene, GLBasicObject* parent);
    ~GLSphere() override;

    int DrawShape() override;
    // -0.5 to 0.5 on every axis, also for a cut sphere. 1.
    int GetBoundingBox(double box[6]) override;
    long long GetShapeTriangleCount() const override;

    void FreeRayTriangles() override;
    void GetRayHit(const RayTraceRay* ray, RayHitRecord* hit, const RayHitCell* cell) const override;
    // 1 when ray tracing uses the exact sphere: not cut, at least 10
    // segments, not textured.
    int UsesExactRayShape() const override;

    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(GLReadContext context, const XMLSection* section) override;
    int ReadXMLOld(GLReadContext context, const XMLSection* section) override;
    int WriteXMLOld(MyString& out, int& depth) override;
    int WriteD3DText(MyString& out, const MyString& prefix, int relative, GLObjectList* list,
                     GLBasicObject* reference) override;

    int SideMode = 0;
    int Accuracy = 30;
    int SphereAdvanced = 0;
    double Theta1 = 0.0;
    double Theta2 = 6.283185307179586;
    double Phi1 = -1.5707963267948966;
    double Phi2 = 1.5707963267948966;
    // The exact ray-tracing records (owned).
    MyArray<RaySphere*> RaySpheres;

protected:
    // The exact spheres, when they were collected.
    bool IntersectOwnRay(RayTraceRay* ray, RayHitCell* cell, double& distance) const override;
    int BuildShapeTriangles(GLSurface& surface) override;
    // One exact ray sphere, or an ellipsoid under an uneven scale.
    void AddExactRayShape() override;
};
