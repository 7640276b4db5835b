// The 3D-file page of the object property sheet on a legacy geometry-file
// object, opened from the legacy 3D plot dialog through the UI driver: a
// table of control actions with the field each writes, whether the object
// takes its geometry anew and that its appearance follows; the controls of the legacy form; and
// Browse, which keeps a file below the installation's "XFiles" folder by
// its name there.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LegacyPlotDialogTest.h"
#include "foundation/Configuration.h"
#include "legacy_scene/D3DGeometryFile.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DXFile.h"
#include "platform/ctrlconst.h"
#include "platform/text.h"
#include "scene_dialogs/XFilePropertyPage.h"

namespace {

namespace user = platform::user;
using legacy_dialog_test::LegacyPlotDialog;
using Page = CXFilePropertyPage;

// A scripted driver that also notes how each file dialog was asked.
class RequestNotingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        requests.push_back(request);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<platform::FileDialogRequest> requests;
};

class LegacyXFilePage : public LegacyPlotDialog {
protected:
    void SetUp() override {
        LegacyPlotDialog::SetUp();
        dialog = OpenHere();
        ASSERT_TRUE(Select(*dialog, {L"World", L"Scenery", L"Robot"}));
        file = static_cast<D3DXFile*>(dialog->GetSelectedObject());
        ASSERT_NE(nullptr, file);
        ASSERT_EQ(kD3DKindXFile, file->GetKind());
        scene = static_cast<D3DPlot*>(plot)->GetScene();
        ASSERT_NE(nullptr, scene);
    }
    void TearDown() override {
        Close(dialog);
        LegacyPlotDialog::TearDown();
    }

    // The sheet of the selected object with the 3D-file page shown first:
    // the steps, then OK.
    void RunPage(std::vector<platform::ScriptedUiDriver::Step> steps,
                 std::function<void(platform::ScriptedUiDriver&)> more = nullptr,
                 platform::ScriptedUiDriver* noting = nullptr) {
        platform::ScriptedUiDriver plain;
        platform::ScriptedUiDriver& driver = noting ? *noting : plain;
        steps.push_back([](HWND s) { EXPECT_TRUE(user::Click(s, IDOK)); });
        driver.Dialog(L"Visual Object Properties", std::move(steps));
        if (more) more(driver);
        {
            platform::UiDriverScope scope(&driver);
            ::SendMessageW(dialog->GetSafeHwnd(), WM_COMMAND, CD3DPlotDialog::kCmdAttributes, 0);
        }
        EXPECT_TRUE(driver.Finished());
        for (const std::wstring& problem : driver.Problems())
            ADD_FAILURE() << platform::WideToUtf8(problem);
    }

    std::unique_ptr<CD3DPlotDialog> dialog;
    D3DXFile* file = nullptr;
    D3DScene* scene = nullptr;
};

TEST_F(LegacyXFilePage, EachControlWritesItsFieldAndOnlyAShapingChangeTakesTheGeometryAnew) {
    struct Case {
        const char* what;
        int start[3];  // override, normalise, centre
        std::function<void(HWND)> act;
        int expected[3];
        bool reloaded;
    };
    const std::vector<Case> cases = {
        {"Override Color ticked alone", {0, 1, 1}, [](HWND s) { EXPECT_TRUE(user::Click(s, Page::kOverrideColor)); },
         {1, 1, 1}, false},
        {"Override Color cleared", {1, 1, 1}, [](HWND s) { EXPECT_TRUE(user::Click(s, Page::kOverrideColor)); },
         {0, 1, 1}, true},
        {"Normalize Size", {0, 1, 1}, [](HWND s) { EXPECT_TRUE(user::Click(s, Page::kNormalizeSize)); },
         {0, 0, 1}, true},
        {"Center to Origin", {0, 1, 1}, [](HWND s) { EXPECT_TRUE(user::Click(s, Page::kCenterToOrigin)); },
         {0, 1, 0}, true},
        {"a click into the name, nothing changed", {0, 1, 1},
         [](HWND s) { EXPECT_TRUE(user::Focus(s, Page::kFileName)); }, {0, 1, 1}, true},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name of its own for each case: the test holds one use of its
        // geometry, the object a second one once it takes it.
        const std::wstring name = L"robot" + std::to_wstring(++number) + L".x";
        file->XFileName.AssignWide(name.c_str());
        file->OverrideColor = c.start[0];
        file->NormalizeSize = c.start[1];
        file->ToCenter = c.start[2];
        // A scale the object's appearance has not taken yet.
        const float scale = 2.5f + static_cast<float>(number);
        file->ScaleValue.GetX()->SetValue(scale);
        D3DGeometryFile* geometry = scene->UseGeometryFile(MyString(name.c_str()));
        ASSERT_NE(nullptr, geometry);
        RunPage({[&](HWND s) {
            c.act(s);
            EXPECT_EQ(scale, file->CurrentScale.GetX()->GetValue()) << "the appearance is brought up to date";
        }});
        EXPECT_EQ(c.expected[0], file->OverrideColor);
        EXPECT_EQ(c.expected[1], file->NormalizeSize);
        EXPECT_EQ(c.expected[2], file->ToCenter);
        EXPECT_EQ(1, file->AsOneObject);
        EXPECT_EQ(name, std::wstring(file->XFileName.GetString()));
        EXPECT_EQ(c.reloaded ? 2 : 1, geometry->GetUseCount());
        scene->ReleaseGeometryFile(geometry, 1);
    }
}

TEST_F(LegacyXFilePage, TheLegacyFormShowsSubObjectsDisabledAndHidesDoubleSided) {
    RunPage({[](HWND s) {
        EXPECT_TRUE(user::IsVisible(s, Page::kSubObjectsGroup));
        EXPECT_TRUE(user::IsVisible(s, Page::kShowAsOne));
        EXPECT_FALSE(user::IsEnabled(s, Page::kShowAsOne));
        EXPECT_EQ(1, user::Checked(s, Page::kShowAsOne));
        EXPECT_FALSE(user::IsVisible(s, Page::kDoubleSided));
        EXPECT_EQ(L"robot.x", user::Text(s, Page::kFileName));
    }});
}

TEST_F(LegacyXFilePage, AFileChosenBelowTheInstallationsXFilesIsStoredByItsNameThere) {
    MyString installation;
    ASSERT_TRUE(GetInstallationDirectory(installation)) << "tests run from a bin folder";
    const std::wstring chosen = std::wstring(installation.GetString()) + L"/XFiles/parts/arm.x";
    RequestNotingDriver driver;
    std::wstring shown;
    RunPage({[&](HWND s) {
                 EXPECT_TRUE(user::Click(s, Page::kBrowseButton));
                 shown = user::Text(s, Page::kFileName);
             }},
            [&](platform::ScriptedUiDriver& more) { more.File(chosen); }, &driver);
    ASSERT_EQ(1u, driver.requests.size());
    EXPECT_EQ(L"X-Files (*.x)|*.x|DXF-Files (*.dxf)|*.dxf|STL-Files (*.stl)|*.stl|All Files (*.*)|*.*||",
              driver.requests[0].filter);
    EXPECT_EQ(L"*.x", driver.requests[0].defaultExtension);
    EXPECT_EQ(L"robot.x", driver.requests[0].initialFile);
    EXPECT_EQ(L"parts/arm.x", shown);
    EXPECT_EQ(L"parts/arm.x", std::wstring(file->XFileName.GetString()));
    EXPECT_NE(std::wstring::npos, SceneXml().find(L"<Filename><![CDATA[parts/arm.x]]>"));
}

}  // namespace
