// The port properties dialog run on a copy of a port of the double
// pendulum, as the editor runs it: what each kind of port shows, the
// coordinates and frequency limit it stores on OK, the name rules, the live
// connection point (made and broken, renamed, moved) and its pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PendulumFixture.h"
#include "multibody/ChooseBodyDialog.h"
#include "multibody/Port3D.h"
#include "multibody/PortPropertiesDialog.h"
#include "multibody/PositionDialog.h"
#include "platform/app.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace port_dialog_test {

using Dialog = CPortPropertiesDialog;

// The pendulum with a port "P1" on the lower link's tip.
struct PortedPendulum : dialog_test::Pendulum {
    // The pendulum's constructor has already run, so the model and lowerTip exist. The hierarchy
    // is not built here; tests that need it call Build themselves.
    explicit PortedPendulum(int type) {
        // The fixture keeps a plain pointer and never deletes the port, which is handed to the
        // model by AppendPort once its hinge point, name, ID and type are set.
        port = new Port3D(&model);
        port->SetHingePoint(lowerTip);
        port->SetName(MyString(L"P1"));
        port->SetID(MyString(L"Port0"), 0);
        port->SetPortType(type);
        model.AppendPort(port);
    }
    Port3D* port;
};

// `changed` is what ChangedModel reports after closing. It is separate from `result`, because live
// edits set it to 1 even when the dialog is cancelled.
struct DialogRun {
    int result = 0;
    int changed = 0;
    std::vector<std::wstring> boxes;
};

// Runs the dialog on a copy of the port under the given caption, as the
// port command does; `boxes` message boxes are answered OK.
DialogRun RunDialog(PortedPendulum& p, const wchar_t* caption, std::vector<platform::ScriptedUiDriver::Step> steps,
                    int boxes = 0, const std::function<void(platform::ScriptedUiDriver&)>& nested = nullptr) {
    // The dialog holds a pointer to the copy, so the copy is declared first and outlives it.
    // Nothing is written back here: the tests find accepted values in p.port itself, so the dialog
    // carries them there on OK.
    Port3DData copy(p.port);
    Dialog dialog(&copy);
    platform::ScriptedUiDriver driver;
    driver.Dialog(caption, std::move(steps));
    // `nested` scripts the dialogs that a step opens from within this one, such as Choose Body or
    // Position. It runs before the counted boxes are added, so a test can also queue a box there
    // ahead of a nested dialog.
    if (nested) nested(driver);
    for (int i = 0; i < boxes; ++i)
        driver.MessageBox(IDOK);
    DialogRun run;
    {
        // The driver is in force only for the modal run; the inner block removes it before the
        // outcome is read.
        platform::UiDriverScope scope(&driver);
        run.result = dialog.DoModal();
    }
    run.changed = dialog.ChangedModel();
    // Every problem becomes a failure with its own text, which says more in the log than a check
    // for an empty list.
    for (const std::wstring& problem : driver.Problems())
        ADD_FAILURE() << std::string(problem.begin(), problem.end());
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back(event.text);
    return run;
}

TEST(PortPropertiesDialog, ShowsTheControlsOfEachKindOfPort) {
    struct Case {
        const char* what;
        int type;
        const wchar_t* caption;
        const wchar_t* label;
        // powerPort, explanation and frequency stand for visible controls, radios for enabled
        // ones. Actuators show the power port text and sensors the explanation; of these kinds
        // only the acceleration sensor shows the frequency limit, and only the position sensor has
        // its radios disabled.
        bool powerPort, explanation, frequency, radios;
    } cases[] = {
        {"an actuator", kInputWrenchFull, L"Actuator Properties", L"Actuator Name:", true, false, false, true},
        {"a twist sensor", kOutputTwistFull, L"Sensor Properties", L"Sensor Name:", false, true, false, true},
        {"an acceleration sensor", kOutputAccelerationRotation, L"Sensor Properties", L"Sensor Name:", false, true, true,
         true},
        {"a position sensor", kOutputPositionVector, L"Sensor Properties", L"Sensor Name:", false, true, false, false},
        {"a J-matrix sensor", kOutputJMatrix, L"Sensor Properties", L"Sensor Name:", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortedPendulum p(c.type);
        std::wstring label, description, name;
        bool powerPort = false, explanation = false, frequency = false, frequencyLabel = false;
        std::vector<bool> radios;
        const DialogRun run = RunDialog(p, c.caption, {[&](HWND d) {
            label = user::Text(d, Dialog::kNameLabel);
            name = user::Text(d, Dialog::kName);
            description = user::Text(d, Dialog::kDescription);
            powerPort = user::IsVisible(d, Dialog::kPowerPort);
            explanation = user::IsVisible(d, Dialog::kVelocityText);
            frequency = user::IsVisible(d, Dialog::kFrequency);
            frequencyLabel = user::IsVisible(d, Dialog::kFrequencyLabel);
            // Collects three states, which are later compared with three copies of the expected
            // flag. A step that never ran leaves the list empty and fails as well.
            for (int id : {Dialog::kBodyCoordinates, Dialog::kWorldCoordinates, Dialog::kInternalCoordinates})
                radios.push_back(user::IsEnabled(d, id));
            // The fourth coordinate radio stays hidden for every kind in the table.
            EXPECT_FALSE(user::IsVisible(d, Dialog::kReferenceFrameCoordinates));
            user::Click(d, IDCANCEL);
        }});
        EXPECT_EQ(IDCANCEL, run.result);
        EXPECT_EQ(c.label, label);
        EXPECT_EQ(L"P1", name);
        MyString type;
        // The expected text comes from the port, so the test shows that the dialog passes the
        // description on, not what it should say.
        p.port->GetTypeDescription(type);
        EXPECT_EQ(std::wstring(type.GetString()), description);
        EXPECT_EQ(c.powerPort, powerPort);
        EXPECT_EQ(c.explanation, explanation);
        EXPECT_EQ(c.frequency, frequency);
        EXPECT_EQ(c.frequency, frequencyLabel);
        EXPECT_EQ(std::vector<bool>(3, c.radios), radios);
    }
}

// Radio indices and stored codes differ in order: 0, 1, 2, 3 give the codes 0, 3, 2, 1. The first
// part checks the two static functions alone, the second their effect on a stored port.
TEST(PortPropertiesDialog, MapsTheRadiosToTheCoordinateCodes) {
    // Radio index by template order 11089, 11093, 11090, 11091.
    EXPECT_EQ(0, Dialog::CodeOfRadio(0));
    EXPECT_EQ(3, Dialog::CodeOfRadio(1));
    EXPECT_EQ(2, Dialog::CodeOfRadio(2));
    EXPECT_EQ(1, Dialog::CodeOfRadio(3));
    // An index outside 0 to 3, such as -1 when no radio is checked, gives code 0.
    EXPECT_EQ(0, Dialog::CodeOfRadio(4));
    EXPECT_EQ(0, Dialog::CodeOfRadio(-1));
    // Each valid code must survive the way to its radio and back, so opening the dialog and
    // pressing OK does not alter it.
    for (int code = 0; code < 4; ++code)
        EXPECT_EQ(code, Dialog::CodeOfRadio(Dialog::RadioOfCode(code)));
    // A code without a radio falls back to the first one.
    EXPECT_EQ(0, Dialog::RadioOfCode(7));
    struct Case {
        // The code in the port at the start, the radio clicked, and the code expected after OK.
        // Code 3 belongs to the reference frame radio, which is checked although hidden; the click
        // then moves the choice to world coordinates.
        int stored, radio, stores;
    } cases[] = {{0, Dialog::kWorldCoordinates, 2}, {2, Dialog::kInternalCoordinates, 1}, {1, Dialog::kBodyCoordinates, 0},
                 {3, Dialog::kWorldCoordinates, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PortedPendulum p(kOutputTwistFull);
        // Has to come before RunDialog, which takes the dialog's copy of the port.
        p.port->SetCoordinateType(c.stored);
        int shownChecked = -1;
        // Ordered by radio index, not by code. For code 1, RadioOfCode gives 3, which is
        // kInternalCoordinates here.
        const int shownRadio[] = {Dialog::kBodyCoordinates, Dialog::kReferenceFrameCoordinates,
                                  Dialog::kWorldCoordinates, Dialog::kInternalCoordinates};
        const DialogRun run = RunDialog(p, L"Sensor Properties", {[&](HWND d) {
            shownChecked = user::Checked(d, shownRadio[Dialog::RadioOfCode(c.stored)]);
            user::Click(d, c.radio);
            user::Click(d, IDOK);
        }});
        EXPECT_EQ(IDOK, run.result);
        EXPECT_EQ(BST_CHECKED, shownChecked);
        EXPECT_EQ(c.stores, p.port->GetCoordinateType());
    }
}

TEST(PortPropertiesDialog, StoresTheFrequencyLimitOfAccelerationSensorsInItsRange) {
    struct Case {
        const char* what;
        int type;
        // Twist sensors hide the frequency field, so that case types nothing and checks that OK
        // leaves the stored limit alone.
        std::wstring typed;  // empty: left as shown
        int result;
        int boxes;
        double stored;
    } cases[] = {
        {"type 8 takes a new limit", kOutputAccelerationFull, L"250", IDOK, 0, 250.0},
        {"the least limit is taken", kOutputAccelerationFull, L"1e-15", IDOK, 0, 1e-15},
        {"0 is refused and the dialog stays open", kOutputAccelerationFull, L"0", IDCANCEL, 1, 1000.0},
        {"a limit that is no number is refused", kOutputAccelerationOneComponent, L"fast", IDCANCEL, 1, 1000.0},
        {"type 4 keeps its own limit", kOutputTwistFull, L"", IDOK, 0, 33.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortedPendulum p(c.type);
        // Unlike the 1000 of a fresh port, so a hidden field written back by mistake would show in
        // the stored value.
        if (c.type == kOutputTwistFull) p.port->SetFreqDiffLimit(33.0);
        std::wstring shown;
        bool open = false;
        const DialogRun run = RunDialog(p, L"Sensor Properties",
                                        {[&](HWND d) {
                                             shown = user::Text(d, Dialog::kFrequency);
                                             if (!c.typed.empty()) user::SetText(d, Dialog::kFrequency, c.typed);
                                             user::Click(d, IDOK);
                                         },
                                         [&](HWND d) {
                                             open = true;
                                             user::Click(d, IDCANCEL);
                                         }},
                                        c.boxes);
        EXPECT_EQ(c.result, run.result);
        EXPECT_EQ(c.result == IDCANCEL, open);
        EXPECT_EQ(static_cast<size_t>(c.boxes), run.boxes.size());
        if (c.type != kOutputTwistFull) EXPECT_EQ(L"1000", shown) << "the limit of a fresh port";
        // After a refusal this is still the 1000 the port started with: the value is checked
        // before anything is stored.
        EXPECT_DOUBLE_EQ(c.stored, p.port->GetFreqDiffLimit());
    }
}

TEST(PortPropertiesDialog, ChecksThePortNameAtOk) {
    // Names share one space across the model, so a port may not take the name of the body "Lower".
    // The port itself is left out of that search, or its own unchanged name would be refused as a
    // duplicate.
    struct Case {
        const char* what;
        std::wstring typed;
        int result;
        std::vector<std::wstring> boxes;
        std::wstring stored;
    } cases[] = {
        {"blanks around are dropped", L" Force ", IDOK, {}, L"Force"},
        {"a digit first", L"9P", IDCANCEL, {L"Illegal name: 9P\nFirst character must be in range [a..z] or [A..Z]"},
         L"P1"},
        {"empty", L"", IDCANCEL, {L"The given name is empty"}, L"P1"},
        {"the name of a body", L"Lower", IDCANCEL, {L"Error: Duplicate Name Found: \"Lower\""}, L"P1"},
        {"its own name", L"P1", IDOK, {}, L"P1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortedPendulum p(kInputWrenchFull);
        // The hierarchy is built before the text is taken, so a later difference in the text comes
        // from the dialog.
        ASSERT_EQ(1, p.Build());
        const std::wstring before = p.Text();
        bool open = false;
        const DialogRun run = RunDialog(p, L"Actuator Properties",
                                        {[&](HWND d) {
                                             user::SetText(d, Dialog::kName, c.typed);
                                             user::Click(d, IDOK);
                                         },
                                         [&](HWND d) {
                                             open = true;
                                             user::Click(d, IDCANCEL);
                                         }},
                                        static_cast<int>(c.boxes.size()));
        EXPECT_EQ(c.result, run.result);
        EXPECT_EQ(c.result == IDCANCEL, open);
        EXPECT_EQ(c.boxes, run.boxes);
        EXPECT_EQ(c.stored, std::wstring(p.port->GetName().GetString()));
        // Any accepted OK flags the document, even the one that stores the same name P1 again; a
        // refusal followed by Cancel does not.
        EXPECT_EQ(c.result == IDOK, run.changed == 1);
        if (c.result == IDCANCEL) EXPECT_EQ(before, p.Text()) << "a refused name changes nothing";
    }
}

TEST(PortPropertiesDialog, CreatesThenBreaksTheConnectionAtOnce) {
    PortedPendulum p(kOutputTwistFull);
    ASSERT_EQ(1, p.Build());
    // Detached after the build, so the dialog opens on a hinge point without a body and the button
    // offers to create a connection.
    p.lowerTip->DetachFromBody();
    ASSERT_EQ(nullptr, p.lowerTip->GetBody());
    std::vector<std::wstring> button, body, offered;
    std::vector<bool> pose;
    const DialogRun run = RunDialog(
        p, L"Sensor Properties",
        {[&](HWND d) {
            // Takes one snapshot into each of the three lists, so equal indices belong together: 0
            // at the start, 1 after creating, 2 after breaking. `pose` is true only if both the
            // position and the orientation button are enabled.
            auto look = [&] {
                button.push_back(user::Text(d, Dialog::kBreakConnection));
                body.push_back(user::ListItemText(d, Dialog::kConnectionList, 0, 1));
                pose.push_back(user::IsEnabled(d, Dialog::kPosition) && user::IsEnabled(d, Dialog::kOrientation));
            };
            look();
            EXPECT_EQ(L"Tip", user::ListItemText(d, Dialog::kConnectionList, 0, 0));
            EXPECT_EQ(L"", user::Text(d, Dialog::kPositionText));
            // The chooser runs inside this click, with the script queued in `nested` below, and is
            // closed again before the next look.
            user::Click(d, Dialog::kBreakConnection);  // create: the chooser picks "Upper"
            look();
            EXPECT_EQ(L"[0, 0, 0] {m}", user::Text(d, Dialog::kPositionText));
            user::Click(d, Dialog::kBreakConnection);  // break
            look();
            user::Click(d, IDCANCEL);
        }},
        0, [&](platform::ScriptedUiDriver& driver) {
            // The first loop only records what is offered. The second finds "Upper" by its text,
            // so the test does not depend on the order of the rows.
            driver.Dialog(L"Choose Body", {[&](HWND d) {
                for (int row = 0; row < user::ListRowCount(d, CChooseBodyDialog::kBodyList); ++row)
                    offered.push_back(user::ListItemText(d, CChooseBodyDialog::kBodyList, row, 0));
                for (int row = 0; row < user::ListRowCount(d, CChooseBodyDialog::kBodyList); ++row)
                    if (user::ListItemText(d, CChooseBodyDialog::kBodyList, row, 0) == L"Upper")
                        user::ClickListItem(d, CChooseBodyDialog::kBodyList, row);
                user::Click(d, IDOK);
            }});
        });
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"Create Connection", L"Break Connection", L"Create Connection"}), button);
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Upper", L""}), body);
    EXPECT_EQ((std::vector<bool>{false, true, false}), pose);
    EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), L"Lower")) << "every body is offered";
    // The connection buttons work on the hinge point of the model, not on the port's copy, so
    // Cancel has nothing to take back.
    EXPECT_EQ(nullptr, p.lowerTip->GetBody()) << "the break stays after Cancel";
    // Breaking the connection parts the hinge point from its body; the port keeps its hinge point.
    EXPECT_EQ(p.lowerTip, p.port->GetHingePoint());
    EXPECT_EQ(1, run.changed) << "a live edit flags the document";
}

TEST(PortPropertiesDialog, LiveEditsOfTheConnectionPointStayAfterCancel) {
    PortedPendulum p(kInputWrenchFull);
    ASSERT_EQ(1, p.Build());
    const std::wstring before = p.Text();
    std::vector<std::wstring> labels;
    const DialogRun run = RunDialog(
        p, L"Actuator Properties",
        {[&](HWND d) {
            // Typed but never confirmed, in contrast to the label and position edits that follow,
            // which take effect at once.
            user::SetText(d, Dialog::kName, L"Renamed");
            user::EditListLabel(d, Dialog::kConnectionList, 0, L"9tip");  // refused: the label stays
            labels.push_back(user::ListItemText(d, Dialog::kConnectionList, 0, 0));
            // The blanks are dropped as for the port's name, so the label reads "End".
            user::EditListLabel(d, Dialog::kConnectionList, 0, L" End ");
            labels.push_back(user::ListItemText(d, Dialog::kConnectionList, 0, 0));
            user::Click(d, Dialog::kPosition);
            EXPECT_EQ(L"[0.5, 0, 0] {m}", user::Text(d, Dialog::kPositionText));
            user::Click(d, IDCANCEL);
        }},
        0, [](platform::ScriptedUiDriver& driver) {
            // Queued here and not through `boxes`, so that it stands before the Position dialog:
            // the refused label "9tip" comes first in the steps.
            driver.MessageBox(IDOK);
            driver.Dialog(L"Position", {[](HWND d) {
                user::SetText(d, CPositionDialog::kXEdit, L"0.5");
                user::Click(d, IDOK);
            }});
        });
    EXPECT_EQ(IDCANCEL, run.result);
    EXPECT_EQ((std::vector<std::wstring>{L"Tip", L"End"}), labels);
    // An ASSERT, because the next line reads the first box and needs it to exist.
    ASSERT_EQ(1u, run.boxes.size());
    EXPECT_NE(std::wstring::npos, run.boxes[0].find(L"9tip"));
    EXPECT_EQ(L"P1", std::wstring(p.port->GetName().GetString())) << "the port's own name waits for OK";
    EXPECT_EQ(L"End", std::wstring(p.lowerTip->GetName().GetString()));
    GLPosition position;
    p.lowerTip->GetPosition(position);
    EXPECT_DOUBLE_EQ(0.5, position.GetX());
    EXPECT_NE(before, p.Text());
    EXPECT_EQ(1, run.changed) << "a cancelled live edit still flags the document";
}

TEST(PortPropertiesDialog, AnAcceptedRenameReachesTheGeneratedSubmodel) {
    // Generates the submodel under the fixed name "Arm", so two results can differ only through
    // the model. A null output counts as an empty text.
    auto generate = [](PortedPendulum& p) {
        MyString output;
        EXPECT_EQ(1, p.model.GenerateModel(MyString(L"Arm"), MyString(), MyString(), output, 4.6));
        return std::wstring(output.GetString() ? output.GetString() : L"");
    };
    PortedPendulum p(kOutputAccelerationFull);
    ASSERT_EQ(1, p.Build());
    const std::wstring before = generate(p);
    // Shows that the old name is in the generated text to begin with; without this its absence
    // later would prove nothing.
    ASSERT_NE(before.find(L"P1"), std::wstring::npos);
    const DialogRun run = RunDialog(p, L"Sensor Properties", {[&](HWND d) {
        user::SetText(d, Dialog::kName, L"Probe");
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    // Generated without another Build, so the rename has to reach names derived from the port by
    // itself.
    const std::wstring after = generate(p);
    EXPECT_NE(after.find(L"Probe"), std::wstring::npos);
    EXPECT_EQ(after.find(L"P1"), std::wstring::npos);
    // The same rename made on the port directly.
    PortedPendulum q(kOutputAccelerationFull);
    // Here the name is set before the build, in p after it. Equal texts mean that the dialog
    // leaves no trace of the order.
    q.port->SetName(MyString(L"Probe"));
    ASSERT_EQ(1, q.Build());
    EXPECT_EQ(generate(q), after);
}

TEST(PortPropertiesDialog, AnAcceptedEditReachesTheModelDocument) {
    PortedPendulum p(kOutputAccelerationFull);
    ASSERT_EQ(1, p.Build());
    const std::wstring before = p.Text();
    const DialogRun run = RunDialog(p, L"Sensor Properties", {[&](HWND d) {
        user::SetText(d, Dialog::kName, L"Probe");
        user::SetText(d, Dialog::kFrequency, L"125");
        user::Click(d, Dialog::kWorldCoordinates);
        user::Click(d, IDOK);
    }});
    EXPECT_EQ(IDOK, run.result);
    EXPECT_EQ(1, run.changed);
    // Both documents are compared right after a build, so only the edits themselves could make
    // them differ.
    ASSERT_EQ(1, p.Build());
    // The same edit made on the port directly.
    PortedPendulum q(kOutputAccelerationFull);
    q.port->SetName(MyString(L"Probe"));
    q.port->SetFreqDiffLimit(125);
    // 2 is the code of kWorldCoordinates, the radio clicked in the dialog.
    q.port->SetCoordinateType(2);
    ASSERT_EQ(1, q.Build());
    // Guards the next comparison: the edit must have changed the document at all.
    EXPECT_NE(before, p.Text());
    EXPECT_EQ(q.Text(), p.Text());
}

TEST(PortPropertiesDialog, MatchesItsActuatorAndSensorPictures) {
    struct Case {
        int type;
        const wchar_t* caption;
        const char* file;
    } cases[] = {{kInputWrenchFull, L"Actuator Properties", "CPortPropertiesDialog_actuator.png"},
                 {kOutputAccelerationFull, L"Sensor Properties", "CPortPropertiesDialog_sensor.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PortedPendulum p(c.type);
        ASSERT_EQ(1, p.Build());
        // Filled while the window is open and compared after it has closed, so it is declared
        // outside the step.
        CBitmap image;
        RunDialog(p, c.caption, {[&](HWND d) {
            EXPECT_TRUE(platform::RenderWindow(d, &image));
            user::Click(d, IDCANCEL);
        }});
        EXPECT_TRUE(
            image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, c.file), 100));
    }
}

}  // namespace port_dialog_test

namespace port_dialog_test {

// The dialog keeps its place in the application's profile: one closed
// partly above and left of the screen opens again at the screen's corner.
TEST(PortPropertiesDialog, AWindowClosedPartlyOffTheScreenReopensOnIt) {
    // The window place is kept in this application's profile, so the object has to live through
    // both runs.
    CWinApp app{L"PortDialogPlaceTest"};
    PortedPendulum p(kInputWrenchFull);
    RECT moved{}, reopened{};
    RunDialog(p, L"Actuator Properties", {[&](HWND d) {
                  // SWP_NOSIZE makes the call ignore the two zero sizes, so the window only moves.
                  SetWindowPos(d, nullptr, -60, -40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                  GetWindowRect(d, &moved);
                  user::Click(d, IDCANCEL);
              }});
    EXPECT_EQ(-60, moved.left);
    // A new dialog object is made for this run, so the place it opens at can come only from the
    // profile.
    RunDialog(p, L"Actuator Properties", {[&](HWND d) {
                  GetWindowRect(d, &reopened);
                  user::Click(d, IDCANCEL);
              }});
    // The stored corner (-60, -40) is moved to (0, 0), and the width stays as it was: the window
    // is shifted onto the screen, not cut.
    EXPECT_EQ(0, reopened.left);
    EXPECT_EQ(0, reopened.top);
    EXPECT_EQ(moved.right - moved.left, reopened.right - reopened.left);
}

}  // namespace port_dialog_test
