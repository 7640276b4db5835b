// The bridge against a running Octave: a table of bridge calls with their
// results, values and texts; names that would become code; a start after a
// stop; and the loop script's own name check, spoken to directly.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BridgeTestSupport.h"
#include "Orbic2015.h"
#include "platform/process.h"
#include "testing/TempDir.h"

namespace {

using orbic_test::BridgeTest;

// What a call gave: its result, the values it wrote and a text (the
// request's output or the last error).
struct Outcome {
    int result = 0;
    // For reads: rows, columns, then what the buffer holds. For a size query only the first two.
    std::vector<double> values;
    std::string text;
};

// Rows and cols go in as the expected size and come out as what the bridge wrote. The buffer
// starts as -1 and has at least one element, so that even a failed read has a first value to
// report.
Outcome Get(const char* name, int capacity, int rows, int cols) {
    Outcome outcome;
    std::vector<double> values(static_cast<size_t>(capacity > 0 ? capacity : 1), -1.0);
    outcome.result = GetMatrixFromMatlab(name, values.data(), capacity, &rows, &cols);
    outcome.values = {double(rows), double(cols)};
    // A successful read reports the whole matrix, a failed one just the first element, which shows
    // whether the buffer was touched: with capacity 5 for a 2 x 3 matrix the outcome is 0, 0, -1,
    // while a text read as 1 x 1 gives 1, 1, 0.
    const size_t count = static_cast<size_t>(outcome.result == 1 ? rows * cols : 1);
    outcome.values.insert(outcome.values.end(), values.begin(), values.begin() + static_cast<long>(count));
    return outcome;
}

Outcome Size(const char* name) {
    Outcome outcome;
    // Preset to -1, so that a query that leaves the sizes alone can be told from one that writes
    // 0.
    int rows = -1, cols = -1;
    outcome.result = GetRowsColumnsFromMatlab(name, &rows, &cols);
    outcome.values = {double(rows), double(cols)};
    return outcome;
}

// Runs the command twice, once for the result and once for the output, so the commands in the
// table must give the same when repeated.
Outcome RunCommand(const char* command) {
    Outcome outcome;
    outcome.result = Execute(command);
    const char* output = Request(command);
    // A std::string must not be built from a null pointer, so a null answer gets a text of its own
    // that no step expects.
    outcome.text = output ? output : "(null)";
    return outcome;
}

Outcome Send(const char* name, std::vector<double> values, int rows, int cols) {
    Outcome outcome;
    outcome.result = SendMatrixToMatlab(name, values.data(), rows, cols);
    // Read straight after the call, before another one can replace the text.
    outcome.text = GetLastMatlabError();
    return outcome;
}

}  // namespace

TEST_F(BridgeTest, CallsAnswerWithTheirResultsValuesAndTexts) {
    ASSERT_EQ(StartMatlab(""), 1) << GetLastMatlabError();
    EXPECT_STREQ(GetLastMatlabError(), "");

    // All four are row by row. A is not symmetric, so a transposed transfer would come back
    // different.
    const double A[4] = {-1, 2, 0.5, -3}, B[2] = {1, 0}, C[2] = {0, 1}, D[1] = {0.25};
    struct Step {
        const char* what;
        std::function<Outcome()> call;
        Outcome expected;
        // The text is expected to hold the expected text (not to equal it).
        bool textContains = false;
    };
    // The steps share one engine and its workspace, so their order counts: a, s, t and e are set
    // by one step and read by later ones. Reading a(2,1) as 4 proves the change from row to column
    // order, since 4 is the fourth value sent. In the UTF-8 step numel gives 5 because Octave
    // counts bytes, two for the first character and three for the second.
    const Step steps[] = {
        {"a 2 x 3 matrix is sent", [] { return Send("a", {1, 2, 3, 4, 5, 6}, 2, 3); }, {1, {}, ""}},
        {"it reads back in row order", [] { return Get("a", 6, 2, 3); }, {1, {2, 3, 1, 2, 3, 4, 5, 6}, ""}},
        {"Octave holds it as [1 2 3; 4 5 6]", [] { return RunCommand("a(2,1)"); }, {1, {}, "ans = 4\n"}},
        {"any expected size reads the whole matrix", [] { return Get("a", 6, 3, 2); }, {1, {2, 3, 1, 2, 3, 4, 5, 6}, ""}},
        {"capacity 5 is too small", [] { return Get("a", 5, 2, 3); }, {0, {0, 0, -1}, ""}},
        {"a scalar reads through the 1 x 1 path", [] { return RunCommand("s = 2.5;"); }, {1, {}, ""}},
        {"its value", [] { return Get("s", 1, 1, 1); }, {1, {1, 1, 2.5}, ""}},
        {"a matrix read as 1 x 1 gives its first element", [] { return Get("a", 1, 1, 1); }, {1, {1, 1, 1}, ""}},
        {"a text variable", [] { return RunCommand("t = 'text';"); }, {1, {}, ""}},
        {"read as 1 x 1 gives 0 and 0.0", [] { return Get("t", 1, 1, 1); }, {0, {1, 1, 0}, ""}},
        {"read as a matrix gives 0 and size 0", [] { return Get("t", 8, 2, 3); }, {0, {0, 0, -1}, ""}},
        {"an undefined variable as 1 x 1", [] { return Get("nothing", 1, 1, 1); }, {0, {1, 1, 0}, ""}},
        {"the size reads 2 and 3", [] { return Size("a"); }, {1, {2, 3}, ""}},
        {"the size of a scalar", [] { return Size("s"); }, {1, {1, 1}, ""}},
        {"an undefined variable has no size", [] { return Size("nothing"); }, {0, {-1, -1}, ""}},
        {"an empty matrix is sent", [] { return Send("e", {}, 0, 3); }, {1, {}, ""}},
        {"and has size 0 x 3", [] { return Size("e"); }, {1, {0, 3}, ""}},
        {"the command's error is its output", [] { return RunCommand("undefined_thing"); },
         {1, {}, "error: 'undefined_thing' undefined"}, true},
        {"output before an error is kept", [] { return RunCommand("disp(7); error('stop here')"); },
         {1, {}, "7\nerror: stop here\n"}},
        {"output that other programs write is dropped", [] { return RunCommand("system('echo from-the-shell'); disp(8)"); },
         {1, {}, "8\n"}},
        {"texts are UTF-8 both ways", [] { return RunCommand("u = '\xc3\xa4\xe2\x82\xac'; disp(numel(u)); disp(u)"); },
         {1, {}, "5\n\xc3\xa4\xe2\x82\xac\n"}},
        {"a negative size is refused", [] { return Send("n", {1}, -1, 1); }, {0, {}, "Matlab PutMatrix call failed."}},
    };
    for (const Step& step : steps) {
        // Adds the step's description to a failure's message, as the checks below are the same
        // lines for every step.
        SCOPED_TRACE(step.what);
        const Outcome got = step.call();
        EXPECT_EQ(got.result, step.expected.result);
        // An empty list means that the step makes no claim about values.
        if (!step.expected.values.empty()) {
            EXPECT_EQ(got.values, step.expected.values);
        }
        // A text is compared when one is expected or when the call succeeded, so an unexpected
        // text after a success is caught. A failed step without an expected text leaves it
        // unchecked.
        if (step.textContains) {
            EXPECT_NE(got.text.find(step.expected.text), std::string::npos) << got.text;
        } else if (!step.expected.text.empty() || step.expected.result == 1) {
            EXPECT_EQ(got.text, step.expected.text);
        }
    }

    // A, B, C and D travel through ss and ssdata.
    ASSERT_EQ(SendABCDToMatlab("sys", A, B, C, D, 2, 2), 1) << GetLastMatlabError();
    // Shows that the engine holds one ss object under the name, not just the four matrices.
    EXPECT_EQ(std::string(Request("class(sys)")), "ans = ss\n");
    double a[4] = {}, b[2] = {}, c[2] = {}, d[1] = {};
    // The expected size goes in through these two, as with a matrix read.
    int rows = 2, cols = 2;
    ASSERT_EQ(GetABCDFromMatlab("sys", a, b, c, d, &rows, &cols), 1) << GetLastMatlabError();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 2);
    EXPECT_EQ(std::vector<double>(a, a + 4), std::vector<double>(A, A + 4));
    EXPECT_EQ(std::vector<double>(b, b + 2), std::vector<double>(B, B + 2));
    EXPECT_EQ(std::vector<double>(c, c + 2), std::vector<double>(C, C + 2));
    EXPECT_EQ(d[0], D[0]);
    // A system that is no system.
    rows = cols = 2;
    // The name is valid and the variable exists, so the refusal comes from its not being a system.
    EXPECT_EQ(GetABCDFromMatlab("a", a, b, c, d, &rows, &cols), 0);
    EXPECT_STREQ(GetLastMatlabError(), "Could not separate ABCD matrices from linear system.");
    // A system that ss refuses (A is not square) gives its reason.
    const double wide[4] = {1, 2, 3, 4};
    EXPECT_EQ(SendABCDToMatlab("bad", wide, B, wide, D, 1, 4), 0);
    // Only the word "error" is looked for, because the rest of the reason is Octave's own wording.
    EXPECT_NE(std::string(GetLastMatlabError()).find("error"), std::string::npos) << GetLastMatlabError();

    // The workspace survives a command that clears the functions.
    EXPECT_EQ(Execute("clear functions"), 1);
    // The read needs both the variable and a loop that still serves requests after the clear.
    EXPECT_EQ(Get("a", 6, 2, 3).result, 1);
    EXPECT_EQ(StopMatlab(), 1);
}

TEST_F(BridgeTest, NamesThatWouldBecomeCodeAreRefused) {
    ASSERT_EQ(StartMatlab(""), 1) << GetLastMatlabError();
    testing_support::TempDir dir;
    // The second name would create this file if the engine ran it as code.
    const std::string probe = dir.file("x");
    // The first name touches a relative path, which would land in the working directory if the
    // child shares it with this process.
    const std::string here = std::filesystem::current_path().string() + "/x";
    // A file called x may already be there, so the check at the end compares with this state and
    // does not demand that it is absent.
    const bool hereBefore = std::filesystem::exists(here);
    // Besides the two commands, the names break one rule each: a leading digit, a leading
    // underscore, 64 characters where 63 are allowed, a space, and a letter outside ASCII.
    const std::vector<std::string> names = {"a;system('touch x')", "a;system('touch " + probe + "')", "1a", "_a",
                                            std::string(64, 'a'), "a b", "a\xc3\xa4"};
    const double values[4] = {1, 2, 3, 4};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const char* n = name.c_str();
        double into[4] = {};
        int rows = 2, cols = 2;
        EXPECT_EQ(SendMatrixToMatlab(n, values, 2, 2), 0);
        EXPECT_NE(std::string(GetLastMatlabError()).find("Invalid Matlab variable name"), std::string::npos);
        EXPECT_EQ(GetMatrixFromMatlab(n, into, 4, &rows, &cols), 0);
        // A refused matrix read clears the size it was given as 2, so a caller does not go on with
        // a stale one.
        EXPECT_EQ(rows, 0);
        // The same name goes once more through the 1 x 1 read, which is a path of its own and has
        // to refuse it too.
        rows = cols = 1;
        EXPECT_EQ(GetMatrixFromMatlab(n, into, 4, &rows, &cols), 0);
        EXPECT_EQ(GetRowsColumnsFromMatlab(n, &rows, &cols), 0);
        EXPECT_EQ(SendABCDToMatlab(n, values, values, values, values, 1, 1), 0);
        rows = cols = 1;
        EXPECT_EQ(GetABCDFromMatlab(n, into, into, into, into, &rows, &cols), 0);
        // Checked after the last call, so that it covers the system transfer's refusal as well.
        EXPECT_NE(std::string(GetLastMatlabError()).find("Invalid Matlab variable name"), std::string::npos);
    }
    // A system name leaves room for its suffixes.
    EXPECT_EQ(SendABCDToMatlab(std::string(62, 's').c_str(), values, values, values, values, 1, 1), 0);
    // A suffix such as _A takes two characters: 61 + 2 = 63 just fits, while the 62 above would
    // make 64.
    EXPECT_EQ(SendABCDToMatlab(std::string(61, 's').c_str(), values, values, values, values, 1, 1), 1)
        << GetLastMatlabError();
    // The engine is still there and ran nothing of them.
    EXPECT_EQ(std::string(Request("disp(exist('a'))")), "0\n");
    // Nothing may have been created at either path by any of the calls above.
    EXPECT_FALSE(std::filesystem::exists(probe));
    EXPECT_EQ(std::filesystem::exists(here), hereBefore);
    EXPECT_EQ(StopMatlab(), 1);
}

// Without an engine the first try counts as a failed one, and the retry starts the engine and runs
// the command there.
TEST_F(BridgeTest, ExecuteBeforeAnyStartWorksThroughTheRetry) {
    EXPECT_EQ(Execute("before = 41 + 1;"), 1);
    // The variable is still there in a second call, so the engine that the retry started was kept.
    EXPECT_EQ(std::string(Request("disp(before)")), "42\n");
    EXPECT_EQ(StopMatlab(), 1);
}

TEST_F(BridgeTest, AStopWithoutAnEngineGivesZeroAndAfterAStopAStartWorksAgain) {
    // Nothing was started yet, and a stop does not start an engine just to end it.
    EXPECT_EQ(StopMatlab(), 0);
    ASSERT_EQ(StartMatlab(""), 1) << GetLastMatlabError();
    const double one = 1;
    EXPECT_EQ(SendMatrixToMatlab("kept", &one, 1, 1), 1);
    // A second start keeps the running engine and its workspace.
    ASSERT_EQ(StartMatlab(""), 1);
    EXPECT_EQ(std::string(Request("disp(kept)")), "1\n");
    EXPECT_EQ(StopMatlab(), 1);
    // The first stop gave up the engine, so the second finds none and answers as at the beginning.
    EXPECT_EQ(StopMatlab(), 0);
    ASSERT_EQ(StartMatlab(""), 1) << GetLastMatlabError();
    // A start after a stop means a new child process, whose workspace is empty.
    EXPECT_EQ(std::string(Request("disp(exist('kept'))")), "0\n");
    EXPECT_EQ(StopMatlab(), 1);
}

// The host's thread and model threads share the one engine: their calls
// take turns and each sees its own values.
TEST_F(BridgeTest, ThreadsTakeTurnsOnTheOneEngine) {
    ASSERT_EQ(StartMatlab(""), 1) << GetLastMatlabError();
    // Each thread counts in its own element, and both are read only after the join, so the
    // counters need no lock.
    int failures[2] = {0, 0};
    auto work = [&](int which) {
        // The mutex is held for one call, not for a send and its read together. The other thread
        // may get in between, so each needs a variable of its own.
        const std::string name = which == 0 ? "first" : "second";
        for (int i = 0; i < 25; ++i) {
            // The values differ by thread and round, for example 103 and -3.5 for thread 1 in
            // round 3, so another thread's matrix or one from an earlier round would not pass.
            const double sent[2] = {which * 100.0 + i, -i - 0.5};
            double back[2] = {};
            int rows = 1, cols = 2;
            if (SendMatrixToMatlab(name.c_str(), sent, 1, 2) != 1 ||
                GetMatrixFromMatlab(name.c_str(), back, 2, &rows, &cols) != 1 || back[0] != sent[0] ||
                back[1] != sent[1])
                ++failures[which];
        }
    };
    std::thread other(work, 1);
    // Runs on the test's own thread while the other one works, so both compete for the engine.
    work(0);
    other.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
}

// The loop refuses a name that is no variable name by itself, whoever sends
// it: a put and a read straight to octave-cli running the library's script.
TEST_F(BridgeTest, TheLoopScriptChecksNamesOfItsOwn) {
    testing_support::TempDir dir;
    platform::ProcessOptions options;
    // The arguments are those of the library's own start, but with a fixed mark, so that the
    // replies can be compared as whole text.
    options.arguments = {"octave-cli", "--quiet", "--norc", "--no-history", "--no-window-system",
                         std::string(ORBIC_LOOP_SCRIPT), "MARK"};
    // The child works in this folder, so the file that the name's command would create appears
    // here and can be looked for.
    options.folder = dir.path();
    options.input = platform::ChildStream::Pipe;
    options.error = platform::ChildStream::Null;
    std::unique_ptr<platform::Process> octave = platform::Process::Start(options);
    ASSERT_TRUE(octave);
    // Builds the frame that the library sends: the op, four doubles of which the third is 0 and
    // the fourth the text's length, the text, then any values.
    auto request = [](char op, double a, double b, const std::string& text, std::vector<double> values = {}) {
        std::string bytes(1, op);
        for (double field : {a, b, 0.0, double(text.size())})
            bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
        bytes += text;
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
        return bytes;
    };
    const std::string name = "a;system('touch x')";
    // The whole session is written before a reply is read. The refused put still carries its 8
    // bytes of value, and the loop has to consume them; otherwise it would take them for the next
    // request and all later replies would be off.
    ASSERT_TRUE(octave->Write(request('P', 1, 1, name, {5}) + request('G', 1, 0, name) + request('S', 0, 0, name) +
                              request('E', 0, 0, "disp(exist('a'))") + request('Q', 0, 0, "")));
    octave->CloseInput();
    ASSERT_TRUE(octave->Wait(240000));
    // The put and both reads answer status 0. The execution answers status 1 with 2 bytes of
    // output, "0" and a newline, so no variable a exists, and the quit answers status 1.
    EXPECT_EQ(octave->TakeOutput(), "MARK 0 0 0\nMARK 0 0 0\nMARK 0 0 0\nMARK 1 2 0\n0\nMARK 1 0 0\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("x")));
}
