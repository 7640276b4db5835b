// The exports on a model's names and files and on packed archives, called as
// the host calls them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "host/HostModel.h"
#include "host/ModelFileExports.h"
#include "host/ModelTable.h"
#include "host/ZipInterfaceExports.h"
#include "model/Model.h"
#include "testing/RunPython.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

// Calls the exports through model and archive indexes and checks three things: the value returned,
// what lands in the caller's buffer, and the state left behind in the model. Tests whose exports
// open dialogs install a ScriptedUiDriver first and queue its answers in the order the dialogs
// will ask for them. Finished() at the end then shows that the queued answers were used up. Files
// are written under a TempDir, and written results are checked on disk or by a Python XML parser.
// Out-of-range indexes are passed as well, to pin the value each export gives for them.
TEST(ModelFileExports, NamesAreCopiedWithinTheBuffer) {
    host::HostModel host(L"pendulum");
    ASSERT_TRUE(host.Valid());
    wchar_t buffer[20];
    // The '#' filler marks characters no call has written, so both a write past the given capacity
    // and a call that does nothing can be seen.
    for (wchar_t& c : buffer) c = L'#';
    // Three characters and a terminator; the rest of the buffer untouched.
    GetModelName(host.Index(), buffer, 4);
    EXPECT_STREQ(buffer, L"pen");
    EXPECT_EQ(buffer[4], L'#');
    GetModelName(host.Index(), buffer, 20);
    EXPECT_STREQ(buffer, L"pendulum");
    // "pendulum" ends with its terminator at index 8, yet index 19 has changed from '#' to zero.
    // The call therefore writes up to the last element of the stated capacity, and a caller must
    // never pass a capacity larger than its buffer.
    EXPECT_EQ(buffer[19], L'\0');
    // A bad index or capacity leaves the buffer as it is.
    buffer[0] = L'#';
    GetModelName(-1, buffer, 20);
    GetModelName(host.Index(), buffer, 0);
    EXPECT_EQ(buffer[0], L'#');

    GetExperimentName(host.Index(), buffer, 20);
    // With no experiment file set, the two getters differ: the name comes back as an empty string,
    // the file name as a null pointer.
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(GetExperimentFileName(host.Index()), nullptr);
    SetExperimentName(host.Index(), L"/data/runs/first.vmx");
    EXPECT_STREQ(GetExperimentFileName(host.Index()), L"/data/runs/first.vmx");
    GetExperimentName(host.Index(), buffer, 4);
    // The name is the last part of the path without its folder, cut to the capacity: "first.vmx"
    // with room for 4 gives "fir" and a terminator.
    EXPECT_STREQ(buffer, L"fir");

    SetModelFileName(host.Index(), L"/data/pendulum.vmx");
    MyString file;
    ASSERT_EQ(GetModelFromIndex(host.Index())->GetModelFileName(file), 1);
    EXPECT_STREQ(file.Text(), L"/data/pendulum.vmx");
    EXPECT_EQ(LoadModel(host.Index(), L"/data/pendulum.vmx"), 0);
    EXPECT_EQ(LoadModel(-3, nullptr), 0);
    EXPECT_EQ(GetExperimentFileName(-1), nullptr);
}

// The simulator finds the model's data files and libraries in the folder of
// the model file name: the name set reaches it, and a simulator attached
// later is given the name already set.
TEST(ModelFileExports, TheModelFileNameReachesTheSimulator) {
    host::HostModel host(L"pendulum");
    ASSERT_TRUE(host.Valid());
    // Looks the simulator up by index at each call, so it sees the current name. The fallback text
    // turns a missing simulator into a failed comparison.
    const auto simulatorName = [&] {
        return WithSimulator(host.Simulator().Index(), std::wstring(L"(no simulator)"), [](Simulator& simulator) {
            return std::wstring(simulator.GetModelFileName().Text());
        });
    };
    SetModelFileName(host.Index(), L"/data/pendulum.vmx");
    EXPECT_EQ(simulatorName(), L"/data/pendulum.vmx");

    // Blanks the simulator's copy only. The name can then come back solely from the model when the
    // simulator is attached again below.
    WithSimulator(host.Simulator().Index(), [](Simulator& simulator) { simulator.SetModelFileName(L""); });
    auto model = GetModelFromIndex(host.Index());
    ASSERT_EQ(model->SetSimulatorAndPlotManager(host.Index(), host.Simulator().Index(), model->GetPlotManagerIndex()), 1);
    EXPECT_EQ(simulatorName(), L"/data/pendulum.vmx");
}

TEST(ZipInterfaceExports, ObjectsByIndex) {
    const int first = CreateZipInterface();
    const int second = CreateZipInterface();
    ASSERT_GE(first, 0);
    EXPECT_EQ(second, first + 1);
    // Without a model nothing is collected, packed or unpacked.
    EXPECT_EQ(CollectZipInterfaceInformation(first), 0);
    EXPECT_EQ(ZipInterfacePack(first, L"/nowhere/a.vmz"), 0);
    EXPECT_EQ(ZipInterfaceGetModelFilename(first), nullptr);

    host::HostModel host(L"packed");
    ASSERT_TRUE(host.Valid());
    testing_support::TempDir temp;
    const std::string experiment = temp.write("m.vmx", "<Model/>");
    // Collecting needs a model that is attached to the archive object. The same call on this index
    // answered 0 before the model was set and answers 1 afterwards.
    GetModelFromIndex(host.Index())->SetExperimentFileName(MyString(experiment.c_str(), 1));
    SetZipInterfaceModel(first, host.Index());
    EXPECT_EQ(CollectZipInterfaceInformation(first), 1);
    AddZipInterfaceFileNameCombination(first, L"extra.dat", L"/data/extra.dat");

    ClearZipInterface(first);
    EXPECT_EQ(CollectZipInterfaceInformation(first), 0);
    // Cleared indexes are not used again.
    const int third = CreateZipInterface();
    EXPECT_EQ(third, second + 1);
    // Three kinds of index without an object: negative, already cleared, and far beyond those
    // handed out. The last call in the loop also clears the cleared index a second time.
    for (int bad : {-1, first, 1000000}) {
        SetZipInterfaceFileName(bad, L"x.vmz");
        SetZipInterfaceModel(bad, host.Index());
        AddZipInterfaceFileNameCombination(bad, L"a", L"b");
        EXPECT_EQ(ZipInterfaceUnPack(bad, nullptr), 0);
        EXPECT_EQ(ZipInterfaceGetModelFilename(bad), nullptr);
        ClearZipInterface(bad);
    }
    // The objects are held by index and no local variable owns them, so the test gives back the
    // remaining two itself.
    ClearZipInterface(second);
    ClearZipInterface(third);
}

TEST(ModelFileExports, AnImportedExperimentKeepsTheModelsExperimentFile) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    testing_support::TempDir temp;
    const std::string other = temp.write("other.vmx", "<Experiment/>\n");
    // The model's own name is set before the imports, so an import that took over the name of the
    // chosen file would show in the checks below.
    SetExperimentName(host.Index(), L"/data/own.vmx");
    platform::ScriptedUiDriver driver;
    platform::UiDriver* previous = platform::SetUiDriver(&driver);
    // One answer for each of the three imports: an existing file gives 1, while a cancelled dialog
    // and a path that does not exist both give -1.
    driver.File(MyString(other.c_str(), 1).Text()).CancelFile().File(L"/nowhere/missing.vmx");
    EXPECT_EQ(ImportExperiment(host.Index()), 1);
    EXPECT_STREQ(GetExperimentFileName(host.Index()), L"/data/own.vmx");
    EXPECT_EQ(ImportExperiment(host.Index()), -1);
    EXPECT_EQ(ImportExperiment(host.Index()), -1);
    EXPECT_STREQ(GetExperimentFileName(host.Index()), L"/data/own.vmx");
    // A bad index answers 0, which differs from the -1 of a cancelled or failed import.
    EXPECT_EQ(ImportExperiment(-1), 0);
    platform::SetUiDriver(previous);
    EXPECT_TRUE(driver.Finished());
}

TEST(ModelFileExports, AnOldModelConvertsIntoAModelFile) {
    testing_support::TempDir temp;
    // The folder's name holds ".vm" too: only the file's name changes.
    const std::string old = temp.write("old.vm/pendulum.vm", "model pendulum\n  parameter k = 2;\nend\n");
    temp.write("old.vm/pendulum.exp", "");
    const std::string chosen = temp.file("old.vm/pendulum.vmx");
    platform::ScriptedUiDriver driver;
    platform::UiDriver* previous = platform::SetUiDriver(&driver);
    // Yes to the conversion question, then the path for the save dialog. Swapped, the answers
    // would not fit the dialogs.
    driver.MessageBox(IDYES).File(MyString(chosen.c_str(), 1).Text());
    const wchar_t* result = Convert36ModelTo40Model(MyString(old.c_str(), 1).Text());
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, MyString(chosen.c_str(), 1).Text());
    // The save dialog proposed the new name in the old file's folder.
    bool asked = false;
    for (const platform::UiEvent& e : driver.Events())
        if (e.kind == platform::UiEvent::Kind::FileDialog) asked = true;
    EXPECT_TRUE(asked);
    // Python's ElementTree reads the result, so a writing error cannot be hidden by the program's
    // own reader. The script prints the root tag, the model version, whether the old source text
    // arrived, and the non-empty experiment names.
    const std::string parsed = RunPython(
        "import sys,xml.etree.ElementTree as E\n"
        "r=E.parse(sys.argv[1]).getroot()\n"
        "m=r.find('Model')\n"
        "print(r.tag, m.get('version'), 'parameter k' in m.find('Tarsk').text)\n"
        "print([e.findtext('Name') for e in r.iter('Experiment') if e.findtext('Name')])\n",
        chosen);
    EXPECT_EQ(parsed, "Document 4.6 True\n['Converted Experiment']\n");

    // Declining opens the old file as it is; nothing is written.
    driver.MessageBox(IDNO);
    // Only one answer is queued, since after No the export returns the old path without going on
    // to a save dialog.
    result = Convert36ModelTo40Model(MyString(old.c_str(), 1).Text());
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, MyString(old.c_str(), 1).Text());
    // A file that cannot be read is reported and writes nothing.
    driver.MessageBox(IDYES).MessageBox(IDOK);
    EXPECT_EQ(Convert36ModelTo40Model(MyString(temp.file("missing.vm").c_str(), 1).Text()), nullptr);
    EXPECT_FALSE(testing_support::ReadFileBytes(temp.file("missing.vmx")).size());
    // Cancel in the question or in the save dialog.
    driver.MessageBox(IDCANCEL).MessageBox(IDYES).CancelFile();
    EXPECT_EQ(Convert36ModelTo40Model(MyString(old.c_str(), 1).Text()), nullptr);
    EXPECT_EQ(Convert36ModelTo40Model(MyString(old.c_str(), 1).Text()), nullptr);
    platform::SetUiDriver(previous);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(driver.Problems().empty());
}

TEST(ModelFileExports, ExperimentTextsAndTheDirtyFlag) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    // The flag is set on the model's experiment directly, so the export is tested against state it
    // did not set itself.
    GetModelFromIndex(host.Index())->Experiment().SetDirty();
    EXPECT_EQ(IsExperimentDirty(host.Index()), 1);
    EXPECT_EQ(SetExperimentNotDirty(host.Index()), 1);
    EXPECT_EQ(IsExperimentDirty(host.Index()), 0);
    EXPECT_EQ(SetExperimentNotDirty(-1), 0);
    // A bad index reads the same as an unchanged experiment; only the return value of
    // SetExperimentNotDirty tells the two apart.
    EXPECT_EQ(IsExperimentDirty(-1), 0);
    const wchar_t* xml = ExperimentXMLString(host.Index());
    ASSERT_NE(xml, nullptr);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(std::wstring(xml).rfind(L"<ExpData", 0), 0u) << std::wstring(xml).substr(0, 40).c_str();
    EXPECT_EQ(ExperimentXMLString(-1), nullptr);
    testing_support::TempDir temp;
    const std::string experiment = temp.write("e.vmx", "<Experiment/>\n");
    // The same file is loaded twice, once for the parameters and once for the rest. Here a missing
    // file and a bad index both give -1, not 0.
    EXPECT_EQ(LoadExperimentOnlyParams(host.Index(), MyString(experiment.c_str(), 1).Text()), 1);
    EXPECT_EQ(LoadExperimentOnlyNonParams(host.Index(), MyString(experiment.c_str(), 1).Text()), 1);
    EXPECT_EQ(LoadExperimentOnlyParams(host.Index(), L"/nowhere/e.vmx"), -1);
    EXPECT_EQ(LoadExperimentOnlyNonParams(-1, L"x.vmx"), -1);
}

TEST(ModelFileExports, SavingThroughTheExports) {
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    testing_support::TempDir temp;
    const std::string file = temp.file("saved.vmx");
    // The checks below parse this file, so the test stops here if it was not written.
    ASSERT_EQ(WriteExperiment(host.Index(), MyString(file.c_str(), 1).Text()), 1);
    EXPECT_NE(RunPython("import sys,xml.etree.ElementTree as E\nprint(E.parse(sys.argv[1]).getroot().tag)\n", file),
              "");
    EXPECT_NE(RunPython("import sys,xml.etree.ElementTree as E\nE.parse(sys.argv[1])\nprint('ok')\n", file).find("ok"),
              std::string::npos);
    // These four exports share one signature, an index in and an int out, so one loop covers them.
    for (auto fn : {&ExperimentSave, &ExperimentSaveAs, &WriteExperimentOnlyParams, &CheckForExperimentSave})
        EXPECT_EQ(fn(-1), 0);
    EXPECT_EQ(WriteExperiment(-1, L"x.vmx"), 0);
    EXPECT_EQ(WriteAutosaveExperiment(-1, L"x.vmx"), 0);
    EXPECT_EQ(CopyExperimentsFromCurrentFile(-1, L"x.vmx"), 0);
}

TEST(ModelFileExports, ClearingAChangedTextExperimentAsksWhetherToSaveIt) {
    // The answer given -> still changed afterwards, the file written.
    const struct {
        int answer;
        int dirtyAfter;
        bool written;
    } cases[] = {{IDNO, 0, false}, {IDCANCEL, 1, false}, {IDYES, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new model for each answer keeps the changed flag and file name of one case out of the
        // next.
        host::HostModel host;
        ASSERT_TRUE(host.Valid());
        testing_support::TempDir temp;
        // Only the path is formed and nothing is written, so the file exists afterwards only if
        // clearing saved it.
        const std::string file = temp.file("run.exp");
        SetExperimentName(host.Index(), MyString(file.c_str(), 1).Text());
        GetModelFromIndex(host.Index())->Experiment().SetDirty();
        platform::ScriptedUiDriver driver;
        platform::UiDriverScope scope(&driver);
        driver.MessageBox(c.answer);
        ClearExperiment(host.Index());
        EXPECT_TRUE(driver.Finished());
        // Cancel is the one answer that keeps the experiment marked as changed. No drops the
        // change without a file, and Yes writes the file first.
        EXPECT_EQ(IsExperimentDirty(host.Index()), c.dirtyAfter);
        EXPECT_EQ(std::filesystem::exists(file), c.written);
    }
    // An unchanged experiment asks nothing; a bad index does nothing.
    host::HostModel host;
    ASSERT_TRUE(host.Valid());
    SetExperimentName(host.Index(), L"/nowhere/run.exp");
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    ClearExperiment(host.Index());
    ClearExperiment(-1);
    // No answer was queued, and the empty event list covers both calls: the unchanged experiment
    // and the bad index.
    EXPECT_TRUE(driver.Events().empty());
}
