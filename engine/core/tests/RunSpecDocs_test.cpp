// The worked files of docs/run-specifications.md are what the writers write
// and what the readers take: a change of either form shows here first.

#include <fstream>
#include <sstream>
#include <string>

#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/RunSpecSections.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "foundation/XMLDocument.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "gtest/gtest.h"

namespace {

// The fenced block of the page that follows a fence line "```<tag>".
std::string DocBlock(const std::string& tag) {
    // If the page cannot be opened, the loop does not run and the result is empty.
    std::ifstream in(std::string(ENGINE_SOURCE_DIR) + "/../docs/run-specifications.md");
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        // The whole line must match, so the fences of other blocks are passed over, and a bare
        // closing fence counts only while inside the wanted block.
        if (!inside && line == "```" + tag) {
            inside = true;
        } else if (inside && line == "```") {
            return block;
        } else if (inside) {
            block += line + "\n";
        }
    }
    // Also reached when the tag is missing or its block is never closed; the lines gathered so far
    // are then dropped.
    return {};
}

// The text form uses CR LF line ends; the page shows plain lines.
std::string WithoutCarriageReturns(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// Turns the page's plain lines back into the form the text reader is given: "a\n" becomes "a\r\n".
// The input must not hold carriage returns already, or they would be doubled.
std::string WithCarriageReturns(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class RunSpecDocsTest : public ::testing::Test {
protected:
    // Simulators and methods live in tables outside the fixture and are addressed by index, so
    // they would otherwise remain for the next test.
    void TearDown() override {
        ClearAllIntegrationMethods();
        ClearAllSimulators();
    }
    // The oscillator's run: 0 to 10 s, a point every 0.1 s, Euler and
    // Runge-Kutta 4 at 0.01 s, Runge-Kutta 4 selected.
    int MakeWorkedRun() {
        const int index = CreateSimulator();
        const int euler = CreateEulerMethod(index);
        const int rk4 = CreateRungeKutta4(index);
        SimulatorHold sim = HoldSimulator(index);
        sim->SetStartTime(0.0);
        sim->SetFinishTime(10.0);
        sim->useOutputAfterEach = 1;
        sim->outputInterval = 0.1;
        for (int method : {euler, rk4}) {
            // Both are named variables because the call can also write into them; ExpectWorkedRun
            // reads the step size back through the same function.
            MyString name(L"stepsize"), value(L"0.01");
            GetIntegrationMethod(method)->GetOrSetSetting(name, value);
        }
        sim->SetIntegrationMethod(GetIntegrationMethod(rk4));
        return index;
    }
    // Has the same two methods as the worked run but none of its settings, so the worked values
    // checked later have to come from the reader.
    int MakeBareRun() {
        const int index = CreateSimulator();
        CreateEulerMethod(index);
        CreateRungeKutta4(index);
        return index;
    }
    // A failed ASSERT in here leaves only this helper, and the calling test goes on.
    static void ExpectWorkedRun(int index) {
        SimulatorHold sim = HoldSimulator(index);
        EXPECT_DOUBLE_EQ(sim->GetStartTime(), 0.0);
        EXPECT_DOUBLE_EQ(sim->GetFinishTime(), 10.0);
        EXPECT_EQ(sim->useOutputAfterEach, 1);
        EXPECT_DOUBLE_EQ(sim->outputInterval, 0.1);
        ASSERT_NE(sim->GetIntegrationMethod(), nullptr);
        EXPECT_STREQ(sim->GetIntegrationMethod()->GetKeyName(), L"RungeKutta4");
        MyString name(L"stepsize"), value(L"");
        sim->GetIntegrationMethod()->GetOrSetSetting(name, value);
        EXPECT_STREQ(value.GetString(), L"0.01");
    }
};

} // namespace

TEST_F(RunSpecDocsTest, TheTextFormOnThePageIsWhatTheWriterWritesAndTheReaderTakes) {
    const int written = MakeWorkedRun();
    std::ostringstream out;
    ASSERT_EQ(WriteRunSpecSection(written, out, 4.6), 1);
    const std::string page = DocBlock("runspecs-text");
    EXPECT_EQ(page, WithoutCarriageReturns(out.str())) << "the writer writes:\n" << WithoutCarriageReturns(out.str());

    // Reads into a fresh simulator; the one that was written from would pass the checks even if
    // the reader did nothing.
    const int read = MakeBareRun();
    std::istringstream in(WithCarriageReturns(page));
    ASSERT_EQ(ReadRunSpecSection(nullptr, read, in), 1);
    ExpectWorkedRun(read);
}

TEST_F(RunSpecDocsTest, TheXmlFormOnThePageIsWhatTheWriterWritesAndTheReaderTakes) {
    const int written = MakeWorkedRun();
    MyString text;
    // The writer gives only the content of the section, so the enclosing element, which the page
    // shows as well, is added around it here.
    text.AppendWide(L"<RunSpecs>\n");
    ASSERT_EQ(WriteRunSpecXML(written, text, 1, 4.6), 1);
    text.AppendWide(L"</RunSpecs>\n");
    // The writer works in wide characters and the page is read as bytes, so the text is converted
    // before the two are compared.
    const std::string xml = platform::WideToUtf8(text.GetString());
    const std::string page = DocBlock("runspecs-xml");
    EXPECT_EQ(page, xml) << "the writer writes:\n" << xml;

    XMLDocument document;
    ASSERT_EQ(document.LoadString(platform::Utf8ToWide(page).c_str()), 1);
    const int read = MakeBareRun();
    // The reader gets the enclosing section and not the whole document.
    ASSERT_EQ(ReadRunSpecXML(read, document.FindSection(L"RunSpecs")), 1);
    ExpectWorkedRun(read);
}

TEST_F(RunSpecDocsTest, TheStandAloneFileOnThePageLoads) {
    testing_support::TempDir dir;
    const std::string path = dir.file("oscillator.run");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LoadRunSpecs opens it.
    std::ofstream(path) << DocBlock("runspecs-file");
    const int index = MakeBareRun();
    ASSERT_EQ(LoadRunSpecs(index, platform::Utf8ToWide(path).c_str()), 1);
    ExpectWorkedRun(index);
}
