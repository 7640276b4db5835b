// The code generation dialog run as a person runs it: the names it proposes
// for new, saved and moved documents, the settings it loads and stores, the
// controls each generate flag enables, the refusals of OK in their order,
// the old-format question, the three file choosers, Help and its picture.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "foundation/MyString.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/CodeGenerationDialog.h"
#include "platform/dc.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "testing/ImageCompare.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace user = platform::user;
using CodeGenStep = platform::ScriptedUiDriver::Step;
using CodeGen = CCodeGenerationDialog;

const wchar_t kCodeGenCaption[] = L"Veltra Code Generation";

// An editing interface whose document path the test sets (as a load or a
// save would).
class CodeGenEditor : public BodyEditorInterface {
public:
    // Sets the path in the interface and in its model, so the two agree. An empty path stands for
    // a document that was never saved.
    void SetDocument(const std::wstring& path) {
        documentPath.AssignWide(path.c_str());
        GetModel()->SetDocumentPathName(documentPath);
    }
};

std::wstring CodeGenWide(const std::string& text) { return platform::Utf8ToWide(text); }

// Holds an editor with its model and runs a new dialog on them for each call, so that what one run
// stored in the model is what the next run loads.
struct CodeGenFixture {
    CodeGenFixture() {
        folder = CodeGenWide(temp.path());
        // Borrowed from the editor, which is a member too, so the pointer is good for as long as
        // the fixture.
        model = editor.GetModel();
    }
    // Runs the dialog with the driver, whose script begins with the dialog.
    INT_PTR Run(platform::ScriptedUiDriver& driver) {
        // The driver must be in place before DoModal, which does not return until the script has
        // closed the dialog.
        platform::UiDriverScope scope(&driver);
        CCodeGenerationDialog dialog(&editor, model);
        const INT_PTR result = dialog.DoModal();
        last = dialog.CodeOutputFileName;
        lastScenery = dialog.SceneryOutputFileName;
        lastSubmodel = dialog.CodeSubmodelName;
        return result;
    }
    INT_PTR Run(std::vector<CodeGenStep> steps) {
        platform::ScriptedUiDriver driver;
        driver.Dialog(kCodeGenCaption, std::move(steps));
        const INT_PTR result = Run(driver);
        // This overload reports the driver's problems itself, with the first one as the message. A
        // test that passes its own driver has to look at them on its own.
        EXPECT_TRUE(driver.Problems().empty())
            << (driver.Problems().empty() ? "" : platform::WideToUtf8(driver.Problems()[0]));
        return result;
    }
    // The three names the dialog shows when it opens.
    std::vector<std::wstring> ProposedNames() {
        // Reads the edits and cancels, so the model keeps its stored names and the function can be
        // called again for the next case.
        std::vector<std::wstring> shown;
        Run({[&](HWND d) {
            shown = {user::Text(d, CodeGen::kModelFile), user::Text(d, CodeGen::kSceneryFile),
                     user::Text(d, CodeGen::kSubmodelName)};
            user::Click(d, IDCANCEL);
        }});
        return shown;
    }

    testing_support::TempDir temp;
    std::wstring folder;
    CodeGenEditor editor;
    BodyEditor* model = nullptr;
    std::wstring last, lastScenery, lastSubmodel;
};

TEST(CodeGenerationDialog, ProposesNamesForNewSavedAndMovedDocuments) {
    CodeGenFixture f;
    // These two files give the cases something to find: present.vmx is an existing file beside the
    // document, and keep.txt is there so that the folder sub exists.
    f.temp.write("present.vmx", "x");
    f.temp.write("sub/keep.txt", "x");
    const std::wstring d = f.folder;
    struct NameCase {
        const char* what;
        std::wstring document;  // empty: never saved
        // What the model holds before the dialog opens; the three fields after these are what the
        // edits must then show.
        std::wstring storedModel, storedScenery, storedSubmodel;
        std::wstring model, scenery, submodel;
    };
    // When a name is moved, only its folder changes: /no/such/folder/kept.vmx becomes kept.vmx in
    // the document's folder. A bare name stays bare only if the file exists there, so present.vmx
    // is kept while other.vmx gets the document's folder in front. A document never saved gets the
    // MechanicsModel names whatever was stored, but a stored submodel name such as Arm survives.
    // An empty submodel name becomes the document's title, arm.
    const NameCase cases[] = {
        {"a new document", L"", L"", L"", L"", L"MechanicsModel.vmx", L"MechanicsModel.scn", L"submodel"},
        {"a new document ignores a stored title", L"", d + L"/gone/arm.vmx", L"", L"Arm", L"MechanicsModel.vmx",
         L"MechanicsModel.scn", L"Arm"},
        {"a saved document with empty names", d + L"/arm.gyx", L"", L"", L"", d + L"/arm.vmx", d + L"/arm.scn",
         L"arm"},
        {"a missing file in an existing folder stays", d + L"/arm.gyx", d + L"/sub/other.vmx",
         d + L"/sub/other.scn", L"Robot\\Arm", d + L"/sub/other.vmx", d + L"/sub/other.scn", L"Robot\\Arm"},
        {"a missing folder moves to the document's", d + L"/arm.gyx", L"/no/such/folder/kept.vmx",
         L"/no/such/folder/view.scn", L"", d + L"/kept.vmx", d + L"/view.scn", L"arm"},
        {"a bare name moves to the document's folder", d + L"/arm.gyx", L"other.vmx", L"other.scn", L"",
         d + L"/other.vmx", d + L"/other.scn", L"arm"},
        {"a relative name in an existing folder of the document stays", d + L"/arm.gyx", L"sub/rel.vmx",
         L"sub/rel.scn", L"", L"sub/rel.vmx", L"sub/rel.scn", L"arm"},
        {"a bare name of an existing file stays", d + L"/arm.gyx", L"present.vmx", L"", L"", L"present.vmx",
         d + L"/arm.scn", L"arm"},
        {"white space at both ends is removed", d + L"/arm.gyx", L" \t" + d + L"/sub/x.vmx\r\n", L"  ", L"",
         d + L"/sub/x.vmx", d + L"/arm.scn", L"arm"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // One fixture serves all cases, so the path and the three names are set anew each time;
        // otherwise a case would see the values of the one before.
        f.editor.SetDocument(c.document);
        f.model->CodeOutputFileName.AssignWide(c.storedModel.c_str());
        f.model->SceneryOutputFileName.AssignWide(c.storedScenery.c_str());
        f.model->CodeSubmodelName.AssignWide(c.storedSubmodel.c_str());
        EXPECT_EQ(f.ProposedNames(), (std::vector<std::wstring>{c.model, c.scenery, c.submodel}));
        // Cancel stores nothing.
        EXPECT_EQ(std::wstring(f.model->CodeOutputFileName.Text()), c.storedModel);
    }
}

// Each flag of the model shows in its check box, and OK stores what the
// check boxes show; the icon's radio group is the inverse of the model's
// ray-traced flag.
TEST(CodeGenerationDialog, LoadsAndStoresEveryFlag) {
    CodeGenFixture f;
    f.editor.SetDocument(f.folder + L"/arm.gyx");
    struct FlagCase {
        int id;
        // A pointer to member lets one loop set, compare and check any flag beside the control
        // that shows it.
        int BodyEditor::*field;
    };
    // The order matters: the three generate flags must stay first, because the script treats
    // indexes 0 to 2 as the switches and those from 3 on as the parts they enable.
    const FlagCase flags[] = {
        {CodeGen::kGenerateModel, &BodyEditor::GenerateVeltraModel},
        {CodeGen::kGenerateScenery, &BodyEditor::GenerateVeltraScenery},
        {CodeGen::kGenerateIcon, &BodyEditor::GenerateVeltraIcon},
        {CodeGen::kMassMatrix, &BodyEditor::OutputJMatrix},
        {CodeGen::kPVector, &BodyEditor::OutputPVector},
        {CodeGen::kPDotVector, &BodyEditor::OutputPDotVector},
        {CodeGen::kThetaDotVector, &BodyEditor::OutputThetaDotVector},
        {CodeGen::kCurrentConfig, &BodyEditor::CurrentConfigAsInitial},
        {CodeGen::kNoJoints, &BodyEditor::NoJointSceneryObjectGeneration},
        {CodeGen::kCenterOfMass, &BodyEditor::OutputCenterOfMass},
    };
    // Two runs with opposite patterns make each flag load once as 0 and once as 1. Neighbours
    // differ within a run, so two controls wired to each other's flags would show.
    for (int pattern = 0; pattern < 2; ++pattern) {
        SCOPED_TRACE(pattern);
        // For index 3 and pattern 0 this gives 1. The script turns the box over, so the model must
        // hold (3 + 0 + 1) % 2, which is 0, after OK.
        for (size_t i = 0; i < std::size(flags); ++i) f.model->*flags[i].field = static_cast<int>((i + pattern) % 2);
        f.model->GenerateVeltraRaytracedIcon = pattern;
        f.model->IconOutputFileName.AssignWide(L" picture.png ");
        std::vector<int> shown;
        int automatic = -1, fromFile = -1;
        EXPECT_EQ(IDOK, f.Run({[&](HWND d) {
            // The states are noted before anything is touched, since they serve both as the check
            // of loading and as the base for turning each box over.
            for (const FlagCase& flag : flags) shown.push_back(user::Checked(d, flag.id));
            automatic = user::Checked(d, CodeGen::kIconAutomatic);
            fromFile = user::Checked(d, CodeGen::kIconFromFile);
            // Every check box turned over: the generate flags on first, so
            // that their parts take clicks, and turned over last.
            const int generate[] = {CodeGen::kGenerateModel, CodeGen::kGenerateScenery, CodeGen::kGenerateIcon};
            for (int id : generate) user::SetCheck(d, id, BST_CHECKED);
            for (size_t i = 3; i < std::size(flags); ++i)
                EXPECT_TRUE(user::SetCheck(d, flags[i].id, shown[i] ? BST_UNCHECKED : BST_CHECKED)) << flags[i].id;
            // Picks the radio that was not selected: pattern 1 opens on the automatic icon, so
            // "from file" is clicked and the model's flag ends as 0. It has to happen while the
            // icon flag is still on, because the radios are disabled without it.
            EXPECT_TRUE(user::Click(d, pattern ? CodeGen::kIconFromFile : CodeGen::kIconAutomatic));
            // Last, because a generate flag that goes off here disables its part, and the boxes
            // and radios above could no longer be clicked.
            for (size_t i = 0; i < 3; ++i) user::SetCheck(d, flags[i].id, shown[i] ? BST_UNCHECKED : BST_CHECKED);
            // In the second run scenery ends up on, and OK then insists on a submodel name made of
            // allowed characters.
            user::SetText(d, CodeGen::kSubmodelName, L"arm");
            user::Click(d, IDOK);
        }}));
        for (size_t i = 0; i < std::size(flags); ++i) {
            EXPECT_EQ(shown[i], static_cast<int>((i + pattern) % 2)) << "control " << flags[i].id;
            EXPECT_EQ(f.model->*flags[i].field, static_cast<int>((i + pattern + 1) % 2)) << "control " << flags[i].id;
        }
        // Automatic follows the ray-traced flag directly and "from file" is its opposite; after
        // the script chose the other radio, the stored flag is 1 - pattern.
        EXPECT_EQ(automatic, pattern);
        EXPECT_EQ(fromFile, 1 - pattern);
        EXPECT_EQ(f.model->GenerateVeltraRaytracedIcon, 1 - pattern);
        // The icon's file name is stored as entered.
        EXPECT_STREQ(f.model->IconOutputFileName.Text(), L" picture.png ");
    }
}

TEST(CodeGenerationDialog, EachGenerateFlagEnablesItsPart) {
    CodeGenFixture f;
    // With the three generate flags on, the test starts from the state where the parts are
    // enabled. The ray-traced flag selects the automatic icon, so the icon file controls are the
    // exception.
    f.model->GenerateVeltraModel = 1;
    f.model->GenerateVeltraScenery = 1;
    f.model->GenerateVeltraIcon = 1;
    f.model->GenerateVeltraRaytracedIcon = 1;
    const std::vector<int> modelPart = {CodeGen::kModelGroup,    CodeGen::kCurrentConfig, CodeGen::kOutputsGroup,
                                        CodeGen::kPVector,       CodeGen::kPDotVector,    CodeGen::kThetaDotVector,
                                        CodeGen::kMassMatrix,    CodeGen::kModelFileLabel, CodeGen::kModelFile,
                                        CodeGen::kBrowseModel,   CodeGen::kCenterOfMass};
    const std::vector<int> sceneryPart = {CodeGen::kSceneryGroup,     CodeGen::kNoJoints,    CodeGen::kSubmodelLabel,
                                          CodeGen::kSubmodelName,     CodeGen::kSceneryFileLabel, CodeGen::kSceneryFile,
                                          CodeGen::kBrowseScenery};
    const std::vector<int> iconFile = {CodeGen::kIconFileLabel, CodeGen::kIconFile, CodeGen::kBrowseIcon};
    const std::vector<int> radios = {CodeGen::kIconAutomatic, CodeGen::kIconFromFile};
    // Gives the states in the order of the control numbers passed in, so a failed comparison shows
    // by its position which control is wrong.
    auto enabled = [](HWND d, const std::vector<int>& ids) {
        std::vector<bool> states;
        for (int id : ids) states.push_back(user::IsEnabled(d, id));
        return states;
    };
    auto all = [](const std::vector<int>& ids, bool state) { return std::vector<bool>(ids.size(), state); };
    f.Run({[&](HWND d) {
        EXPECT_EQ(enabled(d, modelPart), all(modelPart, true));
        EXPECT_EQ(enabled(d, sceneryPart), all(sceneryPart, true));
        EXPECT_EQ(enabled(d, radios), all(radios, true));
        EXPECT_EQ(enabled(d, iconFile), all(iconFile, false)) << "automatic icon";

        // The icon file controls need two conditions, the icon flag on and "from file" selected;
        // this click supplies the second.
        user::Click(d, CodeGen::kIconFromFile);
        EXPECT_EQ(enabled(d, iconFile), all(iconFile, true));
        user::Click(d, CodeGen::kGenerateModel);
        EXPECT_EQ(enabled(d, modelPart), all(modelPart, false));
        // The scenery controls are looked at again after the model flag went off, to show that one
        // flag does not reach into another's part.
        EXPECT_EQ(enabled(d, sceneryPart), all(sceneryPart, true));
        user::Click(d, CodeGen::kGenerateScenery);
        EXPECT_EQ(enabled(d, sceneryPart), all(sceneryPart, false));
        // "From file" is still the chosen radio at this point, so it is the icon flag alone that
        // disables the file controls.
        user::Click(d, CodeGen::kGenerateIcon);
        EXPECT_EQ(enabled(d, radios), all(radios, false));
        EXPECT_EQ(enabled(d, iconFile), all(iconFile, false));
        // The three generate check boxes stay enabled.
        EXPECT_EQ(enabled(d, {CodeGen::kGenerateModel, CodeGen::kGenerateScenery, CodeGen::kGenerateIcon}),
                  std::vector<bool>(3, true));
        // Switching a flag on again must bring back its whole part, so the disabling is not
        // one-way.
        user::Click(d, CodeGen::kGenerateModel);
        EXPECT_EQ(enabled(d, modelPart), all(modelPart, true));
        user::Click(d, IDCANCEL);
    }});
}

// What OK does with the texts of the edits: the checks in their order, the
// first failing one shown with its caption and the dialog kept open.
TEST(CodeGenerationDialog, OkRefusesInTheOrderOfItsChecks) {
    // One press of OK with its texts and check boxes, and what must follow. The cases pin this
    // order: empty model file name, old form question, characters of the submodel name, empty
    // scenery file name, empty submodel name.
    struct OkCase {
        const char* what;
        int model, scenery;
        std::wstring file, sceneryFile, submodel;
        // The boxes expected, in order (text, caption), each answered by `answers`.
        std::vector<std::pair<std::wstring, std::wstring>> boxes;
        // Matched to the boxes by position, so both lists need the same length.
        std::vector<int> answers;
        bool closes;
        // What the model must hold afterwards. A refused case expects empty texts, because the
        // names are emptied before the dialog runs.
        std::wstring storedFile, storedSubmodel;
    };
    const std::pair<std::wstring, std::wstring> noFile = {L"Veltra Output Filename is not given", L"Gyrant Error"};
    const std::pair<std::wstring, std::wstring> noScenery = {L"Scenery Output Filename is not given",
                                                             L"Gyrant Error"};
    const std::pair<std::wstring, std::wstring> noName = {L"Submodel Name not given", L"Gyrant Error"};
    const std::pair<std::wstring, std::wstring> badName = {L"Only normal characters are allowed in a submodel name",
                                                           L"Gyrant Error"};
    const std::pair<std::wstring, std::wstring> old = {
        L"You are trying to generate an old style V3.x model\n\nTo generate a Version 4.6 model, press \"Yes\"\nTo "
        L"generate a version 3.x model press \"No\"",
        L"Gyrant Warning"};
    // The old form is recognised by a final .vm in small letters, after blanks at the ends are
    // removed. Yes turns /m/a.vm.d/arm.vm into /m/a.vm.d/arm.vmx and leaves the folder alone, No
    // keeps the name, and /m/arm.VM raises no question. The submodel name is trimmed before its
    // characters are checked: "  arm  " passes as arm, a lone tab counts as empty, and "my arm" is
    // refused.
    const OkCase cases[] = {
        {"an empty model file name", 1, 0, L"  ", L"", L"", {noFile}, {IDOK}, false, L"", L""},
        {"both parts off close with empty names", 0, 0, L"", L"", L"", {}, {}, true, L"", L""},
        {"the old form is asked about even with the model off", 0, 0, L"/m/arm.vm", L"", L"", {old}, {IDNO}, true,
         L"/m/arm.vm", L""},
        {"Yes makes the current form", 1, 0, L" /m/arm.vm ", L"", L"", {old}, {IDYES}, true, L"/m/arm.vmx", L""},
        {"Yes changes the extension only", 1, 0, L"/m/a.vm.d/arm.vm", L"", L"", {old}, {IDYES}, true,
         L"/m/a.vm.d/arm.vmx", L""},
        {"Cancel keeps the dialog open", 1, 0, L"/m/arm.vm", L"", L"", {old}, {IDCANCEL}, false, L"", L""},
        {"capitals are not asked about", 1, 0, L"/m/arm.VM", L"", L"", {}, {}, true, L"/m/arm.VM", L""},
        {"a blank in the submodel name", 1, 1, L"/m/a.vmx", L"/m/a.scn", L"my arm", {badName}, {IDOK}, false, L"",
         L""},
        {"a hyphen before an empty scenery name", 1, 1, L"/m/a.vmx", L"", L"my-arm", {badName}, {IDOK}, false, L"",
         L""},
        {"a tab in the submodel name", 1, 1, L"/m/a.vmx", L"/m/a.scn", L"my\tarm", {badName}, {IDOK}, false, L"",
         L""},
        {"an empty scenery name before an empty submodel name", 1, 1, L"/m/a.vmx", L" ", L" ", {noScenery}, {IDOK},
         false, L"", L""},
        {"an empty submodel name", 1, 1, L"/m/a.vmx", L"/m/a.scn", L"\t", {noName}, {IDOK}, false, L"", L""},
        {"blanks at the ends of the submodel name are removed", 1, 1, L"/m/a.vmx", L"/m/a.scn", L"  arm  ", {}, {},
         true, L"/m/a.vmx", L"arm"},
        {"names are not checked without scenery", 1, 0, L"/m/a.vmx", L"", L"my arm", {}, {}, true, L"/m/a.vmx",
         L"my arm"},
        {"the old form's question comes before the scenery checks", 1, 1, L"/m/a.vm", L"", L"arm", {old, noScenery},
         {IDYES, IDOK}, false, L"", L""},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case, so no name stored by an accepted case can be mistaken for
        // the result of a refused one.
        CodeGenFixture f;
        f.model->GenerateVeltraModel = 1;
        f.model->GenerateVeltraScenery = 1;
        // Emptied so that a text found in the model afterwards can only have come from this OK.
        f.model->CodeOutputFileName.Empty();
        f.model->CodeSubmodelName.Empty();
        platform::ScriptedUiDriver driver;
        // Set by the second step, which runs when the first OK left the dialog open. In a case
        // that closes, that step stays unused and this remains false.
        bool open = false;
        HWND focus = nullptr, nameEdit = nullptr;
        driver.Dialog(kCodeGenCaption,
            {[&](HWND d) {
                 user::SetText(d, CodeGen::kModelFile, c.file);
                 user::SetText(d, CodeGen::kSceneryFile, c.sceneryFile);
                 user::SetText(d, CodeGen::kSubmodelName, c.submodel);
                 // The texts go in first, while both parts are enabled; clearing a generate box
                 // disables the edits that belong to it.
                 user::SetCheck(d, CodeGen::kGenerateModel, c.model ? BST_CHECKED : BST_UNCHECKED);
                 user::SetCheck(d, CodeGen::kGenerateScenery, c.scenery ? BST_CHECKED : BST_UNCHECKED);
                 user::Click(d, IDOK);
             },
             [&](HWND d) {
                 // Still open: the edits keep their texts.
                 open = true;
                 // Noted inside the step, because the focus and the edit exist only while the
                 // dialog is open; afterwards the two handles are merely compared.
                 focus = GetFocus();
                 nameEdit = GetDlgItem(d, CodeGen::kSubmodelName);
                 // The edit must hold the text exactly as typed, blanks included, and must not
                 // show the changed extension even after Yes.
                 EXPECT_EQ(user::Text(d, CodeGen::kModelFile), c.file);
                 user::Click(d, IDCANCEL);
             }});
        // The answers are queued before the run, since the boxes appear while DoModal is still
        // running.
        for (int answer : c.answers) driver.MessageBox(answer);
        const INT_PTR result = f.Run(driver);
        std::vector<std::pair<std::wstring, std::wstring>> boxes;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back({e.text, e.caption});
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(result, c.closes ? IDOK : IDCANCEL);
        EXPECT_EQ(open, !c.closes);
        // Of the refusals, only the one for disallowed characters is checked for its focus: it
        // must put the user into the submodel name edit.
        if (!c.boxes.empty() && c.boxes.back() == badName) {
            EXPECT_EQ(focus, nameEdit);
        }
        // Nothing reaches the model before every check passed.
        EXPECT_STREQ(f.model->CodeOutputFileName.Text(), c.storedFile.c_str());
        EXPECT_STREQ(f.model->CodeSubmodelName.Text(), c.storedSubmodel.c_str());
    }
}

// After Yes and a later refusal the edit still holds the old name, so the
// next OK asks again.
TEST(CodeGenerationDialog, TheOldFormQuestionComesAgainAfterALaterRefusal) {
    CodeGenFixture f;
    f.model->GenerateVeltraModel = 1;
    f.model->GenerateVeltraScenery = 1;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCodeGenCaption, {[&](HWND d) {
                               user::SetText(d, CodeGen::kModelFile, L"/m/arm.vm");
                               user::SetText(d, CodeGen::kSceneryFile, L"");
                               user::SetText(d, CodeGen::kSubmodelName, L"arm");
                               user::Click(d, IDOK);
                           },
                           [&](HWND d) {
                               // The first OK was answered with Yes and then refused for the
                               // missing scenery name. The change to .vmx was not written back to
                               // the edit, so the second OK starts from .vm again.
                               EXPECT_EQ(user::Text(d, CodeGen::kModelFile), L"/m/arm.vm");
                               user::SetText(d, CodeGen::kSceneryFile, L"/m/arm.scn");
                               user::Click(d, IDOK);
                           }});
    // The order follows the script: Yes to the old form, OK to the missing scenery name, then Yes
    // to the old form once more.
    driver.MessageBox(IDYES).MessageBox(IDOK).MessageBox(IDYES);
    EXPECT_EQ(IDOK, f.Run(driver));
    // Shows that the third answer was used, so the question really came a second time.
    EXPECT_TRUE(driver.Finished());
    EXPECT_STREQ(f.model->CodeOutputFileName.Text(), L"/m/arm.vmx");
    EXPECT_STREQ(f.model->SceneryOutputFileName.Text(), L"/m/arm.scn");
}

TEST(CodeGenerationDialog, FromFileWithoutAFileNameIsAccepted) {
    CodeGenFixture f;
    // Model and scenery are off, so the missing file names of those parts cannot be what OK trips
    // over.
    f.model->GenerateVeltraModel = 0;
    f.model->GenerateVeltraScenery = 0;
    // Starts on the automatic icon, so the 0 found later must come from the click on "from file".
    f.model->GenerateVeltraRaytracedIcon = 1;
    f.model->IconOutputFileName.Empty();
    EXPECT_EQ(IDOK, f.Run({[](HWND d) {
                  user::Click(d, CodeGen::kIconFromFile);
                  user::Click(d, IDOK);
              }}));
    EXPECT_EQ(f.model->GenerateVeltraRaytracedIcon, 0);
    EXPECT_STREQ(f.model->IconOutputFileName.Text(), L"");
}

// Without a model the dialog works on its construction values and the
// caller reads its members.
TEST(CodeGenerationDialog, WithoutAModelKeepsItsOwnValues) {
    CodeGenEditor editor;
    // Built here and not through the fixture, because the results are read from the dialog's own
    // members, and the fixture's dialog is gone when Run returns.
    CCodeGenerationDialog dialog(&editor, nullptr);
    // These values are read before DoModal, so they are the ones set by construction and not the
    // result of a load.
    EXPECT_EQ(dialog.GenerateVeltraModel, 0);
    EXPECT_EQ(dialog.NoJointSceneryObjectGeneration, 1);
    EXPECT_EQ(dialog.GenerateVeltraIcon, 1);
    EXPECT_EQ(dialog.IconFromFile, 0);
    // Starts with a text the edit would not show, so the empty string expected later proves that
    // the edit was read and was empty.
    std::wstring shown = L"?";
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCodeGenCaption, {[&](HWND d) {
                      shown = user::Text(d, CodeGen::kModelFile);
                      // Generating the model is off at first, and its file edit is disabled with
                      // it; this click switches both on before the name is typed.
                      user::Click(d, CodeGen::kGenerateModel);
                      user::SetText(d, CodeGen::kModelFile, L" /m/x.vmx ");
                      user::Click(d, IDOK);
                  }});
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(shown, L"");
    EXPECT_EQ(dialog.GenerateVeltraModel, 1);
    // The blanks around the typed name are removed in the member as well, just as they are when a
    // model receives it.
    EXPECT_EQ(dialog.CodeOutputFileName, L"/m/x.vmx");
}

// Each Browse opens an open-file dialog on its member with its filter; OK
// puts the chosen path into the edit, Cancel changes nothing.
TEST(CodeGenerationDialog, BrowseChoosesEachFile) {
    struct BrowseCase {
        int button, edit;
        const wchar_t* extension;
        const wchar_t* filter;
    };
    const BrowseCase cases[] = {
        {CodeGen::kBrowseModel, CodeGen::kModelFile, L"*.vmx",
         L"Veltra Files (*.vmx)|*.vmx|Veltra 3.x Files (*.vm)|*.vm|All Files (*.*)|*.*||"},
        {CodeGen::kBrowseScenery, CodeGen::kSceneryFile, L"*.scn",
         L"Veltra Scenery Files (*.scn)|*.scn|All Files (*.*)|*.*||"},
        {CodeGen::kBrowseIcon, CodeGen::kIconFile, L"*.png",
         L"CompuServe PNG (*.png)|*.png|Windows Bitmap (*.bmp)|*.bmp|JPEG File Interchange (*.jpg)|*.jpg|"
         L"CompuServe Bitmap (*.gif)|*.gif||"},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.button);
        CodeGenFixture f;
        // The three parts are on and the icon comes from a file, because each Browse button is
        // disabled along with its part and the icon's also needs "from file".
        f.model->GenerateVeltraModel = f.model->GenerateVeltraScenery = f.model->GenerateVeltraIcon = 1;
        f.model->GenerateVeltraRaytracedIcon = 0;
        platform::ScriptedUiDriver driver;
        std::wstring afterCancel, afterOk;
        driver.Dialog(kCodeGenCaption, {[&](HWND d) {
                   // A known text, so that Cancel can be seen to leave it alone and OK to replace
                   // it.
                   user::SetText(d, c.edit, L"/typed/name");
                   user::Click(d, c.button);
                   afterCancel = user::Text(d, c.edit);
                   // The click returns only after the file dialog is answered, so the edit can be
                   // read on the next line.
                   user::Click(d, c.button);
                   afterOk = user::Text(d, c.edit);
                   user::Click(d, IDCANCEL);
               }});
        // Answers for the two clicks in their order: the first dialog is cancelled, the second
        // gives a path. Its extension fits none of the named file types, which shows that the path
        // reaches the edit unchanged.
        driver.CancelFile().File(L"/chosen/file.any");
        f.Run(driver);
        EXPECT_EQ(afterCancel, L"/typed/name");
        EXPECT_EQ(afterOk, L"/chosen/file.any");
        std::vector<platform::UiEvent> files;
        for (const platform::UiEvent& e : driver.Events())
            if (e.kind == platform::UiEvent::Kind::FileDialog) files.push_back(e);
        // An assertion that stops the test, because the first element is used right after it.
        ASSERT_EQ(files.size(), 2u);
        // The filter is compared whole: pairs of description and pattern divided by bars and ended
        // by two. The first pair is the one offered first, so the order counts.
        EXPECT_EQ(files[0].text, c.filter);
        EXPECT_TRUE(driver.Problems().empty());
    }
}

TEST(CodeGenerationDialog, HelpOpensItsTopic) {
    CodeGenFixture f;
    platform::ScriptedUiDriver driver;
    driver.Dialog(kCodeGenCaption, {[](HWND d) {
                      // Help must leave the dialog open, since the next line still has to cancel
                      // it.
                      user::Click(d, CodeGen::kHelp);
                      user::Click(d, IDCANCEL);
                  }});
    f.Run(driver);
    std::vector<std::wstring> opened;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::ShellOpen) opened.push_back(e.text);
    // Exactly one page may be opened; the test stops otherwise, as the checks below read the first
    // entry.
    ASSERT_EQ(opened.size(), 1u);
    // Searched for as a part of the text, so the folder of the help file and the way the topic is
    // joined to it stay free.
    EXPECT_NE(opened[0].find(L"veltra.chm"), std::wstring::npos) << platform::WideToUtf8(opened[0]);
    EXPECT_NE(opened[0].find(L"generatingveltramodel.htm"), std::wstring::npos) << platform::WideToUtf8(opened[0]);
}

TEST(CodeGenerationDialog, MatchesItsPicture) {
    CodeGenFixture f;
    // A fixed path and not the fixture's temporary folder, because the names appear in the picture
    // and have to be the same on each run.
    f.editor.SetDocument(L"/models/arm.gyx");
    f.model->GenerateVeltraModel = 1;
    f.model->GenerateVeltraScenery = 1;
    // The stored names lie in the document's own folder, so they show unchanged whether or not
    // /models exists: a missing folder would be replaced by the same one.
    f.model->CodeOutputFileName.AssignWide(L"/models/arm.vmx");
    f.model->SceneryOutputFileName.AssignWide(L"/models/arm.scn");
    CBitmap image;
    f.Run({[&](HWND d) {
        // Drawn before Cancel, while the window still exists; the bitmap lives outside the script
        // so that it can be compared afterwards.
        EXPECT_TRUE(platform::RenderWindow(d, &image));
        user::Click(d, IDCANCEL);
    }});
    EXPECT_TRUE(
        image_compare::MatchesReference(image, testing_support::TestDataFile(__FILE__, "CCodeGenerationDialog.png"), 150));
}

}  // namespace
