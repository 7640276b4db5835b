// Run specifications of experiments: the simulator's settings, its methods
// and the selection in the text and the XML form, and the scripting names.

#include <algorithm>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ContinuousSystem.h"
#include "engine/DiscreteSystem.h"
#include "engine/EngineExports.h"
#include "engine/EulerMethod.h"
#include "engine/RunSpecSections.h"
#include "engine/Simulator.h"
#include "engine/SimulatorTable.h"
#include "engine/VariableStepMethods.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLDocument.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "gtest/gtest.h"

namespace {

// Writes the run specification of one simulator as text or XML, reads it into a second one that
// still has its initial settings, and compares the two; other tests feed hand-written input or go
// through the scripting names. The simulators and methods live in tables shared by the whole
// process, so the fixture empties these around a test. A hook collects message boxes in a vector,
// which lets a test check the wording of a complaint and keeps a run from waiting for a click.
// MakeModel, Change and ExpectChanged belong together: the first builds the simulator, the second
// sets values, the third expects those same values.
class RunSpecSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing here as well as in TearDown keeps out whatever an earlier test in the same
        // process may have left in the tables.
        ClearAll();
        // The earlier hook is kept so that TearDown can put it back; the lambda holds this
        // fixture's address and must not stay installed after the fixture is gone.
        previous =
            platform::SetMessageBoxHook([this](HWND, const std::wstring& text, const std::wstring&, UINT) {
                boxes.push_back(text);
                return IDOK;
            });
    }
    void TearDown() override {
        // The tables are emptied while the hook is still in place, so a box raised during the
        // clearing would be collected too.
        ClearAll();
        platform::SetMessageBoxHook(previous);
    }
    static void ClearAll() {
        // The methods go before the simulators they were created for.
        ClearAllIntegrationMethods();
        ClearAllSimulators();
    }

    // A simulator with Euler, Runge-Kutta 8 and BDF (in that table order).
    struct Model {
        // The pointers below are borrowed: the tables filled by the Create calls keep the objects,
        // so a Model is of no use after ClearAll.
        int index = -1;
        Simulator* sim = nullptr;
        EulerMethod* euler = nullptr;
        RungeKutta8* rk8 = nullptr;
        BDFMethod* bdf = nullptr;
    };
    Model MakeModel() {
        Model m;
        m.index = CreateSimulator();
        // The holder returned here is a temporary that ends with this statement; the plain pointer
        // relies on the simulator staying in its table.
        m.sim = HoldSimulator(m.index).get(); // this test alone uses it
        // The cast is unchecked, so the type must match the Create call on the same line. The
        // order of these three calls is the table order, which the tests count on: Euler 0,
        // Runge-Kutta 8 1, BDF 2.
        m.euler = static_cast<EulerMethod*>(GetIntegrationMethod(CreateEulerMethod(m.index)));
        m.rk8 = static_cast<RungeKutta8*>(GetIntegrationMethod(CreateRungeKutta8(m.index)));
        m.bdf = static_cast<BDFMethod*>(GetIntegrationMethod(CreateBDFMethod(m.index)));
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function returns a
        // Model. The index 0 is what Change and ExpectChanged use to reach the system.
        EXPECT_EQ(CreateDiscreteSystem(m.index, L"sampler", 0), 0);
        return m;
    }
    static void Change(Model& m) {
        // A value set here must differ from what a new simulator has, or a setting lost on the way
        // would go unnoticed: start and finish, for instance, begin at 0 and 10. A value added
        // here needs its counterpart in ExpectChanged.
        m.sim->SetStartTime(1.5);
        m.sim->SetFinishTime(25.0);
        m.sim->warp = 1;
        m.sim->useOutputAfterEach = 1;
        m.sim->outputInterval = 0.25;
        m.sim->eventEpsilon = 1e-8;
        m.sim->GetContinuousSystem()->algebraicTolerance = 1e-9;
        m.sim->steadyStateAnalysis = 1;
        m.sim->GetDiscreteSystem(0)->SetTimeInterval(0.5);
        m.euler->StepSize = 0.004;
        m.rk8->SafetyFactor = 0.8;
        m.rk8->UseMaxNrSteps = 1;
        m.bdf->AbsoluteTolerance = 3e-7;
        m.bdf->UseFixedStepSize = 1;
        // BDF is the last of the three methods, so its stored position is 2; a reader that fell
        // back to the first entry would pick Euler and be caught.
        m.sim->SetIntegrationMethod(m.bdf);
    }
    static void ExpectChanged(const Model& m) {
        EXPECT_DOUBLE_EQ(m.sim->GetStartTime(), 1.5);
        EXPECT_DOUBLE_EQ(m.sim->GetFinishTime(), 25.0);
        EXPECT_EQ(m.sim->warp, 1);
        EXPECT_EQ(m.sim->useOutputAfterEach, 1);
        EXPECT_DOUBLE_EQ(m.sim->outputInterval, 0.25);
        EXPECT_DOUBLE_EQ(m.sim->eventEpsilon, 1e-8);
        EXPECT_DOUBLE_EQ(m.sim->GetContinuousSystem()->algebraicTolerance, 1e-9);
        EXPECT_EQ(m.sim->steadyStateAnalysis, 1);
        EXPECT_DOUBLE_EQ(*m.sim->GetDiscreteSystem(0)->GetTimeInterval(), 0.5);
        EXPECT_DOUBLE_EQ(m.euler->StepSize, 0.004);
        EXPECT_DOUBLE_EQ(m.rk8->SafetyFactor, 0.8);
        EXPECT_EQ(m.rk8->UseMaxNrSteps, 1);
        EXPECT_DOUBLE_EQ(m.bdf->AbsoluteTolerance, 3e-7);
        EXPECT_EQ(m.bdf->UseFixedStepSize, 1);
        // Compares with the model's own BDF object, so after a round trip the copy must have
        // selected its own method and not that of the original.
        EXPECT_EQ(m.sim->GetIntegrationMethod(), m.bdf);
    }

    std::vector<std::wstring> boxes;
    platform::MessageBoxHook previous;
};

TEST_F(RunSpecSectionsTest, TextFormRoundTrips) {
    Model original = MakeModel();
    Change(original);
    std::ostringstream out;
    out.precision(15);
    ASSERT_EQ(WriteRunSpecSection(original.index, out, 4.6), 1);

    // The copy is made while the original still exists, so it has an index of its own and none of
    // the changes.
    Model copy = MakeModel();
    std::istringstream in(out.str());
    ASSERT_EQ(ReadRunSpecSection(nullptr, copy.index, in), 1) << out.str();
    ExpectChanged(copy);
    EXPECT_EQ(copy.sim->GetUpdateHoldInstructions(), 0); // only the XML form turns it on
}

TEST_F(RunSpecSectionsTest, XmlFormRoundTrips) {
    Model original = MakeModel();
    Change(original);
    MyString text;
    // WriteRunSpecXML adds its content to the text without the enclosing element, so the test
    // supplies the RunSpecs tags that FindSection looks for.
    text.AppendWide(L"<RunSpecs>\n");
    ASSERT_EQ(WriteRunSpecXML(original.index, text, 1, 4.6), 1);
    text.AppendWide(L"</RunSpecs>\n");
    XMLDocument document;
    ASSERT_EQ(document.LoadString(text.GetString()), 1);

    Model copy = MakeModel();
    ASSERT_EQ(ReadRunSpecXML(copy.index, document.FindSection(L"RunSpecs")), 1);
    ExpectChanged(copy);
    EXPECT_EQ(copy.sim->GetUpdateHoldInstructions(), 1);
}

// A value of the XML form that does not read keeps its setting and is
// reported with the text form's message, the key and the text; the rest is
// read.
TEST_F(RunSpecSectionsTest, XmlValuesThatDoNotReadAreReportedAndKept) {
    Model original = MakeModel();
    Change(original);
    MyString written;
    written.AppendWide(L"<RunSpecs>\n");
    ASSERT_EQ(WriteRunSpecXML(original.index, written, 1, 4.6), 1);
    written.AppendWide(L"</RunSpecs>\n");
    struct Case {
        // The patterns end in the "<" of the closing tag so that they cover the whole value:
        // "<StartTime>1.5<" does not match a start time of 1.55.
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* message;
    };
    const Case cases[] = {
        {L"<FixedSampleTimeDelay>0<", L"<FixedSampleTimeDelay>abc<",
         L"Error reading Fixed Sample Time Delay information: cannot read \"abc\" as the value of "
         L"FixedSampleTimeDelay"},
        {L"<StartTime>1.5<", L"<StartTime><",
         L"Error reading Start Time information: cannot read \"\" as the value of StartTime"},
        {L"<StepSize>0.004<", L"<StepSize>fast<", L"Cannot read \"fast\" as the value of StepSize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.message));
        std::wstring text = written.GetString();
        const size_t at = text.find(c.from);
        // Without this check a change in the written format would hand npos to replace, which
        // throws.
        ASSERT_NE(at, std::wstring::npos) << platform::WideToUtf8(text);
        text.replace(at, std::wcslen(c.from), c.to);
        XMLDocument document;
        ASSERT_EQ(document.LoadString(text.c_str()), 1);
        Model copy = MakeModel();
        // The setting that cannot be read keeps the copy's present value, so the two that
        // ExpectChanged looks at are set beforehand; their survival then shows that the failed
        // read did not overwrite them.
        copy.sim->SetStartTime(1.5);
        copy.euler->StepSize = 0.004;
        boxes.clear();
        ASSERT_EQ(ReadRunSpecXML(copy.index, document.FindSection(L"RunSpecs")), 1);
        ExpectChanged(copy);
        // Comparing the whole vector also proves that there was one box and no more, so a single
        // bad value does not cause further complaints.
        EXPECT_EQ(boxes, std::vector<std::wstring>{c.message});
    }
}

TEST_F(RunSpecSectionsTest, OlderVersionsLeaveOutNewerMethods) {
    Model m = MakeModel();
    // The current method is one that version 3.0 leaves out, which forces the writer to choose a
    // position for a method missing from its list.
    m.sim->SetIntegrationMethod(m.rk8);
    std::ostringstream out;
    ASSERT_EQ(WriteRunSpecSection(m.index, out, 3.0), 1);
    const std::string text = out.str();
    EXPECT_EQ(text.find("RungeKutta8"), std::string::npos);
    EXPECT_EQ(text.find("AlgebraicTolerance"), std::string::npos);
    // Two methods written; the current one is not among them: position 0.
    EXPECT_NE(text.find("\r\n2\r\nEuler"), std::string::npos) << text;
    // The last three characters are the position and its line end.
    EXPECT_EQ(text.substr(text.size() - 3), "0\r\n");

    // No methods: count 0 and position -1.
    const int bare = CreateSimulator();
    std::ostringstream none;
    WriteRunSpecSection(bare, none, 4.6);
    // Nine characters: a line end, the count 0, a line end, the position -1 and a line end.
    EXPECT_EQ(none.str().substr(none.str().size() - 9), "\r\n0\r\n-1\r\n");
}

TEST_F(RunSpecSectionsTest, StoredNamesMatchWithMethodAppendedAndUnknownBlocksAreSkipped) {
    Model m = MakeModel();
    // Starting from Euler makes the later switch to BDF visible.
    m.sim->SetIntegrationMethod(m.euler);
    // One setting, the method count 2, two blocks and the selected position 1. VodeAdams is not in
    // this model, so its values must be skipped for the BDF name to be found where a name is due;
    // "BDF" then matches BDFMethod, and its first value, 2e-06, is the absolute tolerance.
    std::istringstream in("StartTime\t2\r\n"
                          "2\r\n"
                          "VodeAdams\r\n\t0\t0.001\t0\t1\t1e-06\t1e-06\r\n"
                          "BDF\r\n\t2e-06\t1e-05\t1e-05\t1e-05\t0\t0.001\t0\t1\t0\t0\t0\t1\r\n"
                          "1\r\n");
    ASSERT_EQ(ReadRunSpecSection(nullptr, m.index, in), 1);
    EXPECT_DOUBLE_EQ(m.bdf->AbsoluteTolerance, 2e-6);
    EXPECT_EQ(m.sim->GetIntegrationMethod(), m.bdf);

    struct Log : RunSpecErrorLog {
        void LogError(const wchar_t* text) override { errors.push_back(text); }
        std::vector<std::wstring> errors;
    } log;
    // A method name that is not known at all fails the read, unlike VodeAdams above, and leaves
    // nothing in the log.
    std::istringstream unknown("1\r\nNoSuchMethod\r\n0\r\n");
    EXPECT_EQ(ReadRunSpecSection(&log, m.index, unknown), 0);
    EXPECT_TRUE(log.errors.empty());
    // The input stops where the method count should follow.
    std::istringstream truncated("StartTime\t2\r\n");
    EXPECT_EQ(ReadRunSpecSection(&log, m.index, truncated), 0);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], L"Unexpected End Of File while reading Run Specifications");
    std::istringstream notACount("StartTime\t2\r\nbogus\r\n");
    EXPECT_EQ(ReadRunSpecSection(&log, m.index, notACount), 0);
    EXPECT_EQ(log.errors.back(), L"Error reading runspecifications");
    EXPECT_EQ(ReadRunSpecSection(&log, 99, notACount), 0);
}

// The selected position counts every stored entry, also those of methods
// the simulator lacks or does not know; with the selected entry empty the
// first method read is taken, and with none read the current one stays.
TEST_F(RunSpecSectionsTest, SelectedPositionCountsEntriesOfMissingMethods) {
    struct Case {
        const wchar_t* methods; // the IntegrationMethod entries
        int selected;
        int expected; // 0 Euler, 1 Runge-Kutta 8, 2 BDF
    };
    // In the first row BDF is entry 2 although it is the second method that can be read; counting
    // just the readable ones would miss it. In the third row an entry without a name still takes
    // position 0. In the fourth the selected entry 0 is a method the model lacks, so BDF, the
    // first one read, is taken. In the last nothing is read and Runge-Kutta 8 stays.
    const Case cases[] = {
        {L"<Name>Euler</Name>|<Name>NoSuchMethod</Name>|<Name>BDFMethod</Name>", 2, 2},
        {L"<Name>VodeAdams</Name>|<Name>RungeKutta8</Name>", 1, 1},
        {L"<StepSize>1</StepSize>|<Name>BDFMethod</Name>", 1, 2},
        {L"<Name>VodeAdams</Name>|<Name>BDFMethod</Name>", 0, 2},
        {L"<Name>NoSuchMethod</Name>", 0, 1},
    };
    for (const Case& c : cases) {
        Model m = MakeModel();
        m.sim->SetIntegrationMethod(m.rk8);
        std::wstring text = L"<RunSpecs><IntegrationMethods><IntegrationMethod>";
        // A "|" in the row closes one IntegrationMethod element and opens the next, so two bars
        // give three entries.
        for (const wchar_t* p = c.methods; *p; ++p)
            text += *p == L'|' ? std::wstring(L"</IntegrationMethod><IntegrationMethod>") : std::wstring(1, *p);
        text += L"</IntegrationMethod><SelectedIntegrationMethod>" + std::to_wstring(c.selected) +
                L"</SelectedIntegrationMethod></IntegrationMethods></RunSpecs>";
        XMLDocument document;
        ASSERT_EQ(document.LoadString(text.c_str()), 1);
        ASSERT_EQ(ReadRunSpecXML(m.index, document.FindSection(L"RunSpecs")), 1);
        // The order must agree with the numbers of the expected column.
        IntegrationMethod* const expected[] = {m.euler, m.rk8, m.bdf};
        EXPECT_EQ(m.sim->GetIntegrationMethod(), expected[c.expected]) << std::string(text.begin(), text.end());
    }

    // The text form: a method the simulator lacks as the selected and the
    // only entry leaves the current method.
    Model m = MakeModel();
    m.sim->SetIntegrationMethod(m.euler);
    std::istringstream in("1\r\nVodeAdams\r\n\t0\t0.001\t0\t1\t1e-06\t1e-06\r\n0\r\n");
    ASSERT_EQ(ReadRunSpecSection(nullptr, m.index, in), 1);
    EXPECT_EQ(m.sim->GetIntegrationMethod(), m.euler);
}

TEST_F(RunSpecSectionsTest, ScriptingNames) {
    Model m = MakeModel();
    MyArray<IntegrationMethod*> methods;
    GetSimulatorMethods(m.index, methods, 4.6);
    ASSERT_EQ(methods.GetCount(), 3);
    struct Case {
        const wchar_t* name;
        const wchar_t* value;
        int result;
    };
    // The rows run in this order on one simulator and their effects add up: "NoSuch" comes after
    // RungeKutta8 has been chosen and must not undo it, and "fast" comes before the valid step
    // size 0.02.
    const Case cases[] = {
        {L"starttime", L"2.5", 1},
        {L"finishtime", L"abc", 0}, // no number: nothing is taken
        {L"integrationmethod.Euler.stepsize", L"fast", 0},
        {L"eventdelta", L"0", 0}, // refused
        {L"eventdelta", L"nan", 0}, // not above 0 either
        {L"outputaftereach", L"0.5", 1},
        {L"integrationmethod", L"RungeKutta8", 1},
        {L"integrationmethod", L"NoSuch", 0},
        {L"integrationmethod.Euler.stepsize", L"0.02", 1},
        {L"integrationmethod.NoSuch.stepsize", L"0.02", 0},
        {L"somethingelse", L"1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        // Fresh strings for each row, because the call also writes into the value when it is used
        // to get a setting.
        MyString name(c.name), value(c.value);
        EXPECT_EQ(m.sim->GetOrSetSetting(name, value, methods), c.result);
    }
    EXPECT_DOUBLE_EQ(m.sim->GetStartTime(), 2.5);
    // Still the initial value, after both "0" and "nan" were refused.
    EXPECT_DOUBLE_EQ(m.sim->eventEpsilon, 1e-6);
    // A number above 0 under "outputaftereach" sets the interval and switches the option on; the
    // value "0" further down switches it off.
    EXPECT_EQ(m.sim->useOutputAfterEach, 1);
    EXPECT_EQ(m.sim->GetIntegrationMethod(), m.rk8);
    EXPECT_DOUBLE_EQ(m.euler->StepSize, 0.02);

    // Getting: the value as "%.15lg", the method by key name.
    MyString name(L"outputaftereach"), value(L"");
    // An empty value asks for the setting instead of changing it, and the answer comes back in the
    // same string.
    ASSERT_EQ(m.sim->GetOrSetSetting(name, value, methods), 1);
    EXPECT_STREQ(value.GetString(), L"0.5");
    MyString method(L"integrationmethod"), key(L"");
    m.sim->GetOrSetSetting(method, key, methods);
    EXPECT_STREQ(key.GetString(), L"RungeKutta8");
    MyString off(L"0");
    m.sim->GetOrSetSetting(name, off, methods);
    EXPECT_EQ(m.sim->useOutputAfterEach, 0);
}

TEST_F(RunSpecSectionsTest, DiscreteSystemLineWithAnUnknownName) {
    Model m = MakeModel();
    std::istringstream rest;
    m.sim->ResetRunSpecReading();
    // The result 1 means that the line was taken as a setting, even though its name had to be
    // reported; the bad Warp value below gives 1 as well.
    EXPECT_EQ(m.sim->ReadRunSpecLine("DiscreteSystem\t0.75\t\"other\"", rest), 1);
    // ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find(L"No discrete system found with name: other"), std::wstring::npos);
    EXPECT_DOUBLE_EQ(*m.sim->GetDiscreteSystem(0)->GetTimeInterval(), 0.75); // the only one takes it
    EXPECT_EQ(m.sim->ReadRunSpecLine("Warp\tx", rest), 1);
    EXPECT_NE(boxes.back().find(L"Error reading Warp information"), std::wstring::npos);
    // A bare number is no setting and gives 0; in a stored section such a line is the method count
    // that follows the settings.
    EXPECT_EQ(m.sim->ReadRunSpecLine("3", rest), 0);
}

} // namespace

namespace {

TEST_F(RunSpecSectionsTest, ScriptingListAndReport) {
    Model m = MakeModel();
    m.sim->SetIntegrationMethod(m.euler);
    m.sim->useOutputAfterEach = 1;
    m.sim->outputInterval = 0.5;
    MyArray<IntegrationMethod*> methods;
    GetSimulatorMethods(m.index, methods, 4.6);
    ToolSettings root(nullptr, L"root");
    ASSERT_EQ(m.sim->ListSettings(&root, methods), 1);
    ASSERT_EQ(root.GetChildren().GetCount(), 1);
    ToolSettings* group = root.GetChildren()[0];
    // The name is used twice: as a setting it holds the current method, as a group it holds the
    // methods' own settings, which gives names such as "integrationmethod.Euler.stepsize".
    EXPECT_STREQ(group->GetName().GetString(), L"integrationmethod");
    EXPECT_EQ(group->GetChildren().GetCount(), 3); // one group per method
    std::vector<std::wstring> names;
    for (int i = 0; i < root.GetSettings().GetCount(); ++i)
        names.emplace_back(root.GetSettings()[i]->name.GetString());
    // The order is part of the check, and the indexes 0 and 4 used below depend on it.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"integrationmethod", L"starttime", L"finishtime",
                                                L"eventdelta", L"outputaftereach"}));
    ToolSetting* choice = root.GetSettings()[0];
    EXPECT_STREQ(choice->value.GetString(), L"Euler");
    EXPECT_EQ(choice->GetStrings().GetCount(), 3);
    EXPECT_STREQ(root.GetSettings()[4]->value.GetString(), L"0.5");

    MyDeepDeleteArrayOf<MyString> lines;
    GetRunSpecReport(m.index, lines);
    std::vector<std::wstring> texts;
    for (int i = 0; i < lines.GetCount(); ++i)
        texts.emplace_back(lines[i]->GetString());
    // Guards the fixed indexes below.
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], L"StartTime:\t0");
    EXPECT_EQ(texts[1], L"FinishTime:\t10");
    EXPECT_EQ(texts[2], L"Output After Each:\t0.5");
    EXPECT_EQ(texts[3], L"Discrete Systems:");
    // The header is searched for because the lines about discrete systems come before it; the line
    // after it must exist before it is read.
    const auto header = std::find(texts.begin(), texts.end(), L"Integration Method:");
    ASSERT_NE(header, texts.end());
    ASSERT_NE(header + 1, texts.end());
    EXPECT_EQ(*(header + 1), L"Euler");
}

} // namespace
