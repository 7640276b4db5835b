// The shape pages of the object property sheet through the UI driver, on legacy and GL objects of
// every shape kind: the controls each page shows, a table of control actions and the fields or
// messages they give (validation, corrections, the radio rules, live writes and redraws), numbers
// narrowed to single precision, GL graphics released on live writes, a write while a run holds the
// lock, the help topics, and each page's picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "LegacyPlotDialogTest.h"
#include "app/HelpTopics.h"
#include "legacy_scene/D3DCilinder.h"
#include "legacy_scene/D3DCircle.h"
#include "legacy_scene/D3DCone.h"
#include "legacy_scene/D3DCube.h"
#include "legacy_scene/D3DSphere.h"
#include "legacy_scene/D3DSpiral.h"
#include "legacy_scene/D3DSquare.h"
#include "legacy_scene/D3DTorus.h"
#include "legacy_scene/D3DXFileChildObject.h"
#include "model/SimulationLock.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "scene/GLCircle.h"
#include "scene/GLCube.h"
#include "scene/GLCylinder.h"
#include "scene/GLPrimitive.h"
#include "scene/GLSphere.h"
#include "scene/GLSpiral.h"
#include "scene/GLSquare.h"
#include "scene/GLTorus.h"
#include "scene_dialogs/D3DShapePages.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "testing/ImageCompare.h"
#include "testing/RunHoldingTheLock.h"

namespace {

using namespace object_sheet_test;

// The expected text for a circle count outside the range. The table below probes both edges: 2 and
// 3601 bring this box, while 3 and 3600 are written to the object.
constexpr wchar_t kRangeMessage[] = L"Please enter an integer between 3 and 3600.";


// The sheet of one object with its shape page (the first tab) shown; the sheet's applies (each takes
// the idle lock) and the GL plot's drawings are counted.
class ShapePageTest : public ObjectSheetTest {
protected:
    // The base comes first here and last in TearDown, so the counting starts on a fixture that is
    // already set up and ends before the base takes it down.
    void SetUp() override {
        ObjectSheetTest::SetUp();
        counting.emplace();
    }
    void TearDown() override {
        // Dropped before the base tears down, in the reverse order of SetUp.
        counting.reset();
        ObjectSheetTest::TearDown();
    }

    // An optional, so that its life can start and end inside SetUp and TearDown instead of
    // matching that of the fixture object, which is constructed before SetUp runs.
    std::optional<CountingModelCalls> counting;

public:
    using Action = std::function<void(HWND, CD3DShapePage&)>;

    // The named objects, as their classes.
    template <class T> T* LegacyAs(const wchar_t* name) const { return static_cast<T*>(Legacy(name)); }
    // An unchecked cast: the caller has to pair the name with the right class. The scene matters
    // too, since "Ball" names an object in both the legacy and the GL scene.
    template <class T> T* GLAs(const wchar_t* name) const { return static_cast<T*>(GL(name)); }
    // Texts the actions read from the page.
    std::vector<std::wstring> shown;

protected:
    // Runs the sheet of the named object (legacy or GL) with the actions on its shape page; the message
    // boxes are answered with OK and their texts come back.
    std::vector<std::wstring> OnPage(const wchar_t* name, bool legacy, std::vector<Action> actions,
                                     int messages = 0) {
        // The steps below hold a reference to this local sheet, so they may run only inside this
        // function, during the Run call.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        const int built = legacy ? sheet.AddD3DObjectPages(Legacy(name), legacyPlot, model)
                                 : sheet.AddGLObjectPages(GL(name), glPlot, model);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns the texts.
        EXPECT_EQ(1, built) << platform::WideToUtf8(name);
        // One step per action, in the given order. The action is copied into its step, the sheet
        // is taken by reference.
        std::vector<Step> steps;
        for (Action& action : actions)
            steps.push_back([&sheet, action](HWND s) {
                // The page is looked up when the step runs. The cast gives null for a page of
                // another type, and the ASSERT then leaves this step's lambda, not the whole test.
                auto* page = dynamic_cast<CD3DShapePage*>(sheet.GetActivePage());
                ASSERT_NE(nullptr, page) << "the shape page is shown";
                action(s, *page);
            });
        std::vector<platform::UiEvent> events;
        // One OK is scripted per expected message box. With the default of 0 the list is empty,
        // which is what a test passes by when it expects no box.
        Run(sheet, std::move(steps), std::vector<int>(static_cast<size_t>(messages), IDOK), &events);
        std::vector<std::wstring> texts;
        // The driver's other events are dropped and the order of the boxes is kept, so a caller
        // can compare the result with a plain list of texts.
        for (const platform::UiEvent& event : events)
            if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
        return texts;
    }

    // Draws the GL plot (a drawing may end on a render thread) until the shape has been built more than
    // `count` times, for at most two seconds; then lets the drawings end. The build count then.
    long long DrawUntilBuiltPast(GLPrimitive& shape, long long count) {
        // Up to 100 rounds with a pause of 20 ms give the two seconds. Running out of rounds is no
        // failure here: the caller sees a count that has not grown.
        long long now = 0;
        for (int i = 0; i < 100; ++i) {
            // Goes through the saved model calls, so these drawings leave DrawCount alone.
            // ALiveWriteWithoutAChangeReleasesGLGraphicsOnly relies on this: it draws here and
            // still expects a count of 0.
            CountingModelCalls::Saved().drawPlotObject(model, glPlot);
            // Read under the locks, because a render thread may be building the shape at this
            // moment.
            UnderLock([&] { now = shape.GetBuildCount(); });
            // Strictly greater: passing 0 waits for the first build, passing an earlier result
            // waits for one more build after it.
            if (now > count) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Lets builds that are still under way finish before the last reading. Otherwise a late
        // build from this call could be taken for a new one by a caller that compares counts
        // afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        UnderLock([&] { now = shape.GetBuildCount(); });
        return now;
    }

    // Holds the locks a page's write holds, for setting up and reading GL objects.
    void UnderLock(const std::function<void()>& work) {
        // The model's lock is taken before the render threads are locked. At the end the render
        // threads are let go first, and the lock object goes out of scope last.
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        GLSceneWithPlotManager* scene = glPlot->GetScene();
        // The result is kept so that the unlock below is made only for a lock that was really
        // taken.
        const int locked = scene->LockRenderThreads();
        work();
        if (locked) scene->UnlockRenderThreads();
    }
};

// Types into a box, then moves the focus on, as a person does.
void Type(HWND s, int box, const wchar_t* text, int next) {
    // Setting the text does not by itself make the page write. The write comes with the loss of
    // focus on the next line, so `next` has to be another control than `box`.
    EXPECT_TRUE(user::SetText(s, box, text));
    EXPECT_TRUE(user::Focus(s, next));
}

// A click that must succeed: a failing driver call is reported as a test failure, though the step
// goes on.
void Press(HWND s, int button) {
    EXPECT_TRUE(user::Click(s, button));
}

// What each page shows for each scene kind: the visible controls with their texts (edit boxes with
// the object's numbers), the hidden and disabled ones, the checked buttons; and its picture.
TEST_F(ShapePageTest, EachPageShowsItsControlsForBothSceneKinds) {
    using Texts = std::vector<std::pair<int, std::wstring>>;
    using Ids = std::vector<int>;
    using Cyl = CCilinderPropertyPage;
    using Cub = CD3DCubePropertyPage;
    using Spi = CD3DSpiralPropertyPage;
    using Tor = CTorusPropertyPage;
    using Sph = CD3DSpherePropertyPage;
    using Squ = CD3DSquarePropertyPage;
    // The `visible` list need not be complete: the GL rows name a few telling controls, such as
    // the one box of "Disc". The `checked` list is stricter, because a visible button from the
    // list in the loop that is not named there must be unchecked.
    struct Case {
        const wchar_t* object;
        bool legacy;
        const wchar_t* title;
        Texts visible;
        Ids hidden, disabled, checked;
        const char* picture; // null: no picture of its own
    } cases[] = {
        {L"Cylinder",
         true,
         L"Cylinder Properties",
         {{Cyl::kShapeGroup, L"Shape"},
          {Cyl::kCircleElementsLabel, L"Circle Elements:"},
          {Cyl::kCircleElements, L"16"},
          {Cyl::kClosed, L"&Closed"},
          {Cyl::kOriginGroup, L"Where to place the origin"},
          {Cyl::kBottom, L"Bottom"},
          {Cyl::kCenter, L"Center"},
          {Cyl::kSideGroup, L"Show Side"},
          {Cyl::kOutside, L"Outside"},
          {Cyl::kInside, L"Inside"},
          {Cyl::kInsideAndOutside, L"Inside and Outside"},
          {CD3DShapePage::kHelpButton, L"Help"}},
         {Cyl::kLowerRadius, Cyl::kUpperRadius, Cyl::kLowerRadiusLabel, Cyl::kUpperRadiusLabel, Cyl::kHeight,
          Cyl::kHeightLabel, Cyl::kLowerClosed, Cyl::kUpperClosed},
         {Cyl::kInside},
         {Cyl::kClosed, Cyl::kBottom, Cyl::kOutside},
         "CCilinderPropertyPage.png"},
        {L"Pipe",
         false,
         L"Cylinder Properties",
         {{Cyl::kCircleElements, L"16"},
          {Cyl::kLowerRadiusLabel, L"Lower Radius:"},
          {Cyl::kLowerRadius, L"0.5"},
          {Cyl::kUpperRadiusLabel, L"Upper Radius:"},
          {Cyl::kUpperRadius, L"0.5"},
          {Cyl::kHeightLabel, L"Height:"},
          {Cyl::kHeight, L"1"},
          {Cyl::kLowerClosed, L"Lower Closed"},
          {Cyl::kUpperClosed, L"Upper Closed"},
          {Cyl::kInside, L"Inside"}},
         {Cyl::kClosed},
         {},
         {Cyl::kLowerClosed, Cyl::kUpperClosed, Cyl::kCenter, Cyl::kInsideAndOutside},
         "CCilinderPropertyPage_gl.png"},
        {L"Circle",
         true,
         L"Circle Properties",
         {{CD3DCirclePropertyPage::kCircleElementsLabel, L"Circle Elements:"},
          {CD3DCirclePropertyPage::kCircleElements, L"16"}},
         {},
         {},
         {},
         "CD3DCirclePropertyPage.png"},
        {L"Disc",
         false,
         L"Circle Properties",
         {{CD3DCirclePropertyPage::kCircleElements, L"16"}},
         {},
         {},
         {},
         nullptr},
        {L"Cone",
         true,
         L"Cone Properties",
         {{CD3DConePropertyPage::kCircleElements, L"16"}, {CD3DConePropertyPage::kClosed, L"&Closed"}},
         {},
         {},
         {CD3DConePropertyPage::kClosed},
         "CD3DConePropertyPage.png"},
        {L"Cube",
         true,
         L"Cube Properties",
         {{Cub::kRibLengthLabel, L"Rib Length:"},
          {Cub::kRibLength, L"1"},
          {Cub::kBottom, L"Bottom"},
          {Cub::kCorner, L"Corner"},
          {Cub::kCenter, L"Center"},
          {Cub::kOutside, L"Outside"},
          {Cub::kInsideAndOutside, L"Inside and Outside"}},
         {},
         {Cub::kInside},
         {Cub::kBottom, Cub::kOutside},
         "CD3DCubePropertyPage.png"},
        {L"Block",
         false,
         L"Cube Properties",
         {{Cub::kRibLength, L"1"}},
         {},
         {Cub::kInside},
         {Cub::kCenter, Cub::kInsideAndOutside},
         nullptr},
        {L"Ball",
         true,
         L"Sphere Properties",
         {{Sph::kSideGroup, L"Show Side"},
          {Sph::kOutside, L"Outside"},
          {Sph::kInside, L"Inside"},
          {Sph::kInsideAndOutside, L"Inside and Outside"}},
         {},
         {},
         {Sph::kOutside},
         "CD3DSpherePropertyPage.png"},
        {L"Ball", false, L"Sphere Properties", {{Sph::kInside, L"Inside"}}, {}, {}, {Sph::kOutside}, nullptr},
        {L"Spiral",
         true,
         L"Spiral Properties",
         {{Spi::kHeightLabel, L"Height:"},
          {Spi::kHeight, L"1"},
          {Spi::kSpiralRadiusLabel, L"Spiral Radius:"},
          {Spi::kSpiralRadius, L"0.5"},
          {Spi::kTubeRadiusLabel, L"Tube Radius:"},
          {Spi::kTubeRadius, L"0.05"},
          {Spi::kTurnsLabel, L"Number of Turns:"},
          {Spi::kTurns, L"5"},
          {Spi::kSegmentsLabel, L"Number of Segments:"},
          {Spi::kSegments, L"50"},
          {Spi::kCircleElementsLabel, L"Circle Elements:"},
          {Spi::kCircleElements, L"16"},
          {Spi::kBottom, L"Bottom"},
          {Spi::kCenter, L"Center"}},
         {},
         {},
         {Spi::kBottom},
         "CD3DSpiralPropertyPage.png"},
        {L"Coil",
         false,
         L"Spiral Properties",
         {{Spi::kTurns, L"5"}, {Spi::kSegments, L"50"}},
         {},
         {},
         {Spi::kCenter},
         nullptr},
        {L"Square",
         true,
         L"Square Properties",
         {{Squ::kCorner, L"Corner"}, {Squ::kCenter, L"Center"}},
         {},
         {},
         {Squ::kCenter},
         "CD3DSquarePropertyPage.png"},
        {L"Plate", false, L"Square Properties", {{Squ::kCenter, L"Center"}}, {}, {}, {Squ::kCenter}, nullptr},
        {L"Torus",
         true,
         L"Torus Properties",
         {{Tor::kTorusRadiusLabel, L"Torus Radius:"},
          {Tor::kTorusRadius, L"0.5"},
          {Tor::kTubeRadiusLabel, L"Tube Radius:"},
          {Tor::kTubeRadius, L"0.2"},
          {Tor::kSegmentsLabel, L"Number of Segments:"},
          {Tor::kSegments, L"30"},
          {Tor::kCircleElementsLabel, L"Circle Elements:"},
          {Tor::kCircleElements, L"16"}},
         {},
         {},
         {},
         "CTorusPropertyPage.png"},
        {L"Ring",
         false,
         L"Torus Properties",
         {{Tor::kTubeRadius, L"0.15"}, {Tor::kSegments, L"50"}},
         {},
         {},
         {},
         nullptr},
        {L"Base",
         true,
         L"X-File Child Object Properties",
         {{CD3DXFileChildObjectPropertyPage::kOverrideColor, L"Override Color"}},
         {},
         {},
         {},
         "CD3DXFileChildObjectPropertyPage.png"},
    };
    // Each row opens a sheet of its own, so a failing row does not stop the ones after it.
    for (const Case& c : cases) {
        // Names the scene as well, because "Ball" appears twice in the table.
        SCOPED_TRACE(platform::WideToUtf8(c.object) + (c.legacy ? " (legacy)" : " (GL)"));
        CBitmap image;
        std::wstring title;
        OnPage(c.object, c.legacy, {[&](HWND s, CD3DShapePage& page) {
                   // The tab's text has to be read while the sheet is open. It is compared after
                   // the run, together with the picture.
                   title = testing_support::SheetTabTexts(s).at(0);
                   // A box's text is the object's number as the page formats it, for example
                   // "0.05" for the spiral's tube radius, so this checks both the transfer to the
                   // page and the format.
                   for (const auto& [id, text] : c.visible) {
                       EXPECT_TRUE(user::IsVisible(s, id)) << id;
                       EXPECT_EQ(text, user::Text(s, id)) << id;
                   }
                   // The legacy cylinder hides the radius and height boxes and the two separate
                   // closed boxes, while the GL one hides the single closed box instead.
                   for (int id : c.hidden)
                       EXPECT_FALSE(user::IsVisible(s, id)) << id;
                   // Disabled controls are still on the page: the legacy cylinder's Inside button
                   // appears among its visible controls as well.
                   for (int id : c.disabled)
                       EXPECT_FALSE(user::IsEnabled(s, id)) << id;
                   // The buttons whose state is checked, over all the pages together. A given page
                   // shows some of them and the rest are passed over.
                   for (int id : {1332, 1323, 1339, 1340, 1654, 1655, 1656, 1663, 1664, 1665, 1703, 1704}) {
                       // A button that is not named in the row is expected unchecked. For "Pipe"
                       // this means that Bottom must be off, since the row names Center.
                       const bool checked =
                           std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end();
                       // Hidden buttons are skipped, so a row needs to say nothing about the state
                       // of what the page does not show.
                       if (user::IsVisible(s, id)) EXPECT_EQ(checked, user::Checked(s, id) == 1) << id;
                   }
                   // Taken before the Cancel below, while the page still has its window.
                   if (c.picture) EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image));
                   Press(s, IDCANCEL);
               }});
        EXPECT_EQ(c.title, title);
        // Rows without a picture are those whose page is already pictured by another row of the
        // same kind. The comparison runs after the sheet has closed, on the copy in `image`.
        if (c.picture)
            EXPECT_TRUE(image_compare::MatchesReference(
                image, testing_support::TestDataFile(__FILE__, c.picture), 100));
    }
}

// One control action on one page and what it gives: the object's fields afterwards, the messages
// shown, the texts the page shows, how often the sheet applied and the GL plot was drawn.
struct ActionCase {
    // Also the source of the test's name through CaseName, so two rows must differ in their
    // letters or digits, not just in punctuation.
    const char* what;
    // The object's name in the scene that `legacy` picks. Both values have to fit the class that
    // the row's functions cast to.
    const wchar_t* object;
    // Picks the scene and with it the expected kind of redraw: legacy rows count idle locks, GL
    // rows count drawings.
    bool legacy;
    // May be null, when the fixture's own values are the starting point.
    std::function<void(ShapePageTest&)> before;                     // on the object, before the sheet opens
    // They take the fixture instead of the page, so an action can compare the object's fields
    // between two steps, while the sheet is still open.
    std::vector<std::function<void(HWND, ShapePageTest&)>> actions; // the last one closes the sheet
    // The expected texts in order. Their number also tells the driver how many boxes to answer.
    std::vector<std::wstring> messages;
    // Runs after the sheet has closed. May be null when the actions have done the checking
    // themselves.
    std::function<void(ShapePageTest&)> check;
};

using Cyl = CCilinderPropertyPage;
using Cir = CD3DCirclePropertyPage;
using Con = CD3DConePropertyPage;
using Cub = CD3DCubePropertyPage;
using Sph = CD3DSpherePropertyPage;
using Spi = CD3DSpiralPropertyPage;
using Squ = CD3DSquarePropertyPage;
using Tor = CTorusPropertyPage;
using T = ShapePageTest;

// An OK on a refused number leaves the sheet open, which is why the rows with 2 or 3601 circle
// elements at OK put a Cancel after it.
void Ok(HWND s, T&) {
    Press(s, IDOK);
}
void Cancel(HWND s, T&) {
    // Closes the sheet without taking back what was written live. Most rows end this way, which
    // shows that their values came from the live writes and not from OK.
    Press(s, IDCANCEL);
}
// Reads the texts of the controls into the fixture's `shown`.
std::function<void(HWND, T&)> Read(std::vector<int> ids) {
    // The ids are captured by value, because the returned function is stored in the table and runs
    // long after the argument is gone. The texts are appended in the order of the ids.
    return [ids](HWND s, T& t) {
        for (int id : ids)
            t.shown.push_back(user::Text(s, id));
    };
}

// Built before any fixture exists, so the functions capture no fixture and get it as an argument
// when they run.
const ActionCase kActionCases[] = {
    {"legacy cylinder: the sides, live, applied each time",
     L"Cylinder",
     true,
     nullptr,
     {[](HWND s, T&) { Press(s, Cyl::kInsideAndOutside); },
      [](HWND, T& t) { EXPECT_EQ(1, t.LegacyAs<D3DCilinder>(L"Cylinder")->ShowInnerSide) << "live"; },
      [](HWND s, T&) { Press(s, Cyl::kOutside); }, Ok},
     {},
     [](T& t) {
         // Back to 0 after Outside. The step between the two presses saw 1, so both directions
         // have been written while the sheet was open.
         EXPECT_EQ(0, t.LegacyAs<D3DCilinder>(L"Cylinder")->ShowInnerSide);
         // Two presses and the OK make three transfers. The bound is a lower one, so further
         // applies do not fail the row.
         EXPECT_GE(CountingModelCalls::IdleLockCount().load(), 3) << "the cylinder applies after every transfer, OK included";
     }},
    {"legacy cylinder: closed, centre, circle elements",
     L"Cylinder",
     true,
     nullptr,
     {[](HWND s, T&) {
          // The typed 24 waits in the box until the next press, whose transfer takes the whole
          // page and not just the button.
          EXPECT_TRUE(user::SetText(s, Cyl::kCircleElements, L"24"));
          Press(s, Cyl::kClosed);
          Press(s, Cyl::kCenter);
      },
      Cancel},
     {},
     [](T& t) {
         // Read after Cancel: 24, 0 and 1 are still there, so the live writes are kept.
         auto* cylinder = t.LegacyAs<D3DCilinder>(L"Cylinder");
         EXPECT_EQ(24, cylinder->CircleElements);
         EXPECT_EQ(0, cylinder->ClosedCircle);
         EXPECT_EQ(1, cylinder->CenterInOrigin);
     }},
    {"legacy cylinder: 2 circle elements",
     L"Cylinder",
     true,
     nullptr,
     {[](HWND s, T&) {
          // The number is one below the range. It is not refused here but at the press below, when
          // the page is transferred.
          EXPECT_TRUE(user::SetText(s, Cyl::kCircleElements, L"2"));
          Press(s, Cyl::kCenter);
      },
      Cancel},
     {kRangeMessage},
     [](T& t) {
         EXPECT_EQ(16, t.LegacyAs<D3DCilinder>(L"Cylinder")->CircleElements);
         // The button itself was valid, yet its field stays 0: one refused number holds back the
         // whole transfer, so the object never gets half a page.
         EXPECT_EQ(0, t.LegacyAs<D3DCilinder>(L"Cylinder")->CenterInOrigin) << "nothing written";
     }},
    {"GL cylinder: 3601 circle elements",
     L"Pipe",
     false,
     nullptr,
     {[](HWND s, T&) { Type(s, Cyl::kCircleElements, L"3601", Cyl::kHeight); }, Cancel},
     {kRangeMessage},
     [](T& t) { EXPECT_EQ(16, t.GLAs<GLCylinder>(L"Pipe")->Accuracy); }},
    {"GL cylinder: the shape's numbers",
     L"Pipe",
     false,
     nullptr,
     {[](HWND s, T&) {
          // 3 is the smallest count accepted. Each Type moves the focus to another box, so every
          // number goes through a write of its own before the next one is typed.
          Type(s, Cyl::kCircleElements, L"3", Cyl::kLowerRadius);
          Type(s, Cyl::kLowerRadius, L"0.25", Cyl::kUpperRadius);
          // A radius of 0 is valid for the GL cylinder and is kept as it is, unlike the spiral's
          // and the torus's radii, which are corrected.
          Type(s, Cyl::kUpperRadius, L"0", Cyl::kHeight);
          Type(s, Cyl::kHeight, L"2.5", Cyl::kCircleElements);
          // A click toggles the box: the upper end was closed at the start, so this opens it, and
          // the lower end has to stay closed.
          Press(s, Cyl::kUpperClosed);
          Press(s, Cyl::kBottom);
          Press(s, Cyl::kInside);
      },
      Cancel},
     {},
     [](T& t) {
         auto* cylinder = t.GLAs<GLCylinder>(L"Pipe");
         EXPECT_EQ(3, cylinder->Accuracy);
         // 0.25 and 2.5 are exact in binary, so a plain comparison of doubles holds here.
         EXPECT_EQ(0.25, cylinder->LowerRadius);
         EXPECT_EQ(0.0, cylinder->UpperRadius);
         EXPECT_EQ(2.5, cylinder->Height);
         EXPECT_EQ(1, cylinder->LowerClosed);
         EXPECT_EQ(0, cylinder->UpperClosed);
         EXPECT_EQ(0, cylinder->CenterInOrigin);
         EXPECT_EQ(1, cylinder->SideMode) << "a GL cylinder may show its inside alone";
         // A lower bound only: what counts is that the live writes redrew the GL plot at all,
         // since the row ends with Cancel.
         EXPECT_GT(CountingModelCalls::DrawCount().load(), 0);
     }},
    {"GL cylinder: lower open and upper closed stay at OK",
     L"Pipe",
     false,
     [](T& t) { t.GLAs<GLCylinder>(L"Pipe")->LowerClosed = 0; },
     {[](HWND s, T&) {
          // The two ends now differ, 0 and 1. The page has to show them apart before OK writes
          // them back, or the checks afterwards would prove little.
          EXPECT_EQ(0, user::Checked(s, Cyl::kLowerClosed));
          EXPECT_EQ(1, user::Checked(s, Cyl::kUpperClosed));
      },
      Ok},
     {},
     [](T& t) {
         // OK writes both ends back as they were: neither takes over the other's value.
         EXPECT_EQ(0, t.GLAs<GLCylinder>(L"Pipe")->LowerClosed);
         EXPECT_EQ(1, t.GLAs<GLCylinder>(L"Pipe")->UpperClosed);
     }},
    {"legacy circle: 2 circle elements at OK",
     L"Circle",
     true,
     nullptr,
     {[](HWND s, T&) { EXPECT_TRUE(user::SetText(s, Cir::kCircleElements, L"2")); }, Ok, Cancel},
     {kRangeMessage},
     [](T& t) { EXPECT_EQ(16, t.LegacyAs<D3DCircle>(L"Circle")->CircleElements); }},
    {"GL circle: 3601 circle elements at OK",
     L"Disc",
     false,
     nullptr,
     {[](HWND s, T&) { EXPECT_TRUE(user::SetText(s, Cir::kCircleElements, L"3601")); }, Ok, Cancel},
     {kRangeMessage},
     [](T& t) { EXPECT_EQ(16, t.GLAs<GLCircle>(L"Disc")->Accuracy); }},
    {"GL circle: 3600 circle elements at OK, no apply",
     L"Disc",
     false,
     nullptr,
     {[](HWND s, T&) { EXPECT_TRUE(user::SetText(s, Cir::kCircleElements, L"3600")); }, Ok},
     {},
     [](T& t) {
         // The largest count accepted, one below the refused 3601 of the row above.
         EXPECT_EQ(3600, t.GLAs<GLCircle>(L"Disc")->Accuracy);
         // The mesh belonged to the old count. It has been given up by the write, and nothing has
         // drawn the plot since.
         EXPECT_EQ(0, t.GLAs<GLCircle>(L"Disc")->IsMeshBuilt()) << "released";
         // The circle page writes its number at OK without asking the sheet to apply, unlike the
         // cylinder page in the first row.
         EXPECT_EQ(0, CountingModelCalls::IdleLockCount().load());
     }},
    {"legacy cone: 2 circle elements",
     L"Cone",
     true,
     nullptr,
     {[](HWND s, T&) {
          // Like the cylinder: the refused 2 also stops the Closed click from reaching the object,
          // whose field stays 1.
          EXPECT_TRUE(user::SetText(s, Con::kCircleElements, L"2"));
          Press(s, Con::kClosed);
      },
      Cancel},
     {kRangeMessage},
     [](T& t) {
         EXPECT_EQ(16, t.LegacyAs<D3DCone>(L"Cone")->CircleElements);
         EXPECT_EQ(1, t.LegacyAs<D3DCone>(L"Cone")->ClosedCone);
     }},
    {"legacy cone: circle elements and closed, live",
     L"Cone",
     true,
     nullptr,
     {[](HWND s, T&) {
          // The typed 3 and the click below arrive in one transfer, so the sheet applies once for
          // both changes.
          EXPECT_TRUE(user::SetText(s, Con::kCircleElements, L"3"));
          Press(s, Con::kClosed);
      },
      Cancel},
     {},
     [](T& t) {
         EXPECT_EQ(3, t.LegacyAs<D3DCone>(L"Cone")->CircleElements);
         EXPECT_EQ(0, t.LegacyAs<D3DCone>(L"Cone")->ClosedCone);
         // Exactly one: setting the text did not apply by itself, and Cancel adds nothing.
         EXPECT_EQ(1, CountingModelCalls::IdleLockCount().load()) << "applied once, for the change";
     }},
    {"legacy cube: rib length, corner, both sides",
     L"Cube",
     true,
     nullptr,
     {[](HWND s, T&) {
          // 0.1 has no exact binary form, so the row also shows which precision the field has.
          EXPECT_TRUE(user::SetText(s, Cub::kRibLength, L"0.1"));
          Press(s, Cub::kCorner);
          Press(s, Cub::kInsideAndOutside);
      },
      Cancel},
     {},
     [](T& t) {
         auto* cube = t.LegacyAs<D3DCube>(L"Cube");
         // The legacy cube holds a float, hence 0.1f: the double 0.1 would not compare equal to
         // it.
         EXPECT_EQ(0.1f, cube->RibLength);
         // Over the rows for cubes, CubeCenter is 0 for Bottom and 1 for Corner; the dialog test
         // at the end gets 2 for Center.
         EXPECT_EQ(1, cube->CubeCenter);
         EXPECT_EQ(1, cube->ShowInnerSide);
     }},
    {"GL cube: bottom, outside, rib length",
     L"Block",
     false,
     nullptr,
     {[](HWND s, T&) {
          Press(s, Cub::kBottom);
          Press(s, Cub::kOutside);
          // The number is typed last and no button is pressed after it, so its write comes from
          // the move of the focus alone.
          Type(s, Cub::kRibLength, L"0.1", Cub::kBottom);
      },
      Cancel},
     {},
     [](T& t) {
         auto* cube = t.GLAs<GLCube>(L"Block");
         EXPECT_EQ(0, cube->CubeCenter);
         EXPECT_EQ(0, cube->ShowInnerSide);
         // Compared with the double 0.1: the GL cube keeps the full precision that the legacy cube
         // loses.
         EXPECT_EQ(0.1, cube->RibLength);
     }},
    {"legacy sphere: inside",
     L"Ball",
     true,
     nullptr,
     {[](HWND s, T&) { Press(s, Sph::kInside); }, Cancel},
     {},
     [](T& t) {
         // The legacy sphere can show its inside alone, where the legacy cylinder and cube have
         // that button disabled.
         EXPECT_EQ(1, t.LegacyAs<D3DSphere>(L"Ball")->ShowSides);
         EXPECT_EQ(1, CountingModelCalls::IdleLockCount().load());
     }},
    {"GL sphere: inside and outside",
     L"Ball",
     false,
     nullptr,
     {[](HWND s, T&) { Press(s, Sph::kInsideAndOutside); }, Cancel},
     {},
     [](T& t) { EXPECT_EQ(2, t.GLAs<GLSphere>(L"Ball")->SideMode); }},
    {"legacy spiral: corrections, shown corrected",
     L"Spiral",
     true,
     nullptr,
     {[](HWND s, T&) {
          // Six numbers out of range at once, none of which brings a message: this page corrects
          // instead of refusing. They are taken together at the press of Center below.
          EXPECT_TRUE(user::SetText(s, Spi::kSegments, L"1"));
          EXPECT_TRUE(user::SetText(s, Spi::kCircleElements, L"0"));
          EXPECT_TRUE(user::SetText(s, Spi::kTurns, L"-3"));
          EXPECT_TRUE(user::SetText(s, Spi::kTubeRadius, L"0"));
          EXPECT_TRUE(user::SetText(s, Spi::kHeight, L"-2"));
          EXPECT_TRUE(user::SetText(s, Spi::kSpiralRadius, L"-1"));
          Press(s, Spi::kCenter);
      },
      Read({Spi::kSegments, Spi::kCircleElements, Spi::kTurns, Spi::kTubeRadius, Spi::kHeight,
            Spi::kSpiralRadius}),
      Cancel},
     {},
     [](T& t) {
         auto* spiral = t.LegacyAs<D3DSpiral>(L"Spiral");
         // A count of 1 becomes 8, although 2 would already be above it: a number that is too
         // small is replaced by a fixed value, not raised to the nearest one.
         EXPECT_EQ(8, spiral->SpiralSegments) << "not 2";
         EXPECT_EQ(2, spiral->PointsPerSegment);
         // Turns and height lose their sign, -3 to 3 and -2 to 2, while the radii do not: -1
         // becomes 0.5 and not 1.
         EXPECT_EQ(3.0, spiral->NrTurns);
         EXPECT_EQ(0.05, spiral->TubeRadius);
         EXPECT_EQ(2.0, spiral->SpiralHeight);
         EXPECT_EQ(0.5, spiral->SpiralRadius);
         EXPECT_EQ(1, spiral->CenterInOrigin);
         // In the order given to Read. The page shows the corrected numbers after the write, so a
         // second write would not correct them again.
         EXPECT_EQ((std::vector<std::wstring>{L"8", L"2", L"3", L"0.05", L"2", L"0.5"}), t.shown);
     }},
    {"GL spiral: corrections at OK",
     L"Coil",
     false,
     nullptr,
     {[](HWND s, T&) {
          // No button and no move of the focus comes before OK, so the correction of 1 to 8 is
          // made on the way out too.
          EXPECT_TRUE(user::SetText(s, Spi::kSegments, L"1"));
          EXPECT_TRUE(user::SetText(s, Spi::kTurns, L"2.5"));
      },
      Ok},
     {},
     [](T& t) {
         auto* spiral = t.GLAs<GLSpiral>(L"Coil");
         EXPECT_EQ(8, spiral->Segments);
         // The number of turns may be a fraction, so 2.5 is kept as typed.
         EXPECT_EQ(2.5, spiral->NrTurns);
     }},
    {"legacy torus: tube radius -1, focus moved on",
     L"Torus",
     true,
     nullptr,
     {[](HWND s, T&) { Type(s, Tor::kTubeRadius, L"-1", Tor::kSegments); }, Read({Tor::kTubeRadius}), Cancel},
     {},
     [](T& t) {
         // A negative tube radius is replaced by 0.05 instead of losing its sign, as on the spiral
         // page.
         EXPECT_EQ(0.05, t.LegacyAs<D3DTorus>(L"Torus")->TubeRadius);
         EXPECT_EQ(std::vector<std::wstring>{L"0.05"}, t.shown);
     }},
    {"GL torus: corrections",
     L"Ring",
     false,
     nullptr,
     {[](HWND s, T&) {
          // The first two texts wait in their boxes until Type moves the focus. That one write
          // corrects all three: 0 to 0.5, -4 to 8 and 1 to 2.
          EXPECT_TRUE(user::SetText(s, Tor::kTorusRadius, L"0"));
          EXPECT_TRUE(user::SetText(s, Tor::kSegments, L"-4"));
          Type(s, Tor::kCircleElements, L"1", Tor::kTubeRadius);
      },
      Read({Tor::kTorusRadius, Tor::kSegments, Tor::kCircleElements}), Cancel},
     {},
     [](T& t) {
         auto* torus = t.GLAs<GLTorus>(L"Ring");
         EXPECT_EQ(0.5, torus->TorusRadius);
         EXPECT_EQ(8, torus->Segments);
         EXPECT_EQ(2, torus->PointsPerSegment);
         EXPECT_EQ((std::vector<std::wstring>{L"0.5", L"8", L"2"}), t.shown);
     }},
    {"legacy square: corner shown, centre cleared at once and redrawn",
     L"Square",
     true,
     [](T& t) { t.LegacyAs<D3DSquare>(L"Square")->CornerInOrigin = 1; },
     {[](HWND s, T&) {
          // The row's `before` set the corner, so the press below is a real change and not a click
          // on the button already selected.
          EXPECT_EQ(1, user::Checked(s, Squ::kCorner));
          Press(s, Squ::kCenter);
      },
      [](HWND, T& t) {
          // Checked in a step of its own, before the sheet closes, so that neither OK nor closing
          // can be what wrote the field.
          EXPECT_EQ(0, t.LegacyAs<D3DSquare>(L"Square")->CornerInOrigin) << "at once";
          EXPECT_EQ(1, CountingModelCalls::IdleLockCount().load()) << "and the sheet redraws";
      },
      Cancel},
     {},
     nullptr},
    {"GL square: corner, redrawn",
     L"Plate",
     false,
     nullptr,
     {[](HWND s, T&) { Press(s, Squ::kCorner); },
      [](HWND, T& t) {
          EXPECT_EQ(1, t.GLAs<GLSquare>(L"Plate")->CornerInOrigin);
          // One press gives one drawing. A GL object is redrawn through its plot, so the drawings
          // are counted here and not the idle locks.
          EXPECT_EQ(1, CountingModelCalls::DrawCount().load()) << "redrawn";
      },
      Cancel},
     {},
     nullptr},
    {"geometry-file sub-object: two clicks write, refresh and show the object's value",
     L"Base",
     true,
     nullptr,
     {[](HWND s, T& t) {
          // Five readings go into `shown`: the box before, then the field and the box after each
          // of the two clicks.
          t.shown.push_back(
              std::to_wstring(user::Checked(s, CD3DXFileChildObjectPropertyPage::kOverrideColor)));
          Press(s, CD3DXFileChildObjectPropertyPage::kOverrideColor);
          // The field is read right after the click, within the same step, so the write must have
          // been made when the click returns.
          t.shown.push_back(std::to_wstring(t.LegacyAs<D3DXFileChildObject>(L"Base")->OverrideColor));
          t.shown.push_back(
              std::to_wstring(user::Checked(s, CD3DXFileChildObjectPropertyPage::kOverrideColor)));
          Press(s, CD3DXFileChildObjectPropertyPage::kOverrideColor);
          t.shown.push_back(std::to_wstring(t.LegacyAs<D3DXFileChildObject>(L"Base")->OverrideColor));
          t.shown.push_back(
              std::to_wstring(user::Checked(s, CD3DXFileChildObjectPropertyPage::kOverrideColor)));
      },
      Cancel},
     {},
     [](T& t) {
         // The starting value is read, not assumed. If the box starts at 0, the expected readings
         // are 0, 1, 1, 0, 0; if it starts at 1, they are 1, 0, 0, 1, 1.
         const int first = t.shown.at(0) == L"1" ? 1 : 0;
         const std::wstring a = std::to_wstring(1 - first), b = std::to_wstring(first);
         EXPECT_EQ((std::vector<std::wstring>{std::to_wstring(first), a, a, b, b}), t.shown);
         EXPECT_EQ(2, CountingModelCalls::IdleLockCount().load()) << "applied after each click";
     }},
};

// Takes the whole fixture and adds the row as the parameter, so a row's functions can use the same
// helpers as the plain tests.
class ShapePageAction : public ShapePageTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(ShapePageAction, GivesItsFieldsOrMessages) {
    const ActionCase& c = GetParam();
    SCOPED_TRACE(c.what);
    // Must come before OnPage, because the page takes its first values from the object when the
    // sheet is opened.
    if (c.before) c.before(*this);
    std::vector<Action> actions;
    // Fits a row's action to what OnPage expects: the page is left out and the fixture put in its
    // place. The action is copied, so the wrapper does not depend on the loop variable.
    for (const auto& action : c.actions)
        actions.push_back([this, action](HWND s, CD3DShapePage&) { action(s, *this); });
    // The number of expected messages is also the number of scripted answers, and the texts that
    // come back are compared in full and in order.
    EXPECT_EQ(c.messages, OnPage(c.object, c.legacy, actions, static_cast<int>(c.messages.size())));
    if (c.check) c.check(*this);
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ActionCase.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.what;
}

// The case's words as the test's name.
std::string CaseName(const testing::TestParamInfo<ActionCase>& info) {
    // gtest wants parameter names made of letters, digits and underscores, and no two alike.
    // Example: "GL cube: bottom, outside, rib length" becomes "GLCubeBottomOutsideRibLength".
    std::string name;
    // True at the start and after any dropped character, so each word begins with a capital:
    // "legacy cone: 2 circle elements" gives "LegacyCone2CircleElements".
    bool upper = true;
    for (const char* p = info.param.what; *p; ++p) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? platform::UpperCaseUtf8(std::string(1, *p)) : std::string(1, *p);
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

// Every row becomes a test of its own with a fresh fixture, so no row sees the values another one
// wrote.
INSTANTIATE_TEST_SUITE_P(Table, ShapePageAction, testing::ValuesIn(kActionCases), CaseName);

TEST_F(ShapePageTest, ALegacyCubesRibLengthReopensWidenedAndAnUnchangedApplyWritesNothing) {
    // The same object is used through both sheets below, so the pointer stays good for all the
    // checks.
    auto* cube = LegacyAs<D3DCube>(L"Cube");
    OnPage(L"Cube", true, {[](HWND s, CD3DShapePage&) {
               EXPECT_TRUE(user::SetText(s, Cub::kRibLength, L"0.1"));
               Press(s, IDOK);
           }});
    EXPECT_EQ(0.1f, cube->RibLength) << "single precision";
    // The first sheet's OK changed the cube and may have applied. The count starts anew so that it
    // covers the reopened sheet alone.
    CountingModelCalls::IdleLockCount() = 0;
    std::wstring text;
    OnPage(L"Cube", true, {[&](HWND s, CD3DShapePage& page) {
               // Read before the press below, while the box still holds what the page put there on
               // opening.
               text = user::Text(s, Cub::kRibLength);
               Press(s, Cub::kBottom); // the selected button: a live write of the same values
               // False means that nothing differed from the object. The press above went through
               // the live path, this call and the OK below go through the other one.
               EXPECT_FALSE(page.WriteBack(false)) << "OK or Apply writes nothing either";
               Press(s, IDOK);
           }});
    // The float nearest to 0.1, widened to double and shown with 15 significant digits. Narrowed
    // again, this text gives the same float, which is why writing it back is no change.
    EXPECT_EQ(L"0.100000001490116", text);
    EXPECT_EQ(0.1f, cube->RibLength);
    EXPECT_EQ(0, CountingModelCalls::IdleLockCount().load()) << "no change: the cube does not apply";
}

// A rib length typed and then cancelled is no edit: neither the Cancel button (which takes the
// focus as it is pressed, so the box loses it) nor Escape writes it or asks about a text that is no
// number, on either scene kind.
TEST_F(ShapePageTest, ACubesRibLengthTypedThenCancelledStays) {
    // Two texts times two ways of cancelling, each run on both scene kinds: eight sheets in all.
    struct Case {
        const char* what;
        const wchar_t* text;
        bool escape;
    };
    const Case cases[] = {
        {"a number, the Cancel button", L"2.5", false},
        {"no number, the Cancel button", L"abc", false},
        {"a number, Escape", L"2.5", true},
        {"no number, Escape", L"abc", true},
    };
    for (const Case& c : cases) {
        for (const bool legacy : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (legacy ? " (legacy)" : " (GL)"));
            const wchar_t* name = legacy ? L"Cube" : L"Block";
            double before = 0.0, after = 0.0;
            // Both readings are taken under the locks, since the GL cube is shared with the render
            // threads.
            UnderLock([&] {
                // The legacy float is widened to double. Both readings go through the same
                // widening, so the exact comparison at the end is sound.
                before = legacy ? LegacyAs<D3DCube>(name)->RibLength : GLAs<GLCube>(name)->RibLength;
            });
            // No answers are scripted for message boxes: with "abc" a question about the number
            // would show up in `messages`.
            const std::vector<std::wstring> messages = OnPage(name, legacy, {[&](HWND s, CD3DShapePage&) {
                // The box must own the focus first, or the move to Cancel below would not be a
                // loss of focus for it.
                EXPECT_TRUE(user::Focus(s, Cub::kRibLength));
                EXPECT_TRUE(user::SetText(s, Cub::kRibLength, c.text));
                if (c.escape) {
                    // Escape closes the sheet while the focus is still in the box, so this path
                    // differs from the button's.
                    EXPECT_TRUE(user::PressKey(s, VK_ESCAPE));
                } else {
                    // Done apart from the click to bring about the loss of focus that a person's
                    // press on the button causes. This is the moment when the page could write the
                    // text live.
                    EXPECT_TRUE(user::Focus(s, IDCANCEL));
                    Press(s, IDCANCEL);
                }
            }});
            UnderLock([&] {
                after = legacy ? LegacyAs<D3DCube>(name)->RibLength : GLAs<GLCube>(name)->RibLength;
            });
            EXPECT_EQ(before, after);
            EXPECT_TRUE(messages.empty()) << platform::WideToUtf8(messages.empty() ? L"" : messages[0]);
        }
    }
}

// A live write-back without a change: a GL cube, spiral or torus releases its graphics (the next
// drawing builds them anew); the legacy objects of the same kinds see nothing at all.
TEST_F(ShapePageTest, ALiveWriteWithoutAChangeReleasesGLGraphicsOnly) {
    // `live` sets off a live write that leaves the values alone: on the cubes a press of the
    // button already selected, on spirals and tori a move of the focus.
    struct Case {
        const wchar_t* object;
        bool legacy;
        std::function<void(HWND)> live;
    } cases[] = {
        {L"Block", false, [](HWND s) { Press(s, Cub::kCenter); }}, // the selected button
        {L"Coil", false, [](HWND s) { EXPECT_TRUE(user::Focus(s, Spi::kTurns)); }},
        {L"Ring", false, [](HWND s) { EXPECT_TRUE(user::Focus(s, Tor::kSegments)); }},
        {L"Cube", true, [](HWND s) { Press(s, Cub::kBottom); }},
        {L"Spiral", true, [](HWND s) { EXPECT_TRUE(user::Focus(s, Spi::kTurns)); }},
        {L"Torus", true, [](HWND s) { EXPECT_TRUE(user::Focus(s, Tor::kSegments)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.object));
        // Null for the legacy rows, which then skip the drawing and the build counts below.
        GLPrimitive* shape = c.legacy ? nullptr : GLAs<GLPrimitive>(c.object);
        long long settled = 0, rebuilt = 0;
        // Starts as true, so the row fails if the step never gets as far as the write.
        bool changed = true;
        OnPage(c.object, c.legacy, {[&](HWND s, CD3DShapePage& page) {
                   // Waits for the first build, so there are graphics to release and a settled
                   // count to compare with.
                   if (shape) settled = DrawUntilBuiltPast(*shape, 0);
                   // Both counts are cleared after the first drawing and right before the write,
                   // so whatever they show comes from the write itself.
                   CountingModelCalls::IdleLockCount() = 0;
                   CountingModelCalls::DrawCount() = 0;
                   c.live(s);
                   // A second live write, called directly for its result. It has to report no
                   // change even though a GL shape gives up its graphics.
                   changed = page.WriteBack(true);
                   // Needs one more build than before. Without a release the drawing would have
                   // nothing to build, and the count would still be `settled` after two seconds.
                   if (shape) rebuilt = DrawUntilBuiltPast(*shape, settled);
                   Press(s, IDCANCEL);
               }});
        EXPECT_FALSE(changed);
        EXPECT_EQ(0, CountingModelCalls::IdleLockCount().load()) << "nothing to apply";
        // The drawings made by DrawUntilBuiltPast are not in this count, so 0 says that the page
        // itself asked for none.
        EXPECT_EQ(0, CountingModelCalls::DrawCount().load());
        if (shape) EXPECT_GT(rebuilt, settled) << "released, though nothing changed: the next drawing builds";
    }
}

TEST_F(ShapePageTest, AWriteWhileARunHoldsTheLockChangesNothing) {
    auto* pipe = GLAs<GLCylinder>(L"Pipe");
    std::wstring kept;
    OnPage(L"Pipe", false, {[&](HWND s, CD3DShapePage&) {
               // Typed but not yet written when the run takes the lock, so the press below would
               // carry both the height and the upper end.
               EXPECT_TRUE(user::SetText(s, Cyl::kHeight, L"4"));
               CountingModelCalls::IdleLockCount() = 0;
               {
                   // The braces bound the run: it holds the lock during the press and is over
                   // before the text is read and the sheet closed.
                   RunHoldingTheLock run;
                   Press(s, Cyl::kUpperClosed); // waits for the lock, then gives up
               }
               // Read before Cancel, while the box exists.
               kept = user::Text(s, Cyl::kHeight);
               Press(s, IDCANCEL);
           }});
    EXPECT_EQ(1.0, pipe->Height) << "nothing written";
    // The click did reach the control, but the field keeps its 1, just as the height keeps its
    // 1.0: the write fails as a whole.
    EXPECT_EQ(1, pipe->UpperClosed);
    EXPECT_EQ(0, CountingModelCalls::IdleLockCount().load());
    EXPECT_EQ(L"4", kept) << "the page keeps what was typed";
}

// Each page's Help button opens its topic; the spiral page answers the sheet's help command too.
TEST_F(ShapePageTest, HelpOpensEachPagesTopic) {
    // The kind goes to HelpTopicLocation together with the topic. It is 3 for the cylinder and 2
    // for the other rows.
    struct Case {
        const wchar_t* object;
        bool legacy;
        const wchar_t* topic;
        int kind;
    } cases[] = {
        {L"Cylinder", true, L"3DAnimationCylinder.htm", 3},
        {L"Disc", false, L"3DAnimationCircle.htm", 2},
        {L"Cone", true, L"3DAnimationCone.htm", 2},
        {L"Block", false, L"3DAnimationCube.htm", 2},
        {L"Ball", true, L"3DAnimationSphere.htm", 2},
        {L"Coil", false, L"3DAnimationSpiral.htm", 2},
        {L"Square", true, L"3DAnimationSquare.htm", 2},
        {L"Ring", false, L"3DAnimationTorus.htm", 2},
        {L"Base", true, L"3DAnimationXFilesChildObject.htm", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.object));
        // Decides both the extra command sent below and the number of openings expected at the
        // end.
        const bool spiral = std::wstring(c.topic) == L"3DAnimationSpiral.htm";
        // Runs the sheet itself instead of calling OnPage, which hands back message box texts and
        // drops the events for opened topics that are needed here.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, c.legacy ? sheet.AddD3DObjectPages(Legacy(c.object), legacyPlot, model)
                              : sheet.AddGLObjectPages(GL(c.object), glPlot, model));
        std::vector<platform::UiEvent> events;
        Run(sheet, {[&](HWND s) {
                Press(s, CD3DShapePage::kHelpButton);
                // Sent as the notification of a click on the help button: the id in the low word
                // and BN_CLICKED in the high one. This goes to the sheet, not to the page's own
                // button.
                if (spiral) ::SendMessageW(s, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
                Press(s, IDCANCEL);
            }},
            {}, &events);
        std::vector<std::wstring> opened;
        for (const platform::UiEvent& event : events)
            if (event.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(event.text);
        // The spiral row expects the same location twice, once from the page's button and once
        // from the sheet's command. The others expect it once.
        EXPECT_EQ(std::vector<std::wstring>(spiral ? 2 : 1, HelpTopicLocation(c.topic, c.kind)), opened);
    }
}

// The legacy plot dialog holds the model's lock while its sheet runs: the shape page's writes and the
// sheet's applies take it again on the same thread.
class LegacyDialogShapePage : public legacy_dialog_test::LegacyPlotDialog {};

TEST_F(LegacyDialogShapePage, TheCubesPageWritesWhileTheDialogHoldsTheLock) {
    std::unique_ptr<CD3DPlotDialog> dialog = OpenHere();
    // ASSERT, because everything below needs the cube to be the selected object.
    ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Cube"}));
    auto* cube = static_cast<D3DCube*>(dialog->GetSelectedObject());
    ASSERT_NE(nullptr, cube);
    // The cast above is unchecked, so the kind is confirmed before any field of the cube is read.
    ASSERT_EQ(kD3DKindCube, cube->GetKind());
    platform::ScriptedUiDriver driver;
    // A value that CubeCenter takes in none of these tests, so a step that never ran cannot look
    // like a write.
    int live = -1;
    driver.Dialog(kSheetCaption, {[&](HWND s) {
                                      // Left waiting in the box until the press below, which
                                      // writes the rib length and the centre together.
                                      EXPECT_TRUE(user::SetText(s, Cub::kRibLength, L"0.5"));
                                      Press(s, Cub::kCenter);
                                      // Read inside the step, while the sheet is still open, so
                                      // the 2 cannot come from the OK of the second step.
                                      live = cube->CubeCenter;
                                  },
                                  [](HWND s) { Press(s, IDOK); }});
    {
        // The driver is installed just around the command that opens the sheet, so opening the
        // dialog and closing it run without the script.
        platform::UiDriverScope scope(&driver);
        ::SendMessageW(dialog->GetSafeHwnd(), WM_COMMAND, CD3DPlotDialog::kCmdAttributes, 0);
    }
    // Both steps must have run. If the lock could not be taken again on this thread, the write
    // would be given up and the values below would show it.
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
    EXPECT_EQ(2, live) << "written at the click";
    // 0.5 is exact in single precision, so no rounding enters this comparison.
    EXPECT_EQ(0.5f, cube->RibLength);
    Close(dialog);
}

} // namespace
