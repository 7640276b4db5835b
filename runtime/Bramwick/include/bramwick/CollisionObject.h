// The bodies of a collision scene: the abstract CollisionObject with its
// pose, contact frame, twist and contact wrench, and its six kinds (sphere,
// cube, cylinder, convex hull, non-convex hull, plane). The Bullet variants
// of BulletCollisionObject.h keep a Bullet collision object in step with
// these fields.
//
// Matrices are row-major MyMatrix values: the pose H (4 x 4) maps body to
// world coordinates; the contact frame C (4 x 4) has the contact normal as
// rotation column 2, the tangents as columns 0 and 1 and the contact point
// as column 3; the twist (wx, wy, wz, vx, vy, vz) and the wrench (tx, ty,
// tz, fx, fy, fz) are 6 x 1 in world coordinates, about the world origin.
// Matrix setters and getters copy as many values as the body's own matrix
// holds; the caller passes a matrix of that size.
//
// A body belongs to one scene, which is used by one thread at a time.
#pragma once

#include "bramwick/BodyKinds.h"
#include "foundation/MyMatrix.h"
#include "foundation/MyString.h"

namespace bramwick {

class SphereCollisionObject;
class PlaneCollisionObject;

// The fields of every body (BodyKinds.h): the contact settings are stored
// for the exports; the force law takes its coefficients from the material
// interaction.
class CollisionObject : public CollisionBody {
public:
    explicit CollisionObject(int index = -1);
    virtual ~CollisionObject();
    CollisionObject(const CollisionObject&) = delete;
    CollisionObject& operator=(const CollisionObject&) = delete;

    // Loads the body's points or triangles from an STL file, each coordinate
    // multiplied by scale (the scene's scale factor: Bullet's units are
    // model units times it); bodies without a mesh answer false.
    virtual bool LoadFromSTLFile(const MyString& fileName, double scale);
    // The contact with another body: true with *depth when they touch.
    virtual bool Collide(CollisionObject& other, double* depth) = 0;
    virtual bool CollideWithSphere(SphereCollisionObject& sphere, double* depth) = 0;
    virtual bool CollideWithPlane(PlaneCollisionObject& plane, double* depth) = 0;
    // Only bodies whose Bullet shape takes a margin answer true.
    virtual bool SetCollisionMargin(double margin);

    bool SetMaterialId(int id);
    int GetMaterialId() const { return materialId; }

    // The contact wrench through a first-order low-pass filter of rate
    // 628.31853 1/s (the rate of change limited to +-1e6; a step never
    // carries the filter past the wrench); the filter state
    // and time change only when update is true.
    bool GetFilteredContactForce(double out[6], double time, bool update);

protected:
    friend bool ContactSphereSphere(SphereCollisionObject& p, SphereCollisionObject& q, double* depth);
    friend bool ContactSpherePlane(SphereCollisionObject& s, PlaneCollisionObject& plane, double* depth);

private:
    int materialId = -1;
    double filterTime = 0;
    bool filterStarted = false;
    MyMatrix filterState{6, 1};
};

class SphereCollisionObject : public SphereBody<CollisionObject> {
public:
    explicit SphereCollisionObject(int index = -1) : SphereBody(index) {}
    bool Collide(CollisionObject& other, double* depth) override;
    bool CollideWithSphere(SphereCollisionObject& sphere, double* depth) override;
    bool CollideWithPlane(PlaneCollisionObject& plane, double* depth) override;
};

class CubeCollisionObject : public CubeBody<CollisionObject> {
public:
    explicit CubeCollisionObject(int index = -1) : CubeBody(index) {}
    bool Collide(CollisionObject&, double*) override { return false; }
    bool CollideWithSphere(SphereCollisionObject&, double*) override { return false; }
    bool CollideWithPlane(PlaneCollisionObject&, double*) override { return false; }
};

class CylinderCollisionObject : public CylinderBody<CollisionObject> {
public:
    explicit CylinderCollisionObject(int index = -1) : CylinderBody(index) {}
    bool Collide(CollisionObject&, double*) override { return false; }
    bool CollideWithSphere(SphereCollisionObject&, double*) override { return false; }
    bool CollideWithPlane(PlaneCollisionObject&, double*) override { return false; }
};

class ConvexHullCollisionObject : public CollisionObject {
public:
    explicit ConvexHullCollisionObject(int index = -1) : CollisionObject(index) {}
    bool Collide(CollisionObject&, double*) override { return false; }
    bool CollideWithSphere(SphereCollisionObject&, double*) override { return false; }
    bool CollideWithPlane(PlaneCollisionObject&, double*) override { return false; }
};

class NonConvexHullCollisionObject : public CollisionObject {
public:
    explicit NonConvexHullCollisionObject(int index = -1) : CollisionObject(index) {}
    bool Collide(CollisionObject&, double*) override { return false; }
    bool CollideWithSphere(SphereCollisionObject&, double*) override { return false; }
    bool CollideWithPlane(PlaneCollisionObject&, double*) override { return false; }
};

class PlaneCollisionObject : public PlaneBody<CollisionObject> {
public:
    explicit PlaneCollisionObject(int index = -1) : PlaneBody(index) {}
    bool Collide(CollisionObject& other, double* depth) override;
    bool CollideWithSphere(SphereCollisionObject& sphere, double* depth) override;
    bool CollideWithPlane(PlaneCollisionObject&, double*) override { return false; }
};

// The contact tests of the plain bodies. Sphere-sphere writes both contact
// frames (rotation columns tangent, tangent, normal from p to q; points on
// the two surfaces); sphere-plane takes the plane as horizontal at the
// height of its pose.
bool ContactSphereSphere(SphereCollisionObject& p, SphereCollisionObject& q, double* depth);
bool ContactSpherePlane(SphereCollisionObject& s, PlaneCollisionObject& plane, double* depth);

} // namespace bramwick
