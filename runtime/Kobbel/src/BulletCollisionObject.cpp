// The Bullet variants of the older library's bodies.
#include "kobbel/BulletCollisionObject.h"

#include <memory>

#include "bramwick/BulletWorld.h"

namespace kobbel {

namespace {

// Gives each body kind its Bullet shape, registers a collision object for it in the given world
// and passes later pose and size changes on to both sides. A pose goes to Bullet first and is
// stored in the body only if a Bullet object exists, so the two stay in step. Sizes travel as
// local scaling of a unit shape, except for the sphere, whose radius is set in the shape itself.
constexpr double kCylinderMargin = 4e-6;
// Bullet's default margin, which boxes keep inside their size.
constexpr double kBoxMargin = 0.04;
// Bullet's default filter wants group & mask nonzero in both directions; 1 & -1 is 1, so each pair
// of these bodies passes.
constexpr short kGroup = 1;
constexpr short kMask = -1;

// Taking the variant as BulletCollisionObject converts the pointer to that base here, the type
// through which the scene's BodyOf gets back to the body.
btCollisionObject* AddBody(btCollisionWorld* world, btCollisionShape* shape, BulletCollisionObject* variant) {
    return bramwick::AddCollisionObject(world, shape, variant, kGroup, kMask, false);
}

// The pose into Bullet and into the body; false without a Bullet object.
bool PlaceBulletObject(btCollisionObject* object, const MyMatrix& h) {
    if (!object) return false;
    bramwick::SetBulletTransform(object, h.values);
    return true;
}

} // namespace

// ---- Sphere

BulletSphereCollisionObject::BulletSphereCollisionObject(btCollisionWorld* world)
    : BulletKind(std::make_unique<btSphereShape>(1.0)) {
    object = AddBody(world, shape.get(), this);
}

bool BulletSphereCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h)) return false;
    return SphereCollisionObject::SetHMatrix(h);
}

void BulletSphereCollisionObject::SetRadius(double r) {
    // Replaces the radius instead of scaling it: 2 followed by 0.5 gives 0.5, not 1.
    if (shape) shape->setUnscaledRadius(r);
    SphereCollisionObject::SetRadius(r);
}

// ---- Cube: Bullet's default margin, inside the box (less in a thin box)

BulletCubeCollisionObject::BulletCubeCollisionObject(btCollisionWorld* world)
    : BulletKind(std::make_unique<btBoxShape>(btVector3(1, 1, 1))) {
    bramwick::ScaleBoxWithinItsSize(shape.get(), btVector3(0.5, 0.5, 0.5), kBoxMargin);
    object = AddBody(world, shape.get(), this);
}

bool BulletCubeCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h)) return false;
    return CubeCollisionObject::SetHMatrix(h);
}

void BulletCubeCollisionObject::SetSize(double x, double y, double z) {
    // Bullet measures a box by half extents: size (0.4, 0.2, 0.1) scales the unit ones to (0.2,
    // 0.1, 0.05).
    bramwick::ScaleBoxWithinItsSize(shape.get(), btVector3(x / 2, y / 2, z / 2), kBoxMargin);
    CubeCollisionObject::SetSize(x, y, z);
}

void BulletCubeCollisionObject::SetSize(const MyMatrix& s) {
    SetSize(s.values[0], s.values[1], s.values[2]);
}

// ---- Cylinder along z

BulletCylinderCollisionObject::BulletCylinderCollisionObject(btCollisionWorld* world)
    : BulletKind(std::make_unique<btCylinderShapeZ>(btVector3(1, 1, 0.5))) {
    shape->setMargin(kCylinderMargin);
    object = AddBody(world, shape.get(), this);
}

bool BulletCylinderCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h)) return false;
    return CylinderCollisionObject::SetHMatrix(h);
}

void BulletCylinderCollisionObject::SetRadius(double r) {
    // Local scaling is replaced as a whole, so the stored length has to be passed along with the
    // new radius. The shape's half length of 0.5 lets the full length serve as the z scale: length
    // 0.3 gives 0.15.
    if (shape) shape->setLocalScaling(btVector3(r, r, GetLength()));
    CylinderCollisionObject::SetRadius(r);
}

void BulletCylinderCollisionObject::SetLength(double l) {
    if (shape) shape->setLocalScaling(btVector3(GetRadius(), GetRadius(), l));
    CylinderCollisionObject::SetLength(l);
}

// ---- Plane: a box centred on its pose

BulletPlaneCollisionObject::BulletPlaneCollisionObject(btCollisionWorld* world)
    : BulletKind(std::make_unique<btBoxShape>(btVector3(1, 1, 1))) {
    // The base part is already built here, so the box starts with the sizes the body itself
    // reports.
    const double* s = Sizes();
    bramwick::ScaleBoxWithinItsSize(shape.get(), btVector3(s[0] / 2, s[1] / 2, s[2] / 2), kBoxMargin);
    object = AddBody(world, shape.get(), this);
}

bool BulletPlaneCollisionObject::SetHMatrix(const MyMatrix& h) {
    if (!PlaceBulletObject(object, h)) return false;
    return PlaneCollisionObject::SetHMatrix(h);
}

void BulletPlaneCollisionObject::SetSize(double x, double y, double thickness) {
    PlaneCollisionObject::SetSize(x, y, thickness);
    bramwick::ScaleBoxWithinItsSize(shape.get(), btVector3(x / 2, y / 2, thickness / 2), kBoxMargin);
}

} // namespace kobbel
