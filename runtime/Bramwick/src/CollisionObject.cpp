// The plain bodies: stored fields, the filtered wrench and the contact tests
// of spheres and planes.
#include "bramwick/CollisionObject.h"

#include <cmath>

#include "bramwick/ContactFrames.h"

namespace bramwick {

namespace {

constexpr double kFilterRate = 628.31853;
constexpr double kFilterRateLimit = 1000000;

// Scales to length 1 in place; a zero vector stays as it is, which avoids a division by zero.
void NormaliseSphereVector(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0) return;
    for (int k = 0; k < 3; ++k)
        v[k] /= length;
}

void CrossSphereVectors(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The translation is column 3 of the 4 x 4 pose.
void SpherePositionOf(const MyMatrix& h, double p[3]) {
    for (int i = 0; i < 3; ++i)
        p[i] = h.GetAt(i, 3);
}

} // namespace

CollisionObject::CollisionObject(int index) : CollisionBody(index) {}

CollisionObject::~CollisionObject() = default;

// The plain body refuses a mesh and, below, a margin; kinds that support them override these and
// answer true on success.
bool CollisionObject::LoadFromSTLFile(const MyString&, double) {
    return false;
}

bool CollisionObject::SetCollisionMargin(double) {
    return false;
}

bool CollisionObject::SetMaterialId(int id) {
    materialId = id;
    return true;
}

// A first-order lag per component: the state moves towards the wrench by difference * rate * dt.
// Without update neither state nor time is kept, so minor steps can ask repeatedly and each is
// measured from the last updating call.
bool CollisionObject::GetFilteredContactForce(double out[6], double time, bool update) {
    double dt = 0;
    // Until the first updating call dt stays 0, so the output is the stored state whatever the
    // wrench is.
    if (!filterStarted) {
        if (update) filterStarted = true;
        filterTime = time;
    } else {
        dt = time - filterTime;
        if (update) filterTime = time;
    }
    for (int k = 0; k < 6; ++k) {
        const double s = filterState.values[k];
        const double difference = Wrench().values[k] - s;
        double r = difference * kFilterRate;
        // The limit takes effect once the difference exceeds about 1591.5 (1000000 / 628.31853);
        // beyond that the state moves at a constant speed.
        if (r > kFilterRateLimit) r = kFilterRateLimit;
        if (r < -kFilterRateLimit) r = -kFilterRateLimit;
        // A step longer than 1 / rate would carry the state past the wrench,
        // and past 2 / rate it would swing ever wider: the state then
        // reaches the wrench and stops there.
        const double step = r * dt;
        // With a difference of 10, dt = 0.001 gives a step of about 6.28, which is added; dt =
        // 0.002 gives about 12.57, more than the difference, so the output is the wrench itself.
        out[k] = step * difference > 0 && std::fabs(step) > std::fabs(difference) ? Wrench().values[k] : s + step;
        if (update) filterState.values[k] = out[k];
    }
    return true;
}

// ---- Spheres and planes

bool SphereCollisionObject::Collide(CollisionObject& other, double* depth) {
    // Double dispatch: the other body's override knows its own kind and receives this one as a
    // sphere. Sphere against plane and plane against sphere both end in ContactSpherePlane with
    // the sphere first. Between two spheres the other one becomes p, so the normal points from it
    // to this one.
    return other.CollideWithSphere(*this, depth);
}

bool SphereCollisionObject::CollideWithSphere(SphereCollisionObject& sphere, double* depth) {
    return ContactSphereSphere(*this, sphere, depth);
}

bool SphereCollisionObject::CollideWithPlane(PlaneCollisionObject& plane, double* depth) {
    return ContactSpherePlane(*this, plane, depth);
}

bool PlaneCollisionObject::Collide(CollisionObject& other, double* depth) {
    return other.CollideWithPlane(*this, depth);
}

bool PlaneCollisionObject::CollideWithSphere(SphereCollisionObject& sphere, double* depth) {
    return ContactSpherePlane(sphere, *this, depth);
}

// The normal runs from p to q. Without contact neither depth nor the frames are written; depth may
// be null.
bool ContactSphereSphere(SphereCollisionObject& p, SphereCollisionObject& q, double* depth) {
    double cp[3], cq[3], d[3];
    SpherePositionOf(p.Pose(), cp);
    SpherePositionOf(q.Pose(), cq);
    for (int k = 0; k < 3; ++k)
        d[k] = cq[k] - cp[k];
    const double rp = p.GetRadius(), rq = q.GetRadius();
    const double distance2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // Squares are compared, so the root is taken only on contact. Exact touching counts: radii 1
    // and 0.5 at distance 1.5 answer true with depth 0.
    if (distance2 > (rp + rq) * (rp + rq)) return false;
    const double distance = std::sqrt(distance2);
    if (depth) *depth = std::fabs(distance - (rp + rq));
    // Stays the normal when the centres coincide, where no direction can be derived.
    double n[3] = {0, 0, 1};
    if (distance != 0)
        for (int k = 0; k < 3; ++k)
            n[k] = d[k] / distance;
    // Tangents from the reference x axis; a normal along x takes y instead.
    double reference[3] = {1, 0, 0};
    double x[3], y[3];
    // The product is (0, n[2], -n[1]), which vanishes just when n lies along x.
    CrossSphereVectors(n, reference, x);
    if (x[0] == 0 && x[1] == 0 && x[2] == 0) {
        reference[0] = 0;
        reference[1] = 1;
        CrossSphereVectors(n, reference, x);
    }
    NormaliseSphereVector(x);
    CrossSphereVectors(n, x, y);
    NormaliseSphereVector(y);
    double pointP[3], pointQ[3];
    for (int k = 0; k < 3; ++k) {
        // Each point lies on its own sphere, towards the other centre. Radii 1 and 0.5 with
        // centres 1.2 apart put them at 1 and 0.7 along n, 0.3 apart, which is the depth.
        pointP[k] = cp[k] + rp * n[k];
        pointQ[k] = cq[k] - rq * n[k];
    }
    WriteContactFrame(p.ContactFrameMatrix(), x, y, n, pointP);
    WriteContactFrame(q.ContactFrameMatrix(), x, y, n, pointQ);
    return true;
}

bool ContactSpherePlane(SphereCollisionObject& s, PlaneCollisionObject& plane, double* depth) {
    double cs[3];
    SpherePositionOf(s.Pose(), cs);
    const double r = s.GetRadius();
    // Only the height of the plane's pose enters, so the plane acts as horizontal and unbounded.
    // At height 0, a sphere of radius 0.25 centred at 0.2 is 0.05 deep; centred at -1 it is 1.25
    // deep. Unlike two spheres, a sphere that just touches is no contact.
    const double d = plane.Pose().GetAt(2, 3) + r - cs[2];
    if (d <= 0) return false;
    if (depth) *depth = d;
    const double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
    double point[3] = {cs[0], cs[1], cs[2] - r};
    WriteContactFrame(s.ContactFrameMatrix(), ex, ey, ez, point);
    point[2] = 0;
    WriteContactFrame(plane.ContactFrameMatrix(), ex, ey, ez, point);
    return true;
}

} // namespace bramwick
