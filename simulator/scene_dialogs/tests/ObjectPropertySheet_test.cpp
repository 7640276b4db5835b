// The object property sheet through the UI driver: the pages of every object
// kind of both scene kinds in their order (none for the top frame and a GL
// frame that is not scalable), the group colour page added and removed, and
// ApplyChanges while a run holds the model, and a legacy write that
// replaces a bound value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DValue.h"
#include "model/SimulationLock.h"
#include "scene_dialogs/D3DColorPropertyPage.h"
#include "testing/RunHoldingTheLock.h"

namespace {

using namespace object_sheet_test;

using Titles = std::vector<std::wstring>;

// Runs the sheet on objects looked up by name in the fixture's legacy and GL scenes and compares
// the tab titles of the shown sheet with literal lists, in which order counts. Kinds that share a
// run of pages get their list from With, which puts an own title in front of one of two tails. The
// Shown helpers build a new sheet for each object, read its tabs in a driver step and leave
// through Cancel. The plain fixture tests below call the sheet's methods directly, to add and
// remove the group page, to apply changes and to write an object under the simulation lock.
const Titles kMeshTail = {L"Scaling Values", L"Color",    L"Mesh",
                          L"Texture",        L"Material", L"Duplication Properties"};
// The same as the legacy tail without the "Mesh" page, so five titles instead of six.
const Titles kGLMeshTail = {L"Scaling Values", L"Color", L"Texture", L"Material", L"Duplication Properties"};

// Puts `own` in front of a copy of the tail, leaving the shared constant as it is. With a cube's
// title and the legacy tail the result has seven titles.
Titles With(const wchar_t* own, const Titles& tail) {
    Titles titles{own};
    titles.insert(titles.end(), tail.begin(), tail.end());
    return titles;
}

// The tab titles a sheet shows, read through the UI driver; an empty list
// when the sheet is not shown at all.
class SheetTitles : public ObjectSheetTest {
protected:
    // `built` is the result of the sheet's Add...Pages call, and 0 means that no page was added.
    // That case is checked for not being shown at all, while any other value runs the sheet and
    // reads its tabs.
    Titles Shown(CD3DObjectPropertySheet& sheet, int built) {
        if (!built) {
            // This driver has no script. Its empty event list after DoModal is the proof that
            // nothing was shown.
            platform::ScriptedUiDriver driver;
            platform::UiDriverScope scope(&driver);
            EXPECT_EQ(IDCANCEL, sheet.DoModal()) << "a sheet without pages counts as Cancel";
            EXPECT_TRUE(driver.Events().empty()) << "and is not shown";
            return {};
        }
        Titles titles;
        Run(sheet, {[&](HWND s) {
                // Read inside the step because the tabs exist only while the sheet is open. The
                // step then cancels, so looking at an object's pages does not go through OK.
                titles = testing_support::SheetTabTexts(sheet.GetSafeHwnd());
                EXPECT_TRUE(user::Click(s, IDCANCEL));
            }});
        return titles;
    }
    Titles ShownLegacy(D3DBasicObject* object) {
        // A new sheet for each object, so pages of an earlier object cannot turn up in the next
        // list.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        return Shown(sheet, sheet.AddD3DObjectPages(object, legacyPlot, model));
    }
    Titles ShownGL(GLBasicObject* object) {
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        return Shown(sheet, sheet.AddGLObjectPages(object, glPlot, model));
    }
};

TEST_F(SheetTitles, EveryLegacyKindShowsItsPagesInOrder) {
    // Lists that do not fit the pattern of an own page plus the tail are written out. The beam has
    // no "Texture" page, for example, and the line has no "Scaling Values" page.
    struct Case {
        const wchar_t* name;
        Titles titles;
    } cases[] = {
        {L"Group", {L"Frame Properties", L"Scaling Values", L"Duplication Properties"}},
        {L"Robot", With(L"3D File-Format Properties", kMeshTail)},
        {L"Base", With(L"X-File Child Object Properties", kMeshTail)},
        {L"Cube", With(L"Cube Properties", kMeshTail)},
        {L"Cylinder", With(L"Cylinder Properties", kMeshTail)},
        {L"Cone", With(L"Cone Properties", kMeshTail)},
        {L"Square", With(L"Square Properties", kMeshTail)},
        {L"Circle", With(L"Circle Properties", kMeshTail)},
        {L"Ball", With(L"Sphere Properties", kMeshTail)},
        {L"Torus", With(L"Torus Properties", kMeshTail)},
        {L"Spiral", With(L"Spiral Properties", kMeshTail)},
        {L"Beam",
         {L"Beam Properties", L"Scaling Values", L"Color", L"Mesh", L"Material", L"Duplication Properties"}},
        {L"Vector", {L"Vector Properties", L"Cylinder Color", L"Cone Color", L"Duplication Properties"}},
        {L"Line",
         {L"Line Properties", L"Color", L"Mesh", L"Texture", L"Material", L"Duplication Properties"}},
        {L"Camera", {L"Camera Properties", L"LookAt Properties"}},
        {L"Lamp", {L"Color", L"Light Properties", L"Duplication Properties"}},
        {L"World", {}}, // the top frame: no page, not shown
    };
    for (const Case& c : cases) {
        D3DBasicObject* object = Legacy(c.name);
        // Ends the whole test when a name is not in the scene, before the null object reaches the
        // sheet.
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(c.titles, ShownLegacy(object)) << platform::WideToUtf8(c.name);
    }
}

TEST_F(SheetTitles, EveryGLKindShowsItsPagesInOrder) {
    // Not a copy of the legacy table: the lamp here starts with its light page, has three colour
    // pages instead of one and no duplication page.
    struct Case {
        const wchar_t* name;
        Titles titles;
    } cases[] = {
        {L"Holder", {L"Scaling Values", L"Duplication Properties"}},
        {L"Part", With(L"3D File-Format Properties", kGLMeshTail)},
        {L"Block", With(L"Cube Properties", kGLMeshTail)},
        {L"Pipe", With(L"Cylinder Properties", kGLMeshTail)},
        {L"Plate", With(L"Square Properties", kGLMeshTail)},
        {L"Disc", With(L"Circle Properties", kGLMeshTail)},
        {L"Ball", With(L"Sphere Properties", kGLMeshTail)},
        {L"Ring", With(L"Torus Properties", kGLMeshTail)},
        {L"Coil", With(L"Spiral Properties", kGLMeshTail)},
        {L"Spring", With(L"Spring Properties", kGLMeshTail)},
        {L"Arrow", {L"Vector Properties", L"Cylinder Color", L"Cone Color", L"Duplication Properties"}},
        {L"Rope", {L"Line Properties", L"Color", L"Texture", L"Material", L"Duplication Properties"}},
        {L"Eye", {L"Camera Properties", L"LookAt Properties"}},
        {L"Lamp", {L"Light Properties", L"Ambient Color", L"Diffuse Color", L"Specular Color"}},
    };
    for (const Case& c : cases) {
        GLBasicObject* object = GL(c.name);
        ASSERT_NE(nullptr, object);
        EXPECT_EQ(c.titles, ShownGL(object)) << platform::WideToUtf8(c.name);
    }
    // The root is fetched by its own call, so it stands outside the table. With no page added it
    // takes the path in Shown that expects an unshown sheet and an empty list.
    EXPECT_EQ(Titles{}, ShownGL(GLRoot())) << "the root frame has no page";
}

// The three steps share one open sheet, and `first` carries the page's address from step to step.
// That address is what shows that the page is reused and not created again.
TEST_F(ObjectSheetTest, TheGroupPageIsOnePageObjectAddedAndRemoved) {
    D3DBasicObject* frame = Legacy(L"Group");
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    // The 1 reports success and is not a page count: this frame gets three pages.
    ASSERT_EQ(1, sheet.AddD3DObjectPages(frame, legacyPlot, model));
    CD3DColorPropertyPage* first = nullptr;
    Run(sheet, {[&](HWND) {
                    // The second argument decides about activation: with 1 the page comes to the
                    // front, with 0 in the last step it is added behind the active one.
                    sheet.AddGroupColorPage(frame, 1);
                    first = sheet.GetColorPage(0);
                    ASSERT_NE(nullptr, first);
                    EXPECT_EQ(first, sheet.GetActivePage()) << "the group page is made active";
                    EXPECT_TRUE(first->OwnsCarrier());
                    EXPECT_EQ((Titles{L"Frame Properties", L"Scaling Values", L"Duplication Properties",
                                      L"Group Color"}),
                              testing_support::SheetTabTexts(sheet.GetSafeHwnd()));
                },
                [&](HWND) {
                    sheet.RemoveGroupColorPage();
                    // Removing takes away the tab and the carrier but not the page object, so a
                    // pointer to it stays good for adding it again.
                    EXPECT_EQ(first, sheet.GetColorPage(0)) << "the page stays in its slot";
                    EXPECT_FALSE(first->OwnsCarrier()) << "its carrier is gone";
                    EXPECT_EQ((Titles{L"Frame Properties", L"Scaling Values", L"Duplication Properties"}),
                              testing_support::SheetTabTexts(sheet.GetSafeHwnd()));
                },
                [&](HWND) {
                    sheet.AddGroupColorPage(frame, 0);
                    EXPECT_EQ(first, sheet.GetColorPage(0)) << "the same page object again";
                    // The frame's three pages plus the group page. A page added twice would give
                    // five.
                    EXPECT_EQ(4, sheet.GetPageCount());
                    EXPECT_NE(static_cast<CPropertyPage*>(first), sheet.GetActivePage()) << "not activated";
                },
                [](HWND s) { EXPECT_TRUE(user::Click(s, IDCANCEL)); }});
}

TEST_F(ObjectSheetTest, ApplyChangesWhileARunHoldsTheModelChangesNothing) {
    D3DBasicObject* cube = Legacy(L"Cube");
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(cube, legacyPlot, model));
    // Created after the pages have been added and alive until the test ends, so the run is in
    // place during ApplyChanges, which has to give up with 0.
    RunHoldingTheLock run;
    EXPECT_EQ(0, sheet.ApplyChanges());
}

// A run draws through the legacy plot's lists between a page's write and the
// sheet's ApplyChanges (which a busy run refuses): a write that replaces a
// bound value leaves no list entry pointing at the value it deleted.
TEST_F(ObjectSheetTest, ALegacyWriteRebuildsThePlotsListsBeforeTheLockGoes) {
    auto* ball = static_cast<D3DMesh*>(Legacy(L"Ball"));
    // Must come before the checks on the list: holds(bound) below has to be true at first,
    // otherwise finding the value gone later would prove nothing.
    legacyPlot->OnNewRun();
    const D3DValue* bound = ball->MeshColor.GetX();
    ASSERT_TRUE(bound->IsVariable());
    // Compares addresses and does not look into `value`, so it can also be asked about a value
    // that has been deleted since.
    auto holds = [&](const D3DValue* value) {
        const D3DValueList& values = legacyPlot->GetValues();
        for (int i = 0; i < values.GetCount(); ++i)
            if (values[i] == value) return true;
        return false;
    };
    ASSERT_TRUE(holds(bound));
    const int before = legacyPlot->GetValues().GetCount();
    CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
    ASSERT_EQ(1, sheet.AddD3DObjectPages(ball, legacyPlot, model));
    XMLDocument document;
    // Only the X component is named, so Y and Z keep what they have and just one list entry should
    // go.
    ASSERT_TRUE(document.LoadString(L"<Sphere><MeshColor><X><Value>0.3</Value></X></MeshColor></Sphere>"));
    int position = 0;
    XMLSection* constant = document.GetRoot()->GetNextSection(position);
    ASSERT_NE(nullptr, constant);
    // The scene's reader replaces the bound value with a constant, as a page
    // does.
    ASSERT_TRUE(sheet.WriteObject(SheetLock::kSimulation, [&] { ball->ReadXML(constant); }));
    // Asks the ball for its X value again. `bound` points to the deleted object by now and must
    // not be dereferenced.
    EXPECT_FALSE(ball->MeshColor.GetX()->IsVariable());
    EXPECT_FALSE(holds(bound)) << "the deleted value is out of the plot's list";
    // The new constant gets no entry of its own, so the list is shorter by exactly one. Losing
    // other entries in the rebuild would fail here.
    EXPECT_EQ(before - 1, legacyPlot->GetValues().GetCount());
    legacyPlot->RecalculateAxisRanges();  // what the run's next drawing does
}

} // namespace
