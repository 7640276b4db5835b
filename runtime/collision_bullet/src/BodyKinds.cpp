// What every body of the collision libraries stores.
#include "bramwick/BodyKinds.h"

namespace bramwick {

bool CollisionBody::SetHMatrix(const MyMatrix& h) {
    CopyBodyValues(PoseMatrix(), h);
    return true;
}

void CollisionBody::GetHMatrix(MyMatrix& h) const {
    CopyBodyValues(h, Pose());
}

bool CollisionBody::SetTwist(const MyMatrix& t) {
    CopyBodyValues(TwistMatrix(), t);
    return true;
}

void CollisionBody::GetTwist(MyMatrix& t) const {
    CopyBodyValues(t, Twist());
}

} // namespace bramwick
