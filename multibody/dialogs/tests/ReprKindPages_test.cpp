// The representation sheet's line, sphere and 3D-file pages through the UI
// driver, on representations hung into the double pendulum's scene: the
// pages each kind gets, the sheet's texts under a language, the line's two
// forms and end points, the sphere's ranges in the scene's angle unit and
// their refusal, the 3D file's name, flags and file dialog, and the
// pictures of these pages and of the spring page in its reduced form.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "DoublePendulum.h"
#include "foundation/LanguageToggle.h"
#include "multibody/PositionDialog.h"
#include "multibody/Repr3DSheet.h"
#include "platform/format.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "scene/GLCube.h"
#include "scene/GLLine.h"
#include "scene/GLSTL3DReader.h"
#include "scene/GLSTLFile.h"
#include "scene/GLShapeLimits.h"
#include "scene/GLSphere.h"
#include "scene/GLSpring.h"
#include "scene/GLTorus.h"
#include "testing/ImageCompare.h"
#include "testing/TabTexts.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace repr_kind_pages_test {

using namespace dialogs_test;
using Tabs = std::vector<std::wstring>;
using Line = CLine3DPropPage;
using Sphere = Sphere3DPropPage;
using FilePage = CSTL3DPropPage;

// The driver scripts find the sheet by this caption. The language test cannot use it, because
// there the caption is translated, and passes the translated text instead.
constexpr const wchar_t* kSheetCaption = L"3D Representation";
constexpr double kPi = 3.141592653589793;

// The sheet on the object, run with the steps; its result.
INT_PTR RunSheet(CRepr3DSheet& sheet, GLBasicObject* object, DoublePendulum& p, std::vector<Step> steps) {
    // The object goes in before the modal run because the sheet picks its pages from it. This
    // helper fits tests with one dialog only; those that also meet a message box, a file dialog or
    // the position dialog script their own driver and call DoModal themselves.
    sheet.SetObject(object, &p.countingEditor);
    return RunModal(sheet, kSheetCaption, std::move(steps));
}

// The kind page's window after its tab was chosen.
HWND ShowKindPage(HWND sheet, CPropertyPage& page) {
    // Index 1 is the tab of the kind page, index 0 that of the general page. The handle is read
    // only after the tab was chosen and is null while the page has no window, so callers check it
    // before using it.
    EXPECT_TRUE(user::SelectTab(sheet, AFX_IDC_TAB_CONTROL, 1));
    return page.GetSafeHwnd();
}

// Puts the three coordinates into one vector, so that a single EXPECT_EQ compares them and prints
// them all on a mismatch. The comparison is exact, which suits the small whole numbers the tests
// use.
std::vector<double> Coordinates(const GLVector& v) { return {v.GetX(), v.GetY(), v.GetZ()}; }

// Each kind gets the general page and the page of its kind, if it has one;
// the sheet stays above other windows.
TEST(ReprKindPages, EachKindOpensWithItsPage) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must capture nothing. Each one
        // also spells out its return type: without it a lambda would return its own derived
        // pointer type and not convert to this pointer.
        GLBasicObject* (*make)(GLScene*, GLBasicObject*);
        Tabs tabs;
    } cases[] = {
        {"sphere", [](GLScene* s, GLBasicObject* parent) -> GLBasicObject* { return new GLSphere(s, parent); },
         {L"General", L"Sphere Properties"}},
        {"frame", [](GLScene* s, GLBasicObject* parent) -> GLBasicObject* { return new GLFrame(s, parent); },
         {L"General"}},
        {"line", [](GLScene* s, GLBasicObject* parent) -> GLBasicObject* { return new GLLine(s, parent); },
         {L"General", L"Line"}},
        {"3D file", [](GLScene* s, GLBasicObject* parent) -> GLBasicObject* { return new GLSTLFile(s, parent); },
         {L"General", L"STL File"}},
        {"torus", [](GLScene* s, GLBasicObject* parent) -> GLBasicObject* { return new GLTorus(s, parent); },
         {L"General"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pendulum for each case, so no representation of an earlier case hangs in the
        // scene.
        DoublePendulum p;
        GLBasicObject* object = c.make(p.scene, p.lowerBlock);
        CRepr3DSheet sheet;
        Tabs tabs;
        bool topmost = false;
        // Tab texts and the topmost state exist only while the sheet is open. The step therefore
        // copies them into locals, and the comparisons follow after Cancel has ended the modal
        // run.
        RunSheet(sheet, object, p, {[&](HWND s) {
                     tabs = testing_support::SheetTabTexts(s);
                     topmost = platform::IsTopmost(s);
                     user::Click(s, IDCANCEL);
                 }});
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_TRUE(topmost);
    }
    // A kind past the table's has no page either.
    DoublePendulum p;
    CRepr3DSheet sheet;
    // The sheet is never run here: SetObject alone already adds the general page and the line
    // page. That count of 2 is asserted first, so that the 1 after ShowPageForKind shows that the
    // line page was really taken out.
    sheet.SetObject(new GLLine(p.scene, p.lowerBlock), &p.countingEditor);
    ASSERT_EQ(sheet.GetPageCount(), 2);
    sheet.ShowPageForKind(17, 1);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.PageForKind(17), nullptr);
}

// Under a chosen language the caption is its text for "3D Representation",
// the sheet's buttons take the entries of no dialog and the kind page those
// of its own template.
TEST(ReprKindPages, TheSheetAndItsPageFollowTheLanguage) {
    const std::string languages = testing_support::TestHome() + "/repr_sheet.lan";
    // The stream is a temporary that ends with this statement, which flushes and closes the file
    // before SetLanguage reads it. Cancel and Apply have their entries outside any WindowContext,
    // the check box has its entry inside the sphere page's, and OK has none.
    std::ofstream(languages) << R"(<?xml version="1.0" encoding="UTF-8"?>
<Languages>
 <Resource>
  <define IDCANCEL="2" ID_APPLY_NOW="0x3021" IDD_SPHERE_PROPERTY_PAGE="11014" IDC_ADVANCED_CHECK="11185"/>
 </Resource>
 <Language name="English" code="EN"/>
 <Language name="German-Deutsch" code="DE">
  <String name="3D Representation">3D-Darstellung</String>
  <ID name="IDCANCEL">Abbrechen</ID>
  <ID name="ID_APPLY_NOW">&amp;Anwenden</ID>
  <WindowContext name="IDD_SPHERE_PROPERTY_PAGE"><ID name="IDC_ADVANCED_CHECK">Erweitert</ID></WindowContext>
 </Language>
</Languages>
)";
    // The language is global state that outlives this test, so it is switched back to English
    // below. A failure here leaves the test at once, as no later text could then match.
    ASSERT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"DE", L""), platform::Utf8ToWide(languages).c_str()))
        << platform::WideToUtf8(g_languageToggle.GetErrorText());
    std::vector<std::wstring> texts;
    {
        DoublePendulum p;
        CRepr3DSheet sheet;
        sheet.SetObject(new GLSphere(p.scene, p.lowerBlock), &p.countingEditor);
        // Scripting the run under the translated caption is also the check of that caption: no
        // separate comparison of it follows.
        RunModal(sheet, L"3D-Darstellung", {[&](HWND s) {
                     for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW})
                         texts.push_back(user::Text(s, id));
                     HWND page = ShowKindPage(s, sheet.GetSpherePage());
                     // The empty text stands in for a page without a window, so the list still
                     // gets its fourth entry and the comparison reports the failure.
                     texts.push_back(page ? user::Text(page, Sphere::kAdvanced) : L"");
                     user::Click(s, IDCANCEL);
                 }});
    }
    // English of the same file has no entries: the other tests' texts.
    EXPECT_EQ(1, g_languageToggle.SetLanguage(LanguageIdentity(L"EN", L""), platform::Utf8ToWide(languages).c_str()));
    // OK has no entry in the file and keeps its own text. The XML entity in the Apply entry is
    // read as a single ampersand, which marks the button's access key.
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"OK", L"Abbrechen", L"&Anwenden", L"Erweitert"}));
}

// A line changed into a sphere on the general page: the sphere page takes
// the line page's place at once, and the values typed there go into the
// sphere that replaces the line on OK.
TEST(ReprKindPages, ALineChangedIntoASphereSwapsThePages) {
    DoublePendulum p;
    // This pointer serves only to fill the sheet. After OK a sphere has taken the line's place, so
    // the checks below go through sheet.GetObject() and not through this variable.
    GLLine* line = new GLLine(p.scene, p.lowerBlock);
    CRepr3DSheet sheet;
    Tabs before, after;
    EXPECT_EQ(RunSheet(sheet, line, p,
                       {[&](HWND s) {
                           before = testing_support::SheetTabTexts(s);
                           HWND general = sheet.GetGeneralPage().GetSafeHwnd();
                           // The tabs are read again right after this choice, before any other tab
                           // is selected, so the list shows that the page swap does not wait for
                           // OK or for a page change.
                           EXPECT_TRUE(user::SelectComboItem(general, CGen3DPropsPropPage::kKindCombo, 1));
                           after = testing_support::SheetTabTexts(s);
                           HWND page = ShowKindPage(s, sheet.GetSpherePage());
                           // ASSERT macros return from the function they stand in, here the step's
                           // lambda and not the test. That is also why a step that uses them must
                           // return void.
                           ASSERT_TRUE(page);
                           EXPECT_TRUE(user::SetText(page, Sphere::kAccuracy, L"12"));
                           EXPECT_TRUE(user::Click(page, Sphere::kInsideAndOutside));
                           EXPECT_TRUE(user::Click(s, IDOK));
                       }}),
              IDOK);
    EXPECT_EQ(before, (Tabs{L"General", L"Line"}));
    EXPECT_EQ(after, (Tabs{L"General", L"Sphere Properties"}));
    ASSERT_NE(sheet.GetObject(), nullptr);
    // The kind is asserted before the static_cast, which checks nothing itself: with another kind
    // the reads of Accuracy and SideMode would go through a wrongly typed pointer.
    ASSERT_EQ(sheet.GetObject()->GetKind(), GLBasicObject::kSphere);
    auto* sphere = static_cast<GLSphere*>(sheet.GetObject());
    EXPECT_EQ(sphere->Accuracy, 12);
    // Mode 2 is what the click on the inside-and-outside button stores.
    EXPECT_EQ(sphere->SideMode, 2);
    EXPECT_TRUE(sheet.Wrote());
}

// "Line" and "Cylinder" switch the size edit between the thickness and the
// radius (0.1 for a new line) and show the cylinder's controls; a size
// typed for one form stays with it. Cancel leaves the line as it was.
TEST(ReprLinePage, TheFormSwitchesTheSizeAndCancelLeavesALine) {
    DoublePendulum p;
    GLLine* line = new GLLine(p.scene, p.lowerBlock);
    CRepr3DSheet sheet;
    std::vector<std::wstring> sizes;
    std::vector<bool> cylinderControls;
    // True only when all four cylinder controls are visible, so one that stays hidden is enough to
    // fail the middle entry of the list.
    auto cylinderShown = [](HWND page) {
        return user::IsVisible(page, Line::kCircleElements) && user::IsVisible(page, Line::kCircleElementsLabel) &&
               user::IsVisible(page, Line::kUpperClosed) && user::IsVisible(page, Line::kLowerClosed);
    };
    EXPECT_EQ(RunSheet(sheet, line, p,
                       {[&](HWND s) {
                           HWND page = ShowKindPage(s, sheet.GetLinePage());
                           ASSERT_TRUE(page);
                           sizes.push_back(user::Text(page, Line::kSize));
                           cylinderControls.push_back(cylinderShown(page));
                           EXPECT_TRUE(user::Click(page, Line::kCylinderRadio));
                           sizes.push_back(user::Text(page, Line::kSize));
                           cylinderControls.push_back(cylinderShown(page));
                           sizes.push_back(user::Text(page, Line::kCircleElements));
                           // The typed radius must survive the change to the line form and back
                           // while it lives only in the page; the line itself still holds 0.1.
                           EXPECT_TRUE(user::SetText(page, Line::kSize, L"0.25"));
                           EXPECT_TRUE(user::Click(page, Line::kLineRadio));
                           sizes.push_back(user::Text(page, Line::kSize));
                           cylinderControls.push_back(cylinderShown(page));
                           EXPECT_TRUE(user::Click(page, Line::kCylinderRadio));
                           sizes.push_back(user::Text(page, Line::kSize));
                           EXPECT_TRUE(user::Click(s, IDCANCEL));
                       }}),
              IDCANCEL);
    // In order: thickness 1 of the new line, radius 0.1 after the change to the cylinder, 15
    // circle elements, thickness 1 again after the change back, and the typed radius 0.25 on the
    // second visit to the cylinder.
    EXPECT_EQ(sizes, (std::vector<std::wstring>{L"1", L"0.1", L"15", L"1", L"0.25"}));
    EXPECT_EQ(cylinderControls, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(line->GetKind(), GLBasicObject::kLine);
    // The cylinder form was the one chosen when Cancel was clicked, and 0.25 stood in the size
    // edit. The old form and the old radius show that neither reached the line.
    EXPECT_EQ(line->useCylinder, 0);
    EXPECT_EQ(line->cylinderThickness, 0.1);
    EXPECT_FALSE(sheet.Wrote());
}

// OK sets the form first, then the size of that form, the cylinder's
// settings and both end points (the end through its position dialog); a
// huge circle count is stored as typed and the shape is not built.
TEST(ReprLinePage, OkWritesTheFormTheValuesAndBothEnds) {
    struct Case {
        const char* what;
        bool cylinder;
        const wchar_t* size;
        // Null leaves the edit alone, and the line then keeps its 15 elements.
        const wchar_t* circleElements;
        // The expected values of both sizes. Only the one belonging to the chosen form changes:
        // 0.3 typed for the cylinder gives radius 0.3 and leaves thickness 1.0, while 4 typed for
        // the line gives thickness 4.0 and leaves radius 0.1.
        double thickness, radius;
        int elements;
    } cases[] = {
        {"cylinder", true, L"0.3", L"24", 1.0, 0.3, 24},
        {"line", false, L"4", nullptr, 4.0, 0.1, 15},
        {"huge count", true, L"0.2", L"1000000000", 1.0, 0.2, 1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoublePendulum p;
        GLLine* line = new GLLine(p.scene, p.lowerBlock);
        // A start value that differs from the typed 1, 2, 3 in each coordinate, so the later
        // comparison holds only if all three were written.
        line->GetEndPosition().Set(0.0, 0.0, 1.0);
        CRepr3DSheet sheet;
        std::wstring endText;
        // Declared outside the steps because the second one reads the end text from the page found
        // by the first.
        HWND page = nullptr;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kSheetCaption, {[&](HWND s) {
                                          page = ShowKindPage(s, sheet.GetLinePage());
                                          ASSERT_TRUE(page);
                                          // The form has to be chosen before the size is typed,
                                          // since the one size edit serves both forms. Typed
                                          // first, 0.3 would count as the thickness.
                                          if (c.cylinder) {
                                              EXPECT_TRUE(user::Click(page, Line::kCylinderRadio));
                                          }
                                          EXPECT_TRUE(user::SetText(page, Line::kSize, c.size));
                                          if (c.circleElements) {
                                              EXPECT_TRUE(user::SetText(page, Line::kCircleElements, c.circleElements));
                                          }
                                          if (c.cylinder) {
                                              // The box starts ticked, so this click clears it:
                                              // lowerClosed ends as 0 for a cylinder and stays 1
                                              // for the line case, while the upper end is not
                                              // touched and keeps its 1.
                                              EXPECT_TRUE(user::Click(page, Line::kLowerClosed));
                                          }
                                          // Opens the position dialog, which has a script of its
                                          // own below. The step ends here, and the sheet's next
                                          // step reads the text once that dialog has been
                                          // confirmed.
                                          EXPECT_TRUE(user::Click(page, Line::kEndButton));
                                      },
                                      [&](HWND s) {
                                          endText = user::Text(page, Line::kEndText);
                                          EXPECT_TRUE(user::Click(s, IDOK));
                                      }});
        driver.Dialog(L"Position", {[](HWND d) {
                          user::SetText(d, CPositionDialog::kXEdit, L"1");
                          user::SetText(d, CPositionDialog::kYEdit, L"2");
                          user::SetText(d, CPositionDialog::kZEdit, L"3");
                          EXPECT_TRUE(user::Click(d, IDOK));
                      }});
        sheet.SetObject(line, &p.countingEditor);
        {
            // The driver is in charge only inside this block. It is declared before the scope and
            // so outlives it, and its record is read after the scope has ended.
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(sheet.DoModal(), IDOK);
        }
        EXPECT_TRUE(driver.Problems().empty());
        EXPECT_EQ(endText, L"[1, 2, 3] {m}");
        EXPECT_EQ(line->useCylinder, c.cylinder ? 1 : 0);
        EXPECT_EQ(line->lineThickness, c.thickness);
        EXPECT_EQ(line->cylinderThickness, c.radius);
        EXPECT_EQ(line->circleElements, c.elements);
        EXPECT_EQ(line->closed, 1);
        EXPECT_EQ(line->lowerClosed, c.cylinder ? 0 : 1);
        EXPECT_EQ(Coordinates(line->GetEndPosition()), (std::vector<double>{1, 2, 3}));
        // The start point was not edited and must stay at the origin, so the dialog opened for the
        // end wrote to the end only.
        EXPECT_EQ(Coordinates(line->GetPosition()), (std::vector<double>{0, 0, 0}));
        // The bound merely picks out the huge case; 24 and 15 elements lie far below it.
        if (c.elements > 1000000) {
            EXPECT_GT(line->CylinderFormTriangleCount(), kMaxShapeTriangles);
        }
    }
}

// With "Advanced", a range whose first angle is above its second is refused
// when the sheet is confirmed, applied or the page is left: its message
// shows once, the sheet stays on the page and nothing is stored, the general
// page's change neither. Equal angles are taken.
TEST(ReprSpherePage, ARefusedRangeKeepsTheSheetOnThePage) {
    enum Leave { kOk, kTab, kApply };
    struct Case {
        const char* what;
        const wchar_t *theta1, *theta2, *phi1, *phi2;
        Leave leave;
        const wchar_t* message;  // null: taken
    } cases[] = {
        {"theta above", L"200", L"100", L"-90", L"90", kOk, L"Theta 1 must be smaller than Theta 2"},
        {"theta above, tab", L"200", L"100", L"-90", L"90", kTab, L"Theta 1 must be smaller than Theta 2"},
        {"theta above, apply", L"200", L"100", L"-90", L"90", kApply, L"Theta 1 must be smaller than Theta 2"},
        {"phi above", L"0", L"360", L"10", L"-10", kOk, L"Phi 1 must be smaller than Phi 2"},
        {"equal", L"100", L"100", L"20", L"20", kOk, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoublePendulum p;
        // Type 1 is degrees, so the numbers in the table are typed in degrees.
        p.model.SetAngleType(1);
        GLSphere* sphere = new GLSphere(p.scene, p.lowerBlock);
        sphere->SphereAdvanced = 1;
        // Gives alpha a known start of 1.0. The slider is moved to 40 below, which would store
        // 0.4, so alpha tells later whether the general page was written.
        sphere->GetColorValue().SetValues(1.0, 1.0, 1.0, 1.0);
        CRepr3DSheet sheet;
        bool stillOpen = false;
        int activeAfter = -1;
        double theta1Before = sphere->Theta1;
        platform::ScriptedUiDriver driver;
        driver.Dialog(kSheetCaption, {[&](HWND s) {
                          HWND general = sheet.GetGeneralPage().GetSafeHwnd();
                          // Changed before the sphere page is touched. The general page is valid
                          // by itself, so this shows that a refusal on one page keeps the other
                          // from storing as well.
                          EXPECT_TRUE(user::SetSliderPos(general, CGen3DPropsPropPage::kSlider, 40));
                          HWND page = ShowKindPage(s, sheet.GetSpherePage());
                          ASSERT_TRUE(page);
                          EXPECT_TRUE(user::SetText(page, Sphere::kTheta1, c.theta1));
                          EXPECT_TRUE(user::SetText(page, Sphere::kTheta2, c.theta2));
                          EXPECT_TRUE(user::SetText(page, Sphere::kPhi1, c.phi1));
                          EXPECT_TRUE(user::SetText(page, Sphere::kPhi2, c.phi2));
                          // Choosing a tab fails when the page refuses to be left. The clicks on
                          // OK and Apply count as done even when the range is refused; there the
                          // refusal shows in the open sheet and the message.
                          if (c.leave == kTab)
                              EXPECT_FALSE(user::SelectTab(s, AFX_IDC_TAB_CONTROL, 0));
                          else
                              EXPECT_TRUE(user::Click(s, c.leave == kApply ? ID_APPLY_NOW : IDOK));
                          // A range that is taken has closed the sheet by now, so there is no
                          // window left to look at or to cancel.
                          if (!c.message) return;
                          stillOpen = ::IsWindowVisible(s) != FALSE;
                          activeAfter = sheet.GetActiveIndex();
                          // Cancel must work although the refused angles still stand in the edits;
                          // otherwise the modal run would not end.
                          EXPECT_TRUE(user::Click(s, IDCANCEL));
                      }});
        // An answer is prepared only where a message is due.
        if (c.message) driver.MessageBox(IDOK);
        sheet.SetObject(sphere, &p.countingEditor);
        INT_PTR result = 0;
        {
            platform::UiDriverScope scope(&driver);
            result = sheet.DoModal();
        }
        EXPECT_TRUE(driver.Problems().empty());
        std::vector<std::wstring> boxes;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(e.caption + L": " + e.text);
        if (c.message) {
            // The expected list has exactly one entry, so a message shown a second time fails here
            // just as a missing one does.
            EXPECT_EQ(boxes, (std::vector<std::wstring>{std::wstring(L"Gyrant Editor: ") + c.message}));
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(activeAfter, 1);
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(sphere->Theta1, theta1Before);
            EXPECT_EQ(sphere->GetAlpha(), 1.0) << "no page stored anything";
            EXPECT_FALSE(sheet.Wrote());
        } else {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(result, IDOK);
            // 100 degrees are about 1.745 radians. DOUBLE_EQ allows for rounding in the
            // conversion, while the two equal angles below are compared exactly, since the same
            // text must give the same number.
            EXPECT_DOUBLE_EQ(sphere->Theta1, 100 * kPi / 180);
            EXPECT_EQ(sphere->Theta1, sphere->Theta2);
            EXPECT_EQ(sphere->Phi1, sphere->Phi2);
            EXPECT_EQ(sphere->GetAlpha(), 0.4);
        }
    }
}

// The angles show in the unit of the object's scene (radians without a
// scene, with no unit text) and are stored in radians; the angle fields show
// with "Advanced" only; a huge accuracy is stored as typed and not built.
TEST(ReprSpherePage, AnglesInTheScenesUnitAndTheFieldsByAdvanced) {
    struct Case {
        const char* what;
        int unit;  // -1: no scene
        // The end of a full circle, 2 pi, in the unit of the case: 360 degrees, 400 grads or
        // 6.28318530717959 radians, the last shown with 15 significant digits.
        const wchar_t* shownTheta2;
        const wchar_t* unitText;
        const wchar_t* typedPhi1;
        // Worked out from the typed text: -45 * pi / 180 and -50 * pi / 200 both give -pi / 4,
        // while radians are stored as typed.
        double storedPhi1;
    } cases[] = {
        {"degrees", 1, L"360", L"{Degrees}", L"-45", -kPi / 4},
        {"grads", 2, L"400", L"{Grads}", L"-50", -kPi / 4},
        {"radians", 0, L"6.28318530717959", L"{Radians}", L"-0.5", -0.5},
        {"no scene", -1, L"6.28318530717959", L"", L"-0.5", -0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoublePendulum p;
        if (c.unit >= 0) p.model.SetAngleType(c.unit);
        // Without a scene there is also no parent, so this sphere hangs in no tree and the test
        // deletes it itself at the end of the case.
        GLSphere* sphere = c.unit >= 0 ? new GLSphere(p.scene, p.lowerBlock) : new GLSphere(nullptr, nullptr);
        CRepr3DSheet sheet;
        std::wstring theta2, unitText;
        std::vector<bool> shown;
        EXPECT_EQ(RunSheet(sheet, sphere, p,
                           {[&](HWND s) {
                               HWND page = ShowKindPage(s, sheet.GetSpherePage());
                               ASSERT_TRUE(page);
                               shown.push_back(user::IsVisible(page, Sphere::kTheta2));
                               shown.push_back(user::IsVisible(page, Sphere::kAnglesGroup));
                               EXPECT_TRUE(user::Click(page, Sphere::kAdvanced));
                               for (int id : {Sphere::kAnglesGroup, Sphere::kAllAnglesLabel, Sphere::kUnitText,
                                              Sphere::kTheta1, Sphere::kTheta2Label, Sphere::kPhi1, Sphere::kPhi2})
                                   shown.push_back(user::IsVisible(page, id));
                               theta2 = user::Text(page, Sphere::kTheta2);
                               unitText = user::Text(page, Sphere::kUnitText);
                               EXPECT_TRUE(user::SetText(page, Sphere::kPhi1, c.typedPhi1));
                               EXPECT_TRUE(user::SetText(page, Sphere::kAccuracy, L"1000000000"));
                               EXPECT_TRUE(user::Click(s, IDOK));
                           }}),
                  IDOK);
        // The first two entries were taken before the click on Advanced, the other seven after it.
        EXPECT_EQ(shown, (std::vector<bool>{false, false, true, true, true, true, true, true, true}));
        EXPECT_EQ(theta2, c.shownTheta2);
        EXPECT_EQ(unitText, c.unitText);
        EXPECT_EQ(sphere->SphereAdvanced, 1);
        EXPECT_NEAR(sphere->Phi1, c.storedPhi1, 1e-15);
        // The shown 6.28318530717959 differs from 2 pi by about 4e-15, so reading the text back
        // may shift the angle slightly. The tolerance is therefore wider than the one for Phi1.
        EXPECT_NEAR(sphere->Theta2, 2 * kPi, 1e-13);
        EXPECT_EQ(sphere->Accuracy, 1000000000);
        EXPECT_GT(sphere->GetShapeTriangleCount(), kMaxShapeTriangles);
        if (c.unit < 0) delete sphere;
    }
}

// The file name is stored without its blanks and the file read again; a
// name that names no readable file leaves nothing drawn. The flags are
// written as ticked.
TEST(ReprFilePage, TheTrimmedNameIsReadAgainWithItsFlags) {
    const std::string fixture = testing_support::TestDataFile(__FILE__, "tetrahedron.stl");
    const std::wstring path = platform::Utf8ToWide(fixture);
    struct Case {
        const char* what;
        std::wstring typed;
        std::wstring stored;
        int facets;  // -1: nothing read
    } cases[] = {
        {"padded", L"  " + path + L" \t", path, 4},
        {"missing", L" /no/such/file.stl", L"/no/such/file.stl", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoublePendulum p;
        GLSTLFile* file = new GLSTLFile(p.scene, p.lowerBlock);
        CRepr3DSheet sheet;
        std::vector<int> checks;
        EXPECT_EQ(RunSheet(sheet, file, p,
                           {[&](HWND s) {
                               HWND page = ShowKindPage(s, sheet.GetFilePage());
                               ASSERT_TRUE(page);
                               // The starting ticks are read before anything is clicked, because
                               // the clicks below flip them: Normalize goes from 1 to 0 and
                               // ToCenter from 0 to 1. The inner side is not clicked and keeps its
                               // 1.
                               for (int id : {FilePage::kNormalize, FilePage::kToCenter, FilePage::kInnerSide})
                                   checks.push_back(user::Checked(page, id));
                               EXPECT_FALSE(user::IsVisible(page, FilePage::kSmoothNormals));
                               EXPECT_TRUE(user::SetText(page, FilePage::kFileName, c.typed));
                               EXPECT_TRUE(user::Click(page, FilePage::kNormalize));
                               EXPECT_TRUE(user::Click(page, FilePage::kToCenter));
                               EXPECT_TRUE(user::Click(s, IDOK));
                           }}),
                  IDOK);
        EXPECT_EQ(checks, (std::vector<int>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));
        EXPECT_EQ(std::wstring(file->GetFileName().Text()), c.stored);
        EXPECT_EQ(file->NormalizeMesh, 0);
        EXPECT_EQ(file->ToCenter, 1);
        EXPECT_EQ(file->ShowInnerSide, 1);
        if (c.facets < 0) {
            // The name is stored even though nothing could be read from it, so a name alone does
            // not mean that a mesh is loaded.
            EXPECT_EQ(file->GetLoadedFileKind(), GLSTLFile::kNothing);
        } else {
            EXPECT_EQ(file->GetLoadedFileKind(), GLSTLFile::kSTL);
            ASSERT_NE(file->GetSTLReader(), nullptr);
            EXPECT_EQ(file->GetSTLReader()->GetFacetCount(), c.facets);
        }
    }
}

// "Browse" asks with the page's filter, starting from the name shown; the
// chosen path goes into the edit. A cancelled dialog keeps the name.
TEST(ReprFilePage, BrowseChoosesTheFile) {
    DoublePendulum p;
    GLSTLFile* file = new GLSTLFile(p.scene, p.lowerBlock);
    // Only the name matters in this test; no mesh is expected from it.
    file->SetFileName(MyString(L"/models/old.stl"));
    CRepr3DSheet sheet;
    std::vector<std::wstring> shown;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kSheetCaption, {[&](HWND s) {
                      HWND page = ShowKindPage(s, sheet.GetFilePage());
                      ASSERT_TRUE(page);
                      shown.push_back(user::Text(page, FilePage::kFileName));
                      EXPECT_TRUE(user::Click(page, FilePage::kBrowse));
                      shown.push_back(user::Text(page, FilePage::kFileName));
                      EXPECT_TRUE(user::Click(page, FilePage::kBrowse));
                      shown.push_back(user::Text(page, FilePage::kFileName));
                      EXPECT_TRUE(user::Click(s, IDCANCEL));
                  }});
    // The answers are used in the order they are queued: the first Browse gets the new path, the
    // second is cancelled.
    driver.File(L"/models/new.stl");
    driver.CancelFile();
    sheet.SetObject(file, &p.countingEditor);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    EXPECT_TRUE(driver.Problems().empty());
    // The second and third texts are equal because the cancelled dialog keeps what the edit
    // showed, which is the path chosen before and not the name stored in the object.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"/models/old.stl", L"/models/new.stl", L"/models/new.stl"}));
    std::vector<std::wstring> filters;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::FileDialog) filters.push_back(e.text);
    // Round brackets build a vector of two copies of the filter: both dialogs must have been
    // opened with it, the cancelled one too.
    EXPECT_EQ(filters, (std::vector<std::wstring>(2, FilePage::kFilter)));
    EXPECT_EQ(std::wstring(file->GetFileName().Text()), L"/models/old.stl") << "cancelled: nothing stored";
}

// The sheet with each of these pages active matches its picture; the
// spring page shows in its reduced form, without its pose part.
TEST(ReprKindPages, EachPageMatchesItsReference) {
    struct Case {
        GLBasicObject* (*make)(GLScene*, GLBasicObject*);
        const char* picture;
    } cases[] = {
        {[](GLScene* s, GLBasicObject* parent) -> GLBasicObject* {
             auto* line = new GLLine(s, parent);
             // With the cylinder form the picture also covers the controls that a plain line
             // hides.
             line->useCylinder = 1;
             line->GetEndPosition().Set(0.5, 0.0, 1.0);
             return line;
         },
         "repr_line_page.png"},
        {[](GLScene* s, GLBasicObject* parent) -> GLBasicObject* {
             auto* sphere = new GLSphere(s, parent);
             // Brings the angle fields into the picture; they are hidden without it.
             sphere->SphereAdvanced = 1;
             return sphere;
         },
         "repr_sphere_page.png"},
        {[](GLScene* s, GLBasicObject* parent) -> GLBasicObject* {
             auto* file = new GLSTLFile(s, parent);
             file->SetFileName(MyString(L"/models/arm.stl"));
             return file;
         },
         "repr_file_page.png"},
        {[](GLScene* s, GLBasicObject* parent) -> GLBasicObject* {
             auto* spring = new GLSpring(s, parent);
             spring->GetPosition().Set(0.5, 0.0, 0.0);
             return spring;
         },
         "repr_spring_page.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        DoublePendulum p;
        // Fixes the unit to degrees, since the sphere page prints angles and the name of their
        // unit.
        p.model.SetAngleType(1);
        CRepr3DSheet sheet;
        RunSheet(sheet, c.make(p.scene, p.lowerBlock), p, {[&](HWND s) {
                     user::SelectTab(s, AFX_IDC_TAB_CONTROL, 1);
                     CBitmap image;
                     ASSERT_TRUE(platform::RenderWindow(s, &image));
                     const CSize size = image.GetSize();
                     // The last argument is a hundredth of the image's pixels, in whole numbers:
                     // an image of 400 by 500 gives 2000. It grows with the size of the sheet.
                     EXPECT_TRUE(image_compare::MatchesReference(
                         image, testing_support::TestDataFile(__FILE__, c.picture), size.cx * size.cy / 100));
                     user::Click(s, IDCANCEL);
                 }});
    }
}

}  // namespace repr_kind_pages_test
