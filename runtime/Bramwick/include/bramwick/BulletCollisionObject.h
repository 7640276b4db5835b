// The Bullet variants of the bodies: each keeps a static Bullet collision
// object (user pointer: the variant as BulletCollisionObject) and its own
// shape in step with the body's pose and sizes.
//
// | kind            | shape                                   | sizes as local scaling      | margin |
// | sphere          | btSphereShape, radius 1 until SetRadius | none (radius in the shape)  | radius |
// | cube            | btBoxShape (1, 1, 1)                    | size / 2                    | 0.01 * |
// | cylinder        | btCylinderShapeZ (1, 1, 0.5)            | (radius, radius, length)    | 0.01 * |
// | convex hull     | btConvexHullShape, points from meshes   | none                        | 0.01   |
// | non-convex hull | btBvhTriangleMeshShape per mesh load    | none                        | 0.01   |
// | plane           | btBoxShape (1, 1, 1)                    | sizes / 2                   | 0.01   |
//
// * A box's and a cylinder's margin lies inside its size: at most half its
// smallest edge, or its radius and half its length.
//
// The scene's world deletes the Bullet collision objects; a body deletes its
// shapes (and meshes), after the world is gone.
#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "bramwick/BodyKinds.h"
#include "bramwick/CollisionObject.h"

namespace bramwick {

using BulletCollisionObject = BulletBody<CollisionObject>;

class BulletSphereCollisionObject : public BulletKind<CollisionObject, SphereCollisionObject, btSphereShape> {
public:
    BulletSphereCollisionObject(btCollisionWorld* world, short group, short mask);
    bool SetHMatrix(const MyMatrix& h) override;
    void SetRadius(double r) override;
};

class BulletCubeCollisionObject : public BulletKind<CollisionObject, CubeCollisionObject, btBoxShape> {
public:
    BulletCubeCollisionObject(btCollisionWorld* world, short group, short mask);
    bool SetHMatrix(const MyMatrix& h) override;
    void SetSize(double x, double y, double z) override;
    void SetSize(const MyMatrix& s) override;

private:
    void ApplyScaling();
};

class BulletCylinderCollisionObject : public BulletKind<CollisionObject, CylinderCollisionObject, btCylinderShapeZ> {
public:
    BulletCylinderCollisionObject(btCollisionWorld* world, short group, short mask);
    bool SetHMatrix(const MyMatrix& h) override;
    bool SetCollisionMargin(double margin) override;
    void SetRadius(double r) override;
    void SetLength(double l) override;

private:
    void ApplyScaling();

    double margin;  // as asked for; the shape's is at most the radius and half the length
};

// The collision object joins the world (with the group and mask given at
// construction) once a mesh has given the hull points; before that the body
// takes part in no contact.
class BulletConvexHullCollisionObject
    : public BulletKind<CollisionObject, ConvexHullCollisionObject, btConvexHullShape> {
public:
    BulletConvexHullCollisionObject(btCollisionWorld* world, short group, short mask);
    ~BulletConvexHullCollisionObject() override;
    // Adds the mesh's distinct vertices (exactly equal coordinates count
    // once), in order of first occurrence, to the hull's points; a further
    // load adds to them.
    bool LoadFromSTLFile(const MyString& fileName, double scale) override;
    bool SetHMatrix(const MyMatrix& h) override;
    bool SetCollisionMargin(double margin) override;

private:
    btCollisionWorld* world;
    short group;
    short mask;
    bool inWorld = false;
};

// Each mesh load adds another Bullet collision object (over a triangle mesh
// and shape of its own) for the same body; the body keeps every mesh and
// shape until it is deleted. Before the first load it has no Bullet object:
// SetHMatrix then fails and the body takes part in no contact.
class BulletNonConvexHullCollisionObject : public BulletCollisionObject, public NonConvexHullCollisionObject {
public:
    BulletNonConvexHullCollisionObject(btCollisionWorld* world, short group, short mask);
    ~BulletNonConvexHullCollisionObject() override;
    // The latest load's shape and object.
    btCollisionShape* GetCollisionShape() override { return shapes.empty() ? nullptr : shapes.back().get(); }
    CollisionObject* GetCollisionObject() override { return this; }
    btCollisionObject* GetBulletObject() override { return objects.empty() ? nullptr : objects.back(); }
    bool LoadFromSTLFile(const MyString& fileName, double scale) override;
    bool SetHMatrix(const MyMatrix& h) override;
    bool SetCollisionMargin(double margin) override;

private:
    btCollisionWorld* world;
    short group;
    short mask;
    std::vector<std::unique_ptr<btBvhTriangleMeshShape>> shapes;
    std::vector<std::unique_ptr<btTriangleMesh>> meshes;
    std::vector<btCollisionObject*> objects;
};

class BulletPlaneCollisionObject : public BulletKind<CollisionObject, PlaneCollisionObject, btBoxShape> {
public:
    BulletPlaneCollisionObject(btCollisionWorld* world, short group, short mask);
    // The box is lowered by half its thickness, so that its collision
    // surface (the margin included) lies at the pose's height. The pose
    // keeps H as given.
    bool SetHMatrix(const MyMatrix& h) override;
    void SetSize(double x, double y, double thickness) override;

private:
    void ApplyScaling();
};

} // namespace bramwick
