// The scripting host's model files: the worked example files run as the
// examples' own C++ models do, and files that do not load say why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BouncingBall.h"
#include "cosimulation/LibraryShared.h"
#include "engine/Simulator.h"
#include "Oscillator.h"
#include "host/ModelFile.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

// Loads model files with host::LoadModelFile and holds the result against something worked out
// apart from it: the examples' C++ models, closed-form solutions, the document's blocks or the
// expected error text. A loaded model gives its index, by which the model table finds its
// variables, and its host, which runs it. Most tests call Host().Run, take 0 as a finished run and
// then read time and states from Host().Simulator(); the bounce test drives the simulator itself
// to see each point. Edited and broken files are written to temporary folders.
std::wstring Example(const char* relative) {
    return platform::Utf8ToWide(std::string(VELTRA_EXAMPLES_DIR) + "/" + relative);
}

std::string Narrow(const std::wstring& text) { return platform::WideToUtf8(text); }

// Gives the first element of the variable's storage. A missing model, variable or storage gives
// NAN, which equals no number, so the comparisons in the tests fail instead of reading through a
// null pointer.
double ValueOf(int index, const wchar_t* name) {
    auto model = GetModelFromIndex(index);
    Variable* variable = model ? model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1) : nullptr;
    return variable && variable->GetValueStorage() ? variable->GetValueStorage()[0] : NAN;
}

}  // namespace

TEST(ModelFileTest, TheOscillatorFileRunsAsTheExamplesModel) {
    std::wstring error;
    auto loaded = host::LoadModelFile(Example("oscillator/oscillator.vmx"), error);
    ASSERT_TRUE(loaded) << Narrow(error);
    EXPECT_EQ(loaded->Name(), L"oscillator.vmx");
    // Read before the run, so these are the values the file gave.
    EXPECT_EQ(ValueOf(loaded->Index(), L"spring\\k"), 4.0);
    EXPECT_EQ(ValueOf(loaded->Index(), L"damper\\c"), 0.4);
    EXPECT_EQ(ValueOf(loaded->Index(), L"force\\u"), 0.0);
    ASSERT_EQ(loaded->Host().Run(60000), 0);
    const double t = loaded->Host().Simulator().Time();
    const double x = loaded->Host().Simulator().States()[0];
    const double v = loaded->Host().Simulator().States()[1];
    EXPECT_NEAR(t, 10.0, 1e-9);

    // The reference runs with default parameters, so the file's values must agree with the
    // defaults of the C++ example.
    oscillator::Parameters p;
    const oscillator::ModelRunResult reference = oscillator::RunThroughModel("RungeKutta4", p, "");
    ASSERT_TRUE(reference.ok) << Narrow(reference.error);
    // The same method on the same equations should agree almost to the last digit, hence 1e-12.
    // The closed form below gets 1e-6, as it does not share the integration error of RungeKutta4.
    EXPECT_NEAR(x, reference.position, 1e-12);
    EXPECT_NEAR(v, reference.velocity, 1e-12);
    EXPECT_NEAR(x, oscillator::ExactPosition(p, t), 1e-6);
}

TEST(ModelFileTest, TheBouncingBallFileRunsAsTheExamplesModel) {
    std::wstring error;
    auto loaded = host::LoadModelFile(Example("bouncing_ball/bouncing_ball.vmx"), error);
    ASSERT_TRUE(loaded) << Narrow(error);
    EXPECT_EQ(ValueOf(loaded->Index(), L"ball\\g"), 9.81);
    EXPECT_EQ(ValueOf(loaded->Index(), L"ball\\e"), 0.8);
    ASSERT_EQ(loaded->Host().Run(60000), 0);
    const double x = loaded->Host().Simulator().States()[0];
    const double v = loaded->Host().Simulator().States()[1];

    bouncing_ball::Parameters p;
    // NAN makes the comparisons at the end fail if the callback is never called.
    double lastX = NAN, lastV = NAN;
    const bouncing_ball::RunResult reference =
        bouncing_ball::Run("RungeKutta4", p, [&](double, double rowX, double rowV) {
            // Each row overwrites the one before, so the last row of the reference run is what
            // remains.
            lastX = rowX;
            lastV = rowV;
        });
    ASSERT_TRUE(reference.ok) << Narrow(reference.error);
    EXPECT_NEAR(loaded->Host().Simulator().Time(), p.finishTime, 0.011);
    EXPECT_NEAR(x, lastX, 1e-9);
    EXPECT_NEAR(v, lastV, 1e-9);
}

// A file that does not load names itself and what is wrong with it.
TEST(ModelFileTest, FilesThatDoNotLoadSayWhy) {
    const std::string head = "<?xml version=\"1.0\"?><Document><Model><CompiledModel><Variables>"
                             "<IndependentStates><Variable><Name>x</Name></Variable></IndependentStates>"
                             "<IndependentRates><Variable><Name>dx</Name></Variable></IndependentRates>"
                             "<Parameters><Variable><Name>a</Name><Value>2</Value></Variable></Parameters>"
                             "</Variables><ContinuousSystem><DynamicBlock>\n";
    const std::string tail = "</DynamicBlock></ContinuousSystem></CompiledModel></Model></Document>";
    struct Case {
        const char* name;
        std::string bytes;  // none: the file is missing
        const wchar_t* message;
    };
    const Case cases[] = {
        {"missing.vmx", "", L"the file does not exist"},
        {"text.vmx", "this is not XML at all <", L"not an XML file"},
        {"empty-document.vmx", "<?xml version=\"1.0\"?><Document><Model/></Document>", L"no CompiledModel"},
        {"no-variables.vmx", "<Document><Model><CompiledModel/></Model></Document>", L"no Variables"},
        {"unknown-instruction.vmx", head + "mul R0 P0 s0\nfrobnicate R0 s0\n" + tail,
         L"DynamicBlock, line 2: Instruction \"frobnicate\" not found"},
        {"missing-operand.vmx", head + "mul R0 P7 s0\n" + tail, L"DynamicBlock, line 1: Operand \"P7\""},
        {"bad-token.vmx", head + "mul R0 P0 s0\n\nmul R0 P0 zz\n" + tail, L"DynamicBlock, line 3: Operand \"zz\""},
        {"unknown-block.vmx",
         "<Document><Model><CompiledModel><Variables/><ContinuousSystem><MagicBlock>mov U0 1</MagicBlock>"
         "</ContinuousSystem></CompiledModel></Model></Document>",
         L"no block named MagicBlock"},
        {"unpaired-rates.vmx",
         "<Document><Model><CompiledModel><Variables><IndependentStates><Variable><Name>x</Name></Variable>"
         "</IndependentStates></Variables></CompiledModel></Model></Document>",
         L"IndependentRates does not pair up with IndependentStates"},
        {"bad-value.vmx",
         "<Document><Model><CompiledModel><Variables><Parameters><Variable><Name>a</Name><Rows>2</Rows>"
         "<Value>1 x</Value></Variable></Parameters></Variables></CompiledModel></Model></Document>",
         L"the value of \"a\" does not read as 2 numbers"},
        {"bad-scalar.vmx",
         "<Document><Model><CompiledModel><Variables><Parameters><Variable><Name>a</Name>"
         "<Value>abc</Value></Variable></Parameters></Variables></CompiledModel></Model></Document>",
         L"the value of \"a\" does not read as a number"},
        {"bad-shape.vmx",
         "<Document><Model><CompiledModel><Variables><Parameters><Variable><Name>a</Name><Rows>-3</Rows>"
         "</Variable></Parameters></Variables></CompiledModel></Model></Document>",
         L"has a shape that cannot be read"},
        {"wrong-initial.vmx",
         "<Document><Model><CompiledModel><Variables><IndependentStates><Variable><Name>x</Name></Variable>"
         "</IndependentStates><IndependentRates><Variable><Name>dx</Name></Variable></IndependentRates>"
         "<Initials><Variable><Name>y_initial</Name></Variable></Initials></Variables></CompiledModel></Model>"
         "</Document>",
         L"the initial value of \"x\" is not \"x_initial\""},
        {"discrete.vmx",
         "<Document><Model><CompiledModel><Variables/><DiscreteSystem/></CompiledModel></Model></Document>",
         L"discrete systems are not supported"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // dir.file only names a path, so the case without bytes leaves no file there, while
        // dir.write makes one.
        const std::string path = c.bytes.empty() ? dir.file(c.name) : dir.write(c.name, c.bytes);
        std::wstring error;
        EXPECT_FALSE(host::LoadModelFile(platform::Utf8ToWide(path), error));
        // Position 0: the message begins with the path. The reason may stand anywhere after it,
        // which leaves room for more detail in the text.
        EXPECT_EQ(error.find(platform::Utf8ToWide(path)), 0u) << Narrow(error);
        EXPECT_NE(error.find(c.message), std::wstring::npos) << Narrow(error);
    }
    // The good lines of such a file load.
    std::wstring error;
    // The same head and tail around a good line load, so the instruction cases above fail by their
    // bad lines and not by the frame around them.
    EXPECT_TRUE(host::LoadModelFile(platform::Utf8ToWide(dir.write("good.vmx", head + "mul R0 P0 s0\n" + tail)), error))
        << Narrow(error);
}

// A name that names no model file says what lies there instead: nothing, a
// folder or a device.
TEST(ModelFileTest, ANameOfNoFileSaysWhatItNames) {
    testing_support::TempDir dir;
    // A folder with a model file's ending, to show that the name alone does not make it pass as a
    // file.
    std::filesystem::create_directories(dir.file("models.vmx"));
    const struct {
        std::string path;
        const wchar_t* message;
    } cases[] = {
        {"", L"no model file named"},
        {dir.file("missing.vmx"), L": the file does not exist"},
        {dir.file("models.vmx"), L": a folder, not a model file"},
        {"/dev/null", L": not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::wstring error;
        EXPECT_FALSE(host::LoadModelFile(platform::Utf8ToWide(c.path), error));
        // The whole message is compared here. For an empty path it is the reason alone; the other
        // reasons begin with a colon that parts them from the path.
        EXPECT_EQ(platform::Utf8ToWide(c.path) + c.message, error);
    }
}

// A model in a folder with spaces and letters beyond ASCII loads under its
// own name, and the host's folder check finds it inside that folder.
TEST(ModelFileTest, AFileInAFolderOfNonAsciiLettersLoads) {
    testing_support::TempDir dir;
    std::ifstream in(Narrow(Example("oscillator/oscillator.vmx")), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An example that could not be opened reads as no bytes and would otherwise be copied as an
    // empty model file.
    ASSERT_FALSE(bytes.empty());
    // The names are spelled in UTF-8 bytes. The literal is broken after \xbc because b and e are
    // hex digits and would be taken into the escape; the l after \x96 is none, so no break is
    // needed there.
    std::filesystem::create_directories(dir.file("Messung \xc3\xbc" "ber \xc3\x96l"));
    const std::string path = dir.write("Messung \xc3\xbc" "ber \xc3\x96l/Modell 1.vmx", bytes);
    std::wstring error;
    auto loaded = host::LoadModelFile(platform::Utf8ToWide(path), error);
    ASSERT_TRUE(loaded) << Narrow(error);
    EXPECT_EQ(L"Modell 1.vmx", loaded->Name());
    EXPECT_EQ(path, Narrow(loaded->Path()));
    std::wstring inside;
    const std::wstring folder = platform::Utf8ToWide(dir.file("Messung \xc3\xbc" "ber \xc3\x96l"));
    // The subfolder Ausgabe is never made: a path is resolved by its name and need not exist yet.
    ASSERT_TRUE(ResolveInsideFolder(folder, L"Ausgabe \u00e4/Modell 1.vmx", &inside));
    EXPECT_EQ(folder + L"/Ausgabe \u00e4/Modell 1.vmx", inside);
    // One step up leaves the folder, so the path is refused. A null result pointer serves when
    // only the answer is wanted.
    EXPECT_FALSE(ResolveInsideFolder(folder, L"../\u00d6l.vmx", nullptr));
    // A client's backslash parts folders too.
    EXPECT_FALSE(ResolveInsideFolder(folder, L"..\\\u00d6l.vmx", nullptr));
    // The backslash comes back as a slash, so both spellings lead to the same kind of path.
    ASSERT_TRUE(ResolveInsideFolder(folder, L"Ausgabe\\Modell 2.vmx", &inside));
    EXPECT_EQ(folder + L"/Ausgabe/Modell 2.vmx", inside);
}

// The worked files of docs/veltra-host.md are the examples' files.
TEST(ModelFileTest, TheDocumentsWorkedFilesAreTheExamples) {
    std::ifstream in(std::string(VELTRA_SOURCE_DIR) + "/docs/veltra-host.md", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> blocks;
    const std::string open = "```vmx\n", close = "```\n";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const size_t start = at + open.size();
        const size_t end = text.find(close, start);
        ASSERT_NE(end, std::string::npos);
        blocks.push_back(text.substr(start, end - start));
        // The search goes on from the closing fence. That fence has no vmx after it, so it is not
        // taken for the opening of another block.
        at = end;
    }
    // Must hold before the two blocks are indexed; it also fails when a worked file is added to
    // the document without a check here.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], testing_support::ReadFileBytes(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx"));
    EXPECT_EQ(blocks[1],
              testing_support::ReadFileBytes(std::string(VELTRA_EXAMPLES_DIR) + "/bouncing_ball/bouncing_ball.vmx"));
}

// The ball of the worked file bounces when the closed form says: every step a
// point, a bounce where the velocity turns from falling to rising.
TEST(ModelFileTest, TheBallsBouncesAreTheClosedForms) {
    std::wstring error;
    auto loaded = host::LoadModelFile(Example("bouncing_ball/bouncing_ball.vmx"), error);
    ASSERT_TRUE(loaded) << Narrow(error);
    host::HostSimulator& simulator = loaded->Host().Simulator();
    bouncing_ball::Parameters p;
    // Started directly rather than by Host().Run, because RunToEnd takes a callback in which the
    // velocity of each point can be looked at.
    ASSERT_TRUE(simulator.Initialize(0.0, p.finishTime)) << Narrow(simulator.LastError());
    std::vector<double> bounces;
    // Zero is not falling, so the first point can never count as a bounce.
    double lastVelocity = 0.0;
    ASSERT_EQ(simulator.RunToEnd([&] {
        const double v = simulator.States()[1];
        // A ball that falls at 5 comes back at 4 with e = 0.8: the velocity goes from -5 to 4, and
        // the time of the rising point is noted. At the top of the flight it goes from positive to
        // negative, which does not match.
        if (lastVelocity < 0.0 && v > 0.0) bounces.push_back(simulator.Time());
        lastVelocity = v;
    }),
              2)
        << Narrow(simulator.LastError());
    const std::vector<double> exact = bouncing_ball::ExactBounceTimes(p);
    // The loop below indexes both lists by the same i, so a missed or extra bounce has to stop the
    // test here.
    ASSERT_EQ(bounces.size(), exact.size());
    double worst = 0.0;
    for (size_t i = 0; i < exact.size(); ++i) {
        EXPECT_NEAR(bounces[i], exact[i], 1e-6) << "bounce " << i;
        worst = std::max(worst, std::fabs(bounces[i] - exact[i]));
    }
    // Kept in the test report, so that the accuracy can be followed even while the test passes.
    RecordProperty("bounces", static_cast<int>(exact.size()));
    RecordProperty("worst", std::to_string(worst));
}

// A data file named bare is read beside the model file, whatever the
// working folder: x' = tab("slope.txt", x) with a slope of 2 throughout.
TEST(ModelFileTest, ATableNamedBareIsReadBesideTheModelFile) {
    testing_support::TempDir dir;
    // The slope is 2 at both ends of the table, and x only goes from 1 to 3, well inside -100 to
    // 100. The end value thus tests where the file is found, not how the table interpolates.
    dir.write("slope.txt", "x y\n-100 2\n100 2\n");
    const std::string path = dir.write("sloped.vmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<Document>
 <Model>
  <CompiledModel>
   <Variables>
    <IndependentStates><Variable><Name>x</Name></Variable></IndependentStates>
    <IndependentRates><Variable><Name>dx</Name></Variable></IndependentRates>
    <Initials><Variable><Name>x_initial</Name><Value>1</Value></Variable></Initials>
   </Variables>
   <ContinuousSystem>
    <DynamicBlock>
tab R0 "slope.txt" s0
</DynamicBlock>
   </ContinuousSystem>
  </CompiledModel>
 </Model>
 <Experiments>
  <DefaultExperiment>Experiment 1</DefaultExperiment>
  <Experiment>
   <Name>Experiment 1</Name>
   <ExpData>
    <RunSpecs>
     <SimulatorSettings><StartTime>0</StartTime><FinishTime>1</FinishTime></SimulatorSettings>
     <IntegrationMethods>
      <IntegrationMethod><Name>RungeKutta4</Name><StepSize>0.01</StepSize><AutoStepSize>false</AutoStepSize></IntegrationMethod>
      <SelectedIntegrationMethod>0</SelectedIntegrationMethod>
     </IntegrationMethods>
    </RunSpecs>
   </ExpData>
  </Experiment>
 </Experiments>
</Document>
)");
    testing_support::TempDir elsewhere;
    // Remembers the working folder when it is made and sets it again when it goes, also when an
    // ASSERT leaves the test early. It is declared after `elsewhere` and so destroyed before it,
    // which takes the process out of that folder while it still exists. It must be made before the
    // folder is changed.
    struct WorkingFolder {
        std::filesystem::path before = std::filesystem::current_path();
        ~WorkingFolder() { std::filesystem::current_path(before); }
    } restored;
    // The new working folder holds no slope.txt, so a lookup that started there would not find the
    // table.
    std::filesystem::current_path(elsewhere.path());
    std::wstring error;
    auto loaded = host::LoadModelFile(platform::Utf8ToWide(path), error);
    ASSERT_TRUE(loaded) << Narrow(error);
    ASSERT_EQ(loaded->Host().Run(60000), 0);
    EXPECT_NEAR(loaded->Host().Simulator().Time(), 1.0, 1e-9);
    // From x = 1 with a slope of 2 over one unit of time: 1 + 2 * 1 = 3.
    EXPECT_NEAR(loaded->Host().Simulator().States()[0], 3.0, 1e-9);
}

// Each block is read with the operands of all the model's variables; a
// variable keeps the record an earlier block's read made for it, so that a
// file of many blocks holds one record per variable, as a file of one block
// does, and runs as before.
TEST(ModelFileTest, TheBlocksOfAFileShareOneRecordPerVariable) {
    const std::string oscillator =
        testing_support::ReadFileBytes(std::string(VELTRA_EXAMPLES_DIR) + "/oscillator/oscillator.vmx");
    const std::string dynamicEnd = "</DynamicBlock>\n";
    const size_t at = oscillator.find(dynamicEnd);
    ASSERT_NE(at, std::string::npos);
    std::string blocks;
    // Five more blocks, which with the DynamicBlock make six. Each holds one instruction, enough
    // to have the block read with the operands of the model's variables.
    for (const char* name : {"InitialBlock", "StaticBlock", "InputBlock", "OutputBlock", "ExitBlock"})
        blocks += std::string("    <") + name + ">\nmov U9 P1\n</" + name + ">\n";
    testing_support::TempDir dir;
    const std::string path =
        dir.write("blocks.vmx", oscillator.substr(0, at + dynamicEnd.size()) + blocks + oscillator.substr(at + dynamicEnd.size()));

    // Counts the records the model's simulator holds, or gives -1 when the index has no model.
    auto references = [](int index) {
        auto model = GetModelFromIndex(index);
        return model ? model->WithSimulator(-1, [](Simulator& simulator) { return simulator.references.GetCount(); }) : -1;
    };
    std::wstring error;
    auto one = host::LoadModelFile(Example("oscillator/oscillator.vmx"), error);
    ASSERT_TRUE(one) << Narrow(error);
    auto six = host::LoadModelFile(platform::Utf8ToWide(path), error);
    ASSERT_TRUE(six) << Narrow(error);
    // Rules out that the equality below passes on two empty lists or on two models that were not
    // found.
    EXPECT_GT(references(one->Index()), 0);
    EXPECT_EQ(references(six->Index()), references(one->Index()));

    ASSERT_EQ(one->Host().Run(60000), 0);
    ASSERT_EQ(six->Host().Run(60000), 0);
    // Compared exactly, without a tolerance: the added blocks must leave the course of the run as
    // it was, so both runs should take the same steps and give the same bits.
    EXPECT_EQ(six->Host().Simulator().Time(), one->Host().Simulator().Time());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(six->Host().Simulator().States()[i], one->Host().Simulator().States()[i]) << i;
}
