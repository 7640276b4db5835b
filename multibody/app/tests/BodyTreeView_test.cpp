// The model tree page on the double pendulum and the slider-crank: the four
// groups with every element and its picture pair, a rebuild when another
// document comes, the selection in both directions, the element menus with
// their commands reaching a recording interface, Delete and Space.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "multibody/Body3D.h"
#include "multibody/Body3DTree.h"
#include "multibody/Damper3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/BodyTreeView.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Joint3D.h"
#include "multibody/KinematicPair3D.h"
#include "multibody/Port3D.h"
#include "multibody/Spring3D.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/ctrlconst.h"
#include "platform/cursor.h"
#include "platform/menu.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winconst.h"
#include "scene/GLCube.h"
#include "scene/GLFrame.h"
#include "scene/GLManager.h"
#include "scene/GLScene.h"
#include "testing/MessagePump.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/scene/SceneTestWindow.h"

namespace body_tree_view_test {

// Works the model tree page the way a user does, with clicks, menus and keys, and checks what
// arrives in the tree control, the scene and the editor interface. RecordingDocument replaces the
// document's interface with one that logs the property calls, and builds the bodies, ports and
// pairs; PageFixture holds the page in a window and reads back its items and the scene's
// selection. A click goes from the item through the page to the interface or the scene, and
// returns as a RefreshViews call, which BarPage logs and turns into an Update. An element added to
// a document already shown appears only after an Update that reports a changed model.
class RecordingInterface : public WindowsBodyEditorInterface {
public:
    int EditBodyProperties(Primitive3DObject* e) override { return Record(L"EditBodyProperties", e); }
    int EditJointProperties(Primitive3DObject* e) override { return Record(L"EditJointProperties", e); }
    int EditSpringProperties(Primitive3DObject* e) override { return Record(L"EditSpringProperties", e); }
    int EditPortProperties(Primitive3DObject* e) override { return Record(L"EditPortProperties", e); }
    // Gives entries such as "EditBodyProperties(Lower)", or "-" for a null element, and opens no
    // dialog, so a menu command runs to its end unattended.
    int Record(const wchar_t* slot, Primitive3DObject* e) {
        calls.push_back(std::wstring(slot) + L"(" + (e ? e->GetName().Text() : L"-") + L")");
        return 1;
    }
    std::vector<std::wstring> calls;
};

class RecordingDocument : public CBodyEditorApplicationDoc {
public:
    RecordingDocument() {
        // The base class has made an interface already; it is replaced before the window, the
        // scene or an element exists, since all of these are made through the interface in place.
        // Recorder() depends on this too: its static_cast holds only because a RecordingInterface
        // is put here.
        delete editor;
        editor = new RecordingInterface();
        // A window without context for the scene.
        window = new scene_test::TestGLWindow(editor->GetGLManager(), 400, 300, false);
        editor->SetWindow(editor->GetGLManager()->FindWindow(window));
        editor->CreateScene();
    }
    RecordingInterface* Recorder() { return static_cast<RecordingInterface*>(editor); }
    BodyEditor* Model() { return editor->GetModel(); }
    GLScene* Scene() { return editor->GetScene(); }
    // The name is passed twice, so bodies of one document need different names; BodyNamed would
    // return only the first of two alike.
    Body3D* AddBody(const wchar_t* name, double x = 0, double y = 0, double z = 0) {
        auto* block = new GLCube(Scene(), Scene()->GetRootFrame());
        block->GetPosition().Set(x, y, z);
        return Model()->AddBody(MyString(name), MyString(name), block, 1);
    }
    // A port on a new hinge point of the body.
    Port3D* AddPort(Body3D* body, const wchar_t* name, int type, int power = 0) {
        MyString id;
        // The body's id text goes in front, so points with the same name on different bodies keep
        // different ids.
        id.Format(L"%s\\%s", body->GetIDText().GetString(), name);
        // The frame hangs below the body's own object, not the scene's root, and the port's cube
        // in turn hangs below this frame.
        auto* frame = new GLFrame(Scene(), body->GetMainGLObject());
        auto* hinge = new HingePoint3D(Model(), id, MyString(name), body, frame);
        auto* port = new Port3D(Model());
        port->SetName(MyString(name));
        port->SetPortType(type);
        port->SetPowerPort(power);
        port->SetMainGLObject(new GLCube(Scene(), frame), 0);
        port->SetHingePoint(hinge);
        Model()->AppendPort(port);
        return port;
    }
    // A pair of the caller's making between new hinge points "<name>1" on
    // the first body and "<name>2" on the second.
    template <class P> P* AddPair(P* pair, Body3D* first, Body3D* second, const wchar_t* name) {
        pair->SetID(MyString(name), 0);
        pair->SetName(MyString(name));
        pair->SetMainGLObject(new GLCube(Scene(), Scene()->GetRootFrame()), 0);
        // Counts the ends in the order of the bodies: a pair "Tendon" between Upper and Lower gets
        // the points Tendon1 on Upper and Tendon2 on Lower. Tests use this order when they take
        // entry 0 or 1 of the hinge point list.
        int end = 1;
        for (Body3D* body : {first, second}) {
            MyString pointName;
            pointName.Format(L"%s%d", name, end++);
            MyString id;
            id.Format(L"%s\\%s", body->GetIDText().GetString(), pointName.GetString());
            pair->AppendHingePoint(
                new HingePoint3D(Model(), id, pointName, body, new GLFrame(Scene(), body->GetMainGLObject())));
        }
        // The pair joins the model only when it has its id, its object and both hinge points, so
        // the model is not handed a half-built one.
        Model()->AppendKinematicPair(pair);
        return pair;
    }
    scene_test::TestGLWindow* window = nullptr;
};

// The page as the bar holds it: the frame's refresh with the page's flags
// comes straight back to the page.
class BarPage : public CBodyTreeView {
public:
    void RefreshViews(int modelChanged, int refreshItems, int rebuildTree) override {
        // Logged before the Update, so the flags are kept as the page sent them, and in the order
        // sent.
        refreshes.push_back({modelChanged, refreshItems, rebuildTree});
        Update(GetActiveDocument(), modelChanged, refreshItems, rebuildTree);
    }
    // One {modelChanged, refreshItems, rebuildTree} triple for a refresh. The tests expect {0, 0,
    // 0} after a plain click, {0, 1, 0} among those of a right click and {1, 0, 0} after a
    // deletion.
    std::vector<std::array<int, 3>> refreshes;
};

// An open chain, Base to Upper to Lower. The joints take their names from the second body,
// UpperRotation and LowerRotation, and bring their two connection points with them, the first on
// the first body; later tests look the joints up by these names.
void BuildDoublePendulum(RecordingDocument& d) {
    Body3D* base = d.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* upper = d.AddBody(L"Upper", 0, 0, -1);
    Body3D* lower = d.AddBody(L"Lower", 0, 0, -2);
    d.Model()->AddJointBetween(base, upper, kPureRotationJoint);
    d.Model()->AddJointBetween(upper, lower, kPureRotationJoint);
}

// A closed loop: Base, Crank, Rod and Slider in a ring of four joints, the one between Base and
// Slider a translation. Unlike in the pendulum, each body here has two joints.
void BuildSliderCrank(RecordingDocument& d) {
    Body3D* base = d.AddBody(L"Base");
    base->SetIsFixedWorld(1);
    Body3D* crank = d.AddBody(L"Crank", 0.5, 0, 0);
    Body3D* rod = d.AddBody(L"Rod", 1.5, 0, 0);
    Body3D* slider = d.AddBody(L"Slider", 2.5, 0, 0);
    d.Model()->AddJointBetween(base, crank, kPureRotationJoint);
    d.Model()->AddJointBetween(crank, rod, kPureRotationJoint);
    d.Model()->AddJointBetween(base, slider, kPureTranslationJoint);
    d.Model()->AddJointBetween(rod, slider, kPureRotationJoint);
}

// Holds the page in a visible popup window of its own. Where a test declares the fixture before
// its documents, the documents are destroyed first, while the page still exists; the test of the
// borrowed pictures takes the other order on purpose.
struct PageFixture {
    PageFixture() {
        parent.CreateEx(0, nullptr, L"Workspace", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
        page.Create(CBodyTreeView::IDD, &parent);
        // The page needs a size and has to be shown before a test can click its items.
        page.MoveWindow(0, 0, 300, 600);
        page.ShowWindow(SW_SHOW);
    }
    ~PageFixture() {
        // The page goes before its parent, so it is taken down by its own call and not as a child
        // of a window being destroyed.
        page.DestroyWindow();
        parent.DestroyWindow();
    }
    CTreeCtrl& Tree() { return page.GetTreeControl(); }
    HWND Page() { return page.GetSafeHwnd(); }
    // "text(child ...)" of the items below an item (the top level for null).
    std::wstring Items(HTREEITEM first = nullptr) {
        std::wstring text;
        for (HTREEITEM item = first ? first : Tree().GetRootItem(); item; item = Tree().GetNextSiblingItem(item)) {
            if (!text.empty()) text += L" ";
            text += static_cast<LPCWSTR>(Tree().GetItemText(item));
            // The recursion starts only with a child that exists: Items(nullptr) means the top
            // level, so calling it for a leaf would begin again at the root and never end.
            if (HTREEITEM child = Tree().GetChildItem(item)) text += L"(" + Items(child) + L")";
        }
        return text;
    }
    // The element's first item, shown (its parents expanded) so that it can
    // be clicked.
    HTREEITEM ItemOf(RecordingDocument& d, const Primitive3DObject* element) {
        // From the element to its node, then from the node to its item. The tree shows a
        // connection twice, below the body and below the joint, so an element can have more than
        // one node; the search settles for one.
        Body3DTree* tree = d.GetEditorInterface()->GetBodyTree(nullptr);
        HTREEITEM item = tree ? tree->FindItemOfNode(tree->FindNodeOfElement(element)) : nullptr;
        for (HTREEITEM parent = item ? Tree().GetParentItem(item) : nullptr; parent; parent = Tree().GetParentItem(parent))
            Tree().Expand(parent, TVE_EXPAND);
        // Comes after the parents are expanded, because expanding them moves the items that
        // EnsureVisible has to scroll to.
        if (item) Tree().EnsureVisible(item);
        return item;
    }
    // The names of the elements the scene has selected, in order.
    std::vector<std::wstring> SceneSelection(RecordingDocument& d) {
        MyArray<Primitive3DObject*> elements;
        // The order is part of the result: Upper clicked first and Lower added with Ctrl must read
        // {Upper, Lower}.
        d.GetEditorInterface()->GetSelectedElements(elements, nullptr);
        std::vector<std::wstring> names;
        for (int i = 0; i < elements.GetCount(); ++i) names.push_back(elements[i]->GetName().Text());
        return names;
    }
    CWnd parent;
    BarPage page;
};

std::string Utf8(const std::wstring& text) { return platform::WideToUtf8(text); }

Body3D* BodyNamed(RecordingDocument& d, const wchar_t* name) {
    MyArray<Body3D*> bodies;
    d.Model()->GetBodies(bodies);
    // Returns the first match, or null when the model has no such body; the deletion test relies
    // on the null.
    for (int i = 0; i < bodies.GetCount(); ++i)
        if (bodies[i]->GetName().Text() == std::wstring(name)) return bodies[i];
    return nullptr;
}

// Joints are searched before springs, so a spring named like a joint would not be found. Null
// means that neither list has the name, which is how the menu test sees that its joint is gone.
KinematicPair3D* PairNamed(RecordingDocument& d, const wchar_t* name) {
    MyArray<Joint3D*> joints;
    d.Model()->CollectJoints(joints);
    for (int i = 0; i < joints.GetCount(); ++i)
        if (joints[i]->GetName().Text() == std::wstring(name)) return joints[i];
    MyArray<KinematicPair3D*> springs;
    d.Model()->CollectSprings(springs);
    for (int i = 0; i < springs.GetCount(); ++i)
        if (springs[i]->GetName().Text() == std::wstring(name)) return springs[i];
    return nullptr;
}

TEST(BodyTreeView, MechanismsShowTheFourGroupsAndEveryElementWithItsPicturePair) {
    struct Mechanism {
        const char* name;
        void (*build)(RecordingDocument&);
        std::string items;
    };
    const Mechanism mechanisms[] = {
        {"double pendulum", BuildDoublePendulum,
         "Bodies(Base(UpperRotation (ConnectionPoint1)) Upper(UpperRotation (ConnectionPoint2) LowerRotation "
         "(ConnectionPoint1)) Lower(LowerRotation (ConnectionPoint2))) Joints(UpperRotation(Base (ConnectionPoint1) "
         "Upper (ConnectionPoint2)) LowerRotation(Upper (ConnectionPoint1) Lower (ConnectionPoint2))) Actuators "
         "Sensors"},
        {"slider-crank", BuildSliderCrank, ""},
    };
    for (const Mechanism& m : mechanisms) {
        SCOPED_TRACE(m.name);
        PageFixture f;
        RecordingDocument document;
        m.build(document);
        f.page.Update(&document, 0, 0, 0);
        const std::string items = Utf8(f.Items());
        // The slider-crank gives no text to compare; its tree is checked through the group names,
        // the picture pairs and the picture numbers below.
        if (!m.items.empty()) {
            EXPECT_EQ(items, m.items);
        }
        // "Bodies(" and "Joints(" ask for at least one child in the group, while the other two may
        // be empty, as they are in both mechanisms.
        for (const char* group : {"Bodies(", "Joints(", "Actuators", "Sensors"}) EXPECT_NE(items.find(group), std::string::npos);
        // 108 pictures are 54 pairs. The plain picture of a pair has an even index and the
        // selected one follows it, so a moving body shows 6 and, when selected, 7.
        ASSERT_EQ(f.page.GetImageList().GetImageCount(), 108);

        // Each group has a picture pair of its own, Joints too.
        Body3DTree* tree = document.GetEditorInterface()->GetBodyTree(nullptr);
        ASSERT_NE(tree, nullptr);
        std::vector<int> groupImages;
        for (Body3DTreeNode* group :
             {tree->GetBodiesNode(), tree->GetJointsNode(), tree->GetActuatorsNode(), tree->GetSensorsNode()}) {
            SCOPED_TRACE(Utf8(static_cast<LPCWSTR>(f.Tree().GetItemText(tree->FindItemOfNode(group)))));
            int image = -1, selected = -1;
            f.Tree().GetItemImage(tree->FindItemOfNode(group), image, selected);
            EXPECT_GE(image, 0);
            EXPECT_EQ(image % 2, 0);
            EXPECT_EQ(selected, image + 1);
            // The groups seen so far are compared one by one: a pair shared by two groups would
            // pass the even and odd checks above.
            for (int other : groupImages) EXPECT_NE(image, other);
            groupImages.push_back(image);
        }

        MyArray<Body3D*> bodies;
        document.Model()->GetBodies(bodies);
        MyArray<Joint3D*> joints;
        document.Model()->CollectJoints(joints);
        std::vector<Primitive3DObject*> elements;
        for (int i = 0; i < bodies.GetCount(); ++i) elements.push_back(bodies[i]);
        for (int i = 0; i < joints.GetCount(); ++i) {
            elements.push_back(joints[i]);
            // Hinge points are reached through their joints, which is enough here, since neither
            // mechanism has a port or a loose point.
            for (int h = 0; h < joints[i]->GetHingePointList().GetCount(); ++h)
                elements.push_back(joints[i]->GetHingePointList()[h]);
        }
        for (Primitive3DObject* element : elements) {
            SCOPED_TRACE(Utf8(element->GetName().Text()));
            HTREEITEM item = f.ItemOf(document, element);
            ASSERT_NE(item, nullptr);
            int image = -1, selected = -1;
            f.Tree().GetItemImage(item, image, selected);
            EXPECT_GE(image, 0);
            EXPECT_EQ(image % 2, 0);
            EXPECT_EQ(selected, image + 1);
        }
        // The fixed body, a moving one, a rotation joint about z and a
        // hinge point have pictures of their own.
        int fixedImage = -1, movingImage = -1, jointImage = -1, hingeImage = -1, unused = 0;
        f.Tree().GetItemImage(f.ItemOf(document, BodyNamed(document, L"Base")), fixedImage, unused);
        // Base is the first body added, so entry 1 is Upper in one mechanism and Crank in the
        // other; both can move.
        f.Tree().GetItemImage(f.ItemOf(document, bodies[1]), movingImage, unused);
        f.Tree().GetItemImage(f.ItemOf(document, joints[0]), jointImage, unused);
        f.Tree().GetItemImage(f.ItemOf(document, joints[0]->GetHingePointList()[0]), hingeImage, unused);
        // These numbers are positions in the page's image list. A pair inserted before them moves
        // each by two, and the numbers here have to follow.
        EXPECT_EQ(fixedImage, 8);
        EXPECT_EQ(movingImage, 6);
        EXPECT_EQ(jointImage, 18);
        EXPECT_EQ(hingeImage, 10);
    }
}

// (element -> picture): elements named alike share a pair, the others do
// not; an element without a picture leaves the indices as they were.
void ExpectPicturesByName(CBodyTreeView& page, const std::vector<std::pair<Primitive3DObject*, std::string>>& rows,
                          bool ports) {
    std::vector<int> images;
    for (const auto& [element, name] : rows) {
        SCOPED_TRACE(name);
        // -7 is neither a picture nor the -1 used for "unset" elsewhere, so finding it again shows
        // that the call wrote nothing.
        int image = -7, selected = -7;
        // The flag picks the method for the whole table, so the rows must be all ports or all
        // joints.
        if (ports) page.GetPortImages(element, image, selected);
        else page.GetJointImages(element, image, selected);
        if (name == "none") {
            EXPECT_EQ(image, -7);
            EXPECT_EQ(selected, -7);
        } else {
            EXPECT_GE(image, 0);
            EXPECT_EQ(image % 2, 0);
            EXPECT_EQ(selected, image + 1);
        }
        images.push_back(image);
    }
    // Compares each two rows once, in both directions: equal names need equal pictures and
    // different names different ones. The "full" of a twist and of an acceleration must match,
    // while "torque x" and "angular x" must not.
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_EQ(rows[i].second == rows[j].second, images[i] == images[j])
                << rows[i].second << " (" << i << ") and " << rows[j].second << " (" << j << ")";
}

TEST(BodyTreeView, PortsAndJointsGetThePicturesOfTheirTypeComponentAndAxis) {
    PageFixture f;
    RecordingDocument document;
    BuildDoublePendulum(document);
    Body3D* lower = BodyNamed(document, L"Lower");
    struct PortRow {
        int type;
        int component;
        int power;
        std::string picture;
    };
    // For one-component wrenches, twists and accelerations, components 0 to 2 are the axes of
    // rotation and 3 to 5 those of translation. Positions have pictures of their own for 0 to 2.
    // The components out of range here, 6, 9 and -1, all expect "force x". For the full wrench the
    // power flag decides between "power port" and "signal", and the type count itself, one past
    // the last type, gets no picture.
    const PortRow portRows[] = {
        {kInputWrenchFull, 0, 1, "power port"},
        {kInputWrenchFull, 0, 0, "signal"},
        {kInputWrenchRotation, 0, 0, "torque vector"},
        {kInputWrenchTranslation, 0, 0, "force vector"},
        {kInputWrenchOneComponent, 0, 0, "torque x"},
        {kInputWrenchOneComponent, 1, 0, "torque y"},
        {kInputWrenchOneComponent, 2, 0, "torque z"},
        {kInputWrenchOneComponent, 3, 0, "force x"},
        {kInputWrenchOneComponent, 4, 0, "force y"},
        {kInputWrenchOneComponent, 5, 0, "force z"},
        {kInputWrenchOneComponent, 6, 0, "force x"},
        {kOutputTwistFull, 0, 0, "full"},
        {kOutputAccelerationFull, 0, 0, "full"},
        {kOutputTwistRotation, 0, 0, "rotation"},
        {kOutputAccelerationRotation, 0, 0, "rotation"},
        {kOutputTwistTranslation, 0, 0, "translation"},
        {kOutputAccelerationTranslation, 0, 0, "translation"},
        {kOutputTwistOneComponent, 0, 0, "angular x"},
        {kOutputTwistOneComponent, 2, 0, "angular z"},
        {kOutputTwistOneComponent, 4, 0, "linear y"},
        {kOutputAccelerationOneComponent, 1, 0, "angular y"},
        {kOutputAccelerationOneComponent, 3, 0, "linear x"},
        {kOutputAccelerationOneComponent, 5, 0, "linear z"},
        {kOutputAccelerationOneComponent, 9, 0, "force x"},
        {kOutputHMatrix, 0, 0, "h matrix"},
        {kOutputRotationMatrix, 0, 0, "rotation matrix"},
        {kOutputPositionVector, 0, 0, "position vector"},
        {kOutputPositionComponent, 0, 0, "position x"},
        {kOutputPositionComponent, 1, 0, "position y"},
        {kOutputPositionComponent, 2, 0, "position z"},
        {kOutputPositionComponent, 3, 0, "linear x"},
        {kOutputPositionComponent, 5, 0, "linear z"},
        {kOutputPositionComponent, -1, 0, "force x"},
        {kOutputJMatrix, 0, 0, "j matrix"},
        {kPort3DTypeCount, 0, 0, "none"},
    };
    std::vector<std::pair<Primitive3DObject*, std::string>> ports;
    for (const PortRow& row : portRows) {
        Port3D* port = document.AddPort(lower, L"P", row.type, row.power);
        // AddPort sets the type and the power flag but not the component, so it follows here. No
        // Update is needed: the page is asked for the pictures element by element, without its
        // tree.
        port->SetPortComponentSelector(row.component);
        ports.emplace_back(port, row.picture);
    }
    ExpectPicturesByName(f.page, ports, true);

    struct JointRow {
        int type;
        int axis;
        int actuated;
        std::string picture;
    };
    // An actuated joint loses its axis: rotations about y and z share one picture. The screw and
    // the free translation expect "rotation x" although their rows name axes 2 and 1.
    const JointRow jointRows[] = {
        {kPureRotationJoint, 0, 0, "rotation x"},
        {kPureRotationJoint, 1, 0, "rotation y"},
        {kPureRotationJoint, 2, 0, "rotation z"},
        {kPureRotationJoint, 1, 1, "rotation actuated"},
        {kPureRotationJoint, 2, 1, "rotation actuated"},
        {kPureTranslationJoint, 0, 0, "translation x"},
        {kPureTranslationJoint, 1, 0, "translation y"},
        {kPureTranslationJoint, 2, 0, "translation z"},
        {kPureTranslationJoint, 0, 1, "translation actuated"},
        {kScrewJoint, 2, 0, "rotation x"},
        {kFreeTranslationJoint, 1, 0, "rotation x"},
        {kFreeRotationJoint, 0, 0, "ball"},
        {kFreeMovingJoint, 0, 0, "free moving"},
        {kWeldJoint, 0, 0, "weld"},
    };
    std::vector<std::pair<Primitive3DObject*, std::string>> joints;
    for (const JointRow& row : jointRows) {
        Joint3D* joint = document.Model()->AddJointBetween(BodyNamed(document, L"Base"), lower, row.type);
        ASSERT_NE(joint, nullptr);
        joint->SetJointType(row.type);
        // The axis is set for each row because AddJointBetween brings one of its own, which would
        // otherwise decide the picture.
        joint->SetMoveAxes(row.axis, row.axis, 0.0);
        joint->SetGeneratePort(row.actuated);
        joints.emplace_back(joint, row.picture);
    }
    ExpectPicturesByName(f.page, joints, false);
}

TEST(BodyTreeView, AnotherDocumentRebuildsUnaskedAndNoDocumentEmptiesTheTree) {
    PageFixture f;
    RecordingDocument pendulum;
    BuildDoublePendulum(pendulum);
    RecordingDocument crank;
    BuildSliderCrank(crank);
    // No flag is set: going from no document to this one is reason enough to fill the tree.
    f.page.Update(&pendulum, 0, 0, 0);
    EXPECT_NE(Utf8(f.Items()).find("Lower"), std::string::npos);
    f.page.Update(&crank, 0, 0, 0);
    const std::string items = Utf8(f.Items());
    // Only the pendulum has a Lower and only the crank a Slider, so the two searches show that the
    // old items went and the new ones came.
    EXPECT_EQ(items.find("Lower"), std::string::npos);
    EXPECT_NE(items.find("Slider"), std::string::npos);
    // The same document without a rebuild keeps its items.
    crank.AddBody(L"Extra");
    f.page.Update(&crank, 0, 0, 0);
    EXPECT_EQ(Utf8(f.Items()).find("Extra"), std::string::npos);
    // The first flag alone, a changed model, is enough to rebuild the tree for the same document.
    f.page.Update(&crank, 1, 0, 0);
    EXPECT_NE(Utf8(f.Items()).find("Extra"), std::string::npos);
    f.page.Update(nullptr, 0, 0, 0);
    EXPECT_EQ(f.Tree().GetCount(), 0u);
    // Without a document the page has no interface to give, so its callers have to expect null.
    EXPECT_EQ(f.page.GetEditorInterface(), nullptr);
}

TEST(BodyTreeView, ADocumentsTreeHoldsNoPointerToThePageAfterARebuild) {
    // The page may outlive the document and the document the page: the
    // tree borrows the page's pictures only while it is rebuilt.
    RecordingDocument document;
    BuildDoublePendulum(document);
    {
        PageFixture f;
        f.page.Update(&document, 1, 0, 0);
        Body3DTree* tree = document.GetEditorInterface()->GetBodyTree(nullptr);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetImageChooser(), nullptr);
        int image = -1, selected = -1;
        f.Tree().GetItemImage(f.ItemOf(document, BodyNamed(document, L"Upper")), image, selected);
        // 6 is the picture of a moving body: the page did choose the pictures during the rebuild,
        // although the tree holds no chooser any more.
        EXPECT_EQ(image, 6);
    }
    // Rebuilt without the page: no pictures, nothing touched.
    Body3DTree* tree = document.GetEditorInterface()->GetBodyTree(nullptr);
    // The fixture, and with it the page and the tree control, is destroyed by now; the rebuild
    // must work on the document's nodes alone, and the node looked up next must still be there.
    tree->Rebuild();
    Body3DTreeNode* node = tree->FindNodeOfElement(BodyNamed(document, L"Upper"));
    ASSERT_NE(node, nullptr);
}

TEST(BodyTreeView, ClicksSelectInTheSceneAndTheSceneSelectionMarksTheItems) {
    PageFixture f;
    RecordingDocument document;
    BuildDoublePendulum(document);
    f.page.Update(&document, 0, 0, 0);
    struct Click {
        const wchar_t* element;
        bool ctrl;
        std::vector<std::wstring> selection;
    };
    // The clicks build on one another: Ctrl adds Lower to the Upper of the first click, and the
    // plain click on Base then drops both.
    const Click clicks[] = {
        {L"Upper", false, {L"Upper"}},
        {L"Lower", true, {L"Upper", L"Lower"}},
        {L"Base", false, {L"Base"}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(Utf8(click.element));
        // The key is held for this one click and released straight after it, or the plain clicks
        // that follow would add to the selection too.
        platform::SetKeyDown(VK_CONTROL, click.ctrl);
        EXPECT_TRUE(platform::user::SelectTreeItem(f.Page(), CBodyTreeView::kTreeControl,
                                                   f.ItemOf(document, BodyNamed(document, click.element))));
        platform::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(f.SceneSelection(document), click.selection);
        ASSERT_FALSE(f.page.refreshes.empty());
        // A click changes the selection but neither the model nor the items, so no flag may be
        // set; a rebuild here would replace the items under the user's cursor.
        EXPECT_EQ(f.page.refreshes.back(), (std::array<int, 3>{0, 0, 0}));
    }
    // The scene's selection comes into the tree with the next refresh.
    document.Scene()->DeselectAll();
    // The selection is made in the scene directly, past the page, so the tree's caret is still on
    // Base until the Update moves it to Lower.
    document.Scene()->AddToSelection(BodyNamed(document, L"Lower")->GetMainGLObject(), false, 0, 0, false);
    f.page.Update(&document, 0, 0, 0);
    EXPECT_EQ(f.Tree().GetSelectedItem(), f.ItemOf(document, BodyNamed(document, L"Lower")));
}

TEST(BodyTreeView, RightClicksOpenTheElementsMenuAndItsCommandsReachTheInterface) {
    PageFixture f;
    RecordingDocument document;
    BuildDoublePendulum(document);
    Body3D* lower = BodyNamed(document, L"Lower");
    Port3D* sensor = document.AddPort(lower, L"Probe", kOutputPositionComponent);
    Port3D* actuator = document.AddPort(lower, L"Drive", kInputWrenchOneComponent, 1);
    KinematicPair3D* joint = PairNamed(document, L"LowerRotation");
    // The joint runs from Upper to Lower, so entry 1 is its point on Lower and the body commands
    // of this point must end there.
    HingePoint3D* jointHinge = joint->GetHingePointList()[1];
    // A hinge point with a pair and a port too.
    Port3D* shared = document.AddPort(BodyNamed(document, L"Upper"), L"Shared", kOutputHMatrix);
    HingePoint3D* sharedHinge = joint->GetHingePointList()[0];
    // AddPort gave the port a point of its own on Upper; now it moves to the joint's first point,
    // also on Upper. A right click there has a joint and a port to choose from, and the table
    // expects the joint's menu.
    shared->SetHingePoint(sharedHinge);
    KinematicPair3D* spring = document.AddPair(new Spring3D(document.Model()), BodyNamed(document, L"Upper"), lower,
                                               L"Tendon");
    f.page.Update(&document, 1, 0, 0);

    struct RightClick {
        const char* name;
        Primitive3DObject* element;
        UINT command;  // the command chosen in the popup
        UINT popup;    // the popup, known by its delete command
        std::vector<std::wstring> calls;
    };
    // One command can end in different calls: ID_JOINT_PROPERTIES opens the spring's properties
    // when the element is a spring, and ID_HINGE_KP_PROPERTIES goes on to whichever pair holds the
    // point. A hinge point has no properties of its own here; its commands lead to its body, its
    // pair or its port.
    const RightClick cases[] = {
        {"body", lower, ID_BODY_PROPERTIES, ID_DELETE_BODY, {L"EditBodyProperties(Lower)"}},
        {"joint", joint, ID_JOINT_PROPERTIES, ID_DELETE_JOINT, {L"EditJointProperties(LowerRotation)"}},
        {"spring", spring, ID_JOINT_PROPERTIES, ID_DELETE_JOINT, {L"EditSpringProperties(Tendon)"}},
        {"hinge point of a joint: its body", jointHinge, ID_HINGE_BODY_PROPERTIES, ID_DELETE_JOINT_FROM_HINGEPOINT,
         {L"EditBodyProperties(Lower)"}},
        {"hinge point of a joint: its joint", jointHinge, ID_HINGE_KP_PROPERTIES, ID_DELETE_JOINT_FROM_HINGEPOINT,
         {L"EditJointProperties(LowerRotation)"}},
        {"hinge point of a spring: its spring", spring->GetHingePointList()[0], ID_HINGE_KP_PROPERTIES,
         ID_DELETE_JOINT_FROM_HINGEPOINT, {L"EditSpringProperties(Tendon)"}},
        {"hinge point with joint and port", sharedHinge, ID_HINGE_KP_PROPERTIES, ID_DELETE_JOINT_FROM_HINGEPOINT,
         {L"EditJointProperties(LowerRotation)"}},
        {"sensor", sensor, ID_SENSOR_PROPERTIES, ID_DELETE_SENSOR, {L"EditPortProperties(Probe)"}},
        {"sensor's body", sensor, ID_SENSOR_BODY_PROPERTIES, ID_DELETE_SENSOR, {L"EditBodyProperties(Lower)"}},
        {"actuator", actuator, ID_ACTUATOR_PROPERTIES, ID_DELETE_ACTUATOR, {L"EditPortProperties(Drive)"}},
        {"actuator's body", actuator, ID_ACTUATOR_BODY_PROPERTIES, ID_DELETE_ACTUATOR, {L"EditBodyProperties(Lower)"}},
        {"sensor's hinge point", sensor->GetHingePoint(), ID_HINGE_PORT_PROPERTIES, ID_DELETE_SENSOR_FROM_HINGEPOINT,
         {L"EditPortProperties(Probe)"}},
        {"actuator's hinge point", actuator->GetHingePoint(), ID_HINGE_PORT_PROPERTIES,
         ID_DELETE_ACTUATOR_FROM_HINGEPOINT, {L"EditPortProperties(Drive)"}},
        {"actuator's hinge point: its body", actuator->GetHingePoint(), ID_HINGE_BODY_PROPERTIES,
         ID_DELETE_ACTUATOR_FROM_HINGEPOINT, {L"EditBodyProperties(Lower)"}},
    };
    for (const RightClick& c : cases) {
        SCOPED_TRACE(c.name);
        // The interface lives through all the cases, so its log is emptied for each; the driver is
        // new in each and needs no clearing.
        document.Recorder()->calls.clear();
        platform::ScriptedUiDriver driver;
        driver.Menu(c.command);
        platform::UiDriverScope scope(&driver);
        HTREEITEM item = f.ItemOf(document, c.element);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(platform::user::RightClickTreeItem(f.Page(), CBodyTreeView::kTreeControl, item));
        // Messages that the click left in the queue are handled before the calls are compared.
        testing_support::PumpMessages();
        EXPECT_EQ(document.Recorder()->calls, c.calls);
        // The element became the only selection; the menu was its kind's.
        EXPECT_EQ(f.SceneSelection(document).size(), 1u);
        ASSERT_FALSE(driver.Events().empty());
        const platform::UiEvent menu = driver.Events().back();
        ASSERT_FALSE(menu.menu.empty());
        // The delete command is the last entry and tells apart popups that share the chosen
        // command: ID_HINGE_PORT_PROPERTIES is in the menus of a sensor's and of an actuator's
        // hinge point.
        EXPECT_EQ(menu.menu.back().id, c.popup);
        // The refresh may be anywhere in the log; its place among the others is left open.
        EXPECT_NE(std::find(f.page.refreshes.begin(), f.page.refreshes.end(), std::array<int, 3>{0, 1, 0}),
                  f.page.refreshes.end());
        // Left in place, this refresh would satisfy the check of the next case.
        f.page.refreshes.clear();
    }
}

TEST(BodyTreeView, ADamperAFreeHingePointAndAPointOutsideTheItemsShowNoMenu) {
    PageFixture f;
    RecordingDocument document;
    BuildDoublePendulum(document);
    Body3D* base = BodyNamed(document, L"Base");
    // This point gets neither a pair nor a port, so none of the hinge point menus fits it.
    auto* freeHinge = new HingePoint3D(document.Model(), MyString(L"Base\\Loose"), MyString(L"Loose"), base,
                                       new GLFrame(document.Scene(), base->GetMainGLObject()));
    KinematicPair3D* damper =
        document.AddPair(new Damper3D(document.Model()), base, BodyNamed(document, L"Lower"), L"Brake");
    f.page.Update(&document, 1, 0, 0);
    // The model's tree lists joints and springs only: the damper's node is
    // added to it here, as a tree holding one would show it.
    Body3DTree* tree = document.GetEditorInterface()->GetBodyTree(nullptr);
    ASSERT_NE(tree, nullptr);
    // The control is emptied and the damper's node added before Attach, which brings the nodes
    // into the control; items from the Update would otherwise stay beside the new ones.
    f.Tree().DeleteAllItems();
    tree->GetJointsNode()->AddChild(new Body3DTreeNode(L"Brake", tree, damper), 0);
    tree->Attach(tree, &f.Tree());
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // The two elements have different types, and an initializer list takes one, so both are cast
    // to their common base.
    for (Primitive3DObject* element :
         {static_cast<Primitive3DObject*>(damper), static_cast<Primitive3DObject*>(freeHinge)}) {
        SCOPED_TRACE(Utf8(element->GetName().Text()));
        HTREEITEM item = f.ItemOf(document, element);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(platform::user::RightClickTreeItem(f.Page(), CBodyTreeView::kTreeControl, item));
        // Made the caret item and the scene selection all the same (the
        // scene's list leaves the hinge point's frame out).
        EXPECT_EQ(f.Tree().GetSelectedItem(), item);
        if (element == damper) {
            EXPECT_EQ(f.SceneSelection(document), std::vector<std::wstring>{L"Brake"});
        }
    }
    // Below the last item.
    CRect rect;
    f.Tree().GetWindowRect(&rect);
    // A spot just inside the lower left corner of the control, where the few items of this tree do
    // not reach.
    SetCursorPos(rect.left + 5, rect.bottom - 5);
    // The header of NM_RCLICK carries no position, so the page can learn the spot only from the
    // cursor; that is why the cursor is placed before the message is sent.
    NMHDR header{f.Tree().GetSafeHwnd(), static_cast<UINT_PTR>(CBodyTreeView::kTreeControl), NM_RCLICK};
    f.page.SendMessage(WM_NOTIFY, CBodyTreeView::kTreeControl, reinterpret_cast<LPARAM>(&header));
    testing_support::PumpMessages();
    // Looks through the events of all three clicks at once, so a menu opened by any of them fails
    // the test here.
    for (const platform::UiEvent& e : driver.Events()) EXPECT_NE(e.kind, platform::UiEvent::Kind::Menu);
}

// Stands in for a menu entry or a button and keeps the state that the page's update handler gives
// it.
struct CommandState : CCmdUI {
    void Enable(BOOL on) override {
        enabled = on != FALSE;
        // As in MFC, DoUpdate with TRUE looks at this flag after the handler has run. Without it
        // the state would be set a second time, by whether a handler for the command exists, and
        // an entry the handler had disabled could come out enabled.
        m_bEnableChanged = TRUE;
    }
    bool enabled = false;
};

TEST(BodyTreeView, PropertiesCommandsAreEnabledByTheCaretElementsKind) {
    PageFixture f;
    RecordingDocument document;
    BuildDoublePendulum(document);
    Port3D* sensor = document.AddPort(BodyNamed(document, L"Lower"), L"Probe", kOutputPositionComponent);
    struct Case {
        const char* name;
        Primitive3DObject* caret;
        bool body;
        bool joint;
    };
    KinematicPair3D* joint = PairNamed(document, L"UpperRotation");
    KinematicPair3D* spring = document.AddPair(new Spring3D(document.Model()), BodyNamed(document, L"Upper"),
                                               BodyNamed(document, L"Lower"), L"Tendon");
    f.page.Update(&document, 1, 0, 0);
    // A spring counts as a joint here. Hinge points and ports enable neither command, although
    // their own menus lead to bodies and pairs through other command ids.
    const Case cases[] = {
        {"body", BodyNamed(document, L"Upper"), true, false},
        {"joint", joint, false, true},
        {"hinge point", joint->GetHingePointList()[0], false, false},
        {"port", sensor, false, false},
        {"spring", spring, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HTREEITEM item = f.ItemOf(document, c.caret);
        ASSERT_NE(item, nullptr);
        // Only the caret moves, with no click and no menu: the caret's element must be enough for
        // the handlers to decide.
        f.Tree().Select(item, TVGN_CARET);
        CommandState body;
        body.m_nID = ID_BODY_PROPERTIES;
        body.DoUpdate(&f.page, TRUE);
        CommandState jointState;
        jointState.m_nID = ID_JOINT_PROPERTIES;
        jointState.DoUpdate(&f.page, TRUE);
        EXPECT_EQ(body.enabled, c.body);
        EXPECT_EQ(jointState.enabled, c.joint);
    }
}

TEST(BodyTreeView, DeleteRemovesTheClickedElementWithARebuildAndSpaceTogglesTheConnectionMode) {
    PageFixture f;
    RecordingDocument document;
    BuildDoublePendulum(document);
    f.page.Update(&document, 0, 0, 0);
    ASSERT_TRUE(platform::user::SelectTreeItem(f.Page(), CBodyTreeView::kTreeControl,
                                               f.ItemOf(document, BodyNamed(document, L"Lower"))));
    // The key goes to the control that has the focus. It is set again before each key below, so
    // the test does not depend on where the deletion or the mode change left it.
    platform::user::Focus(f.Page(), CBodyTreeView::kTreeControl);
    ASSERT_TRUE(platform::user::PressKey(f.Page(), VK_DELETE));
    EXPECT_EQ(BodyNamed(document, L"Lower"), nullptr);
    // The model lost an element, so the page must report a changed model, which rebuilds the tree;
    // refreshing the items would leave the dead one in it.
    EXPECT_EQ(f.page.refreshes.back(), (std::array<int, 3>{1, 0, 0}));
    // The parenthesis is part of the search: "Lower" alone would also match the joint's name,
    // LowerRotation.
    EXPECT_EQ(Utf8(f.Items()).find("Lower("), std::string::npos) << Utf8(f.Items());
    EXPECT_TRUE(document.IsModified());
    platform::user::Focus(f.Page(), CBodyTreeView::kTreeControl);

    // The mode at the start is kept, not assumed: the first Space must give 1, and the second must
    // lead back to this value.
    const int mode = document.GetEditorInterface()->GetEditMode();
    ASSERT_TRUE(platform::user::PressKey(f.Page(), VK_SPACE));
    EXPECT_EQ(document.GetEditorInterface()->GetEditMode(), 1);
    platform::user::Focus(f.Page(), CBodyTreeView::kTreeControl);
    ASSERT_TRUE(platform::user::PressKey(f.Page(), VK_SPACE));
    EXPECT_EQ(document.GetEditorInterface()->GetEditMode(), mode);
}

TEST(BodyTreeView, TheMenuOfAnElementDeletesItWithARebuild) {
    PageFixture f;
    RecordingDocument document;
    BuildDoublePendulum(document);
    f.page.Update(&document, 0, 0, 0);
    platform::ScriptedUiDriver driver;
    // The choice is scripted before the click, because the popup asks for its answer while the
    // click is still being handled.
    driver.Menu(ID_DELETE_JOINT);
    platform::UiDriverScope scope(&driver);
    ASSERT_TRUE(platform::user::RightClickTreeItem(f.Page(), CBodyTreeView::kTreeControl,
                                                   f.ItemOf(document, PairNamed(document, L"LowerRotation"))));
    EXPECT_EQ(PairNamed(document, L"LowerRotation"), nullptr);
    // Searched for in the whole log, since a right click also leaves a refresh of the items there,
    // {0, 1, 0}.
    EXPECT_NE(std::find(f.page.refreshes.begin(), f.page.refreshes.end(), std::array<int, 3>{1, 0, 0}),
              f.page.refreshes.end());
    // With the group present, equal positions mean that the longer text starts right at "Joints(".
    // Its last parenthesis closes the group straight after UpperRotation, so no second joint can
    // be left in it.
    EXPECT_EQ(Utf8(f.Items()).find("Joints(UpperRotation(Base (ConnectionPoint1) Upper (ConnectionPoint2)))"), 
              Utf8(f.Items()).find("Joints("));
}

}  // namespace body_tree_view_test
