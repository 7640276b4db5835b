// A chain of frames far deeper than the stack could hold one call per
// object: written in both forms, read back into fresh scenes, walked by the
// tree's searches and setters, and deleted, on a thread with a small
// stack (the recursion of each object into its children ran out of it a
// few thousand frames deep).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "scene/GLBasicObject.h"
#include "scene/GLFrame.h"
#include "scene/GLScene.h"
#include "scene/GLSphere.h"
#include "scene/GLValue.h"
#include "scene/GLVectorArrow.h"
#include "testing/scene/SceneDeepChain.h"
#include "testing/scene/SceneRenamingValue.h"
#include "testing/scene/SceneXml.h"

namespace {

constexpr int kDeepSceneFrames = 12000;
// The walks below take less stack per level: a chain as deep as a document
// of 10 000 bodies holds.
constexpr int kDeepWalkFrames = 40000;

using scene_test::OnSmallStack;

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

namespace {

// Counts the lines of the text that are exactly the line.
int CountLines(const std::wstring& text, const std::wstring& line) {
    int count = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos) end = text.size();
        if (text.compare(at, end - at, line) == 0) ++count;
        at = end + 1;
    }
    return count;
}

int CountOccurrences(const std::wstring& text, const std::wstring& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

struct DeepChainOwner : GLObjectOwner {
    void OnObjectDestroyed(GLBasicObject*) override {}
};

// A walk over a deep chain through the classes' own operations, and what
// it must find.
struct DeepWalk {
    const char* name;
    void (*walk)(GLScene& scene, GLBasicObject* last);
};

// Keyword text: every object's block, each ending after its children's, so
// the chain's ends and the root's close the text; each frame one step along
// x from its parent.
void WriteKeywordText(GLScene& scene, GLBasicObject*) {
    GLBasicObject* root = scene.GetRootFrame();
    const int objects = kDeepWalkFrames + root->GetChildCount();
    MyString keywords;
    GLObjectList none;
    ASSERT_EQ(1, root->WriteD3DText(keywords, MyString(), 1, &none, nullptr));
    const std::wstring text = keywords.GetString();
    EXPECT_EQ(CountLines(text, L"BasicObjectEnd"), objects);
    EXPECT_EQ(CountLines(text, L"NumberOfChilds\t1"), kDeepWalkFrames - 1);
    std::wstring ends;
    for (int i = 0; i <= kDeepWalkFrames; ++i) ends += L"BasicObjectEnd\n";
    ASSERT_GE(text.size(), ends.size());
    EXPECT_TRUE(text.compare(text.size() - ends.size(), ends.size(), ends) == 0);
    EXPECT_EQ(CountOccurrences(text, L"Position\nvalue\t1\nvalue\t0\nvalue\t0\n"), kDeepWalkFrames);
    EXPECT_EQ(CountOccurrences(text, L"ObjectName\t\"F11900\"\n"), 1);
}

// The matrix export of a chain whose frames share an owner: each frame an
// element of its parent's flat children.
void ExportOwnedChain(GLScene& scene, GLBasicObject* last) {
    DeepChainOwner owner;
    GLBasicObject* first = nullptr;
    for (GLBasicObject* object = last; object != scene.GetRootFrame(); object = object->GetParent()) {
        object->SetOwner(&owner);
        first = object;
    }
    MyString exported;
    ASSERT_EQ(1, first->ExportXML(exported, MyString(), 0, nullptr, nullptr));
    EXPECT_EQ(CountOccurrences(exported.GetString(), L"</Frame>"), kDeepWalkFrames);
    for (GLBasicObject* object = last; object != scene.GetRootFrame(); object = object->GetParent())
        object->SetOwner(nullptr);
}

// Bound values on every thousandth frame, first frame first.
std::vector<GLBasicObject*> BindEveryThousandth(GLScene& scene, std::vector<std::wstring>* renames,
                                                std::vector<GLValue*>* bound) {
    std::vector<GLBasicObject*> holders;
    GLBasicObject* root = scene.GetRootFrame();
    int index = 0;
    for (GLBasicObject* object = root->GetChildObject(root->GetChildCount() - 1); object;
         object = object->GetChildObject(0), ++index) {
        if (index % 1000 != 0) continue;
        const std::wstring name = L"Sub\\x" + std::to_wstring(index);
        auto* value = new scene_test::RenamingValue(name.c_str(), renames);
        object->GetPosition().SetX(value);
        if (bound) bound->push_back(value);
        holders.push_back(object);
    }
    return holders;
}

// Renames go to the children first.
void RenameBoundValues(GLScene& scene, GLBasicObject*) {
    std::vector<std::wstring> renames, expected;
    BindEveryThousandth(scene, &renames, nullptr);
    for (int index = kDeepWalkFrames - 1000; index >= 0; index -= 1000) expected.push_back(L"New\\x" + std::to_wstring(index));
    scene.GetRootFrame()->RenameVariables(MyString(L"Sub"), MyString(L"New"));
    EXPECT_EQ(renames, expected);
}

// Values in the tree's order; each object that holds one after those below
// it.
void CollectBoundValues(GLScene& scene, GLBasicObject*) {
    std::vector<std::wstring> renames;
    std::vector<GLValue*> bound;
    std::vector<GLBasicObject*> holders = BindEveryThousandth(scene, &renames, &bound);
    GLValueList values;
    GLObjectList objects;
    scene.CollectVariableValues(values, objects);
    ASSERT_EQ(values.GetCount(), static_cast<int>(bound.size()));
    for (int i = 0; i < values.GetCount(); ++i) EXPECT_EQ(values[i], bound[static_cast<size_t>(i)]);
    ASSERT_EQ(objects.GetCount(), static_cast<int>(holders.size()));
    for (int i = 0; i < objects.GetCount(); ++i) EXPECT_EQ(objects[i], holders[holders.size() - 1 - i]);
}

// A textured shape at the bottom: its file comes after the scene's own.
void CollectFileNames(GLScene& scene, GLBasicObject* last) {
    auto* sphere = new GLSphere(&scene, last);
    sphere->Textured = 1;
    sphere->TextureFile = MyString(L"deep.png");
    MyArray<MyString*> files;
    scene.CollectFileNames(files);
    ASSERT_GE(files.GetCount(), 1);
    EXPECT_STREQ(files[files.GetCount() - 1]->GetString(), L"deep.png");
    for (int i = 0; i < files.GetCount(); ++i) delete files[i];
}

// With a vector arrow in the scene, the whole tree is told to forget each
// object deleted.
void ForgetADeletedObject(GLScene& scene, GLBasicObject* last) {
    auto* sphere = new GLSphere(&scene, last);
    new GLVectorArrow(&scene, last);
    ASSERT_TRUE(scene.HasObjectHolders());
    last->DeleteChildObject(sphere);
    ASSERT_EQ(last->GetChildCount(), 1);
    EXPECT_EQ(last->GetChildObject(0)->GetKind(), GLBasicObject::kVectorArrow);
    // Without it the scene is deleted without asking the tree per object.
    last->DeleteChildObject(last->GetChildObject(0));
    EXPECT_FALSE(scene.HasObjectHolders());
}

// No frame came from the file: nothing is reloaded.
void ReloadAScenery(GLScene& scene, GLBasicObject*) {
    EXPECT_EQ(0, scene.GetRootFrame()->ReloadScenery(L"absent.xml", 0));
}

// Sets the locks of every frame of the chain below the first (all six, or
// the three turns only); with root, of the first and the root too.
void LockChain(GLScene& scene, GLBasicObject* last, bool turnsOnly, bool root) {
    for (GLBasicObject* object = last; object; object = object->GetParent()) {
        const bool first = object->GetParent() == scene.GetRootFrame();
        if ((first || object == scene.GetRootFrame()) && !root) break;
        for (int axis = turnsOnly ? 3 : 0; axis < 6; ++axis) object->SetLock(axis, 1);
    }
}

GLBasicObject* FirstOfChain(GLScene& scene) {
    GLBasicObject* root = scene.GetRootFrame();
    return root->GetChildObject(root->GetChildCount() - 1);
}

// The handles of a locked object go to the first ancestor free to move, or
// to turn.
void PlaceHandlesThroughLockedFrames(GLScene& scene, GLBasicObject* last) {
    LockChain(scene, last, false, false);
    last->SetSelectionState(1, 0, 2, true);
    last->PlaceHandles(false, nullptr, false);
    EXPECT_EQ(FirstOfChain(scene)->GetMoveHandlesPlaced(), 1);
    EXPECT_EQ(last->GetMoveHandlesPlaced(), 0);
    last->SetSelectionState(1, 0, 3, true);
    last->PlaceHandles(true, nullptr, false);
    EXPECT_EQ(FirstOfChain(scene)->GetRotateHandlesPlaced(), 1);
}

// A drag of an object locked up to the root is taken by the root, which is
// locked too: nothing moves.
void DragThroughLockedFrames(GLScene& scene, GLBasicObject* last) {
    LockChain(scene, last, false, true);
    GLBasicObject* moved = nullptr;
    EXPECT_TRUE(last->DragWithMouse(nullptr, 0, nullptr, nullptr, nullptr, MyPoint(0, 0), 1.0, 1.0, 0, 0, &moved));
    EXPECT_EQ(moved, scene.GetRootFrame());
    EXPECT_DOUBLE_EQ(last->GetPosition().GetX(), 1.0);
}

const DeepWalk kDeepWalks[] = {
    {"KeywordText", WriteKeywordText},     {"MatrixExport", ExportOwnedChain},
    {"Renames", RenameBoundValues},        {"ValueCollection", CollectBoundValues},
    {"FileNames", CollectFileNames},       {"Forgetting", ForgetADeletedObject},
    {"SceneryReload", ReloadAScenery},     {"HandlesOfLockedFrames", PlaceHandlesThroughLockedFrames},
    {"DragOfLockedFrames", DragThroughLockedFrames},
};

void PrintTo(const DeepWalk& walk, std::ostream* out) { *out << walk.name; }

class GLSceneDepthWalk : public testing::TestWithParam<DeepWalk> {};

TEST_P(GLSceneDepthWalk, GoesThroughAChainDeeperThanTheStack) {
    OnSmallStack([] {
        GLScene scene;
        BuildDeepChain(scene, kDeepWalkFrames);
        GLBasicObject* last = nullptr;
        ChainLength(scene, last);
        GetParam().walk(scene, last);
    });
}

INSTANTIATE_TEST_SUITE_P(Walks, GLSceneDepthWalk, testing::ValuesIn(kDeepWalks),
                         [](const testing::TestParamInfo<DeepWalk>& info) { return std::string(info.param.name); });

}  // namespace
