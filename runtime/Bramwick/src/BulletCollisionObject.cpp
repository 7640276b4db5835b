// The Bullet variants of the bodies.
#include "bramwick/BulletCollisionObject.h"

#include <array>
#include <cmath>
#include <set>

#include "bramwick/BulletWorld.h"
#include "bramwick/STLMeshReader.h"

namespace bramwick {

namespace {

constexpr double kShapeMargin = 0.01;

void* UserPointerOf(BulletCollisionObject* variant) {
    return variant;
}

// The pose into Bullet and into the body; false without a Bullet object.
bool PlaceBulletObject(btCollisionObject* object, const MyMatrix& h, double normalOffset) {
    if (!object) return false;
    SetBulletTransform(object, h.values, normalOffset);
    return true;
}

// A mesh vertex in Bullet's units (model units times the scene's scale
// factor); a factor of 1 keeps the file's coordinates exactly.
btVector3 Scaled(const STLVECTOR& v, double scale) {
    return btVector3(v.x * scale, v.y * scale, v.z * scale);
}

} // namespace

// ---- Sphere

BulletSphereCollisionObject::BulletSphereCollisionObject(btCollisionWorld* world, short group, short mask)
    : BulletKind(std::make_unique<btSphereShape>(1.0)) {
    object = AddStaticCollisionObject(world, shape.get(), UserPointerOf(this), group, mask);
}

bool BulletSphereCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h, 0)) return false;
    return SphereCollisionObject::SetHMatrix(h);
}

void BulletSphereCollisionObject::SetRadius(double r) {
    // The radius is Bullet's unscaled radius; it is also the margin.
    if (shape) shape->setUnscaledRadius(r);
    SphereCollisionObject::SetRadius(r);
}

// ---- Cube

BulletCubeCollisionObject::BulletCubeCollisionObject(btCollisionWorld* world, short group, short mask)
    : BulletKind(std::make_unique<btBoxShape>(btVector3(1, 1, 1))) {
    ApplyScaling();
    object = AddStaticCollisionObject(world, shape.get(), UserPointerOf(this), group, mask);
}

void BulletCubeCollisionObject::ApplyScaling() {
    ScaleBoxWithinItsSize(shape.get(), btVector3(size.values[0] / 2, size.values[1] / 2, size.values[2] / 2),
                          kShapeMargin);
}

bool BulletCubeCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h, 0)) return false;
    return CubeCollisionObject::SetHMatrix(h);
}

void BulletCubeCollisionObject::SetSize(double x, double y, double z) {
    CubeCollisionObject::SetSize(x, y, z);
    ApplyScaling();
}

void BulletCubeCollisionObject::SetSize(const MyMatrix& s) {
    CubeCollisionObject::SetSize(s);
    ApplyScaling();
}

// ---- Cylinder

BulletCylinderCollisionObject::BulletCylinderCollisionObject(btCollisionWorld* world, short group, short mask)
    : BulletKind(std::make_unique<btCylinderShapeZ>(btVector3(1, 1, 0.5))), margin(kShapeMargin) {
    ApplyScaling();
    object = AddStaticCollisionObject(world, shape.get(), UserPointerOf(this), group, mask);
}

// The margin asked for, or less where the radius or half the length is
// smaller, so that the surfaces lie where the sizes put them.
void BulletCylinderCollisionObject::ApplyScaling() {
    const double r = GetRadius(), l = GetLength();
    ScaleShapeWithinItsSize(shape.get(), btVector3(r, r, l), btVector3(r, r, l / 2), margin);
}

bool BulletCylinderCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h, 0)) return false;
    return CylinderCollisionObject::SetHMatrix(h);
}

bool BulletCylinderCollisionObject::SetCollisionMargin(double value) {
    if (!shape) return false;
    margin = value;
    ApplyScaling();
    return true;
}

void BulletCylinderCollisionObject::SetRadius(double r) {
    CylinderCollisionObject::SetRadius(r);
    ApplyScaling();
}

void BulletCylinderCollisionObject::SetLength(double l) {
    CylinderCollisionObject::SetLength(l);
    ApplyScaling();
}

// ---- Convex hull

// Bullet cannot test a hull without points, so the collision object joins
// the world with the first points a mesh gives it.
BulletConvexHullCollisionObject::BulletConvexHullCollisionObject(btCollisionWorld* world, short group, short mask)
    : BulletKind(std::make_unique<btConvexHullShape>(nullptr, 0, (int)sizeof(btVector3))),
      world(world),
      group(group),
      mask(mask) {
    shape->setMargin(kShapeMargin);
    object = AddStaticCollisionObject(world, shape.get(), UserPointerOf(this), group, mask);
    world->removeCollisionObject(object);
}

// Until it joined the world, the collision object is the body's own.
BulletConvexHullCollisionObject::~BulletConvexHullCollisionObject() {
    if (!inWorld) delete object;
}

bool BulletConvexHullCollisionObject::LoadFromSTLFile(const MyString& fileName, double scale) {
    STLMeshReader reader;
    if (!reader.Read(fileName)) return false;
    const MyArray<STLVECTOR>& vertices = reader.Vertices();
    // Distinct vertices in order of first occurrence (exactly equal
    // coordinates are one vertex; a coordinate that is not a number equals
    // nothing). The box is computed once after the last point, which gives
    // the box of computing it after each.
    std::set<std::array<double, 3>> seen;
    std::vector<STLVECTOR> distinct;
    for (int i = 0; i < vertices.GetCount(); ++i) {
        const STLVECTOR& v = vertices[i];
        if (std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z) || seen.insert({v.x, v.y, v.z}).second)
            distinct.push_back(v);
    }
    for (size_t i = 0; i < distinct.size(); ++i)
        shape->addPoint(Scaled(distinct[i], scale), i + 1 == distinct.size());
    if (!inWorld && shape->getNumPoints() > 0) {
        world->addCollisionObject(object, int(group), int(mask));
        inWorld = true;
    }
    return true;
}

bool BulletConvexHullCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h, 0)) return false;
    return ConvexHullCollisionObject::SetHMatrix(h);
}

bool BulletConvexHullCollisionObject::SetCollisionMargin(double margin) {
    if (!shape) return false;
    shape->setMargin(margin);
    return true;
}

// ---- Non-convex hull

BulletNonConvexHullCollisionObject::BulletNonConvexHullCollisionObject(btCollisionWorld* world, short group,
                                                                       short mask)
    : world(world), group(group), mask(mask) {}

// The world (deleted before the bodies) has deleted the collision objects;
// the shapes go before the meshes they are built over.
BulletNonConvexHullCollisionObject::~BulletNonConvexHullCollisionObject() {
    shapes.clear();
    meshes.clear();
}

bool BulletNonConvexHullCollisionObject::LoadFromSTLFile(const MyString& fileName, double scale) {
    auto mesh = std::make_unique<btTriangleMesh>(true, true);
    STLMeshReader reader;
    if (!reader.Read(fileName)) return false;
    const MyArray<STLVECTOR>& v = reader.Vertices();
    for (int i = 0; i + 2 < v.GetCount(); i += 3)
        mesh->addTriangle(Scaled(v[i], scale), Scaled(v[i + 1], scale), Scaled(v[i + 2], scale), false);
    // Bullet cannot build a hierarchy over no triangles.
    if (mesh->getNumTriangles() == 0) return false;
    auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
    shape->setMargin(kShapeMargin);
    btCollisionObject* object = AddStaticCollisionObject(world, shape.get(), UserPointerOf(this), group, mask);
    meshes.push_back(std::move(mesh));
    shapes.push_back(std::move(shape));
    objects.push_back(object);
    // The new object takes the body's present pose.
    SetBulletTransform(object, Pose().values, 0);
    return true;
}

bool BulletNonConvexHullCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (objects.empty()) return false;
    for (btCollisionObject* object : objects)
        SetBulletTransform(object, h.values, 0);
    return NonConvexHullCollisionObject::SetHMatrix(h);
}

bool BulletNonConvexHullCollisionObject::SetCollisionMargin(double margin) {
    if (shapes.empty()) return false;
    for (auto& shape : shapes)
        shape->setMargin(margin);
    return true;
}

// ---- Plane

BulletPlaneCollisionObject::BulletPlaneCollisionObject(btCollisionWorld* world, short group, short mask)
    : BulletKind(std::make_unique<btBoxShape>(btVector3(1, 1, 1))) {
    ApplyScaling();
    shape->setMargin(kShapeMargin);
    object = AddStaticCollisionObject(world, shape.get(), UserPointerOf(this), group, mask);
}

void BulletPlaneCollisionObject::ApplyScaling() {
    if (shape) shape->setLocalScaling(btVector3(sizes[0] / 2, sizes[1] / 2, sizes[2] / 2));
}

bool BulletPlaneCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!object || !shape) return false;
    // The box's outer half height (its margin lies inside the sizes), along
    // the plane's own normal, so that a tilted plane's surface also passes
    // through its pose.
    SetBulletTransform(object, h.values, -shape->getHalfExtentsWithMargin().z());
    return PlaneCollisionObject::SetHMatrix(h);
}

void BulletPlaneCollisionObject::SetSize(double x, double y, double thickness) {
    PlaneCollisionObject::SetSize(x, y, thickness);
    ApplyScaling();
}

} // namespace bramwick
