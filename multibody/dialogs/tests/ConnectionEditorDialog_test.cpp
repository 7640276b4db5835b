// The connection editor run as a person runs it, through the editor's dialog
// table as the editing interface opens it: the free points listed sorted
// with their own working values, the initial joint value in the model's
// angle unit, the labels of a port connection, the display aids and what OK
// and Cancel leave in the scene, the pose dialogs, and the connections made
// in an empty model in each of the three forms through the editing
// interface's connection operations.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/ConnectionEditorDialog.h"
#include "multibody/EditorDialogs.h"
#include "multibody/OrientationDialog.h"
#include "multibody/Port3D.h"
#include "multibody/PositionDialog.h"
#include "multibody/Spring3D.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLMesh.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace connection_dialog_test {

using Dialog = CConnectionEditorDialog;
using Step = platform::ScriptedUiDriver::Step;

// Every script in these tests is queued under this caption, by RunConnection as well as by
// EmptyModel::Run, so a change of the dialog's title has to be made here too.
const wchar_t kCaption[] = L"Create Connection";
constexpr double kPi = 3.14159265358979323846;

// Reads the rows from the list box itself, in the order shown, so a comparison with the result
// checks the sorting as well as the contents. An empty list gives an empty vector.
std::vector<std::wstring> ListedPoints(HWND d) {
    HWND list = GetDlgItem(d, Dialog::kPointList);
    std::vector<std::wstring> names;
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Only the length of this string is used. LB_GETTEXTLEN leaves out the terminating null,
        // which LB_GETTEXT writes as well, so the buffer below is one character longer: "Zeta" has
        // length 4 and needs 5.
        std::wstring text(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)), L'\0');
        std::vector<wchar_t> buffer(text.size() + 1);
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer.data()));
        names.push_back(buffer.data());
    }
    return names;
}

// With no row selected LB_GETCURSEL gives LB_ERR, which is -1, so the result is either a row
// counted from 0 or -1.
int SelectedRow(HWND d) { return static_cast<int>(SendMessage(GetDlgItem(d, Dialog::kPointList), LB_GETCURSEL, 0, 0)); }

// A person's click on a check box: it flips, then its handler runs.
void Tick(HWND d, int id) { user::Click(d, id); }

// Passes a null object through as null. The callers here use the result without testing it, so
// what they hand in must exist and be a mesh.
GLMesh* MeshOf(GLBasicObject* object) { return object ? object->AsMesh() : nullptr; }

// The pendulum with a joint "Free" whose two points lie on no body: "Zeta",
// first in the joint's list, at (1, 2, 3), and "Alpha" at (0.5, 0, 0)
// turned a quarter about z. The upper link stands at (0, 0, 1) with alpha
// 0.8; the joint's scene object carries a sphere as its representation.
struct ConnectionScene : dialog_test::Pendulum {
    ConnectionScene() {
        // This offset separates scene coordinates from coordinates on the upper link. A point at
        // (1, 2, 3) in the scene reads (1, 2, 3 - 1) = (1, 2, 2) once expressed on the link, which
        // is the shape of the expected texts in the tests below.
        upper->GetMainGLObject()->GetPosition().Set(0, 0, 1);
        MeshOf(upper->GetMainGLObject())->GetColorValue().GetAlpha()->SetValue(0.8);
        zeta = FreePoint(L"Zeta", 1, 2, 3);
        alpha = FreePoint(L"Alpha", 0.5, 0, 0);
        alpha->GetMainGLObject()->GetOrientation().GetAngles().Set(0, 0, kPi / 2);
        // The angles are written through the reference that GetAngles returns, so the matrix is
        // brought into line with them by this separate call.
        alpha->GetMainGLObject()->GetOrientation().ComputeMatrix();
        // Zeta is passed before Alpha on purpose for the tests: the joint's own order is then the
        // reverse of the alphabetical one, and a list filled without sorting would be noticed.
        free = new Joint3D(&model, MyString(L"KP2"), MyString(L"Free"), zeta, alpha, Frame(L"KP2"));
        free->SetJointType(kPureRotationJoint);
        // The sphere hangs under the joint's main object and is also registered with the joint by
        // AddGLObject. ViewOf later reads the joint's transparency from this sphere, not from the
        // main object.
        representation = new GLSphere(scene, free->GetMainGLObject());
        free->AddGLObject(representation);
        model.AppendKinematicPair(free);
    }
    HingePoint3D* FreePoint(const wchar_t* name, double x, double y, double z) {
        GLBasicObject* frame = Frame(std::wstring(L"KP2\\") + name);
        frame->GetPosition().Set(x, y, z);
        // The cast picks the constructor that takes a pair; a bare nullptr would fit the one
        // taking a port equally well. The null owner is given because the joint is only built
        // afterwards, from the finished points.
        auto* point = new HingePoint3D(&model, static_cast<KinematicPair3D*>(nullptr), frame);
        point->SetName(MyString(name));
        return point;
    }
    // A port "P1" whose point "PortPoint" lies on no body, at (0, 3, 0).
    Port3D* AddPort(int type) {
        // The port's frame has to exist before the point's, which is made as its child, and the
        // point is handed to the port before the port joins the model. No body is set at any
        // stage, so the point counts as free when the dialog opens.
        auto* made = new Port3D(&model);
        made->SetName(MyString(L"P1"));
        made->SetPortType(type);
        GLBasicObject* frame = Frame(L"Port0");
        made->SetMainGLObject(frame, 0);
        GLBasicObject* pointFrame = Frame(L"Port0\\Hinge0", frame);
        pointFrame->GetPosition().Set(0, 3, 0);
        auto* point = new HingePoint3D(&model, made, pointFrame);
        point->SetName(MyString(L"PortPoint"));
        made->SetHingePoint(point);
        model.AppendPort(made);
        return made;
    }
    Joint3D* free;
    HingePoint3D* zeta;
    HingePoint3D* alpha;
    GLBasicObject* representation;
};

// What a finished run leaves for the test to judge: the value returned by the dialog table, and
// the texts of the message boxes in the order they appeared.
struct DialogRun {
    int result = 0;
    std::vector<std::wstring> boxes;
};

// Runs the dialog table's entry as the editing interface does, with the
// steps for "Create Connection" and the nested dialogs' scripts after it.
DialogRun RunConnection(dialog_test::Pendulum& p, int form, Primitive3DObject* first, Primitive3DObject* second,
              std::vector<Step> steps, const std::function<void(platform::ScriptedUiDriver&)>& nested = nullptr,
              int boxes = 0) {
    // The order of the two elements depends on the form: the callers pass the body and then the
    // pair for kElementAndPair, but the port and then the body for kPortAndBody.
    multibody::EditorDialogCall call;
    call.editor = &p.editor;
    call.element = first;
    call.second = second;
    call.flag = form;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCaption, std::move(steps));
    if (nested) nested(driver);
    // Each expected message box gets one queued answer. A test that provokes a box passes its
    // number in boxes; the default of 0 queues none.
    for (int i = 0; i < boxes; ++i)
        driver.MessageBox(IDOK);
    DialogRun run;
    {
        // The driver stands in for the user only within this block. All scripts are queued before
        // it, since RunEditorDialog returns only after the dialog has closed.
        platform::UiDriverScope scope(&driver);
        run.result = multibody::RunEditorDialog(multibody::EditorDialog::ConnectionEditor, call);
    }
    // Problems are reported as non-fatal failures, so the caller still receives the run and its
    // own expectations are checked too.
    for (const std::wstring& problem : driver.Problems())
        ADD_FAILURE() << std::string(problem.begin(), problem.end());
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back(event.text);
    return run;
}

// Compares the position the point itself stores, not a scene position. After OK this is relative
// to the body it was attached to: Zeta, placed at (1, 2, 3) in the scene, is expected as (1, 2, 2)
// on the upper link.
void ExpectPosition(const HingePoint3D* point, double x, double y, double z) {
    GLPosition position;
    point->GetPosition(position);
    EXPECT_NEAR(x, position.GetX(), 1e-12);
    EXPECT_NEAR(y, position.GetY(), 1e-12);
    EXPECT_NEAR(z, position.GetZ(), 1e-12);
}

TEST(ConnectionEditorDialog, ListsTheFreePointsSortedEachWithItsOwnPose) {
    struct Case {
        const char* what;
        bool zetaAttached;
        std::vector<std::wstring> listed;
        // The texts shown for each listed point, in list order.
        std::vector<std::wstring> positions;
    } cases[] = {
        {"two free points", false, {L"Alpha", L"Zeta"}, {L"[0.5, 0, -1] {m}", L"[1, 2, 2] {m}"}},
        {"one attached already", true, {L"Alpha"}, {L"[0.5, 0, -1] {m}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionScene p;
        // Giving Zeta a body before the dialog opens takes it out of the free points, so only
        // Alpha may be listed although the joint still holds both.
        if (c.zetaAttached) p.zeta->SetBody(p.lower);
        std::vector<std::wstring> listed, positions, orientations;
        // A start value that SelectedRow cannot return, as it gives -1 at the lowest. If the steps
        // did not run, the expectation of row 0 fails instead of passing by accident.
        int firstSelected = -2;
        std::wstring element, pairName;
        const DialogRun run = RunConnection(p, Dialog::kElementAndPair, p.upper, p.free, {[&](HWND d) {
            listed = ListedPoints(d);
            firstSelected = SelectedRow(d);
            element = user::Text(d, Dialog::kElementName);
            pairName = user::Text(d, Dialog::kPairName);
            // Walks the rows from top to bottom and leaves the last one selected, and that is the
            // point OK attaches: Zeta in row 1 when both are free, Alpha in row 0 when Zeta is
            // taken.
            for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
                user::SelectListBoxItem(d, Dialog::kPointList, row);
                positions.push_back(user::Text(d, Dialog::kPositionText));
                orientations.push_back(user::Text(d, Dialog::kOrientationText));
            }
            user::Click(d, IDOK);
        }});
        EXPECT_EQ(IDOK, run.result);
        EXPECT_EQ(c.listed, listed);
        EXPECT_EQ(0, firstSelected);
        EXPECT_EQ(L"Upper", element);
        EXPECT_EQ(L"Free", pairName);
        EXPECT_EQ(c.positions, positions);
        // Alpha's quarter turn in the model's degrees.
        ASSERT_FALSE(orientations.empty());
        EXPECT_NE(std::wstring::npos, orientations[0].find(L"90")) << orientations[0];
        // Alpha is turned and Zeta is not, so equal texts would mean that the two rows share one
        // set of values. With a single row there is nothing to compare.
        if (orientations.size() > 1) {
            EXPECT_NE(orientations[0], orientations[1]);
        }
        // OK attaches the last point selected at its own pose.
        HingePoint3D* chosen = c.zetaAttached ? p.alpha : p.zeta;
        EXPECT_EQ(p.upper, chosen->GetBody());
        if (c.zetaAttached) {
            ExpectPosition(p.alpha, 0.5, 0, -1);
            EXPECT_EQ(p.lower, p.zeta->GetBody());
        } else {
            ExpectPosition(p.zeta, 1, 2, 2);
            EXPECT_EQ(nullptr, p.alpha->GetBody());
        }
    }
}

// The rows vary the joint type and the model's angle type, where 0 is radians, 1 degrees and 2
// grads. For 0.5 rad the box should show 0.5 * 180 / pi = 28.6479 in degrees and 0.5 * 200 / pi =
// 31.831 in grads.
TEST(ConnectionEditorDialog, ShowsTheInitialValueInTheModelsUnitAndStoresRadians) {
    struct Case {
        const char* what;
        std::function<KinematicPair3D*(ConnectionScene&)> pair;
        int angleType;
        double stored;
        bool unitShown;
        std::wstring unit;
        bool enabled;
        double shown;
        double after;
    } cases[] = {
        {"rotation in degrees",
         [](ConnectionScene& p) { return p.free; }, 1, 0.5, true, L"{Degrees}", true, 28.6479, 0.5},
        {"rotation in grads",
         [](ConnectionScene& p) { return p.free; }, 2, 0.5, true, L"{Grads}", true, 31.831, 0.5},
        {"screw in radians",
         [](ConnectionScene& p) {
             p.free->SetJointType(kScrewJoint);
             return p.free;
         },
         0, 0.5, true, L"{Radians}", true, 0.5, 0.5},
        {"translation",
         [](ConnectionScene& p) {
             p.free->SetJointType(kPureTranslationJoint);
             return p.free;
         },
         1, 0.3, false, L"", true, 0.0, 0.3},
        {"spring",
         [](ConnectionScene& p) {
             // The spring gets two free points of its own because OK is refused when no point is
             // selected, and this test closes the dialog with OK in every row.
             auto* spring = new Spring3D(&p.model, MyString(L"KP3"), MyString(L"Coil"), p.FreePoint(L"S1", 0, 0, 0),
                                         p.FreePoint(L"S2", 0, 0, 0), p.Frame(L"KP3"));
             p.model.AppendKinematicPair(spring);
             return spring;
         },
         1, 0.0, false, L"", false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionScene p;
        p.model.SetAngleType(c.angleType);
        KinematicPair3D* pair = c.pair(p);
        MyArray<double> values;
        // Kind 0 marks the pairs that are a Joint3D, and the static_cast below is valid only for
        // those. The spring skips this step and the later checks of stored values.
        if (pair->GetPairKind() == 0) {
            values.Add(c.stored);
            static_cast<Joint3D*>(pair)->SetInitialValues(values);
        }
        MyArray<double> before;
        if (pair->GetPairKind() == 0) static_cast<Joint3D*>(pair)->GetInitialValues(before);
        std::wstring shown, unit, orientation;
        bool unitVisible = false, enabled = false, groupVisible = false;
        const DialogRun run = RunConnection(p, Dialog::kElementAndPair, p.upper, pair, {[&](HWND d) {
            shown = user::Text(d, Dialog::kInitialValue);
            unit = user::Text(d, Dialog::kUnit);
            unitVisible = user::IsVisible(d, Dialog::kUnit);
            enabled = user::IsEnabled(d, Dialog::kInitialValue);
            groupVisible = user::IsVisible(d, Dialog::kInitialGroup);
            // Alpha, turned a quarter, is the first listed of the joints.
            orientation = user::Text(d, Dialog::kOrientationText);
            user::Click(d, IDOK);
        }});
        EXPECT_EQ(IDOK, run.result);
        // The text is parsed, so the number of digits shown is left open within 1e-4. std::stod
        // throws on text without a number, so even the spring's disabled box has to hold one.
        EXPECT_NEAR(c.shown, std::stod(shown), 1e-4) << shown;
        EXPECT_EQ(c.unitShown, unitVisible);
        if (c.unitShown) {
            EXPECT_EQ(c.unit, unit);
        }
        EXPECT_EQ(c.enabled, enabled);
        EXPECT_TRUE(groupVisible);
        if (pair->GetPairKind() == 0 && !c.unitShown) {
            // No angle coordinate: the orientation's angles in radians,
            // without a unit.
            EXPECT_NE(std::wstring::npos, orientation.find(L"1.5708")) << orientation;
            EXPECT_EQ(std::wstring::npos, orientation.find(L"{")) << orientation;
        }
        if (pair->GetPairKind() == 0) {
            MyArray<double> after;
            static_cast<Joint3D*>(pair)->GetInitialValues(after);
            // Has to stop the test on failure, because the next line reads element 0. One value
            // went in, so exactly one must come out.
            ASSERT_EQ(1, after.GetCount());
            // Much tighter than the check of the text. Reading 28.6479 degrees back as radians
            // would miss 0.5 by about 2e-7 and fail here, so an unedited value has to survive OK
            // without such rounding. The translation row likewise expects its 0.3 to remain while
            // the box shows 0.
            EXPECT_NEAR(c.after, after[0], 1e-12);
        }
    }
}

TEST(ConnectionEditorDialog, NamesThePortsAidsAndHidesTheInitialValue) {
    struct Case {
        int type;
        std::wstring frame, transparent;
    } cases[] = {
        {kInputWrenchFull, L"Reference Frame Actuator", L"Transparent Actuator"},
        {kInputWrenchOneComponent, L"Reference Frame Actuator", L"Transparent Actuator"},
        {kOutputTwistFull, L"Reference Frame Sensor", L"Transparent Sensor"},
        {kOutputJMatrix, L"Reference Frame Sensor", L"Transparent Sensor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ConnectionScene p;
        Port3D* port = p.AddPort(c.type);
        std::wstring frame, transparent, pairName, position;
        std::vector<std::wstring> listed;
        // All three start as true, the opposite of what is expected, so the check for hidden
        // controls can pass only if the steps really read them.
        bool initialShown = true, labelShown = true, editShown = true;
        const DialogRun run = RunConnection(p, Dialog::kPortAndBody, port, p.upper, {[&](HWND d) {
            frame = user::Text(d, Dialog::kJointFrame);
            transparent = user::Text(d, Dialog::kTransparentJoint);
            pairName = user::Text(d, Dialog::kPairName);
            listed = ListedPoints(d);
            position = user::Text(d, Dialog::kPositionText);
            initialShown = user::IsVisible(d, Dialog::kInitialGroup);
            labelShown = user::IsVisible(d, Dialog::kInitialLabel);
            editShown = user::IsVisible(d, Dialog::kInitialValue);
            user::Click(d, IDOK);
        }});
        EXPECT_EQ(IDOK, run.result);
        EXPECT_EQ(c.frame, frame);
        EXPECT_EQ(c.transparent, transparent);
        EXPECT_EQ(L"P1", pairName);
        EXPECT_EQ(std::vector<std::wstring>{L"PortPoint"}, listed);
        // The port's point stands at (0, 3, 0) in the scene and the upper link at (0, 0, 1), which
        // gives (0, 3, -1) on the link.
        EXPECT_EQ(L"[0, 3, -1] {m}", position);
        EXPECT_FALSE(initialShown || labelShown || editShown);
        EXPECT_EQ(p.upper, port->GetBody());
    }
}

// What the display aids leave in the scene.
struct ViewState {
    double bodyAlpha, jointAlpha;
    int bodyFrame, jointFrame, pointFrame;
};

// Reads the scene objects, not the check boxes, so the same function serves while the dialog is
// open and after it has closed. The point's frame is Zeta's only.
ViewState ViewOf(ConnectionScene& p) {
    return {MeshOf(p.upper->GetMainGLObject())->GetAlpha(), MeshOf(p.representation)->GetAlpha(),
            p.upper->GetMainGLObject()->GetShowReferenceFrame(), p.free->GetMainGLObject()->GetShowReferenceFrame(),
            p.zeta->GetMainGLObject()->GetShowReferenceFrame()};
}

TEST(ConnectionEditorDialog, OkAndCancelPutTheDisplayAidsBack) {
    for (int ok : {1, 0}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ConnectionScene p;
        // Taken before the dialog opens, for the Cancel case, where the model's text must come out
        // unchanged. After OK it is not compared, since Zeta is then attached.
        const std::wstring documentBefore = p.Text();
        ViewState open{};
        std::wstring pointFrameBox;
        const DialogRun run = RunConnection(p, Dialog::kElementAndPair, p.upper, p.free,
                                  {[&](HWND d) {
                                       Tick(d, Dialog::kTransparentBody);
                                       Tick(d, Dialog::kTransparentJoint);
                                       Tick(d, Dialog::kBodyFrame);
                                       Tick(d, Dialog::kJointFrame);
                                       // The point's frame box acts on the selected point, so Zeta
                                       // in row 1 is selected before the box is ticked; row 0 is
                                       // Alpha.
                                       user::SelectListBoxItem(d, Dialog::kPointList, 1);
                                       Tick(d, Dialog::kPointFrame);
                                       // Has to be read inside the steps: closing the dialog puts
                                       // the aids back, so the values of the open dialog are gone
                                       // once RunConnection returns.
                                       open = ViewOf(p);
                                       // A point's box shows that point's frame.
                                       user::SelectListBoxItem(d, Dialog::kPointList, 0);
                                       // Collects one digit for each visit: Alpha's box is clear
                                       // and gives 0, then Zeta's is ticked and gives 1, hence the
                                       // expected "01". The second visit also leaves Zeta selected
                                       // for OK to attach.
                                       pointFrameBox += std::to_wstring(user::Checked(d, Dialog::kPointFrame));
                                       user::SelectListBoxItem(d, Dialog::kPointList, 1);
                                       pointFrameBox += std::to_wstring(user::Checked(d, Dialog::kPointFrame));
                                       user::Click(d, ok ? IDOK : IDCANCEL);
                                   }});
        EXPECT_EQ(ok ? IDOK : IDCANCEL, run.result);
        // While open, the aids act at once.
        EXPECT_DOUBLE_EQ(0.25, open.bodyAlpha);
        EXPECT_DOUBLE_EQ(0.25, open.jointAlpha);
        EXPECT_EQ(1, open.bodyFrame);
        EXPECT_EQ(1, open.jointFrame);
        EXPECT_EQ(1, open.pointFrame);
        EXPECT_EQ(L"01", pointFrameBox);
        // Afterwards the former alphas and frames; OK keeps the joint's frame
        // as its box shows.
        const ViewState after = ViewOf(p);
        // 0.8 was set by the scene and is not the 1.0 that the joint's sphere has, so this shows
        // that the former value comes back and not a fixed default.
        EXPECT_DOUBLE_EQ(0.8, after.bodyAlpha);
        EXPECT_DOUBLE_EQ(1.0, after.jointAlpha);
        EXPECT_EQ(0, after.bodyFrame);
        EXPECT_EQ(ok ? 1 : 0, after.jointFrame);
        EXPECT_EQ(0, after.pointFrame);
        if (ok) {
            EXPECT_EQ(p.upper, p.zeta->GetBody());
        } else {
            EXPECT_EQ(nullptr, p.zeta->GetBody());
            EXPECT_EQ(documentBefore, p.Text());
        }
    }
}

TEST(ConnectionEditorDialog, EditsThePoseInThePositionAndOrientationDialogs) {
    ConnectionScene p;
    std::wstring afterPosition, afterUseCurrent, orientationBefore, afterOrientation;
    bool orientationUnitsShown = false;
    const DialogRun run = RunConnection(
        p, Dialog::kElementAndPair, p.upper, p.free,
        {[&](HWND d) {
             // Zeta: position edited, then recomputed from the scene.
             user::SelectListBoxItem(d, Dialog::kPointList, 1);
             // The click opens the nested dialog, whose own script runs to its end before the
             // click returns, so the text read next already holds the result. Zeta's x goes from 1
             // to 7, back to 1 through kUseCurrent, and then to -4 by the second visit.
             user::Click(d, Dialog::kPosition);
             afterPosition = user::Text(d, Dialog::kPositionText);
             user::Click(d, Dialog::kUseCurrent);
             afterUseCurrent = user::Text(d, Dialog::kPositionText);
             user::Click(d, Dialog::kPosition);
             // Alpha: its orientation edited; Zeta keeps its own values.
             user::SelectListBoxItem(d, Dialog::kPointList, 0);
             orientationBefore = user::Text(d, Dialog::kOrientationText);
             user::Click(d, Dialog::kOrientation);
             afterOrientation = user::Text(d, Dialog::kOrientationText);
             // Going back to Zeta makes it the point that OK attaches. Alpha's edited orientation
             // was only a working value, and Alpha is expected to stay without a body.
             user::SelectListBoxItem(d, Dialog::kPointList, 1);
             user::Click(d, IDOK);
         }},
        [&](platform::ScriptedUiDriver& driver) {
            // One script for each click on kPosition, queued in the order of use: 7 for the first
            // visit and -4 for the second. The inner lambda takes x by value because it runs after
            // this loop has ended.
            for (const wchar_t* x : {L"7", L"-4"})
                driver.Dialog(L"Position", {[x](HWND d) {
                                  user::SetText(d, CPositionDialog::kXEdit, x);
                                  user::Click(d, IDOK);
                              }});
            driver.Dialog(L"Orientation", {[&](HWND d) {
                              orientationUnitsShown = user::IsVisible(d, COrientationDialog::kDegreesRadio) &&
                                                      user::Checked(d, COrientationDialog::kDegreesRadio) == 1;
                              user::SetText(d, COrientationDialog::EditId(1), L"45");
                              user::Click(d, IDOK);
                          }});
        });
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(L"[7, 2, 2] {m}", afterPosition);
    EXPECT_EQ(L"[1, 2, 2] {m}", afterUseCurrent);
    EXPECT_TRUE(orientationUnitsShown);
    EXPECT_NE(orientationBefore, afterOrientation);
    EXPECT_NE(std::wstring::npos, afterOrientation.find(L"45")) << afterOrientation;
    ExpectPosition(p.zeta, -4, 2, 2);
    EXPECT_EQ(p.upper, p.zeta->GetBody());
    EXPECT_EQ(nullptr, p.alpha->GetBody());
}

TEST(ConnectionEditorDialog, RefusesOkWithoutAPointOrANumber) {
    ConnectionScene p;
    // With both points on bodies the joint has no free one left, so the list is empty and nothing
    // can be selected.
    p.zeta->SetBody(p.lower);
    p.alpha->SetBody(p.base);
    bool poseEnabled = true;
    int listed = -1;
    const DialogRun run = RunConnection(p, Dialog::kElementAndPair, p.upper, p.free, {[&](HWND d) {
        listed = static_cast<int>(ListedPoints(d).size());
        poseEnabled = user::IsEnabled(d, Dialog::kPosition) || user::IsEnabled(d, Dialog::kOrientation) ||
                      user::IsEnabled(d, Dialog::kUseCurrent);
        // OK brings up the message box answered by the one queued reply, and the dialog stays
        // open. The click on Cancel is therefore needed to end it and accounts for the IDCANCEL
        // result.
        user::Click(d, IDOK);
        user::Click(d, IDCANCEL);
    }}, nullptr, 1);
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ(0, listed);
    EXPECT_FALSE(poseEnabled);
    EXPECT_EQ(std::vector<std::wstring>{L"No Connection Point Selected"}, run.boxes);

    // A value that does not read as a number stops OK; the joint keeps its
    // value.
    ConnectionScene q;
    std::wstring stillOpen;
    const DialogRun typed = RunConnection(q, Dialog::kElementAndPair, q.upper, q.free, {[&](HWND d) {
        user::SetText(d, Dialog::kInitialValue, L"abc");
        user::Click(d, IDOK);
        // Reading a control after the refused OK shows that the dialog is still there; a closed
        // one could not give the joint's name.
        stillOpen = user::Text(d, Dialog::kPairName);
        user::Click(d, IDCANCEL);
    }}, nullptr, 1);
    EXPECT_EQ(IDCANCEL, typed.result);
    EXPECT_EQ(L"Free", stillOpen);
    EXPECT_EQ(1u, typed.boxes.size());
    EXPECT_EQ(nullptr, q.alpha->GetBody());
}

// An empty model with two bodies, "A" at the origin and "B" at (2, 0, 0),
// a joint "J" with two free points at (1, 0, 0) and a port "P" whose free
// point stands at (2, 1, 0).
struct EmptyModel {
    EmptyModel() : ownedScene(dialog_test::Pendulum::MakeScene()), scene(ownedScene.get()), editor(nullptr, scene, 0),
                   model(*editor.GetModel()) {
        a = AddBody(L"Body0", L"A", 0);
        b = AddBody(L"Body1", L"B", 2);
        a->SetIsFixedWorld(1);
        model.SetReferenceBody(a);
        // Both points share one place in the scene, halfway between the bodies, so the body each
        // one lands on can be told from its stored position: (1, 0, 0) on A, but (1 - 2, 0, 0) =
        // (-1, 0, 0) on B.
        first = Point(L"H1", 1, 0, 0, nullptr);
        second = Point(L"H2", 1, 0, 0, nullptr);
        joint = new Joint3D(&model, MyString(L"KP0"), MyString(L"J"), first, second, Object(L"KP0", 1, 0, 0));
        model.AppendKinematicPair(joint);
        port = new Port3D(&model);
        port->SetName(MyString(L"P"));
        port->SetMainGLObject(Object(L"Port0", 2, 1, 0), 0);
        portPoint = Point(L"PH", 2, 1, 0, port);
        port->SetHingePoint(portPoint);
        model.AppendPort(port);
    }
    // The frame has no parent, so the coordinates given are scene coordinates.
    GLBasicObject* Object(const wchar_t* id, double x, double y, double z) {
        GLBasicObject* object = new GLFrame(scene, nullptr);
        object->SetID(id);
        object->GetPosition().Set(x, y, z);
        return object;
    }
    Body3D* AddBody(const wchar_t* id, const wchar_t* name, double x) {
        GLBasicObject* sphere = new GLSphere(scene, nullptr);
        sphere->SetID(id);
        sphere->GetPosition().Set(x, 0, 0);
        auto* body = new Body3D(&model, MyString(id), MyString(name), sphere);
        model.AppendBody(body);
        return body;
    }
    HingePoint3D* Point(const wchar_t* name, double x, double y, double z, Port3D* owner) {
        GLBasicObject* object = Object(name, x, y, z);
        // The owner decides the constructor: with a port the point belongs to it from the start,
        // without one it is made with no pair, as the joint is built later.
        auto* point = owner ? new HingePoint3D(&model, owner, object)
                            : new HingePoint3D(&model, static_cast<KinematicPair3D*>(nullptr), object);
        point->SetName(MyString(name));
        return point;
    }
    // Runs the editing interface's connection operation of the form, with a
    // person pressing OK after the steps; its result (1 only when the model
    // then checks).
    int Run(int form, Primitive3DObject* one, Primitive3DObject* two, std::function<void(HWND)> steps) {
        // Unlike RunConnection this goes through the editing interface's operations, so the result
        // is theirs and not the dialog's IDOK or IDCANCEL.
        platform::ScriptedUiDriver driver;
        driver.Dialog(kCaption, {[&](HWND d) {
            steps(d);
            user::Click(d, IDOK);
        }});
        platform::UiDriverScope scope(&driver);
        int result = 0;
        // Each form has its own operation, and the default branch serves kElementAndPair. The
        // elements are passed on in the order given, so the caller must match the order that the
        // form needs.
        switch (form) {
        case Dialog::kPortAndBody:
            result = editor.EditConnectionToPrimitive(one, two, nullptr);
            break;
        case Dialog::kPortAndPair:
            result = editor.EditConnection(one, two, nullptr);
            break;
        default:
            result = editor.EditConnectionFromPrimitive(one, two, nullptr);
            break;
        }
        EXPECT_TRUE(driver.Problems().empty());
        // Fails if the dialog did not open and its script was left over, which the result alone
        // would not show.
        EXPECT_TRUE(driver.Finished());
        return result;
    }

    // The order of these members matters, since they are initialised as declared: the scene
    // pointer comes from ownedScene, the editor needs the scene, and model refers into the editor.
    // Destruction runs in reverse, so the editor goes before the scene it uses.
    std::unique_ptr<GLScene> ownedScene;
    GLScene* scene;
    WindowsBodyEditorInterface editor;
    BodyEditor& model;
    Body3D* a;
    Body3D* b;
    Joint3D* joint;
    HingePoint3D* first;
    HingePoint3D* second;
    Port3D* port;
    HingePoint3D* portPoint;
};

TEST(ConnectionEditorDialog, ConnectsTwoBodiesOfAnEmptyModelInEachForm) {
    // A body and a joint, twice: the joint then connects A and B; then a
    // port and a body: the port's point lands on B where it stands. The
    // model then checks as connected.
    {
        EmptyModel m;
        std::vector<std::wstring> second;
        // Accepted, but the model does not check until the port is on a body.
        EXPECT_EQ(0, m.Run(Dialog::kElementAndPair, m.a, m.joint, [](HWND) {}));
        // The first run had no steps of its own and so took the row selected on opening, H1. That
        // point now lies on A, which leaves H2 as the only one offered here.
        EXPECT_EQ(0, m.Run(Dialog::kElementAndPair, m.b, m.joint, [&](HWND d) { second = ListedPoints(d); }));
        EXPECT_EQ(std::vector<std::wstring>{L"H2"}, second);
        EXPECT_EQ(m.a, m.first->GetBody());
        EXPECT_EQ(m.b, m.second->GetBody());
        ExpectPosition(m.first, 1, 0, 0);
        ExpectPosition(m.second, -1, 0, 0);
        MyArray<Body3D*> bodies;
        m.joint->GetConnectedBodies(bodies);
        ASSERT_EQ(2, bodies.GetCount());
        EXPECT_EQ(m.a, bodies[0]);
        EXPECT_EQ(m.b, bodies[1]);

        EXPECT_EQ(1, m.Run(Dialog::kPortAndBody, m.port, m.b, [](HWND) {})) << m.editor.GetLastError().ToStdString();
        EXPECT_EQ(m.b, m.portPoint->GetBody());
        EXPECT_EQ(m.b, m.port->GetBody());
        // The point stood at (2, 1, 0) and B stands at (2, 0, 0), so it is stored on B as (0, 1,
        // 0).
        ExpectPosition(m.portPoint, 0, 1, 0);
        EXPECT_EQ(1, m.editor.IsModified());
    }
    // A port and a pair: the joint's two points and the port's own are
    // offered, each with working values of its own (zero, no body given);
    // choosing the port's own point keeps it off every body.
    {
        EmptyModel m;
        GLPosition moved;
        // A position that is neither zero nor the one the point was made with. When (0, 0, 0) is
        // found at the end, OK must have written the dialog's working value over it.
        moved.Set(5, 5, 5);
        m.portPoint->SetPosition(moved);
        std::vector<std::wstring> listed, positions;
        EXPECT_EQ(0, m.Run(Dialog::kPortAndPair, m.port, m.joint, [&](HWND d) {
            listed = ListedPoints(d);
            // The loop ends on the last row, PH, so the OK that Run adds afterwards chooses the
            // port's own point. H1 and H2 are only looked at and must stay without a body.
            for (int row = 0; row < static_cast<int>(listed.size()); ++row) {
                user::SelectListBoxItem(d, Dialog::kPointList, row);
                positions.push_back(user::Text(d, Dialog::kPositionText));
            }
        }));
        EXPECT_EQ((std::vector<std::wstring>{L"H1", L"H2", L"PH"}), listed);
        EXPECT_EQ(std::vector<std::wstring>(3, L"[0, 0, 0] {m}"), positions);
        EXPECT_EQ(nullptr, m.portPoint->GetBody());
        ExpectPosition(m.portPoint, 0, 0, 0);
        EXPECT_EQ(nullptr, m.first->GetBody());
        EXPECT_EQ(nullptr, m.second->GetBody());
    }
}

TEST(ConnectionEditorDialog, MatchesItsPicture) {
    ConnectionScene p;
    CBitmap image;
    const DialogRun run = RunConnection(p, Dialog::kElementAndPair, p.upper, p.free, {[&](HWND d) {
        // The picture has to be taken in the steps, while the window exists. Cancel then closes
        // the dialog, and the comparison with the stored image follows outside.
        EXPECT_TRUE(platform::RenderWindow(d, &image));
        user::Click(d, IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CConnectionEditorDialog.png"), 100));
}

}  // namespace connection_dialog_test
