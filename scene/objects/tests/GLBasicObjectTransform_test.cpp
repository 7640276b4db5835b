// The transformation chain of scene objects against matrices computed by
// numpy (tests/data/tree_reference.py): world and relative matrices of a
// small tree, re-parenting that keeps world places (into the own subtree
// too), placing relative to other objects, the cached world matrices and what
// the chain multiplies onto the OpenGL model-view matrix.
#include "scene/GLBasicObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "scene/GLScene.h"
#include "scene/GLVectorMath.h"
#include "testing/TestData.h"

namespace {

using Reference = std::map<std::string, GLMATRIX>;

const Reference& References() {
    static const Reference table = [] {
        Reference out;
        std::ifstream in(testing_support::TestDataFile(__FILE__, "tree_reference.txt"));
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string name;
            GLMATRIX m;
            fields >> name;
            for (double& v : m.m)
                fields >> v;
            if (fields) out[name] = m;
        }
        return out;
    }();
    return table;
}

GLMATRIX Expected(const std::string& name) {
    auto found = References().find(name);
    EXPECT_NE(found, References().end()) << name;
    return found == References().end() ? GLMATRIX{} : found->second;
}

void ExpectMatrixNear(const GLMATRIX& expected, const GLMATRIX& actual, double tolerance,
                      const std::string& what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual.m[i], tolerance) << what << " element " << i;
}

// The numpy script's tree: R (root) with children A and C, B under A, D under
// B; D carries a scale.
struct Tree {
    Tree() {
        r = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(r);
        a = new GLBasicObject(GLBasicObject::kCube, &scene, r);
        b = new GLBasicObject(GLBasicObject::kSphere, &scene, a);
        c = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        d = new GLBasicObject(GLBasicObject::kCylinder, &scene, b);
        Place(r, 0.5, -1, 2, 0.1, 0.2, 0.3);
        Place(a, 1, 2, 3, 0.4, -0.5, 0.6);
        Place(b, -2, 0.5, 1, -0.7, 0.8, 0.9);
        Place(c, 3, -1, 0.25, 1.0, 0.0, -1.2);
        Place(d, 0.3, 0.2, 0.1, 0.2, 0.2, 0.2);
        d->GetScale().Set(2, 3, 0.5);
    }
    static void Place(GLBasicObject* o, double x, double y, double z, double a, double b, double c) {
        o->GetPosition().Set(x, y, z);
        o->GetOrientation().GetAngles().Set(a, b, c);
    }
    GLMATRIX World(GLBasicObject* o) {
        GLMATRIX m;
        o->GetMatrixRelativeTo(nullptr, &m, false);
        return m;
    }
    GLMATRIX Local(GLBasicObject* o) {
        GLMATRIX m;
        o->GetLocalMatrix(&m, true);
        return m;
    }

    GLScene scene;
    GLBasicObject* r;
    GLBasicObject* a;
    GLBasicObject* b;
    GLBasicObject* c;
    GLBasicObject* d;
};

constexpr double kTolerance = 1e-12;

}  // namespace

TEST(GLBasicObjectTransformTest, WorldAndRelativeMatrices) {
    Tree t;
    ASSERT_EQ(t.r, t.scene.GetRootFrame());
    ASSERT_EQ(t.r, t.c->GetParent());
    const std::pair<const char*, GLBasicObject*> objects[] = {
        {"R", t.r}, {"A", t.a}, {"B", t.b}, {"C", t.c}, {"D", t.d}};
    for (auto& [name, object] : objects) {
        ExpectMatrixNear(Expected(std::string("world_") + name), t.World(object), kTolerance, name);
    }
    struct Case {
        const char* name;
        GLBasicObject* object;
        GLBasicObject* reference;
    } cases[] = {
        {"rel_D_C", t.d, t.c}, {"rel_B_A", t.b, t.a}, {"rel_A_B", t.a, t.b},
        {"rel_C_B", t.c, t.b}, {"rel_R_A", t.r, t.a},
    };
    for (const Case& c : cases) {
        GLMATRIX m;
        c.object->GetMatrixRelativeTo(c.reference, &m, false);
        ExpectMatrixNear(Expected(c.name), m, kTolerance, c.name);
    }
    // A child relative to its parent is its local transformation, scale
    // included; relative to itself the identity.
    GLMATRIX m;
    t.d->GetMatrixRelativeTo(t.b, &m, false);
    ExpectMatrixNear(t.Local(t.d), m, kTolerance, "D relative to B");
    GLMATRIX identity;
    SetGLIdentity(&identity);
    t.d->GetMatrixRelativeTo(t.d, &m, false);
    ExpectMatrixNear(identity, m, 0.0, "D relative to itself");
    t.d->GetMatrixRelativeTo(t.d, &m, true);
    ExpectMatrixNear(identity, m, 0.0, "D relative to itself, cached");

    // The cache holds what was computed by the last update only.
    t.scene.UpdateWorldMatrices();
    ExpectMatrixNear(Expected("world_D"), t.d->GetWorldMatrix(), kTolerance, "cached D");
    t.d->GetMatrixRelativeTo(t.c, &m, true);
    ExpectMatrixNear(Expected("rel_D_C"), m, kTolerance, "cached D relative to C");
    t.d->GetMatrixRelativeTo(t.r, &m, true);
    ExpectMatrixNear(Expected("world_D"), m, kTolerance, "cached D relative to the root");
    t.a->GetPosition().Set(0, 0, 0);
    ExpectMatrixNear(Expected("world_D"), t.d->GetWorldMatrix(), kTolerance, "stale cache");
    GLMATRIX before = t.d->GetWorldMatrix();
    t.b->UpdateWorldMatrices(false); // not the root: nothing
    ExpectMatrixNear(before, t.d->GetWorldMatrix(), 0.0, "update from a child");
}

// A relative matrix is the chain product from the lowest object both share,
// as before, to the bit, and climbs only to that object: two objects near
// each other deep in a chain cost the levels between them, not the chain.
TEST(GLBasicObjectTransformTest, RelativeMatricesDeepInAChainClimbToTheSharedObjectOnly) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    std::vector<GLBasicObject*> chain{root};
    for (int i = 1; i <= 3000; ++i) {
        chain.push_back(new GLBasicObject(GLBasicObject::kFrame, &scene, chain.back()));
        Tree::Place(chain.back(), 0.01 * (i % 7), -0.02 * (i % 5), 0.3, 0.001 * i, -0.002 * (i % 11), 0.05);
    }
    // Two branches below a deep object, and a branch off the root.
    auto* left = new GLBasicObject(GLBasicObject::kCube, &scene, chain[2990]);
    auto* leftTip = new GLBasicObject(GLBasicObject::kFrame, &scene, left);
    auto* right = new GLBasicObject(GLBasicObject::kSphere, &scene, chain[2990]);
    auto* aside = new GLBasicObject(GLBasicObject::kFrame, &scene, root);
    for (GLBasicObject* o : {left, leftTip, right, aside}) Tree::Place(o, 0.7, -0.4, 1.1, 0.3, 0.2, -0.6);
    // The product of the local transformations from below the shared object
    // down to the object, from the top.
    auto product = [](GLBasicObject* object, GLBasicObject* shared) {
        std::vector<GLBasicObject*> up;
        for (GLBasicObject* p = object; p != shared; p = p->GetParent()) up.push_back(p);
        GLMATRIX out;
        SetGLIdentity(&out);
        for (size_t i = up.size(); i-- > 0;) {
            GLMATRIX local, next;
            up[i]->GetLocalMatrix(&local, true);
            MultiplyGLTransformations(&next, &out, &local);
            out = next;
        }
        return out;
    };
    struct Case {
        const char* name;
        GLBasicObject* object;
        GLBasicObject* reference;
        GLBasicObject* shared;
        long long mostSteps;
    } cases[] = {
        {"three levels below the reference", chain[2995], chain[2992], chain[2992], 10},
        {"three levels above the reference", chain[2992], chain[2995], chain[2992], 10},
        {"beside each other", leftTip, right, chain[2990], 10},
        {"the other way round", right, leftTip, chain[2990], 10},
        {"deep against a branch off the root", leftTip, aside, root, 7000},
        {"a branch off the root against deep", aside, chain[1500], root, 4000},
    };
    for (const Case& c : cases) {
        GLMATRIX expected, inverse, m;
        const GLMATRIX n = product(c.object, c.shared);
        const GLMATRIX o = product(c.reference, c.shared);
        InvertGLTransformation(&o, &inverse);
        MultiplyGLTransformations(&expected, &inverse, &n);
        const long long before = GLBasicObject::GetChainStepCount();
        c.object->GetMatrixRelativeTo(c.reference, &m, false);
        const long long steps = GLBasicObject::GetChainStepCount() - before;
        ExpectMatrixNear(expected, m, 0.0, c.name);
        EXPECT_LE(steps, c.mostSteps) << c.name;
    }
}

TEST(GLBasicObjectTransformTest, ScaleIsLeftOutOnlyWhenExactlyOne) {
    GLScene scene;
    GLBasicObject o(GLBasicObject::kCube, &scene, nullptr);
    o.GetOrientation().GetAngles().Set(0.3, 0.0, 0.0);
    GLMATRIX plain;
    o.GetLocalMatrix(&plain, true);
    const double factors[][3] = {{2, 1, 1}, {1, 1, -1}, {1, 1e-300, 1}, {1, 1, NAN}};
    for (const auto& f : factors) {
        o.GetScale().Set(f[0], f[1], f[2]);
        GLMATRIX scaled;
        o.GetLocalMatrix(&scaled, true);
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) {
                double want = plain.m[4 * c + r] * f[c];
                if (std::isnan(want)) {
                    EXPECT_TRUE(std::isnan(scaled.m[4 * c + r]) || plain.m[4 * c + r] == 0.0);
                } else {
                    EXPECT_EQ(want, scaled.m[4 * c + r]) << f[0] << " " << f[1] << " " << f[2];
                }
            }
        }
    }
}

TEST(GLBasicObjectTransformTest, MoveToParentKeepsTheWorldPlace) {
    Tree t;
    GLMATRIX worldD = t.World(t.d);
    ASSERT_EQ(1, t.d->MoveToParent(t.c));
    EXPECT_EQ(t.c, t.d->GetParent());
    EXPECT_EQ(0, t.b->GetChildCount());
    EXPECT_EQ(t.d, t.c->GetChildObject(0));
    ExpectMatrixNear(worldD, t.World(t.d), 1e-12, "D after the move");
    GLMATRIX local;
    t.d->GetScale().Set(1, 1, 1);
    t.d->GetLocalMatrix(&local, true);
    ExpectMatrixNear(Expected("moved_D_local"), local, 1e-12, "D's new local transformation");
    t.d->GetScale().Set(2, 3, 0.5);

    // Under the present parent, under itself: nothing moves.
    GLMATRIX before = t.Local(t.d);
    EXPECT_EQ(0, t.d->MoveToParent(t.c));
    EXPECT_EQ(0, t.d->MoveToParent(t.d));
    EXPECT_EQ(t.c, t.d->GetParent());
    EXPECT_EQ(1, t.c->GetChildCount());
    ExpectMatrixNear(before, t.Local(t.d), 0.0, "D after refused moves");
    // The root frame stays the top of its tree.
    EXPECT_EQ(0, t.r->MoveToParent(t.c));
    EXPECT_EQ(nullptr, t.r->GetParent());
    // Null is the root frame.
    ASSERT_EQ(1, t.d->MoveToParent(nullptr));
    EXPECT_EQ(t.r, t.d->GetParent());
    ExpectMatrixNear(worldD, t.World(t.d), 1e-12, "D under the root");
}

TEST(GLBasicObjectTransformTest, MoveIntoTheOwnSubtreeNeitherLoopsNorLosesAnObject) {
    Tree t;
    GLMATRIX worldA = t.World(t.a);
    GLMATRIX worldB = t.World(t.b);
    GLMATRIX worldD = t.World(t.d);
    ASSERT_EQ(1, t.a->MoveToParent(t.b));
    EXPECT_EQ(t.r, t.b->GetParent());
    EXPECT_EQ(t.b, t.a->GetParent());
    EXPECT_EQ(t.b, t.d->GetParent());
    EXPECT_EQ(0, t.a->GetChildCount());
    EXPECT_TRUE(t.b->IsDescendant(t.a));
    EXPECT_FALSE(t.a->IsDescendant(t.b));
    // The root holds C and B now; every object is reachable once.
    ASSERT_EQ(2, t.r->GetChildCount());
    EXPECT_EQ(t.c, t.r->GetChildObject(0));
    EXPECT_EQ(t.b, t.r->GetChildObject(1));
    ExpectMatrixNear(Expected("cycle_B_local"), t.Local(t.b), 1e-12, "B under the root");
    ExpectMatrixNear(Expected("cycle_A_local"), t.Local(t.a), 1e-12, "A under B");
    ExpectMatrixNear(worldA, t.World(t.a), 1e-12, "A");
    ExpectMatrixNear(worldB, t.World(t.b), 1e-12, "B");
    ExpectMatrixNear(worldD, t.World(t.d), 1e-12, "D");

    // A grandchild: D under B under A again, then A under D.
    ASSERT_EQ(1, t.b->MoveToParent(t.a)); // A goes back under the root first
    ASSERT_EQ(t.r, t.a->GetParent());
    ASSERT_EQ(t.a, t.b->GetParent());
    ASSERT_EQ(1, t.a->MoveToParent(t.d));
    EXPECT_EQ(t.r, t.d->GetParent());
    EXPECT_EQ(t.d, t.a->GetParent());
    EXPECT_EQ(t.a, t.b->GetParent());
    ExpectMatrixNear(worldD, t.World(t.d), 1e-12, "D after the grandchild move");
    // A sits in D's scaled frame: its world place is kept up to the scale
    // that the inversion of D's frame cannot undo, so only the object counts
    // are checked here.
    EXPECT_EQ(1, t.d->GetChildCount());
    EXPECT_EQ(1, t.a->GetChildCount());
}

TEST(GLBasicObjectTransformTest, PlacingRelativeToOtherObjects) {
    Tree t;
    GLMATRIX target = Expected("rel_D_C");
    // Relative to the parent: the matrix becomes the local transformation.
    GLBasicObject* e = new GLBasicObject(GLBasicObject::kCube, &t.scene, t.a);
    GLMATRIX wanted = Expected("rel_B_A");
    e->SetMatrixRelativeTo(t.a, &wanted);
    ExpectMatrixNear(wanted, t.Local(e), 1e-12, "E relative to its parent");
    // Relative to another object of another branch.
    GLMATRIX m;
    wanted = Expected("rel_C_B");
    e->SetMatrixRelativeTo(t.b, &wanted);
    e->GetMatrixRelativeTo(t.b, &m, false);
    ExpectMatrixNear(wanted, m, 1e-12, "E relative to B");
    ExpectMatrixNear(Expected("world_C"), t.World(e), 1e-12, "E where C is");
    // Relative to itself: applied in its own frame.
    GLMATRIX before = t.World(e);
    GLMATRIX step;
    SetGLIdentity(&step);
    step.m[12] = 1.0;
    e->SetMatrixRelativeTo(e, &step);
    GLMATRIX after = t.World(e);
    GLMATRIX expected;
    MultiplyGLTransformations(&expected, &before, &step);
    ExpectMatrixNear(expected, after, 1e-12, "E moved along its own x");
    // An object without parent placed relative to another object: nothing.
    GLBasicObject loose(GLBasicObject::kCube, nullptr, nullptr);
    loose.SetMatrixRelativeTo(t.b, &target);
    EXPECT_EQ(0.0, loose.GetPosition().GetX());

    // Position and orientation form, and a child as the reference: the
    // parent moves so that it sits at the transformation relative to it.
    GLPosition position;
    GLOrientation orientation;
    t.c->GetTransformRelativeTo(t.b, position, orientation);
    GLBasicObject* f = new GLBasicObject(GLBasicObject::kCube, &t.scene, t.c);
    f->GetPosition().Set(0.5, 0.5, 0.5);
    t.c->SetTransformRelativeTo(f, position, orientation);
    t.c->GetMatrixRelativeTo(f, &m, false);
    ExpectMatrixNear(Expected("rel_C_B"), m, 1e-12, "C relative to its child F");
    ExpectMatrixNear(Expected("world_C"), t.World(t.c), 1e-12, "C itself stays");
}

namespace {

using GLBasicObjectApplyTest = scene_test::GlContextTest;

}  // namespace

// OpenGL keeps its matrices in single precision.
TEST_F(GLBasicObjectApplyTest, TheChainOnTheModelViewMatrix) {
    Tree t;
    GLMATRIX m;
    glLoadIdentity();
    t.d->ApplyWorldTransform();
    glGetDoublev(GL_MODELVIEW_MATRIX, m.m);
    ExpectMatrixNear(Expected("world_D"), m, 1e-5, "D's chain");
    glLoadIdentity();
    t.d->ApplyTransform();
    glGetDoublev(GL_MODELVIEW_MATRIX, m.m);
    ExpectMatrixNear(t.Local(t.d), m, 1e-5, "D's local transformation");
}
