// The selection lists and picking: the list operations on a plain tree, and
// picks in a window on the test display over a fixture scene of boxes seen
// along the X axis (clicks cycling through overlapping boxes, adding, picks
// after a box was destroyed, a selection buffer that overflows).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "testing/scene/ScenePickBox.h"
#include "testing/scene/SceneTestWindow.h"
#include "scene/GLBasicObject.h"
#include "scene/GLCamera.h"
#include "scene/GLObjectTable.h"
#include "scene/GLScene.h"
#include "scene/GLViewPort.h"
#include "testing/GlDisplayTest.h"

namespace {

using scene_test::PickBox;
using scene_test::TestGLWindow;

std::vector<GLBasicObject*> Items(const GLObjectList& list) {
    return std::vector<GLBasicObject*>(list.GetData(), list.GetData() + list.GetCount());
}

// A tree under a root frame: a frame and a cube under the root, a child
// cube under the cube.
struct Tree {
    Tree() {
        scene.Clear();
        frame = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        cube = new GLBasicObject(GLBasicObject::kCube, &scene, nullptr);
        child = new GLBasicObject(GLBasicObject::kCube, &scene, cube);
    }
    GLScene scene;
    GLBasicObject* frame;
    GLBasicObject* cube;
    GLBasicObject* child;
};

// A window of 200 x 150 pixels on the test display with one viewport
// looking from (10, 0, 0) at the origin.
class GLSceneSelectionTest : public testing_support::GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        scene.Clear();
        camera = new GLCamera(&scene, nullptr);
        camera->GetPosition().Set(10, 0, 0);
        camera->GetAlwaysUpVector().Set(0, 0, 1);
        window = std::make_unique<TestGLWindow>(nullptr, 200, 150, true);
        ASSERT_EQ(1, window->Initialize());
        viewport = window->GetViewPorts()[0];
        viewport->SetCamera(camera);
        ASSERT_EQ(1, window->Render(nullptr, nullptr));
        ASSERT_TRUE(window->MakeCurrent());
    }

    GLBasicObject* Click(int add, int list = 0) { return scene.SelectAt(viewport, centre, add, list, 2, nullptr); }

    GLScene scene;
    GLCamera* camera = nullptr;
    std::unique_ptr<TestGLWindow> window;
    GLViewPort* viewport = nullptr;
    const MyPoint centre{100, 75};
};

}  // namespace

TEST(GLSceneSelectionListsTest, AddingRemovingAndTheCurrentObject) {
    Tree t;
    GLScene& s = t.scene;
    // A frame becomes current only when notified; another kind either way.
    EXPECT_EQ(1, s.AddToSelection(t.frame, false, 0, 0, false));
    EXPECT_EQ(nullptr, s.GetCurrentObject());
    s.AddToSelection(t.frame, false, 0, 0, true);
    EXPECT_EQ(t.frame, s.GetCurrentObject());
    s.AddToSelection(t.cube, true, 0, 0, false);
    EXPECT_EQ(t.cube, s.GetCurrentObject());
    EXPECT_EQ((std::vector<GLBasicObject*>{t.frame, t.cube}), Items(s.GetSelection(0)));
    // Held once per list; the kind and a null object change nothing.
    s.AddToSelection(t.cube, true, 0, 0, false);
    EXPECT_EQ(2, s.GetSelection(0).GetCount());
    EXPECT_EQ(1, s.AddToSelection(nullptr, true, 0, 0, true));
    EXPECT_EQ(1, s.AddToSelection(t.cube, true, 3, 0, true));

    // Kind -1 removes from every list and clears only the current role.
    s.AddToSelection(t.cube, false, 1, 0, true);
    s.AddToSelection(t.cube, false, 2, 0, true);
    s.RemoveFromSelection(t.cube, -1);
    for (int list = 0; list < 3; ++list) {
        EXPECT_FALSE(s.IsSelected(t.cube, list)) << list;
        EXPECT_EQ(0, t.cube->GetSelectionState(list)) << list;
    }
    EXPECT_EQ(nullptr, s.GetCurrentObject());
    EXPECT_TRUE(s.IsSelected(t.frame, 0));

    // A null object asks whether the list holds any.
    EXPECT_TRUE(s.IsSelected(nullptr, 0));
    EXPECT_FALSE(s.IsSelected(nullptr, 1));
    EXPECT_FALSE(s.IsSelected(t.frame, 5));

    // Switched off: nothing changes and adding answers 0.
    s.SetSelectionEnabled(0);
    EXPECT_EQ(0, s.AddToSelection(t.child, true, 0, 0, true));
    EXPECT_FALSE(s.IsSelected(t.child, 0));
    EXPECT_EQ(nullptr, s.SelectAt(nullptr, MyPoint(), 0, 0, 0, nullptr));
    EXPECT_TRUE(s.IsSelected(t.frame, 0));
    s.SetSelectionEnabled(1);

    // Deselecting one list, then all.
    s.AddToSelection(t.child, false, 2, 0, true);
    s.Deselect(0);
    EXPECT_EQ(0, t.frame->GetSelectionState(0));
    EXPECT_TRUE(s.IsSelected(t.child, 2));
    s.Deselect(7);
    EXPECT_TRUE(s.IsSelected(t.child, 2));
    s.Deselect(-1);
    EXPECT_EQ(0, t.child->GetSelectionState(2));
    EXPECT_FALSE(s.IsSelected(nullptr, 2));
}

// Adding many objects at once leaves the lists, the objects' states and
// the current object as adding them one after the other does: members
// already there and repeated objects held once, nulls skipped, a frame made
// current only when notified, nothing while the selection is switched off.
TEST(GLSceneSelectionListsTest, AddingManyAtOnceIsAddingThemOneByOne) {
    struct Case {
        const char* name;
        int list;
        bool notify;
        bool enabled;
    };
    const Case cases[] = {
        {"list 0", 0, false, true},   {"list 0 notified", 0, true, true}, {"list 1", 1, false, true},
        {"list 2 notified", 2, true, true}, {"switched off", 0, false, false}, {"no such list", 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree one, all;
        auto objects = [](Tree& t, GLObjectList& list) {
            for (GLBasicObject* object : {t.cube, static_cast<GLBasicObject*>(nullptr), t.frame, t.child, t.cube})
                list.Add(object);
        };
        for (Tree* t : {&one, &all}) {
            t->scene.AddToSelection(t->child, true, c.list, 0, true);
            t->scene.SetSelectionEnabled(c.enabled ? 1 : 0);
        }
        GLObjectList given, at;
        objects(one, given);
        objects(all, at);
        for (int i = 0; i < given.GetCount(); ++i) one.scene.AddToSelection(given[i], true, c.list, 2, c.notify);
        all.scene.AddAllToSelection(at, c.list, 2, c.notify);
        auto index = [](Tree& t, GLBasicObject* object) {
            const std::vector<GLBasicObject*> order = {t.frame, t.cube, t.child};
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i] == object) return static_cast<int>(i);
            return -1;
        };
        for (int list = 0; list < 3; ++list) {
            const std::vector<GLBasicObject*> a = Items(one.scene.GetSelection(list));
            const std::vector<GLBasicObject*> b = Items(all.scene.GetSelection(list));
            ASSERT_EQ(a.size(), b.size()) << list;
            for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(index(one, a[i]), index(all, b[i])) << list;
        }
        EXPECT_EQ(index(one, one.scene.GetCurrentObject()), index(all, all.scene.GetCurrentObject()));
        for (int k = 0; k < 3; ++k) {
            GLBasicObject* a[] = {one.frame, one.cube, one.child};
            GLBasicObject* b[] = {all.frame, all.cube, all.child};
            for (int list = 0; list < 3; ++list)
                EXPECT_EQ(a[k]->GetSelectionState(list), b[k]->GetSelectionState(list)) << k << " " << list;
        }
    }
}

// Objects that die while forgetting is deferred leave the lists as they
// leave them one at a time: the survivors in their order in every list, the
// current object gone with it; a look at a list inside the scope already
// sees them gone, and an object added then stays.
TEST(GLSceneSelectionListsTest, DeferredForgettingLeavesTheListsAsForgettingEachDoes) {
    constexpr int kObjects = 40;
    struct Scene {
        Scene() {
            scene.Clear();
            for (int i = 0; i < kObjects; ++i) {
                objects.push_back(new GLBasicObject(GLBasicObject::kCube, &scene, nullptr));
                scene.AddToSelection(objects.back(), true, i % 3 == 2 ? 1 : 0, 0, true);
                if (i % 4 == 0) scene.AddToSelection(objects.back(), true, 2, 0, true);
            }
        }
        std::vector<int> Indices(int list) {
            std::vector<int> out;
            for (GLBasicObject* object : Items(scene.GetSelection(list))) {
                int index = -1;
                for (size_t i = 0; i < objects.size(); ++i)
                    if (objects[i] && objects[i] == object) index = static_cast<int>(i);
                out.push_back(index);
            }
            return out;
        }
        GLScene scene;
        std::vector<GLBasicObject*> objects;
    };
    auto dies = [](int i) { return i % 5 != 1 && i != kObjects - 3; };
    Scene each, deferred;
    std::vector<int> seenInside;
    auto run = [&](Scene& s) {
        auto kill = [&](int i) {
            delete s.objects[i];
            s.objects[i] = nullptr;
        };
        for (int i = 0; i < kObjects / 2; ++i)
            if (dies(i)) kill(i);
        if (&s == &deferred) seenInside = s.Indices(0);
        // Made after the deletions (perhaps where one of them stood) and
        // selected: it stays.
        s.scene.AddToSelection(new GLBasicObject(GLBasicObject::kCube, &s.scene, nullptr), true, 1, 0, true);
        for (int i = kObjects / 2; i < kObjects; ++i)
            if (dies(i)) kill(i);
    };
    run(each);
    {
        GLScene::DeferredSelectionForgetting forgetting(&deferred.scene);
        run(deferred);
    }
    std::vector<int> expectedInside;
    for (int i = 0; i < kObjects; ++i)
        if (i % 3 != 2 && (i >= kObjects / 2 || !dies(i))) expectedInside.push_back(i);
    EXPECT_EQ(seenInside, expectedInside);
    EXPECT_EQ(each.Indices(1).back(), -1);
    for (int list = 0; list < 3; ++list) {
        EXPECT_EQ(deferred.Indices(list), each.Indices(list)) << list;
        EXPECT_FALSE(each.Indices(list).empty()) << list;
    }
    // The last object of list 0 was current and died with it.
    EXPECT_EQ(each.scene.GetCurrentObject(), nullptr);
    EXPECT_EQ(deferred.scene.GetCurrentObject(), nullptr);
}

TEST(GLSceneSelectionListsTest, DeletingASelectedParentAndItsChild) {
    Tree t;
    const uint32_t cubeId = t.cube->GetObjectId(), childId = t.child->GetObjectId();
    t.scene.AddToSelection(t.child, true, 0, 0, true);
    t.scene.AddToSelection(t.cube, true, 0, 0, true);
    t.scene.AddToSelection(t.frame, true, 1, 0, true);
    // The child goes with the parent and is not deleted again.
    t.scene.DeleteSelection(0);
    EXPECT_EQ(nullptr, GLObjectTable::Find(cubeId));
    EXPECT_EQ(nullptr, GLObjectTable::Find(childId));
    EXPECT_EQ(0, t.scene.GetSelection(0).GetCount());
    EXPECT_EQ(nullptr, t.scene.GetCurrentObject());
    EXPECT_EQ(1, t.scene.GetRootFrame()->GetChildCount());
    t.scene.DeleteSelectedObjects();
    EXPECT_EQ(0, t.scene.GetRootFrame()->GetChildCount());
    EXPECT_FALSE(t.scene.IsSelected(nullptr, 1));
}

TEST_F(GLSceneSelectionTest, PicksRunFromTheNearestToTheFarthest) {
    auto* far = new PickBox(&scene, -2, 0, 0);
    auto* near = new PickBox(&scene, 2, 0, 0);
    auto* aside = new PickBox(&scene, 0, 3, 0);
    GLObjectList hits;
    ASSERT_EQ(1, scene.PickObjects(viewport, centre, &hits));
    EXPECT_EQ((std::vector<GLBasicObject*>{near, far}), Items(hits));
    EXPECT_EQ(0, scene.IsSelecting());
    EXPECT_EQ(near, scene.PickObject(viewport, centre, nullptr));

    // Empty space: no hit, the out list untouched.
    EXPECT_EQ(0, scene.PickObjects(viewport, MyPoint(5, 5), &hits));
    EXPECT_EQ(2, hits.GetCount());
    EXPECT_EQ(0, scene.PickObjects(nullptr, centre, &hits));

    // The box aside is found where it shows (+Y is to the right seen from +X
    // with Z up).
    EXPECT_EQ(aside, scene.PickObject(viewport, MyPoint(155, 75), nullptr));
    EXPECT_EQ(nullptr, scene.PickObject(viewport, MyPoint(45, 75), nullptr));

    // A destroyed box is never picked again.
    delete near;
    EXPECT_EQ((std::vector<GLBasicObject*>{far}), (scene.PickObjects(viewport, centre, &hits), Items(hits)));
}

TEST_F(GLSceneSelectionTest, ClicksCycleThroughOverlappingBoxes) {
    auto* b = new PickBox(&scene, -2, 0, 0);
    auto* a = new PickBox(&scene, 2, 0, 0);
    // Plain clicks: A, B, A.
    EXPECT_EQ(a, Click(0));
    EXPECT_EQ(a, scene.GetCurrentObject());
    EXPECT_EQ(1, a->GetSelectionState(0));
    EXPECT_EQ(b, Click(0));
    EXPECT_EQ((std::vector<GLBasicObject*>{b}), Items(scene.GetSelection(0)));
    EXPECT_EQ(0, a->GetSelectionState(0));
    EXPECT_EQ(a, Click(0));
    // Empty space empties the list; in add mode it changes nothing.
    EXPECT_EQ(nullptr, scene.SelectAt(viewport, MyPoint(5, 5), 1, 0, 2, nullptr));
    EXPECT_EQ(1, scene.GetSelection(0).GetCount());
    EXPECT_EQ(nullptr, scene.SelectAt(viewport, MyPoint(5, 5), 0, 0, 2, nullptr));
    EXPECT_EQ(0, scene.GetSelection(0).GetCount());
    EXPECT_EQ(0, a->GetSelectionState(0));

    // Adding: the farthest unselected box, then the nearer one, then the
    // nearest leaves.
    EXPECT_EQ(b, Click(1));
    EXPECT_EQ(a, Click(1));
    EXPECT_EQ((std::vector<GLBasicObject*>{b, a}), Items(scene.GetSelection(0)));
    EXPECT_EQ(nullptr, Click(1));
    EXPECT_EQ((std::vector<GLBasicObject*>{b}), Items(scene.GetSelection(0)));
    EXPECT_EQ(nullptr, scene.GetCurrentObject());

    // Other lists and kinds.
    EXPECT_EQ(a, Click(0, 2));
    EXPECT_EQ(1, a->GetSelectionState(2));
    EXPECT_EQ(nullptr, Click(0, -1));
    EXPECT_EQ(nullptr, Click(0, 4));
    EXPECT_TRUE(scene.IsSelected(a, 2));
    // A hit list given by the caller is used as it is.
    GLObjectList given;
    given.Add(nullptr);
    given.Add(b);
    EXPECT_EQ(b, scene.SelectAt(viewport, centre, 0, 1, 0, &given));
    EXPECT_TRUE(scene.IsSelected(b, 1));
}

TEST_F(GLSceneSelectionTest, AnOverflowingSelectionBufferIsPickedAgain) {
    // 20 boxes in a row along the view: 80 entries of hit records, more than
    // the first buffer holds.
    std::vector<GLBasicObject*> boxes;
    for (int i = 0; i < 20; ++i)
        boxes.push_back(new PickBox(&scene, 4.0 - 0.4 * i, 0, 0, 0.15));
    GLObjectList hits;
    ASSERT_EQ(1, scene.PickObjects(viewport, centre, &hits));
    EXPECT_EQ(boxes, Items(hits));
}
