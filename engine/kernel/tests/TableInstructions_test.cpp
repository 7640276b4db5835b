/*
 * Runs the table and input-signal instructions on real files in a temporary folder that serves as
 * the model's folder. A test gives AddDynamicInstruction the addresses of its own destination and
 * operand, executes the instruction it gets back and reads the result from the destination.
 * Success shows as a return value of the instruction's index plus one; a failed lookup returns 0,
 * reports error texts and sets the simulator's finish request. The readers behind the instructions
 * are shared through the simulator, which the tests check by comparing pointers.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "testing/TestData.h"
#include "testing/engine/EngineTestSupport.h"
#include "engine/ContinuousSystem.h"
#include "engine/TableInstructions.h"
#include "foundation/TableFile.h"
#include "platform/text.h"
#include "testing/TempDir.h"

// Fixtures (data/): lookup_table.txt holds y = x (x + 1) at x = 0 .. 4;
// input_signal.txt holds a = t^2 and b = 10 + 10 t at t = 0 .. 4;
// input_signal_other.txt holds other values under the same layout.

namespace {

std::string Fixture(const std::string& name) {
    return testing_support::TestDataFile(__FILE__, name);
}

std::wstring Wide(const std::string& text) {
    return platform::Utf8ToWide(text);
}

} // namespace

class TableInstructions : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // input_signal_other.txt is not copied; the one test that needs it places it in a second
        // folder itself.
        for (const char* name : {"lookup_table.txt", "input_signal.txt"})
            std::filesystem::copy_file(Fixture(name), modelFolder.file(name));
        // No model.vmx is written here: the name only tells the simulator in which folder a bare
        // name such as lookup_table.txt is to be found.
        sim.SetModelFileName(Wide(modelFolder.file("model.vmx")).c_str());
        sim.initialEvaluationPending = 0;
        sim.majorStep = 1;
    }
    void TearDown() override {
        // Clean runs while modelFolder still exists, since the member is destroyed only with the
        // fixture object, after TearDown.
        sim.Clean();
        EngineTest::TearDown();
    }
    // Operands are passed as double pointers, so a file name travels as the values pointer of a
    // string constant.
    double* Text(const std::string& text) { return sim.AddStringConstant(Wide(text).c_str())->values; }

    testing_support::TempDir modelFolder;
};

TEST_F(TableInstructions, TabLooksUpColumnOneNextToTheModel) {
    struct Case {
        double x, expected;
    };
    // Between rows the lookup is linear: x = 3.5 lies between 12 and 20 and gives 16. Outside the
    // table the nearest two rows are extended: at x = -1 the slope 2 gives -2, and at x = 5 the
    // last slope, 20 - 12 = 8, gives 20 + 8 = 28.
    const Case cases[] = {
        {0.5, 1}, {2, 6}, {3.5, 16}, {-1, -2} /* below the table: rows 0 and 1 */, {5, 28} /* beyond */,
    };
    double y = 0, x = 0;
    // The last argument is the line reported with an error; FailedLookupsStopTheRun passes 11 and
    // reads 11 back.
    Instruction* tab = sim.AddDynamicInstruction(L"tab", &y, Text("lookup_table.txt"), &x, 3);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(sim.tables.GetCount(), 1);
    for (const Case& c : cases) {
        // The instruction reads x through its address, so a new value takes effect without
        // building the instruction again.
        x = c.x;
        EXPECT_EQ(tab->ExecuteChecked(&sim), tab->index + 1) << c.x;
        EXPECT_NEAR(y, c.expected, 1e-12) << c.x;
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(TableInstructions, InpReadsAColumnAtTheCurrentTime) {
    struct Case {
        double time, column, expected;
    };
    // The expected values are linear between rows, not the underlying square: at t = 1.5, column a
    // gives (1 + 4) / 2 = 2.5, not 2.25.
    const Case cases[] = {
        {1.5, 1, 2.5}, {1.5, 1.9, 2.5}, // the column is truncated
        {2.5, 0, 2.5},                  // column 0 is the time itself
        {2.5, 2, 35},  {0.5, 2, 15},    // back before the last lookup
    };
    double y = 0, column = 1;
    Instruction* inp = sim.AddDynamicInstruction(L"inp", &y, Text("input_signal.txt"), &column, 4);
    ASSERT_NE(inp, nullptr);
    EXPECT_EQ(sim.inputs.GetCount(), 1);
    for (const Case& c : cases) {
        sim.time = c.time;
        column = c.column;
        EXPECT_EQ(inp->ExecuteChecked(&sim), inp->index + 1);
        EXPECT_NEAR(y, c.expected, 1e-12) << c.time << " " << c.column;
    }
}

TEST_F(TableInstructions, InpPrefersTheModelsFolderToAnAbsoluteName) {
    // An absolute name whose file also lies, under that name, next to the
    // model: the model's file is read. A "tab" with the same absolute name
    // reads the file it names.
    testing_support::TempDir elsewhere;
    const std::string absolute = elsewhere.file("input_signal.txt");
    std::filesystem::copy_file(Fixture("input_signal_other.txt"), absolute);
    double y = 0, column = 1, x = 1;
    Instruction* inp = sim.AddDynamicInstruction(L"inp", &y, Text(absolute), &column, 4);
    sim.time = 1;
    ASSERT_EQ(inp->ExecuteChecked(&sim), inp->index + 1);
    // The model folder's copy has a = 1 at t = 1, while the file at the absolute name holds 101
    // there, so the value tells which file was read.
    EXPECT_EQ(y, 1);
    Instruction* tab = sim.AddDynamicInstruction(L"tab", &y, Text(absolute), &x, 5);
    ASSERT_EQ(tab->ExecuteChecked(&sim), tab->index + 1);
    EXPECT_EQ(y, 101);
}

TEST_F(TableInstructions, KindsShareOneReaderPerFileAndInterpolation) {
    double y1 = 0, y2 = 0, x = 2;
    auto* first =
        static_cast<tabInstruction*>(sim.AddDynamicInstruction(L"tab", &y1, Text("lookup_table.txt"), &x, 1));
    auto* second =
        static_cast<tabInstruction*>(sim.AddDynamicInstruction(L"tab", &y2, Text("lookup_table.txt"), &x, 2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The readers are checked only after this execution, because the instructions resolve their
    // files when they run.
    sim.GetContinuousSystem()->GetDynamicBlock()->Execute();
    ASSERT_NE(first->tableFile, nullptr);
    EXPECT_EQ(first->tableFile, second->tableFile);
    EXPECT_EQ(first->tableFile->GetInterpolationKind(), 1);
    // The interpolation kind is part of what identifies a shared reader: the same file name with
    // kind 2 must not return the reader of kind 1.
    TableFile* spline = OpenSharedTableFile(first->fileName.GetString(), 2, sim.TableFileOwner());
    EXPECT_NE(spline, first->tableFile);

    // The simulator's release at the end of a run leaves the references of
    // the instructions; the next run resolves again.
    sim.ReleaseTableFiles();
    sim.ResetTableResolutions();
    EXPECT_EQ(first->resolved, 0);
    // A different x makes a stale result visible: the first run gave 2 * 3 = 6, the second must
    // give 3 * 4 = 12.
    x = 3;
    sim.GetContinuousSystem()->GetDynamicBlock()->Execute();
    EXPECT_EQ(y1, 12);
    EXPECT_EQ(y2, 12);
    EXPECT_EQ(first->tableFile, second->tableFile);
}

TEST_F(TableInstructions, SplineKindsSmoothAtInteriorPoints) {
    struct Case {
        const wchar_t* kind;
        const char* file;
        double operand; // x for ta2/ta3, the column for in2/in3
        double expected;
    };
    // At an interior point of an equally spaced table the spline gives
    // (v[i-1] + 2 v[i] + v[i+1]) / 4.
    const Case cases[] = {
        {L"ta2", "lookup_table.txt", 2, (2 + 2 * 6 + 12) / 4.0},
        {L"ta3", "lookup_table.txt", 2, (2 + 2 * 6 + 12) / 4.0},
        {L"in2", "input_signal.txt", 1, (1 + 2 * 4 + 9) / 4.0},
        {L"in3", "input_signal.txt", 2, (20 + 2 * 30 + 40) / 4.0},
    };
    // Time 2 is the interior row for in2 and in3, as the operand 2 is for ta2 and ta3. The spline
    // then gives 26 / 4 = 6.5 where the table holds 6, and 18 / 4 = 4.5 where it holds 4. Column b
    // is linear, so in3 returns the table's own 30.
    sim.time = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind);
        double y = 0, operand = c.operand;
        // The numbered kinds open the file by the name as given.
        Instruction* made =
            sim.AddDynamicInstruction(c.kind, &y, Text(modelFolder.file(c.file)), &operand, 1);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made->GetName(), c.kind);
        EXPECT_EQ(made->ExecuteChecked(&sim), made->index + 1);
        EXPECT_NEAR(y, c.expected, 1e-12);
    }
    EXPECT_TRUE(CapturedTexts(kSimulatorError).empty());
}

TEST_F(TableInstructions, FailedLookupsStopTheRun) {
    struct Case {
        const char* what;
        const wchar_t* kind;
        std::string file;
        double operand;
        std::vector<std::wstring> errors;
    };
    const std::string signal = modelFolder.file("input_signal.txt");
    // A file that is found but has too few columns is reported by its full path, even when inp was
    // given the bare name, and a second text follows. A file that is not found is reported by the
    // name as given, with no second text.
    const Case cases[] = {
        {"inp: too few columns",
         L"inp",
         "input_signal.txt",
         5,
         {L"Error reading datafile: " + Wide(signal), L"Column size of table is smaller than desired"}},
        {"inp: no such file", L"inp", "missing.txt", 1, {L"Error reading datafile: missing.txt"}},
        {"tab: no such file", L"tab", "missing.txt", 1, {L"Error reading datafile: missing.txt"}},
        {"in2: too few columns",
         L"in2",
         signal,
         7,
         {L"Error reading datafile: " + Wide(signal), L"Column size of table is smaller than desired"}},
        {"ta3: no such file", L"ta3", "missing.txt", 1, {L"Error reading datafile: missing.txt"}},
        {"tab: no name", L"tab", "", 1, {L"Error reading datafile: No Name"}},
    };
    sim.time = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages, finish request and error line are reset for each case, so that an earlier
        // failure cannot satisfy the checks below.
        CapturedMessages().clear();
        sim.finishRequest = 0;
        sim.errorLine = -1;
        double y = -1, operand = c.operand;
        Instruction* made = sim.AddDynamicInstruction(c.kind, &y, Text(c.file), &operand, 11);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ExecuteChecked(&sim), 0);
        EXPECT_EQ(CapturedTexts(kSimulatorError), c.errors);
        EXPECT_EQ(sim.finishRequest, 1);
        EXPECT_EQ(sim.GetErrorLine(), 11);
    }
}
