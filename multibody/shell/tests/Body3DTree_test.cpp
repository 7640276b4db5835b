// The element tree on a tree control: the groups and element nodes
// mirror a model, selecting an item selects the element in the scene and
// the scene's selection is mirrored into the control, and Validate
// relabels and drops nodes.
#include "multibody/Body3DTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/Damper3D.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "platform/text.h"
#include "platform/treectrl.h"
#include "scene/GLCube.h"
#include "scene/GLFrame.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"

namespace {

class CountingInterface : public BodyEditorInterface {
public:
    using BodyEditorInterface::BodyEditorInterface;
    int Redraw() override {
        ++redraws;
        return BodyEditorInterface::Redraw();
    }
    int redraws = 0;
};

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A model of two bodies (Arm with a free hinge point), a joint, a spring,
// a damper, an actuator and a sensor port, and an inactive body; a tree
// control on a window of its own.
struct TreeFixture {
    TreeFixture() : editor(&manager, &scene, 0) {
        scene.SetRootFrame(new GLFrame(&scene, nullptr));
        model = editor.GetModel();
        arm = AddBody(L"A", L"Arm");
        hand = AddBody(L"H", L"Hand");
        AddBody(L"X", L"Hidden")->SetActive(0);
        free = Hinge(arm, L"Grip");
        joint = new Joint3D(model, MyString(L"J"), MyString(L"Elbow"), Hinge(arm, L"H1"), Hinge(hand, L"H2"),
                            Frame(L"J"));
        model->AppendKinematicPair(joint);
        spring = new Spring3D(model, MyString(L"S"), MyString(L"Tendon"), Hinge(arm, L"S1"), Hinge(hand, L"S2"),
                              Frame(L"S"));
        model->AppendKinematicPair(spring);
        Damper3D* damper = new Damper3D(model);
        damper->SetName(MyString(L"Brake"));
        model->AppendKinematicPair(damper);
        drive = AddPort(L"Drive", kInputWrenchOneComponent, Hinge(hand, L"Motor"));
        probe = AddPort(L"Probe", kOutputPositionComponent, Hinge(hand, L"Tip"));

        WNDCLASSW cls{};
        cls.lpfnWndProc = ParentProc;
        cls.lpszClassName = L"BodyTreeTestParent";
        RegisterClassW(&cls);
        parent = CreateWindowExW(0, L"BodyTreeTestParent", L"", WS_POPUP, 0, 0, 200, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        EXPECT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), CWnd::FromHandle(parent), 5));
        tree = editor.GetBodyTree(L"Body Tree");
        tree->SetBitmapTable({174, 209, 172, 159, 278, 276});
        tree->Rebuild();
        tree->Attach(tree, &control);
    }
    ~TreeFixture() {
        control.DestroyWindow();
        DestroyWindow(parent);
    }
    GLBasicObject* Frame(const wchar_t* id, GLBasicObject* parentObject = nullptr) {
        GLBasicObject* object = new GLFrame(&scene, parentObject);
        object->SetID(id);
        return object;
    }
    // Bodies and ports are shown by blocks: the scene's selection that the
    // tree mirrors leaves frames out.
    GLBasicObject* Block(const wchar_t* id) {
        GLBasicObject* object = new GLCube(&scene, nullptr);
        object->SetID(id);
        return object;
    }
    Body3D* AddBody(const wchar_t* id, const wchar_t* name) {
        Body3D* body = new Body3D(model, MyString(id), MyString(name), Block(id));
        model->AppendBody(body);
        return body;
    }
    HingePoint3D* Hinge(Body3D* body, const wchar_t* name) {
        MyString id;
        id.Format(L"%s\\%s", body->GetIDText().GetString(), name);
        return new HingePoint3D(model, id, MyString(name), body, Frame(id.GetString(), body->GetMainGLObject()));
    }
    Port3D* AddPort(const wchar_t* name, int type, HingePoint3D* hinge) {
        Port3D* port = new Port3D(model);
        port->SetName(MyString(name));
        port->SetPortType(type);
        port->SetMainGLObject(Block(name), 0);
        port->SetHingePoint(hinge);
        model->AppendPort(port);
        return port;
    }
    // "text(child, child ...)" of the items below an item (the top level
    // for null), each level in order.
    std::wstring Items(HTREEITEM first = nullptr) {
        std::wstring text;
        for (HTREEITEM item = first ? first : control.GetRootItem(); item; item = control.GetNextSiblingItem(item)) {
            if (!text.empty()) text += L" ";
            text += static_cast<LPCWSTR>(control.GetItemText(item));
            if (HTREEITEM child = control.GetChildItem(item)) text += L"(" + Items(child) + L")";
        }
        return text;
    }
    HTREEITEM ItemOf(const Primitive3DObject* element) { return tree->FindItemOfNode(tree->FindNodeOfElement(element)); }
    bool Selected(const Primitive3DObject* element) {
        HTREEITEM item = ItemOf(element);
        return item && (control.GetItemState(item, TVIS_SELECTED) & TVIS_SELECTED);
    }

    GLScene scene;
    GLManager manager;
    CountingInterface editor;
    BodyEditor* model;
    Body3D* arm;
    Body3D* hand;
    HingePoint3D* free;
    Joint3D* joint;
    Spring3D* spring;
    Port3D* drive;
    Port3D* probe;
    HWND parent = nullptr;
    CTreeCtrl control;
    Body3DTree* tree;
};

std::string Utf8(const std::wstring& text) { return platform::WideToUtf8(text); }

TEST(BodyTree, MirrorsTheModelOnTheControl) {
    TreeFixture f;
    EXPECT_EQ(Utf8(f.Items()),
              "Bodies(Arm(Grip Elbow (H1) Tendon (S1)) Hand(Elbow (H2) Tendon (S2) Motor Tip)) "
              "Joints(Elbow(Arm (H1) Hand (H2)) Tendon) Actuators(Drive(Hand (Motor))) Sensors(Probe(Hand (Tip)))");
    // Groups are expanded, element items keep the control's default.
    EXPECT_TRUE(f.control.GetItemState(f.control.GetRootItem(), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_FALSE(f.control.GetItemState(f.ItemOf(f.arm), TVIS_EXPANDED) & TVIS_EXPANDED);
    // Pictures from the bitmap table: the group's and the body's pair.
    int image = 0, selected = 0;
    f.control.GetItemImage(f.control.GetRootItem(), image, selected);
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 1);
    f.control.GetItemImage(f.ItemOf(f.arm), image, selected);
    EXPECT_EQ(image, 8);
    EXPECT_EQ(selected, 9);
    EXPECT_EQ(f.tree->GetNodeOfItem(f.ItemOf(f.hand)), f.tree->FindNodeOfElement(f.hand));
    EXPECT_STREQ(f.tree->GetClassName(), L"Tree");
    EXPECT_STREQ(f.tree->FindNodeOfElement(f.arm)->GetClassName(), L"TreeNode");
    // The interface keeps the one tree.
    EXPECT_EQ(f.editor.GetBodyTree(nullptr), f.tree);
    EXPECT_EQ(f.editor.GetBodyTree(L"Other"), f.tree);
}

TEST(BodyTree, SelectionGoesBothWays) {
    TreeFixture f;
    // An item selected in the control selects the element's objects.
    f.tree->SelectItem(f.ItemOf(f.arm), 0);
    const GLObjectList& selection = f.scene.GetSelection(0);
    ASSERT_GE(selection.GetCount(), 1);
    EXPECT_EQ(selection[0], f.arm->GetMainGLObject());
    EXPECT_TRUE(f.Selected(f.arm));
    EXPECT_EQ(f.editor.redraws, 1);
    // The joint's item selects the joint; its hinge points are related.
    f.tree->SelectItem(f.ItemOf(f.joint), 0);
    ASSERT_EQ(selection.GetCount(), 1);
    EXPECT_EQ(selection[0], f.joint->GetMainGLObject());

    // The scene's selection comes into the control.
    f.scene.AddToSelection(f.hand->GetMainGLObject(), false, 0, 0, false);
    f.scene.AddToSelection(f.probe->GetMainGLObject(), true, 0, 0, false);
    f.tree->ClearItemSelection(nullptr);
    EXPECT_FALSE(f.Selected(f.joint));
    EXPECT_EQ(f.control.GetSelectedItem(), nullptr);
    // The control selects one item: the last element of the scene's list.
    f.tree->SelectSceneSelection();
    EXPECT_TRUE(f.Selected(f.probe));
    EXPECT_FALSE(f.Selected(f.arm));
    f.scene.AddToSelection(f.hand->GetMainGLObject(), false, 0, 0, false);
    f.tree->SelectSceneSelection();
    EXPECT_TRUE(f.Selected(f.hand));
    EXPECT_FALSE(f.Selected(f.probe));
    // Clearing below another group leaves the selection.
    f.tree->ClearItemSelection(f.control.GetNextSiblingItem(f.control.GetRootItem()));
    EXPECT_TRUE(f.Selected(f.hand));
}

TEST(BodyTree, ValidateRelabelsAndDropsNodes) {
    TreeFixture f;
    // A group node is no element.
    EXPECT_EQ(f.tree->Validate(f.tree->GetBodiesNode(), 1, 0), 0);
    f.arm->SetName(MyString(L"Forearm"));
    EXPECT_EQ(f.tree->Validate(nullptr, 0, 0), 1);
    EXPECT_EQ(Utf8(f.Items()).substr(0, 59), "Bodies(Forearm(Grip Elbow (H1) Tendon (S1)) Hand(Elbow (H2)");
    EXPECT_NE(Utf8(f.Items()).find("Elbow(Forearm (H1) Hand (H2))"), std::string::npos);
    // The free hinge point leaves the body (which deletes it): its node is
    // dropped, and stays findable until the next Rebuild.
    f.arm->RemoveHingePoint(f.free);
    EXPECT_EQ(f.tree->Validate(nullptr, 1, 0), 0);
    Body3DTreeNode* dropped = f.tree->FindNodeOfElement(f.free);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(f.tree->FindItemOfNode(dropped), nullptr);
    MyString text;
    EXPECT_EQ(f.tree->GetNodeText(dropped, text), 0);
    EXPECT_EQ(f.tree->SetNodeText(dropped, L"x"), 0);
    EXPECT_EQ(f.tree->Validate(nullptr, 1, 0), 1);
    // A port that leaves the model: selecting its node only redraws.
    f.model->Ports.RemoveAt(f.model->Ports.Find(f.probe));
    Body3DTreeNode* probeNode = f.tree->FindNodeOfElement(f.probe);
    const int redraws = f.editor.redraws;
    f.tree->OnNodeSelected(probeNode, 0);
    EXPECT_EQ(f.editor.redraws, redraws + 1);
    EXPECT_EQ(f.tree->FindItemOfNode(probeNode), nullptr);
    EXPECT_EQ(f.scene.GetSelection(0).GetCount(), 0);
    delete f.probe;
    // A rebuild forgets the dropped nodes.
    f.control.DeleteAllItems();
    f.tree->Rebuild();
    f.tree->Attach(f.tree, &f.control);
    EXPECT_EQ(f.tree->FindNodeOfElement(f.free), nullptr);
    EXPECT_EQ(Utf8(f.Items()).find("Probe"), std::string::npos);
}

} // namespace
