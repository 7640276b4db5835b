// The code-generation dialog driven as a user drives it: one row per target
// with its icon, the submodel chooser and the folder dialog answered by the
// driver, the converted folder line, OK with its two warnings, Cancel, the
// choice kept in the generator and the model settings and restored on
// reopening, help; the icon files read through the drawing layer and made
// into icons.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/HelpTopics.h"
#include "app/IconFromImage.h"
#include "base/SimulatorProfile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/CCodeTarget.h"
#include "views/CodeGenerationDialog.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"
#include "views/ModelViews.h"

namespace {

namespace fs = std::filesystem;
using Dialog = CCodeGenerationDialog;
namespace user = platform::user;

// The trailing slash matters: the icon test appends bare file names to this string.
const std::string kIcons = testing_support::TestDataFile(__FILE__, "codegen/icons/");

// A failed read gives "(none)", so a test that expects an empty string also checks that the entry
// could be read.
std::wstring Setting(Model& model, const wchar_t* section, const wchar_t* entry) {
    MyString text;
    return model.Properties().GetModelSettingsString(section, entry, text) ? std::wstring(text.Text()) : L"(none)";
}

// A pixel of an image of the list, drawn over white.
COLORREF ListImagePixel(CImageList& list, int index, int x, int y) {
    // White is the background, so a transparent pixel reads back as exactly RGB(255, 255, 255); an
    // opaque white pixel would look the same.
    CBitmap bitmap;
    image_compare::DrawListImage(list, index, RGB(255, 255, 255), &bitmap);
    return bitmap.GetPixel(x, y);
}

// Compares red, green and blue separately and ignores the top byte. The limit is inclusive:
// against RGB(200, 30, 30) a red of 224 passes and 225 fails. The slack absorbs the blending and
// scaling of icons.
bool Near(COLORREF a, COLORREF b, int tolerance = 24) {
    // The channels are cast to int before the subtraction because COLORREF is unsigned and a
    // negative difference would wrap to a huge value.
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Gives each test its own temporary folder, host and model, with the generators pointed at a copy
// of the target files. Tests either go through Open, which uses the model's own opener, or build
// the dialog themselves when they need to look inside it.
class CodeGenerationDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so the bodies can use the
        // model without checking it.
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        // The variable is registered by address, so it needs storage that outlives SetUp.
        static double speed = 0.0;
        // The path of this variable is what creates the submodel plant\motor that ChooseMotor
        // later looks up in the tree.
        ASSERT_TRUE(model->Variables().AddVariable(MyString(L"plant\\motor\\speed"), 'V', kArithmeticReal, 0, &speed,
                                       MyString(L""), MyString(L"")));
        // The data is copied so that a test can add target folders of its own, as the seven-target
        // test does, without writing into the source tree.
        fs::copy(fs::path(testing_support::TestDataFile(__FILE__, "codegen")), dir.file("codegen"), fs::copy_options::recursive);
        Configure("dialog");
    }
    // Points the three kinds of generator at the same folder, so they offer the same targets and a
    // test sees only what differs between the kinds. This changes the profile only; a test that
    // holds a generator calls LoadTargets afterwards to pick up the new folder.
    void Configure(const std::string& folder) {
        for (const wchar_t* setting :
             {L"targetDescriptionFile", L"targetMatlabDescriptionFile", L"targetDocumentationDescriptionFile"})
            SimulatorProfile().WriteProfileString(L"tools\\code generation", setting,
                                                  platform::Utf8ToWide(dir.file("codegen/" + folder)).c_str());
    }
    // Dereferences without a check, so the kind must be one for which the model has a generator.
    CodeGenerator& Generator(int kind) { return *model->GetCodeGenerator(kind); }
    // The model's opener with the driver's steps in the dialog: 1 after OK.
    int Open(int kind, const std::wstring& caption, std::vector<platform::ScriptedUiDriver::Step> steps,
             const std::function<void(platform::ScriptedUiDriver&)>& more = {}) {
        // The driver is declared before the scope that installs it, so the scope ends first and
        // never refers to a dead driver.
        platform::ScriptedUiDriver driver;
        driver.Dialog(caption, std::move(steps));
        // The answers for nested dialogs, folder choices and message boxes must be queued before
        // the dialog opens, because the call that shows it returns only after it has closed.
        if (more) more(driver);
        platform::UiDriverScope scope(&driver);
        const int result = ViewsOf(*model)->ShowCodeGenerationDialog(kind, nullptr);
        // Problems the driver noted while playing the script fail the test here, with the first
        // one as the message.
        EXPECT_TRUE(driver.Problems().empty()) << (driver.Problems().empty() ? "" : platform::WideToUtf8(driver.Problems()[0]));
        // Replaces the events of the previous run, so Boxes and the loops over events see the
        // latest Open only. Check them before opening the dialog again.
        events = driver.Events();
        return result;
    }
    // Returns the message boxes of the last run in the order they appeared, each as "caption:
    // text"; other kinds of event are skipped.
    std::vector<std::wstring> Boxes() const {
        std::vector<std::wstring> texts;
        for (const platform::UiEvent& event : events)
            if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.caption + L": " + event.text);
        return texts;
    }
    // Reads what the generator's target holds, not what the dialog displays. The folder comes back
    // as stored, with tokens such as %SUBMODEL_NAME% still in it. A row without a target gives
    // "(none)".
    std::wstring TargetText(int kind, int row, bool directory) {
        MyString text;
        CCodeTarget* target = Generator(kind).GetTarget(row);
        if (!target) return L"(none)";
        if (directory)
            target->GetTargetDirectory(text);
        else
            target->GetSubmodelName(text);
        return text.Text();
    }

    // Members are destroyed in reverse order: the model holder goes before the host it came from,
    // and the folder with the target files goes last.
    testing_support::TempDir dir;
    host::HostModel host{L"exports"};
    ModelHolder model;
    std::vector<platform::UiEvent> events;
};

// The submodel chooser's answer: plant\motor.
void ChooseMotor(platform::ScriptedUiDriver& driver) {
    // The path starts at the tree's root, which carries the host model's name "exports"; the
    // submodel name the dialog receives leaves that root out. An ASSERT inside a step leaves only
    // that lambda, so if the item is not found the second step still runs and clicks OK.
    driver.Dialog(L"Model Chooser", {[](HWND d) {
                                         HTREEITEM item = user::FindTreeItem(d, 1031, {L"exports", L"plant", L"motor"});
                                         ASSERT_NE(item, nullptr);
                                         EXPECT_TRUE(user::SelectTreeItem(d, 1031, item));
                                     },
                                     [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
}

TEST_F(CodeGenerationDialog, AChoiceMadeWithTheChooserAndTheFolderDialogIsKeptAndRestored) {
    // Set in the last step, so the test also fails if the script stops before reaching it.
    bool seen = false;
    const int result = Open(
        kCCodeGenerator, L"C-Code Generation",
        {[&](HWND d) {
             // The rows are addressed by index below, so a wrong count ends this step at once.
             ASSERT_EQ(user::ListRowCount(d, Dialog::kTargetList), 3);
             EXPECT_EQ(user::ListItemText(d, Dialog::kTargetList, 0, 0), L"Embedded C");
             EXPECT_EQ(user::ListItemText(d, Dialog::kTargetList, 2, 0), L"Whole model");
             EXPECT_EQ(user::Text(d, Dialog::kDescription), L"Code for a submodel");
             EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"/tmp/veltra-code/%SUBMODEL_NAME%");
             EXPECT_FALSE(user::IsVisible(d, Dialog::kConverted)) << "no token is known yet";
             EXPECT_TRUE(user::IsEnabled(d, Dialog::kSelectSubmodel));
             // Opening the chooser is the last action of its step; what it brought back is checked
             // in the next step, once the chooser has closed.
             EXPECT_TRUE(user::Click(d, Dialog::kSelectSubmodel));
         },
         [&](HWND d) {
             EXPECT_EQ(user::Text(d, Dialog::kSubmodel), L"plant\\motor");
             EXPECT_TRUE(user::IsVisible(d, Dialog::kConvertedLabel)) << "the token changes the folder";
             // The token is replaced by the last part of the submodel path: plant\motor gives
             // motor, so /tmp/veltra-code/%SUBMODEL_NAME% becomes /tmp/veltra-code/motor.
             EXPECT_EQ(user::Text(d, Dialog::kConverted), L"/tmp/veltra-code/motor");
             EXPECT_TRUE(user::Click(d, Dialog::kBrowse));
         },
         [&](HWND d) {
             EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"/tmp/chosen");
             // The chosen folder holds no token, so conversion would change nothing and the extra
             // line is hidden again.
             EXPECT_FALSE(user::IsVisible(d, Dialog::kConverted));
             seen = true;
             EXPECT_TRUE(user::Click(d, IDOK));
         }},
        [](platform::ScriptedUiDriver& driver) {
            // The answers are queued in the order in which the steps open the two dialogs: chooser
            // first, then folder.
            ChooseMotor(driver);
            driver.Folder(L"/tmp/chosen");
        });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(seen);
    // The folder dialog started at the converted folder.
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::FolderDialog) EXPECT_EQ(event.text, L"/tmp/veltra-code/motor");
    // OK has to reach two places: the generator, checked in this and the next two lines, and the
    // model settings, checked after them.
    EXPECT_EQ(Generator(kCCodeGenerator).GetSelectedIndex(), 0);
    EXPECT_EQ(TargetText(kCCodeGenerator, 0, false), L"plant\\motor");
    EXPECT_EQ(TargetText(kCCodeGenerator, 0, true), L"/tmp/chosen");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"SubmodelName"), L"plant\\motor");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetName"), L"Embedded C");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetDirectory"), L"/tmp/chosen");
    EXPECT_EQ(Setting(*model, L"tools\\code generation", L"outputDirectory"), L"") << "only the documentation kind";

    // Reopened, the choice is back; Cancel keeps the settings.
    EXPECT_EQ(Open(kCCodeGenerator, L"C-Code Generation",
                   {[](HWND d) {
                        EXPECT_EQ(user::Text(d, Dialog::kSubmodel), L"plant\\motor");
                        EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"/tmp/chosen");
                        EXPECT_FALSE(user::IsVisible(d, Dialog::kConverted));
                        // Moves to another target before cancelling, so the checks after the run
                        // can tell a kept setting from one overwritten with row 1.
                        EXPECT_TRUE(user::ClickListItem(d, Dialog::kTargetList, 1));
                    },
                    [](HWND d) {
                        EXPECT_EQ(user::Text(d, Dialog::kDescription), L"A shared library of the submodel");
                        EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"/tmp/veltra-library");
                        EXPECT_TRUE(user::Click(d, IDCANCEL));
                    }}),
              0);
    // The dialog was showing row 1 with /tmp/veltra-library when it was cancelled, yet the
    // settings still describe the target accepted earlier.
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetName"), L"Embedded C");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetDirectory"), L"/tmp/chosen");
}

// OK is clicked three times. The first lacks a submodel, the second a folder, and each brings a
// warning and leaves the dialog open for the next step; the third has what it needs and closes it
// with 1.
TEST_F(CodeGenerationDialog, AWholeModelTargetNeedsOnlyAFolderAndTheWarningsKeepTheDialogOpen) {
    const int result = Open(
        kCCodeGenerator, L"C-Code Generation",
        {[](HWND d) {
             // Row 0 needs a submodel.
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [](HWND d) { EXPECT_TRUE(user::ClickListItem(d, Dialog::kTargetList, 2)); },
         [](HWND d) {
             // A target for the whole model has no use for a submodel, so the field, its button
             // and its label are disabled together while the folder stays editable.
             EXPECT_FALSE(user::IsEnabled(d, Dialog::kSubmodel));
             EXPECT_FALSE(user::IsEnabled(d, Dialog::kSelectSubmodel));
             EXPECT_FALSE(user::IsEnabled(d, Dialog::kSubmodelLabel));
             EXPECT_TRUE(user::IsEnabled(d, Dialog::kOutputDirectory));
             EXPECT_EQ(user::Text(d, Dialog::kSubmodel), L"");
             EXPECT_EQ(user::Text(d, Dialog::kDescription), L"No Description");
             EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"");
             // With the submodel no longer required, the empty folder is the one thing left to
             // complain about.
             EXPECT_TRUE(user::Click(d, IDOK));
         },
         [](HWND d) {
             EXPECT_TRUE(user::SetText(d, Dialog::kOutputDirectory, L"/tmp/whole"));
             EXPECT_TRUE(user::Click(d, IDOK));
         }},
        [](platform::ScriptedUiDriver& driver) { driver.MessageBox(IDOK).MessageBox(IDOK); });
    EXPECT_EQ(result, 1);
    // Comparing the whole list checks the order of the warnings and also that there were no
    // further ones.
    EXPECT_EQ(Boxes(), (std::vector<std::wstring>{L"Veltra Code Generation: Submodel name is not specified",
                                                  L"Veltra Code Generation: Target Directory is not specified"}));
    EXPECT_EQ(Generator(kCCodeGenerator).GetSelectedIndex(), 2);
    EXPECT_EQ(TargetText(kCCodeGenerator, 2, true), L"/tmp/whole");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetName"), L"Whole model");
    // The submodel name is written for a target without a submodel too, as an empty string.
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"SubmodelName"), L"");

    // A stored target name that is gone leaves row 0 selected.
    model->Properties().SetModelSettingsString(L"CCodeDialog", L"TargetName", L"Gone");
    // LVM_GETNEXTITEM answers -1 when nothing is selected, so -2 marks the different case that the
    // step never ran.
    int row = -2;
    // Row 2 was selected in the run before, so finding row 0 shows that the earlier row is not
    // carried over when the stored name matches no target. The search starts from -1 so that row 0
    // itself is included.
    Open(kCCodeGenerator, L"C-Code Generation", {[&](HWND d) {
                                                     row = static_cast<int>(SendMessageW(
                                                         user::Control(d, Dialog::kTargetList), LVM_GETNEXTITEM,
                                                         static_cast<WPARAM>(-1), LVNI_SELECTED));
                                                     EXPECT_TRUE(user::Click(d, IDCANCEL));
                                                 }});
    EXPECT_EQ(row, 0);
}

// A target selected with the keys shows its settings as a clicked one does,
// the target left keeps what was typed for it, and OK takes the target shown.
TEST_F(CodeGenerationDialog, ATargetSelectedByTheKeysShowsItsSettingsAndOkTakesIt) {
    const int result = Open(kCCodeGenerator, L"C-Code Generation",
                            {[](HWND d) {
                                 // Keys go to the control with the focus, so the list must be
                                 // focused first, and again after text has been set in the folder
                                 // field.
                                 EXPECT_TRUE(user::Focus(d, Dialog::kTargetList));
                                 // End jumps to the last of the three rows. The fields are checked
                                 // within the same step, so the change of selection must update
                                 // them while the key is being handled.
                                 EXPECT_TRUE(user::PressKey(d, VK_END));
                                 EXPECT_EQ(user::Text(d, Dialog::kDescription), L"No Description");
                                 EXPECT_FALSE(user::IsEnabled(d, Dialog::kSubmodel));
                                 EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"");
                                 // This text belongs to row 2. Moving up to row 1 has to store it
                                 // before the field is refilled, or it would be lost; the check of
                                 // row 2 after the run relies on that.
                                 EXPECT_TRUE(user::SetText(d, Dialog::kOutputDirectory, L"/tmp/whole"));
                                 EXPECT_TRUE(user::Focus(d, Dialog::kTargetList));
                                 EXPECT_TRUE(user::PressKey(d, VK_UP));
                                 EXPECT_EQ(user::Text(d, Dialog::kDescription), L"A shared library of the submodel");
                                 EXPECT_TRUE(user::IsEnabled(d, Dialog::kSubmodel));
                                 EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"/tmp/veltra-library");
                                 EXPECT_TRUE(user::Click(d, Dialog::kSelectSubmodel));
                             },
                             [](HWND d) {
                                 EXPECT_EQ(user::Text(d, Dialog::kSubmodel), L"plant\\motor");
                                 EXPECT_TRUE(user::Click(d, IDOK));
                             }},
                            ChooseMotor);
    EXPECT_EQ(result, 1);
    // Row 1 has both a folder and a submodel, so OK must go through without a warning; if a box
    // does appear, its text is printed.
    EXPECT_TRUE(Boxes().empty()) << platform::WideToUtf8(Boxes().empty() ? L"" : Boxes()[0]);
    EXPECT_EQ(Generator(kCCodeGenerator).GetSelectedIndex(), 1);
    EXPECT_EQ(TargetText(kCCodeGenerator, 1, true), L"/tmp/veltra-library");
    EXPECT_EQ(TargetText(kCCodeGenerator, 1, false), L"plant\\motor");
    EXPECT_EQ(TargetText(kCCodeGenerator, 2, true), L"/tmp/whole") << "the folder typed for the target left";
    // Row 0 was shown but not edited, so its folder keeps the unexpanded token.
    EXPECT_EQ(TargetText(kCCodeGenerator, 0, true), L"/tmp/veltra-code/%SUBMODEL_NAME%");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetName"), L"Library");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetDirectory"), L"/tmp/veltra-library");
}

TEST_F(CodeGenerationDialog, EachKindHasItsCaptionSettingsAndHelp) {
    // MATLAB: its own caption and section.
    EXPECT_EQ(Open(kMatlabCodeGenerator, L"Matlab-Code Generation",
                   {[](HWND d) { EXPECT_TRUE(user::ClickListItem(d, Dialog::kTargetList, 1)); },
                    [](HWND d) { EXPECT_TRUE(user::Click(d, Dialog::kSelectSubmodel)); },
                    [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }},
                   ChooseMotor),
              1);
    // The kinds share their target files, so this name could equally come from the C dialog; the
    // section it is stored in tells them apart.
    EXPECT_EQ(Setting(*model, L"MatlabCodeDialog", L"TargetName"), L"Library");
    EXPECT_EQ(Setting(*model, L"MatlabCodeDialog", L"SubmodelName"), L"plant\\motor");
    EXPECT_EQ(Setting(*model, L"CCodeDialog", L"TargetName"), L"");

    // Documentation: the output folder also goes to "outputDirectory",
    // expanded.
    EXPECT_EQ(Open(kDocumentationGenerator, L"Documentation Generation",
                   {[](HWND d) { EXPECT_TRUE(user::Click(d, Dialog::kSelectSubmodel)); },
                    [](HWND d) {
                        // A typed token is treated like one from the target file. The dialog's own
                        // setting keeps it as typed, while "outputDirectory" receives
                        // /tmp/doc/motor, the folder with the submodel filled in.
                        EXPECT_TRUE(user::SetText(d, Dialog::kOutputDirectory, L"/tmp/doc/%SUBMODEL_NAME%"));
                        // Help is opened while the dialog is up, and the next step still clicks
                        // OK, so help must not close it.
                        EXPECT_TRUE(user::Click(d, Dialog::kHelpButton));
                    },
                    [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }},
                   ChooseMotor),
              1);
    EXPECT_EQ(Setting(*model, L"DocumentationDialog", L"TargetDirectory"), L"/tmp/doc/%SUBMODEL_NAME%");
    EXPECT_EQ(Setting(*model, L"tools\\code generation", L"outputDirectory"), L"/tmp/doc/motor");
    // Comparing the complete list also checks that one click opens help exactly once. The
    // documentation dialog leads to the C-code topic.
    std::vector<std::wstring> help;
    for (const platform::UiEvent& event : events)
        if (event.kind == platform::UiEvent::Kind::ShellOpen) help.push_back(event.text);
    EXPECT_EQ(help, (std::vector<std::wstring>{
                        HelpTopicLocation(L"Toolboxes/CodeGeneration/C-Code_Generation/CCodeGeneration.htm", 13)}));
}

TEST_F(CodeGenerationDialog, TargetIconsComeFromTheirFilesOrTheKindsIcon) {
    CodeGenerator& generator = Generator(kCCodeGenerator);
    // The dialog is built directly here rather than through the model's opener, so the targets
    // have to be loaded first.
    ASSERT_EQ(generator.LoadTargets(), 1);
    // Holding the dialog object gives the steps access to its image list and icon size, which the
    // window alone does not show.
    CCodeGenerationDialog dialog(model.get(), &generator);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"C-Code Generation", {[&](HWND d) {
                                             EXPECT_EQ(dialog.GetSmallIcons(), 0) << "3 targets";
                                             CImageList& images = dialog.GetImageList();
                                             // There is one image per target, in row order, so an
                                             // image index below is also a row number.
                                             ASSERT_EQ(images.GetImageCount(), 3);
                                             int cx = 0, cy = 0;
                                             images.GetIconSize(&cx, &cy);
                                             EXPECT_EQ(cx, 32);
                                             // The red disc with its transparent corners.
                                             EXPECT_TRUE(Near(ListImagePixel(images, 0, 16, 16), RGB(200, 30, 30)));
                                             // Compared exactly, because nothing of the icon may
                                             // be drawn in the corner; the disc itself is compared
                                             // with a tolerance.
                                             EXPECT_EQ(ListImagePixel(images, 0, 1, 1), RGB(255, 255, 255));
                                             // The cut-short file: the kind's icon, a blue C on a page.
                                             EXPECT_TRUE(Near(ListImagePixel(images, 1, 10, 18), RGB(40, 90, 200)));
                                             EXPECT_TRUE(Near(ListImagePixel(images, 2, 10, 18), RGB(40, 90, 200)));
                                             CBitmap picture;
                                             // The window must still be open to be drawn, so the
                                             // picture is taken before Cancel is clicked. The
                                             // stored reference has to follow any intended change
                                             // of layout, text or icons.
                                             ASSERT_TRUE(platform::RenderWindow(d, &picture));
                                             EXPECT_TRUE(image_compare::MatchesReference(
                                                 picture, testing_support::TestDataFile(__FILE__, "codegen/dialog.png"), 400));
                                             EXPECT_TRUE(user::Click(d, IDCANCEL));
                                         }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // Eight targets: 16-pixel icons, the PNG picture of the first scaled down.
    Configure("many");
    // Configure changed the profile only; loading again replaces the three targets with the eight
    // of the new folder.
    ASSERT_EQ(generator.LoadTargets(), 1);
    ASSERT_EQ(generator.GetTargetCount(), 8);
    CCodeGenerationDialog many(model.get(), &generator);
    platform::ScriptedUiDriver second;
    second.Dialog(L"", {[&](HWND d) {
                            // The size switches between seven and eight targets: three and seven
                            // get 32-pixel icons, eight get 16-pixel ones.
                            EXPECT_EQ(many.GetSmallIcons(), 1);
                            int cx = 0, cy = 0;
                            many.GetImageList().GetIconSize(&cx, &cy);
                            EXPECT_EQ(cx, 16);
                            EXPECT_TRUE(Near(ListImagePixel(many.GetImageList(), 0, 3, 8), RGB(20, 20, 200)));
                            // The left part of the scaled picture is coloured and the right part
                            // shows the background, so a picture that was cropped or stretched
                            // wrongly would be noticed.
                            EXPECT_EQ(ListImagePixel(many.GetImageList(), 0, 13, 8), RGB(255, 255, 255));
                            EXPECT_EQ(ListImagePixel(many.GetImageList(), 1, 1, 1), RGB(255, 255, 255)) << "masked";
                            EXPECT_TRUE(Near(ListImagePixel(many.GetImageList(), 1, 8, 8), RGB(30, 160, 40)));
                            EXPECT_TRUE(user::Click(d, IDCANCEL));
                        }});
    // The first scope is still active here; the two end in reverse order when the test returns.
    platform::UiDriverScope secondScope(&second);
    EXPECT_EQ(many.DoModal(), IDCANCEL);
    // The image list lives only as long as the window, which is why its size and pixels are read
    // inside the step.
    EXPECT_EQ(many.GetImageList().GetSafeHandle(), nullptr) << "released with the window";
}

TEST_F(CodeGenerationDialog, WithoutTargetsEveryInputIsDisabled) {
    // This generator is never asked to load its targets, so it has none although the configured
    // folder offers three.
    CodeGenerator empty(model.get(), kCCodeGenerator);
    CCodeGenerationDialog dialog(model.get(), &empty);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[](HWND d) {
                            EXPECT_EQ(user::ListRowCount(d, Dialog::kTargetList), 0);
                            for (int id : {Dialog::kSubmodel, Dialog::kSelectSubmodel, Dialog::kOutputDirectory,
                                           Dialog::kBrowse})
                                EXPECT_FALSE(user::IsEnabled(d, id)) << id;
                            // The second step can run only if this click leaves the dialog open,
                            // and the final result is that of Cancel.
                            EXPECT_TRUE(user::Click(d, IDOK));
                        },
                        [](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "OK does nothing";
}

TEST_F(CodeGenerationDialog, SevenTargetsKeepLargeIconsAndAClickBesideTheLabelsPicksTheRow) {
    // Seven targets: still 32-pixel icons.
    std::string seven = "[targets]\n";
    // Names go under [targets] first, then each gets a section of its own. For i = 3 that is the
    // line T3 and later [T3] with targetDirectory = /tmp/t3, which appears in row 2 because rows
    // count from zero.
    for (int i = 1; i <= 7; ++i) seven += "T" + std::to_string(i) + "\n";
    for (int i = 1; i <= 7; ++i) seven += "[T" + std::to_string(i) + "]\ntargetDirectory = /tmp/t" + std::to_string(i) + "\n";
    dir.write("codegen/seven/targets.ini", seven);
    // The file has to be written and the folder configured before LoadTargets reads them.
    Configure("seven");
    CodeGenerator& generator = Generator(kCCodeGenerator);
    ASSERT_EQ(generator.LoadTargets(), 1);
    ASSERT_EQ(generator.GetTargetCount(), 7);
    CCodeGenerationDialog dialog(model.get(), &generator);
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"", {[&](HWND d) {
                            EXPECT_EQ(dialog.GetSmallIcons(), 0);
                            int cx = 0, cy = 0;
                            dialog.GetImageList().GetIconSize(&cx, &cy);
                            EXPECT_EQ(cx, 32);
                            // Right of the only column, at the height of the third row.
                            RECT row{};
                            HWND list = user::Control(d, Dialog::kTargetList);
                            // LVM_GETITEMRECT takes the kind of rectangle wanted from the left
                            // member and then overwrites the structure with the result, so this
                            // must be set before the call.
                            row.left = LVIR_BOUNDS;
                            ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
                            // The point lies 20 pixels beyond the row's right edge, where no item
                            // is hit directly, and halfway down the row, so only its height can
                            // identify the row.
                            EXPECT_TRUE(user::ClickListPoint(d, Dialog::kTargetList,
                                                             POINT{row.right + 20, (row.top + row.bottom) / 2}));
                        },
                        [&](HWND d) {
                            EXPECT_EQ(dialog.GetCurrentRow(), 2);
                            EXPECT_EQ(user::Text(d, Dialog::kOutputDirectory), L"/tmp/t3");
                            EXPECT_TRUE(user::Click(d, IDCANCEL));
                        }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel does not take back the selection in the generator; what it leaves untouched are the
    // stored model settings, as the first test shows.
    EXPECT_EQ(generator.GetSelectedIndex(), 2) << "the refresh selected the target";
}

// ---- Icon files ----

TEST(CodeGenerationIcons, IconFilesDecodeOrFailCleanly) {
    // The size is the expected width in pixels. The transparency flag is checked only for files
    // that decode, so it means nothing in the rows with size 0.
    const struct {
        const char* file;
        int size;  // 0: does not decode
        bool transparent;
    } cases[] = {
        {"alpha32.ico", 32, true}, {"mask8.ico", 16, true},     {"mono1.ico", 16, false}, {"four4.ico", 16, true},
        {"png.ico", 48, true},     {"truncated.ico", 0, false}, {"past_end.ico", 0, false},
    };
    for (const auto& c : cases) {
        // Adds the file name to any failure inside the loop, which otherwise would not say which
        // case it was.
        SCOPED_TRACE(c.file);
        platform::Image image;
        std::string error;
        const std::string path = kIcons + c.file;
        const bool read = image.Load(path, platform::ImageFormat::Unknown, &error);
        EXPECT_EQ(read, c.size > 0) << error;
        if (!read) {
            // A failed load must explain itself and leave an image that counts as invalid; making
            // an icon from such an image then returns 0, even with no place given for the handle.
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(image.IsValid());
            EXPECT_EQ(CreateIconFromImage(image, nullptr, 16), 0);
            continue;
        }
        EXPECT_EQ(image.Width(), c.size);
        EXPECT_EQ(image.HasTransparency(), c.transparent);
        // Both sizes are made from every file that decodes, so this covers enlarging as well as
        // shrinking: 16 to 32, and 48 to 32 or 16.
        for (int size : {16, 32}) {
            HICON icon = nullptr;
            ASSERT_EQ(CreateIconFromImage(image, &icon, size), 1);
            EXPECT_EQ(platform::IconSize(icon).cx, size);
            EXPECT_EQ(platform::IconSize(icon).cy, size);
            // The caller owns the icon and must destroy it before the next size overwrites the
            // handle.
            DestroyIcon(icon);
        }
    }
    // Pixels: the 8-bit icon's masked corner, the 4-bit icon's halves, the
    // stripes of the 1-bit one.
    platform::Image image;
    // One image object is reused; each load replaces what the one before left in it.
    ASSERT_TRUE(image.Load(kIcons + "mask8.ico"));
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(8, 8), 255);
    EXPECT_EQ(image.GetPixel(8, 8), RGB(30, 160, 40));
    ASSERT_TRUE(image.Load(kIcons + "four4.ico"));
    // Icon bitmaps store their rows from the bottom up. Without the flip, the red of row 2 and the
    // blue of row 13 would trade places.
    EXPECT_EQ(image.GetPixel(8, 2), RGB(255, 0, 0));
    EXPECT_EQ(image.GetPixel(8, 13), RGB(0, 0, 255));
    ASSERT_TRUE(image.Load(kIcons + "mono1.ico"));
    // Pixels 0 and 1 share one byte of the 1-bit data, so their different colours show that the
    // bits are taken one at a time.
    EXPECT_EQ(image.GetPixel(0, 5), RGB(0, 0, 0));
    EXPECT_EQ(image.GetPixel(1, 5), RGB(255, 255, 255));

    // An icon keeps the mask: transparent where the picture was.
    ASSERT_TRUE(image.Load(kIcons + "alpha32.ico"));
    HICON icon = nullptr;
    ASSERT_EQ(CreateIconFromImage(image, &icon, 32), 1);
    CBitmap bitmap;
    bitmap.CreateBitmap(32, 32);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The previous bitmap is kept so that it can be put back before the pixels are read and before
    // the bitmap and the device context are destroyed.
    CBitmap* old = dc.SelectObject(&bitmap);
    // Green does not occur in the expected colours, so a corner that is still green was left alone
    // rather than painted white or black.
    dc.FillSolidRect(0, 0, 32, 32, RGB(0, 255, 0));
    DrawIcon(dc.m_hDC, 0, 0, icon);
    dc.SelectObject(old);
    EXPECT_EQ(bitmap.GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_TRUE(Near(bitmap.GetPixel(16, 16), RGB(200, 30, 30)));
    // Destroyed before the next call, which overwrites the handle. The variable itself still holds
    // the old value, so the final check proves that a failed conversion resets it to null.
    DestroyIcon(icon);
    platform::Image empty;
    EXPECT_EQ(CreateIconFromImage(empty, &icon, 16), 0);
    EXPECT_EQ(icon, nullptr);
}

}  // namespace
