// Long chains of bodies, each hanging from the one before: the hierarchy
// nests each body's scene objects inside its parent's, so the document is
// as deep as the chain is long. Such a chain is saved and read back whole,
// and an edit on it is undone and redone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "multibody/Joint3D.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCube.h"
#include "scene/GLTransformation.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using shell_test::EditorFixture;

// A chain of n bodies: the first fixed to the world, each next one a metre
// below the one before and hung from it by a rotation joint.
void BuildChain(EditorFixture& f, int n) {
    Body3D* previous = f.AddBody(L"B0");
    previous->SetIsFixedWorld(1);
    for (int i = 1; i < n; ++i) {
        Body3D* body = f.AddBody((L"B" + std::to_wstring(i)).c_str(), 0, 0, -i);
        f.model->AddJointBetween(previous, body, kPureRotationJoint);
        previous = body;
    }
}

// The name and the world pose (the matrix of its main object) of every
// 97th body and of the last; a pose is the product of the chain above it,
// so these stand for the others.
struct DeepChainPose {
    std::wstring name;
    std::vector<double> matrix;
};

std::vector<DeepChainPose> BodyPoses(EditorFixture& f) {
    std::vector<DeepChainPose> poses;
    const int count = f.model->Bodies.GetCount();
    for (int i = 0; i < count; ++i) {
        if (i % 97 != 0 && i < count - 2) continue;
        Body3D* body = f.model->Bodies[i];
        GLMATRIX world;
        body->GetMainGLObject()->GetMatrixRelativeTo(nullptr, &world, false);
        poses.push_back({body->GetName().Text(), std::vector<double>(world.m, world.m + 16)});
    }
    return poses;
}

// How deep the last body of the chain hangs in the scene.
int SceneDepthOfLastBody(EditorFixture& f) {
    const std::wstring last = L"B" + std::to_wstring(f.model->Bodies.GetCount() - 2);
    for (int i = 0; i < f.model->Bodies.GetCount(); ++i) {
        if (f.model->Bodies[i]->GetName().Text() != last) continue;
        int depth = 0;
        for (GLBasicObject* p = f.model->Bodies[i]->GetMainGLObject(); p; p = p->GetParent()) ++depth;
        return depth;
    }
    return 0;
}

// Rows of numbers in C99 hexadecimal floating point from the test data file;
// lines starting with '#' are comments.
std::vector<std::vector<double>> ReadHexRows(const char* name) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(testing_support::TestDataFile(__FILE__, name));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<double> row;
        const char* at = line.c_str();
        for (char* end = nullptr;; at = end) {
            const double value = std::strtod(at, &end);
            if (end == at) break;
            row.push_back(value);
        }
        rows.push_back(row);
    }
    return rows;
}

void ExpectSamePoses(const std::vector<DeepChainPose>& expected, const std::vector<DeepChainPose>& actual) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual[i].name, expected[i].name) << i;
        for (int k = 0; k < 16; ++k) ASSERT_NEAR(actual[i].matrix[k], expected[i].matrix[k], 1e-9) << i << " " << k;
    }
}

class DeepChain : public ::testing::TestWithParam<int> {};

TEST_P(DeepChain, IsSavedAndReadBackWhole) {
    const int n = GetParam();
    testing_support::TempDir dir;
    EditorFixture first;
    BuildChain(first, n);
    ASSERT_EQ(first.editor.CheckModel(), 1) << platform::WideToUtf8(first.LastError());
    // The hierarchy hangs every body below the one before it.
    ASSERT_GT(SceneDepthOfLastBody(first), n);
    const std::wstring path = platform::Utf8ToWide(dir.file("chain.gyx"));
    ASSERT_EQ(first.editor.WriteDocumentFile(path.c_str()), 1);

    EditorFixture second;
    ASSERT_EQ(second.editor.LoadDocument(path.c_str()), 1) << platform::WideToUtf8(second.LastError());
    EXPECT_EQ(second.model->Bodies.GetCount(), first.model->Bodies.GetCount());
    EXPECT_EQ(second.model->KinematicPairs.GetCount(), first.model->KinematicPairs.GetCount());
    EXPECT_EQ(SceneDepthOfLastBody(second), SceneDepthOfLastBody(first));
    ExpectSamePoses(BodyPoses(first), BodyPoses(second));
    EXPECT_TRUE(second.Document() == first.Document());
}

// Each body nests about eight levels, so 800 bodies already pass 6000 levels;
// building a chain costs about the square of its length (each joint added
// places its frames through the whole chain above), so the chains stay short
// enough for a slow machine.
INSTANTIATE_TEST_SUITE_P(Bodies, DeepChain, ::testing::Values(800, 1600),
                         [](const auto& info) { return std::to_string(info.param); });

// Every undo and redo reads a whole snapshot of the chain back.
TEST(DeepChainUndo, AnEditIsUndoneAndRedone) {
    const int n = 800;
    EditorFixture f;
    BuildChain(f, n);
    ASSERT_EQ(f.editor.CheckModel(), 1) << platform::WideToUtf8(f.LastError());
    f.editor.RecordUndo(L"IDS_INITIAL_LOAD_STRING");
    const std::wstring before = f.Document();
    const std::vector<DeepChainPose> posesBefore = BodyPoses(f);
    f.editor.ShowReferenceFrames(1);
    const std::wstring after = f.Document();
    ASSERT_TRUE(after != before);
    f.editor.Undo();
    EXPECT_EQ(f.editor.GetUndoFailed(), 0) << platform::WideToUtf8(f.LastError());
    EXPECT_TRUE(f.Document() == before);
    EXPECT_EQ(f.model->Bodies.GetCount(), n + 1);  // the chain and the world
    ExpectSamePoses(posesBefore, BodyPoses(f));
    f.editor.Redo();
    EXPECT_EQ(f.editor.GetUndoFailed(), 0) << platform::WideToUtf8(f.LastError());
    EXPECT_TRUE(f.Document() == after);
}

// Objects of no element hung in a long chain (under bodies, under a joint's
// frame, under each other) stay where they were in the world when the model
// is cleared: every element's objects leave the chain one by one, from the
// deepest, and each survivor is placed again each time its parent goes.
TEST(DeepChainClear, ObjectsOfNoElementKeepTheirWorldPlaces) {
    const int n = 400;
    EditorFixture f;
    Body3D* previous = f.AddBody(L"B0");
    previous->SetIsFixedWorld(1);
    for (int i = 1; i < n; ++i) {
        Body3D* body = f.AddBody((L"B" + std::to_wstring(i)).c_str(), 0.25, 0.1 * (i % 7), -i);
        body->GetMainGLObject()->GetOrientation().GetAngles().Set(0.01 * (i % 5), -0.02, 0.03 * (i % 3));
        f.model->AddJointBetween(previous, body, kPureRotationJoint);
        previous = body;
    }
    ASSERT_EQ(f.editor.CheckModel(), 1) << platform::WideToUtf8(f.LastError());
    std::vector<GLBasicObject*> kept;
    for (int i = 5; i < f.model->Bodies.GetCount(); i += 37) {
        GLBasicObject* under = f.model->Bodies[i]->GetMainGLObject();
        if (!under) continue;
        auto* cube = new GLCube(f.scene, under);
        cube->GetPosition().Set(0.5, -0.25, 0.125 * i);
        cube->GetOrientation().GetAngles().Set(0.3, 0.2, -0.1 * (i % 4));
        auto* inner = new GLCube(f.scene, cube);
        inner->GetPosition().Set(1, 2, 3);
        inner->GetScale().Set(2, 1, 1);
        kept.push_back(cube);
        kept.push_back(inner);
    }
    for (int i = 3; i < f.model->KinematicPairs.GetCount(); i += 53) {
        GLBasicObject* frame = f.model->KinematicPairs[i]->GetMainGLObject();
        if (!frame) continue;
        auto* cube = new GLCube(f.scene, frame);
        cube->GetPosition().Set(-1, 0, 0.5);
        kept.push_back(cube);
    }
    ASSERT_GT(kept.size(), 20u);
    std::vector<GLMATRIX> before;
    for (GLBasicObject* object : kept) {
        GLMATRIX world;
        object->GetMatrixRelativeTo(nullptr, &world, false);
        before.push_back(world);
    }
    f.model->Clear(0);
    EXPECT_EQ(f.model->Bodies.GetCount(), 0);
    // The places are those a walk from the top of the chain gave for each
    // placement, to the last bit.
    const std::vector<std::vector<double>> walked = ReadHexRows("deep_chain_clear_poses.txt");
    ASSERT_EQ(walked.size(), kept.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        GLMATRIX world;
        kept[k]->GetMatrixRelativeTo(nullptr, &world, false);
        ASSERT_EQ(walked[k].size(), 16u) << k;
        for (int e = 0; e < 16; ++e) {
            ASSERT_NEAR(world.m[e], before[k].m[e], 1e-12) << k << " " << e;
            ASSERT_EQ(std::memcmp(&world.m[e], &walked[k][e], sizeof(double)), 0)
                << k << " " << e << ": " << world.m[e] << " walked " << walked[k][e];
        }
    }
}

}  // namespace
