// The Bullet collision world holder and the shared placement rules.
#include "bramwick/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bramwick {

namespace {

constexpr int kPoolSize = 64;

// A collision world whose objects join its broadphase at the next contact
// detection, at the poses they have then. A model makes its bodies before it
// places them, so they would all join at the origin, where the broadphase's
// tree of boxes grows as deep as the bodies are many: 6400 bodies took 0.77 s
// to make and 1.8 s to detect first. The objects join in the order they
// were added, as they would have joined at once.
class JoiningCollisionWorld : public btCollisionWorld {
public:
    using btCollisionWorld::btCollisionWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        pending.push_back({object, group, mask});
    }
    void removeCollisionObject(btCollisionObject* object) override {
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
            if (it->object == object) {
                pending.erase(std::next(it).base());
                return;
            }
        }
        btCollisionWorld::removeCollisionObject(object);
    }
    void performDiscreteCollisionDetection() override {
        JoinPending();
        btCollisionWorld::performDiscreteCollisionDetection();
    }
    void JoinPending() {
        for (const Pending& p : pending)
            btCollisionWorld::addCollisionObject(p.object, p.group, p.mask);
        pending.clear();
    }

private:
    struct Pending {
        btCollisionObject* object;
        int group, mask;
    };
    std::vector<Pending> pending;
};

} // namespace

BulletWorld::BulletWorld() {
    // Small pools: the dispatcher takes manifolds and algorithms past them
    // from the heap, while pools of 4096 held 6.9 MB for each scene from its
    // making on, and the older library keeps every scene of every run.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPoolSize;
    info.m_customCollisionAlgorithmMaxElementSize = 0;
    info.m_useEpaPenetrationAlgorithm = true;
    configuration = new btDefaultCollisionConfiguration(info);
    // The equal-vertex threshold of the simplex solver is left at Bullet's
    // default (1e-12 in double precision): each convex algorithm owns its
    // solver and none offers a setter for it.
    dispatcher = new btCollisionDispatcher(configuration);
    broadphase = new btDbvtBroadphase();
    // The broadphase finds its pairs when the world detects contacts, from
    // the poses of that moment, not as each body joins: a model makes its
    // bodies before it places them, so they all join at the origin, where
    // each would pair with every body made before it.
    broadphase->m_deferedcollide = true;
    world = new JoiningCollisionWorld(dispatcher, broadphase, configuration);
}

BulletWorld::~BulletWorld() {
    static_cast<JoiningCollisionWorld*>(world)->JoinPending();
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i) {
        btCollisionObject* object = world->getCollisionObjectArray()[i];
        world->removeCollisionObject(object);
        delete object;
    }
    delete world;
    delete broadphase;
    delete dispatcher;
    delete configuration;
}

btCollisionObject* AddCollisionObject(btCollisionWorld* world, btCollisionShape* shape, void* userPointer,
                                      short group, short mask, bool isStatic) {
    btCollisionObject* object = new btCollisionObject();
    object->setUserPointer(userPointer);
    object->setCollisionShape(shape);
    if (isStatic) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    world->addCollisionObject(object, int(group), int(mask));
    return object;
}

namespace {

bool BulletBodyResting(const btCollisionObject* object) {
    const int state = object->getActivationState();
    return state == ISLAND_SLEEPING || state == DISABLE_SIMULATION;
}

} // namespace

void RefreshManifoldIfResting(btPersistentManifold* manifold) {
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (BulletBodyResting(a) || BulletBodyResting(b))
        manifold->refreshContactPoints(a->getWorldTransform(), b->getWorldTransform());
}

void ScaleShapeWithinItsSize(btConvexInternalShape* shape, const btVector3& scaling, const btVector3& halfSizes,
                             double margin) {
    if (!shape) return;
    shape->setLocalScaling(scaling);
    const double smallest = std::min({std::fabs(halfSizes.x()), std::fabs(halfSizes.y()), std::fabs(halfSizes.z())});
    if (smallest < margin) margin = smallest;
    shape->setMargin(margin);
}

void SetBulletTransform(btCollisionObject* object, const double* h, double normalOffset) {
    btTransform t;
    t.setBasis(btMatrix3x3(h[0], h[1], h[2], h[4], h[5], h[6], h[8], h[9], h[10]));
    t.setOrigin(btVector3(h[3] + normalOffset * h[2], h[7] + normalOffset * h[6], h[11] + normalOffset * h[10]));
    object->setWorldTransform(t);
}

void ContactFrameAxes(const btVector3& n, btVector3& x, btVector3& y) {
    btVector3 reference(0, 0, 1);
    if (n.cross(reference).length2() < 0.05) reference = btVector3(1, 0, 0);
    x = n.cross(reference);
    if (x.length2() > 0) x.normalize();
    y = n.cross(x);
    if (y.length2() > 0) y.normalize();
}

} // namespace bramwick
