// The line page of the object property sheet through the UI driver, on the
// legacy line and the GL line of the sheet fixture: a vector chosen for one
// coordinate spreading over X, Y and Z, values typed on one tab landing in
// that tab's point, the legacy line's controls, the GL drawing form, the
// thickness and circle ranges, nothing written during a run, the legacy
// line's geometry from typed ends, bound coordinates, the XML form, Help and
// the page's picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ObjectPageSteps.h"
#include "legacy_scene/D3DLine.h"
#include "platform/paint.h"
#include "scene/GLLine.h"
#include "scene/GLValue.h"
#include "scene_dialogs/D3DLinePropertyPage.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "testing/ImageCompare.h"

namespace {

using namespace object_sheet_test;
using namespace object_page_test;
using Page = CD3DLinePropertyPage;


// The kind (0 bound, 1 constant) and the name of each coordinate of a point.
struct Coordinates {
    // In both arrays index 0 is X, 1 is Y and 2 is Z, the same order the tests use for their
    // expected tables.
    int kinds[3];
    std::wstring names[3];
};
// Copies the names into strings instead of keeping the value pointers, so a snapshot taken before
// a sheet run can still be compared after the run has written the point.
Coordinates Of(const D3DVector& point) {
    const D3DValue* values[3] = {point.GetX(), point.GetY(), point.GetZ()};
    Coordinates out{};
    for (int i = 0; i < 3; ++i) {
        out.kinds[i] = values[i]->IsVariable() ? 0 : 1;
        out.names[i] = NameOf(values[i]);
    }
    return out;
}
// Gives the GL point the same shape as the legacy one, so one expected table and one comparison
// loop serve both kinds of line.
Coordinates Of(const GLVector& point) {
    const GLValue* values[3] = {point.GetXValue(), point.GetYValue(), point.GetZValue()};
    Coordinates out{};
    for (int i = 0; i < 3; ++i) {
        out.kinds[i] = values[i]->IsVariable() ? 0 : 1;
        out.names[i] = NameOf(values[i]);
    }
    return out;
}

class LinePageTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        // The base goes first because the model used below comes from it.
        ObjectSheetTest::SetUp();
        // Two more sizes for the chooser: a 3 x 3 matrix and a 1 x 3 row.
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"n"), 'V', kArithmeticReal, 0, nine, MyString(L""), MyString(L""),
                                       3, 3));
        // The row has three elements but in a 1 x 3 shape. It is there to be refused, while the 3
        // x 3 matrix is accepted although it holds nine, so the count of elements alone does not
        // decide.
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"r"), 'V', kArithmeticReal, 0, row, MyString(L""), MyString(L""),
                                       1, 3));
    }

    // Looks the object up by name on every call, so no pointer is kept between sheet runs. The
    // cast is unchecked: the fixture's "Line" has to be a D3DLine.
    D3DLine* LegacyLine() { return static_cast<D3DLine*>(Legacy(L"Line")); }
    GLLine* GLRope() { return static_cast<GLLine*>(GL(L"Rope")); }
    // The GL line drawn as a line (the fixture's reads it as a cylinder).
    void DrawRopeAsLine() {
        GLSceneWithPlotManager* scene = glPlot->GetScene();
        // The render threads may be reading the flag, so it changes only under their lock. The
        // result is kept because the unlock must be made only when the lock was really taken.
        const int locked = scene->LockRenderThreads();
        GLRope()->useCylinder = 0;
        if (locked) scene->UnlockRenderThreads();
    }

    // The sheet of the legacy line (or the GL line) with the steps on its
    // first page, the line page.
    std::vector<platform::UiEvent> RunPage(bool gl, std::vector<std::function<void(HWND, Page&)>> actions,
                                           std::vector<int> answers = {},
                                           std::function<void(platform::ScriptedUiDriver&)> more = nullptr) {
        // Every call builds a fresh sheet, so a test that loops over cases starts each one with a
        // page filled from the line as the previous case left it. The steps must end with a click
        // on OK or Cancel, as all lists in these tests do, so that the sheet closes and Run can
        // return.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        // The EXPECT macros carry their own guard against a dangling else, so this if and else
        // pair up as written without braces.
        if (gl) EXPECT_EQ(1, sheet.AddGLObjectPages(GLRope(), glPlot, model));
        else EXPECT_EQ(1, sheet.AddD3DObjectPages(LegacyLine(), legacyPlot, model));
        std::vector<platform::UiEvent> events;
        // The events are filled during the run and handed back, which lets a test look at message
        // texts and help requests after the sheet is gone.
        Run(sheet, OnShownPage<Page>(sheet, std::move(actions)), std::move(answers), &events, std::move(more));
        return events;
    }

    // The data given to AddVariable are members, not locals of SetUp, so their addresses stay
    // valid through the test body.
    double nine[9] = {0};
    double row[3] = {0};
};

TEST_F(LinePageTest, AChosenVectorSpreadsOverXYZAndOtherSizesAreRefused) {
    struct Case {
        bool gl;
        // The Choose button that is pressed. It varies between X, Y and Z to show that the result
        // does not depend on the row: v chosen on the GL line's Z row still puts v[1] on X.
        int button;
        const wchar_t* variable;
        // The point's kinds and names after an accepted choice.
        Coordinates expected;
        // For a refused case the expected point is left empty and not looked at; the comparison
        // then uses the snapshot taken before the run.
        bool refused;
    } cases[] = {
        {false, Page::kXChoose, L"v", {{0, 0, 0}, {L"v[1]", L"v[2]", L"v[3]"}}, false},
        {true, Page::kZChoose, L"v", {{0, 0, 0}, {L"v[1]", L"v[2]", L"v[3]"}}, false},
        {false, Page::kYChoose, L"n", {{0, 0, 0}, {L"n[1]", L"n[2]", L"n[3]"}}, false},
        {true, Page::kXChoose, L"f", {{0, 0, 0}, {L"f[1]", L"f[2]", L"f[3]"}}, false},
        {false, Page::kZChoose, L"m", {{0, 0, 0}, {L"m[1]", L"m[2]", L"m[3]"}}, false},
        {false, Page::kYChoose, L"r", {}, true},
        {true, Page::kXChoose, L"r", {}, true},
        {true, Page::kYChoose, L"q", {}, true},
    };
    const int kRadios[3] = {Page::kXVariableRadio, Page::kYVariableRadio, Page::kZVariableRadio};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.variable) + (c.gl ? " GL" : " legacy"));
        // The row has to be a variable row before its chooser is pressed, so the radio of the same
        // row is derived from the button: kYChoose gives kYVariableRadio.
        const int radio = c.button == Page::kXChoose   ? Page::kXVariableRadio
                          : c.button == Page::kYChoose ? Page::kYVariableRadio
                                                       : Page::kZVariableRadio;
        // Taken inside the loop because the cases share one scene. The legacy case with r follows
        // the one with m, so its names before the run are m[1], m[2] and m[3], and exactly these
        // must still be there after the refusal.
        const Coordinates before = c.gl ? Of(GLRope()->GetPosition()) : Of(LegacyLine()->Position);
        std::wstring shownZ;
        const auto events = RunPage(
            c.gl,
            {[&](HWND s, Page&) {
                 EXPECT_TRUE(user::Click(s, radio));
                 EXPECT_TRUE(user::Click(s, c.button));
             },
             [&](HWND s, Page&) {
                 // Read in a second step, after the chooser has closed, so that the text comes
                 // from the reloaded page. Z is a good row to look at because most cases press
                 // another one.
                 shownZ = user::Text(s, Page::kZName);
                 // The sheet is left with Cancel, yet the checks below expect the chosen names in
                 // the line: a choice is written at once and Cancel does not take it back.
                 EXPECT_TRUE(user::Click(s, IDCANCEL));
             }},
            c.refused ? std::vector<int>{IDOK} : std::vector<int>{},
            [&](platform::ScriptedUiDriver& driver) { driver.Dialog(L"Variable Chooser", PickInChooser(c.variable)); });
        const Coordinates point = c.gl ? Of(GLRope()->GetPosition()) : Of(LegacyLine()->Position);
        for (int i = 0; i < 3; ++i) {
            // Refused: only the radio's own write (its row bound, the names
            // as they were).
            const bool pressed = kRadios[i] == radio;
            // A refused choice still leaves a trace, since the radio was clicked first. The
            // pressed row must be bound (0) and the two others keep their earlier kind.
            EXPECT_EQ(c.refused ? (pressed ? 0 : before.kinds[i]) : c.expected.kinds[i], point.kinds[i]) << i;
            EXPECT_EQ(c.refused ? before.names[i] : c.expected.names[i], point.names[i]) << i;
        }
        if (c.refused) {
            // Comparing the whole list also proves that the message came once and that no other
            // box was shown.
            EXPECT_EQ(std::vector<std::wstring>{L"Cannot select matrix or vector of incorrect size"},
                      MessageTexts(events));
        } else {
            EXPECT_TRUE(MessageTexts(events).empty());
            EXPECT_EQ(c.expected.names[2], shownZ) << "the page reloads showing the three";
        }
    }
}

TEST_F(LinePageTest, AScalarChosenOnYNamesYOnlyAndKeepsItsKind) {
    // The counterpart of the vector case: a scalar has nothing to spread, so X and Z must stay
    // constants without a name.
    for (bool gl : {false, true}) {
        SCOPED_TRACE(gl ? "GL" : "legacy");
        int kinds[3] = {-2, -2, -2};
        std::wstring names[3];
        RunPage(gl,
                {[](HWND s, Page&) {
                     // The chooser is offered on a variable row.
                     EXPECT_TRUE(user::Click(s, Page::kYVariableRadio));
                     EXPECT_TRUE(user::Click(s, Page::kYChoose));
                 },
                 [&](HWND s, Page& page) {
                     // Looks at the page's own members before OK, so a wrong row shows up here
                     // separately from a wrong write to the line, which is checked after the run.
                     for (int i = 0; i < 3; ++i) {
                         kinds[i] = page.m_kind[i];
                         names[i] = page.m_name[i].GetString();
                     }
                     EXPECT_TRUE(user::Click(s, IDOK));
                 }},
                {}, [](platform::ScriptedUiDriver& driver) { driver.Dialog(L"Variable Chooser", PickInChooser(L"s")); });
        EXPECT_EQ(Page::kValue, kinds[0]);
        EXPECT_EQ(Page::kVariable, kinds[1]) << "the kind as it was";
        EXPECT_EQ(Page::kValue, kinds[2]);
        EXPECT_EQ(L"", names[0]);
        EXPECT_EQ(L"s", names[1]);
        EXPECT_EQ(L"", names[2]);
        const Coordinates point = gl ? Of(GLRope()->GetPosition()) : Of(LegacyLine()->Position);
        // Kind 1 is a constant and 0 a bound value, so the expected row over X, Y and Z is 1, 0,
        // 1.
        EXPECT_EQ(1, point.kinds[0]);
        EXPECT_EQ(0, point.kinds[1]);
        EXPECT_EQ(L"s", point.names[1]);
        EXPECT_EQ(1, point.kinds[2]);
    }
}

TEST_F(LinePageTest, ATabChangeWritesThePointShownBeforeIt) {
    for (bool gl : {false, true}) {
        SCOPED_TRACE(gl ? "GL" : "legacy");
        std::wstring shownAfter;
        int tabAfter = -1;
        RunPage(gl, {[](HWND s, Page&) {
                         // Only the text is set before the tab is changed, so the tab change
                         // itself has to bring the 2.5 into the start point.
                         EXPECT_TRUE(user::SetText(s, Page::kXValue, L"2.5"));
                         EXPECT_TRUE(user::SelectTab(s, Page::kPositionTab, Page::kEndTab));
                     },
                     [&](HWND s, Page& page) {
                         // Both points use the same boxes. If the page kept the old text, this
                         // would read 2.5 and the next write would put the start's X into the end
                         // point.
                         shownAfter = user::Text(s, Page::kXValue);
                         tabAfter = page.m_tabIndex;
                         Type(s, Page::kZValue, L"-4", Page::kXValue);
                     },
                     [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }});
        EXPECT_EQ(Page::kEndTab, tabAfter);
        EXPECT_EQ(L"0", shownAfter) << "the end point is shown";
        if (gl) {
            // The four checks cross over: X was typed for the start and Z for the end, so each
            // number must be in its own point and the same coordinate of the other point must
            // still be 0.
            EXPECT_DOUBLE_EQ(2.5, GLRope()->GetPosition().GetX());
            EXPECT_DOUBLE_EQ(0.0, GLRope()->GetEndPosition().GetX());
            EXPECT_DOUBLE_EQ(-4.0, GLRope()->GetEndPosition().GetZ());
            EXPECT_DOUBLE_EQ(0.0, GLRope()->GetPosition().GetZ());
        } else {
            // The legacy values are floats, hence the float comparison here and the double one for
            // the GL line. Both 2.5 and -4 are exact in either type.
            EXPECT_FLOAT_EQ(2.5f, LegacyLine()->Position.GetX()->GetValue());
            EXPECT_FLOAT_EQ(0.0f, LegacyLine()->EndPosition.GetX()->GetValue());
            EXPECT_FLOAT_EQ(-4.0f, LegacyLine()->EndPosition.GetZ()->GetValue());
            EXPECT_FLOAT_EQ(0.0f, LegacyLine()->Position.GetZ()->GetValue());
        }
    }
}

TEST_F(LinePageTest, ALegacyLineShowsOneThicknessAndNoDrawingForm) {
    D3DLine* line = LegacyLine();
    // Each start value is the opposite of what is expected below, so the test fails if the step
    // that fills them does not run.
    bool asLine = true, cylinderBox = true, lineBox = false, circles = false;
    int cylinderChecked = 0;
    std::vector<std::wstring> tabs;
    RunPage(false, {[&](HWND s, Page& page) {
                        asLine = user::IsVisible(s, Page::kAsLineRadio);
                        cylinderChecked = user::Checked(s, Page::kAsCylinderRadio);
                        // Joined with "or", so that a box or a label left visible on its own is
                        // enough to fail the check.
                        cylinderBox = user::IsVisible(s, Page::kCylinderThickness) ||
                                      user::IsVisible(s, Page::kCylinderThicknessLabel);
                        // The cylinder radio is checked for a legacy line, but its one thickness
                        // is typed in the line thickness box, not in the cylinder's.
                        lineBox = user::IsVisible(s, Page::kLineThickness);
                        circles = user::IsVisible(s, Page::kCircleElements);
                        for (int i = 0; i < page.m_tabs.GetItemCount(); ++i) {
                            wchar_t text[20] = {};
                            TCITEMW item{};
                            item.mask = TCIF_TEXT;
                            // GetItem copies the caption into the buffer given here, so pointer
                            // and size must be set before the call. Twenty characters hold the
                            // longer expected caption, "Start Position", with its terminating
                            // zero; a longer one would be cut.
                            item.pszText = text;
                            item.cchTextMax = 20;
                            page.m_tabs.GetItem(i, &item);
                            tabs.push_back(text);
                        }
                        Type(s, Page::kLineThickness, L"0.25", Page::kCircleElements);
                        Type(s, Page::kCircleElements, L"40", Page::kLineThickness);
                    },
                    [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    EXPECT_FALSE(asLine);
    EXPECT_EQ(BST_CHECKED, cylinderChecked);
    EXPECT_FALSE(cylinderBox);
    EXPECT_TRUE(lineBox);
    EXPECT_TRUE(circles);
    EXPECT_EQ((std::vector<std::wstring>{L"Start Position", L"End Position"}), tabs);
    EXPECT_FLOAT_EQ(0.25f, line->LineThickness);
    EXPECT_EQ(40, line->CircleElements);
}

TEST_F(LinePageTest, AsCylinderSetsTheGLDrawingFormAndShowsItsControls) {
    // The fixture's rope is already a cylinder, so without this the click on the radio would
    // change nothing and the picture before it could not differ from the one after.
    DrawRopeAsLine();
    GLLine* rope = GLRope();
    bool before[3] = {}, after[3] = {};
    // One function fills both snapshots in the same order (line thickness, cylinder thickness,
    // circle elements), so before and after can be compared index by index.
    auto look = [](HWND s, bool out[3]) {
        out[0] = user::IsVisible(s, Page::kLineThickness);
        out[1] = user::IsVisible(s, Page::kCylinderThickness);
        out[2] = user::IsVisible(s, Page::kCircleElements);
    };
    RunPage(true, {[&](HWND s, Page&) {
                       look(s, before);
                       EXPECT_TRUE(user::Click(s, Page::kAsCylinderRadio));
                   },
                   [&](HWND s, Page&) {
                       // The controls are looked at in a later step than the click, once the page
                       // has reacted to it. The cylinder boxes have to be visible before they are
                       // typed into.
                       look(s, after);
                       EXPECT_TRUE(user::SetText(s, Page::kCylinderThickness, L"0.3"));
                       Type(s, Page::kCircleElements, L"12", Page::kXValue);
                   },
                   [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    EXPECT_TRUE(before[0]);
    EXPECT_FALSE(before[1]);
    EXPECT_FALSE(before[2]);
    EXPECT_FALSE(after[0]);
    EXPECT_TRUE(after[1]);
    EXPECT_TRUE(after[2]);
    EXPECT_EQ(1, rope->useCylinder);
    // The GL line holds a cylinder thickness of its own beside lineThickness, so the 0.3 must
    // arrive in this field.
    EXPECT_DOUBLE_EQ(0.3, rope->cylinderThickness);
    EXPECT_EQ(12, rope->circleElements);
}

TEST_F(LinePageTest, ThicknessAndCircleElementsKeepToTheirRanges) {
    // The limits belong to the ranges: 0, 100000 and 3600 are taken, while 100000.5, -0.5 and 2
    // lie just outside and are refused. Text that is no number gets a different message from a
    // number out of range.
    struct Case {
        bool gl;
        int box;
        const wchar_t* typed;
        const wchar_t* message;  // null: taken
    } cases[] = {
        {false, Page::kLineThickness, L"100000", nullptr},
        {false, Page::kLineThickness, L"100000.5", L"Please enter a number between 0 and 100000."},
        {true, Page::kLineThickness, L"0", nullptr},
        {true, Page::kLineThickness, L"-0.5", L"Please enter a number between 0 and 100000."},
        {false, Page::kCircleElements, L"3600", nullptr},
        {false, Page::kCircleElements, L"2", L"Please enter an integer between 3 and 3600."},
        {false, Page::kLineThickness, L"thick", L"Please enter a number."},
    };
    // Needed for the GL cases, which type into the line thickness box; that box is hidden while
    // the rope is drawn as a cylinder. One call lasts for the loop, since no case switches the
    // form back.
    DrawRopeAsLine();
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.typed) + (c.gl ? " GL" : " legacy"));
        // Read anew for every case, because an accepted value stays in the line: after the first
        // case the legacy thickness is 100000, and the refused 100000.5 must leave it there.
        const double thicknessBefore = c.gl ? GLRope()->lineThickness : LegacyLine()->LineThickness;
        const int circlesBefore = LegacyLine()->CircleElements;
        // Cancel follows in its own step. Accepted values are expected in the line all the same,
        // so they were written before the sheet closed.
        const auto events = RunPage(c.gl, {[&](HWND s, Page&) { Type(s, c.box, c.typed, Page::kXValue); },
                                           [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }},
                                    c.message ? std::vector<int>{IDOK} : std::vector<int>{});
        EXPECT_EQ(c.message ? std::vector<std::wstring>{c.message} : std::vector<std::wstring>{},
                  MessageTexts(events));
        if (c.box == Page::kLineThickness) {
            const double after = c.gl ? GLRope()->lineThickness : LegacyLine()->LineThickness;
            // An exact comparison, since a refused value must leave the field untouched and not
            // just close to what it was.
            if (c.message) EXPECT_EQ(thicknessBefore, after);
            else EXPECT_DOUBLE_EQ(std::stod(platform::WideToUtf8(c.typed)), after);
        } else {
            // The table has a single accepted circle count, 3600, so it can stand here as a
            // constant; another accepted case would need its own number.
            EXPECT_EQ(c.message ? circlesBefore : 3600, LegacyLine()->CircleElements);
        }
    }
}

TEST_F(LinePageTest, DuringARunNothingIsWrittenAndTheNextChangeWritesAll) {
    for (bool gl : {false, true}) {
        SCOPED_TRACE(gl ? "GL" : "legacy");
        // Reads the line itself and not the page. The conditional brings the GL and the legacy
        // value to one type, so the checks below serve both.
        auto x = [&] { return gl ? GLRope()->GetPosition().GetX() : LegacyLine()->Position.GetX()->GetValue(); };
        auto y = [&] { return gl ? GLRope()->GetPosition().GetY() : LegacyLine()->Position.GetY()->GetValue(); };
        // The line's X is expected to be 0 during the run, so the -1 reveals a step that never got
        // there.
        double xDuringRun = -1;
        std::wstring kept;
        RunPage(gl, {[&](HWND s, Page&) {
                         {
                             // The inner block limits the run to the first entry: the object is
                             // destroyed at its closing brace, and the Y below is typed with the
                             // run over.
                             BusyRun run;
                             Type(s, Page::kXValue, L"4", Page::kYValue);
                             xDuringRun = x();
                             kept = user::Text(s, Page::kXValue);
                         }
                         // Only Y is typed here, yet X must arrive too. A write takes the whole
                         // point from the boxes, so the 4 held back during the run reaches the
                         // line together with the 5.
                         Type(s, Page::kYValue, L"5", Page::kZValue);
                     },
                     [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
        EXPECT_EQ(0.0, xDuringRun) << "nothing reaches the line during a run";
        EXPECT_EQ(L"4", kept) << "the box keeps what was typed";
        EXPECT_DOUBLE_EQ(4.0, x());
        EXPECT_DOUBLE_EQ(5.0, y());
    }
}

TEST_F(LinePageTest, TypedEndsGiveTheLegacyLinesScaleAndAxes) {
    struct Case {
        // Typed as whole numbers, because the loop below casts each coordinate to int; a fraction
        // in the table would be lost before it reached the page.
        float end[3];
        // The distance between the ends, with the start at the origin: the end (2, 0, 0) gives 2.
        // When both ends coincide the scale is 1e-10 and not 0.
        float scaleZ;
        // The vector from start to end, not brought to length 1: the end (2, 0, 0) gives (2, 0,
        // 0). For coinciding ends it is the zero vector, and the Y axis expected is then (0, 0,
        // 1).
        float zAxis[3];
        float yAxis[3];
    } cases[] = {
        {{0, 0, 1}, 1.0f, {0, 0, 1}, {0, 1, 0}},
        {{2, 0, 0}, 2.0f, {2, 0, 0}, {0, 1, 0}},
        {{0, 0, 0}, 1e-10f, {0, 0, 0}, {0, 0, 1}},
    };
    D3DLine* line = LegacyLine();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.end[0]) + "," + std::to_string(c.end[2]));
        RunPage(false, {[](HWND s, Page&) {
                            Type(s, Page::kLineThickness, L"0.2", Page::kXValue);
                            EXPECT_TRUE(user::SelectTab(s, Page::kPositionTab, Page::kEndTab));
                        },
                        [&](HWND s, Page&) {
                            // All three boxes are typed in every case, so nothing of the previous
                            // end point is left over. The index (i + 1) % 3 names the next box and
                            // leads from Z back to X.
                            const int boxes[3] = {Page::kXValue, Page::kYValue, Page::kZValue};
                            for (int i = 0; i < 3; ++i)
                                Type(s, boxes[i], std::to_wstring(static_cast<int>(c.end[i])).c_str(),
                                     boxes[(i + 1) % 3]);
                        },
                        [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }});
        // The thickness gives the scale across the line, so X and Y both hold the typed 0.2
        // whatever the length is.
        EXPECT_FLOAT_EQ(0.2f, line->ScaleValue.GetX()->GetValue());
        EXPECT_FLOAT_EQ(0.2f, line->ScaleValue.GetY()->GetValue());
        EXPECT_FLOAT_EQ(c.scaleZ, line->ScaleValue.GetZ()->GetValue());
        const D3DVector& z = line->Orientation.ZAxis;
        const D3DVector& y = line->Orientation.YAxis;
        const D3DValue* axes[2][3] = {{z.GetX(), z.GetY(), z.GetZ()}, {y.GetX(), y.GetY(), y.GetZ()}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(c.zAxis[i], axes[0][i]->GetValue()) << i;
            EXPECT_FLOAT_EQ(c.yAxis[i], axes[1][i]->GetValue()) << i;
        }
    }
}

TEST_F(LinePageTest, BoundCoordinatesShowTheNewestSampleAndGLOnesHandOutTheSeries) {
    // A fatal failure inside a helper only returns from that helper. The wrapper stops the test as
    // well, so the page is not checked without samples.
    ASSERT_NO_FATAL_FAILURE(LogRunOfP());
    for (bool gl : {false, true}) {
        SCOPED_TRACE(gl ? "GL" : "legacy");
        std::wstring shown;
        RunPage(gl, {[](HWND s, Page&) {
                         EXPECT_TRUE(user::Click(s, Page::kXVariableRadio));
                         Type(s, Page::kXName, L"p", Page::kYValue);
                     },
                     [&](HWND s, Page&) {
                         // The value box of a bound row shows a number that nobody typed: 30, the
                         // latest sample of p.
                         shown = user::Text(s, Page::kXValue);
                         EXPECT_TRUE(user::Click(s, IDOK));
                     }});
        EXPECT_EQ(L"30", shown);
        if (gl) {
            // Fetched only after the sheet has closed, because a write replaces the value objects
            // of the point.
            GLValue* x = GLRope()->GetPosition().GetXValue();
            EXPECT_EQ(L"p", NameOf(x));
            EXPECT_EQ(2, x->GetValueKind()) << "a value that hands out the series";
            EXPECT_NE(nullptr, x->GetValuesData());
        } else {
            const D3DValue* x = LegacyLine()->Position.GetX();
            EXPECT_EQ(L"p", NameOf(x));
            EXPECT_FLOAT_EQ(30.0f, x->GetValue());
        }
    }
}

TEST_F(LinePageTest, GLEndsReboundWhileTheWindowDrawsKeepTheirLastForm) {
    // Each write replaces the ends' values, which the plot's bindings and
    // the render thread point at; the plot is drawn after every write.
    std::vector<std::function<void(HWND, Page&)>> actions;
    // Each turn writes the end that is shown and then moves to the other tab. Turn 0 binds the
    // start's X to s and shows the end; turn 1 sets the end's X to 0.75 and returns to the start.
    // Ten turns write each end five times and finish on the start tab.
    for (int i = 0; i < 10; ++i)
        actions.push_back([i](HWND s, Page&) {
            // The counter is captured by value, because these steps run after the loop is over.
            EXPECT_TRUE(user::Click(s, i % 2 ? Page::kXValueRadio : Page::kXVariableRadio));
            Type(s, i % 2 ? Page::kXValue : Page::kXName, i % 2 ? L"0.75" : L"s", Page::kYValue);
            EXPECT_TRUE(user::SelectTab(s, Page::kPositionTab, i % 2 ? Page::kStartTab : Page::kEndTab));
        });
    actions.push_back([](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); });
    RunPage(true, actions);
    GLLine* rope = GLRope();
    EXPECT_EQ(L"s", NameOf(rope->GetPosition().GetXValue())) << "the even writes bind the start";
    EXPECT_DOUBLE_EQ(0.75, rope->GetEndPosition().GetX()) << "the odd ones the end";
}

TEST_F(LinePageTest, WrittenEndsAndThicknessSurviveTheTextAndXMLForms) {
    RunPage(false, {[](HWND s, Page&) {
                        Type(s, Page::kLineThickness, L"0.5", Page::kCircleElements);
                        Type(s, Page::kCircleElements, L"9", Page::kXValue);
                        // Thickness and circle count are typed before the tab change, the end
                        // point after it, so the copy checked below holds the results of several
                        // separate writes.
                        EXPECT_TRUE(user::SelectTab(s, Page::kPositionTab, Page::kEndTab));
                    },
                    [](HWND s, Page&) {
                        Type(s, Page::kYValue, L"3", Page::kZValue);
                        // Z becomes a variable row before its name is typed, while Y stays a
                        // constant, so both kinds of coordinate go through the saved forms.
                        EXPECT_TRUE(user::Click(s, Page::kZVariableRadio));
                        Type(s, Page::kZName, L"s", Page::kXValue);
                    },
                    [](HWND s, Page&) { EXPECT_TRUE(user::Click(s, IDOK)); }});
    for (bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "text");
        D3DPlot* copy = CopyOfLegacyPlot(handle, legacyPlot, xml);
        ASSERT_NE(nullptr, copy);
        // The search starts at the copy's root. Found in the original plot, the object would pass
        // every check without anything having been read back.
        D3DBasicObject* object = FindLegacy(copy->GetScene()->GetRoot(), L"Line");
        ASSERT_NE(nullptr, object);
        // Has to stop the test, because the cast below is unchecked and relies on the kind.
        ASSERT_EQ(kD3DKindLine, object->GetKind());
        auto& back = *static_cast<D3DLine*>(object);
        EXPECT_FLOAT_EQ(0.5f, back.LineThickness);
        EXPECT_EQ(9, back.CircleElements);
        EXPECT_FLOAT_EQ(3.0f, back.EndPosition.GetY()->GetValue());
        EXPECT_TRUE(back.EndPosition.GetZ()->IsVariable());
        EXPECT_EQ(L"s", NameOf(back.EndPosition.GetZ()));
    }
}

TEST_F(LinePageTest, HelpOpensTheLineTopic) {
    const auto events = RunPage(true, {[](HWND s, Page&) {
                                           EXPECT_TRUE(user::Click(s, Page::kHelpButton));
                                           EXPECT_TRUE(user::Click(s, IDCANCEL));
                                       }});
    // The topic must be asked for exactly once, and with the line's own file name, not that of the
    // sheet or of another page.
    EXPECT_EQ(1, HelpRequests(events, L"3danimationline.htm"));
}

TEST_F(LinePageTest, ThePageMatchesItsPicture) {
    // Declared outside the steps so that the picture outlives the page; it is compared after the
    // sheet has closed.
    CBitmap image;
    RunPage(true, {[&](HWND s, Page& page) {
                       // Draws the page's own window and not the sheet's, so the frame, the tabs
                       // and the buttons of the sheet have no part in the comparison.
                       EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image));
                       EXPECT_TRUE(user::Click(s, IDCANCEL));
                   }});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CD3DLinePropertyPage.png"), 100));
}

} // namespace
