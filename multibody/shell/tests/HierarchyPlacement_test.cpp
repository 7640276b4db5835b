// The hierarchy building places each joint object after the walk of its
// part and again after later walks only where that could change something:
// a model of loose bodies places each joint once, one of loose chains each
// joint at most twice, and placing again the joints it no longer places
// leaves every written byte as it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "scene/GLCube.h"
#include "testing/TestData.h"

namespace {

using shell_test::EditorFixture;

// A pose of the block drawn from the generator: a position within 3 of the
// origin and a rotation of three angles.
void RandomPose(GLBasicObject* block, std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    // Drawn one by one, z first: the order in which a call's arguments are
    // evaluated is the compiler's, and the stored poses were made with z first.
    const double z = u(rng), y = u(rng), x = u(rng);
    block->GetPosition().Set(x, y, z);
    const double a = u(rng), b = u(rng), c = u(rng);
    const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b), cc = std::cos(c),
                 sc = std::sin(c);
    const double m[3][3] = {{ca * cb, ca * sb * sc - sa * cc, ca * sb * cc + sa * sc},
                            {sa * cb, sa * sb * sc + ca * cc, sa * sb * cc - ca * sc},
                            {-sb, cb * sc, cb * cc}};
    double r[16] = {0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r[4 * col + row] = m[row][col];
    r[15] = 1.0;
    block->GetOrientation().SetMatrix(r);
}

enum class Shape { kLoose, kChains, kTrees, kLoops, kNested };

// n bodies of the shape: loose (no joints), chains and trees with loose
// bodies and loose chains between them, chains closed into loops, and blocks
// nested below other blocks in the scene; joints of every type.
void Build(EditorFixture& f, Shape shape, int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Body3D*> bodies;
    std::vector<GLBasicObject*> blocks;
    for (int i = 0; i < n; ++i) {
        GLBasicObject* parent = f.scene->GetRootFrame();
        if (shape == Shape::kNested && !blocks.empty() && rng() % 3 == 0) parent = blocks[rng() % blocks.size()];
        auto* block = new GLCube(f.scene, parent);
        RandomPose(block, rng);
        const std::wstring name = L"B" + std::to_wstring(i);
        bodies.push_back(f.model->AddBody(MyString(name.c_str()), MyString(name.c_str()), block, 1));
        blocks.push_back(block);
        ASSERT_NE(bodies.back(), nullptr);
    }
    auto join = [&](int a, int b) { f.model->AddJointBetween(bodies[a], bodies[b], static_cast<int>(rng() % 7)); };
    if (shape == Shape::kTrees) bodies[0]->SetIsFixedWorld(1);
    for (int i = 1; i < n; ++i) {
        const unsigned r = rng() % 10;
        if (shape == Shape::kChains && r < 7) join(i - 1, i);
        if (shape == Shape::kTrees && r < 5) join(static_cast<int>(rng() % i), i);
        if (shape == Shape::kLoops && r < 7) join(i - 1, i);
        if (shape == Shape::kLoops && r == 0 && i > 3) join(i - 3, i);
        if (shape == Shape::kNested && r < 4) join(i - 1, i);
    }
}

TEST(HierarchyPlacement, AModelOfLooseBodiesPlacesEachJointOnce) {
    for (int n : {1, 2, 40}) {
        EditorFixture f;
        Build(f, Shape::kLoose, n, 7);
        const unsigned before = f.model->GetPairPlacementCount();
        ASSERT_EQ(f.editor.CheckModel(), 1) << f.LastError().size();
        // Each body is joined to the world by a joint of the building's own.
        ASSERT_EQ(f.model->KinematicPairs.GetCount(), n);
        EXPECT_EQ(f.model->GetPairPlacementCount() - before, static_cast<unsigned>(n)) << n;
    }
}

// Chains of bodies joined one after the other, no chain joined to another
// or fixed: the building joins each chain's first body to the world and
// walks the chains one by one. Poses and joint types from the generator.
void BuildLooseChains(EditorFixture& f, int chains, int length, unsigned seed) {
    std::mt19937 rng(seed);
    for (int c = 0; c < chains; ++c) {
        Body3D* previous = nullptr;
        for (int i = 0; i < length; ++i) {
            auto* block = new GLCube(f.scene, f.scene->GetRootFrame());
            RandomPose(block, rng);
            const std::wstring name = L"C" + std::to_wstring(c) + L"B" + std::to_wstring(i);
            Body3D* body = f.model->AddBody(MyString(name.c_str()), MyString(name.c_str()), block, 1);
            ASSERT_NE(body, nullptr);
            if (previous) f.model->AddJointBetween(previous, body, static_cast<int>(rng() % 7));
            previous = body;
        }
    }
}

// A chain's joints are placed after the first walk and after their own
// chain's; the world's joints once each. Placing them after every other
// chain's walk as well made the building of many chains quadratic.
TEST(HierarchyPlacement, AModelOfLooseChainsPlacesEachJointAtMostTwice) {
    struct Case {
        int chains, length;
    };
    for (const Case c : {Case{1, 5}, Case{10, 5}, Case{30, 3}, Case{12, 1}}) {
        EditorFixture f;
        BuildLooseChains(f, c.chains, c.length, 11);
        const unsigned before = f.model->GetPairPlacementCount();
        ASSERT_EQ(f.editor.CheckModel(), 1) << f.LastError().size();
        ASSERT_EQ(f.model->KinematicPairs.GetCount(), c.chains * c.length);
        // The first walk places every joint of the chains and the first
        // world joint; each later walk its chain's joints and its world joint.
        const int expected = c.chains * (c.length - 1) + 1 + (c.chains - 1) * c.length;
        EXPECT_EQ(f.model->GetPairPlacementCount() - before, static_cast<unsigned>(expected))
            << c.chains << " x " << c.length;
    }
}

// The local transformation of every object of the model's elements (bodies,
// hinge points, pairs) in the model's order, 16 numbers each.
std::vector<std::vector<double>> ElementPoses(BodyEditor& model) {
    std::vector<GLBasicObject*> objects;
    for (int i = 0; i < model.Bodies.GetCount(); ++i) objects.push_back(model.Bodies[i]->GetMainGLObject());
    for (int i = 0; i < model.KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = model.KinematicPairs[i];
        objects.push_back(pair->GetMainGLObject());
        const MyArray<HingePoint3D*>& hingePoints = pair->GetHingePointList();
        for (int k = 0; k < hingePoints.GetCount(); ++k) objects.push_back(hingePoints[k]->GetMainGLObject());
    }
    std::vector<std::vector<double>> poses;
    for (GLBasicObject* object : objects) {
        GLMATRIX local;
        object->GetLocalMatrix(&local, false);
        poses.emplace_back(local.m, local.m + 16);
    }
    return poses;
}

// The poses of a model of loose chains after its check are those the
// building gave when it placed every chain's joints after every walk, to the
// last bit (loose_chain_poses.txt, C99 hexadecimal numbers written then).
TEST(HierarchyPlacement, LooseChainsKeepThePosesOfPlacingAfterEveryWalk) {
    EditorFixture f;
    BuildLooseChains(f, 8, 4, 5);
    ASSERT_EQ(f.editor.CheckModel(), 1) << f.LastError().size();
    const std::vector<std::vector<double>> poses = ElementPoses(*f.model);
    std::ifstream in(testing_support::TestDataFile(__FILE__, "loose_chain_poses.txt"));
    std::vector<std::vector<double>> expected;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<double> row;
        const char* at = line.c_str();
        for (char* end = nullptr;; at = end) {
            const double value = std::strtod(at, &end);
            if (end == at) break;
            row.push_back(value);
        }
        expected.push_back(row);
    }
    ASSERT_EQ(poses.size(), expected.size());
    for (size_t i = 0; i < poses.size(); ++i) {
        ASSERT_EQ(expected[i].size(), 16u) << i;
        for (int e = 0; e < 16; ++e)
            ASSERT_EQ(std::memcmp(&poses[i][e], &expected[i][e], sizeof(double)), 0)
                << i << " " << e << ": " << poses[i][e] << " then " << expected[i][e];
    }
}

// The joints a later walk no longer places, placed again after the
// building, leave the document as the building wrote it; so do the others
// that can be (each pair's own answer is checked where it says so).
TEST(HierarchyPlacement, PlacingAgainTheJointsLeftInPlaceChangesNoByte) {
    struct Case {
        Shape shape;
        int bodies;
    };
    const Case cases[] = {{Shape::kLoose, 30}, {Shape::kChains, 40}, {Shape::kTrees, 40},
                          {Shape::kLoops, 40}, {Shape::kNested, 40}};
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 4; ++seed) {
            EditorFixture f;
            Build(f, c.shape, c.bodies, seed);
            f.editor.CheckModel();
            const std::wstring built = f.Document();
            int settled = 0;
            for (int i = 0; i < f.model->KinematicPairs.GetCount(); ++i) {
                KinematicPair3D* pair = f.model->KinematicPairs[i];
                if (!pair || !pair->PlacingAgainChangesNothing()) continue;
                pair->PlaceJointObject();
                pair->PlaceJointObject();
                ++settled;
            }
            EXPECT_GT(settled, 0);
            EXPECT_EQ(built, f.Document()) << static_cast<int>(c.shape) << " seed " << seed;
        }
}

}  // namespace
