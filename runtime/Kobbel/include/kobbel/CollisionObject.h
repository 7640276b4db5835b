// The bodies of the older contact-force library: the abstract
// CollisionObject with its motion, contacts and the parameters of the
// contact law, and its four kinds (sphere, cube, cylinder, plane), whose
// fields are the collision libraries' shared body kinds (BodyKinds.h). The
// Bullet variants of BulletCollisionObject.h keep a Bullet collision object
// in step with these fields.
//
// A body belongs to one scene; the library's exports hold the lock.
#pragma once

#include "bramwick/BodyKinds.h"
#include "foundation/MyMatrix.h"

namespace kobbel {

class SphereCollisionObject;
class PlaneCollisionObject;

// The fields of every body (BodyKinds.h): the six contact parameters and the
// spring constant are the coefficients of the contact law, the Hunt-Crossley
// values and the shear modulus are stored only.
class CollisionObject : public bramwick::CollisionBody {
public:
    explicit CollisionObject(int index = -1) : CollisionBody(index) {}

    // The analytic pair tests, which no scene of this library runs: no
    // contact.
    virtual bool Collide(CollisionObject& other, double* depth);
    virtual bool CollideWithSphere(SphereCollisionObject& sphere, double* depth);
    virtual bool CollideWithPlane(PlaneCollisionObject& plane, double* depth);
};

class SphereCollisionObject : public bramwick::SphereBody<CollisionObject> {
public:
    explicit SphereCollisionObject(int index = -1) : SphereBody(index) {}
};

class CubeCollisionObject : public bramwick::CubeBody<CollisionObject> {
public:
    explicit CubeCollisionObject(int index = -1) : CubeBody(index) {}
};

class CylinderCollisionObject : public bramwick::CylinderBody<CollisionObject> {
public:
    explicit CylinderCollisionObject(int index = -1) : CylinderBody(index) {}
};

// The frame is stored and given back; it shapes nothing.
class PlaneCollisionObject : public bramwick::PlaneBody<CollisionObject> {
public:
    explicit PlaneCollisionObject(int index = -1) : PlaneBody(index) {}
};

} // namespace kobbel
