// The joint editor's data on the double pendulum and on a slider crank
// built the same way: new names, deletion, connections, the scene
// selection, the checks at OK and what Apply (or dropping the data)
// leaves in the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/Joint3DData.h"
#include "multibody/JointEditorData.h"

namespace joint_editor_data_test {

using dialog_test::Pendulum;

// Each test loads a JointEditorData from a small model and acts as the editor's window would: it
// sets the public indices for joint, body or hinge point and, where the choice has to take effect,
// calls the matching Changed method. That method carries the choice into the edited copy and
// brings the indices back in line with it. The model's joints change only at Apply, with
// CheckBeforeApply run first where names or connections may be refused. Several tests keep the
// data in an inner block, so that its destructor has run before the model is examined.
std::wstring Str(const MyString& s) { return s.Text(); }

// Reads the edited copies, so renames and additions not yet applied are included; ModelJointNames
// reads the model itself.
std::vector<std::wstring> Names(const JointEditorData& data) {
    std::vector<std::wstring> out;
    for (int i = 0; i < data.GetJoints().GetCount(); ++i)
        out.push_back(Str(data.GetJoints()[i]->GetName()));
    return out;
}

// With no current joint the result is an empty string.
std::wstring CurrentName(const JointEditorData& data) {
    MyString name;
    data.GetCurrentName(name);
    return Str(name);
}

// Shows what Apply really left in the model. The tests rely on the order of CollectJoints, in
// which a new joint follows the existing ones.
std::vector<std::wstring> ModelJointNames(BodyEditor& model) {
    MyArray<Joint3D*> joints;
    model.CollectJoints(joints);
    std::vector<std::wstring> out;
    for (int i = 0; i < joints.GetCount(); ++i)
        out.push_back(Str(joints[i]->GetName()));
    return out;
}

// A slider crank on the pendulum's helpers: Base - Crank - Rod - Slider,
// the slider also on Base.
struct SliderCrank : Pendulum {
    SliderCrank() {
        // The pendulum's links serve as crank and rod.
        upper->SetName(MyString(L"Crank"));
        lower->SetName(MyString(L"Rod"));
        slider = AddBody(L"Body3", L"Slider");
        // J3 closes the loop Base - Crank - Rod - Slider - Base with a translation; J4 takes the
        // default type of AddJoint. Adding J3 before J4 gives the order the loading test expects.
        j3 = AddJoint(base, slider, L"KP2", L"J3", kPureTranslationJoint);
        j4 = AddJoint(lower, slider, L"KP3", L"J4");
    }
    Body3D* slider;
    Joint3D* j3;
    Joint3D* j4;
};

TEST(JointEditorData, LoadsCopiesInModelOrderWithTheFirstCurrent) {
    SliderCrank p;
    JointEditorData data(&p.editor);
    EXPECT_EQ((std::vector<std::wstring>{L"J1", L"J2", L"J3", L"J4"}), Names(data));
    EXPECT_EQ(0, data.currentJoint);
    // Pointers are compared here: each copy remembers the very joint it will write to.
    EXPECT_EQ(p.j1, data.GetJoints()[0]->GetEditedJoint());
    EXPECT_EQ(4, data.GetBodies().GetCount());
    // body1 and body2 are indices into GetBodies(), with -1 for no body.
    EXPECT_EQ(0, data.body1);  // Base
    EXPECT_EQ(1, data.body2);  // Crank
    // Crank's hinge points: J1's H2, J2's H1 and its Tip, in the body's order.
    EXPECT_EQ(3, data.GetHingeNames2().GetCount());
    EXPECT_EQ(L"H2", Str(*data.GetHingeNames2()[data.hinge2]));
}

TEST(JointEditorData, NewJointsTakeTheFirstFreeNumber) {
    Pendulum p;
    // With 1 and 3 taken, the first new joint fills the gap as Joint2 and the next becomes Joint4.
    // The number is searched for among the names in use, not derived from the count of joints,
    // which would give Joint3 here.
    p.j1->SetName(MyString(L"Joint1"));
    p.j2->SetName(MyString(L"Joint3"));
    JointEditorData data(&p.editor);
    data.AddJoint();
    EXPECT_EQ(2, data.currentJoint);
    EXPECT_EQ(L"Joint2", CurrentName(data));
    EXPECT_EQ(L"Joint2", Str(data.GetJoints()[2]->GetIDText()));
    data.AddJoint();
    EXPECT_EQ((std::vector<std::wstring>{L"Joint1", L"Joint3", L"Joint2", L"Joint4"}), Names(data));
    EXPECT_EQ(3, data.currentJoint);
    // A new joint shows no bodies.
    EXPECT_EQ(-1, data.body1);
    EXPECT_EQ(-1, data.body2);
}

TEST(JointEditorData, DeletingMovesTheCurrentJoint) {
    Pendulum p;
    JointEditorData data(&p.editor);
    data.currentJoint = 1;
    // Assigning the index alone does not refresh the body and hinge choices; this call does.
    data.CurrentJointChanged();
    data.DeleteCurrentJoint();
    EXPECT_EQ(0, data.currentJoint) << "the last deleted: the one before";
    EXPECT_EQ(L"J1", CurrentName(data));
    data.DeleteCurrentJoint();
    EXPECT_EQ(-1, data.currentJoint) << "the only one deleted: none";
    EXPECT_EQ(L"", CurrentName(data));
    EXPECT_EQ(-1, data.body1);
    EXPECT_EQ(0, data.GetHingeNames1().GetCount());
    // Deleted joints wait in this list until Apply takes them out of the model.
    EXPECT_EQ(2, data.GetDeletedJoints().GetCount());
    data.DeleteCurrentJoint();  // nothing left: nothing happens
    // Without a current joint there is no copy to rename, so the call has to return without
    // touching anything.
    data.SetCurrentName(MyString(L"X"));
    EXPECT_EQ(2, data.GetDeletedJoints().GetCount());

    // Deleting a middle one keeps the index, now naming the next.
    SliderCrank s;
    JointEditorData more(&s.editor);
    more.currentJoint = 1;
    // Works from currentJoint directly, so no CurrentJointChanged is needed first. J2 goes, and J3
    // moves down into index 1.
    more.DeleteCurrentJoint();
    EXPECT_EQ(1, more.currentJoint);
    EXPECT_EQ(L"J3", CurrentName(more));
}

TEST(JointEditorData, ApplyRemovesDeletedJointsWithTheirSceneObjects) {
    Pendulum p;
    {
        JointEditorData data(&p.editor);
        data.currentJoint = 1;
        data.DeleteCurrentJoint();
        EXPECT_EQ(1, data.Apply());
        // Once Apply has removed the joints from the model, the list must not go on holding them.
        EXPECT_EQ(0, data.GetDeletedJoints().GetCount());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"J1"}), ModelJointNames(p.model));
    // KP1 has to go with J2, while KP0 of the remaining J1 must survive.
    EXPECT_EQ(nullptr, p.model.FindSceneObject(MyString(L"KP1")));
    EXPECT_NE(nullptr, p.model.FindSceneObject(MyString(L"KP0")));
    // The shortened pendulum must still build, so nothing needed by J1 went with the deleted
    // joint.
    EXPECT_EQ(1, p.Build());
}

TEST(JointEditorData, AddedAndDeletedLeavesNoTraceAndDroppingChangesNothing) {
    Pendulum p;
    // The model written as text; comparing it later catches a change in whatever that text covers,
    // not just in the joints.
    const std::wstring before = p.Text();
    {
        JointEditorData data(&p.editor);
        data.AddJoint();
        // Giving the new joint a body first makes it hold a hinge point, so the deletion has more
        // to undo than a bare joint.
        data.body2 = 2;
        data.Body2Changed();
        data.DeleteCurrentJoint();
        EXPECT_EQ(1, data.Apply());
    }
    EXPECT_EQ(before, p.Text());
    // Joint1 is the name the new joint had, as J1 and J2 leave the number 1 free.
    EXPECT_EQ(nullptr, p.model.FindSceneObject(MyString(L"Joint1")));
    {
        // Adds, deletes, renames and new connections, then no Apply.
        JointEditorData data(&p.editor);
        data.SetCurrentName(MyString(L"Renamed"));
        data.body2 = 2;
        data.Body2Changed();
        data.AddJoint();
        data.body1 = 0;
        data.Body1Changed();
        // Index 1 is J2, a joint of the model, unlike the new joint that AddJoint had just made
        // current. The block thus ends with a rename, a new connection, an addition and a deletion
        // all pending.
        data.currentJoint = 1;
        data.DeleteCurrentJoint();
    }
    EXPECT_EQ(before, p.Text());
}

TEST(JointEditorData, BodyAndHingeChoices) {
    Pendulum p;
    // Added before the data is built, so that the data's list of bodies contains it.
    Body3D* bare = p.AddBody(L"Body3", L"Bare");
    JointEditorData data(&p.editor);
    Joint3DData* copy = data.GetJoints()[0];
    HingePoint3D* first = copy->GetHingePointList()[0];

    // Body 1's own body: nothing changes, not even the hinge index.
    data.hinge1 = 5;
    // The 5 just put into hinge1 is a mark. A reload of the choices would replace it, so finding
    // it afterwards shows that Body1Changed left early.
    data.body1 = 0;
    data.Body1Changed();
    EXPECT_EQ(first, copy->GetHingePointList()[0]);
    EXPECT_EQ(5, data.hinge1);

    // A body without hinge points is refused and shown as before.
    data.body1 = data.GetBodies().Find(bare);
    data.Body1Changed();
    EXPECT_EQ(first, copy->GetHingePointList()[0]);
    EXPECT_EQ(0, data.body1);

    // Another body: its first hinge point; another hinge point of it.
    data.body2 = 2;  // Lower
    data.Body2Changed();
    EXPECT_EQ(p.lower, copy->GetHingePointList()[1]->GetBody());
    EXPECT_EQ(2, data.body2);
    // Tip is the last of Lower's hinge points, whereas Body2Changed had chosen the first.
    data.hinge2 = data.GetHingeNames2().GetCount() - 1;
    data.HingePoint2Changed();
    EXPECT_EQ(p.lowerTip, copy->GetHingePointList()[1]);
    EXPECT_EQ(L"Tip", Str(*data.GetHingeNames2()[data.hinge2]));
    // An index outside the hinge points changes nothing.
    data.hinge2 = 99;
    data.HingePoint2Changed();
    EXPECT_EQ(p.lowerTip, copy->GetHingePointList()[1]);

    // A new joint given only body 2: an open first point.
    data.AddJoint();
    data.body2 = 1;
    data.Body2Changed();
    Joint3DData* added = data.GetJoints()[data.currentJoint];
    // Choosing one body creates both places, and the one still open holds null. Code that walks
    // this list has to allow for that.
    ASSERT_EQ(2, added->GetHingePointList().GetCount());
    EXPECT_EQ(nullptr, added->GetHingePointList()[0]);
    EXPECT_EQ(p.upper, added->GetHingePointList()[1]->GetBody());
    EXPECT_EQ(-1, data.body1);
    EXPECT_EQ(-1, data.hinge1);
    EXPECT_EQ(1, data.body2);
    // Body 1 and hinge 1 choices on the open point.
    data.body1 = 0;
    data.Body1Changed();
    EXPECT_EQ(p.base, added->GetHingePointList()[0]->GetBody());
    EXPECT_EQ(0, data.body1);
}

// A body's first hinge point may be another joint's: the joint that chose
// it is connected there at OK, and the other joint keeps its point.
TEST(JointEditorData, AHingePointOfAnotherJointStaysWithIt) {
    for (bool newJoint : {false, true}) {
        SCOPED_TRACE(newJoint ? "a new joint" : "an edited joint");
        Pendulum p;
        // Lower's first hinge point is J2's "H2"; Base's is J1's "H1".
        HingePoint3D* held = p.j2->GetHingePointList()[1];
        HingePoint3D* base = p.j1->GetHingePointList()[0];
        // Three different values that binary floating point holds exactly, so the new point can be
        // compared with EXPECT_EQ and swapped axes would show.
        GLPosition where;
        where.Set(0.25, -0.5, 0.75);
        held->SetPosition(where);
        held->PlaceAtStoredPose();
        // The joint to examine after Apply; for a new joint it is replaced by the one found in the
        // model.
        Joint3D* joint = p.j1;
        {
            JointEditorData data(&p.editor);
            if (newJoint) {
                data.AddJoint();
                data.body1 = data.GetBodies().Find(p.base);
                data.Body1Changed();
            } else {
                data.currentJoint = 0;
            }
            data.body2 = data.GetBodies().Find(p.lower);
            data.Body2Changed();
            // Until OK the copy refers to J2's own point. The separate point comes into being only
            // during the calls below.
            ASSERT_EQ(held, data.GetJoints()[data.currentJoint]->GetHingePointList()[1]);
            MyString error;
            int bad = 0;
            ASSERT_EQ(1, data.CheckBeforeApply(error, bad)) << Str(error);
            ASSERT_EQ(1, data.Apply());
        }
        if (newJoint) {
            MyArray<Joint3D*> joints;
            p.model.CollectJoints(joints);
            ASSERT_EQ(3, joints.GetCount());
            // J1 and J2 keep the first two places, so the added joint is at index 2.
            joint = joints[2];
        }
        // Owner, body and the body's list must still agree for both points. Base's point matters
        // in the new joint case, where body 1 also chose a first hinge point that belongs to J1.
        for (auto [point, owner, body] : {std::tuple{held, p.j2, p.lower}, std::tuple{base, p.j1, p.base}}) {
            EXPECT_EQ(owner, point->GetKinematicPair());
            EXPECT_EQ(body, point->GetBody());
            EXPECT_NE(-1, body->GetHingePointList().Find(point));
        }
        EXPECT_EQ(held, p.j2->GetHingePointList()[1]);
        HingePoint3D* own = joint->GetHingePointList()[1];
        // The connecting joint gets a point of its own on the same body and at the same position,
        // so moving or deleting one joint's point does not take the other's.
        EXPECT_NE(held, own);
        EXPECT_EQ(joint, own->GetKinematicPair());
        EXPECT_EQ(p.lower, own->GetBody());
        EXPECT_EQ(0.25, own->GetPositionRef().GetX());
        EXPECT_EQ(-0.5, own->GetPositionRef().GetY());
        EXPECT_EQ(0.75, own->GetPositionRef().GetZ());
        EXPECT_EQ(p.base, joint->GetHingePointList()[0]->GetBody());
        EXPECT_EQ(1, p.Build());
    }
}

TEST(JointEditorData, TheSceneSelectionShowsTheCurrentJoint) {
    Pendulum p;
    JointEditorData data(&p.editor);
    auto selected = [&] {
        std::vector<GLBasicObject*> out;
        const GLObjectList& list = p.scene->GetSelection(0);
        for (int i = 0; i < list.GetCount(); ++i)
            out.push_back(list[i]);
        // Both sides are sorted by address, so the order of selection does not matter.
        std::sort(out.begin(), out.end());
        return out;
    };
    auto expected = [](std::vector<GLBasicObject*> objects) {
        std::sort(objects.begin(), objects.end());
        return objects;
    };
    const MyArray<HingePoint3D*>& h1 = p.j1->GetHingePointList();
    // Five objects for a connected joint: the joint, its two hinge points and their two bodies.
    EXPECT_EQ(expected({p.j1->GetMainGLObject(), h1[0]->GetMainGLObject(), h1[1]->GetMainGLObject(),
                        p.base->GetMainGLObject(), p.upper->GetMainGLObject()}),
              selected());
    data.currentJoint = 1;
    data.CurrentJointChanged();
    const MyArray<HingePoint3D*>& h2 = p.j2->GetHingePointList();
    EXPECT_EQ(expected({p.j2->GetMainGLObject(), h2[0]->GetMainGLObject(), h2[1]->GetMainGLObject(),
                        p.upper->GetMainGLObject(), p.lower->GetMainGLObject()}),
              selected());
    // A new joint without connections: nothing; given body 2: its point and body.
    data.AddJoint();
    EXPECT_TRUE(selected().empty());
    data.body2 = 2;
    data.Body2Changed();
    Joint3DData* added = data.GetJoints()[2];
    // The joint's own object is not expected here: with a single connection just the point and its
    // body are selected.
    EXPECT_EQ(expected({added->GetHingePointList()[1]->GetMainGLObject(), p.lower->GetMainGLObject()}), selected());
}

// A new joint between the free hinge points "Tip" of Upper and Lower, as
// the lists choose them: the body, then its last hinge point.
void ConnectTips(JointEditorData& d) {
    d.AddJoint();
    d.body1 = 1;
    d.Body1Changed();
    // Body1Changed must come first, because it fills the hinge names for the new body and chooses
    // its first point. Only then does the last index name Tip, and HingePoint1Changed carries it
    // into the copy.
    d.hinge1 = d.GetHingeNames1().GetCount() - 1;
    d.HingePoint1Changed();
    d.body2 = 2;
    d.Body2Changed();
    d.hinge2 = d.GetHingeNames2().GetCount() - 1;
    d.HingePoint2Changed();
}

struct CheckCase {
    const char* what;
    // Runs between loading the data and the check, and changes the data as a user would.
    std::function<void(Pendulum&, JointEditorData&)> act;
    std::wstring error;  // empty: accepted
    // Index of the copy to blame, or -1 when the check accepts.
    int badJoint;
};

TEST(JointEditorData, NamesAndConnectionsAreCheckedBeforeAnythingIsWritten) {
    // Names are judged as the set that Apply would leave, not one by one against the model: J1 and
    // J2 may swap, and a deleted joint's name may be used again. Of two copies with one name the
    // later is reported, so both "Same" copies give index 1. Bodies share the name space, hence
    // the refusal of "Upper".
    const CheckCase cases[] = {
        {"unchanged", [](Pendulum&, JointEditorData&) {}, L"", -1},
        {"swapped names",
         [](Pendulum&, JointEditorData& d) {
             d.GetJoints()[0]->SetName(MyString(L"J2"));
             d.GetJoints()[1]->SetName(MyString(L"J1"));
         },
         L"", -1},
        {"trimmed name",
         [](Pendulum&, JointEditorData& d) { d.GetJoints()[1]->SetName(MyString(L"  Knee ")); }, L"", -1},
        {"empty name", [](Pendulum&, JointEditorData& d) { d.GetJoints()[1]->SetName(MyString(L"")); },
         L"The given name is empty", 1},
        {"invalid name", [](Pendulum&, JointEditorData& d) { d.GetJoints()[0]->SetName(MyString(L"1st")); },
         L"Illegal name: 1st\nFirst character must be in range [a..z] or [A..Z]", 0},
        {"a body's name", [](Pendulum&, JointEditorData& d) { d.GetJoints()[1]->SetName(MyString(L"Upper")); },
         L"Error: Duplicate Name Found: \"Upper\"", 1},
        {"two copies renamed to one name",
         [](Pendulum&, JointEditorData& d) {
             d.GetJoints()[0]->SetName(MyString(L"Same"));
             d.GetJoints()[1]->SetName(MyString(L"Same"));
         },
         L"Error: Duplicate Name Found: \"Same\"", 1},
        {"a new joint with an old name",
         [](Pendulum&, JointEditorData& d) {
             // Connected first, so that the duplicate name is the only thing to refuse.
             ConnectTips(d);
             d.SetCurrentName(MyString(L"J2"));
         },
         L"Error: Duplicate Name Found: \"J2\"", 2},
        {"a deleted joint's name is free",
         [](Pendulum&, JointEditorData& d) {
             // J1 is current after loading. Deleting it moves J2 to index 0 and makes it current,
             // so the rename below gives J2 the freed name.
             d.DeleteCurrentJoint();
             d.SetCurrentName(MyString(L"J1"));
         },
         L"", -1},
        {"a new joint unconnected", [](Pendulum&, JointEditorData& d) { d.AddJoint(); },
         L"Joint Joint1 needs two connection points on bodies.", 2},
        {"a new joint with body 2 only",
         [](Pendulum&, JointEditorData& d) {
             // One connection is refused with the same message as none. The index is 2 because the
             // new copy follows the pendulum's two.
             d.AddJoint();
             d.body2 = 2;
             d.Body2Changed();
         },
         L"Joint Joint1 needs two connection points on bodies.", 2},
        {"a new joint connected", [](Pendulum&, JointEditorData& d) { ConnectTips(d); }, L"", -1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        Pendulum p;
        const std::wstring before = p.Text();
        JointEditorData data(&p.editor);
        c.act(p, data);
        MyString error;
        // Neither a joint index nor -1, so the accepted cases show that the check sets this
        // argument on success too.
        int bad = -5;
        const int ok = data.CheckBeforeApply(error, bad);
        EXPECT_EQ(c.error.empty() ? 1 : 0, ok);
        EXPECT_EQ(c.error, Str(error));
        EXPECT_EQ(c.badJoint, bad);
        // Apply is called only after an accepted check; a refused one must leave the model's text
        // as it was.
        if (!ok) {
            EXPECT_EQ(before, p.Text()) << "nothing written";
            continue;
        }
        EXPECT_EQ(1, data.Apply());
    }
}

TEST(JointEditorData, ApplyWritesRenamesAndNewJoints) {
    Pendulum p;
    {
        JointEditorData data(&p.editor);
        // The swap passes through a state in which both joints would share a name, so Apply has to
        // cope with writing one before the other.
        data.GetJoints()[0]->SetName(MyString(L"J2"));
        data.GetJoints()[1]->SetName(MyString(L"J1"));
        ConnectTips(data);
        MyString error;
        int bad = 0;
        ASSERT_EQ(1, data.CheckBeforeApply(error, bad)) << Str(error);
        EXPECT_EQ(1, data.Apply());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"J2", L"J1", L"Joint1"}), ModelJointNames(p.model));
    // The second joint is still the object p.j2, although it now bears the name J1: names moved,
    // joints did not.
    EXPECT_EQ(p.j2, [&] {
        MyArray<Joint3D*> joints;
        p.model.CollectJoints(joints);
        return joints[1];
    }()) << "the copies write into their own joints";
    MyArray<Joint3D*> joints;
    p.model.CollectJoints(joints);
    ASSERT_EQ(3, joints.GetCount());
    const MyArray<HingePoint3D*>& points = joints[2]->GetHingePointList();
    ASSERT_EQ(2, points.GetCount());
    ASSERT_NE(nullptr, points[0]);
    // The Tip points belonged to no joint, so the new joint takes these very objects. A point held
    // by another joint is replaced by a new one instead.
    EXPECT_EQ(p.upperTip, points[0]);
    EXPECT_EQ(p.lowerTip, points[1]);
    EXPECT_EQ(p.upper, points[0]->GetBody());
    EXPECT_EQ(p.lower, points[1]->GetBody());
    EXPECT_NE(std::wstring::npos, p.Text().find(L"Joint1"));
}

TEST(JointEditorData, WithoutModelNothingHappens) {
    // The cast gives the null a type, which settles the constructor to call.
    JointEditorData data(static_cast<BodyEditor*>(nullptr), nullptr);
    // Reload and Apply report 0 when there is no model, where a successful Apply reports 1. The
    // edits between them must return without adding a joint or moving currentJoint from -1.
    EXPECT_EQ(0, data.Reload());
    data.AddJoint();
    data.DeleteCurrentJoint();
    data.Body1Changed();
    EXPECT_EQ(0, data.GetJoints().GetCount());
    EXPECT_EQ(0, data.Apply());
    EXPECT_EQ(-1, data.currentJoint);
}

}  // namespace joint_editor_data_test
