// World matrices kept while a WorldPoseScope lives: the same numbers, bit for
// bit, as the walk from the top computes without one, and never a kept one
// after the object's or an ancestor's pose or parent changed.
#include "scene/GLBasicObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "testing/scene/SceneXml.h"

namespace {

using scene_test::ParsedXml;

GLMATRIX World(GLBasicObject* object) {
    GLMATRIX m;
    object->GetMatrixRelativeTo(nullptr, &m, false);
    return m;
}

// The world matrices as the walk computes them: on a thread of their own,
// where no scope lives.
std::vector<GLMATRIX> WalkedWorlds(const std::vector<GLBasicObject*>& objects) {
    std::vector<GLMATRIX> out(objects.size());
    std::thread([&] {
        for (size_t i = 0; i < objects.size(); ++i) out[i] = World(objects[i]);
    }).join();
    return out;
}

bool SameBits(const GLMATRIX& a, const GLMATRIX& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// Places the object with an orientation of the type (0 direction and up, 1
// Bryant angles, 2 Euler angles, 4 a matrix) from three angles.
void Orient(GLBasicObject* object, int type, double a, double b, double c) {
    GLOrientation& orientation = object->GetOrientation();
    if (type == 0) {
        orientation.SetOrientationType(0);
        orientation.GetDirection().Set(a, b, 1 + c);
        orientation.GetUp().Set(-b, 1 + a, c);
        return;
    }
    orientation.SetOrientationType(type == 2 ? 2 : 1);
    orientation.GetAngles().Set(a, b, c);
    orientation.ComputeMatrix();
    if (type == 4) orientation.SetOrientationType(4);
}

// Frames under the scene's root, each below a random one made before it, the
// one just before most often so that chains grow long; random places,
// orientations of each type, scales exactly 1 or not (some with a zero).
struct RandomTree {
    RandomTree(unsigned seed, int count) {
        scene.Clear();
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> near(-2, 2);
        objects.push_back(scene.GetRootFrame());
        for (int i = 1; i < count; ++i) {
            const int pick = static_cast<int>(random() % 8);
            GLBasicObject* parent = pick < 6 ? objects.back() : objects[random() % objects.size()];
            auto* frame = new GLFrame(&scene, parent);
            frame->GetPosition().Set(near(random), pick == 7 ? 0.0 : near(random), -std::abs(near(random)));
            const int types[] = {0, 1, 2, 4};
            Orient(frame, types[random() % 4], near(random), near(random), near(random));
            if (random() % 4 == 0) frame->GetScale().Set(1 + near(random) / 4, random() % 3 ? 1.0 : 0.0, 2);
            objects.push_back(frame);
        }
    }
    GLScene scene;
    std::vector<GLBasicObject*> objects;
};

TEST(GLBasicObjectWorldPose, KeptMatricesAreTheWalksBitForBit) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        RandomTree tree(seed, 700);
        const std::vector<GLMATRIX> walked = WalkedWorlds(tree.objects);
        // Asked in a random order, twice: the first ask of an object may
        // find its parent's kept, the second finds its own.
        std::vector<size_t> order(tree.objects.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(seed + 100));
        GLBasicObject::WorldPoseScope scope;
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i : order)
                ASSERT_TRUE(SameBits(walked[i], World(tree.objects[i]))) << seed << " object " << i << " pass " << pass;
    }
}

// A chain of 30 frames under the root and a branch of 5 beside it; in a
// scope every matrix is kept (the chain's end asked), then the change is
// made on the chain's 10th frame and every object's matrix must be the walk's.
TEST(GLBasicObjectWorldPose, AChangeOfPoseOrParentIsNeverAnsweredFromAKeptMatrix) {
    struct Case {
        const char* name;
        std::function<void(GLBasicObject* changed, GLBasicObject* branch, std::vector<GLBasicObject*>& objects)> change;
    };
    const Case cases[] = {
        {"position handed out", [](GLBasicObject* o, GLBasicObject*, auto&) { o->GetPosition().Set(5, -1, 0.5); }},
        {"orientation handed out", [](GLBasicObject* o, GLBasicObject*, auto&) {
             o->GetOrientation().GetAngles().Set(0.9, -0.3, 2);
         }},
        {"scale handed out", [](GLBasicObject* o, GLBasicObject*, auto&) { o->GetScale().Set(2, 1, 0.5); }},
        {"placed against its parent", [](GLBasicObject* o, GLBasicObject*, auto&) {
             GLMATRIX m;
             SetGLIdentity(&m);
             m.m[12] = 3;
             o->SetMatrixRelativeTo(o->GetParent(), &m);
         }},
        {"placed against another object", [](GLBasicObject* o, GLBasicObject* branch, auto&) {
             GLPosition position;
             GLOrientation orientation;
             position.Set(1, 2, 3);
             o->SetTransformRelativeTo(branch, position, orientation);
         }},
        {"moved to another parent", [](GLBasicObject* o, GLBasicObject* branch, auto&) { o->MoveToParent(branch); }},
        {"its children sent to the root", [](GLBasicObject* o, GLBasicObject*, auto&) {
             o->DetachToRoot(true, nullptr);
         }},
        {"the transform of another copied", [](GLBasicObject* o, GLBasicObject* branch, auto&) {
             o->CopyTransformFrom(branch);
         }},
        {"its keys read", [](GLBasicObject* o, GLBasicObject*, auto&) {
             ParsedXml xml(L"<Frame3D><Position><X><Value>7</Value></X></Position></Frame3D>");
             ASSERT_TRUE(xml.Loaded());
             o->ReadXML(nullptr, xml.Root());
         }},
        {"scaled", [](GLBasicObject* o, GLBasicObject*, auto&) { o->ScaleBy(3); }},
        {"replaced by another", [](GLBasicObject* o, GLBasicObject* branch, auto& objects) {
             auto* replacement = new GLFrame(o->GetScene(), branch);
             replacement->GetPosition().Set(-4, 4, 1);
             ASSERT_EQ(1, o->ReplaceWith(replacement));
             for (GLBasicObject*& object : objects)
                 if (object == o) object = replacement;
             delete o;
         }},
    };
    for (const Case& c : cases) {
        GLScene scene;
        scene.Clear();
        std::vector<GLBasicObject*> objects{scene.GetRootFrame()};
        GLBasicObject* changed = nullptr;
        GLBasicObject* branch = nullptr;
        for (int i = 1; i <= 35; ++i) {
            auto* frame = new GLFrame(&scene, i == 31 ? objects[0] : objects.back());
            frame->GetPosition().Set(0.5 * i, 1, -1);
            Orient(frame, i % 3, 0.1 * i, -0.2, 0.3);
            if (i == 10) changed = frame;
            if (i == 33) branch = frame;
            objects.push_back(frame);
        }
        GLBasicObject* chainEnd = objects[30];
        GLBasicObject::WorldPoseScope scope;
        World(chainEnd);
        World(objects.back());
        c.change(changed, branch, objects);
        const std::vector<GLMATRIX> walked = WalkedWorlds(objects);
        for (size_t i = 0; i < objects.size(); ++i)
            EXPECT_TRUE(SameBits(walked[i], World(objects[i]))) << c.name << ": object " << i;
    }
}

// A value changed behind the object's back (as a variable bound to it
// changes) between two scopes: the second scope keeps none of the first's.
TEST(GLBasicObjectWorldPose, AScopeTakesNoMatrixKeptByAnEarlierOne) {
    RandomTree tree(7, 60);
    GLBasicObject* middle = tree.objects[20];
    GLValue* x = middle->GetPosition().GetXValue();
    {
        GLBasicObject::WorldPoseScope scope;
        for (GLBasicObject* object : tree.objects) World(object);
    }
    x->SetValue(x->GetValue() + 10);
    const std::vector<GLMATRIX> walked = WalkedWorlds(tree.objects);
    GLBasicObject::WorldPoseScope scope;
    for (size_t i = 0; i < tree.objects.size(); ++i)
        EXPECT_TRUE(SameBits(walked[i], World(tree.objects[i]))) << "object " << i;
}

}  // namespace
