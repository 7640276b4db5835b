// Opening experiments of every generation by their extension, with the
// question whether to save a changed text experiment first; saving into the
// text form by extension and the parameters alone into a text experiment.

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "experiments/ExperimentFile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

std::wstring W(const std::string& s) { return platform::Utf8ToWide(s); }
MyString M(const std::string& s) { return MyString(W(s).c_str()); }

// Gives each test a fresh model with time, a parameter k and a variable y. The addresses of gain
// and output are handed to the model, so a test changes k by assigning gain and sees a loaded
// value by reading it.
class Opening : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        ASSERT_TRUE(host.Simulator().Allocate(1, 0, 0, 0));
        model = GetModelFromIndex(host.Index());
        model->Variables().FetchSimulatorVectors();
        model->Variables().AddVariable(MyString(L"time"), 'V', kArithmeticReal, 0, nullptr, MyString(L""), MyString(L""));
        model->Variables().AddVariable(MyString(L"k"), 'P', kArithmeticReal, 0, &gain, MyString(L""), MyString(L""));
        model->Variables().AddVariable(MyString(L"y"), 'V', kArithmeticReal, 0, &output, MyString(L""), MyString(L""));
    }
    bool Logged(const std::wstring& part) { return host.WaitForLogLine(part); }

    // Declared first and therefore destroyed last, so the folder is still there while the host and
    // the model are taken down.
    testing_support::TempDir dir;
    host::HostModel host{L"opening"};
    ModelHolder model;
    double gain = 2.0;
    double output = 0.0;
};

// The two files are written with different values of k, 2 in e.vmx and 3 in e.exp. Setting gain to
// 0 before loading then proves that a value came from a file, and which file it was.
TEST_F(Opening, EachExtensionLoadsItsFormAndAMissingFileIsRefused) {
    const std::string xml = dir.file("e.vmx");
    const std::string text = dir.file("e.exp");
    ASSERT_EQ(ExperimentFile(*model).WriteExperiment(M(xml), ExperimentFile::kExperimentVersionNumber), 1);
    // The system's version into an "exp" file writes the text form.
    gain = 3.0;
    ASSERT_EQ(ExperimentFile(*model).WriteExperiment(M(text), ExperimentFile::kExperimentVersionNumber), 1);
    // rfind with position 0 can match at the start alone, so this asks whether the file begins
    // with the section.
    EXPECT_EQ(testing_support::ReadFileBytes(text).rfind("[Version]", 0), 0u);
    EXPECT_NE(testing_support::ReadFileBytes(text).find("\r\n"), std::string::npos);

    gain = 0.0;
    EXPECT_EQ(ExperimentFile(*model).OpenExperimentFile(M(xml), 1, 1), 1);
    EXPECT_EQ(gain, 2.0);
    EXPECT_EQ(ExperimentFile(*model).OpenExperimentFile(M(text), 1, 1), 1);
    EXPECT_EQ(gain, 3.0);
    // The missing file is refused with -1. The text experiment loaded before it remains the target
    // of the parameter writes that follow, which are given no file name.
    EXPECT_EQ(ExperimentFile(*model).OpenExperimentFile(M(dir.file("none.vmx")), 1, 1), -1);
    // Only the parameters: "Cached Parameters" in front of the old text,
    // once however often.
    gain = 4.0;
    ASSERT_EQ(ExperimentFile(*model).WriteExperimentOnlyParams(ExperimentFile::kExperimentVersionNumber), 1);
    // The second call is the point of the check: it must replace the block of the first one
    // instead of putting another in front.
    ASSERT_EQ(ExperimentFile(*model).WriteExperimentOnlyParams(ExperimentFile::kExperimentVersionNumber), 1);
    const std::string bytes = testing_support::ReadFileBytes(text);
    EXPECT_EQ(bytes.rfind("[Cached Parameters]", 0), 0u);
    // The search starts at 1 to step over the block at the very beginning; a hit would be a second
    // copy.
    EXPECT_EQ(bytes.find("[Cached Parameters]", 1), std::string::npos);
    // First and last occurrence coincide when the section is not repeated.
    EXPECT_EQ(bytes.find("[Cached Initial Values]"), bytes.rfind("[Cached Initial Values]"));
    EXPECT_NE(bytes.find("[Version]"), std::string::npos);
    EXPECT_EQ(bytes.find("\n\n\n"), std::string::npos);
}

TEST_F(Opening, AChangedTextExperimentAsksFirstAndCancelRefuses) {
    const std::string text = dir.file("c.exp");
    const std::string other = dir.file("o.vmx");
    ASSERT_EQ(ExperimentFile(*model).WriteExperiment(M(other), ExperimentFile::kExperimentVersionNumber), 1);
    // Written after the other file so that c.exp is the model's current experiment when the
    // question comes; the name check after the cancel relies on this.
    ASSERT_EQ(ExperimentFile(*model).WriteExperiment(M(text), 3.6), 1);
    model->Experiment().SetDirty();
    {
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDCANCEL);
        // The scripted answer applies while this scope lives. Each case has a driver of its own,
        // so an answer left unused in one cannot serve the other.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(ExperimentFile(*model).OpenExperimentFile(M(other), 1, 1), -1);
        EXPECT_TRUE(driver.Finished());
        // Cancelling must leave the old experiment in place, not merely return -1.
        EXPECT_EQ(std::wstring(model->GetExperimentFileName().Text()), W(text));
    }
    {
        platform::ScriptedUiDriver driver;
        driver.MessageBox(IDNO);
        platform::UiDriverScope scope(&driver);
        // Answering no goes on with the opening without saving, and exactly one question may have
        // been asked.
        EXPECT_EQ(ExperimentFile(*model).OpenExperimentFile(M(other), 1, 1), 1);
        EXPECT_TRUE(driver.Finished());
        ASSERT_EQ(driver.Events().size(), 1u);
        EXPECT_NE(driver.Events()[0].text.find(L"changed.\nDo you"), std::wstring::npos);
    }
    // Opening the other experiment clears the changed mark that SetDirty had set.
    EXPECT_EQ(model->Experiment().GetChanged(), 0);
}

// A text experiment whose name ends in "EXP" is opened as text, and so it
// is saved as text and asked for before another experiment is opened.
TEST_F(Opening, AnExperimentEndingInUpperCaseEXPIsSavedAndAskedForAsText) {
    const std::string text = dir.file("C.EXP");
    const std::string other = dir.file("o.vmx");
    ASSERT_EQ(ExperimentFile(*model).WriteExperiment(M(other), ExperimentFile::kExperimentVersionNumber), 1);
    gain = 3.0;
    ASSERT_EQ(ExperimentFile(*model).WriteExperiment(M(text), 3.6), 1);
    // Makes the next check depend on the load: the 3 can only come back from C.EXP.
    gain = 0.0;
    ASSERT_EQ(ExperimentFile(*model).OpenExperimentFile(M(text), 1, 1), 1);
    EXPECT_EQ(gain, 3.0);
    // A value that was in neither file, so finding it in the saved text below shows that
    // ExperimentSave wrote the current parameter into C.EXP.
    gain = 5.0;
    model->Experiment().SetDirty();
    EXPECT_EQ(ExperimentFile(*model).ExperimentSave(), 1);
    const std::string bytes = testing_support::ReadFileBytes(text);
    EXPECT_EQ(bytes.rfind("[Version]", 0), 0u);
    EXPECT_NE(bytes.find("\"k\"\t5\r\n"), std::string::npos);
    EXPECT_EQ(model->Experiment().GetChanged(), 0);
    // The save has just cleared the mark, so it is set again; the question is asked about a
    // changed experiment.
    model->Experiment().SetDirty();
    platform::ScriptedUiDriver driver;
    driver.MessageBox(IDNO);
    platform::UiDriverScope scope(&driver);
    EXPECT_EQ(ExperimentFile(*model).OpenExperimentFile(M(other), 1, 1), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Events().size(), 1u);
}

TEST_F(Opening, TheOldFormFindsItsSiblingsBesideItAlsoInAFolderWithADot) {
    const std::string folder = dir.file("a.b");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The assertion inside leaves just this lambda, not the test; a file that could not be created
    // would show up again in the checks that follow.
    auto write = [&](const std::string& name, const std::string& text) {
        FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    // The value 7.5 differs from the fixture's 2, so the check on gain shows that the parameter
    // section was read.
    write("base.p", "v 3.6 h h h\n#DParam\nk 7.5\n#DIncond\n");
    write("base.u", "plot file of one\n#Oxaxis #Otime 0 10 0\n#Oyaxis 0 y 0 1 2 1 0 0 0\n");
    EXPECT_GE(ExperimentFile(*model).OpenExperimentFile(M(folder + "/base.p"), 1, 1), 0);
    EXPECT_EQ(gain, 7.5);
    // Opening the old form leaves the model without an experiment file name.
    EXPECT_TRUE(model->GetExperimentFileName().IsEmpty());
    // Without an extension of its own the name gives no siblings (the dot of
    // the folder is none).
    write("base", "v 3.6 h h h\n#DParam\nk 1.5\n#DIncond\n");
    // The result is -1 although the parameters have already been taken over: gain becomes 1.5
    // before the search for the siblings gives up with the logged message.
    EXPECT_EQ(ExperimentFile(*model).OpenExperimentFile(M(folder + "/base"), 1, 1), -1);
    EXPECT_EQ(gain, 1.5);
    EXPECT_TRUE(Logged(L"Strange filename"));
}

}  // namespace
