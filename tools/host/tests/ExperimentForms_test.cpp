// The worked files of docs/experiments.md: the oscillator's experiment as the
// model writes it in the text form and in the XML form, and both read back
// into a model whose values differ.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/EngineExports.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "experiments/ExperimentFile.h"
#include "host/HostExports.h"
#include "host/ModelFileExports.h"
#include "host/ModelFile.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelLog.h"
#include "model/ModelVariables.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

// Writes the example oscillator's experiment in the text and the XML form and loads it into
// freshly loaded oscillators. The first test compares the written files, less their carriage
// returns, with the document's blocks; the second spoils one value at a time in the written files
// and looks at the log, the error count and the values the model ends up with. Those edits are
// literal matches against the writer's output, so a change of its layout or numbers makes Replaced
// come back empty, which the second test reports as a failure.
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The document's block of a kind ("```kind" to "```"), with LF line ends.
std::string Block(const std::string& kind) {
    const std::string text = Text(std::string(VELTRA_SOURCE_DIR) + "/docs/experiments.md");
    const std::string open = "```" + kind + "\n";
    const size_t start = text.find(open);
    // A missing or unclosed block gives an empty string, which then fails the comparison with the
    // written file. The last line end before the closing fence stays part of the block, as it is
    // part of the file.
    if (start == std::string::npos) return {};
    const size_t end = text.find("```\n", start + open.size());
    return end == std::string::npos ? std::string() : text.substr(start + open.size(), end - start - open.size());
}

std::string WithoutCarriageReturns(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// The pointer leads to the model's own value, not a copy: the tests write through it to make a
// model differ from the file and read through it to see what a load has put there. It is null when
// the index has no model or the model has no such variable.
double* Storage(int index, const wchar_t* name) {
    auto model = GetModelFromIndex(index);
    Variable* variable = model ? model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1) : nullptr;
    return variable ? variable->GetValueStorage() : nullptr;
}

// The text with its first `from` replaced by `to`; empty when it has none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is edited, so a text that occurs in several places needs enough of its
    // surroundings in `from` to pick the right one.
    const size_t at = text.find(from);
    if (at == std::string::npos) return {};
    return text.replace(at, from.size(), to);
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// EXPECT rather than ASSERT, since ASSERT returns without a value and cannot stand in a function
// that returns one. The callers therefore assert the result themselves before they use it.
std::unique_ptr<host::LoadedModel> Oscillator() {
    std::wstring error;
    auto loaded = host::LoadModelFile(platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx"), error);
    EXPECT_TRUE(loaded) << platform::WideToUtf8(error);
    return loaded;
}

}  // namespace

TEST(ExperimentForms, TheWorkedFilesAreWhatTheModelWritesAndReads) {
    testing_support::TempDir dir;
    auto loaded = Oscillator();
    ASSERT_TRUE(loaded);
    auto model = GetModelFromIndex(loaded->Index());
    ASSERT_TRUE(model);
    const std::string text = dir.file("oscillator.exp");
    ASSERT_EQ(ExperimentFile(*model).WriteExperimentText(MyString(platform::Utf8ToWide(text).c_str()), 3.6), 1);
    const std::string written = Text(text);
    // Looked at in the raw text, because the comparison after it drops the carriage returns and
    // could not tell the two line ends apart.
    EXPECT_NE(written.find("\r\n"), std::string::npos) << "the text form has CR LF line ends";
    EXPECT_EQ(WithoutCarriageReturns(written), Block("experiment-text")) << written;
    const std::string xml = dir.file("oscillator-experiment.vmx");
    ASSERT_EQ(WriteExperiment(loaded->Index(), platform::Utf8ToWide(xml).c_str()), 1);
    EXPECT_EQ(WithoutCarriageReturns(Text(xml)), Block("experiment-xml")) << Text(xml);

    // Both forms read back into a model whose damper and start differ.
    for (const std::string& file : {text, xml}) {
        SCOPED_TRACE(file);
        // A new model for each form, so that what the text form loaded cannot make the XML form
        // pass.
        auto other = Oscillator();
        ASSERT_TRUE(other);
        *Storage(other->Index(), L"damper\\c") = 0.9;
        EXPECT_EQ(LoadExperiment(other->Index(), platform::Utf8ToWide(file).c_str()), 1);
        // The damper was set to 0.9 just before the load, so 0.4 can only have come from the file.
        EXPECT_EQ(*Storage(other->Index(), L"damper\\c"), 0.4);
    }
}

// A value of the run specification, the multiple runs, the data export or
// a breakpoint that does not read is named in the model's log as an error in
// both forms, keeps the value it had, and the rest of the experiment loads:
// the damper, the finish time and the selected method of the file (Euler,
// edited in) replace the model's.
TEST(ExperimentForms, ValuesThatDoNotReadAreLoggedAndKeptInBothForms) {
    testing_support::TempDir dir;
    auto loaded = Oscillator();
    ASSERT_TRUE(loaded);
    auto model = GetModelFromIndex(loaded->Index());
    ASSERT_TRUE(model);
    const std::string textFile = dir.file("written.exp");
    ASSERT_EQ(ExperimentFile(*model).WriteExperimentText(MyString(platform::Utf8ToWide(textFile).c_str()), 3.6), 1);
    const std::string xmlFile = dir.file("written.vmx");
    ASSERT_EQ(WriteExperiment(loaded->Index(), platform::Utf8ToWide(xmlFile).c_str()), 1);
    // Both files select Euler, so that a reading that stops early shows.
    const std::string text = Replaced(Text(textFile), "\r\n4\r\nEndlessSimulation", "\r\n0\r\nEndlessSimulation");
    const std::string xml = Replaced(Text(xmlFile), "<SelectedIntegrationMethod>4<", "<SelectedIntegrationMethod>0<");
    // Without this stop, a failed edit of the method number would show up as a failure of each
    // case below instead of here, at its cause.
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(xml.empty());

    // One edit of a written file and the log message it must lead to. The message is compared
    // whole with the posted text, so it has to carry the exact wording, with the spoilt value in
    // quotes where the model quotes it.
    struct Form {
        std::string from, to;
        std::wstring message;
    };
    // The two forms have separate edits and messages because their keys can differ: the number of
    // runs is Steps in the text form and NrSteps in the XML form.
    struct Case {
        const char* what;
        Form text, xml;
        bool finishKept; // the finish time keeps the model's 3
    };
    // Ties the tolerance edit to the RungeKutta8 entry. The text ends in the five characters
    // 1e-06; the tolerance case cuts them off with size() - 5 and puts x1e-3 in their place.
    const std::string rk8 = "RungeKutta8\r\n\t0\t0.001\t0\t1\t1e-06";
    // Some edits empty a value instead of spoiling it, and the message then quotes an empty text.
    // The breakpoint case adds a breakpoint, as the written file has none: the text form raises
    // the count from 0 to 1 and adds the lines of one, the XML form puts an element after the
    // opening tag.
    const Case cases[] = {
        {"a finish time that is no number",
         {"FinishTime\t10", "FinishTime\tabc", L"Error reading Finish Time information"},
         {"<FinishTime>10<", "<FinishTime>abc<",
          L"Error reading Finish Time information: cannot read \"abc\" as the value of FinishTime"},
         true},
        {"a step size that is no number",
         {"RungeKutta4\r\n\t0.01", "RungeKutta4\r\n\tabc", L"Cannot read \"abc\" as the value of StepSize"},
         {"<Name>RungeKutta4</Name>\r\n     <StepSize>0.01<", "<Name>RungeKutta4</Name>\r\n     <StepSize><",
          L"Cannot read \"\" as the value of StepSize"},
         false},
        {"a tolerance that is no number",
         {rk8, rk8.substr(0, rk8.size() - 5) + "x1e-3", L"Cannot read \"x1e-3\" as the value of AbsoluteTolerance"},
         {"<AbsoluteTolerance>1e-06</AbsoluteTolerance>\r\n     <RelativeTolerance>1e-06</RelativeTolerance>\r\n"
          "     <SafetyFactor>",
          "<AbsoluteTolerance>x1e-3</AbsoluteTolerance>\r\n     <RelativeTolerance>1e-06</RelativeTolerance>\r\n"
          "     <SafetyFactor>",
          L"Cannot read \"x1e-3\" as the value of AbsoluteTolerance"},
         false},
        {"a key line of a method that is no number",
         {"SafetyFactor\t0.9", "SafetyFactor\tabc", L"Cannot read \"abc\" as the value of SafetyFactor"},
         {"<SafetyFactor>0.9<", "<SafetyFactor>abc<", L"Cannot read \"abc\" as the value of SafetyFactor"},
         false},
        {"a number of runs that is no number",
         {"\r\nSteps\t10", "\r\nSteps\tabc", L"Cannot read \"abc\" as the value of Steps"},
         {"<NrSteps>10<", "<NrSteps>abc<", L"Cannot read \"abc\" as the value of NrSteps"},
         false},
        {"a run type that is none",
         {"MultipleRunType\tMultipleRun", "MultipleRunType\tSweep", L"Cannot read \"Sweep\" as the value of MultipleRunType"},
         {"<MultipleRunType>MultipleRun<", "<MultipleRunType>Sweep<",
          L"Cannot read \"Sweep\" as the value of MultipleRunType"},
         false},
        {"an export flag that does not read",
         {"DoWrite\t0", "DoWrite\tno", L"Cannot read \"no\" as the value of DoWrite"},
         {"<DoWrite>false<", "<DoWrite><", L"Cannot read \"\" as the value of DoWrite"},
         false},
        {"a breakpoint value that does not read",
         {"[BreakPoints]\r\n0", "[BreakPoints]\r\n1\r\nBreakVariable\ttime\r\nEndBreakPoint",
          L"Cannot read \"time\" as the value of BreakVariable"},
         {"<BreakPoints>", "<BreakPoints><BreakPoint><CompareValue>abc</CompareValue></BreakPoint>",
          L"Cannot read \"abc\" as the value of CompareValue"},
         false},
    };
    for (const Case& c : cases) {
        for (const bool xmlForm : {false, true}) {
            const Form& form = xmlForm ? c.xml : c.text;
            SCOPED_TRACE(std::string(c.what) + (xmlForm ? " (XML)" : " (text)"));
            const std::string bytes = Replaced(xmlForm ? xml : text, form.from, form.to);
            // Recorded and passed over rather than asserted, so that the remaining cases still
            // run.
            if (bytes.empty()) {
                ADD_FAILURE() << "the case's text is not in the written file";
                continue;
            }
            const std::string file = dir.file(xmlForm ? "edited.vmx" : "edited.exp");
            Write(file, bytes);

            auto other = Oscillator();
            ASSERT_TRUE(other);
            auto otherModel = GetModelFromIndex(other->Index());
            ASSERT_TRUE(otherModel);
            const int simulator = otherModel->GetSimulatorIndex();
            *Storage(other->Index(), L"damper\\c") = 0.9;
            // 3 differs from the file's 10, which tells a kept finish time from a loaded one. The
            // hold ends with this statement, before LoadExperiment works on the same simulator.
            if (SimulatorHold held = HoldSimulator(simulator)) held->SetFinishTime(3.0);
            // Counts from before the load, so that anything logged while the model itself was
            // loaded is left out.
            const int errorsBefore = otherModel->GetLog().GetErrorCount();
            const size_t linesBefore = other->Host().LogLines().size();
            // A value that does not read does not fail the load: the result is still 1, and only
            // the log tells of it.
            EXPECT_EQ(LoadExperiment(other->Index(), platform::Utf8ToWide(file).c_str()), 1);

            EXPECT_TRUE(other->Host().WaitForLogLine(form.message, 1, linesBefore, 10000));
            // Exactly one more: the spoilt value must not set off further errors in the lines
            // after it.
            EXPECT_EQ(otherModel->GetLog().GetErrorCount(), errorsBefore + 1);
            bool asError = false;
            // The kind of the log line stands above the low 16 bits of lParam. Should the same
            // text be posted more than once, the last one decides.
            for (const host::PostedMessage& posted : other->Host().Notify().Messages())
                if (posted.text == form.message) asError = (posted.lParam >> 16) == kModelLogError;
            EXPECT_TRUE(asError) << "the message is logged as an error";
            EXPECT_EQ(*Storage(other->Index(), L"damper\\c"), 0.4);
            // With FinishTime spoilt to abc the model keeps its 3; in the other cases the file's
            // 10 replaces it.
            EXPECT_EQ(GetFinishTime(simulator), c.finishKept ? 3.0 : 10.0);
            // The name can be null, and a std::wstring must not be built from a null pointer.
            const wchar_t* method = GetIntegrationMethodName(simulator);
            EXPECT_EQ(std::wstring(method ? method : L""), L"Euler");
        }
    }
}
