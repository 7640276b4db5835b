// The code generators' targets: the description files a kind's setting
// names (folders, their subfolders, every key of a target section), the
// refused token keys, selection with the SUBMODEL_NAME token and the icon
// search. The fixture set is copied into the test's own folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/SimulatorProfile.h"
#include "base/SimulatorResources.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/ScriptedHostCallback.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/text.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

namespace fs = std::filesystem;

std::wstring Text(const MyString& text) { return text.Text(); }

// A null entry becomes "(null)", so it shows up as a readable mismatch in the list compare instead
// of being dereferenced. The list order is kept, so the tests check order along with content.
std::vector<std::wstring> Texts(const MyDeepDeleteArray<MyString*>& list) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list[i] ? list[i]->Text() : L"(null)");
    return texts;
}

// Pairs each command's text with its kind number, in list order. Comparing both at once catches a
// command that has the right text but was filed under the wrong kind.
std::vector<std::pair<std::wstring, int>> Commands(const MyDeepDeleteArray<UserCommand*>& list) {
    std::vector<std::pair<std::wstring, int>> commands;
    for (int i = 0; i < list.GetCount(); ++i) commands.emplace_back(list[i]->command.Text(), list[i]->kind);
    return commands;
}

// Returns "(none)" when the lookup fails, which keeps a missing keyword apart from one whose value
// is empty.
std::wstring Token(const CCodeTarget& target, const wchar_t* name) {
    MyString value;
    return target.GetKeyword(MyString(name), value) ? Text(value) : L"(none)";
}

// The same lookup, but through the generator, whose answer for SUBMODEL_NAME changes with the
// selected target. The selection test relies on this overload.
std::wstring Token(const CodeGenerator& generator, const wchar_t* name) {
    MyString value;
    return generator.GetKeyword(name, value) ? Text(value) : L"(none)";
}

// Gives each test its own temporary folder, host and model, with the model's C generator ready but
// no targets loaded. A test either writes a setting with Configure and calls LoadTargets, or hands
// one path to LoadTargetFile.
class CodeTargets : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the bodies use the model without
    // checking it again.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        generator = model->GetCodeGenerator(kCCodeGenerator);
        // The tests add icons and description files below this folder. Working on a copy keeps
        // those writes out of the source tree and hidden from the other tests.
        fs::copy(fs::path(testing_support::TestDataFile(__FILE__, "codegen")), Folder(), fs::copy_options::recursive);
    }
    // Joins with forward slashes, and the tests compare the result as text with the paths the
    // generator reports, so the spelling matters: Folder("first") ends in /codegen/first, and
    // without an argument the fixture root itself comes back.
    std::wstring Folder(const std::string& below = "") const {
        return platform::Utf8ToWide(dir.path() + "/codegen" + (below.empty() ? "" : "/" + below));
    }
    // The kind is used directly as the index into the setting names, so it must be 0 to 2 and the
    // order of the names must follow the generator kind constants.
    void Configure(int kind, const std::wstring& value) {
        static const wchar_t* const kSettings[] = {L"targetDescriptionFile", L"targetMatlabDescriptionFile",
                                                   L"targetDocumentationDescriptionFile"};
        SimulatorProfile().WriteProfileString(L"tools\\code generation", kSettings[kind], value.c_str());
    }
    // Collects section names, not the targetName values: the first target is "Plain C" here, while
    // its target name is "Plain C target".
    std::vector<std::wstring> SectionNames(const CodeGenerator& g) const {
        std::vector<std::wstring> names;
        for (int i = 0; i < g.GetTargetCount(); ++i) {
            MyString name;
            g.GetTarget(i)->GetName(name);
            names.push_back(Text(name));
        }
        return names;
    }

    // Members are destroyed in reverse order, so the model is released before the host, and the
    // temporary folder goes last.
    testing_support::TempDir dir;
    host::HostModel host;
    ModelHolder model;
    // Obtained from the model and not deleted here; it is usable only while the model holder
    // lives.
    CodeGenerator* generator = nullptr;
};

TEST_F(CodeTargets, AFolderAndAFileEntryLoadTheirTargetsAndThoseOfTheirSubfolders) {
    platform::ScriptedUiDriver driver;
    // One answer for each of the two boxes that the refused key raises during the load below.
    driver.MessageBox(IDOK).MessageBox(IDOK);
    platform::UiDriverScope scope(&driver);
    // A folder, then an upper-case file name that is taken as a folder
    // (its own file is never read, its folder's subfolders are).
    Configure(kCCodeGenerator, Folder("first") + L" ; " + Folder("second/TARGETS.INI"));
    ASSERT_EQ(generator->LoadTargets(), 1);
    // The first folder's own file gives three targets, its subfolder gives Embedded, and the
    // second entry gives only Documentation from its subfolder: 3 + 1 + 1 = 5. "Plain C" stands
    // twice because a repeated name is not merged; its section is read once for each, hence two
    // boxes.
    EXPECT_EQ(SectionNames(*generator),
              (std::vector<std::wstring>{L"Plain C", L"Submodel C", L"Plain C", L"Embedded", L"Documentation"}));
    // The last file read wins, here the one in the subfolder, not the entry written in the
    // setting.
    EXPECT_EQ(Text(generator->GetLastDescriptionFile()), Folder("second/sub/targets.ini"));

    // The refused token key, once for each reading of its section.
    std::vector<std::pair<std::wstring, std::wstring>> boxes;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) boxes.emplace_back(event.caption, event.text);
    const std::pair<std::wstring, std::wstring> refused{L"C-Code Generation error", L"Error in keyword \"%%\""};
    EXPECT_EQ(boxes, (std::vector<std::pair<std::wstring, std::wstring>>{refused, refused}));

    // Every key of the first section.
    const CCodeTarget& plain = *generator->GetTarget(0);
    MyString text;
    plain.GetTargetName(text);
    EXPECT_EQ(Text(text), L"Plain C target");
    plain.GetDescription(text);
    EXPECT_EQ(Text(text), L"Whole model, LF line ends");
    plain.GetIconFile(text);
    EXPECT_EQ(Text(text), L"plain.ico");
    plain.GetTargetDirectory(text);
    EXPECT_EQ(Text(text), L"/tmp/plain out");
    plain.GetDescriptionFile(text);
    EXPECT_EQ(Text(text), Folder("first/targets.ini"));
    EXPECT_EQ(plain.submodelSelection, 1) << "a quoted false is not unquoted";
    EXPECT_EQ(plain.showResults, 0);
    EXPECT_EQ(plain.clearTargetDirectory, 0) << "yes leaves the default";
    EXPECT_EQ(plain.newLineCharacter, 2);
    // A token inside a template name is stored as written; loading does not replace it.
    EXPECT_EQ(Texts(plain.GetTemplateFiles()),
              (std::vector<std::wstring>{L"main.c", L"model.h", L"extra.txt", L"%SUBMODEL_NAME%.c"}));
    EXPECT_EQ(Texts(plain.GetIntegrationMethods()), (std::vector<std::wstring>{L"Euler", L"RungeKutta4"}));
    EXPECT_EQ(Commands(plain.GetPreCommands()),
              (std::vector<std::pair<std::wstring, int>>{{L"echo pre one", 1}, {L"echo pre two", 2}}));
    // The order is 4, 3, 1, so the list is not sorted by kind, and a missing number leaves no gap
    // entry.
    EXPECT_EQ(Commands(plain.GetPostCommands()),
              (std::vector<std::pair<std::wstring, int>>{
                  {L"echo post four", 4}, {L"echo post three", 3}, {L"echo post one", 1}}));
    EXPECT_EQ(Token(plain, L"PREFIX"), L"abc");
    EXPECT_EQ(Token(plain, L"VARPREFIX"), L"yy_") << "a token line overrides a default";
    EXPECT_EQ(Token(plain, L"X"), L"the text after the last percent sign is dropped");
    // The refused "%%" key must not leave a token with an empty name behind.
    EXPECT_EQ(Token(plain, L""), L"(none)");
    EXPECT_EQ(Token(plain, L"FUNCTIONPREFIX"), L"XX");
    EXPECT_EQ(Token(plain, L"XX_UNNAMED_ARRAY_NAME"), L"U");
    EXPECT_EQ(Token(plain, L"FORMINORBUILD"), L"0");
    int version[4] = {};
    // The check is skipped when the module version cannot be read; otherwise the token is the
    // first version number as decimal text.
    if (SimulatorModuleVersion(version)) EXPECT_EQ(Token(plain, L"MAJORVERSION"), std::to_wstring(version[0]));
    EXPECT_EQ(Token(plain, L"ABSOLUTE_TOLERANCE"), L"(none)") << "the model has no variable-step method";

    const CCodeTarget& submodel = *generator->GetTarget(1);
    EXPECT_EQ(submodel.submodelSelection, 0);
    EXPECT_EQ(submodel.showResults, 1) << "a quoted false is not unquoted";
    EXPECT_EQ(submodel.clearTargetDirectory, 1);
    EXPECT_EQ(submodel.newLineCharacter, 1);
    // A list value is split without unquoting, so the opening quote stays on the first name and
    // the closing quote on the last.
    EXPECT_EQ(Texts(submodel.GetTemplateFiles()), (std::vector<std::wstring>{L"\"a.c", L"b.h\""}));
    const CCodeTarget& embedded = *generator->GetTarget(3);
    EXPECT_EQ(embedded.clearTargetDirectory, 0);
    EXPECT_EQ(embedded.newLineCharacter, 0) << "an unknown code is CR LF";
    generator->GetTarget(4)->GetTargetName(text);
    EXPECT_EQ(Text(text), L"Docs");

    // Each kind reads its own setting; a kind without targets answers 0.
    Configure(kMatlabCodeGenerator, Folder("second") + L"," + Folder("first/embedded"));
    CodeGenerator* matlab = model->GetCodeGenerator(kMatlabCodeGenerator);
    ASSERT_EQ(matlab->LoadTargets(), 1);
    // A comma separates entries just as the semicolon did above. The order follows the setting, so
    // Documentation from the second folder now precedes Embedded.
    EXPECT_EQ(SectionNames(*matlab), (std::vector<std::wstring>{L"Documentation", L"Embedded"}));
    // No setting was written for this kind, and the targets loaded for the other two do not leak
    // into it.
    EXPECT_EQ(model->GetCodeGenerator(kDocumentationGenerator)->LoadTargets(), 0);
}

TEST_F(CodeTargets, RefusedTokenKeysGoToTheLogInScriptMode) {
    // Built directly and never added to the generator's list; the generator passed in still
    // decides the box caption and whose script mode counts.
    CCodeTarget target(generator, MyString(L"t"));
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // The first three keys are refused and only %A% is accepted. The blanks around the equals sign
    // are not part of the key, as the box texts below show.
    for (const wchar_t* line : {L"%% = a", L"% = b", L"%%X = c", L"%A% = d"}) target.ParseLine(MyString(line));
    size_t boxes = 0;
    for (const platform::UiEvent& event : driver.Events()) boxes += event.kind == platform::UiEvent::Kind::MessageBox;
    EXPECT_EQ(boxes, 3u);
    EXPECT_EQ(Token(target, L"A"), L"d");
    const std::vector<std::wstring> keys = {L"%%", L"%", L"%%X"};
    size_t i = 0;
    // The count check above does not stop the test, so the bound on i keeps the index inside keys
    // even if more boxes appear.
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox && i < keys.size())
            EXPECT_EQ(event.text, L"Error in keyword \"" + keys[i++] + L"\"");

    // A MATLAB generator names its own kind in the caption.
    CodeGenerator* matlab = model->GetCodeGenerator(kMatlabCodeGenerator);
    CCodeTarget matlabTarget(matlab, MyString(L"m"));
    // A fresh driver, so that its first event is this box and not one of the three recorded
    // before.
    platform::ScriptedUiDriver second;
    platform::UiDriverScope secondScope(&second);
    matlabTarget.ParseLine(MyString(L"%% = x"));
    // Must be fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(second.Events().empty());
    EXPECT_EQ(second.Events().front().caption, L"Matlab Code Generation error");

    // In script mode no box: the model's log has the error.
    host::ScriptedHostCallback callback;
    ASSERT_EQ(model->Scripting().SetScriptMode(true, false), 1);
    platform::ScriptedUiDriver third;
    platform::UiDriverScope thirdScope(&third);
    // This target was created before script mode was switched on, yet it follows the new mode: the
    // mode is looked up when the key is refused, not stored in the target.
    target.ParseLine(MyString(L"%%Y = z"));
    EXPECT_TRUE(third.Events().empty());
    // Wait for the line before taking the copy of the log, since the copy would not pick up a line
    // that arrives later.
    ASSERT_TRUE(host.WaitForLogLine(L"Error in keyword"));
    const std::vector<std::wstring> lines = host.LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), L"Error in keyword \"%%Y\"");
}

TEST_F(CodeTargets, DescriptionFilesThatCannotBeReadContributeNothing) {
    const std::string root = dir.path() + "/codegen";
    // Has a target section but no [targets] list to name it. The temporary stream is closed at the
    // end of the statement, so the text is on disk before anything loads it.
    std::ofstream(root + "/nolist.ini") << "[Plain]\ntargetName = x\n";
    std::ofstream(root + "/empty.ini") << "[targets]\n";
    // A folder whose name looks like a description file, to show that the name alone is not
    // enough.
    fs::create_directories(root + "/folder.ini");
    // A result of 1 means a target list was read, even an empty one, so empty.ini gives 1 with 0
    // targets. A folder stands for the targets.ini in it, and subfolders are left out here:
    // "first" gives 3 targets, not the 4 that LoadTargets finds.
    const struct {
        std::wstring path;
        int result;
        int targets;
    } cases[] = {
        {Folder("first"), 1, 3},
        {Folder("first/targets.ini"), 1, 3},
        {Folder("first/embedded/"), 1, 1},
        {Folder("nolist.ini"), 0, 0},
        {Folder("empty.ini"), 1, 0},
        {Folder("missing"), 0, 0},
        {Folder("folder.ini"), 0, 0},
        {Folder("second/TARGETS.INI"), 0, 0},
        {L"", 0, 0},
    };
    for (const auto& c : cases) {
        // A new generator for each case, so the target count starts at 0 and the last description
        // file starts empty.
        CodeGenerator fresh(model.get(), kCCodeGenerator);
        EXPECT_EQ(fresh.LoadTargetFile(MyString(c.path.c_str())), c.result) << c.path;
        EXPECT_EQ(fresh.GetTargetCount(), c.targets) << c.path;
        // The file name stays empty when nothing could be opened. nolist.ini is the exception
        // among the failures: it was read and its name kept, although the result is 0.
        EXPECT_EQ(fresh.GetLastDescriptionFile().IsEmpty(), c.result == 0 && c.path != Folder("nolist.ini")) << c.path;
        // The scripting methods' name reads the same.
        CodeGenerator again(model.get(), kCCodeGenerator);
        EXPECT_EQ(again.LoadTargetsFromFolder(MyString(c.path.c_str())), c.result) << c.path;
    }
}

TEST_F(CodeTargets, SelectionFindsTargetsAndKeepsTheSubmodelToken) {
    ASSERT_EQ(generator->LoadTargetFile(MyString(Folder("first").c_str())), 1);
    EXPECT_EQ(generator->FindTarget(L"Plain C target"), generator->GetTarget(0));
    // Two sections carry this name, at index 0 and 2; the first one is returned.
    EXPECT_EQ(generator->FindTarget(L"Plain C"), generator->GetTarget(0)) << "then by section name";
    EXPECT_EQ(generator->FindTarget(L"Submodel C"), generator->GetTarget(1));
    // Names are compared with case.
    EXPECT_EQ(generator->FindTarget(L"plain c"), nullptr);

    // Only the part after the last backslash becomes the token, so Plant\Motor gives Motor.
    generator->GetTarget(1)->SetSubmodelName(L"Plant\\Motor");
    EXPECT_EQ(Token(*generator, L"SUBMODEL_NAME"), L"Motor") << "set for a target that is not selected";
    generator->SelectTarget(99);
    EXPECT_EQ(generator->GetSelectedIndex(), 0) << "past the end selects the first";
    // The token follows the selection: target 0 has no submodel name, so the token disappears.
    // Target 1 keeps its own name, and selecting it below brings Motor back.
    EXPECT_EQ(Token(*generator, L"SUBMODEL_NAME"), L"(none)");
    EXPECT_EQ(generator->SelectTargetObject(generator->GetTarget(1)), 1);
    EXPECT_EQ(generator->GetSelectedIndex(), 1);
    EXPECT_EQ(Token(*generator, L"SUBMODEL_NAME"), L"Motor");

    // Shares the generator but is not in its list, so selecting it is refused and the selection
    // stays at 1.
    CCodeTarget stranger(generator, MyString(L"stranger"));
    EXPECT_EQ(generator->SelectTargetObject(&stranger), 0);
    EXPECT_EQ(generator->GetSelectedIndex(), 1);
    // The cast picks the overload that takes a target pointer. Null is a valid argument that
    // clears the selection and answers 1, unlike the stranger above.
    EXPECT_EQ(generator->SelectTarget(static_cast<CCodeTarget*>(nullptr)), 1);
    EXPECT_EQ(generator->GetSelectedTarget(), nullptr);
    // Select a real target first, so that the -1 below is seen to clear something. A negative
    // index clears the selection, whereas one past the end falls back to the first target.
    generator->SelectTarget(2);
    generator->SelectTarget(-1);
    EXPECT_EQ(generator->GetSelectedIndex(), -1);

    // A reload keeps the selected index, checked against the new list.
    generator->SelectTarget(2);
    Configure(kCCodeGenerator, Folder("first/embedded"));
    ASSERT_EQ(generator->LoadTargets(), 1);
    // The new list holds one target, so index 2 is past its end. The index is kept while the
    // selected target is null, so callers have to test the pointer and not the index.
    EXPECT_EQ(generator->GetSelectedIndex(), 2);
    EXPECT_EQ(generator->GetSelectedTarget(), nullptr);
    // The configured folders are where template folders may lie.
    ASSERT_GE(generator->GetTargetFolders().GetCount(), 1);
    EXPECT_EQ(Text(*generator->GetTargetFolders()[0]), Folder("first/embedded"));
}

TEST_F(CodeTargets, IconsAreLookedForBesideTheDescriptionFileAndInTheTemplateFolder) {
    ASSERT_EQ(generator->LoadTargetFile(MyString(Folder("first").c_str())), 1);
    CCodeTarget& plain = *generator->GetTarget(0);
    MyString path;
    EXPECT_EQ(plain.GetIconFilePath(path), 0) << "no such icon yet";
    const std::string root = dir.path() + "/codegen/first";
    // With no icon beside the description file, the search falls through to the template folder.
    // The stream creates the file but not its folder, so templates has to come with the fixture.
    std::ofstream(root + "/templates/plain.ico") << "icon";
    ASSERT_EQ(plain.GetIconFilePath(path), 1);
    EXPECT_EQ(Text(path), Folder("first/templates/plain.ico"));
    std::ofstream(root + "/plain.ico") << "icon";
    ASSERT_EQ(plain.GetIconFilePath(path), 1);
    EXPECT_EQ(Text(path), Folder("first/plain.ico")) << "beside the description file comes first";
    const std::wstring absolute = Folder("first/templates/plain.ico");
    // Parsing the key again replaces the earlier value. An absolute path is used as it stands,
    // even though plain.ico beside the description file would otherwise come first.
    plain.ParseLine(MyString((L"iconFile = " + absolute).c_str()));
    ASSERT_EQ(plain.GetIconFilePath(path), 1);
    EXPECT_EQ(Text(path), absolute);
    // An empty value removes the icon, so the search answers 0 although both icon files still
    // exist.
    plain.ParseLine(MyString(L"iconFile ="));
    EXPECT_EQ(plain.GetIconFilePath(path), 0);
}

TEST_F(CodeTargets, TheDescriptionFileOfTheDocsReadsAsItsPageSays) {
    // The ```ini block of docs/code-generation.md, written as a description file.
    std::ifstream page(testing_support::TestDataFile(__FILE__, "../../../../docs/code-generation.md"));
    ASSERT_TRUE(page.good());
    std::string line, text;
    bool inside = false;
    while (std::getline(page, line)) {
        // Only the first ini block is taken, and the fence lines must match exactly: a trailing
        // blank on either would keep the block from being found or ended.
        if (!inside && line == "```ini") {
            inside = true;
        } else if (inside && line == "```") {
            break;
        } else if (inside) {
            // getline drops the line end, so it is put back to keep the keys on separate lines.
            text += line + "\n";
        }
    }
    // Stops here if the page has lost its ini block, rather than failing later with a load error.
    ASSERT_FALSE(text.empty());
    std::ofstream(dir.path() + "/codegen/docs.ini") << text;
    ASSERT_EQ(generator->LoadTargetFile(MyString(Folder("docs.ini").c_str())), 1);
    ASSERT_EQ(generator->GetTargetCount(), 1);
    const CCodeTarget& target = *generator->GetTarget(0);
    MyString value;
    target.GetTargetName(value);
    EXPECT_EQ(Text(value), L"Plain C") << "the quotes go";
    target.GetDescription(value);
    EXPECT_EQ(Text(value), L"A whole model as one C file");
    target.GetIconFile(value);
    EXPECT_EQ(Text(value), L"plain.ico");
    EXPECT_EQ(target.submodelSelection, 0);
    EXPECT_EQ(Texts(target.GetTemplateFiles()), (std::vector<std::wstring>{L"model.c", L"model.h", L"src\\main.c"}));
    EXPECT_EQ(Texts(target.GetIntegrationMethods()), (std::vector<std::wstring>{L"Euler", L"RungeKutta4"}));
    target.GetTargetDirectory(value);
    // The directory keeps its token unexpanded, like the template names do.
    EXPECT_EQ(Text(value), L"/home/me/generated/%SUBMODEL_NAME%");
    EXPECT_EQ(target.newLineCharacter, 2) << "LF";
    EXPECT_EQ(target.clearTargetDirectory, 0);
    EXPECT_EQ(Token(target, L"PREFIX"), L"demo_") << "a key %NAME% adds the token NAME";
    // Quotes inside a command belong to it and stay, unlike those around the target name.
    EXPECT_EQ(Commands(target.GetPostCommands()),
              (std::vector<std::pair<std::wstring, int>>{{L"make -C \"%GENERATION_DIR%\"", 4}}))
        << "postCommand4 waits and stops the run on a failure";
}

}  // namespace
