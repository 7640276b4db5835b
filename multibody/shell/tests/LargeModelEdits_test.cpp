// Edits of a model large enough that the order of its elements shows: a
// scattered selection of bodies and joints removed, undone and redone; a
// copy of many bodies pasted; the document read back. After each the
// bodies, the pairs with the bodies their hinge points are on, and the IDs
// are those the operation gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "foundation/XMLDocument.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "platform/text.h"

namespace {

using shell_test::EditorFixture;

constexpr int kChains = 12;
constexpr int kChainLength = 5;

std::wstring TextOf(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

std::wstring BodyNameOf(HingePoint3D* hingePoint) {
    Body3D* body = hingePoint ? hingePoint->GetBody() : nullptr;
    return body ? TextOf(body->GetName()) : L"-";
}

// The bodies (name and ID) and pairs (name, ID and the bodies of their
// hinge points) in list order.
std::vector<std::wstring> Signature(BodyEditor& model) {
    std::vector<std::wstring> out;
    for (int i = 0; i < model.Bodies.GetCount(); ++i)
        out.push_back(TextOf(model.Bodies[i]->GetName()) + L"#" + TextOf(model.Bodies[i]->GetIDText()));
    for (int i = 0; i < model.KinematicPairs.GetCount(); ++i) {
        KinematicPair3D* pair = model.KinematicPairs[i];
        std::wstring text = TextOf(pair->GetName()) + L"#" + TextOf(pair->GetIDText()) + L"(";
        const MyArray<HingePoint3D*>& hingePoints = pair->GetHingePointList();
        for (int k = 0; k < hingePoints.GetCount(); ++k) text += BodyNameOf(hingePoints[k]) + L" ";
        out.push_back(text + L")");
    }
    return out;
}

// The first place where two signatures differ is named.
void ExpectSame(const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        ADD_FAILURE() << "at " << i << ": " << platform::WideToUtf8(a[i]) << " against " << platform::WideToUtf8(b[i]);
        return;
    }
}

// A base and chains of bodies joined one after the other, hanging from it;
// checked once, so that the world body and its weld are there.
struct Chains : EditorFixture {
    Chains() {
        Body3D* base = AddBody(L"Base");
        base->SetIsFixedWorld(1);
        for (int c = 0; c < kChains; ++c) {
            Body3D* previous = base;
            std::vector<Body3D*> chain;
            std::vector<Joint3D*> chainJoints;
            for (int k = 0; k < kChainLength; ++k) {
                const std::wstring name = L"C" + std::to_wstring(c) + L"L" + std::to_wstring(k);
                Body3D* body = AddBody(name.c_str(), c, k + 1, 0);
                chainJoints.push_back(model->AddJointBetween(previous, body, kPureRotationJoint));
                chain.push_back(body);
                previous = body;
            }
            bodies.push_back(chain);
            joints.push_back(chainJoints);
        }
        EXPECT_EQ(editor.CheckModel(), 1) << platform::WideToUtf8(LastError());
        editor.RecordUndo(L"IDS_INITIAL_LOAD_STRING");
    }
    std::vector<std::vector<Body3D*>> bodies;
    std::vector<std::vector<Joint3D*>> joints;
};

// Every third chain goes whole, of every third one after it the last body
// and its joint; a plain object selected with them stays selected.
TEST(LargeModelEdits, AScatteredRemovalKeepsTheRestInOrderThroughUndoAndRedo) {
    Chains f;
    std::vector<GLBasicObject*> selected;
    std::vector<std::wstring> leaving;
    for (int c = 0; c < kChains; ++c) {
        for (int k = 0; k < kChainLength; ++k) {
            const bool goes = c % 3 == 1 || (c % 3 == 2 && k == kChainLength - 1);
            if (!goes) continue;
            selected.push_back(f.bodies[c][k]->GetMainGLObject());
            selected.push_back(f.joints[c][k]->GetMainGLObject());
            leaving.push_back(TextOf(f.bodies[c][k]->GetName()));
            leaving.push_back(TextOf(f.joints[c][k]->GetName()));
        }
    }
    auto* plain = new GLCube(f.scene, f.scene->GetRootFrame());
    selected.push_back(plain);
    f.Select(selected);
    f.editor.RecordUndo(L"IDS_EDIT_ACTION_STRING");
    const std::vector<std::wstring> before = Signature(*f.model);

    ASSERT_EQ(f.editor.RemoveSelection(), 1);
    // What stays, in its order, is the rest of the model; the IDs follow the
    // new places (the undo entry renumbered them).
    std::vector<std::wstring> expected;
    int bodyPlace = 0;
    int pairPlace = 0;
    for (const std::wstring& entry : before) {
        const std::wstring name = entry.substr(0, entry.find(L'#'));
        bool gone = false;
        for (const std::wstring& l : leaving) gone = gone || l == name;
        if (gone) continue;
        const bool pair = entry.find(L'(') != std::wstring::npos;
        std::wstring id = pair ? L"KP" + std::to_wstring(pairPlace++) : L"Body" + std::to_wstring(bodyPlace++);
        std::wstring rest = pair ? entry.substr(entry.find(L'(')) : L"";
        expected.push_back(name + L"#" + id + rest);
    }
    const std::vector<std::wstring> after = Signature(*f.model);
    ExpectSame(after, expected);
    EXPECT_EQ(f.model->Bodies.GetCount(), 1 + kChains * kChainLength + 1 - 4 * kChainLength - 4);
    // Only the plain object is left selected, and it is the current one.
    ASSERT_EQ(f.scene->GetSelection(0).GetCount(), 1);
    EXPECT_EQ(f.scene->GetSelection(0)[0], plain);
    EXPECT_EQ(f.scene->GetCurrentObject(), plain);

    // Undo and redo read the states back whole (the hierarchy building makes
    // the world body anew, and writing the document numbers the IDs again):
    // the same elements each time, and the same texts in the second round.
    std::wstring undoneText, redoneText;
    for (int round = 0; round < 2; ++round) {
        f.editor.Undo();
        const std::wstring undone = f.Document();
        ExpectSame(Signature(*f.model), before);
        f.editor.Redo();
        const std::wstring redone = f.Document();
        ExpectSame(Signature(*f.model), after);
        if (round == 1) {
            EXPECT_TRUE(undone == undoneText);
            EXPECT_TRUE(redone == redoneText);
        }
        undoneText = undone;
        redoneText = redone;
    }
}

// A scattered selection of bodies and joints copied and pasted: the copies
// follow in the order of the originals, each joint copied between the
// copies of its bodies, or on no body where its body was not copied; the
// originals keep theirs.
TEST(LargeModelEdits, AScatteredCopyPastesTheElementsBetweenTheirCopies) {
    Chains f;
    auto tag = [](Primitive3DObject* e) { return TextOf(e->GetDescription()); };
    for (Body3D* body : {f.model->Bodies[0]}) body->SetDescription(MyString(L"base"));
    for (int c = 0; c < kChains; ++c)
        for (int k = 0; k < kChainLength; ++k) {
            f.bodies[c][k]->SetDescription(MyString((L"b" + std::to_wstring(c) + L"." + std::to_wstring(k)).c_str()));
            f.joints[c][k]->SetDescription(MyString((L"j" + std::to_wstring(c) + L"." + std::to_wstring(k)).c_str()));
        }
    auto hingeTags = [&](KinematicPair3D* pair) {
        std::wstring out;
        const MyArray<HingePoint3D*>& hingePoints = pair->GetHingePointList();
        for (int k = 0; k < hingePoints.GetCount(); ++k) {
            Body3D* body = hingePoints[k] ? hingePoints[k]->GetBody() : nullptr;
            out += (body ? tag(body) : L"-") + L" ";
        }
        return out;
    };
    // Bodies of every second chain from the second link on, and the joints
    // of every third chain.
    std::vector<GLBasicObject*> selected;
    std::vector<std::wstring> bodiesCopied, pairsCopied;
    for (int c = 0; c < kChains; ++c)
        for (int k = 0; k < kChainLength; ++k)
            if (c % 2 == 0 && k > 0) {
                selected.push_back(f.bodies[c][k]->GetMainGLObject());
                bodiesCopied.push_back(tag(f.bodies[c][k]));
            }
    for (int c = 0; c < kChains; ++c)
        for (int k = 0; k < kChainLength; ++k)
            if (c % 3 == 0) {
                // A joint's frame is no copied object; a shape of its own is.
                GLBasicObject* shape = f.joints[c][k]->CreateDefaultRepresentation();
                ASSERT_NE(shape, nullptr);
                selected.push_back(shape);
                std::wstring hinges;
                for (Body3D* body : {k == 0 ? f.model->Bodies[0] : f.bodies[c][k - 1], f.bodies[c][k]}) {
                    bool copied = false;
                    for (const std::wstring& t : bodiesCopied) copied = copied || t == tag(body);
                    hinges += (copied ? tag(body) : L"-") + L" ";
                }
                pairsCopied.push_back(tag(f.joints[c][k]) + L": " + hinges);
            }
    f.Select(selected);
    std::vector<std::wstring> originals;
    for (int i = 0; i < f.model->KinematicPairs.GetCount(); ++i)
        originals.push_back(tag(f.model->KinematicPairs[i]) + L": " + hingeTags(f.model->KinematicPairs[i]));
    const int bodies = f.model->Bodies.GetCount();
    const int pairs = f.model->KinematicPairs.GetCount();
    ASSERT_EQ(f.editor.Copy(), 1);
    ASSERT_EQ(f.editor.Paste(), 1);

    std::vector<std::wstring> bodiesPasted, pairsPasted;
    for (int i = bodies; i < f.model->Bodies.GetCount(); ++i) bodiesPasted.push_back(tag(f.model->Bodies[i]));
    for (int i = pairs; i < f.model->KinematicPairs.GetCount(); ++i)
        pairsPasted.push_back(tag(f.model->KinematicPairs[i]) + L": " + hingeTags(f.model->KinematicPairs[i]));
    ExpectSame(bodiesPasted, bodiesCopied);
    ExpectSame(pairsPasted, pairsCopied);
    std::vector<std::wstring> kept;
    for (int i = 0; i < pairs; ++i)
        kept.push_back(tag(f.model->KinematicPairs[i]) + L": " + hingeTags(f.model->KinematicPairs[i]));
    ExpectSame(kept, originals);
    // The names stay unique.
    MyString none;
    EXPECT_EQ(f.model->CheckUniqueName(none, nullptr), 1) << platform::WideToUtf8(TextOf(f.model->GetErrorText()));
}

} // namespace
