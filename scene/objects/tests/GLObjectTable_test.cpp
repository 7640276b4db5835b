// The object identifiers: given at construction, decoded while the object
// lives, nothing after it is destroyed, and many threads making and
// destroying objects at once.
#include "scene/GLObjectTable.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "scene/GLBasicObject.h"
#include "scene/GLScene.h"

TEST(GLObjectTableTest, IdentifiersDecodeOnlyWhileTheObjectLives) {
    GLScene scene;
    scene.Clear();
    auto* parent = new GLBasicObject(GLBasicObject::kFrame, &scene, nullptr);
    auto* child = new GLBasicObject(GLBasicObject::kCube, &scene, parent);
    const uint32_t parentId = parent->GetObjectId(), childId = child->GetObjectId();
    EXPECT_NE(0u, parentId);
    EXPECT_NE(parentId, childId);
    EXPECT_EQ(parent, GLObjectTable::Find(parentId));
    EXPECT_EQ(child, GLObjectTable::Find(childId));
    EXPECT_EQ(nullptr, GLObjectTable::Find(0));

    // Deleting the parent takes the child with it; neither name decodes, and
    // a new object gets an identifier of its own.
    delete parent;
    EXPECT_EQ(nullptr, GLObjectTable::Find(parentId));
    EXPECT_EQ(nullptr, GLObjectTable::Find(childId));
    auto* next = new GLBasicObject(GLBasicObject::kSphere, &scene, nullptr);
    EXPECT_NE(parentId, next->GetObjectId());
    EXPECT_NE(childId, next->GetObjectId());
    EXPECT_EQ(nullptr, GLObjectTable::Find(childId));
    GLObjectTable::Remove(0);  // nothing
    EXPECT_EQ(next, GLObjectTable::Find(next->GetObjectId()));
}

TEST(GLObjectTableTest, ThreadsMakeAndDestroyObjectsAtOnce) {
    const int before = GLObjectTable::GetCount();
    constexpr int kThreads = 4, kObjects = 500;
    std::vector<std::vector<uint32_t>> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &ids] {
            std::vector<GLBasicObject*> made;
            for (int i = 0; i < kObjects; ++i) {
                made.push_back(new GLBasicObject(GLBasicObject::kCube, nullptr, nullptr));
                ids[t].push_back(made.back()->GetObjectId());
                EXPECT_EQ(made.back(), GLObjectTable::Find(ids[t].back()));
            }
            for (GLBasicObject* object : made)
                delete object;
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::set<uint32_t> distinct;
    for (const auto& list : ids) {
        for (uint32_t id : list) {
            distinct.insert(id);
            EXPECT_EQ(nullptr, GLObjectTable::Find(id));
        }
    }
    EXPECT_EQ(static_cast<size_t>(kThreads * kObjects), distinct.size());
    EXPECT_EQ(before, GLObjectTable::GetCount());
}
