// The scene tree dialog's items for a scene far deeper than a small stack
// holds one call per level: a scenery of a 40 000-frame chain filled into
// the tree on a thread with a 1.5 MB stack, in the order of the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene_dialogs/GLTreeCtrl.h"
#include "testing/scene/SceneDeepChain.h"
#include "testing/TempDir.h"
#include "testing/sheet/ObjectSheetFixture.h"

namespace {

using namespace object_sheet_test;

// As deep as the scene of a document of 10 000 bodies.
constexpr int kDeepTreeFrames = 40000;

// The objects of the items, each item before its children.
std::vector<GLBasicObject*> ItemObjects(CGLTreeCtrl& tree) {
    std::vector<GLBasicObject*> objects;
    std::vector<HTREEITEM> pending;
    for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) pending.insert(pending.begin(), i);
    while (!pending.empty()) {
        HTREEITEM item = pending.back();
        pending.pop_back();
        objects.push_back(reinterpret_cast<GLBasicObject*>(tree.GetItemData(item)));
        std::vector<HTREEITEM> children;
        for (HTREEITEM c = tree.GetChildItem(item); c; c = tree.GetNextSiblingItem(c)) children.push_back(c);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return objects;
}

// The listed objects, each before its children (unlisted ones and what is
// below them left out).
std::vector<GLBasicObject*> ListedObjects(GLBasicObject* root) {
    std::vector<GLBasicObject*> objects;
    std::vector<GLBasicObject*> pending{root};
    while (!pending.empty()) {
        GLBasicObject* object = pending.back();
        pending.pop_back();
        if (!object->IsListed()) continue;
        objects.push_back(object);
        GLObjectList& children = object->*GLChildren::Member();
        for (int i = children.GetCount(); i-- > 0;) pending.push_back(children[i]);
    }
    return objects;
}

class SceneTreeDepthTest : public ObjectSheetTest {
protected:
    // The scene gets a chain of kDeepTreeFrames frames that ends in a branch
    // (a frame with a child beside a plain one), and a frame beside the chain.
    void LoadDeepChain(int frames = kDeepTreeFrames) {
        std::string text = "<Scenery3D>\n";
        for (int i = 0; i < frames; ++i) text += "<Frame><Name>F" + std::to_string(i) + "</Name><Childs>\n";
        text += "<Frame><Name>A</Name><Childs><Frame><Name>B</Name></Frame></Childs></Frame>\n";
        text += "<Frame><Name>C</Name></Frame>\n";
        for (int i = 0; i < frames; ++i) text += "</Childs></Frame>\n";
        text += "<Frame><Name>Beside</Name></Frame>\n</Scenery3D>\n";
        // A folder of the test's own: the tests of this file run at once in
        // processes of their own, each with a chain of its own depth.
        testing_support::TempDir folder;
        const std::string path = folder.write("deep_scene_tree.scn", text);
        ASSERT_EQ(1,
                  model->Animations().UpdateGLPlotFromNewScenery(MyString(std::wstring(path.begin(), path.end()).c_str())));
        ASSERT_NE(nullptr, GL((L"F" + std::to_wstring(frames - 1)).c_str()));
        ASSERT_NE(nullptr, GL(L"B"));
    }
    // The tree of the scene on a thread with a small stack.
    void WithTreeOnSmallStack(const std::function<void(CGLTreeCtrl& tree)>& work) {
        HoldingGLRenderThreads([&] {
            scene_test::OnSmallStack([&] {
                HWND parent =
                    CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
                ASSERT_NE(nullptr, parent);
                CGLTreeCtrl tree(nullptr);
                ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 200, 200), CWnd::FromHandle(parent), 5));
                work(tree);
                tree.DestroyWindow();
                DestroyWindow(parent);
            });
        });
    }
};

}  // namespace

TEST_F(SceneTreeDepthTest, TheSceneTreeListsAChainOfAnyDepthInTheScenesOrder) {
    LoadDeepChain();

    std::vector<GLBasicObject*> expected, listed;
    HoldingGLRenderThreads([&] {
        expected = ListedObjects(GLRoot());
        scene_test::OnSmallStack([&] {
            HWND parent =
                CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
            ASSERT_NE(nullptr, parent);
            CGLTreeCtrl tree(nullptr);
            ASSERT_TRUE(tree.Create(WS_CHILD, CRect(0, 0, 200, 200), CWnd::FromHandle(parent), 5));
            tree.FillTree(GLRoot());
            listed = ItemObjects(tree);
            tree.DestroyWindow();
            DestroyWindow(parent);
        });
    });
    EXPECT_GT(expected.size(), static_cast<size_t>(kDeepTreeFrames) + 3);
    EXPECT_EQ(expected.size(), listed.size());
    EXPECT_TRUE(expected == listed);
}

// The deepest item of the chain shown (its ancestors expanded, as a pick in
// the window or the camera button shows an object) and the item shown after
// it, then the tree filled anew and emptied: each of these walked the items
// one call per level and ran out of the stack.
TEST_F(SceneTreeDepthTest, TheDeepestItemIsShownAndTheTreeIsFilledAgainAndEmptied) {
    LoadDeepChain();
    GLBasicObject* deepest = GL(L"B");
    GLBasicObject* selected = nullptr;
    GLBasicObject* after = nullptr;
    size_t expected = 0, afterRefill = 0, listed = 0;
    WithTreeOnSmallStack([&](CGLTreeCtrl& tree) {
        expected = ListedObjects(GLRoot()).size();
        tree.FillTree(GLRoot());
        tree.SelectObjectItem(deepest);
        selected = tree.GetSelectedObject();
        if (HTREEITEM next = tree.GetNextVisibleItem(tree.GetSelectedItem()))
            after = reinterpret_cast<GLBasicObject*>(tree.GetItemData(next));
        tree.FillTree(GLRoot());
        afterRefill = ItemObjects(tree).size();
        tree.DeleteAllItems();
        listed = ItemObjects(tree).size();
    });
    EXPECT_EQ(deepest, selected);
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(L"C", std::wstring(after->GetNameText().GetString())) << "C stands beside A, the parent of B";
    EXPECT_EQ(expected, afterRefill);
    EXPECT_EQ(0u, listed);
}

// Objects are found in the tree by their object and by their name however
// deep they stand: a chain twice as deep as the others, whose deepest object
// and the frame after it are shown by the searches (which went one call per
// level).
TEST_F(SceneTreeDepthTest, TheTreeFindsAnObjectAndANameAtAnyDepth) {
    constexpr int kDeeperFrames = 2 * kDeepTreeFrames;
    LoadDeepChain(kDeeperFrames);
    GLBasicObject* deepest = GL(L"B");
    GLBasicObject* byObject = nullptr;
    GLBasicObject* byName = nullptr;
    WithTreeOnSmallStack([&](CGLTreeCtrl& tree) {
        tree.FillTree(GLRoot());
        tree.SelectObjectItem(deepest);
        byObject = tree.GetSelectedObject();
        tree.SelectObjectByName(MyString(L"Beside"));
        byName = tree.GetSelectedObject();
    });
    EXPECT_EQ(deepest, byObject);
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(L"Beside", std::wstring(byName->GetNameText().GetString())) << "found after the whole chain";
}
