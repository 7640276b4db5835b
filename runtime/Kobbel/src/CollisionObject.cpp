// The plain bodies of the older library: stored fields and settings.
#include "kobbel/CollisionObject.h"

namespace kobbel {

using bramwick::CopyBodyValues;

CollisionObject::CollisionObject(int index) : index(index) {}

CollisionObject::~CollisionObject() = default;

bool CollisionObject::Collide(CollisionObject&, double*) {
    return false;
}

bool CollisionObject::CollideWithSphere(SphereCollisionObject&, double*) {
    return false;
}

bool CollisionObject::CollideWithPlane(PlaneCollisionObject&, double*) {
    return false;
}

bool CollisionObject::SetHMatrix(const MyMatrix& h) {
    CopyBodyValues(PoseMatrix(), h);
    return true;
}

void CollisionObject::GetHMatrix(MyMatrix& h) const {
    CopyBodyValues(h, Pose());
}

bool CollisionObject::SetTwist(const MyMatrix& t) {
    CopyBodyValues(TwistMatrix(), t);
    return true;
}

void CollisionObject::GetTwist(MyMatrix& t) const {
    CopyBodyValues(t, Twist());
}

CubeCollisionObject::CubeCollisionObject(int index) : CollisionObject(index) {
    size.SetOnes();
}

void CubeCollisionObject::GetSize(double* x, double* y, double* z) const {
    *x = size.values[0];
    *y = size.values[1];
    *z = size.values[2];
}

void CubeCollisionObject::GetSize(MyMatrix& s) const {
    CopyBodyValues(s, size);
}

void CubeCollisionObject::SetSize(double x, double y, double z) {
    size.values[0] = x;
    size.values[1] = y;
    size.values[2] = z;
}

void CubeCollisionObject::SetSize(const MyMatrix& s) {
    CopyBodyValues(size, s);
}

PlaneCollisionObject::PlaneCollisionObject(int index) : CollisionObject(index) {
    frame.SetIdentity();
}

void PlaneCollisionObject::SetFrame(const MyMatrix& f) {
    CopyBodyValues(frame, f);
}

void PlaneCollisionObject::GetFrame(MyMatrix& f) const {
    CopyBodyValues(f, frame);
}

void PlaneCollisionObject::SetSize(double x, double y, double thickness) {
    sizes[0] = x;
    sizes[1] = y;
    sizes[2] = thickness;
}

} // namespace kobbel
