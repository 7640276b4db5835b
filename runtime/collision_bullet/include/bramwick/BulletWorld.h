// The Bullet collision world of a collision scene (collision detection only,
// in double precision): its four parts, made and torn down in a fixed order,
// and the rules that the collision libraries share for placing bodies, for
// resting manifolds and for the tangents of a contact frame.
#pragma once

#include <btBulletCollisionCommon.h>

namespace bramwick {

class BulletWorld {
public:
    // A default collision configuration (persistent-manifold and
    // collision-algorithm pools of 64 entries, the heap past them; no custom
    // algorithm size, the EPA penetration algorithm), a dispatcher on it, a
    // DBVT broadphase with its own pair cache and a collision world on the
    // three.
    BulletWorld();
    // Removes every collision object from the world, last to first, and
    // deletes it; then deletes the world, the broadphase, the dispatcher and
    // the configuration. The shapes belong to the bodies, which outlive this.
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btCollisionWorld* World() const { return world; }
    btCollisionDispatcher* Dispatcher() const { return dispatcher; }

private:
    btDefaultCollisionConfiguration* configuration = nullptr;
    btCollisionDispatcher* dispatcher = nullptr;
    btDbvtBroadphase* broadphase = nullptr;
    btCollisionWorld* world = nullptr;
};

// A new collision object over the shape with the user pointer given,
// flagged static when asked, added to the world with the group and mask
// (widened from 16 bits, so a mask of -1 sets every bit). The world deletes
// it. In the world of a BulletWorld the object joins (is counted among the
// world's objects and gets its broadphase entry) at the next contact
// detection, at the pose it has then.
btCollisionObject* AddCollisionObject(btCollisionWorld* world, btCollisionShape* shape, void* userPointer,
                                      short group, short mask, bool isStatic);
inline btCollisionObject* AddStaticCollisionObject(btCollisionWorld* world, btCollisionShape* shape,
                                                   void* userPointer, short group, short mask) {
    return AddCollisionObject(world, shape, userPointer, group, mask, true);
}

// Gives a box or a cylinder shape its local scaling and sets its margin,
// which lies inside the shape: the margin given, or the smallest of the
// shape's half sizes (a box's half edges; a cylinder's radius and half
// length) when that is smaller. Bullet keeps such a shape as an inner shape
// (the half sizes less the margin) grown by the margin; a negative inner
// size turns the shape inside out, so a thin plate was as thick as two
// margins and pushed sideways, and a rod thinner than the margin read 0.005
// deep for 0.002.
void ScaleShapeWithinItsSize(btConvexInternalShape* shape, const btVector3& scaling, const btVector3& halfSizes,
                             double margin);
// A box scaled to its half sizes.
inline void ScaleBoxWithinItsSize(btBoxShape* shape, const btVector3& halfSizes, double margin) {
    ScaleShapeWithinItsSize(shape, halfSizes, halfSizes, margin);
}

// A manifold of which a body is asleep or has simulation disabled takes its
// contact points anew from the two bodies' world transforms.
void RefreshManifoldIfResting(btPersistentManifold* manifold);

// Sets the object's world transform from the row-major homogeneous matrix
// h (16 doubles), with the origin moved by normalOffset along the pose's
// own z axis (the third column of its rotation).
void SetBulletTransform(btCollisionObject* object, const double* h, double normalOffset = 0);

// The tangents of a contact frame with the normal n: the reference is
// (0, 0, 1), or (1, 0, 0) when |n x (0, 0, 1)|^2 < 0.05; x = unit(n x
// reference), y = unit(n x x) (a product of length 0 stays as it is).
void ContactFrameAxes(const btVector3& n, btVector3& x, btVector3& y);

} // namespace bramwick
