// The older library's contact law against tests/data/contact_law.py, and
// the contact frames its Bullet scene writes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kobbel/CollisionScene.h"

using namespace kobbel;

namespace {

struct LawCase {
    std::string name;
    double paramsA[6], paramsB[6], ka, kb, depth, frameA[16], twistA[6], twistB[6], wrenchA[6];
};

std::vector<LawCase> ReadLawCases() {
    std::vector<LawCase> cases;
    std::ifstream file(VELTRA_TEST_DATA_DIR "/contact_law.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        LawCase c;
        in >> c.name;
        for (double& v : c.paramsA) in >> v;
        for (double& v : c.paramsB) in >> v;
        in >> c.ka >> c.kb >> c.depth;
        for (double& v : c.frameA) in >> v;
        for (double* group : {c.twistA, c.twistB, c.wrenchA})
            for (int i = 0; i < 6; ++i) in >> group[i];
        EXPECT_FALSE(in.fail()) << line;
        cases.push_back(c);
    }
    return cases;
}

TEST(ContactLaw, EveryCaseGivesTheReferenceWrenchesSummingToZero) {
    std::vector<LawCase> cases = ReadLawCases();
    ASSERT_EQ(cases.size(), 10u);
    for (LawCase& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionScene scene;
        scene.AddSphere(1);
        scene.AddSphere(1);
        CollisionObject& a = *scene.GetObject(0);
        CollisionObject& b = *scene.GetObject(1);
        ASSERT_TRUE(a.SetFrictionParameters(MyMatrix(c.paramsA, 6, 1)));
        ASSERT_TRUE(b.SetFrictionParameters(MyMatrix(c.paramsB, 6, 1)));
        a.SetSpringConstant(c.ka);
        b.SetSpringConstant(c.kb);
        a.SetContactMatrix(MyMatrix(c.frameA, 4, 4));
        a.SetTwist(MyMatrix(c.twistA, 6, 1));
        b.SetTwist(MyMatrix(c.twistB, 6, 1));
        ASSERT_TRUE(scene.CalculatePairForce(a, b, c.depth));
        for (int i = 0; i < 6; ++i) {
            const double wa = a.Wrench().values[i], wb = b.Wrench().values[i];
            EXPECT_NEAR(wa, c.wrenchA[i], 1e-12 * (1 + std::fabs(c.wrenchA[i]))) << i;
            EXPECT_TRUE(std::isfinite(wa)) << i;
            EXPECT_EQ(wa + wb, 0) << i;
        }
    }
}

// The spring 50000 x 0.01 = 500 and the normal damping 40 per m/s in the
// contact frame at the origin: the normal force on a is -500 - 40 v, where
// v > 0 approaches, and never positive (never pulls a towards b).
TEST(ContactLaw, TheNormalForceNeverPulls) {
    const struct {
        double speed, normal;
    } cases[] = {{5, -700}, {0, -500}, {-5, -300}, {-12.5, 0}, {-20, 0}, {-1000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        CollisionScene scene;
        scene.AddSphere(1);
        scene.AddSphere(1);
        CollisionObject& a = *scene.GetObject(0);
        CollisionObject& b = *scene.GetObject(1);
        double parameters[6] = {0, 0, 0, 0, 0, 40};
        ASSERT_TRUE(a.SetFrictionParameters(MyMatrix(parameters, 6, 1)));
        MyMatrix frame(4, 4);
        frame.SetIdentity();
        a.SetContactMatrix(frame);
        double twist[6] = {0, 0, 0, 0, 0, c.speed};
        a.SetTwist(MyMatrix(twist, 6, 1));
        ASSERT_TRUE(scene.CalculatePairForce(a, b, 0.01));
        EXPECT_NEAR(a.Wrench().values[5], c.normal, 1e-9);
        EXPECT_LE(a.Wrench().values[5], 0);
        EXPECT_EQ(a.Wrench().values[5] + b.Wrench().values[5], 0);
    }
}

MyMatrix At(double x, double y, double z) {
    MyMatrix h(4, 4);
    h.SetIdentity();
    h.SetAt(x, 0, 3);
    h.SetAt(y, 1, 3);
    h.SetAt(z, 2, 3);
    return h;
}

// A sphere resting on a plane (a box centred on its pose): the normal along
// z takes (1, 0, 0) as its reference, both frames keep one rotation, and
// the default springs give 50000 times the depth.
TEST(BulletCollisionScene, ANormalAlongZBuildsItsFrameFromX) {
    BulletCollisionScene scene;
    ASSERT_EQ(scene.AddPlane(10, 10, 1), 0);
    ASSERT_TRUE(scene.Active()->SetHMatrix(At(0, 0, -0.5)));
    ASSERT_EQ(scene.AddSphere(0.1), 1);
    ASSERT_TRUE(scene.Active()->SetHMatrix(At(0.2, 0.3, 0.09)));
    ASSERT_TRUE(scene.CalculateContactForces());
    const CollisionObject& plane = *scene.GetObject(0);
    const CollisionObject& sphere = *scene.GetObject(1);
    EXPECT_NEAR(sphere.Wrench().values[5], 50000 * 0.01, 1e-6);
    EXPECT_NEAR(plane.Wrench().values[5], -50000 * 0.01, 1e-6);
    // Whichever body Bullet takes first, n = +-z, x = n x (1, 0, 0).
    const MyMatrix& c = sphere.ContactFrame();
    const double nz = c.GetAt(2, 2);
    EXPECT_NEAR(std::fabs(nz), 1, 1e-12);
    EXPECT_NEAR(c.GetAt(0, 0), 0, 1e-12);
    EXPECT_NEAR(c.GetAt(1, 0), nz, 1e-12);
    EXPECT_NEAR(c.GetAt(0, 1), -1, 1e-12); // y = n x x = (-1, 0, 0) for either sign
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(plane.ContactFrame().GetAt(i, j), c.GetAt(i, j)) << i << j;
    // The points lie below the sphere's centre.
    EXPECT_NEAR(sphere.ContactFrame().GetAt(0, 3), 0.2, 1e-9);
    EXPECT_NEAR(plane.ContactFrame().GetAt(1, 3), 0.3, 1e-9);
    // Computed again without motion: the same wrenches, nothing accumulates.
    ASSERT_TRUE(scene.CalculateContactForces());
    EXPECT_NEAR(sphere.Wrench().values[5], 500, 1e-6);
}

// Boxes and planes thinner than two margins (0.08) keep their faces where
// their size puts them: a sphere 0.01 into a plate from below or above is
// pushed straight away from it by the default springs' 50000 times the depth.
TEST(BulletCollisionScene, ThinPlatesKeepTheirFacesWhereTheirSizePutsThem) {
    for (const bool plane : {false, true}) {
        for (const double thickness : {0.05, 0.01, 0.0}) {
            for (const double side : {-1.0, 1.0}) {
                SCOPED_TRACE((plane ? "plane " : "box ") + std::to_string(thickness) + " side " +
                             std::to_string(side));
                BulletCollisionScene scene;
                ASSERT_EQ(plane ? scene.AddPlane(2, 2, thickness) : scene.AddCube(2, 2, thickness), 0);
                ASSERT_TRUE(scene.Active()->SetHMatrix(At(0, 0, 0)));
                ASSERT_EQ(scene.AddSphere(0.1), 1);
                ASSERT_TRUE(scene.Active()->SetHMatrix(At(0, 0, side * (thickness / 2 + 0.09))));
                ASSERT_TRUE(scene.CalculateContactForces());
                const double expected[6] = {0, 0, 0, 0, 0, side * 50000 * 0.01};
                for (int i = 0; i < 6; ++i)
                    EXPECT_NEAR(scene.GetObject(1)->Wrench().values[i], expected[i], 1e-6) << i;
            }
        }
    }
}

TEST(BulletCollisionScene, SpheresApartGiveNoWrench) {
    BulletCollisionScene scene;
    scene.AddSphere(0.5);
    scene.AddSphere(0.5);
    ASSERT_TRUE(scene.Active()->SetHMatrix(At(1.5, 0, 0)));
    ASSERT_TRUE(scene.CalculateContactForces());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(scene.GetObject(0)->Wrench().values[i], 0);
        EXPECT_EQ(scene.GetObject(1)->Wrench().values[i], 0);
    }
}

} // namespace
