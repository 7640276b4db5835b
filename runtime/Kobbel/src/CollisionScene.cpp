// The older library's scenes: bodies, the Bullet contact detection and the
// contact law.
#include "kobbel/CollisionScene.h"

#include <new>

#include "bramwick/ContactFrames.h"
#include "kobbel/BulletCollisionObject.h"

namespace kobbel {

// Keeps a list of owned bodies and turns penetrations between them into contact wrenches. The Add
// methods make bodies through the virtual Create methods, so a Bullet scene gets its own variants,
// then size and list them. A force pass clears the wrenches first, then sends each contact found
// to CalculatePairForce, which adds to both bodies: the base scene walks the pairs of its list,
// the Bullet scene the manifolds of its world.
CollisionScene::CollisionScene() {
    objects.SetGrowBy(1);
}

CollisionScene::~CollisionScene() {
    DeleteBodies();
}

// Runs twice for a Bullet scene, from its own destructor and again from the base's, so the first
// run has to leave the list empty.
void CollisionScene::DeleteBodies() {
    objects.DeleteAll();
    activeObject = -1;
}

CollisionObject* CollisionScene::CreateSphere() {
    // The index stays -1 until Append gives the body its place in the list.
    return new (std::nothrow) SphereCollisionObject(-1);
}

CollisionObject* CollisionScene::CreateCube() {
    return new (std::nothrow) CubeCollisionObject(-1);
}

CollisionObject* CollisionScene::CreateCylinder() {
    return new (std::nothrow) CylinderCollisionObject(-1);
}

CollisionObject* CollisionScene::CreatePlane() {
    return new (std::nothrow) PlaneCollisionObject(-1);
}

bool CollisionScene::CheckContact(CollisionObject& a, CollisionObject& b, double* depth) {
    return a.Collide(b, depth);
}

bool CollisionScene::CalculatePairForce(CollisionObject& a, CollisionObject& b, double depth) {
    return ApplyContactLaw(a, b, depth);
}

void CollisionScene::ZeroContactForces() {
    MyMatrix zero(6, 1);
    for (int i = 0; i < objects.GetCount(); ++i)
        if (objects[i]) objects[i]->SetContactForce(zero);
}

bool CollisionScene::CalculateContactForces() {
    // The pair forces are added up, so wrenches left from the previous pass would be counted
    // again.
    ZeroContactForces();
    const int n = objects.GetCount();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            double depth = 0;
            // A failing pair force ends the pass at once; the wrenches of earlier pairs stay
            // applied.
            if (objects[i] && objects[j] && CheckContact(*objects[i], *objects[j], &depth) &&
                !CalculatePairForce(*objects[i], *objects[j], depth))
                return false;
        }
    return true;
}

bool CollisionScene::ApplyContactLaw(CollisionObject& a, CollisionObject& b, double depth) {
    double c[6];
    for (int i = 0; i < 6; ++i)
        c[i] = a.ContactParameters()[i] + b.ContactParameters()[i];
    const double ka = a.GetSpringConstant(), kb = b.GetSpringConstant();
    // Springs in series; two springs that sum to 0 give no spring force.
    const double k = ka + kb != 0 ? ka * kb / (ka + kb) : 0;

    MyMatrix d(6, 6);
    // Only a's contact frame enters the law, so it must be up to date before the call; b's is not
    // read.
    bramwick::AdjointOfInverse(d, a.ContactFrame());
    double relative[6], v[6];
    for (int i = 0; i < 6; ++i)
        relative[i] = a.Twist().values[i] - b.Twist().values[i];
    bramwick::MultiplySix(d, relative, v);
    // With ka = kb = 1000, k is 500 and a depth of 0.002 gives fs = 1. With c[5] = 3, approaching
    // at v[5] = 0.1 gives normal = -1.3; separating at v[5] = -1 gives 2, which is cut to 0 below.
    const double fs = k * depth;
    // The normal force pushes a away or is zero: damping of a fast
    // separation never pulls the bodies together.
    const double normal = -fs - c[5] * v[5];
    // The x and y axes share one coefficient, c[0] for the moments and c[3] for the forces, so the
    // result does not depend on how the frame is turned about its normal. The tangential forces
    // grow with fs and vanish at depth 0.
    const double w[6] = {-c[0] * v[0], -c[0] * v[1], -c[2] * v[2], -fs * c[3] * v[3], -fs * c[3] * v[4],
                         normal < 0 ? normal : 0.0};
    MyMatrix world(6, 1);
    bramwick::MultiplySixTransposed(d, w, world.values);
    a.AddContactForce(world);
    // Flipped in place only after a has taken its share, so b receives the exact opposite.
    world.ScaleInPlace(-1);
    b.AddContactForce(world);
    return true;
}

// Takes ownership in either case: when the list cannot grow the body is deleted, and the caller
// must not touch it after -1.
int CollisionScene::Append(CollisionObject* body) {
    const int index = objects.Add(body);
    if (index < 0) {
        delete body;
        return -1;
    }
    body->SetIndex(index);
    activeObject = index;
    return index;
}

int CollisionScene::AddSphere(double r) {
    CollisionObject* body = CreateSphere();
    if (!body) return -1;
    // The cast relies on CreateSphere returning a SphereCollisionObject in every override.
    // SetRadius is virtual, so a Bullet variant resizes its shape as well.
    static_cast<SphereCollisionObject*>(body)->SetRadius(r);
    return Append(body);
}

int CollisionScene::AddCube(double x, double y, double z) {
    CollisionObject* body = CreateCube();
    if (!body) return -1;
    static_cast<CubeCollisionObject*>(body)->SetSize(x, y, z);
    return Append(body);
}

int CollisionScene::AddCylinder(double r, double length) {
    CollisionObject* body = CreateCylinder();
    if (!body) return -1;
    auto* cylinder = static_cast<CylinderCollisionObject*>(body);
    // In a Bullet variant each setter rescales the shape using the other stored size, so only
    // after both calls does the shape have both new values.
    cylinder->SetRadius(r);
    cylinder->SetLength(length);
    return Append(body);
}

int CollisionScene::AddPlane(double x, double y, double thickness) {
    CollisionObject* body = CreatePlane();
    if (!body) return -1;
    static_cast<PlaneCollisionObject*>(body)->SetSize(x, y, thickness);
    return Append(body);
}

bool CollisionScene::SelectActiveCollisionObject(int i) {
    // An index out of range leaves the active body as it was.
    if (i < 0 || i >= objects.GetCount()) return false;
    activeObject = i;
    return true;
}

void CollisionScene::CreateDefaultSpheres(double r, int count, const MyMatrix& planeFrame) {
    for (int i = 0; i < count; ++i) {
        CollisionObject* body = CreateSphere();
        // A sphere that cannot be made or listed is skipped, so the scene may end up with fewer
        // than count.
        if (!body || Append(body) < 0) continue;
        static_cast<SphereCollisionObject*>(body)->SetRadius(r);
    }
    CollisionObject* body = CreatePlane();
    if (!body || Append(body) < 0) return;
    static_cast<PlaneCollisionObject*>(body)->SetFrame(planeFrame);
}

// ---- The Bullet scene

BulletCollisionScene::BulletCollisionScene() : world(new (std::nothrow) bramwick::BulletWorld) {}

BulletCollisionScene::~BulletCollisionScene() {
    // Left to member destruction, the world would go after this body has run, when the shapes its
    // objects point to are already deleted.
    world.reset();
    DeleteBodies();
}

template <class Body> static CollisionObject* NewBulletBody(btCollisionWorld* world) {
    // Without a world each Create method gives null, and the Add methods then return -1.
    if (!world) return nullptr;
    return new (std::nothrow) Body(world);
}

CollisionObject* BulletCollisionScene::CreateSphere() {
    return NewBulletBody<BulletSphereCollisionObject>(World());
}

CollisionObject* BulletCollisionScene::CreateCube() {
    return NewBulletBody<BulletCubeCollisionObject>(World());
}

CollisionObject* BulletCollisionScene::CreateCylinder() {
    return NewBulletBody<BulletCylinderCollisionObject>(World());
}

CollisionObject* BulletCollisionScene::CreatePlane() {
    return NewBulletBody<BulletPlaneCollisionObject>(World());
}

bool BulletCollisionScene::CheckContact(CollisionObject&, CollisionObject&, double*) {
    return false;
}

bool BulletCollisionScene::CalculateContactForces() {
    ZeroContactForces();
    if (!World()) return true;
    World()->performDiscreteCollisionDetection();
    btCollisionDispatcher* dispatcher = world->Dispatcher();
    for (int m = 0; m < dispatcher->getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
        const btCollisionObject* bodyA = manifold->getBody0();
        const btCollisionObject* bodyB = manifold->getBody1();
        CollisionObject* a = BulletCollisionObject::BodyOf(bodyA);
        CollisionObject* b = BulletCollisionObject::BodyOf(bodyB);
        if (!a || !b) continue;
        bramwick::RefreshManifoldIfResting(manifold);
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold->getContactPoint(k);
            // A manifold can also hold points that are still slightly apart. Those are skipped, as
            // are points that just touch at distance 0.
            if (!(point.getDistance() < 0)) continue;
            // Bullet's normal on B points towards A; n points from A into B.
            const btVector3 n = -point.m_normalWorldOnB;
            btVector3 x, y;
            bramwick::ContactFrameAxes(n, x, y);
            MyMatrix frame(4, 4);
            bramwick::WriteContactFrame(frame, x, y, n, point.getPositionWorldOnA());
            // The frames must be in place before CalculatePairForce below. Each point overwrites
            // them, so after the pass a body holds the frame of its last point, while its wrench
            // is the sum over its points.
            a->SetContactMatrix(frame);
            bramwick::WriteContactFrame(frame, x, y, n, point.getPositionWorldOnB());
            b->SetContactMatrix(frame);
            // Negating the distance makes the depth positive: -0.002 becomes 0.002.
            if (!CalculatePairForce(*a, *b, -point.getDistance())) return false;
        }
    }
    return true;
}

} // namespace kobbel
