// Saving experiments: to their file, under a new name chosen in the save
// dialog, a backup, the parameters alone, and the experiments of the model
// file copied into a new one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "experiments/ExperimentFile.h"
#include "foundation/ModelFiles.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

// Model strings are wide while the paths and file bytes handled here are UTF-8, so a path passes
// through this on its way into the model.
std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string Bytes(const std::string& path) { return testing_support::ReadFileBytes(path); }

// An independent XML parser judges the file, so a writer and a reader that share the same mistake
// cannot pass together. The result is true only when the command exits with 0. A malformed file, a
// missing file and a missing interpreter all read as false, and the parser's own message is
// dropped.
bool PythonParses(const std::string& path) {
    const std::string command = "/usr/bin/python3 -c \"import sys, xml.dom.minidom as m; m.parse(sys.argv[1])\" '" +
                                path + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// A driver that also keeps the initial file names the save dialogs offered.
class RecordingDriver : public platform::ScriptedUiDriver {
public:
    bool OnFileDialog(HWND owner, const platform::FileDialogRequest& request,
                      platform::FileDialogAnswer* answer) override {
        // The name is kept before the scripted answer is given, so a dialog that ends up cancelled
        // is recorded too.
        offered.push_back(request.initialFile);
        return ScriptedUiDriver::OnFileDialog(owner, request, answer);
    }
    std::vector<std::wstring> offered;
};

// Each test gets a host model with the one parameter "gain", whose storage is the fixture's own
// member, and a model file that holds a text but no experiment. The experiment file name is left
// unset: a test that wants a save without a dialog sets it first.
class Saving : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        ASSERT_TRUE(host.Simulator().Allocate(1, 0, 0, 0));
        model = GetModelFromIndex(host.Index());
        model->Variables().FetchSimulatorVectors();
        // The model gets the address of the member, so a test changes the parameter by assigning
        // to gain. The model is not told of such a change; SetDirty has to follow if the next save
        // is to rebuild its text.
        model->Variables().AddVariable(MyString(L"gain"), 'P', kArithmeticReal, 0, &gain, MyString(L""), MyString(L""));
        ASSERT_TRUE(WriteModelFile(W(modelFile).c_str(), L"model text", L"4.6.1.1", nullptr, 0, 0));
    }
    // The gain's value in the file's default experiment, read into a fresh
    // model.
    double GainIn(const std::string& file) {
        // The file is read into a second host model with its own storage, so the number returned
        // can only come from the file and not from the model under test.
        host::HostModel other{L"other"};
        other.Simulator().Allocate(1, 0, 0, 0);
        ModelHolder reader = GetModelFromIndex(other.Index());
        // The start value tells two failures apart: -1.0 comes back when the load succeeds but
        // never sets "gain", and -2.0 when the load itself fails. Neither equals a value the tests
        // save.
        double value = -1.0;
        reader->Variables().AddVariable(MyString(L"gain"), 'P', kArithmeticReal, 0, &value, MyString(L""), MyString(L""));
        // Declared after the reader and its host model, so it is destroyed before them.
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        if (!ExperimentFile(*reader).LoadExperimentXML(MyString(W(file).c_str()), 1, 1, 0)) return -2.0;
        return value;
    }

    testing_support::TempDir dir;
    // The initialiser uses dir, and members are initialised in the order they are declared, so dir
    // has to stay above this line.
    std::string modelFile = dir.file("m.vmx");
    host::HostModel host{L"saving"};
    ModelHolder model;
    double gain = 1.25;
};

TEST_F(Saving, SaveWritesTheDefaultExperimentIntoTheModelFileAndKeepsTheOthers) {
    // The second experiment goes straight into the file and is never added to the model. The save
    // therefore has to find it there and carry it over.
    ExperimentEntry other;
    other.name = L"Other";
    other.file = W(modelFile).c_str();
    other.data = L"<ExpData><VersionNumber>4.6</VersionNumber></ExpData>";
    ASSERT_TRUE(SaveExperimentsInModelFile(other, 0));
    model->SetExperimentFileName(MyString(W(modelFile).c_str()));
    model->Experiment().SetDirty();
    ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    EXPECT_EQ(model->Experiment().GetChanged(), 0);
    // Saving takes only the model's own experiment into its list. "Other" stays in the file and
    // does not become an entry.
    ASSERT_EQ(model->Experiment().GetEntryCount(), 1);
    // The test sets no name, so this is the one the save gives to a first experiment.
    EXPECT_EQ(std::wstring(model->Experiment().GetEntry(0)->name.Text()), L"Experiment 1");
    ASSERT_TRUE(PythonParses(modelFile));
    const std::string text = Bytes(modelFile);
    // The file has to keep both things the save did not produce: the foreign experiment and the
    // model text.
    EXPECT_NE(text.find("<Name>Other</Name>"), std::string::npos);
    EXPECT_NE(text.find("model text"), std::string::npos);
    EXPECT_EQ(GainIn(modelFile), 1.25);
}

TEST_F(Saving, WithoutAFileTheDialogChoosesItAndCancellingSavesNothing) {
    const std::string chosen = dir.file("chosen.vmx");
    {
        platform::ScriptedUiDriver driver;
        driver.CancelFile();
        // The scope is declared after the driver and so ends before it; the braces give each half
        // of the test its own script.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(ExperimentFile(*model).ExperimentSave(), 0);
        // A finished script proves that the dialog was shown. Without this check, a save that
        // returned 0 before asking would pass as well.
        EXPECT_TRUE(driver.Finished());
    }
    {
        platform::ScriptedUiDriver driver;
        driver.File(W(chosen));
        platform::UiDriverScope scope(&driver);
        // The cancelled attempt leaves no file name behind, so this save has to ask again.
        // SetDirty is not called either: a first save builds its text anyway, as the value read
        // back shows.
        ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
        EXPECT_TRUE(driver.Finished());
    }
    // A file that did not exist holds the experiments alone.
    ASSERT_TRUE(PythonParses(chosen));
    EXPECT_EQ(GainIn(chosen), 1.25);
    EXPECT_EQ(std::wstring(model->GetExperimentFileName().Text()), W(chosen));
}

TEST_F(Saving, SaveAsProposesTheNameAndAFailingSaveLeavesTheFileAsItWas) {
    model->SetExperimentFileName(MyString(W(modelFile).c_str()));
    ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    // The file exists and is well-formed but has no Document root, so the save gets through the
    // dialog and fails only on the content.
    const std::string broken = dir.write("broken.vmx", "<NoDocument/>\n");
    RecordingDriver driver;
    // Two answers are queued because the chosen file exists: the file itself, then Yes to the
    // question whether to replace it.
    driver.File(W(broken)).MessageBox(IDYES);  // replace the file
    platform::UiDriverScope scope(&driver);
    gain = 7.5;
    model->Experiment().SetDirty();
    EXPECT_EQ(ExperimentFile(*model).ExperimentSaveAs(), 0);
    // One dialog only: the failure does not lead to a second question. The name it proposes is the
    // file the experiment was last saved to.
    ASSERT_EQ(driver.offered.size(), 1u);
    EXPECT_EQ(driver.offered[0], W(modelFile));
    EXPECT_EQ(Bytes(broken), "<NoDocument/>\n");
    EXPECT_EQ(model->Experiment().GetChanged(), 1);
    // The file saved first still gives 1.25 and not 7.5, so the failed save under a new name did
    // not fall back to the old one.
    EXPECT_EQ(GainIn(modelFile), 1.25);
}

// A save into a model file that cannot be written or read is refused with
// the reason and the file's name in the model's log; the file keeps what it
// held and the experiment still counts as changed.
TEST_F(Saving, AFailingSaveLogsWhyAndKeepsTheFile) {
    struct Case {
        const char* name;
        std::string file;
        std::wstring logged;  // a part of the error logged
    };
    const std::string folder = dir.file("a folder.vmx");
    // The folder carries the extension of a model file, so its name alone gives no ground for
    // refusing it.
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const Case cases[] = {
        {"a folder that does not exist", dir.file("no such folder/m.vmx"), L"no such folder/m.vmx"},
        {"a folder in place of the file", folder, L"a folder.vmx"},
        {"a model file that does not read", dir.write("broken.vmx", "<Document><Experiments>"), L"broken.vmx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the third case is a regular file with content. For the other two the string stays
        // empty, and the comparison of bytes below is skipped.
        const std::string before = std::filesystem::is_regular_file(c.file) ? Bytes(c.file) : std::string();
        // The number of lines logged so far is handed to the wait below, which concerns the entry
        // of this case and not those of earlier ones.
        const size_t logged = host.LogLines().size();
        // Set again in every round, so that the flag checked at the end of the round belongs to
        // this save.
        model->Experiment().SetDirty();
        EXPECT_EQ(ExperimentFile(*model).WriteExperiment(MyString(W(c.file).c_str()), 4.6), 0);
        EXPECT_TRUE(host.WaitForLogLine(c.logged, 1, logged)) << platform::WideToUtf8(c.logged);
        if (!before.empty()) {
            EXPECT_EQ(Bytes(c.file), before);
        }
        EXPECT_EQ(model->Experiment().GetChanged(), 1);
    }
}

TEST_F(Saving, AClearRegenerateFlagKeepsTheStoredTextAndASetOneRebuildsIt) {
    model->SetExperimentFileName(MyString(W(modelFile).c_str()));
    ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    const MyString first = model->Experiment().GetEntry(0)->data;
    // Changing the value without SetDirty leaves the regenerate flag clear. The next save writes
    // the stored text again, so the file still gives 1.25. Only the save after SetDirty picks up
    // 3.0.
    gain = 3.0;
    ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    EXPECT_EQ(model->Experiment().GetRegenerate(), 0);
    EXPECT_EQ(GainIn(modelFile), 1.25);
    EXPECT_TRUE(MyStringEquals(first, model->Experiment().GetEntry(0)->data));
    model->Experiment().SetDirty();
    ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    EXPECT_EQ(GainIn(modelFile), 3.0);
}

TEST_F(Saving, TheParametersAloneGoIntoTheModelFileOfTheExperiment) {
    model->SetExperimentFileName(MyString(W(modelFile).c_str()));
    ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    // No SetDirty here, yet 4.5 reaches the file: this path writes the current values, where
    // ExperimentSave would have reused the stored text with 1.25.
    gain = 4.5;
    EXPECT_EQ(ExperimentFile(*model).WriteExperimentOnlyParams(ExperimentFile::kExperimentVersionNumber), 1);
    EXPECT_EQ(GainIn(modelFile), 4.5);
    EXPECT_EQ(model->Experiment().GetEntryCount(), 1);
    // An experiment file of another kind is refused; a missing one needs
    // nothing.
    const std::string text = dir.write("e.txt", "x");
    model->SetExperimentFileName(MyString(W(text).c_str()));
    EXPECT_EQ(ExperimentFile(*model).WriteExperimentOnlyParams(ExperimentFile::kExperimentVersionNumber), 0);
    // The return value 1 covers "nothing to do" as well as "written", so a caller cannot conclude
    // from it that the file exists.
    model->SetExperimentFileName(MyString(W(dir.file("missing.vmx")).c_str()));
    EXPECT_EQ(ExperimentFile(*model).WriteExperimentOnlyParams(ExperimentFile::kExperimentVersionNumber), 1);
}

TEST_F(Saving, ABackupIsSavedUnderItsNameAndTheNamesComeBack) {
    model->SetExperimentFileName(MyString(W(modelFile).c_str()));
    // Both names are set beforehand, so that a backup leaving its own path in either of them would
    // show.
    model->SetModelFileName(MyString(W(modelFile).c_str()));
    const std::string backup = dir.file("m.bak.vmx");
    ASSERT_EQ(ExperimentFile(*model).WriteAutosaveExperiment(W(backup).c_str()), 1);
    EXPECT_EQ(GainIn(backup), 1.25);
    EXPECT_EQ(std::wstring(model->GetExperimentFileName().Text()), W(modelFile));
    MyString name;
    model->GetModelFileName(name);
    EXPECT_EQ(std::wstring(name.Text()), W(modelFile));
    // The two names of the model come back, but the current entry goes on naming the backup as its
    // file. Code that needs the real file has to ask the model and not the entry.
    EXPECT_EQ(std::wstring(model->Experiment().GetEntry(model->Experiment().GetCurrentEntry())->file.Text()), W(backup));
}

TEST_F(Saving, TheExperimentsOfTheModelFileAreCopiedIntoANewOne) {
    model->SetExperimentFileName(MyString(W(modelFile).c_str()));
    ASSERT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    // Source and target are the same file here, which counts as success.
    EXPECT_EQ(ExperimentFile(*model).CopyExperimentsFromCurrentFile(MyString(W(modelFile).c_str())), 1);
    const std::string copy = dir.file("copy.vmx");
    // The target is written first as a model file without experiments, so the gain read from it
    // below can only have come with the copy.
    ASSERT_TRUE(WriteModelFile(W(copy).c_str(), L"new model", L"", nullptr, 0, 0));
    ASSERT_EQ(ExperimentFile(*model).CopyExperimentsFromCurrentFile(MyString(W(copy).c_str())), 1);
    // After the copy the model works on the new file: its experiment file name has moved there.
    EXPECT_EQ(std::wstring(model->GetExperimentFileName().Text()), W(copy));
    ASSERT_TRUE(PythonParses(copy));
    EXPECT_EQ(GainIn(copy), 1.25);
}

}  // namespace
