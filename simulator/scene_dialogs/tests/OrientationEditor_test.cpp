// The orientation variable editor through the UI driver: the exchange texts
// it gives back for a table of inputs and actions (the five representations,
// a bound matrix, a matrix variable of zeros, a row vector, the matrix typed
// in the matrix editor), Cancel, and its rendering.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "platform/ctrlconst.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene_dialogs/GLOrientationVarEditDialog.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;

// Plays a user against the orientation variable editor and reads back the exchange text it leaves.
// The table test hands each case's text to EditOrientationText, while a scripted driver runs the
// case's action inside the open dialog and then clicks OK. When an action makes the editor ask for
// a variable, ChooseOrientation answers from g_orientationChooser, so the action has to fill that
// global before it clicks. TypeOf and ExpectFields then parse the returned text again,
// independently of the editor. The second test cancels instead, and takes a picture of the window
// while it is open.
struct OrientationChooser {
    std::wstring name;
    int rows = 0, columns = 0;
    // Empty makes the chooser give a null pointer for the values, as the row vector case does.
    std::vector<double> numbers;
};
// A global, because the chooser is passed to the editor as a plain function and can carry no state
// of its own.
OrientationChooser g_orientationChooser;

// The values pointer looks into the global's vector, so it stays good until g_orientationChooser
// is assigned again.
int ChooseOrientation(const MyString&, MyString& chosen, const double** values, int* rows, int* columns) {
    chosen.AssignWide(g_orientationChooser.name.c_str());
    *values = g_orientationChooser.numbers.empty() ? nullptr : g_orientationChooser.numbers.data();
    *rows = g_orientationChooser.rows;
    *columns = g_orientationChooser.columns;
    return 1;
}

// A component of the text: "ZAxis.X" and so on.
struct Field {
    // Relative to the Orientation section; ".VariableName" and ".Value" are appended to it for the
    // two lookups.
    const wchar_t* path;
    std::wstring name;  // bound variable, empty for a constant
    double value;
};

// Gives an empty string when the text does not parse, has no Orientation section or names no type,
// so such a result fails the comparison with the expected type. The null check is needed because a
// std::wstring must not be built from a null pointer.
std::wstring TypeOf(const std::wstring& text) {
    XMLDocument document;
    MyString type;
    if (document.LoadString(text.c_str()))
        if (XMLSection* section = document.FindSection(L"Orientation")) GetXmlChildString(section, L"OrientationType", type);
    return type.GetString() ? type.GetString() : L"";
}

// The ASSERT macros return from this helper only; the caller's loop goes on with the next case.
void ExpectFields(const std::wstring& text, const std::vector<Field>& fields) {
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(text.c_str())) << text;
    XMLSection* section = document.FindSection(L"Orientation");
    ASSERT_NE(nullptr, section);
    for (const Field& f : fields) {
        MyString name;
        // A marker no case expects. If it is still there after the lookup, the text had no value
        // for this component.
        double value = -12345;
        GetXmlChildString(section, (std::wstring(f.path) + L".VariableName").c_str(), name);
        GetXmlChildDouble(section, (std::wstring(f.path) + L".Value").c_str(), value);
        if (value == -12345) value = 0;  // a component left out is 0
        EXPECT_EQ(f.name, std::wstring(name.GetString() ? name.GetString() : L"")) << f.path;
        EXPECT_NEAR(f.value, value, 1e-9) << f.path;
    }
}

// X is bound and has an initial value, Y is a plain constant, and Z is left out.
const wchar_t kBryant[] =
    L"<Orientation><Angles><X><VariableName>phi</VariableName><Value>0.1</Value></X><Y><Value>0.2</Value></Y>"
    L"</Angles><OrientationType>Bryant</OrientationType></Orientation>";
// The identity, bound element by element: ZAxis takes the third column of N and YAxis the second,
// with X, Y and Z as rows 1 to 3. Values stand only where the identity has a 1.
const wchar_t kBoundMatrix[] =
    L"<Orientation><ZAxis><X><VariableName>N[1,3]</VariableName></X><Y><VariableName>N[2,3]</VariableName></Y>"
    L"<Z><VariableName>N[3,3]</VariableName><Value>1</Value></Z></ZAxis>"
    L"<YAxis><X><VariableName>N[1,2]</VariableName></X><Y><VariableName>N[2,2]</VariableName><Value>1</Value></Y>"
    L"<Z><VariableName>N[3,2]</VariableName></Z></YAxis><OrientationType>Matrix</OrientationType></Orientation>";
// The same identity as constants, with no names.
const wchar_t kConstantMatrix[] =
    L"<Orientation><ZAxis><Z><Value>1</Value></Z></ZAxis><YAxis><Y><Value>1</Value></Y></YAxis>"
    L"<OrientationType>Matrix</OrientationType></Orientation>";

TEST(OrientationEditor, GivesBackTheTextOfItsFields) {
    struct Case {
        const char* what;
        const wchar_t* input;
        // Runs inside the open dialog, before the loop's click on OK.
        std::function<void(HWND)> act;
        std::wstring type;
        // Only the components listed here are checked. The Euler case, for one, says nothing about
        // Angles.Y.
        std::vector<Field> fields;
    } cases[] = {
        {"Bryant kept", kBryant, [](HWND) {}, L"Bryant", {{L"Angles.X", L"phi", 0.1}, {L"Angles.Y", L"", 0.2}}},
        {"to Euler: the binding stays", kBryant, [](HWND d) { user::Click(d, 11047); }, L"Euler",
         {{L"Angles.X", L"phi", 0.1}}},
        {"to direction and up", L"<Orientation/>", [](HWND d) { user::Click(d, 11045); }, L"Direct3D",
         {{L"ZAxis.Z", L"", 1}, {L"YAxis.Y", L"", 1}}},
        {"Euler parameters", L"<Orientation/>",
         [](HWND d) {
             user::Click(d, 11048);
             user::SetText(d, 3104, L"0.75");
         },
         L"EulerParameters", {{L"EulParRotation", L"", 0.75}}},
        {"a bound matrix comes back bound", kBoundMatrix, [](HWND d) { EXPECT_EQ(L"N", user::Text(d, 3080)); },
         L"Matrix",
         {{L"ZAxis.X", L"N[1,3]", 0}, {L"ZAxis.Z", L"N[3,3]", 1}, {L"YAxis.X", L"N[1,2]", 0}, {L"YAxis.Y", L"N[2,2]", 1}}},
        {"a 4 x 4 variable of zeros: the identity as initial values", kConstantMatrix,
         [](HWND d) {
             // Sixteen zeros are no rotation, so the expected initial values are those of the
             // identity: M[3,3] and M[2,2] are 1, M[1,3] and M[3,2] are 0. Row and column 4 do not
             // appear in the expected names.
             g_orientationChooser = OrientationChooser{L"M", 4, 4, std::vector<double>(16, 0.0)};
             user::Click(d, 3079);
             // After the click on 3079 this button leads to the variable chooser. Without that
             // click, as in the last case, it reads "Edit Matrix" and opens the matrix editor.
             user::Click(d, 3084);
         },
         L"Matrix",
         {{L"ZAxis.X", L"M[1,3]", 0}, {L"ZAxis.Z", L"M[3,3]", 1}, {L"YAxis.Y", L"M[2,2]", 1}, {L"YAxis.Z", L"M[3,2]", 0}}},
        {"a row vector on the Y button", L"<Orientation/>",
         [](HWND d) {
             // One row of three: the elements r[1,1], r[1,2] and r[1,3] go to X, Y and Z in that
             // order, even though the button belongs to Y.
             g_orientationChooser = OrientationChooser{L"r", 1, 3, {}};
             user::Click(d, 3085);
             user::Click(d, 3089);
         },
         L"Bryant", {{L"Angles.X", L"r[1,1]", 0}, {L"Angles.Y", L"r[1,2]", 0}, {L"Angles.Z", L"r[1,3]", 0}}},
        {"the matrix typed in the matrix editor", kConstantMatrix,
         [](HWND d) {
             EXPECT_EQ(L"Edit Matrix", user::Text(d, 3084));
             user::Click(d, 3084);
         },
         L"Direct3D",
         {{L"ZAxis.X", L"", 0}, {L"ZAxis.Y", L"", 1}, {L"ZAxis.Z", L"", 0}, {L"YAxis.X", L"", 0}, {L"YAxis.Y", L"", 0},
          {L"YAxis.Z", L"", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the answer of the case before, so that no case depends on its place in the table.
        g_orientationChooser = OrientationChooser();
        MyString text(c.input);
        platform::ScriptedUiDriver driver;
        // The expectations in the actions are non-fatal, so OK is clicked even after one fails and
        // the modal dialog still closes.
        driver.Dialog(L"Orientation", {[&](HWND d) {
                                           c.act(d);
                                           user::Click(d, IDOK);
                                       }});
        // The matrix editor, when it opens: a quarter turn about X.
        driver.Dialog(L"Orientation Matrix", {[](HWND m) {
                                                  // Taken in threes, the second triple 0, 0, -1 comes
                                                  // back as YAxis and the third, 0, 1, 0, as ZAxis.
                                                  // The type also changes from Matrix to Direct3D.
                                                  const wchar_t* cells[9] = {L"1", L"0", L"0", L"0", L"0", L"-1",
                                                                             L"0", L"1", L"0"};
                                                  // The nine cells have the ids 123, 127 and so on up
                                                  // to 155.
                                                  for (int k = 0; k < 9; ++k) user::SetText(m, 123 + 4 * k, cells[k]);
                                                  user::Click(m, IDOK);
                                              }});
        platform::UiDriverScope scope(&driver);
        // The text goes in and comes out through the same variable. A return other than 1 ends the
        // whole test, not just this case.
        ASSERT_EQ(1, EditOrientationText(nullptr, text, &ChooseOrientation));
        const std::wstring result = text.GetString();
        EXPECT_EQ(c.type, TypeOf(result)) << result;
        ExpectFields(result, c.fields);
    }
}

TEST(OrientationEditor, CancelLeavesTheTextAndTheEditorMatchesItsPicture) {
    MyString text(kBryant);
    platform::ScriptedUiDriver driver;
    // Declared outside the script, because the comparison happens after the dialog has closed.
    CBitmap image;
    driver.Dialog(L"Orientation", {[&](HWND d) {
                                       EXPECT_EQ(L"Bryant X:", user::Text(d, 3078));
                                       EXPECT_FALSE(user::IsVisible(d, 3106)) << "direction and up show for 0 only";
                                       // The picture has to be taken before the click on Cancel,
                                       // while the window still exists.
                                       EXPECT_TRUE(platform::RenderWindow(d, &image));
                                       user::Click(d, IDCANCEL);
                                   }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(0, EditOrientationText(nullptr, text, &ChooseOrientation));
    // The whole string is compared, so even an equivalent text written in another form would fail.
    EXPECT_EQ(std::wstring(kBryant), std::wstring(text.GetString()));
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CGLOrientationVarEditDialog.png"), 100));
}

}  // namespace
