// A chain of frames far deeper than the stack could hold one call per
// object: written in both forms, read back into fresh scenes, walked by the
// tree's searches and setters, and deleted, on a thread with a small
// stack (the recursion of each object into its children ran out of it a
// few thousand frames deep).
#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "scene/GLBasicObject.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "testing/scene/SceneXml.h"

namespace {

constexpr int kDeepSceneFrames = 12000;

// Runs the work on a thread with a stack of 1.5 MB.
void OnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, size_t(1536) << 10);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

std::wstring DeepPlotForm(GLScene& scene) {
    return scene_test::ElementText(L"Scene", [&](MyString& t, int& d) { scene.WriteXML(t, d); });
}

std::wstring DeepTreeForm(GLScene& scene) {
    return scene_test::ElementText(L"Scene", [&](MyString& t, int& d) { scene.WriteTreeXML(t, d); });
}

// A chain below the root, each frame a step along x from its parent, every
// hundredth with a name.
void BuildDeepChain(GLScene& scene, int frames) {
    scene.Clear();
    // With lights of its own the reader of the plot form adds none.
    scene.CreateDefaultLights(nullptr);
    GLBasicObject* parent = scene.GetRootFrame();
    for (int i = 0; i < frames; ++i) {
        auto* frame = new GLFrame(&scene, parent);
        frame->GetPosition().Set(1.0, 0.0, 0.0);
        if (i % 100 == 0) frame->SetName(MyString((L"F" + std::to_wstring(i)).c_str()));
        parent = frame;
    }
}

// The frames of the chain below the root (lights and cameras left aside),
// and the last one.
int ChainLength(GLScene& scene, GLBasicObject*& last) {
    int length = 0;
    last = scene.GetRootFrame();
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (int i = 0; i < last->GetChildCount() && !deeper; ++i) {
            GLBasicObject* child = last->GetChildObject(i);
            if (child->GetKind() == GLBasicObject::kLight || child->GetKind() == GLBasicObject::kCamera) continue;
            last = child;
            ++length;
            deeper = true;
        }
    }
    return length;
}

void WriteReadWalkAndDeleteADeepChain() {
    auto* scene = new GLScene;
    BuildDeepChain(*scene, kDeepSceneFrames);
    const std::wstring plot = DeepPlotForm(*scene);
    const std::wstring tree = DeepTreeForm(*scene);

    GLScene plotCopy, treeCopy;
    treeCopy.Clear();
    {
        scene_test::ParsedXml plotXml(plot);
        ASSERT_TRUE(plotXml.Loaded());
        ASSERT_EQ(1, plotCopy.ReadXML(nullptr, plotXml.Root()));
    }
    {
        scene_test::ParsedXml treeXml(tree);
        ASSERT_TRUE(treeXml.Loaded());
        ASSERT_EQ(1, treeCopy.ReadTreeXML(nullptr, treeXml.Root()));
    }
    for (GLScene* copy : {&plotCopy, &treeCopy}) {
        GLBasicObject* last = nullptr;
        EXPECT_EQ(ChainLength(*copy, last), kDeepSceneFrames);
        // The last frame stands one step along x per frame above it.
        GLMATRIX world;
        last->GetMatrixRelativeTo(nullptr, &world, false);
        EXPECT_DOUBLE_EQ(world.m[12], kDeepSceneFrames);
    }
    EXPECT_TRUE(DeepPlotForm(plotCopy) == plot);
    EXPECT_TRUE(DeepTreeForm(treeCopy) == tree);

    // IDs in walk order, found again; selection and flags over the whole
    // chain. Beside the chain the root holds the lights.
    const int objects = kDeepSceneFrames + treeCopy.GetRootFrame()->GetChildCount();
    int counter = 1;
    treeCopy.AssignIDs(L"o", counter);
    EXPECT_EQ(counter, objects + 1);
    GLBasicObject* last = nullptr;
    ChainLength(treeCopy, last);
    const MyString lastID = last->GetIDText();
    EXPECT_EQ(treeCopy.GetRootFrame()->FindObjectByID(lastID), last);
    treeCopy.SelectObjectsWithID(0, false);
    EXPECT_EQ(treeCopy.GetSelection(0).GetCount(), objects);
    EXPECT_EQ(treeCopy.GetSelection(0)[0], last);
    treeCopy.DeselectAll();
    treeCopy.ClearIDs();
    EXPECT_EQ(treeCopy.GetRootFrame()->FindObjectByID(MyString(L"o1")), nullptr);
    treeCopy.GetRootFrame()->SetShowReferenceFrame(1, true);
    EXPECT_EQ(last->GetShowReferenceFrame(), 1);

    delete scene;
}

TEST(GLSceneDepth, AChainDeeperThanTheStackIsWrittenReadWalkedAndDeleted) {
    OnSmallStack(WriteReadWalkAndDeleteADeepChain);
}

}  // namespace
