// Collecting ray-tracing primitives over an object tree (duplicates
// expanded, values restored, the OpenGL matrix at each child's world
// transformation) and renaming bound variables over the tree.
#include "scene/GLBasicObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/scene/SceneGlContext.h"
#include "testing/scene/SceneRenamingValue.h"
#include "foundation/PathLists.h"
#include "scene/GLScene.h"
#include "scene/GLValue.h"

namespace {

// Records the world transformation (and the OpenGL matrix) it collects with.
class RecordingObject : public GLBasicObject {
public:
    struct Visit {
        std::string name;
        GLMATRIX world;
        double modelView[16];
    };
    RecordingObject(const char* label, GLScene* scene, GLBasicObject* parent, std::vector<Visit>* log)
        : GLBasicObject(GLBasicObject::kCube, scene, parent), label(label), visits(log) {}

    void CollectRayPrimitives(MyArray<GLMesh*>* meshes) override {
        Visit v{label, {}, {}};
        GetMatrixRelativeTo(nullptr, &v.world, false);
        glGetDoublev(GL_MODELVIEW_MATRIX, v.modelView);
        visits->push_back(v);
        GLBasicObject::CollectRayPrimitives(meshes);
    }
    // The duplicate settings are the object's own.
    void Duplicates(int has, int n, const double pos[3], const double ori[3], const double scaleOffset[3]) {
        SetDuplicates(has, n, pos, ori, scaleOffset);
    }

    std::string label;
    std::vector<Visit>* visits;
};

struct Tree {
    Tree() {
        root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        scene.SetRootFrame(root);
        parent = new RecordingObject("parent", &scene, root, &visits);
        object = new RecordingObject("object", &scene, parent, &visits);
        child = new RecordingObject("child", &scene, object, &visits);
        parent->GetPosition().Set(0, 0, 0);
        object->GetPosition().Set(5, 0, 0);
        child->GetPosition().Set(0, 0, 1);
    }
    void Collect() {
        MyArray<GLMesh*> meshes;
        root->CollectRayPrimitives(&meshes);
        EXPECT_EQ(0, meshes.GetSize());
    }
    GLScene scene;
    GLBasicObject* root;
    RecordingObject* parent;
    RecordingObject* object;
    RecordingObject* child;
    std::vector<RecordingObject::Visit> visits;
};

class GLBasicObjectRayTraceTest : public scene_test::GlContextTest {};

}  // namespace

TEST_F(GLBasicObjectRayTraceTest, DuplicatesAreCollectedAsScaledCopiesAndValuesComeBack) {
    Tree t;
    const double pos[3] = {1, 0, 0}, ori[3] = {0, 0, 0}, scaleOffset[3] = {2, 2, 2};
    t.object->Duplicates(1, 3, pos, ori, scaleOffset);
    // A sibling collected after the copies sees the parent where it stands.
    new RecordingObject("after", &t.scene, t.parent, &t.visits);
    t.Collect();
    struct Expected {
        const char* name;
        double x, z, scale;
    } expected[] = {
        {"parent", 0, 0, 1}, {"object", 5, 0, 1}, {"child", 5, 1, 1},
        // The copies: one and two offsets further, scaled by 2 and 3, each
        // with its children.
        {"object", 6, 0, 2}, {"child", 6, 2, 2}, {"object", 7, 0, 3}, {"child", 7, 3, 3},
        {"after", 0, 0, 1},
    };
    ASSERT_EQ(std::size(expected), t.visits.size());
    for (size_t k = 0; k < t.visits.size(); ++k) {
        const auto& v = t.visits[k];
        EXPECT_EQ(expected[k].name, v.name) << k;
        EXPECT_NEAR(expected[k].x, v.world.m[12], 1e-12) << k;
        EXPECT_NEAR(expected[k].z, v.world.m[14], 1e-12) << k;
        EXPECT_NEAR(expected[k].scale, v.world.m[0], 1e-12) << k;
        // Each child collects with the OpenGL matrix at its world
        // transformation (single precision in the driver); the copies
        // themselves are collected on the matrix their parent loaded.
        if (k == 3 || k == 5) continue;
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(v.world.m[i], v.modelView[i], 1e-5) << k << " " << i;
    }
    // Afterwards every value is as before, and the duplicates stay on.
    EXPECT_EQ(5.0, t.object->GetPosition().GetX());
    EXPECT_EQ(0.0, t.parent->GetPosition().GetX());
    EXPECT_EQ(1.0, t.object->GetScale().GetX());
    EXPECT_EQ(1, t.parent->GetOrientation().GetOrientationType());
    EXPECT_EQ(1, t.object->GetHasDuplicates());
}

TEST_F(GLBasicObjectRayTraceTest, OneDuplicateIsTheObjectItself) {
    Tree t;
    const double zero[3] = {0, 0, 0}, one[3] = {1, 1, 1};
    t.object->Duplicates(1, 1, zero, zero, one);
    t.parent->GetOrientation().SetOrientationType(0);
    t.Collect();
    EXPECT_EQ(3u, t.visits.size());
    EXPECT_EQ(1, t.object->GetHasDuplicates());
    EXPECT_EQ(0, t.parent->GetOrientation().GetOrientationType());
}

TEST_F(GLBasicObjectRayTraceTest, RotatedCopiesRestoreTheOrientations) {
    Tree t;
    t.parent->GetOrientation().SetOrientationType(0);
    t.parent->GetOrientation().GetDirection().Set(1, 0, 0);
    t.parent->GetOrientation().GetUp().Set(0, 0, 1);
    t.parent->GetOrientation().UpdateMatrix(1);
    double before[16];
    t.parent->GetOrientation().GetMatrix(before);
    t.object->GetOrientation().GetAngles().Set(0.1, 0.2, 0.3);
    const double pos[3] = {0, 1, 0}, ori[3] = {0, 0, 0.5}, scaleOffset[3] = {1, 1, 1};
    t.object->Duplicates(1, 2, pos, ori, scaleOffset);
    t.Collect();
    EXPECT_EQ(5u, t.visits.size());
    double after[16];
    t.parent->GetOrientation().GetMatrix(after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << i;
    EXPECT_EQ(0, t.parent->GetOrientation().GetOrientationType());
    EXPECT_EQ(0.3, t.object->GetOrientation().GetAngles().GetZ());
}

namespace {

// A plain value that counts how often it is read.
class CountingValue : public GLValue {
public:
    explicit CountingValue(long* reads) : reads(reads) { value = 1.0; }
    double GetValue() const override {
        ++*reads;
        return value;
    }
    long* reads;
};

// The reads of the frames' positions while a chain of the given depth is
// collected; every frame stands one unit along x from its parent.
long ChainCollectionReads(int depth, double* deepestX) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    long reads = 0;
    GLBasicObject* last = root;
    for (int i = 0; i < depth; ++i) {
        last = new GLBasicObject(GLBasicObject::kFrame, &scene, last);
        last->GetPosition().SetX(new CountingValue(&reads));
    }
    reads = 0;
    MyArray<GLMesh*> meshes;
    root->CollectRayPrimitives(&meshes);
    const long collected = reads;
    GLMATRIX world;
    last->GetMatrixRelativeTo(nullptr, &world, false);
    *deepestX = world.m[12];
    return collected;
}

}  // namespace

// Each frame's world matrix comes from its parent's: the collection reads
// every position a fixed number of times, whatever the depth (a walk up
// from every frame would read depth * depth / 2 of them).
TEST_F(GLBasicObjectRayTraceTest, ADeepChainIsCollectedInItsLength) {
    for (int depth : {1000, 2000}) {
        double x = 0;
        const long reads = ChainCollectionReads(depth, &x);
        EXPECT_EQ(depth, x);
        EXPECT_LE(reads, 4L * depth) << depth;
        EXPECT_GE(reads, static_cast<long>(depth)) << depth;
    }
}

using scene_test::RenamingValue;

TEST(GLBasicObjectRenameTest, EveryBoundValueOfTheTreeChildrenFirst) {
    GLScene scene;
    auto* root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    scene.SetRootFrame(root);
    auto* a = new GLBasicObject(GLBasicObject::kCube, &scene, root);
    auto* b = new GLBasicObject(GLBasicObject::kCube, &scene, a);
    std::vector<std::wstring> log;
    a->GetPosition().SetX(new RenamingValue(L"Sub\\x", &log));
    a->GetOrientation().SetRotationAngleValue(new RenamingValue(L"Sub\\angle", &log));
    a->GetRotation().SetFourthValue(new RenamingValue(L"Other\\w", &log));
    b->GetScale().SetZ(new RenamingValue(L"Sub\\Inner\\s", &log));
    root->RenameVariables(MyString(L"Sub"), MyString(L"New"));
    EXPECT_EQ((std::vector<std::wstring>{L"New\\Inner\\s", L"New\\x", L"New\\angle", L"Other\\w"}), log);
    // A prefix that no bound name starts with changes nothing.
    log.clear();
    root->RenameVariables(MyString(L"Missing"), MyString(L"X"));
    EXPECT_EQ((std::vector<std::wstring>{L"New\\Inner\\s", L"New\\x", L"New\\angle", L"Other\\w"}), log);
}
