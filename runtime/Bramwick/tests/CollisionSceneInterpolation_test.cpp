// The scenes' force interpolation: timelines of major steps and
// evaluations on the base scene's plane (body 0) and sphere (body 1) of
// radius 0.1 under the default interaction (k = 10), against the values of
// tests/data/contact_forces.py where the prediction enters.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bramwick/BulletCollisionScene.h"
#include "bramwick/CollisionScene.h"

using namespace bramwick;

namespace {

std::map<std::string, std::vector<double>> ReadTimeline() {
    std::map<std::string, std::vector<double>> values;
    std::ifstream file(VELTRA_TEST_DATA_DIR "/force_interpolation.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string name;
        in >> name;
        double v;
        while (in >> v)
            values[name].push_back(v);
    }
    return values;
}

class Interpolation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(scene.AddPlane(100, 100, 1), 0);
        ASSERT_EQ(scene.AddSphere(0.1), 1);
    }
    // The sphere's pose and twist given to the scene, as a model does.
    void MoveSphere(const double* h, const double* t) {
        ASSERT_TRUE(scene.SelectActiveCollisionObject(1));
        ASSERT_TRUE(scene.SetHMatrix(MyMatrix(const_cast<double*>(h), 4, 4)));
        ASSERT_TRUE(scene.SetTwist(MyMatrix(const_cast<double*>(t), 6, 1)));
    }
    void SphereAtRest(double z) {
        double h[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, z, 0, 0, 0, 1};
        const double t[6] = {0, 0, 0, 0, 0, 0};
        MoveSphere(h, t);
    }
    // One evaluation at time t, with the update of a major step.
    void Evaluate(double t, bool major) {
        ASSERT_TRUE(scene.SetTime(t));
        ASSERT_TRUE(scene.CalculateContactForce());
        if (major) {
            ASSERT_TRUE(scene.UpdateForceInterpolation());
        }
    }
    double SphereForceZ() {
        MyMatrix w(6, 1);
        scene.GetContactForce(w, 1);
        return w.values[5];
    }

    CollisionScene scene;
};

TEST_F(Interpolation, TheSettersCheckTheirValues) {
    EXPECT_TRUE(scene.GetInterpolateForce());
    EXPECT_EQ(scene.GetInterpolateForceTime(), 0.001);
    EXPECT_FALSE(scene.SetInterpolateForceTime(-1));
    EXPECT_FALSE(scene.SetInterpolateForceTime(NAN));
    EXPECT_EQ(scene.GetInterpolateForceTime(), 0.001);
    EXPECT_TRUE(scene.SetInterpolateForceTime(0));
    EXPECT_FALSE(scene.GetInterpolateForce());
    EXPECT_TRUE(scene.SetInterpolateForceTime(0.002));
    EXPECT_TRUE(scene.GetInterpolateForce());
    EXPECT_FALSE(scene.SetDynamicInterpolation(-0.1));
    EXPECT_TRUE(scene.SetDynamicInterpolation(0));
    EXPECT_FALSE(scene.SetDynamicAllowedPenetration(0));
    EXPECT_FALSE(scene.SetDynamicAllowedPenetration(-1));
    EXPECT_TRUE(scene.SetDynamicAllowedPenetration(0.001));
}

// Defaults: references at 0, the prediction at 0.0005 opens [0.0005,
// 0.0015), and the evaluation at 0.001 lies half way to the predicted
// wrench.
TEST_F(Interpolation, LinearTimelineOfTheDefaults) {
    auto v = ReadTimeline();
    ASSERT_EQ(v["wrench_at_0.001"].size(), 6u);
    MoveSphere(v["H0"].data(), v["T0"].data());
    Evaluate(0, true);
    EXPECT_EQ(scene.GetInterpolationState(), 1);
    EXPECT_EQ(scene.GetIntervalEnd(), 0);

    MoveSphere(v["H1"].data(), v["T1"].data());
    Evaluate(0.0005, false); // a minor step opens nothing
    EXPECT_EQ(scene.GetInterpolationState(), 1);
    Evaluate(0.0005, true);
    EXPECT_EQ(scene.GetInterpolationState(), 2);
    EXPECT_EQ(scene.GetIntervalStart(), 0.0005);
    EXPECT_NEAR(scene.GetIntervalEnd(), 0.0015, 1e-15);
    const CollisionObject& sphere = *scene.GetObject(1);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(sphere.Pose().values[i], v["predicted_pose"][i], 1e-14) << i;
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(sphere.Twist().values[i], v["predicted_twist"][i], 1e-13) << i;
        // The wrench of the opening step stays the body's wrench.
        EXPECT_NEAR(sphere.Wrench().values[i], v["start_wrench"][i], 1e-14) << i;
    }

    // The wrench is continuous where the interval starts: an evaluation at
    // the opening step's time gives the wrench computed there.
    MyMatrix opening(6, 1);
    Evaluate(0.0005, false);
    scene.GetContactForce(opening, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(opening.values[i], v["start_wrench"][i], 1e-14) << i;

    // A pose given inside the interval is ignored.
    SphereAtRest(0.05);
    Evaluate(0.001, false);
    MyMatrix w(6, 1), plane(6, 1);
    scene.GetContactForce(w, 1);
    scene.GetContactForce(plane, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(w.values[i], v["wrench_at_0.001"][i], 1e-14) << i;
        EXPECT_NEAR(plane.values[i], -v["wrench_at_0.001"][i], 1e-14) << i;
    }
    // Before the interval's start the wrench is computed in full (at the
    // predicted configuration the bodies keep).
    Evaluate(-0.001, false);
    scene.GetContactForce(w, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(w.values[i], v["end_wrench"][i], 1e-14) << i;

    // The first major step at or after the end takes new references.
    Evaluate(0.0015, true);
    EXPECT_EQ(scene.GetInterpolationState(), 1);
    EXPECT_EQ(scene.GetIntervalStart(), 0.0015);
}

// A sphere sinking into the plane at 1 m/s: the spring and the damping
// limited to it push with 2 k depth = 20 (0.005 + t). Its motion is uniform,
// so the prediction is exact and every evaluation, inside the intervals and
// where they start, gives that force: no step where an interval opens.
TEST_F(Interpolation, UniformMotionGivesTheExactWrenchAcrossIntervalStarts) {
    const double twist[6] = {0, 0, 0, 0, 0, -1};
    int intervalsOpened = 0;
    for (int step = 0; step <= 50; ++step) {
        const double t = step * 0.0001;
        ASSERT_TRUE(scene.SetTime(t));
        double h[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.095 - t, 0, 0, 0, 1};
        MoveSphere(h, twist);
        ASSERT_TRUE(scene.CalculateContactForce());
        EXPECT_NEAR(SphereForceZ(), 20 * (0.005 + t), 1e-12) << "t = " << t;
        if (step % 5 == 0) {
            const int before = scene.GetInterpolationState();
            ASSERT_TRUE(scene.UpdateForceInterpolation());
            if (before != 2 && scene.GetInterpolationState() == 2) {
                ++intervalsOpened;
                EXPECT_EQ(scene.GetIntervalStart(), t);
                // Just after the opening step the blend starts at its wrench.
                ASSERT_TRUE(scene.CalculateContactForce());
                EXPECT_NEAR(SphereForceZ(), 20 * (0.005 + t), 1e-12) << "opened at t = " << t;
            }
        }
    }
    EXPECT_GE(intervalsOpened, 2);
}

// The same sinking sphere in Bullet scenes whose lengths are the model's
// times a scale factor: the poses are scaled and the twists are not, and
// the prediction moves the bodies in scene units, so the wrenches inside the
// intervals are those of the unscaled scene.
TEST(ScaledInterpolation, UniformMotionGivesTheExactWrenchAtEveryScale) {
    for (double scale : {1.0, 2.0, 1000.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        BulletCollisionScene scene;
        ASSERT_TRUE(scene.SetScaleFactor(scale));
        ASSERT_EQ(scene.AddPlane(100, 100, 1), 0);
        MyMatrix level(4, 4);
        level.SetIdentity();
        ASSERT_TRUE(scene.SetHMatrix(level));
        ASSERT_EQ(scene.AddSphere(0.1), 1);
        double twist[6] = {0, 0, 0, 0, 0, -1};
        int inside = 0;
        for (int step = 0; step <= 50; ++step) {
            const double t = step * 0.0001;
            ASSERT_TRUE(scene.SetTime(t));
            double h[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0.095 - t, 0, 0, 0, 1};
            ASSERT_TRUE(scene.SelectActiveCollisionObject(1));
            ASSERT_TRUE(scene.SetHMatrix(MyMatrix(h, 4, 4)));
            ASSERT_TRUE(scene.SetTwist(MyMatrix(twist, 6, 1)));
            ASSERT_TRUE(scene.CalculateContactForce());
            if (scene.GetInterpolationState() == 2 && t < scene.GetIntervalEnd()) ++inside;
            MyMatrix w(6, 1);
            scene.GetContactForce(w, 1);
            EXPECT_NEAR(w.values[5], 20 * (0.005 + t), 1e-9) << "t = " << t;
            if (step % 5 == 0) {
                ASSERT_TRUE(scene.UpdateForceInterpolation());
            }
        }
        EXPECT_GE(inside, 10);
    }
}

TEST_F(Interpolation, AStepTooSoonAfterTheReferencesOpensNothing) {
    SphereAtRest(0.09);
    Evaluate(0.2, true);
    ASSERT_EQ(scene.GetInterpolationState(), 1);
    Evaluate(0.2 + 0.00000005, true);
    EXPECT_EQ(scene.GetInterpolationState(), 1);
    EXPECT_EQ(scene.GetIntervalEnd(), 0);
    Evaluate(0.2 + 0.0005, true);
    EXPECT_EQ(scene.GetInterpolationState(), 2);
}

// Zero-order hold with tau = 0.01: the wrench of t = 1 over [1, 1.01),
// whatever pose is given there; at 1.01 the new pose counts.
TEST_F(Interpolation, ZeroOrderHoldKeepsTheWrenchOfTheStep) {
    ASSERT_TRUE(scene.SetInterpolationMethodZOH(true));
    ASSERT_TRUE(scene.SetInterpolateForceTime(0.01));
    SphereAtRest(0.09);
    Evaluate(1, true);
    EXPECT_NEAR(SphereForceZ(), 0.1, 1e-12);
    EXPECT_EQ(scene.GetIntervalStart(), 1);
    EXPECT_NEAR(scene.GetIntervalEnd(), 1.01, 1e-15);
    SphereAtRest(0.08);
    Evaluate(1.005, false);
    EXPECT_NEAR(SphereForceZ(), 0.1, 1e-12);
    EXPECT_NEAR(scene.GetObject(1)->Pose().GetAt(2, 3), 0.09, 1e-15);
    Evaluate(1.01, false);
    SphereAtRest(0.08);
    Evaluate(1.01, true);
    EXPECT_NEAR(SphereForceZ(), 0.2, 1e-12);
    EXPECT_NEAR(scene.GetIntervalEnd(), 1.02, 1e-15);
}

TEST_F(Interpolation, InterpolationOffComputesEveryEvaluation) {
    ASSERT_TRUE(scene.SetInterpolateForceTime(0));
    SphereAtRest(0.09);
    Evaluate(0, true);
    Evaluate(0.0005, true);
    EXPECT_EQ(scene.GetInterpolationState(), 0);
    SphereAtRest(0.07);
    Evaluate(0.0006, false);
    EXPECT_NEAR(SphereForceZ(), 0.3, 1e-12);
}

// The dynamic rule with tau max = 0.01 and the allowed penetration 0.005
// (zero-order hold shows the interval at once), in model units whatever the
// scene's scale factor.
TEST_F(Interpolation, DynamicIntervalsFollowTheFastestBody) {
    struct Case {
        const char* name;
        double twist[6];
        double pose[3];
        double interval;
    } cases[] = {
        {"at rest", {0, 0, 0, 0, 0, 0}, {0, 0, 0.09}, 0.01},
        {"moving at 2 m/s", {0, 0, 0, 0, 2, 0}, {0, 0, 0.09}, 0.0025},
        {"moving slowly", {0, 0, 0, 0.1, 0, 0}, {0, 0, 0.09}, 0.01},
        // 5 rad/s about its own x axis at (0, 0, 1): the world origin's
        // point moves at p x w = (0, 5, 0), the body's origin is at rest.
        {"turning at 5 rad/s", {5, 0, 0, 0, 5, 0}, {0, 0, 1}, 0.001},
    };
    for (double scale : {1.0, 1000.0})
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at scale " << scale);
        CollisionScene fresh;
        ASSERT_TRUE(fresh.SetScaleFactor(scale));
        fresh.AddSphere(0.1);
        ASSERT_TRUE(fresh.SetInterpolationMethodZOH(true));
        ASSERT_TRUE(fresh.SetDynamicInterpolation(0.01));
        ASSERT_TRUE(fresh.SetDynamicAllowedPenetration(0.005));
        double h[16] = {1, 0, 0, c.pose[0], 0, 1, 0, c.pose[1], 0, 0, 1, c.pose[2], 0, 0, 0, 1};
        ASSERT_TRUE(fresh.SetHMatrix(MyMatrix(h, 4, 4)));
        ASSERT_TRUE(fresh.SetTwist(MyMatrix(const_cast<double*>(c.twist), 6, 1)));
        ASSERT_TRUE(fresh.SetTime(2));
        ASSERT_TRUE(fresh.CalculateContactForce());
        ASSERT_TRUE(fresh.UpdateForceInterpolation());
        EXPECT_NEAR(fresh.GetIntervalEnd() - 2, c.interval, 1e-12);
    }
}

TEST_F(Interpolation, BodiesAddedInsideAnIntervalMakeTheEvaluationFail) {
    ASSERT_TRUE(scene.SetInterpolationMethodZOH(true));
    SphereAtRest(0.09);
    Evaluate(0, true);
    scene.AddSphere(0.1);
    ASSERT_TRUE(scene.SetTime(0.0005));
    EXPECT_FALSE(scene.CalculateContactForce());
    // The next update extends the stored wrenches to every body.
    ASSERT_TRUE(scene.SetTime(0.001));
    EXPECT_TRUE(scene.CalculateContactForce());
    EXPECT_TRUE(scene.UpdateForceInterpolation());
    ASSERT_TRUE(scene.SetTime(0.0015));
    EXPECT_TRUE(scene.CalculateContactForce());
}

} // namespace
