// The orientation dialog run as a person runs it: a table of start
// orientations and clicks with the fields, labels and radios they show, and
// what OK or Cancel hands back.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "multibody/OrientationDialog.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLOrientation.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace {

using Fields = std::vector<std::wstring>;
// The radios have consecutive IDs in the order of the orientation types 0 to 4, so kDirectionUp +
// type is the radio of a type, for example kDirectionUp + 4 is kMatrix.
// ValuesThatGiveNoRotationAreRefused counts on this sum.
constexpr int kDirectionUp = COrientationDialog::kFirstRepresentationRadio;
constexpr int kBryant = kDirectionUp + 1, kEuler = kDirectionUp + 2, kParameters = kDirectionUp + 3,
              kMatrix = kDirectionUp + 4;

// The texts of the fields on show, in field order.
Fields Shown(HWND d) {
    // A hidden field is left out, not returned as an empty text, so the length of the result is
    // the number of fields in use: 3 for Bryant, 9 for the matrix. One comparison with a Fields
    // list thus checks count, order and texts.
    Fields fields;
    for (int n = 1; n <= COrientationDialog::kFieldCount; ++n)
        if (user::IsVisible(d, COrientationDialog::EditId(n))) fields.push_back(user::Text(d, COrientationDialog::EditId(n)));
    return fields;
}

// Filters by the visibility of the labels themselves, apart from that of the edit fields, so a
// label shown or hidden by mistake is noticed even where its field is right.
Fields Labels(HWND d) {
    Fields labels;
    for (int n = 1; n <= COrientationDialog::kFieldCount; ++n)
        if (user::IsVisible(d, COrientationDialog::LabelId(n))) labels.push_back(user::Text(d, COrientationDialog::LabelId(n)));
    return labels;
}

// The three unit radios and their group box must appear and vanish together. A mismatch is
// recorded as a failure, but the function still returns the state of the radians radio, so the
// calling step goes on to its closing click.
bool AngleUnitsShown(HWND d) {
    const bool shown = user::IsVisible(d, COrientationDialog::kRadiansRadio);
    EXPECT_EQ(shown, user::IsVisible(d, COrientationDialog::kDegreesRadio));
    EXPECT_EQ(shown, user::IsVisible(d, COrientationDialog::kGradsRadio));
    EXPECT_EQ(shown, user::IsVisible(d, COrientationDialog::kAngleGroup));
    return shown;
}

// texts[0] goes to field 1, texts[1] to field 2 and so on; fields past the end of the list keep
// their text. The order is that of the representation on show, which for the matrix means column
// by column.
void Type(HWND d, const Fields& texts) {
    for (size_t i = 0; i < texts.size(); ++i) user::SetText(d, COrientationDialog::EditId(static_cast<int>(i) + 1), texts[i]);
}

// The code DoModal returned and the texts of the message boxes in the order they appeared.
struct DialogRun {
    INT_PTR result = 0;
    std::vector<std::wstring> boxes;
};

// Runs the dialog on the orientation and copies the result back after IDOK,
// as every caller does; message boxes are answered OK.
DialogRun RunDialog(GLOrientation& orientation, int unit, std::vector<platform::ScriptedUiDriver::Step> steps,
              int boxes = 0) {
    // The unit picks how angles are shown at the start: with 0 a stored 0.5 reads "0.5", so
    // radians, and with 1 the degrees radio is checked.
    COrientationDialog dialog(orientation, unit);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Orientation", std::move(steps));
    for (int i = 0; i < boxes; ++i) driver.MessageBox(IDOK);
    // The driver has to be in place before DoModal, which returns only when a scripted step has
    // closed the dialog.
    platform::UiDriverScope scope(&driver);
    DialogRun run;
    run.result = dialog.DoModal();
    // Fails the test for anything the driver objected to in the run, even when the test's own
    // comparisons would pass.
    EXPECT_TRUE(driver.Problems().empty());
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) run.boxes.push_back(event.text);
    // Nothing is copied after Cancel, so a change found in the orientation then could only have
    // been made by the dialog itself. The tests for Cancel and for refused values rest on this.
    if (run.result == IDOK) dialog.CopyOrientationTo(orientation);
    return run;
}

TEST(OrientationDialog, IdentityInBryantDegreesAndAsMatrix) {
    GLOrientation orientation;
    Fields bryant, matrix, bryantLabels, matrixLabels;
    // These start at the opposite of the expected values, so a step that never runs cannot pass
    // the checks after the dialog.
    bool unitsWithBryant = false, unitsWithMatrix = true;
    int degreesChecked = 0;
    const DialogRun run = RunDialog(orientation, 1,
                              {[&](HWND d) {
                                   bryant = Shown(d);
                                   bryantLabels = Labels(d);
                                   unitsWithBryant = AngleUnitsShown(d);
                                   degreesChecked = user::Checked(d, COrientationDialog::kDegreesRadio);
                                   EXPECT_EQ(user::Checked(d, kBryant), BST_CHECKED);
                                   user::Click(d, kMatrix);
                               },
                               [&](HWND d) {
                                   // By now the click at the end of the first step has rebuilt the
                                   // fields; the Bryant texts had to be read before it.
                                   matrix = Shown(d);
                                   matrixLabels = Labels(d);
                                   unitsWithMatrix = AngleUnitsShown(d);
                                   user::Click(d, IDOK);
                               }});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(bryant, (Fields{L"0", L"0", L"0"}));
    EXPECT_EQ(bryantLabels, (Fields{L"Bryant X:", L"Bryant Y:", L"Bryant Z:"}));
    EXPECT_TRUE(unitsWithBryant);
    EXPECT_EQ(degreesChecked, BST_CHECKED);
    // The identity reads the same by rows and by columns, so these values do not prove the order
    // of the fields. The labels below do: (1,1), (2,1), (3,1) run down the first column.
    EXPECT_EQ(matrix, (Fields{L"1", L"0", L"0", L"0", L"1", L"0", L"0", L"0", L"1"}));
    EXPECT_EQ(matrixLabels,
              (Fields{L"(1,1):", L"(2,1):", L"(3,1):", L"(1,2):", L"(2,2):", L"(3,2):", L"(1,3):", L"(2,3):", L"(3,3):"}));
    EXPECT_FALSE(unitsWithMatrix);
    EXPECT_EQ(orientation.GetOrientationType(), 4) << "the caller keeps the representation chosen last";
}

// Values typed in the representation the dialog opened in reach the caller
// with the matrix that they give, not the one the dialog started from, and
// with the axes of that matrix.
TEST(OrientationDialog, OkHandsOverTheMatrixOfTheTypedValues) {
    // The last case is a quarter turn about X given by columns: Y = (0, 0, 1), Z = (0, -1, 0) and
    // X = Y x Z = (1, 0, 0). Type 0 has a test of its own, DirectionAndUpAreNormalisedOnOk.
    const struct Case {
        int type;
        Fields typed;
    } cases[] = {
        {1, {L"90", L"0", L"0"}},
        {2, {L"30", L"45", L"60"}},
        {3, {L"0", L"0", L"0.70710678118654757", L"0.70710678118654757"}},
        {4, {L"1", L"0", L"0", L"0", L"0", L"1", L"0", L"-1", L"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GLOrientation orientation;
        // Set before the dialog is made, so that it opens with the fields that the typed texts are
        // meant for and no radio has to be clicked.
        orientation.SetOrientationType(c.type);
        const DialogRun run = RunDialog(orientation, 1, {[&](HWND d) {
                                            Type(d, c.typed);
                                            user::Click(d, IDOK);
                                        }});
        // The matrix checks below mean nothing without an OK, so a failure here ends the test,
        // later cases included.
        ASSERT_EQ(run.result, IDOK);
        ASSERT_EQ(orientation.GetOrientationType(), c.type);
        // The matrix made afresh from the parameters handed over.
        GLOrientation fromParameters;
        // The conversion is made on a copy, because the orientation handed over must keep its own
        // type and matrix for the comparison.
        fromParameters.Copy(orientation);
        fromParameters.SetOrientationType(4);
        // The 16 values lie column by column, four to a column: element 4 * c + r is row r of
        // column c, so 0, 5 and 10 are the diagonal of the rotation.
        double handed[16], expected[16];
        orientation.GetMatrix(handed);
        fromParameters.GetMatrix(expected);
        // Two equal matrices would also come out if the typed values were ignored. For 90 degrees
        // about X, element 0 stays 1 and element 5 becomes 0, so the sum is 1, well above 0.1.
        EXPECT_GT(std::fabs(handed[0] - 1.0) + std::fabs(handed[5] - 1.0), 0.1)
            << "not the identity it opened with";
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(handed[i], expected[i], 1e-12) << i;
        // The axes are the matrix's Z and Y columns.
        EXPECT_NEAR(orientation.GetDirection().GetZ(), handed[10], 1e-12);
        EXPECT_NEAR(orientation.GetUp().GetY(), handed[5], 1e-12);
    }
}

// The representations by the clicks that reach them: labels, the number of
// fields and whether the angle units show.
TEST(OrientationDialog, EachRepresentationShowsItsFields) {
    struct Case {
        int radio;
        Fields labels;
        bool units;
    };
    // The angle units belong to the two representations made of angles, Bryant and Euler. The
    // Euler labels name X twice, so position in the list matters as well as the text.
    const Case cases[] = {
        {kDirectionUp, {L"Direction X", L"Direction Y", L"Direction Z", L"Up X", L"Up Y", L"Up Z"}, false},
        {kBryant, {L"Bryant X:", L"Bryant Y:", L"Bryant Z:"}, true},
        {kEuler, {L"Euler X:", L"Euler Y:", L"Euler X:"}, true},
        {kParameters, {L"Euler a:", L"Euler b:", L"Euler c:", L"Euler d:"}, false},
        {kMatrix, {L"(1,1):", L"(2,1):", L"(3,1):", L"(1,2):", L"(2,2):", L"(3,2):", L"(1,3):", L"(2,3):", L"(3,3):"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        GLOrientation orientation;
        Fields labels;
        // Begins as the wrong answer, so the comparison fails if the second step is not reached.
        bool units = !c.units;
        // For kBryant this clicks the radio that is already checked, so the case also covers a
        // click that changes nothing.
        RunDialog(orientation, 1, {[&](HWND d) { user::Click(d, c.radio); },
                                   [&](HWND d) {
                                       labels = Labels(d);
                                       units = AngleUnitsShown(d);
                                       EXPECT_EQ(user::Checked(d, c.radio), BST_CHECKED);
                                       user::Click(d, IDCANCEL);
                                   }});
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(units, c.units);
    }
}

// A quarter turn typed in degrees, shown in radians, then in degrees again
// exactly; the same turn in grads.
TEST(OrientationDialog, AngleUnitsConvertTheTypedAngles) {
    GLOrientation orientation;
    Fields radians, degrees, grads;
    const DialogRun run = RunDialog(orientation, 1,
                              {[&](HWND d) {
                                   // The typed 90 is still only text when the radio is clicked.
                                   // The dialog has to read it in the old unit, degrees, before it
                                   // shows it in the new one.
                                   Type(d, {L"90", L"0", L"0"});
                                   user::Click(d, COrientationDialog::kRadiansRadio);
                               },
                               [&](HWND d) {
                                   radians = Shown(d);
                                   user::Click(d, COrientationDialog::kDegreesRadio);
                               },
                               [&](HWND d) {
                                   degrees = Shown(d);
                                   user::Click(d, COrientationDialog::kGradsRadio);
                               },
                               [&](HWND d) {
                                   grads = Shown(d);
                                   user::Click(d, IDOK);
                               }});
    EXPECT_EQ(run.result, IDOK);
    // Angles are shown with 15 significant digits: pi / 2 = 1.57079632679490 once rounded, and the
    // closing zero is dropped.
    EXPECT_EQ(radians, (Fields{L"1.5707963267949", L"0", L"0"}));
    // The rounded radians text is about 3.4e-15 too large and would read back as 90.0000000000002
    // degrees. Getting 90 requires that the angle is not taken from that text again.
    EXPECT_EQ(degrees, (Fields{L"90", L"0", L"0"}));
    EXPECT_EQ(grads, (Fields{L"100", L"0", L"0"}));
    EXPECT_EQ(orientation.GetOrientationType(), 1);
    // The caller gets radians whatever unit was on show at the end, here grads. The tolerance of
    // 1e-15 is tighter than the rounding of the radians text, so a value read from that text would
    // fail.
    EXPECT_NEAR(orientation.GetAngles().GetX(), M_PI / 2, 1e-15);
}

TEST(OrientationDialog, AFieldThatDoesNotReadKeepsTheDialogAndTheRepresentation) {
    GLOrientation orientation;
    orientation.GetAngles().Set(0.5, 0, 0);
    // The angles were written in place, so the matrix has to be brought into line with them before
    // the dialog takes the orientation.
    orientation.ComputeMatrix();
    Fields labels, fields;
    // Both start wrong on purpose: Bryant is expected checked and the matrix unchecked.
    int bryantChecked = 0, matrixChecked = 1;
    const DialogRun run = RunDialog(orientation, 0,
                              {[&](HWND d) {
                                   user::SetText(d, COrientationDialog::EditId(2), L"a");
                                   user::Click(d, kMatrix);
                               },
                               [&](HWND d) {
                                   labels = Labels(d);
                                   fields = Shown(d);
                                   // Both radios are read because the click went to the matrix: a
                                   // refused switch has to leave the check on Bryant as well as
                                   // keep the fields.
                                   bryantChecked = user::Checked(d, kBryant);
                                   matrixChecked = user::Checked(d, kMatrix);
                                   user::Click(d, IDOK);  // still the letter: the prompt again
                               },
                               [&](HWND d) { user::Click(d, IDCANCEL); }},
                              2);
    EXPECT_EQ(run.result, IDCANCEL);
    // One box comes from the refused switch and one from the refused OK. Cancel adds none, though
    // the letter is still in the field.
    EXPECT_EQ(run.boxes, (std::vector<std::wstring>{L"Please enter a number.", L"Please enter a number."}));
    EXPECT_EQ(labels, (Fields{L"Bryant X:", L"Bryant Y:", L"Bryant Z:"}));
    EXPECT_EQ(fields, (Fields{L"0.5", L"a", L"0"})) << "the typed text stays";
    EXPECT_EQ(bryantChecked, BST_CHECKED);
    EXPECT_EQ(matrixChecked, BST_UNCHECKED);
    EXPECT_EQ(orientation.GetOrientationType(), 1);
    EXPECT_EQ(orientation.GetAngles().GetX(), 0.5);
}

// A matrix that is no rotation stays as typed while the representation is
// switched, and is normalised on OK: the Y and Z columns to length 1,
// X = Y x Z.
TEST(OrientationDialog, MatricesAreNormalisedOnOkOnly) {
    GLOrientation orientation;
    orientation.SetOrientationType(4);
    Fields again;
    const DialogRun run = RunDialog(orientation, 1,
                              {[&](HWND d) {
                                   // Y = (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8); Z = (0,
                                   // -8, 6) has length 10 and becomes (0, -0.8, 0.6). They are
                                   // square to each other: 3 * -8 + 4 * 6 = 0. The typed X column
                                   // of fives is dropped for Y x Z = (0.36 + 0.64, 0, 0) = (1, 0,
                                   // 0).
                                   Type(d, {L"5", L"5", L"5", L"0", L"3", L"4", L"0", L"-8", L"6"});
                                   // The matrix is already the representation on show, so the
                                   // dialog reads the fields and fills them again without changing
                                   // kind.
                                   user::Click(d, kMatrix);
                               },
                               [&](HWND d) {
                                   again = Shown(d);
                                   user::Click(d, IDOK);
                               }});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(again, (Fields{L"5", L"5", L"5", L"0", L"3", L"4", L"0", L"-8", L"6"}));
    double m[16];
    orientation.GetMatrix(m);
    const double expected[9] = {1, 0, 0, 0, 0.6, 0.8, 0, -0.8, 0.6};
    // Maps the nine rotation values to their places among the 16, passing over 3 and 7, the fourth
    // row of the first two columns.
    const int index[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m[index[i]], expected[i], 1e-15) << i;
    EXPECT_EQ(orientation.GetOrientationType(), 4);
}

TEST(OrientationDialog, DirectionAndUpAreNormalisedOnOk) {
    GLOrientation orientation;
    orientation.SetOrientationType(0);
    Fields shown;
    RunDialog(orientation, 1, {[&](HWND d) {
                                   // Read before typing, so this is the frame of a fresh
                                   // orientation: direction along Z, up along Y. The typed vectors
                                   // keep these directions with lengths 2 and 3, so only the
                                   // lengths have to change on OK.
                                   shown = Shown(d);
                                   Type(d, {L"0", L"0", L"2", L"0", L"3", L"0"});
                                   user::Click(d, IDOK);
                               }});
    EXPECT_EQ(shown, (Fields{L"0", L"0", L"1", L"0", L"1", L"0"}));
    EXPECT_EQ(orientation.GetOrientationType(), 0);
    EXPECT_DOUBLE_EQ(orientation.GetDirection().GetZ(), 1);
    EXPECT_DOUBLE_EQ(orientation.GetUp().GetY(), 1);
}

// Values that give no rotation are refused on OK and on a switch of the
// representation: a box says why, the dialog stays with the typed values
// and the representation, and the caller's orientation is untouched. Values
// next to them that do give one (an up vector leaning towards the
// direction, scaled parameters, columns square within a typed digit's
// error) pass.
TEST(OrientationDialog, ValuesThatGiveNoRotationAreRefused) {
    // Each text belongs to one type: 0, 3 and 4 in this order. Types 1 and 2 have no case, since
    // finite angles give a rotation whatever their values.
    const std::wstring noFrame =
        L"The direction and the up vector must not be zero, and they must not be parallel.";
    const std::wstring noParameters = L"The Euler parameters must not all be zero.";
    const std::wstring noMatrix =
        L"The second and the third column of the rotation matrix must not be zero, and they must stand square to "
        L"each other.";
    // The accepted and refused matrices bracket the squareness limit. The four-digit columns have
    // the product 0.7071 * (0.7072 - 0.7071) = 0.00007 and pass; the oblique ones, (0, 1, 0) and
    // (0, 1, 1), have a cosine of 0.7071 and are refused.
    const struct Case {
        const char* name;
        int type;
        Fields typed;
        int click;                // OK or another representation
        const std::wstring* box;  // null: accepted
    } cases[] = {
        {"direction and up along one line", 0, {L"1", L"0", L"0", L"1", L"0", L"0"}, IDOK, &noFrame},
        {"up against the direction", 0, {L"0", L"0", L"2", L"0", L"0", L"-1"}, IDOK, &noFrame},
        {"zero direction", 0, {L"0", L"0", L"0", L"0", L"1", L"0"}, IDOK, &noFrame},
        {"zero up", 0, {L"0", L"0", L"1", L"0", L"0", L"0"}, kBryant, &noFrame},
        {"parameters all zero", 3, {L"0", L"0", L"0", L"0"}, IDOK, &noParameters},
        {"parameters all zero, switched", 3, {L"0", L"0", L"0", L"0"}, kMatrix, &noParameters},
        {"zero matrix", 4, {L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0", L"0"}, IDOK, &noMatrix},
        {"zero third column", 4, {L"1", L"0", L"0", L"0", L"1", L"0", L"0", L"0", L"0"}, IDOK, &noMatrix},
        {"parallel columns", 4, {L"1", L"0", L"0", L"0", L"1", L"0", L"0", L"2", L"0"}, kBryant, &noMatrix},
        {"oblique columns", 4, {L"1", L"0", L"0", L"0", L"1", L"0", L"0", L"1", L"1"}, IDOK, &noMatrix},
        {"up leaning towards the direction", 0, {L"0", L"0", L"1", L"0", L"1", L"1"}, IDOK, nullptr},
        {"scaled parameters", 3, {L"0", L"0", L"2", L"2"}, IDOK, nullptr},
        {"columns of four digits", 4, {L"1", L"0", L"0", L"0", L"0.7071", L"0.7072", L"0", L"-0.7071", L"0.7071"}, IDOK,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOrientation orientation;
        // A start that is not the identity, so a matrix reset by a refused value would differ from
        // the one kept in `before`.
        orientation.GetAngles().Set(0.1, 0.2, 0.3);
        orientation.ComputeMatrix();
        orientation.SetOrientationType(c.type);
        double before[16];
        orientation.GetMatrix(before);
        Fields after;
        int checked = 0;
        // The steps hold references to locals of this round of the loop, which is sound because
        // RunDialog finishes with them before the round ends.
        std::vector<platform::ScriptedUiDriver::Step> steps{[&](HWND d) {
            Type(d, c.typed);
            user::Click(d, c.click);
        }};
        // An accepted case closes at the first step; only a refusal leaves the dialog open to be
        // looked at and cancelled.
        if (c.box)
            steps.push_back([&](HWND d) {
                after = Shown(d);
                checked = user::Checked(d, kDirectionUp + c.type);
                user::Click(d, IDCANCEL);
            });
        const DialogRun run = RunDialog(orientation, 1, std::move(steps), c.box ? 1 : 0);
        double m[16];
        orientation.GetMatrix(m);
        if (c.box) {
            EXPECT_EQ(run.boxes, (std::vector<std::wstring>{*c.box}));
            EXPECT_EQ(after, c.typed) << "the typed values stay";
            EXPECT_EQ(checked, BST_CHECKED) << "and so does the representation";
            EXPECT_EQ(run.result, IDCANCEL);
            // Compared without a tolerance: a refused value may not cause even a recomputation of
            // the caller's matrix.
            for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], before[i]) << i;
            continue;
        }
        EXPECT_TRUE(run.boxes.empty());
        ASSERT_EQ(run.result, IDOK);
        // A rotation: its columns of length 1, square to each other.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                // The product of columns a and b: the squared length where a == b, otherwise 0 if
                // they are square. The 2e-4 leaves room for the 0.00007 of the four-digit columns.
                // An up vector (0, 1, 1) that was only scaled would give 0.7071 with the direction
                // and fail.
                double dot = 0;
                for (int r = 0; r < 3; ++r) dot += m[4 * a + r] * m[4 * b + r];
                EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 2e-4) << a << b;
            }
    }
}

TEST(OrientationDialog, CancelLeavesTheCallersOrientation) {
    GLOrientation orientation;
    orientation.GetAngles().Set(0.1, 0.2, 0.3);
    orientation.ComputeMatrix();
    // The steps change values, unit and representation twice before Cancel. All of it has to stay
    // in the dialog, so the type is still 1 and the angles are equal to the last bit.
    const DialogRun run = RunDialog(orientation, 1,
                              {[](HWND d) {
                                   Type(d, {L"10", L"20", L"30"});
                                   user::Click(d, COrientationDialog::kRadiansRadio);
                               },
                               [](HWND d) { user::Click(d, kEuler); }, [](HWND d) { user::Click(d, kParameters); },
                               [](HWND d) { user::Click(d, IDCANCEL); }});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(orientation.GetOrientationType(), 1);
    EXPECT_EQ(orientation.GetAngles().GetX(), 0.1);
    EXPECT_EQ(orientation.GetAngles().GetY(), 0.2);
    EXPECT_EQ(orientation.GetAngles().GetZ(), 0.3);
}

// Values near zero are shown as 0; angles that are not finite or huge are
// shown as they are, at once.
TEST(OrientationDialog, SmallHugeAndNonFiniteAngles) {
    GLOrientation orientation;
    // In degrees 1e-13 becomes 5.7e-12 and is shown as 0, while -2e-13 becomes -1.15e-11 and is
    // shown in full. The cut to zero therefore lies between the two and applies to the value in
    // the unit on show.
    orientation.GetAngles().Set(1e-13, -2e-13, std::numeric_limits<double>::quiet_NaN());
    Fields first, radians, degrees;
    RunDialog(orientation, 1, {[&](HWND d) {
                                   first = Shown(d);
                                   // Replaces all three fields, so the NaN is gone before the unit
                                   // changes and the later readings concern the huge angle alone.
                                   Type(d, {L"1e300", L"0", L"0"});
                                   user::Click(d, COrientationDialog::kRadiansRadio);
                               },
                               [&](HWND d) {
                                   radians = Shown(d);
                                   user::Click(d, COrientationDialog::kDegreesRadio);
                               },
                               [&](HWND d) {
                                   degrees = Shown(d);
                                   user::Click(d, IDCANCEL);
                               }});
    EXPECT_EQ(first, (Fields{L"0", L"-1.14591559026165e-11", L"nan"}));
    // 1e300 * pi / 180, not reduced to a single turn.
    EXPECT_EQ(radians, (Fields{L"1.74532925199433e+298", L"0", L"0"}));
    EXPECT_EQ(degrees, (Fields{L"1e+300", L"0", L"0"}));
}

// A rotation of 30 degrees about X, then 45 about the new Y, in each of the
// five representations.
TEST(OrientationDialog, EachRepresentationMatchesItsPicture) {
    // Indexed by orientation type, so the order of the names must follow the types 0 to 4.
    const char* const pictures[5] = {"COrientationDialog_direction_up.png", "COrientationDialog_bryant.png",
                                     "COrientationDialog_euler.png", "COrientationDialog_parameters.png",
                                     "COrientationDialog_matrix.png"};
    for (int type = 0; type < 5; ++type) {
        SCOPED_TRACE(type);
        GLOrientation orientation;
        orientation.GetAngles().Set(M_PI / 6, M_PI / 4, 0);
        orientation.ComputeMatrix();
        // Comes after ComputeMatrix, so that each representation is derived from the finished
        // rotation.
        orientation.SetOrientationType(type);
        CBitmap image;
        RunDialog(orientation, 1, {[&](HWND d) {
                                       // The window can be drawn only while the dialog is open, so
                                       // the picture is taken inside the step and compared after
                                       // the run.
                                       EXPECT_TRUE(platform::RenderWindow(d, &image));
                                       user::Click(d, IDCANCEL);
                                   }});
        EXPECT_TRUE(image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, pictures[type]), 100));
    }
}

}  // namespace
