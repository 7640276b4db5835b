// The spring page of the representation sheet on a spring-shaped object of
// the editor's scene, run through the UI driver: the position part hidden
// in the sheet and shown without that call, typed numbers going with a
// click, the two closed flags, a count the scene cannot build refused and
// the mesh sized anew by a write, and the page's picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PendulumFixture.h"
#include "multibody/Repr3DSheet.h"
#include "multibody/Spring3DPropPage.h"
#include "platform/paint.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "scene/GLSpring.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TestData.h"

namespace user = platform::user;

namespace spring_page_test {

using Page = CSpring3DPropPage;

// The sheet on a spring object of the pendulum's scene, with the spring
// page active; `act` runs on the page.
INT_PTR RunPage(dialog_test::Pendulum& p, GLSpring* spring, const std::function<void(CRepr3DSheet&)>& before,
                const std::function<void(HWND page)>& act, int button = IDOK) {
    // Sheet and page state live for one call, so nothing typed in one run leaks into the next; the
    // caller reads results from `spring` afterwards.
    CRepr3DSheet sheet;
    sheet.SetObject(spring, &p.editor);
    // Runs after the object is set and ahead of DoModal, so a page setting made here is in place
    // before any window exists. Null means no preparation.
    if (before) before(sheet);
    platform::ScriptedUiDriver driver;
    // The step runs inside DoModal. The page is activated first because a property page's window
    // is created on its first activation, and `act` needs that handle. The final click ends the
    // modal loop; without it DoModal would not return.
    driver.Dialog(L"", {[&](HWND d) {
                            sheet.SetActivePage(&sheet.GetSpringPage());
                            act(sheet.GetSpringPage().GetSafeHwnd());
                            user::Click(d, button);
                        }});
    // The driver is declared before its scope, so it outlives the scope on every way out of the
    // function.
    platform::UiDriverScope scope(&driver);
    const INT_PTR result = sheet.DoModal();
    // Checked in the helper so that each test using it also fails on a script that did not go as
    // planned.
    EXPECT_TRUE(driver.Problems().empty());
    return result;
}

GLSpring* NewSpring(dialog_test::Pendulum& p) {
    auto* spring = new GLSpring(p.scene, nullptr);
    // A position other than zero, so that the text "[0.5, 0, 0] {m}" can be told from that of an
    // object left at the origin.
    spring->GetPosition().Set(0.5, 0, 0);
    return spring;
}

TEST(SpringPage, HidesThePosePartInTheSheetAndShowsItWithoutThatCall) {
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown);
        dialog_test::Pendulum p;
        GLSpring* spring = NewSpring(p);
        // Each flag starts as the opposite of what is expected, so a step that never ran fails the
        // test: with `shown` 0 all three start true and must come back false.
        bool visible[3] = {!shown, !shown, !shown};
        std::wstring text;
        RunPage(
            p, spring,
            [&](CRepr3DSheet& sheet) {
                // The pass with 0 makes no call at all, which puts the sheet's own default under
                // test rather than an explicit 0.
                if (shown) sheet.GetSpringPage().SetShowPositionControls(1);
            },
            [&](HWND page) {
                visible[0] = user::IsVisible(page, Page::kPoseTab);
                visible[1] = user::IsVisible(page, Page::kPosition);
                visible[2] = user::IsVisible(page, Page::kPositionText);
                // Read in both passes, since the text is expected to be filled in even while its
                // control is hidden.
                text = user::Text(page, Page::kPositionText);
            });
        for (bool v : visible)
            EXPECT_EQ(shown == 1, v);
        EXPECT_EQ(L"[0.5, 0, 0] {m}", text) << "the start tab shows the object's own position";
    }
}

TEST(SpringPage, WritesTheObjectAsThePersonActs) {
    // `setup` changes the object before the sheet is built and may be null; `act` and `check` are
    // called without a test and must be set. `check` runs after the sheet has closed, so it judges
    // the object and not the controls.
    struct Case {
        const char* what;
        std::function<void(GLSpring&)> setup;
        std::function<void(HWND)> act;
        std::function<void(GLSpring&, HWND)> check;
    } cases[] = {
        {"turns typed, then Spiral: both",
         [](GLSpring& s) { s.SpringRepresentation = 0; },
         [](HWND page) {
             // Typing alone is not followed by any step that commits it. The click on Spiral has
             // to carry the 8 along with its own change, hence both are checked.
             user::SetText(page, Page::kTurns, L"8");
             user::Click(page, Page::kSpiral);
         },
         [](GLSpring& s, HWND) {
             EXPECT_EQ(8, s.NrTurns);
             EXPECT_EQ(1, s.SpringRepresentation);
         }},
        {"the two closed flags apart",
         nullptr,
         [](HWND page) { user::SetCheck(page, Page::kUpperClosed, BST_UNCHECKED); },
         [](GLSpring& s, HWND) {
             // One box is cleared and the two fields must differ, 0 and 1; a write that fed both
             // from the same box would fail here.
             EXPECT_EQ(0, s.Closed);
             EXPECT_EQ(1, s.ClosedCopy);
         }},
        {"a write sizes the mesh anew",
         nullptr,
         [](HWND page) {
             // Two edits and a single click: the Twist click must take both typed counts and set
             // the type in one write.
             user::SetText(page, Page::kSegments, L"40");
             user::SetText(page, Page::kCircleElements, L"8");
             user::Click(page, Page::kTwist);
         },
         [](GLSpring& s, HWND) {
             EXPECT_EQ(40, s.GetSpringAccuracy());
             // A path of n segments has n + 1 points, so 40 segments need 41. A mesh left at its
             // former size would fail here although the accuracy itself reads 40.
             EXPECT_EQ(41, s.GetPathPoints().GetCount());
             EXPECT_EQ(8, s.GetCircleElements());
             EXPECT_EQ(2, s.SpringType);
         }},
        {"a count the scene cannot build is refused and the kept one shown",
         [](GLSpring& s) { s.GetScene()->SetShapeWorkLimit(100000); },
         [](HWND page) {
             // Five million segments far exceed the work limit of 100000 set up for this case, so
             // the click on Tube must not take the count.
             user::SetText(page, Page::kSegments, L"5000000");
             user::Click(page, Page::kTube);
             // Checked while the page is still open: the refused text has to be replaced at once
             // by the object's count of 100, before OK can write the fields again.
             EXPECT_EQ(L"100", user::Text(page, Page::kSegments));
         },
         [](GLSpring& s, HWND) { EXPECT_EQ(100, s.GetSpringAccuracy()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_test::Pendulum p;
        GLSpring* spring = NewSpring(p);
        if (c.setup) c.setup(*spring);
        HWND shown = nullptr;
        // IDOK shows that the sheet accepted the closing click, also in the refused case, where
        // the field has been put back to a valid count.
        EXPECT_EQ(IDOK, RunPage(p, spring, nullptr, [&](HWND page) {
                      shown = page;
                      c.act(page);
                  }));
        c.check(*spring, shown);
    }
}

TEST(SpringPage, MatchesItsPicture) {
    dialog_test::Pendulum p;
    GLSpring* spring = NewSpring(p);
    // Filled while the page window exists and compared after the sheet has closed, so the bitmap
    // has to live outside the step.
    CBitmap image;
    RunPage(
        p, spring, [](CRepr3DSheet& sheet) { sheet.GetSpringPage().SetShowPositionControls(1); },
        [&](HWND page) { EXPECT_TRUE(platform::RenderWindow(page, &image)); }, IDCANCEL);
    EXPECT_TRUE(
        image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "CSpring3DPropPage.png"), 100));
}

}  // namespace spring_page_test
