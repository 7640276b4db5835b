// The 3D-file page of the object property sheet on a GL 3D-file object,
// through the UI driver: a table of control actions with the field each
// writes and whether the file is loaded again; Apply without a change;
// Browse (where the dialog starts, the name kept relative to the
// experiment's folder, a damaged file stored all the same, Cancel); the
// controls of the GL form; and the page's picture. The fixture files are a
// tetrahedron and a copy of it cut short.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testing/sheet/ObjectSheetFixture.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "scene/GLSTLFile.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/XFilePropertyPage.h"
#include "testing/ImageCompare.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using namespace object_sheet_test;
using Page = CXFilePropertyPage;

// The experimentDirectory callback set in SetUp captures nothing, so it finds the current test's
// folder through this global. It is filled in SetUp, emptied in TearDown, and read at the time of
// the call.
std::wstring g_experimentFolder;

std::wstring Wide(const std::string& text) { return platform::Utf8ToWide(text); }

// A scripted driver that also notes how each file dialog was asked.
class RequestNotingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        // The request is noted before the scripted driver handles it, so it is kept whatever
        // answer, or refusal, the script gives.
        requests.push_back(request);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<platform::FileDialogRequest> requests;
};

// The fixture's 3D-file object showing a tetrahedron from a folder that is
// the experiment's; the drawings of the plot are counted.
class XFilePageTest : public ObjectSheetTest {
protected:
    void SetUp() override {
        ObjectSheetTest::SetUp();
        counting.emplace();
        // The table is read after the counter exists and only one entry is replaced, so the other
        // calls stay as they are at that moment.
        SceneDialogModelCalls calls = GetSceneDialogModelCalls();
        // An empty folder answers 0, any other answers 1 with the name in out.
        calls.experimentDirectory = [](Model*, MyString& out) {
            out.AssignWide(g_experimentFolder.c_str());
            return out.IsEmpty() ? 0 : 1;
        };
        SetSceneDialogModelCalls(calls);
        g_experimentFolder = Wide(folder.path());
        tetrahedron = ReadWholeFile(testing_support::TestDataFile(__FILE__, "tetrahedron.stl"));
        damaged = ReadWholeFile(testing_support::TestDataFile(__FILE__, "tetrahedron_damaged.stl"));
        // The tests tell a load from no load by this content, so without it no result below would
        // mean anything.
        ASSERT_FALSE(tetrahedron.empty());
        path = folder.write("parts/tetrahedron.stl", tetrahedron);
        // The cast itself checks nothing; the assertion on GetKind below confirms that the object
        // called "Part" really is a 3D-file object.
        file = static_cast<GLSTLFile*>(GL(L"Part"));
        ASSERT_NE(nullptr, file);
        ASSERT_EQ(GLBasicObject::kSTLFile, file->GetKind());
    }
    void TearDown() override {
        // The counter goes first, in the reverse order of SetUp, while the base fixture is still
        // up.
        counting.reset();
        g_experimentFolder.clear();
        ObjectSheetTest::TearDown();
    }

    // The object's kind of loaded file, read with the render threads held.
    int LoadedKind() {
        GLSceneWithPlotManager* scene = glPlot->GetScene();
        // The lock may be refused; it is given back only when it was obtained, and the kind is
        // read either way.
        const int locked = scene->LockRenderThreads();
        const int kind = file->GetLoadedFileKind();
        if (locked) scene->UnlockRenderThreads();
        return kind;
    }
    // The object with its flags shows the tetrahedron; then the file on
    // disk is damaged, so that loading it again loads nothing.
    void LoadThenDamage(int overrideColor, int normalize, int center, int doubleSided) {
        // An earlier case leaves the damaged copy under this same name, so the whole file is put
        // back before the object loads it.
        folder.write("parts/tetrahedron.stl", tetrahedron);
        GLSceneWithPlotManager* scene = glPlot->GetScene();
        const int locked = scene->LockRenderThreads();
        file->SetFileName(MyString(Wide(path).c_str()));
        file->OverrideColor = overrideColor;
        file->NormalizeMesh = normalize;
        file->ToCenter = center;
        file->ShowInnerSide = doubleSided;
        // Dropping what was loaded before makes the object start again from the whole file with
        // the new flags, and not keep the result of the previous case.
        file->ReleaseGLResources();
        if (locked) scene->UnlockRenderThreads();
        // This must hold before the file is damaged. Afterwards kSTL means the geometry in memory
        // was kept, and kNothing means the file was read again.
        ASSERT_EQ(GLSTLFile::kSTL, LoadedKind());
        folder.write("parts/tetrahedron.stl", damaged);
    }
    // The sheet run with each action on the shown 3D-file page, then OK.
    void RunPage(std::vector<std::function<void(HWND, Page&)>> actions,
                 std::function<void(platform::ScriptedUiDriver&)> more = nullptr,
                 platform::ScriptedUiDriver* noting = nullptr) {
        // Each run builds a new sheet, so its page starts from the object's present fields and
        // nothing carries over from an earlier run.
        CD3DObjectPropertySheet sheet(kSheetCaption, nullptr, 0);
        ASSERT_EQ(1, sheet.AddGLObjectPages(file, glPlot, model));
        std::vector<Step> steps;
        // The action is copied into its step, while the sheet is held by reference; that works
        // because the steps run only while this function is still running the sheet.
        for (auto& action : actions)
            steps.push_back([&sheet, action](HWND s) {
                auto* page = dynamic_cast<Page*>(sheet.GetActivePage());
                ASSERT_NE(nullptr, page) << "the 3D-file page is shown";
                action(s, *page);
            });
        // OK comes last in each run, so checks made after RunPage see the state after the sheet
        // has closed, while checks inside an action see it still open.
        steps.push_back([](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); });
        if (!noting) {
            Run(sheet, std::move(steps), {}, nullptr, std::move(more));
            return;
        }
        // A caller's own driver gets the same steps by hand, and the extra answers, such as a file
        // name, must be queued before DoModal starts.
        noting->Dialog(kSheetCaption, std::move(steps));
        if (more) more(*noting);
        {
            // The driver is in force only within this block; its leftovers and problems are
            // examined once the sheet has closed.
            platform::UiDriverScope scope(noting);
            sheet.DoModal();
        }
        EXPECT_TRUE(noting->Finished());
        for (const std::wstring& problem : noting->Problems())
            ADD_FAILURE() << platform::WideToUtf8(problem);
    }

    // Optional, so that the counter lives from SetUp to TearDown and not as long as the fixture
    // object.
    std::optional<CountingModelCalls> counting;
    testing_support::TempDir folder;
    std::string tetrahedron, damaged, path;
    GLSTLFile* file = nullptr;
};

TEST_F(XFilePageTest, EachControlWritesItsFieldAndReloadsOnlyWhatShapesTheGeometry) {
    struct Case {
        const char* what;
        // The order is that of LoadThenDamage's parameters, and expected follows it too.
        int start[4];  // override, normalise, centre, double sided
        std::function<void(HWND)> act;
        int expected[4];
        bool reloaded;
    };
    // Override Color differs by direction: from 0 to 1 the loaded geometry stays, so kSTL is
    // expected; from 1 to 0 the damaged file is read again, so kNothing is expected. The last row
    // changes no field, yet focusing the name is enough for a reload.
    const std::vector<Case> cases = {
        {"Override Color ticked alone", {0, 1, 0, 1}, [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kOverrideColor)); },
         {1, 1, 0, 1}, false},
        {"Override Color cleared", {1, 1, 0, 1}, [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kOverrideColor)); },
         {0, 1, 0, 1}, true},
        {"Normalize Size", {1, 1, 0, 1}, [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kNormalizeSize)); },
         {1, 0, 0, 1}, true},
        {"Center to Origin", {1, 1, 0, 1}, [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kCenterToOrigin)); },
         {1, 1, 1, 1}, true},
        {"Double Sided", {1, 1, 0, 1}, [](HWND d) { EXPECT_TRUE(user::Click(d, Page::kDoubleSided)); },
         {1, 1, 0, 0}, true},
        {"a click into the name, nothing changed", {1, 1, 0, 1},
         [](HWND d) { EXPECT_TRUE(user::Focus(d, Page::kFileName)); }, {1, 1, 0, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets all four flags and loads anew, so the rows do not depend on their order.
        LoadThenDamage(c.start[0], c.start[1], c.start[2], c.start[3]);
        RunPage({[&](HWND d, Page&) { c.act(d); }});
        EXPECT_EQ(c.expected[0], file->OverrideColor);
        EXPECT_EQ(c.expected[1], file->NormalizeMesh);
        EXPECT_EQ(c.expected[2], file->ToCenter);
        EXPECT_EQ(c.expected[3], file->ShowInnerSide);
        // The damaged file turns a reload into something visible: had the page read it again,
        // nothing would be loaded.
        EXPECT_EQ(c.reloaded ? GLSTLFile::kNothing : GLSTLFile::kSTL, LoadedKind());
        EXPECT_EQ(Wide(path), std::wstring(file->GetFileName().GetString())) << "the name stays";
    }
}

TEST_F(XFilePageTest, ATypedNameIsTakenAndLoadedAtTheNextClick) {
    LoadThenDamage(0, 1, 0, 1);
    // The file under the old name is damaged by now, so only a load from this one can end in kSTL
    // after a reload.
    const std::string other = folder.write("parts/other.stl", tetrahedron);
    RunPage({[&](HWND d, Page&) {
        EXPECT_TRUE(user::SetText(d, Page::kFileName, Wide(other)));
        EXPECT_TRUE(user::Click(d, Page::kOverrideColor));
        // Checked inside the step, before OK is pressed, so it is the click on another control
        // that took the name and not the closing of the sheet.
        EXPECT_EQ(Wide(other), std::wstring(file->GetFileName().GetString()));
        EXPECT_EQ(GLSTLFile::kSTL, LoadedKind()) << "the other file is whole";
    }});
    // The click that takes the name still does its own work on the flag.
    EXPECT_EQ(1, file->OverrideColor);
}

TEST_F(XFilePageTest, ApplyWithoutAChangeNeitherReloadsNorCallsTheSheet) {
    LoadThenDamage(1, 1, 0, 1);
    // Stays -1 if the step never runs, which the check for 0 below then reports.
    int drawsAtApply = -1;
    RunPage({[&](HWND, Page& page) {
        // The count is shared and already holds earlier drawings, so only the difference across
        // OnApply matters; drawings caused by OK fall outside it.
        const int before = CountingModelCalls::DrawCount().load();
        EXPECT_TRUE(page.OnApply());
        drawsAtApply = CountingModelCalls::DrawCount().load() - before;
    }});
    EXPECT_EQ(0, drawsAtApply);
    // Read after OK, so neither Apply nor the closing of the sheet has loaded the damaged file.
    EXPECT_EQ(GLSTLFile::kSTL, LoadedKind());
}

TEST_F(XFilePageTest, BrowseStartsAtTheFileAndKeepsANameBelowTheExperimentRelative) {
    LoadThenDamage(1, 1, 0, 1);
    // The current file is made whole again, so a result of kNothing at the end can only come from
    // the chosen file.
    folder.write("parts/tetrahedron.stl", tetrahedron);
    const std::string broken = folder.write("parts/broken.stl", damaged);
    const std::string cwd = std::filesystem::current_path().string();
    RequestNotingDriver driver;
    std::wstring shown;
    RunPage({[&](HWND d, Page&) {
                 EXPECT_TRUE(user::Click(d, Page::kBrowseButton));
                 shown = user::Text(d, Page::kFileName);
             }},
            [&](platform::ScriptedUiDriver& more) { more.File(Wide(broken)); }, &driver);
    // Asserted before the first request is used, since the list would be empty if Browse had
    // opened no dialog.
    ASSERT_EQ(1u, driver.requests.size());
    const platform::FileDialogRequest& request = driver.requests[0];
    EXPECT_EQ(L"3D-Object Files (*.stl,*.dxf,*.lwo)|*.stl;*.dxf;*.lwo|All Files (*.*)|*.*||", request.filter);
    EXPECT_EQ(L"*.stl", request.defaultExtension);
    EXPECT_EQ(L"tetrahedron.stl", request.initialFile);
    EXPECT_EQ(Wide(folder.file("parts")), request.initialFolder) << "the folder of the current file";
    EXPECT_EQ(cwd, std::filesystem::current_path().string()) << "the working folder stays";
    // The dialog answers with the full path of parts/broken.stl; the part up to the experiment's
    // folder is removed, leaving the name below it.
    EXPECT_EQ(L"parts/broken.stl", shown);
    EXPECT_EQ(L"parts/broken.stl", std::wstring(file->GetFileName().GetString()))
        << "stored relative to the experiment's folder, though it does not load";
    // The geometry loaded earlier is gone: choosing a file replaces it even when the new one
    // yields nothing.
    EXPECT_EQ(GLSTLFile::kNothing, LoadedKind());

    // Cancelled, nothing changes.
    RunPage({[](HWND d, Page&) { EXPECT_TRUE(user::Click(d, Page::kBrowseButton)); }},
            [](platform::ScriptedUiDriver& more) { more.CancelFile(); });
    // The name compared is the one stored by the first run, so a cancelled dialog must neither
    // clear it nor make it absolute.
    EXPECT_EQ(L"parts/broken.stl", std::wstring(file->GetFileName().GetString()));
}

TEST_F(XFilePageTest, TheGLFormShowsDoubleSidedAndMatchesItsPicture) {
    LoadThenDamage(1, 1, 0, 1);
    CBitmap image;
    RunPage({[&](HWND d, Page& page) {
        EXPECT_TRUE(user::IsVisible(d, Page::kDoubleSided));
        EXPECT_FALSE(user::IsVisible(d, Page::kSubObjectsGroup));
        EXPECT_FALSE(user::IsVisible(d, Page::kShowAsOne));
        EXPECT_EQ(1, user::Checked(d, Page::kOverrideColor));
        EXPECT_EQ(0, user::Checked(d, Page::kCenterToOrigin));
        // The name as the picture shows it, whatever the temporary folder.
        ::SetWindowTextW(user::Control(d, Page::kFileName), L"parts/tetrahedron.stl");
        // The picture has to be taken while the page's window exists; the comparison can wait
        // until the sheet has closed because the bitmap is declared outside the step.
        EXPECT_TRUE(platform::RenderWindow(page.GetSafeHwnd(), &image));
    }});
    EXPECT_TRUE(image_compare::MatchesReference(
        image, testing_support::TestDataFile(__FILE__, "CXFilePropertyPage.png"), 100));
}

} // namespace
