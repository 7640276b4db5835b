// A scene of the older contact-force library: its bodies (owned, deleted
// last to first) and the active one. BulletCollisionScene finds the
// penetrating contact points in a Bullet collision world and applies the
// library's contact law to each.
#pragma once

#include <memory>

#include "bramwick/BulletWorld.h"
#include "foundation/MyArray.h"
#include "kobbel/CollisionObject.h"

namespace kobbel {

class CollisionScene {
public:
    CollisionScene();
    virtual ~CollisionScene();
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    // A new body of the kind, not yet listed; null on failure.
    virtual CollisionObject* CreateSphere();
    virtual CollisionObject* CreateCube();
    virtual CollisionObject* CreateCylinder();
    virtual CollisionObject* CreatePlane();
    virtual bool CheckContact(CollisionObject& a, CollisionObject& b, double* depth);
    // ApplyContactLaw with the same arguments.
    virtual bool CalculatePairForce(CollisionObject& a, CollisionObject& b, double depth);
    // Zeros every contact wrench, then the pair force of every pair that
    // CheckContact finds touching.
    virtual bool CalculateContactForces();
    // A linear spring-damper in a's contact frame C, with the sums c of
    // both bodies' contact parameters and the series spring constant
    // k = ka kb / (ka + kb) (0 when ka + kb is 0): with the relative twist
    // V = Ad(C^-1) (Ta - Tb) and Fs = k depth,
    //   W = (-c0 V0, -c0 V1, -c2 V2, -Fs c3 V3, -Fs c3 V4, min(-Fs - c5 V5, 0)),
    // so the normal force never pulls a towards b,
    // Ad(C^-1)^T W added to a's wrench and subtracted from b's.
    virtual bool ApplyContactLaw(CollisionObject& a, CollisionObject& b, double depth);

    // Body of the kind, listed and made active: its index, or -1.
    int AddSphere(double r);
    int AddCube(double x, double y, double z);
    int AddCylinder(double r, double length);
    int AddPlane(double x, double y, double thickness);
    bool SelectActiveCollisionObject(int i);
    // count spheres of radius r and a plane with the frame (default size),
    // every body at the identity pose; the plane is the active body.
    void CreateDefaultSpheres(double r, int count, const MyMatrix& planeFrame);

    int GetObjectCount() const { return objects.GetCount(); }
    CollisionObject* GetObject(int i) const { return i >= 0 && i < objects.GetCount() ? objects[i] : nullptr; }
    // The active body, null when the active index names none.
    CollisionObject* Active() const { return GetObject(activeObject); }

protected:
    int Append(CollisionObject* body);
    void DeleteBodies();
    void ZeroContactForces();

private:
    MyArray<CollisionObject*> objects;
    int activeObject = -1;
};

class BulletCollisionScene : public CollisionScene {
public:
    BulletCollisionScene();
    // The world goes first (with every Bullet collision object), then the
    // bodies with their shapes.
    ~BulletCollisionScene() override;

    CollisionObject* CreateSphere() override;
    CollisionObject* CreateCube() override;
    CollisionObject* CreateCylinder() override;
    CollisionObject* CreatePlane() override;
    // Pairs are found by Bullet's detection, never one at a time.
    bool CheckContact(CollisionObject& a, CollisionObject& b, double* depth) override;
    // Bullet's discrete detection; for every point of every manifold with a
    // negative distance: n = -(normal on B), from A into B; A's contact frame
    // (x, y, n at A's point) and B's (the same rotation at B's point); then
    // the pair force with the point's depth.
    bool CalculateContactForces() override;

    btCollisionWorld* World() const { return world ? world->World() : nullptr; }

private:
    std::unique_ptr<bramwick::BulletWorld> world;
};

} // namespace kobbel
