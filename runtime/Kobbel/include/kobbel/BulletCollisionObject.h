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

#include <memory>

#include <btBulletCollisionCommon.h>

#include "kobbel/CollisionObject.h"

namespace kobbel {

class BulletCollisionObject {
public:
    virtual ~BulletCollisionObject() = default;
    virtual btCollisionShape* GetCollisionShape() = 0;
    virtual CollisionObject* GetCollisionObject() = 0;
    virtual btCollisionObject* GetBulletObject() = 0;

    // The body of a Bullet collision object made by a variant.
    static CollisionObject* BodyOf(const btCollisionObject* object);
};

class BulletSphereCollisionObject : public BulletCollisionObject, public SphereCollisionObject {
public:
    explicit BulletSphereCollisionObject(btCollisionWorld* world);
    btCollisionShape* GetCollisionShape() override { return shape.get(); }
    CollisionObject* GetCollisionObject() override { return this; }
    btCollisionObject* GetBulletObject() override { return object; }
    bool SetHMatrix(const MyMatrix& h) override;
    void SetRadius(double r) override;

private:
    std::unique_ptr<btSphereShape> shape;
    btCollisionObject* object = nullptr;
};

class BulletCubeCollisionObject : public BulletCollisionObject, public CubeCollisionObject {
public:
    explicit BulletCubeCollisionObject(btCollisionWorld* world);
    btCollisionShape* GetCollisionShape() override { return shape.get(); }
    CollisionObject* GetCollisionObject() override { return this; }
    btCollisionObject* GetBulletObject() override { return object; }
    bool SetHMatrix(const MyMatrix& h) override;
    void SetSize(double x, double y, double z) override;
    void SetSize(const MyMatrix& s) override;

private:
    std::unique_ptr<btBoxShape> shape;
    btCollisionObject* object = nullptr;
};

class BulletCylinderCollisionObject : public BulletCollisionObject, public CylinderCollisionObject {
public:
    explicit BulletCylinderCollisionObject(btCollisionWorld* world);
    btCollisionShape* GetCollisionShape() override { return shape.get(); }
    CollisionObject* GetCollisionObject() override { return this; }
    btCollisionObject* GetBulletObject() override { return object; }
    bool SetHMatrix(const MyMatrix& h) override;
    void SetRadius(double r) override;
    void SetLength(double l) override;

private:
    std::unique_ptr<btCylinderShapeZ> shape;
    btCollisionObject* object = nullptr;
};

class BulletPlaneCollisionObject : public BulletCollisionObject, public PlaneCollisionObject {
public:
    explicit BulletPlaneCollisionObject(btCollisionWorld* world);
    btCollisionShape* GetCollisionShape() override { return shape.get(); }
    CollisionObject* GetCollisionObject() override { return this; }
    btCollisionObject* GetBulletObject() override { return object; }
    bool SetHMatrix(const MyMatrix& h) override;
    void SetSize(double x, double y, double thickness) override;

private:
    std::unique_ptr<btBoxShape> shape;
    btCollisionObject* object = nullptr;
};

} // namespace kobbel
