// Joining bodies down a long chain inside a world pose scope: each joint
// costs the frames added since the joint before, not a walk of the chain
// above it, and the chain comes out as one built without the scope, to the
// byte of its document.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCube.h"

namespace {

using shell_test::EditorFixture;

// A chain of n bodies, the first fixed, each joined to the one before by a
// joint of a type from the generator, its block placed at random. With
// moveHinges, each joint's first hinge frame and joint frame are moved
// afterwards as a program building a model sets them.
void BuildRandomChain(EditorFixture& f, int n, unsigned seed, bool moveHinges) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    Body3D* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        auto* block = new GLCube(f.scene, f.scene->GetRootFrame());
        block->GetPosition().Set(u(rng), u(rng), u(rng) - i);
        block->GetOrientation().GetAngles().Set(u(rng), u(rng), u(rng));
        const std::wstring name = L"B" + std::to_wstring(i);
        Body3D* body = f.model->AddBody(MyString(name.c_str()), MyString(name.c_str()), block, 1);
        ASSERT_NE(body, nullptr);
        if (!previous) {
            body->SetIsFixedWorld(1);
        } else {
            Joint3D* joint = f.model->AddJointBetween(previous, body, static_cast<int>(rng() % 7));
            ASSERT_NE(joint, nullptr);
            if (moveHinges) {
                HingePoint3D* hinge = joint->GetFirstHingePoint();
                hinge->GetMainGLObject()->GetPosition().Set(u(rng), 0.5, u(rng));
                hinge->SetPosition(hinge->GetMainGLObject()->GetPosition());
                joint->GetMainGLObject()->GetPosition().Set(0, u(rng), 0);
            }
        }
        previous = body;
    }
}

TEST(ChainBuilding, AChainBuiltInAWorldPoseScopeIsTheChainBuiltWithout) {
    for (const bool moveHinges : {false, true}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            EditorFixture walked;
            BuildRandomChain(walked, 150, seed, moveHinges);
            EditorFixture kept;
            {
                GLBasicObject::WorldPoseScope scope;
                BuildRandomChain(kept, 150, seed, moveHinges);
            }
            ASSERT_EQ(kept.Document(), walked.Document()) << seed << " " << moveHinges;
            ASSERT_EQ(kept.editor.CheckModel(), walked.editor.CheckModel());
            EXPECT_EQ(kept.Document(), walked.Document()) << seed << " " << moveHinges;
        }
    }
}

// Each joint steps through a bounded number of objects: the first body's
// world matrix from the one kept for the frames above, its placement
// relative to the first body's object, the test that the frames are not
// below the second body. A walk of the chain above would be four levels
// per body (about 2 n^2 for the chain, 320 000 for 400 bodies).
TEST(ChainBuilding, AJointInAWorldPoseScopeCostsTheFramesAddedSinceTheLast) {
    EditorFixture f;
    const long long before = GLBasicObject::GetChainStepCount();
    {
        GLBasicObject::WorldPoseScope scope;
        BuildRandomChain(f, 400, 4, true);
    }
    const long long steps = GLBasicObject::GetChainStepCount() - before;
    EXPECT_LT(steps, 400 * 100) << steps;
}

// The scenery writes every object's world pose: each is the kept matrix of
// the object above times its own transformation, not a walk of the chain
// above it (about 4 levels per body, n^2 steps and more for the chain).
TEST(ChainBuilding, TheSceneryOfALongChainCostsAStepOrTwoPerObject) {
    EditorFixture f;
    {
        GLBasicObject::WorldPoseScope scope;
        BuildRandomChain(f, 400, 5, true);
    }
    ASSERT_EQ(f.editor.CheckModel(), 1);
    MyString text;
    const long long before = GLBasicObject::GetChainStepCount();
    ASSERT_EQ(f.editor.GenerateSceneryText(text, L"Chain\\"), 1);
    const long long steps = GLBasicObject::GetChainStepCount() - before;
    EXPECT_LT(steps, 400 * 100) << steps;
    // Every body is written, the last one too.
    EXPECT_NE(std::wstring(text.Text()).find(L"<Name>B399</Name>"), std::wstring::npos);
}

}  // namespace
