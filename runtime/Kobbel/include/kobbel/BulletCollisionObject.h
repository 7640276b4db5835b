// The Bullet variants of the older library's bodies: each keeps an ordinary
// (not static-flagged) Bullet collision object, in collision group 1 with
// mask -1 (user pointer: the variant as BulletCollisionObject), and its own
// shape in step with the body's pose and sizes.
//
// | kind     | shape                          | sizes as local scaling   | margin         |
// | sphere   | btSphereShape, radius 1        | none (radius in shape)   | radius         |
// | cube     | btBoxShape (1, 1, 1)           | size / 2                 | 0.04 (Bullet's) |
// | cylinder | btCylinderShapeZ (1, 1, 0.5)   | (radius, radius, length) | 4e-6           |
// | plane    | btBoxShape (1, 1, 1)           | sizes / 2                | 0.04 (Bullet's) |
//
// A plane is a box centred on its pose: its upper face lies half its
// thickness above the pose's origin. The scene's world deletes the Bullet
// collision objects; a body deletes its shape, after the world is gone.
#pragma once

#include <btBulletCollisionCommon.h>

#include "bramwick/BodyKinds.h"
#include "kobbel/CollisionObject.h"

namespace kobbel {

using BulletCollisionObject = bramwick::BulletBody<CollisionObject>;

class BulletSphereCollisionObject : public bramwick::BulletKind<CollisionObject, SphereCollisionObject, btSphereShape> {
public:
    explicit BulletSphereCollisionObject(btCollisionWorld* world);
    bool SetHMatrix(const MyMatrix& h) override;
    void SetRadius(double r) override;
};

class BulletCubeCollisionObject : public bramwick::BulletKind<CollisionObject, CubeCollisionObject, btBoxShape> {
public:
    explicit BulletCubeCollisionObject(btCollisionWorld* world);
    bool SetHMatrix(const MyMatrix& h) override;
    void SetSize(double x, double y, double z) override;
    void SetSize(const MyMatrix& s) override;
};

class BulletCylinderCollisionObject
    : public bramwick::BulletKind<CollisionObject, CylinderCollisionObject, btCylinderShapeZ> {
public:
    explicit BulletCylinderCollisionObject(btCollisionWorld* world);
    bool SetHMatrix(const MyMatrix& h) override;
    void SetRadius(double r) override;
    void SetLength(double l) override;
};

class BulletPlaneCollisionObject : public bramwick::BulletKind<CollisionObject, PlaneCollisionObject, btBoxShape> {
public:
    explicit BulletPlaneCollisionObject(btCollisionWorld* world);
    bool SetHMatrix(const MyMatrix& h) override;
    void SetSize(double x, double y, double thickness) override;
};

} // namespace kobbel
