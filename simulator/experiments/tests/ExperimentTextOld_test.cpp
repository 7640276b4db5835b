// The oldest experiment form's plot (".u") and multiple-run (".mr") files:
// fixtures that load, and damaged ones that change nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "experiments/ExperimentFile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "multirun/MultipleRun.h"
#include "platform/text.h"
#include "plot/PlotManagerTable.h"
#include "testing/TempDir.h"

namespace {

using testing_support::TempDir;

// The model knows two names, the parameter "k" and the variable "y". Each name in a test file is
// resolved against these, so "missing", "gone" and "nothere" stand for names it lacks. A new
// TempDir and model are made for each test, but cases looped inside one test share them.
class OldExperimentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        model->Variables().AddVariable(MyString(L"k"), 'P', 0, 0, &k, MyString(L""), MyString(L""));
        model->Variables().AddVariable(MyString(L"y"), 'V', 0, 0, &y, MyString(L""), MyString(L""));
        // Settings() follows this pointer without a check, so the tests must not start without a
        // multiple run.
        ASSERT_TRUE(model->GetMultipleRun());
    }
    // Writes the text into the temporary folder and returns the wide path the readers take. A name
    // used again replaces the earlier file.
    MyString File(const std::string& name, const std::string& text) {
        return MyString(platform::Utf8ToWide(dir.write(name, text)).c_str());
    }
    // Counts by asking for the plots at 0, 1, 2 and so on until the id is negative, so the result
    // is also the position the next new plot will get.
    int GraphPlotCount() {
        int n = 0;
        while (PlotManagerGetNthGraphPlotId(model->GetPlotManagerIndex(), n) >= 0) ++n;
        return n;
    }
    bool Logged(const std::wstring& part) {
        // Entries reach LogLines through the notification queue; without the pump, one just logged
        // could still be missing. The search covers the whole log since the model was made.
        host.Notify().Pump();
        for (const std::wstring& line : host.LogLines())
            if (line.find(part) != std::wstring::npos) return true;
        return false;
    }
    MulrunSettings& Settings() { return *model->GetMultipleRun()->GetSettings(); }

    TempDir dir;
    host::HostModel host{L"old"};
    ModelHolder model;
    double k = 2.0;
    double y = 0.0;
};

TEST_F(OldExperimentFiles, APlotFileGivesOneGraphPlotWithACurvePerEntry) {
    // Positions count from 0, so the count taken here is the position of the first plot read
    // below; the later files land at before + 1 and before + 2.
    const int before = GraphPlotCount();
    // Four heading words come first, then the X section with the time, then three entries. The
    // third names a data file and an unknown variable, so it logs two messages and yields no
    // curve, while the plot is still made with the other two.
    const int id = ExperimentFile(*model).ReadOldPlotSpecs(File("a.u",
                                                "plot file of one\n#Oxaxis #Otime 0 10 0\n"
                                                "#Oyaxis 0 y 0 1 2 1 0 0 0\n"
                                                "#Oyaxis 0 k -1 1 3 1 0 0 1 label Caption_word\n"
                                                "#Oyaxis data.txt missing 0 1 1 1 0 0 0\n"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(before + 1, GraphPlotCount());
    // The entry whose variable the model lacks gives no curve.
    const int handle = model->GetPlotManagerIndex();
    EXPECT_EQ(2, PlotManagerGetGraphPlotCurveCount(handle, before));
    wchar_t name[64] = {};
    // The last two indices before the buffer are the curve and the axis: axis 0 of curve 0 gives
    // "time", axis 1 gives "y". The X section is written once and serves each curve.
    ASSERT_EQ(1, PlotManagerGetCurveVariableName(handle, before, 0, 0, name, 64));
    EXPECT_STREQ(L"time", name);
    ASSERT_EQ(1, PlotManagerGetCurveVariableName(handle, before, 0, 1, name, 64));
    EXPECT_STREQ(L"y", name);
    ASSERT_EQ(1, PlotManagerGetCurveVariableName(handle, before, 1, 1, name, 64));
    EXPECT_STREQ(L"k", name);
    EXPECT_TRUE(Logged(L"Reading from file not supported for old style experiments"));
    EXPECT_TRUE(Logged(L"Plot Variable : missing not in model"));
    // Three entries, the file ending right after the third: three curves.
    ASSERT_GT(ExperimentFile(*model).ReadOldPlotSpecs(File("c.u", "a b c d #Oxaxis #Otime 0 1 0 #Oyaxis 0 y 0 1 2 1 0 0 0 "
                                                  "#Oyaxis 0 k 0 1 2 1 0 0 0 #Oyaxis 0 y 0 1 2 1 0 0 0")),
              0);
    EXPECT_EQ(3, PlotManagerGetGraphPlotCurveCount(handle, before + 1));
    // An X section alone gives one curve, bound to the model's variable.
    const int alone = ExperimentFile(*model).ReadOldPlotSpecs(File("b.u", "a b c d #Oxaxis y 0 1 0\n"));
    ASSERT_GT(alone, 0);
    EXPECT_EQ(1, PlotManagerGetGraphPlotCurveCount(handle, before + 2));
}

TEST_F(OldExperimentFiles, ADamagedPlotFileMakesNoPlot) {
    struct Case {
        const char* name;
        std::string text;
        const wchar_t* logged;
    };
    // Each text breaks at one place, and the message names the section being read there. In the
    // fourth case the first entry is complete and only the words after it are wrong, yet the whole
    // file is refused instead of yielding a plot with one curve.
    const std::vector<Case> cases = {
        {"no x-axis mark", "a b c d #Oyaxis #Otime 0 1 0\n", L"Error reading x-axis values"},
        {"cut in the x-axis section", "a b c d #Oxaxis #Otime 0", L"Error reading x-axis values"},
        {"cut in an entry", "a b c d #Oxaxis #Otime 0 1 0 #Oyaxis 0 y 0 1 2", L"Error reading y-axis values"},
        {"a word where an entry starts", "a b c d #Oxaxis #Otime 0 1 0 #Oyaxis 0 y 0 1 2 1 0 0 0 cap other",
         L"Error reading y-axis values"},
        {"an x variable the model lacks", "a b c d #Oxaxis nothere 0 1 0\n", L"Variable not in model"},
        {"a number that is not one", "a b c d #Oxaxis #Otime zero 1 0\n", L"Error reading x-axis values"},
        {"a word too long", "a b c d #Oxaxis " + std::string(300, 'x') + " 0 1 0\n", L"Error reading x-axis values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted anew for each case and compared after the read: a failing read must not leave a
        // half-built plot behind.
        const int before = GraphPlotCount();
        EXPECT_EQ(-1, ExperimentFile(*model).ReadOldPlotSpecs(File("d.u", c.text)));
        EXPECT_EQ(before, GraphPlotCount());
        EXPECT_TRUE(Logged(c.logged));
    }
    // This path was never written, so the read fails on opening, with the same -1 as a damaged
    // file.
    EXPECT_EQ(-1, ExperimentFile(*model).ReadOldPlotSpecs(MyString(platform::Utf8ToWide(dir.file("missing.u")).c_str())));
    EXPECT_TRUE(Logged(L"Error opening file"));
}

TEST_F(OldExperimentFiles, AMultipleRunFileGivesItsSettings) {
    // After four heading words, "5 1 ignored 2" gives 5 steps, the copy flag 1, a word passed over
    // and two variable lines. "gone" is not in the model and is dropped, but its line still has to
    // be counted and read, or the optimisation part would start at the wrong word.
    ASSERT_EQ(1, ExperimentFile(*model).ReadOldMultipleRunSpecs(File("a.mr",
                                                     "mr file header words\n5 1 ignored 2\n"
                                                     "k 0 0 1 5 linear\ngone 0 0 0 1 linear\n"
                                                     "1 0 0 y\n0.01 2 9\n")));
    MulrunSettings& s = Settings();
    EXPECT_EQ(5, s.Steps);
    EXPECT_EQ(1, s.CopyFromStates);
    ASSERT_EQ(1, s.GetVariableCount());
    EXPECT_STREQ(L"k", s.GetVariable(0)->Name.Text());
    EXPECT_EQ(1.0, s.GetVariable(0)->Minimum);
    EXPECT_EQ(5.0, s.GetVariable(0)->Maximum);
    // The four numbers after "k" are 0 0 1 5: the last two are the range, 1 to 5, and the word
    // "linear" becomes method 1.
    EXPECT_EQ(1, s.GetVariable(0)->SweepMethod);
    EXPECT_STREQ(L"y", s.OptimizationVariable.Text());
    EXPECT_EQ(0.01, s.Tolerance);
    EXPECT_EQ(3, s.RunType);
    // The last number of the file is 9, which ends up as method 0; the 4 in the third file below
    // is kept as it is.
    EXPECT_EQ(0, s.OptimizationMethod);
    EXPECT_EQ(1, s.Minimize);

    // Without the optimisation part; a method word other than "linear".
    ASSERT_EQ(1, ExperimentFile(*model).ReadOldMultipleRunSpecs(File("b.mr", "h e a d 3 0 x 1\nk 0 0 1 2 Linear\n")));
    EXPECT_EQ(3, Settings().Steps);
    EXPECT_EQ(0, Settings().RunType);
    ASSERT_EQ(1, Settings().GetVariableCount());
    EXPECT_EQ(0, Settings().GetVariable(0)->SweepMethod);

    ASSERT_EQ(1, ExperimentFile(*model).ReadOldMultipleRunSpecs(File("c.mr", "h e a d 3 0 x 0\n1 1 1 y\n1e-3 5 4\n")));
    EXPECT_EQ(0, Settings().RunType);
    EXPECT_EQ(4, Settings().OptimizationMethod);
}

TEST_F(OldExperimentFiles, ADamagedMultipleRunFileChangesNothing) {
    // A successful read sets this flag to 1. Starting from 0 makes it visible if a failing read
    // gets as far as touching it.
    Settings().Minimize = 0;
    // In the first text the head announces two variables and only one line follows; in the second,
    // the line for "k" ends before its upper bound. The fifth is complete up to the method, and
    // still none of its values may be taken over.
    const std::vector<std::string> damaged = {
        "h e a d 5 1 x 2\nk 0 0 1 5 linear\n",                 // a variable line missing
        "h e a d 5 1 x 1\nk 0 0 1\n",                          // a variable line cut short
        "h e a d 5 1 x 1\nk 0 0 one 5 linear\n",               // a number that is not one
        "h e a d 5 1 x 1\nk 0 0 1 5 linear\n1 0 y\n",          // an optimisation line cut short
        "h e a d 5 1 x 1\nk 0 0 1 5 linear\n1 0 0 y\n0.01 2",  // the file ends before the method
        "h e a d 5",                                            // cut in the head
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        EXPECT_EQ(0, ExperimentFile(*model).ReadOldMultipleRunSpecs(File("d.mr", text)));
        // The head of each text says 5 steps, so 10, the value the settings had before, shows that
        // the numbers read were not applied. The loop uses one model throughout, so a leftover
        // from one text would also fail the next.
        EXPECT_EQ(10, Settings().Steps);
        EXPECT_EQ(0, Settings().GetVariableCount());
        EXPECT_EQ(0, Settings().Minimize);
    }
    // A missing file is no error: only the minimise flag is set.
    EXPECT_EQ(1, ExperimentFile(*model).ReadOldMultipleRunSpecs(MyString(platform::Utf8ToWide(dir.file("none.mr")).c_str())));
    EXPECT_EQ(1, Settings().Minimize);
    EXPECT_EQ(10, Settings().Steps);
}

}  // namespace
