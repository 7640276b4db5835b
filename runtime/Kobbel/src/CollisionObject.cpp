// The plain bodies of the older library: no analytic contact tests.
#include "kobbel/CollisionObject.h"

namespace kobbel {

bool CollisionObject::Collide(CollisionObject&, double*) {
    return false;
}

bool CollisionObject::CollideWithSphere(SphereCollisionObject&, double*) {
    return false;
}

bool CollisionObject::CollideWithPlane(PlaneCollisionObject&, double*) {
    return false;
}

} // namespace kobbel
