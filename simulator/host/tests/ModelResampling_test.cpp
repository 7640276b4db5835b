// Resampling of stored runs: the sample positions of grids and ranges, the
// model's resampling of every logged variable compared with numpy.interp,
// the cancelled and refused cases, and the resample dialog's fields and
// checks through the UI driver.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "dialogs/ResampleDialog.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/Resampling.h"
#include "model/Variable.h"
#include "platform/uidriver.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"
#include "testing/RunPython.h"
#include "testing/ScriptedUiDriver.h"
#include "testing/TempDir.h"

namespace {

namespace user = platform::user;

// Builds each value as first + i * step instead of adding up steps, so rounding does not pile up
// along the grid. A count of 0 gives an empty vector.
std::vector<double> Grid(double first, double step, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(first + i * step);
    return out;
}

// Copies the times into the array type that ComputeResamplePositions takes and its answer back
// into a vector. The results are not times but fractional indices into the given samples: with
// samples every 0.5, a time of 0.25 lies halfway between samples 0 and 1 and comes back as 0.5.
std::vector<double> Positions(const std::vector<double>& given, double step, double start, double finish) {
    MyArray<double> times, positions;
    for (double t : given) times.Add(t);
    ComputeResamplePositions(times, positions, step, start, finish);
    std::vector<double> out;
    for (int i = 0; i < positions.GetCount(); ++i) out.push_back(positions[i]);
    return out;
}

TEST(ResamplePositions, GridsAndRangesOfAStoredRun) {
    // Samples lie every 0.5 and the grid steps by 1, so each grid point falls on every second
    // sample. The positions are 0, 2, ... 20, and the last of them is the finish at time 10.
    std::vector<double> evens;
    for (int i = 0; i <= 20; i += 2) evens.push_back(i);
    struct Case {
        const char* what;
        std::vector<double> times;
        // A step above 0 lays a grid from start to finish. A step of 0 takes the stored samples
        // inside the range, so with samples every 0.25 the range 0.3 to 0.8 gives indices 1, 2 and
        // 3, the times 0.25, 0.5 and 0.75.
        double step, start, finish;
        std::vector<double> expected;
    };
    // Time 2 is stored at indices 2 and 3, as a jump in a run would be. The grid point at 2 has to
    // land on index 3, the later copy, and no position may fall between the two.
    const std::vector<double> doubled = {0.0, 1.0, 2.0, 2.0, 3.0, 4.0};
    // The last sample, at time 3, lies 5e-14 beyond the finish of its case and must still be
    // taken, so a rounding error in the finish does not drop the end point.
    const std::vector<double> nearEnd = Grid(0.0, 1.0, 4);
    const Case cases[] = {
        {"0..10 by 1 over samples every 0.5 keeps the finish", Grid(0.0, 0.5, 21), 1.0, 0.0, 10.0, evens},
        {"a start between samples", Grid(0.0, 0.5, 5), 1.0, 0.25, 2.0, {0.5, 2.5}},
        {"a range cut keeps the sample before the start", Grid(0.0, 0.25, 5), 0.0, 0.3, 0.8, {1, 2, 3}},
        {"a time stored twice is never crossed", doubled, 1.0, 0.0, 4.0, {0, 1, 3, 4, 5}},
        {"a finish 5e-14 below the last sample", nearEnd, 0.0, 0.0, 3.0 - 5e-14, {0, 1, 2, 3}},
        {"a start after every sample", Grid(0.0, 1.0, 3), 1.0, 5.0, 6.0, {}},
        {"no samples", {}, 1.0, 0.0, 1.0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = Positions(c.times, c.step, c.start, c.finish);
        // A fatal check, since the loop below indexes both vectors by the size of the result.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << c.what << " " << i;
    }
}

// A model whose plot data hold one run of time, a sine and a cosine every
// 0.05 s over 0..2, and a variable of another length.
class Resampling : public ::testing::Test {
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use the model and
    // the handle without checking them again.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        handle = model->GetPlotManagerIndex();
        // The plot manager is given the addresses of the fixture's members. Each store call below
        // records what they hold at that moment, so they have to be set before it.
        PlotManagerRegisterVariable(handle, L"time", &t, 1.0);
        PlotManagerRegisterVariable(handle, L"s", &s, 1.0);
        PlotManagerRegisterVariable(handle, L"c", &c, 1.0);
        PlotManagerCreateNewRun(handle);
        // The 41 points are i * 0.05 for i from 0 to 40, which puts the last one at time 2.
        for (int i = 0; i <= 40; ++i) {
            t = i * 0.05;
            s = std::sin(3.0 * t);
            c = std::cos(2.0 * t);
            PlotManagerStoreOutputPoint(handle);
        }
        // Registered only after the points were stored, so this variable has no values in the run
        // while the other three have 41 each.
        PlotManagerRegisterVariable(handle, L"other", &other, 1.0);
    }
    // Run number 0 is the newest run, so after a resampling that adds a run this reads the
    // resampled values. The first call passes no buffer and only asks for the count, and the
    // second fills a vector of that size. A count of zero or less gives an empty vector.
    std::vector<double> Newest(const wchar_t* name) {
        const int count = PlotManagerGetVariableDataRunValues(handle, name, 0, nullptr, 0);
        std::vector<double> values(count > 0 ? count : 0);
        PlotManagerGetVariableDataRunValues(handle, name, 0, values.data(), count);
        return values;
    }
    // The dialog answered: the fields typed, then OK or Cancel.
    static platform::ScriptedUiDriver::Step Type(int id, const wchar_t* text) {
        // The id and the pointer are captured by value because the step runs later, inside the
        // dialog. The text itself is not copied, so it has to outlive the driver, as a string
        // literal does.
        return [id, text](HWND d) { EXPECT_TRUE(user::SetText(d, id, text)); };
    }

    // Declared before the model holder and therefore destroyed after it, so the holder lets go of
    // the model while the host still exists.
    host::HostModel host{L"resampling"};
    ModelHolder model;
    int handle = -1;
    double t = 0, s = 0, c = 0, other = 0;
};

TEST_F(Resampling, EveryLoggedVariableMatchesNumpyOnTheGrid) {
    const std::vector<double> times = Newest(L"time"), sine = Newest(L"s"), cosine = Newest(L"c");
    ASSERT_EQ(times.size(), 41u);
    const int runs = PlotManagerGetVariableDataRunCount(handle, L"s");
    platform::ScriptedUiDriver driver;
    // The steps run in order once the dialog is up. The first reads the values the dialog
    // proposes, so it has to come before the typing: the range is 0 to 2, and a thousandth of it
    // is 0.002.
    driver.Dialog(L"Resample Properties",
                  {[](HWND d) {
                       EXPECT_EQ(user::Text(d, CResampleDialog::kSampleTime), L"0.002") << "a thousandth of the range";
                       EXPECT_EQ(user::Text(d, CResampleDialog::kFinish), L"2");
                   },
                   Type(CResampleDialog::kSampleTime, L"0.1"), Type(CResampleDialog::kStart, L"0.03"),
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    {
        // The driver answers dialogs only while this scope lives, and the call that opens the
        // dialog has to be made inside it.
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(model->ResampleData(), 1);
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(handle, L"s"), runs + 1) << "added as a new run";
    const std::vector<double> grid = Newest(L"time");
    // The grid starts at 0.03 and steps by 0.1, so its twentieth point is 0.03 + 19 * 0.1 = 1.93.
    // The next would be 2.03, past the finish at 2.
    ASSERT_EQ(grid.size(), 20u) << "0.03, 0.13, ... 1.93";
    testing_support::TempDir dir;
    const std::string path = dir.file("data.txt");
    {
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // Seventeen significant digits bring a double back unchanged, so numpy interpolates
        // between exactly the stored values and the tolerance of 1e-12 below is not spent on the
        // text file.
        for (size_t i = 0; i < times.size(); ++i) std::fprintf(file, "%.17g %.17g %.17g\n", times[i], sine[i], cosine[i]);
        // Closing writes out the buffered lines, which has to happen before Python opens the file.
        std::fclose(file);
    }
    // numpy.interp interpolates linearly between neighbouring samples, so agreement to 1e-12 also
    // shows that the model interpolates linearly.
    const std::string out = RunPython(
        "import numpy as np,sys\n"
        "t,s,c=np.loadtxt(sys.argv[1],unpack=True)\n"
        "g=0.03+0.1*np.arange(20)\n"
        "for a,b,d in zip(g,np.interp(g,t,s),np.interp(g,t,c)): print(repr(a),repr(b),repr(d))",
        path);
    std::istringstream lines(out);
    const std::vector<double> newSine = Newest(L"s"), newCosine = Newest(L"c");
    for (size_t i = 0; i < grid.size(); ++i) {
        double a = 0, b = 0, d = 0;
        // Stops at the first row that cannot be read and prints the whole output, so an error in
        // the script shows up as itself and not as a row of wrong numbers.
        ASSERT_TRUE(lines >> a >> b >> d) << out;
        EXPECT_NEAR(grid[i], a, 1e-12);
        EXPECT_NEAR(newSine[i], b, 1e-12);
        EXPECT_NEAR(newCosine[i], d, 1e-12);
    }
    EXPECT_TRUE(Newest(L"other").empty()) << "a run of another length is left alone";
}

TEST_F(Resampling, ReplacingKeepsTheRunCountAndACancelChangesNothing) {
    const int runs = PlotManagerGetVariableDataRunCount(handle, L"s");
    platform::ScriptedUiDriver driver;
    // The two dialogs are answered in the order they open: the first ResampleData call gets the
    // cancel, the second the replacement.
    driver.Dialog(L"Resample Properties", {[](HWND d) { EXPECT_TRUE(user::Click(d, IDCANCEL)); }})
        .Dialog(L"Resample Properties",
                {[](HWND d) { EXPECT_TRUE(user::Click(d, CResampleDialog::kReplaceRun)); },
                 [](HWND d) { EXPECT_TRUE(user::Click(d, CResampleDialog::kResample)); },  // the range only
                 Type(CResampleDialog::kStart, L"0.5"), Type(CResampleDialog::kFinish, L"1"),
                 [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    platform::UiDriverScope scope(&driver);
    // ResampleData answers 0 when nothing was changed and 1 when the run was resampled.
    EXPECT_EQ(model->ResampleData(), 0);
    EXPECT_EQ(Newest(L"time").size(), 41u);
    EXPECT_EQ(model->ResampleData(), 1);
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(handle, L"s"), runs);
    const std::vector<double> cut = Newest(L"time");
    // With the grid switched off the stored samples are kept as they are. Start 0.5 is sample 10
    // and finish 1 is sample 20, which makes 11. A start that falls on a sample has that sample as
    // its first.
    ASSERT_EQ(cut.size(), 11u) << "0.5 .. 1 and the sample before";
    EXPECT_NEAR(cut.front(), 0.5, 1e-12);
    EXPECT_NEAR(cut.back(), 1.0, 1e-12);
}

TEST_F(Resampling, ALargeGridIsAskedForAndANoChangesNothing) {
    platform::ScriptedUiDriver driver;
    // The range of 2 divided by 0.000001 is 2000000 steps, so the question has to name 2000001
    // samples.
    driver.Dialog(L"Resample Properties", {Type(CResampleDialog::kSampleTime, L"0.000001"),
                                           [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .MessageBox(IDNO);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(model->ResampleData(), 0);
    }
    EXPECT_TRUE(driver.Finished());
    // Stays false when no message box came up at all, so a missing question fails the test as well
    // as a wrong text.
    bool asked = false;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox)
            asked = event.text.find(L"is 2000001, which is rather large") != std::wstring::npos &&
                    event.caption == L"Veltra Question";
    EXPECT_TRUE(asked);
    EXPECT_EQ(Newest(L"time").size(), 41u);
}

// The count asked about is trunc(range / step) + 1: half a step short of a
// million and one samples is a million and asks nothing, and a count beyond
// an int is shown with all its digits.
TEST_F(Resampling, TheLargeGridQuestionCountsWholeSteps) {
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Resample Properties", {Type(CResampleDialog::kSampleTime, L"1e-12"),
                                           [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .MessageBox(IDNO)
        .Dialog(L"Resample Properties", {Type(CResampleDialog::kSampleTime, L"0.000002000001"),
                                         [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    platform::UiDriverScope scope(&driver);
    // Reads the driver's events afresh on each call, so the same lambda counts the questions after
    // the first resampling and again after the second.
    auto questions = [&] {
        std::vector<std::wstring> texts;
        for (const platform::UiEvent& event : driver.Events())
            if (event.kind == platform::UiEvent::Kind::MessageBox) texts.push_back(event.text);
        return texts;
    };
    EXPECT_EQ(model->ResampleData(), 0);
    // Fatal, because the next line reads the first question.
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_NE(questions()[0].find(L"is 2000000000001, which is rather large"), std::wstring::npos) << questions()[0];
    EXPECT_EQ(model->ResampleData(), 1);
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(questions().size(), 1u) << "2 / 0.000002000001 = 999999.5 steps: no second question";
    EXPECT_EQ(Newest(L"time").size(), 1000000u);
}

// A grid of more samples than a curve can hold, continued at the question,
// is refused with a message that says why; the runs stay as they were (the
// grid was walked step by step, adding nothing once the array was full).
TEST_F(Resampling, AGridBeyondWhatACurveHoldsIsRefusedAfterTheQuestion) {
    const int runs = PlotManagerGetVariableDataRunCount(handle, L"s");
    platform::ScriptedUiDriver driver;
    // Yes at the question lets the resampling go on, and the second box is the refusal, which only
    // needs to be closed.
    driver.Dialog(L"Resample Properties", {Type(CResampleDialog::kSampleTime, L"1e-12"),
                                           [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }})
        .MessageBox(IDYES)
        .MessageBox(IDOK);
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(model->ResampleData(), 0);
    }
    EXPECT_TRUE(driver.Finished());
    std::vector<platform::UiEvent> boxes;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) boxes.push_back(event);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, L"Veltra Error");
    EXPECT_NE(boxes[1].text.find(L"is 2000000000001, more than a curve can hold"), std::wstring::npos)
        << boxes[1].text;
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(handle, L"s"), runs);
    EXPECT_EQ(Newest(L"time").size(), 41u);
    EXPECT_EQ(Newest(L"s").size(), 41u);
}

// A range that the dialog accepts but that holds no sample after its start
// (it starts at the last sample and ends less than 1e-14 past it) gives no
// positions: the runs stay as they were, where replacing them with no
// positions emptied every curve.
TEST_F(Resampling, ARangeWithoutSamplesChangesNothing) {
    const int runs = PlotManagerGetVariableDataRunCount(handle, L"s");
    platform::ScriptedUiDriver driver;
    // Replacing is chosen here because it would overwrite the stored run. The run count would be
    // the same even then, so the sizes of the curves are checked below as well.
    driver.Dialog(L"Resample Properties",
                  {[](HWND d) { EXPECT_TRUE(user::Click(d, CResampleDialog::kReplaceRun)); },
                   Type(CResampleDialog::kStart, L"2"), Type(CResampleDialog::kFinish, L"2.000000000000005"),
                   [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(model->ResampleData(), 0);
    }
    EXPECT_TRUE(driver.Finished());
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(handle, L"s"), runs);
    EXPECT_EQ(Newest(L"time").size(), 41u);
    EXPECT_EQ(Newest(L"s").size(), 41u);
}

// Times logged in seconds and shown in minutes: the dialog offers the range
// and the sample time in minutes, and a grid typed in minutes lands on the
// stored seconds.
TEST_F(Resampling, TheDialogGivesTheTimesInTheTimeVariablesDisplayUnit) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    units.SetComputeOnlyInSI(1);
    Variable* time = model->Variables().FindVariable(MyString(L"time"), nullptr, nullptr, 1);
    ASSERT_NE(time, nullptr);
    // The stored numbers count as seconds and only their display changes to minutes, so the 41
    // logged values stay as they are.
    time->SetUnit(units.FindUnitBySymbol(MyString(L"s")));
    time->SetShowUnit(units.FindUnitBySymbol(MyString(L"min")));
    platform::ScriptedUiDriver driver;
    driver.Dialog(L"Resample Properties",
                  {[](HWND d) {
                       // The finish of 2 s is 2 / 60 = 0.0333333333333333 min. The proposed sample
                       // time is a thousandth of that, 3.33e-05, shown with three digits.
                       EXPECT_EQ(user::Text(d, CResampleDialog::kFinish), L"0.0333333333333333");
                       EXPECT_EQ(user::Text(d, CResampleDialog::kSampleTime), L"3.33e-05");
                   },
                   Type(CResampleDialog::kSampleTime, L"0.005"), [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); }});
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(model->ResampleData(), 1);
    }
    EXPECT_TRUE(driver.Finished());
    const std::vector<double> grid = Newest(L"time");
    // A step of 0.005 min is 0.3 s. Six such steps reach 1.8 s and a seventh would pass 2 s, so
    // there are seven points with the start.
    ASSERT_EQ(grid.size(), 7u) << "0, 0.3, ... 1.8 s";
    EXPECT_NEAR(grid[1], 0.3, 1e-12);
}

TEST_F(Resampling, AModelWithoutSamplesLogsItAndShowsNoDialog) {
    host::HostModel empty{L"empty"};
    ModelHolder bare = GetModelFromIndex(empty.Index());
    const int plots = bare->GetPlotManagerIndex();
    double time = 0;
    PlotManagerRegisterVariable(plots, L"time", &time, 1.0);
    // The run exists but no point is ever stored in it, so there is no time range a dialog could
    // offer.
    PlotManagerCreateNewRun(plots);
    // No dialog is scripted, and the empty event list at the end shows that none came up.
    platform::ScriptedUiDriver driver;
    platform::UiDriverScope scope(&driver);
    // The count is taken first and compared as a difference, so errors logged earlier do not
    // matter.
    const int errors = bare->GetLog().GetErrorCount();
    EXPECT_EQ(bare->ResampleData(), 0);
    EXPECT_EQ(bare->GetLog().GetErrorCount(), errors + 1);
    EXPECT_TRUE(driver.Events().empty());
}

TEST(ResampleDialog, TheSamplingFieldsFollowEachOtherAndOKChecksTheRange) {
    platform::ScriptedUiDriver driver;
    std::vector<std::wstring> shown;
    // Sets the text and then sends the notification that leaving the field would give. This is
    // what makes the dialog work out the other sampling fields from the one just typed.
    auto type = [](int id, const wchar_t* text) {
        return [id, text](HWND d) {
            EXPECT_TRUE(user::SetText(d, id, text));
            SendMessageW(d, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(d, id)));
        };
    };
    // The id is captured by value because it is a parameter of the outer lambda, gone by the time
    // the step runs. The list is shared by reference so that all steps add to the same one.
    auto record = [&](int id) { return [&shown, id](HWND d) { shown.push_back(user::Text(d, id)); }; };
    auto ok = [](HWND d) { EXPECT_TRUE(user::Click(d, IDOK)); };
    // OK is pressed five times. The first four are each refused with a message box and leave the
    // dialog open, so a single DoModal covers them all: sample time 0, start -1, start and finish
    // both 2, and a finish 2e-14 past the limit. The full range button then puts 0 and 10 back
    // before the last attempt.
    driver.Dialog(L"Resample Properties",
                  {type(CResampleDialog::kFrequency, L"50"), record(CResampleDialog::kSampleTime),
                   record(CResampleDialog::kOmega),
                   type(CResampleDialog::kFrequency, L"0"), record(CResampleDialog::kSampleTime),
                   record(CResampleDialog::kOmega), ok,
                   type(CResampleDialog::kSampleTime, L"0.5"),
                   [](HWND d) { EXPECT_TRUE(user::SetText(d, CResampleDialog::kStart, L"-1")); }, ok,
                   [](HWND d) {
                       EXPECT_TRUE(user::SetText(d, CResampleDialog::kStart, L"2"));
                       EXPECT_TRUE(user::SetText(d, CResampleDialog::kFinish, L"2"));
                   },
                   ok,
                   [](HWND d) { EXPECT_TRUE(user::SetText(d, CResampleDialog::kFinish, L"10.00000000000002")); }, ok,
                   [](HWND d) { EXPECT_TRUE(user::Click(d, CResampleDialog::kFullRange)); },
                   record(CResampleDialog::kStart), record(CResampleDialog::kFinish),
                   [](HWND d) {
                       EXPECT_TRUE(user::Click(d, CResampleDialog::kResample));
                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, CResampleDialog::kSampleTime)));
                       EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, CResampleDialog::kFrequencyLabel)));
                       EXPECT_TRUE(IsWindowEnabled(GetDlgItem(d, CResampleDialog::kOmega)));
                   },
                   [](HWND d) { EXPECT_TRUE(user::SetText(d, CResampleDialog::kFinish, L"10.000000000000001")); }, ok})
        .MessageBox(IDOK)
        .MessageBox(IDOK)
        .MessageBox(IDOK)
        .MessageBox(IDOK);
    CResampleDialog dialog;
    // The limits have to be set before DoModal. The range checks and their messages use them, and
    // the full range button writes them into the fields.
    dialog.lowestStart = 0.0;
    dialog.highestFinish = 10.0;
    dialog.finishTime = 10.0;
    {
        platform::UiDriverScope scope(&driver);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_TRUE(driver.Finished());
    // A frequency of 50 gives a sample time of 1 / 50 = 0.02. The next value is 100 times pi in
    // single precision, 3.14159274101257, where double precision would give 314.159265358979. A
    // frequency of 0 gives 0 in both fields instead of a division by zero.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"0.02", L"314.159274101257", L"0", L"0", L"0", L"10"}));
    std::vector<std::wstring> messages;
    for (const platform::UiEvent& event : driver.Events())
        if (event.kind == platform::UiEvent::Kind::MessageBox) messages.push_back(event.text);
    // One message for each refused OK, in the order of the attempts, so every OK reports just one
    // problem.
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"Sample Time should be larger than zero",
                                                   L"Start Time should be at least 0",
                                                   L"Finish Time should be larger than the Start Time",
                                                   L"Finish Time should be 10 or smaller"}));
    EXPECT_EQ(dialog.resample, 0);
    EXPECT_DOUBLE_EQ(dialog.finishTime, 10.000000000000001) << "within 1e-14 of the last time";
}

}  // namespace
