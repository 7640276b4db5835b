// The scene's contact force interpolation over time.
#include <cmath>
#include <new>

#include "bramwick/CollisionScene.h"
#include "bramwick/ContactFrames.h"
#include "scene/EulerAngles.h"

namespace bramwick {

// Replaces the contact forces between two points in time by a blend of two stored wrenches per
// body. UpdateForceInterpolation opens an interval: it keeps the current forces as start wrenches,
// predicts where the bodies will be at the interval's end and computes the end wrenches there.
// CalculateContactForce then blends between them while the time lies inside the interval, and
// computes the contacts directly otherwise. Without zero-order hold, opening takes two updates, as
// the prediction needs an earlier reference twist.
bool CollisionScene::SetInterpolateForce(bool value) {
    interpolateForce = value;
    return true;
}

bool CollisionScene::SetInterpolationMethodZOH(bool value) {
    zeroOrderHold = value;
    return true;
}

// A time of 0 switches interpolation off and a positive one switches it on. The negated test also
// refuses NaN.
bool CollisionScene::SetInterpolateForceTime(double x) {
    if (!(x >= 0)) return false;
    interpolateForceTime = x;
    SetInterpolateForce(x != 0);
    return true;
}

// A maximum of 0 turns the dynamic choice off, which keeps ComputeDynamicInterpolationTime from
// dividing by it.
bool CollisionScene::SetDynamicInterpolation(double x) {
    if (!(x >= 0)) return false;
    dynamicInterpolationMaxTime = x;
    dynamicInterpolation = x != 0;
    return true;
}

bool CollisionScene::SetDynamicAllowedPenetration(double p) {
    // Zero is refused because the dynamic interval is this length divided by a speed and would
    // shrink to nothing.
    if (!(p > 0)) return false;
    allowedPenetration = p;
    return true;
}

bool CollisionScene::CalculateContactForce() {
    const double t = currentTime, t0 = intervalStart, t1 = intervalEnd;
    if (!interpolateForce || t >= t1 || t < t0 || t0 == t1) return CalculateContactForces();
    const int n = objects.GetCount();
    // The stored wrenches match bodies by index. If a body was added since the interval opened,
    // the counts differ and the call fails instead of reading past the lists.
    if (startWrenches.GetCount() != n || endWrenches.GetCount() != n) return false;
    // With t0 = 1, t1 = 1.002 and t = 1.0005 the fraction is 0.25, so a component going from 4 to
    // 8 yields 5. Zero-order hold ignores the fraction and stays at 4.
    const double f = (t - t0) / (t1 - t0);
    MyMatrix w(6, 1);
    for (int i = 0; i < n; ++i) {
        if (!objects[i]) continue;
        const MyMatrix& start = *startWrenches[i];
        const MyMatrix& end = *endWrenches[i];
        for (int k = 0; k < 6; ++k)
            w.values[k] = zeroOrderHold ? start.values[k] : start.values[k] + (end.values[k] - start.values[k]) * f;
        objects[i]->SetContactForce(w);
    }
    return true;
}

namespace {

// Appends 6 x 1 zero matrices until the list holds n.
bool ExtendToBodies(MyDeepDeleteArray<MyMatrix>& list, int n) {
    while (list.GetCount() < n) {
        MyMatrix* m = new (std::nothrow) MyMatrix(6, 1);
        if (!m) return false;
        if (list.Add(m) < 0) {
            // The list owns only what it has accepted, so a refused matrix is deleted here.
            delete m;
            return false;
        }
    }
    return true;
}

// A body's pose in model units: the scene keeps poses with their
// translations times the scale factor, while twists stay in model units.
void ModelPose(const MyMatrix& pose, double scaleFactor, MyMatrix& model) {
    model.CopyValues(pose);
    for (int r = 0; r < 3; ++r)
        model.SetAt(pose.GetAt(r, 3) / scaleFactor, r, 3);
}

} // namespace

// Picks the longest interval in which no body covers more than the allowed penetration, capped at
// the maximum time. With an allowance of 0.01 and a maximum of 0.01 the limit rate is 1; a body
// moving at 4 cuts the interval to 0.0025 and raises the limit to 4, so a later body at 2 changes
// nothing.
double CollisionScene::ComputeDynamicInterpolationTime() const {
    double tau = dynamicInterpolationMaxTime;
    double rate = allowedPenetration / dynamicInterpolationMaxTime;
    MyMatrix f(6, 6), pose(4, 4);
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CollisionObject* body = objects[i];
        if (!body) continue;
        ModelPose(body->Pose(), scaleFactor, pose);
        AdjointOfInverse(f, pose);
        double tb[6];
        MultiplySix(f, body->Twist().values, tb);
        const double speed = std::sqrt(tb[3] * tb[3] + tb[4] * tb[4] + tb[5] * tb[5]);
        if (speed > rate) {
            tau = allowedPenetration / speed;
            rate = allowedPenetration / tau;
        }
        // The first three components are angular rates. They are held against the same limit
        // number, each on its own and not as a vector length.
        for (int k = 0; k < 3; ++k) {
            const double a = std::fabs(tb[k]);
            if (a > rate) {
                tau = allowedPenetration / a;
                rate = allowedPenetration / tau;
            }
        }
    }
    return tau;
}

// Every body's twist extrapolated to t + tau from its change since the
// reference, and its pose moved on by the mean of both twists over tau (in
// model units, the scale factor applied to the moved pose's translation).
void CollisionScene::PredictConfiguration(double tau) {
    const double elapsed = currentTime - intervalStart;
    MyMatrix f(6, 6), predicted(6, 1), increment(4, 4), pose(4, 4);
    for (int i = 0; i < objects.GetCount(); ++i) {
        CollisionObject* body = objects[i];
        if (!body) continue;
        const double* twist = body->Twist().values;
        const double* reference = referenceTwists[i]->values;
        double mean[6];
        for (int k = 0; k < 6; ++k) {
            // Needs an elapsed time above 0, which the caller checks. A component that went from 1
            // to 2 in 0.001 is predicted as 4 for a tau of 0.002, and the mean used for the motion
            // is 3.
            predicted.values[k] = twist[k] + (twist[k] - reference[k]) / elapsed * tau;
            mean[k] = 0.5 * (twist[k] + predicted.values[k]);
        }
        ModelPose(body->Pose(), scaleFactor, pose);
        // The pointer read above leads to the body's current twist, so the mean has to be finished
        // before the prediction replaces it.
        body->SetTwist(predicted);

        AdjointOfInverse(f, pose);
        double tb[6];
        MultiplySix(f, mean, tb);
        double rotation[16];
        // Small-angle form: half the rotation over tau as the vector part, with 1 as the scalar
        // part. A rate of 2 over 0.01 gives 0.01.
        QuaternionToMatrix(Quaternion{tb[0] * tau / 2, tb[1] * tau / 2, tb[2] * tau / 2, 1}, rotation);
        increment.SetIdentity();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                increment.SetAt(rotation[r * 4 + c], r, c);
            increment.SetAt(tb[3 + r] * tau, r, 3);
        }
        MyMatrix moved(4, 4);
        // The increment was built from the twist in the body's own frame, so it is multiplied on
        // the right of the pose.
        moved.AssignProduct(pose, increment);
        for (int r = 0; r < 3; ++r)
            moved.SetAt(moved.GetAt(r, 3) * scaleFactor, r, 3);
        body->SetHMatrix(moved);
    }
}

// Has to follow the force calculation of the same time, because the forces the bodies hold on
// entry become the start wrenches. Nothing happens until the previous interval has ended.
bool CollisionScene::UpdateForceInterpolation() {
    if (!interpolateForce || currentTime < intervalEnd) return true;
    const int n = objects.GetCount();
    if (!ExtendToBodies(startWrenches, n) || !ExtendToBodies(endWrenches, n) || !ExtendToBodies(referenceTwists, n))
        return false;
    if (dynamicInterpolation) {
        const double tau = ComputeDynamicInterpolationTime();
        interpolateForceTime = tau < dynamicInterpolationMaxTime ? tau : dynamicInterpolationMaxTime;
    }
    const double tau = interpolateForceTime;
    for (int i = 0; i < n; ++i)
        if (objects[i]) objects[i]->GetContactForce(*startWrenches[i]);

    // Holding needs no end wrench, so the interval opens at once without a reference or a
    // prediction.
    if (zeroOrderHold) {
        intervalStart = currentTime;
        intervalEnd = currentTime + tau;
        return true;
    }
    // State 1 means that a reference has been recorded. This first update stores only the time and
    // the twists and opens no interval, so forces are still computed directly until the next one.
    if (interpolationState != 1) {
        intervalStart = currentTime;
        for (int i = 0; i < n; ++i)
            if (objects[i]) objects[i]->GetTwist(*referenceTwists[i]);
        interpolationState = 1;
        return true;
    }
    const double elapsed = currentTime - intervalStart;
    // Waits until enough time has passed since the reference, as the prediction divides by it. For
    // a tau of 0.001 the threshold is 1e-7; the second test also stops a zero or negative
    // difference when tau is 0.
    if (elapsed < 0.0001 * tau || !(elapsed > 0)) return true;

    PredictConfiguration(tau);
    // Runs on the predicted poses and twists, which the bodies keep afterwards. The forces found
    // here belong to the interval's end, so the loop below stores them and gives the bodies their
    // start wrenches back, even if the calculation failed.
    const bool computed = CalculateContactForces();
    for (int i = 0; i < n; ++i) {
        if (!objects[i]) continue;
        objects[i]->GetContactForce(*endWrenches[i]);
        objects[i]->SetContactForce(*startWrenches[i]);
    }
    if (!computed) return false;
    // The blend runs from this step's time, whose wrench it opens with, so
    // the wrench is continuous where the interval starts.
    intervalStart = currentTime;
    // Reached only after a successful calculation; a failure leaves the reference state in place
    // and no interval open. State 2 makes the update after this interval record a new reference.
    intervalEnd = currentTime + tau;
    interpolationState = 2;
    return true;
}

} // namespace bramwick
