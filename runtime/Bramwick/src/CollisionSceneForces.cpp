// The contact force law of one penetrating contact point.
#include <cmath>

#include "bramwick/CollisionScene.h"
#include "bramwick/ContactFrames.h"

namespace bramwick {

namespace {

// x limited to the range -|limit| ... |limit|.
double Saturated(double x, double limit) {
    const double bound = std::fabs(limit);
    if (std::fabs(x) <= bound) return x;
    return x > 0 ? bound : -bound;
}

} // namespace

bool CollisionScene::CalculatePairForce(CollisionObject& a, CollisionObject& b, double depth, double depthSum,
                                        double depthMax) {
    double c[6] = {0, 0, 0, 0, 0, 0};
    double k = 0;
    GetMaterialInteraction(a.GetMaterialId(), b.GetMaterialId(), c, &k);

    // a's contact frame, moved to the midpoint of both contact points.
    MyMatrix frame(4, 4);
    frame.CopyValues(a.ContactFrame());
    for (int i = 0; i < 3; ++i)
        frame.SetAt(0.5 * (a.ContactFrame().GetAt(i, 3) + b.ContactFrame().GetAt(i, 3)), i, 3);
    MyMatrix f(6, 6);
    AdjointOfInverse(f, frame);

    double relative[6], u[6];
    for (int i = 0; i < 6; ++i)
        relative[i] = a.Twist().values[i] - b.Twist().values[i];
    MultiplySix(f, relative, u);

    const double h = k * depth;
    double w[6];
    w[0] = -h * c[0] * u[0];
    w[1] = -h * c[1] * u[1];
    w[2] = -h * c[2] * u[2];
    // Friction: the tangential vector is limited in length to H, so it
    // keeps pointing against the slip at every angle between the tangents.
    double friction[2] = {c[3] * h * u[3], c[4] * h * u[4]};
    const double length = std::hypot(friction[0], friction[1]), bound = std::fabs(h);
    if (length > bound) {
        friction[0] *= bound / length;
        friction[1] *= bound / length;
    }
    w[3] = -friction[0];
    w[4] = -friction[1];
    w[5] = -(h + Saturated(c[5] * u[5], h));
    // The points of one manifold share the spring force of the deepest one;
    // a manifold of exactly touching points keeps its force as it is.
    if (GetApplyManifoldScale() && depthSum != 0) {
        const double share = depthMax / depthSum;
        for (double& component : w)
            component *= share;
    }

    MyMatrix world(6, 1);
    MultiplySixTransposed(f, w, world.values);
    a.AddContactForce(world);
    world.ScaleInPlace(-1);
    b.AddContactForce(world);
    return true;
}

} // namespace bramwick
