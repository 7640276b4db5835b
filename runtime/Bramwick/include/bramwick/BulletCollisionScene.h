// The collision scene over a Bullet collision world: its bodies are the
// Bullet variants, created with the scene's present group and mask, and its
// contacts are the penetrating points of the world's persistent manifolds.
// Used by one thread at a time, as every scene.
#pragma once

#include <memory>

#include "bramwick/BulletWorld.h"
#include "bramwick/CollisionScene.h"

namespace bramwick {

class BulletCollisionScene : public CollisionScene {
public:
    BulletCollisionScene();
    // The world goes first (with every Bullet collision object), then the
    // bodies with their shapes.
    ~BulletCollisionScene() override;

    CollisionObject* CreateSphere() override;
    CollisionObject* CreateCube() override;
    CollisionObject* CreateCylinder() override;
    CollisionObject* CreateConvexHull() override;
    CollisionObject* CreateNonConvexHull() override;
    CollisionObject* CreatePlane() override;

    // Runs Bullet's discrete collision detection; for every point of every
    // manifold with a negative distance: the normal n = -(normal on B) from
    // A into B, the contact frames of A (x, y, n at A's point) and B (x, -y,
    // -n at B's point), points divided by the scale factor, then the pair
    // force with the point's depth and its manifold's depth sum and largest
    // depth (all divided by the scale factor). Contact wrenches start at
    // zero.
    bool CalculateContactForces() override;
    // Collision detection alone: the manifolds are brought up to date and
    // nothing else changes.
    bool CalculateContactPoints() override;

    btCollisionWorld* World() const { return world ? world->World() : nullptr; }

private:
    void DetectContacts();

    std::unique_ptr<BulletWorld> world;
};

} // namespace bramwick
