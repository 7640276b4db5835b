// Contact detection of the Bullet collision scene.
#include "bramwick/BulletCollisionScene.h"

#include <new>

#include "bramwick/BulletCollisionObject.h"
#include "bramwick/ContactFrames.h"

namespace bramwick {

namespace {

// The frame through a matrix of the body's own size.
void WriteBulletContactFrame(CollisionObject& body, const btVector3& x, const btVector3& y, const btVector3& n,
                             const btVector3& p) {
    MyMatrix c(4, 4);
    WriteContactFrame(c, x, y, n, p);
    body.SetContactMatrix(c);
}

} // namespace

BulletCollisionScene::BulletCollisionScene() : world(new (std::nothrow) BulletWorld) {}

// The order matters: the world deletes the collision objects that joined it, and those still point
// to shapes owned by the bodies. The bodies, and with them the shapes, may go only after the
// world.
BulletCollisionScene::~BulletCollisionScene() {
    world.reset();
    DeleteBodies();
}

// Null without a world or without memory for the body object. Group and mask are read from the
// scene at this moment, so a later change of either affects only bodies made after it.
template <class Body>
static CollisionObject* NewBulletBody(btCollisionWorld* world, short group, short mask) {
    if (!world) return nullptr;
    return new (std::nothrow) Body(world, group, mask);
}

CollisionObject* BulletCollisionScene::CreateSphere() {
    return NewBulletBody<BulletSphereCollisionObject>(World(), GetGroupId(), GetMask());
}

CollisionObject* BulletCollisionScene::CreateCube() {
    return NewBulletBody<BulletCubeCollisionObject>(World(), GetGroupId(), GetMask());
}

CollisionObject* BulletCollisionScene::CreateCylinder() {
    return NewBulletBody<BulletCylinderCollisionObject>(World(), GetGroupId(), GetMask());
}

CollisionObject* BulletCollisionScene::CreateConvexHull() {
    return NewBulletBody<BulletConvexHullCollisionObject>(World(), GetGroupId(), GetMask());
}

CollisionObject* BulletCollisionScene::CreateNonConvexHull() {
    return NewBulletBody<BulletNonConvexHullCollisionObject>(World(), GetGroupId(), GetMask());
}

CollisionObject* BulletCollisionScene::CreatePlane() {
    return NewBulletBody<BulletPlaneCollisionObject>(World(), GetGroupId(), GetMask());
}

void BulletCollisionScene::DetectContacts() {
    // Needs a world; both callers test for one first.
    World()->performDiscreteCollisionDetection();
}

bool BulletCollisionScene::CalculateContactForces() {
    // Comes before the test for a world, so the early return does not leave the forces of an
    // earlier call standing.
    ZeroContactForces();
    if (!World()) return true;
    DetectContacts();
    btCollisionDispatcher* dispatcher = world->Dispatcher();
    const double s = scaleFactor;
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        CollisionObject* a = BulletCollisionObject::BodyOf(manifold->getBody0());
        CollisionObject* b = BulletCollisionObject::BodyOf(manifold->getBody1());
        if (!a || !b) continue;
        RefreshManifoldIfResting(manifold);
        // A pass of its own, because the pair force of each point needs the totals of the whole
        // manifold. Distances -0.02, 0.01 and -0.03 give a sum of 0.05 and a largest depth of
        // 0.03; the separated point adds nothing.
        double sum = 0, largest = 0;
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const double distance = manifold->getContactPoint(k).getDistance();
            if (distance < 0) {
                sum += -distance;
                if (-distance > largest) largest = -distance;
            }
        }
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            // Written as a negation so that a distance that is not a number is skipped too, along
            // with points that merely touch or are apart.
            if (!(point.getDistance() < 0)) continue;
            const double depth = -point.getDistance();
            // Bullet's normal on B points towards A; n points from A into B.
            const btVector3 n = -point.m_normalWorldOnB;
            btVector3 x, y;
            ContactFrameAxes(n, x, y);
            // Bullet works in model units times the scale factor, so positions and depths are
            // divided by it on the way out: with a factor of 10, a Bullet depth of 0.05 is 0.005
            // for the model. Both frames must be set before the pair force of this point, as the
            // next point writes them again.
            WriteBulletContactFrame(*a, x, y, n, point.getPositionWorldOnA() / s);
            // Reversing y and n together is a half turn about x, so the handedness of the frame is
            // kept.
            WriteBulletContactFrame(*b, x, -y, -n, point.getPositionWorldOnB() / s);
            if (!CalculatePairForce(*a, *b, depth / s, sum / s, largest / s)) return false;
        }
    }
    return true;
}

bool BulletCollisionScene::CalculateContactPoints() {
    if (!World()) return true;
    DetectContacts();
    btCollisionDispatcher* dispatcher = world->Dispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m)
        RefreshManifoldIfResting(dispatcher->getManifoldByIndexInternal(m));
    return true;
}

} // namespace bramwick
