// The order of an object's children through removals and re-parenting, held
// against a plain list: taken from the front, the middle, the back, every
// second one, moved to another parent one by one or handed on together,
// replaced, and a long random mix; the written scene is the one a scene built
// afresh in that order writes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"

namespace {

using Model = std::vector<GLBasicObject*>;

// A root frame with frames below it, each frame's children held beside it in
// a plain list in the order they should have.
struct ChildListFixture {
    explicit ChildListFixture(int frames) {
        root = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
        root->SetName(MyString(L"root"));
        scene.SetRootFrame(root);
        lists.resize(frames + 1);
        parents.push_back(root);
        for (int i = 0; i < frames; ++i) {
            GLBasicObject* frame = new GLBasicObject(GLBasicObject::kFrame, &scene, root);
            frame->SetName(MyString((L"frame" + std::to_wstring(i)).c_str()));
            parents.push_back(frame);
            lists[0].push_back(frame);
        }
    }
    GLBasicObject* Add(int list) {
        GLBasicObject* child = new GLBasicObject(GLBasicObject::kCube, &scene, parents[list]);
        child->SetName(MyString((L"cube" + std::to_wstring(made++)).c_str()));
        lists[list].push_back(child);
        return child;
    }
    static void Erase(Model& model, GLBasicObject* child) {
        for (auto it = model.begin(); it != model.end(); ++it) {
            if (*it == child) {
                model.erase(it);
                return;
            }
        }
    }
    // Every parent's children in the order of its list.
    void ExpectOrder() const {
        for (size_t p = 0; p < parents.size(); ++p) {
            SCOPED_TRACE(p);
            ASSERT_EQ(static_cast<int>(lists[p].size()), parents[p]->GetChildCount());
            for (size_t i = 0; i < lists[p].size(); ++i) {
                ASSERT_EQ(lists[p][i], parents[p]->GetChildObject(static_cast<int>(i))) << i;
                ASSERT_EQ(parents[p], lists[p][i]->GetParent());
            }
        }
    }
    std::wstring Written() const {
        MyString text;
        int depth = 0;
        root->WriteXML(text, depth);
        return text.GetString();
    }
    // The text of a scene built afresh with the same names in the lists' order.
    std::wstring WrittenAfresh() const {
        ChildListFixture fresh(static_cast<int>(parents.size()) - 1);
        std::vector<GLBasicObject*> framesInOrder;
        for (GLBasicObject* frame : fresh.lists[0]) framesInOrder.push_back(frame);
        for (size_t p = 1; p < parents.size(); ++p) {
            for (GLBasicObject* child : lists[p]) {
                GLBasicObject* copy = new GLBasicObject(GLBasicObject::kCube, &fresh.scene, framesInOrder[p - 1]);
                copy->SetName(child->GetNameText());
            }
        }
        // The root's own cubes among its frames: the frames stay first here,
        // so the fresh root gets the cubes after them in the list's order.
        for (GLBasicObject* child : lists[0]) {
            if (child->GetKind() != GLBasicObject::kCube) continue;
            GLBasicObject* copy = new GLBasicObject(GLBasicObject::kCube, &fresh.scene, fresh.root);
            copy->SetName(child->GetNameText());
        }
        return fresh.Written();
    }
    GLScene scene;
    GLBasicObject* root;
    std::vector<GLBasicObject*> parents;
    std::vector<Model> lists;
    int made = 0;
};

}  // namespace

TEST(GLBasicObjectChildList, RemovalsAndMovesKeepTheOrderOfTheRest) {
    constexpr int n = 24;
    // Which of the first frame's children (by their index when made) go, and
    // how: deleted, deleted through the parent, or moved to the second frame.
    enum How { kDelete, kDeleteChild, kMove };
    struct Case {
        const char* name;
        std::vector<int> which;
        How how;
    };
    auto range = [](int from, int to, int step) {
        std::vector<int> v;
        for (int i = from; i < to; i += step) v.push_back(i);
        return v;
    };
    auto reversed = [](std::vector<int> v) { return std::vector<int>(v.rbegin(), v.rend()); };
    const Case cases[] = {
        {"front", range(0, 8, 1), kDelete},
        {"middle", range(8, 16, 1), kDeleteChild},
        {"back", range(16, n, 1), kDelete},
        {"back, last first", reversed(range(16, n, 1)), kDelete},
        {"every second", range(1, n, 2), kDeleteChild},
        {"every second, last first", reversed(range(0, n, 2)), kDelete},
        {"every third, moved", range(2, n, 3), kMove},
        {"all, moved", range(0, n, 1), kMove},
        {"all, moved last first", reversed(range(0, n, 1)), kMove},
        {"middle out", {12, 11, 13, 10, 14, 9, 15, 0, 23}, kDelete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChildListFixture f(2);
        std::vector<GLBasicObject*> made;
        for (int i = 0; i < n; ++i) made.push_back(f.Add(1));
        for (int i = 0; i < 3; ++i) f.Add(2);
        for (int index : c.which) {
            GLBasicObject* child = made[index];
            ChildListFixture::Erase(f.lists[1], child);
            switch (c.how) {
            case kDelete:
                delete child;
                break;
            case kDeleteChild:
                f.parents[1]->DeleteChildObject(child);
                break;
            case kMove:
                ASSERT_EQ(1, child->MoveToParent(f.parents[2]));
                f.lists[2].push_back(child);
                break;
            }
            f.ExpectOrder();
        }
        // Appended after the removals, then the rest handed on together.
        f.Add(1);
        f.Add(2);
        f.ExpectOrder();
        EXPECT_EQ(f.WrittenAfresh(), f.Written());
        f.parents[1]->DetachToRoot(true, f.parents[2]);
        // Handed on last first: each goes to the end of the target.
        for (auto it = f.lists[1].rbegin(); it != f.lists[1].rend(); ++it) f.lists[2].push_back(*it);
        // The frame itself is a child of the root already and stays in place.
        f.lists[1].clear();
        f.ExpectOrder();
    }
}

TEST(GLBasicObjectChildList, RandomMixHoldsToAPlainList) {
    ChildListFixture f(3);
    std::mt19937 random(20270101);
    auto pick = [&](int size) { return std::uniform_int_distribution<int>(0, size - 1)(random); };
    for (int p = 1; p <= 3; ++p) {
        for (int i = 0; i < 40; ++i) f.Add(p);
    }
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        const int p = 1 + pick(3);
        Model& list = f.lists[p];
        const int what = pick(10);
        if (list.empty() || what < 2) {
            f.Add(p);
        } else {
            // Mostly near the ends and in runs, as editors and readers remove.
            const int size = static_cast<int>(list.size());
            const int at = what < 4 ? 0 : what < 6 ? size - 1 : pick(size);
            GLBasicObject* child = list[at];
            if (what == 6) {
                list.erase(list.begin() + at);
                delete child;
            } else if (what == 7) {
                list.erase(list.begin() + at);
                f.parents[p]->DeleteChildObject(child);
            } else if (what == 8) {
                // A replacement made under another frame takes the child's place.
                const int other = 1 + pick(3);
                GLBasicObject* replacement = f.Add(other);
                f.lists[other].pop_back();
                ASSERT_EQ(1, child->ReplaceWith(replacement));
                list[at] = replacement;
                delete child;
            } else {
                const int to = pick(4);
                if (f.parents[to] == child->GetParent()) continue;
                list.erase(list.begin() + at);
                ASSERT_EQ(1, child->MoveToParent(f.parents[to]));
                f.lists[to].push_back(child);
            }
        }
        f.ExpectOrder();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(f.WrittenAfresh(), f.Written());
}

// Children leaving a list in the usual ways find their places without a
// search: deleting the parent, deleting from the front, every second one,
// moving them all away one by one or together, and a replacement.
TEST(GLBasicObjectChildList, LeavingFindsThePlaceWithoutASearch) {
    constexpr int n = 200;
    for (int way = 0; way < 6; ++way) {
        SCOPED_TRACE(way);
        ChildListFixture f(2);
        std::vector<GLBasicObject*> made;
        for (int i = 0; i < n; ++i) made.push_back(f.Add(1));
        const long long before = GLBasicObject::GetChildSearchCount();
        switch (way) {
        case 0:
            delete f.parents[1];
            break;
        case 1:
            for (GLBasicObject* child : made) delete child;
            break;
        case 2:
            for (int i = 1; i < n; i += 2) f.parents[1]->DeleteChildObject(made[i]);
            for (int i = n - 2; i >= 0; i -= 2) delete made[i];
            break;
        case 3:
            for (GLBasicObject* child : made) child->MoveToParent(f.parents[2]);
            for (int i = 0; i < n; i += 3) delete made[i];
            break;
        case 4:
            f.parents[1]->DetachToRoot(true, f.parents[2]);
            delete f.parents[2];
            break;
        case 5:
            for (int i = 0; i < n; i += 2) {
                GLBasicObject* replacement = f.Add(2);
                ASSERT_EQ(1, made[i]->ReplaceWith(replacement));
                delete made[i];
            }
            delete f.parents[1];
            break;
        }
        EXPECT_EQ(before, GLBasicObject::GetChildSearchCount());
    }
}
