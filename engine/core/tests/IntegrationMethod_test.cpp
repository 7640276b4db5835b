/*
 * Checks how the four integration method families store, write, read and report their settings,
 * and how they answer queries and judge a model. The explicit fixed-step family is tested through
 * EulerMethod, the other three through a small template that supplies the missing step and names.
 * Helpers turn the text, XML, report and scripting forms into plain strings, so a test can compare
 * them directly. The round-trip test writes with one instance and reads into fresh ones, so
 * matching values must have travelled through the form. Methods are built on the simulator of the
 * fixture, whose states and times matter only to the model check.
 */
#include <functional>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/EulerMethod.h"
#include "engine/IntegrationMethodFamilies.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"

namespace {

// A method of a family with a step that only counts; its settings forms are
// the family's alone (no key name).
template <class Family> class FamilyMethod : public Family {
public:
    explicit FamilyMethod(Simulator* simulator) : Family(simulator) {
        this->AppendNames(L"Test", L"TestMethod");
        // With 0 here the text form has no key line and starts directly with the family's values.
        // The round-trip test depends on this: it skips a key word only in front of Euler's text.
        this->keyedSettings = 0;
    }
    void Step() override { ++steps; }
    int steps = 0;
};

using ExplicitVariable = FamilyMethod<ExplicitVariableStep>;
using ImplicitFixed = FamilyMethod<ImplicitFixedStep>;
using ImplicitVariable = FamilyMethod<ImplicitVariableStep>;

// A new stream writes six significant digits, so values used in a round trip must fit in six
// digits to come back equal.
std::string TextForm(IntegrationMethod& method) {
    std::ostringstream out;
    method.WriteSettings(out);
    return out.str();
}

// The XML elements of a method inside a "Method" section, parsed back.
struct XmlForm {
    // The section is looked up in this document, so the two are kept together for as long as a
    // test reads the section.
    XMLDocument document;
    std::wstring text;
    // Stays null when the written text does not parse, so a test asserts on it before reading from
    // it.
    const XMLSection* section = nullptr;

    // WriteProperties appends bare elements without an enclosing one. The constructor puts the
    // Method tags around them so that the result loads as a document and can be found by section
    // name.
    explicit XmlForm(IntegrationMethod& method) {
        MyString written;
        written.AppendWide(L"<Method>\n");
        method.WriteProperties(written, 1);
        written.AppendWide(L"</Method>\n");
        // Kept beside the parsed document for checks on the exact wording and for the failure
        // message.
        text = written.GetString();
        if (document.LoadString(text.c_str())) section = document.FindSection(L"Method");
    }
};

// The texts are copied into wide strings because the lines belong to a local array that ends with
// this call.
std::vector<std::wstring> ReportOf(IntegrationMethod& method) {
    MyDeepDeleteArrayOf<MyString> lines;
    method.WriteReport(lines);
    std::vector<std::wstring> texts;
    for (int i = 0; i < lines.GetCount(); ++i) texts.emplace_back(lines[i]->GetString());
    return texts;
}

// Gets (empty value) or sets a scripting setting; the value text after the
// call, and the result in `result`.
std::wstring Scripting(IntegrationMethod& method, const wchar_t* name, const wchar_t* value, int& result) {
    // The second string works both ways: it carries the new value in, or, when empty, receives the
    // current value from the method.
    MyString n(name), v(value);
    result = method.GetOrSetSetting(n, v);
    // A null text becomes an empty one, since building a std::wstring from a null pointer is
    // undefined.
    return v.GetString() ? v.GetString() : L"";
}

} // namespace

class IntegrationMethodTest : public EngineTest {};

TEST_F(IntegrationMethodTest, EulerTextFormIsTheKeyLineThenATabAndTheStepSize) {
    EulerMethod euler(&sim);
    EXPECT_STREQ(euler.GetKeyName(), L"Euler");
    EXPECT_STREQ(euler.GetDisplayName(), L"Euler");
    euler.StepSize = 0.025;
    const std::string text = TextForm(euler);
    EXPECT_EQ(text, "Euler\r\n\t0.025\r\n");

    // The reader of the frame takes the key word, the method the values.
    struct Case {
        const char* text;
        double expected;
    };
    // Line ends may be CR LF, LF or just a tab, because the values are read as blank-separated
    // words. The last two cases hold no number: the step size keeps its default of 0.01 and
    // ReadSettings still answers 1.
    const Case cases[] = {
        {"Euler\r\n\t0.025\r\n", 0.025}, {"Euler\n\t0.5\n", 0.5}, {"Euler\t1e-003", 0.001},
        {"Euler\n\tabc\n", 0.01},        {"Euler\n", 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new method for each text, so that a value read in one case cannot pass for the result
        // of the next.
        EulerMethod read(&sim);
        std::istringstream in(c.text);
        std::string key;
        in >> key;
        EXPECT_EQ(read.ReadSettings(in), 1);
        EXPECT_DOUBLE_EQ(read.StepSize, c.expected);
    }
}

TEST_F(IntegrationMethodTest, TextFormUsesTheStreamsPrecisionInTheCLocale) {
    // A stream whose locale writes a decimal comma.
    struct CommaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    EulerMethod euler(&sim);
    euler.StepSize = 0.0123456789;
    std::ostringstream out;
    // The locale takes ownership of the facet and deletes it with its last reference, so the bare
    // new needs no delete.
    out.imbue(std::locale(std::locale::classic(), new CommaPunct));
    out.precision(10);
    euler.WriteSettings(out);
    // The number has nine significant digits, so a precision of 10 writes it unrounded. The point
    // shows that the comma of the stream's locale is not used.
    EXPECT_EQ(out.str(), "Euler\r\n\t0.0123456789\r\n");
    // This empties the text only; the comma locale stays in place for the second write.
    out.str("");
    out.precision(3);
    euler.WriteSettings(out);
    // Three significant digits turn 0.0123456789 into 0.0123, as leading zeros do not count.
    EXPECT_EQ(out.str(), "Euler\r\n\t0.0123\r\n");
}

TEST_F(IntegrationMethodTest, FamilySettingsRoundTripInTextAndXml) {
    struct Case {
        const char* family;
        std::function<IntegrationMethod*()> make;
        std::function<void(IntegrationMethod&)> set;
        // Lists the settings as doubles, flags included, so that one loop can compare families
        // with different members. The order is free as long as it is the same on each call.
        std::function<std::vector<double>(IntegrationMethod&)> fields;
    };
    const Case cases[] = {
        {"explicit fixed",
         [this] { return new EulerMethod(&sim); },
         [](IntegrationMethod& m) { static_cast<EulerMethod&>(m).StepSize = 0.0125; },
         [](IntegrationMethod& m) { return std::vector<double>{static_cast<EulerMethod&>(m).StepSize}; }},
        {"explicit variable",
         [this] { return new ExplicitVariable(&sim); },
         [](IntegrationMethod& m) {
             auto& v = static_cast<ExplicitVariable&>(m);
             v.UseInitialStepSize = 1;
             v.InitialStepSize = 0.002;
             v.UseMaximumStepSize = 1;
             v.MaximumStepSize = 0.25;
             // The two tolerances differ so that a reader that swaps them is caught.
             v.AbsoluteTolerance = 1e-8;
             v.RelativeTolerance = 3e-7;
         },
         [](IntegrationMethod& m) {
             auto& v = static_cast<ExplicitVariable&>(m);
             return std::vector<double>{double(v.UseInitialStepSize), v.InitialStepSize,  double(v.UseMaximumStepSize),
                                        v.MaximumStepSize,           v.AbsoluteTolerance, v.RelativeTolerance};
         }},
        {"implicit fixed",
         [this] { return new ImplicitFixed(&sim); },
         [](IntegrationMethod& m) {
             auto& v = static_cast<ImplicitFixed&>(m);
             // Four different tolerances, so that a form that mixes up their order or confuses the
             // algebraic pair with the plain one fails.
             v.AbsoluteTolerance = 2e-6;
             v.RelativeTolerance = 3e-6;
             v.AlgebraicAbsoluteTolerance = 4e-6;
             v.AlgebraicRelativeTolerance = 5e-6;
             v.StepSize = 0.05;
         },
         [](IntegrationMethod& m) {
             auto& v = static_cast<ImplicitFixed&>(m);
             return std::vector<double>{v.AbsoluteTolerance, v.RelativeTolerance, v.AlgebraicAbsoluteTolerance,
                                        v.AlgebraicRelativeTolerance, v.StepSize};
         }},
        {"implicit variable",
         [this] { return new ImplicitVariable(&sim); },
         [](IntegrationMethod& m) {
             auto& v = static_cast<ImplicitVariable&>(m);
             v.AbsoluteTolerance = 2e-6;
             v.RelativeTolerance = 3e-6;
             v.AlgebraicAbsoluteTolerance = 4e-6;
             v.AlgebraicRelativeTolerance = 5e-6;
             v.UseInitialStepSize = 1;
             v.InitialStepSize = 0.004;
             v.UseMaximumStepSize = 1;
             v.MaximumStepSize = 0.5;
         },
         [](IntegrationMethod& m) {
             auto& v = static_cast<ImplicitVariable&>(m);
             return std::vector<double>{v.AbsoluteTolerance,          v.RelativeTolerance,
                                        v.AlgebraicAbsoluteTolerance, v.AlgebraicRelativeTolerance,
                                        double(v.UseInitialStepSize), v.InitialStepSize,
                                        double(v.UseMaximumStepSize), v.MaximumStepSize};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        std::unique_ptr<IntegrationMethod> original(c.make());
        // Taken before the setter runs. If set and default values were equal, a reader that did
        // nothing would pass. The lists are compared as wholes, so a field added to a case needs a
        // non-default value in its setter too.
        const std::vector<double> defaults = c.fields(*original);
        c.set(*original);
        const std::vector<double> expected = c.fields(*original);
        ASSERT_NE(expected, defaults) << "the case must change every form's values";

        // Starts from the defaults, so the expected values can only come from the text.
        std::unique_ptr<IntegrationMethod> fromText(c.make());
        std::string text = TextForm(*original);
        // Euler writes its key line; the family values follow the key word.
        std::istringstream in(text);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" test.
        if (text.rfind("Euler", 0) == 0) {
            std::string key;
            in >> key;
        }
        EXPECT_EQ(fromText->ReadSettings(in), 1);
        EXPECT_EQ(c.fields(*fromText), expected);

        std::unique_ptr<IntegrationMethod> fromXml(c.make());
        // Must stay alive until ReadProperties is done, since it holds the document behind the
        // section.
        XmlForm xml(*original);
        ASSERT_NE(xml.section, nullptr) << std::string(xml.text.begin(), xml.text.end());
        EXPECT_EQ(fromXml->ReadProperties(xml.section), 1);
        EXPECT_EQ(c.fields(*fromXml), expected);

        // An empty section keeps every value.
        XMLDocument empty;
        ASSERT_EQ(empty.LoadString(L"<Method>\n</Method>\n"), 1);
        fromXml->ReadProperties(empty.FindSection(L"Method"));
        // Euler's list leaves out AutoStepSize, the one setting here that a missing element does
        // change, as the next test shows.
        EXPECT_EQ(c.fields(*fromXml), expected);
    }
}

TEST_F(IntegrationMethodTest, XmlFormOfTheFixedStepFamilyClearsAutoStepSizeWhenAbsent) {
    EulerMethod euler(&sim);
    euler.StepSize = 0.02;
    euler.AutoStepSize = 1;
    XmlForm xml(euler);
    EXPECT_NE(xml.text.find(L"<StepSize>0.02</StepSize>"), std::wstring::npos);
    EXPECT_LT(xml.text.find(L"<StepSize>"), xml.text.find(L"<AutoStepSize>true</AutoStepSize>"));

    EulerMethod read(&sim);
    ASSERT_NE(xml.section, nullptr);
    read.ReadProperties(xml.section);
    EXPECT_EQ(read.AutoStepSize, 1);

    XMLDocument without;
    ASSERT_EQ(without.LoadString(L"<Method><StepSize>0.5</StepSize></Method>"), 1);
    // The flag is still 1 from the read before, so the 0 below can only come from the missing
    // element. The step size is replaced in the same call.
    read.ReadProperties(without.FindSection(L"Method"));
    EXPECT_EQ(read.AutoStepSize, 0);
    EXPECT_DOUBLE_EQ(read.StepSize, 0.5);

    // Settings are stored as read, also a step size that a run refuses.
    XMLDocument zero;
    // The flag is written as "true" but is also recognised in capitals.
    ASSERT_EQ(zero.LoadString(L"<Method><StepSize>0</StepSize><AutoStepSize>TRUE</AutoStepSize></Method>"), 1);
    read.ReadProperties(zero.FindSection(L"Method"));
    EXPECT_EQ(read.StepSize, 0.0);
    EXPECT_EQ(read.AutoStepSize, 1);
}

TEST_F(IntegrationMethodTest, OldLinePerKeyForm) {
    struct Case {
        const char* line;
        // The expected answer of each family: 1 when it knows the key of the line, 0 when it does
        // not.
        int euler, explicitVariable, implicitFixed, implicitVariable;
    };
    // A key without a number still counts as known, while "#Tstepx" shows that the whole word is
    // compared and not just its beginning. The step limits belong to the two variable-step
    // families, the algebraic tolerance to the two implicit ones. Leading blanks and tabs between
    // the words are skipped.
    const Case cases[] = {
        {"#Tstep 0.05", 1, 0, 0, 0},         {"#Tstep", 1, 0, 0, 0},           {"#Tstepx 0.05", 0, 0, 0, 0},
        {"#Iabserr 1e-3", 0, 1, 1, 1},       {"#Irelerr 2e-3", 0, 1, 1, 1},    {"#Ialpabserr 1e-4", 0, 0, 1, 1},
        {"#Tstinit 1 0.002", 0, 1, 0, 1},    {"#Tstmax 1 0.3", 0, 1, 0, 1},    {"", 0, 0, 0, 0},
        {"  #Tstmax\t1\t0.3", 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EulerMethod euler(&sim);
        ExplicitVariable ev(&sim);
        ImplicitFixed ifs(&sim);
        ImplicitVariable iv(&sim);
        EXPECT_EQ(euler.ReadRunSpecLine(c.line), c.euler);
        EXPECT_EQ(ev.ReadRunSpecLine(c.line), c.explicitVariable);
        EXPECT_EQ(ifs.ReadRunSpecLine(c.line), c.implicitFixed);
        EXPECT_EQ(iv.ReadRunSpecLine(c.line), c.implicitVariable);
    }

    EulerMethod euler(&sim);
    euler.ReadRunSpecLine("#Tstep 0.05");
    EXPECT_DOUBLE_EQ(euler.StepSize, 0.05);
    euler.ReadRunSpecLine("#Tstep");
    EXPECT_DOUBLE_EQ(euler.StepSize, 0.05) << "a missing value keeps the setting";

    ImplicitFixed implicit(&sim);
    implicit.ReadRunSpecLine("#Ialpabserr 1e-4");
    EXPECT_DOUBLE_EQ(implicit.AlgebraicAbsoluteTolerance, 1e-4);
    // One key sets both algebraic tolerances: the relative one also moves from its default of 1e-5
    // to 1e-4.
    EXPECT_DOUBLE_EQ(implicit.AlgebraicRelativeTolerance, 1e-4);

    ExplicitVariable variable(&sim);
    variable.ReadRunSpecLine("#Tstinit 1 0.002");
    // The single 1 stands in the place of the flag and the size is missing, so neither is stored.
    variable.ReadRunSpecLine("#Tstmax 1");
    variable.ReadRunSpecLine("#Irelerr 2e-3");
    EXPECT_EQ(variable.UseInitialStepSize, 1);
    EXPECT_DOUBLE_EQ(variable.InitialStepSize, 0.002);
    EXPECT_EQ(variable.UseMaximumStepSize, 0) << "a pair is stored only when both values are there";
    // This is the default size, not the 1 from the line.
    EXPECT_DOUBLE_EQ(variable.MaximumStepSize, 1.0);
    EXPECT_DOUBLE_EQ(variable.RelativeTolerance, 2e-3);
}

TEST_F(IntegrationMethodTest, ReportLines) {
    EulerMethod euler(&sim);
    // Euler's report opens with its name; the template methods below report only the settings of
    // their family.
    EXPECT_EQ(ReportOf(euler), (std::vector<std::wstring>{L"Euler", L"Step Size:\t0.01"}));

    ExplicitVariable ev(&sim);
    ev.UseInitialStepSize = 1;
    ev.InitialStepSize = 0.002;
    // A step limit gets a line only while it is in use, so the maximum step size is absent here.
    EXPECT_EQ(ReportOf(ev), (std::vector<std::wstring>{L"Initial Step Size:\t0.002", L"Absolute Tolerance:\t1e-06",
                                                       L"Relative Tolerance:\t1e-06"}));

    ImplicitFixed ifs(&sim);
    EXPECT_EQ(ReportOf(ifs), (std::vector<std::wstring>{
                                 L"Absolute Tolerance:\t1e-05", L"Relative Tolerance:\t1e-05",
                                 L"Algebraic Loop Absolute Tolerance:\t1e-05",
                                 L"Algebraic Loop Relative Tolerance:\t1e-05", L"Step Size:\t0.01"}));

    ImplicitVariable iv(&sim);
    iv.UseMaximumStepSize = 1;
    const std::vector<std::wstring> lines = ReportOf(iv);
    // Four tolerances plus the one limit in use make five lines. This family puts its limits after
    // the tolerances, where the explicit one starts with the initial step size. The size is
    // asserted first because the lines are then indexed.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], L"Algebraic Loop Relative Tolerance:\t1e-05");
    EXPECT_EQ(lines[4], L"Maximum Step Size:\t1");
}

TEST_F(IntegrationMethodTest, ScriptingSettings) {
    ToolSettings root(nullptr, L"root");
    EulerMethod euler(&sim);
    // The method adds one child group under the given parent, named after itself, and puts its
    // settings there. The counts are asserted because the following lines index into the lists.
    ASSERT_EQ(euler.ListSettings(&root), 1);
    ASSERT_EQ(root.GetChildren().GetCount(), 1);
    ToolSettings* group = root.GetChildren()[0];
    EXPECT_STREQ(group->GetName().GetString(), L"Euler");
    ASSERT_EQ(group->GetSettings().GetCount(), 1);
    ToolSetting* setting = group->GetSettings()[0];
    EXPECT_STREQ(setting->name.GetString(), L"stepsize");
    EXPECT_STREQ(setting->value.GetString(), L"0.01");
    EXPECT_STREQ(setting->type.GetString(), L"double");
    ASSERT_EQ(setting->properties.GetCount(), 1);
    EXPECT_STREQ(setting->properties[0]->name.GetString(), L"lowerbound");
    EXPECT_STREQ(setting->properties[0]->value.GetString(), L"0.0");
    // Without a parent there is nowhere to put the group, and the answer is 0.
    EXPECT_EQ(euler.ListSettings(nullptr), 0);

    // Starts at a value that is neither of the two answers, so the check after the first call
    // proves that the result was written.
    int result = -1;
    EXPECT_EQ(Scripting(euler, L"stepsize", L"", result), L"0.01");
    EXPECT_EQ(result, 1);
    Scripting(euler, L"stepsize", L"0.125", result);
    EXPECT_DOUBLE_EQ(euler.StepSize, 0.125);
    Scripting(euler, L"stepsize", L"abc", result);
    EXPECT_DOUBLE_EQ(euler.StepSize, 0.125) << "a text without a number keeps the setting";
    EXPECT_EQ(result, 0) << "and is refused";
    // Zero is accepted at this point; it is CheckModel that refuses it for a run without an
    // automatic step size.
    Scripting(euler, L"stepsize", L"0", result);
    EXPECT_EQ(euler.StepSize, 0.0) << "stored as read";
    // Names the families do not know: the explicit families answer 1.
    Scripting(euler, L"alpha", L"", result);
    EXPECT_EQ(result, 1);
    ImplicitFixed ifs(&sim);
    Scripting(ifs, L"alpha", L"", result);
    // The same unknown name gets 0 from an implicit family, so a caller cannot take an answer of 1
    // as proof that a name exists.
    EXPECT_EQ(result, 0);
    Scripting(ifs, L"StepSize", L"0.5", result);
    EXPECT_EQ(result, 0) << "names are case-sensitive";
    Scripting(ifs, L"relativetolerance", L"1e-9", result);
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(ifs.RelativeTolerance, 1e-9);

    // A step limit reads as 0 while it is not in use; setting it decides
    // whether it is.
    for (IntegrationMethod* method : {static_cast<IntegrationMethod*>(new ExplicitVariable(&sim)),
                                      static_cast<IntegrationMethod*>(new ImplicitVariable(&sim))}) {
        // Takes over the bare pointer from the list, so each method is freed at the end of its
        // round.
        std::unique_ptr<IntegrationMethod> owned(method);
        EXPECT_EQ(Scripting(*method, L"initialstepsize", L"", result), L"0");
        Scripting(*method, L"initialstepsize", L"0.004", result);
        EXPECT_EQ(result, 1);
        EXPECT_DOUBLE_EQ(method->GetInitialStepSize(), 0.004);
        EXPECT_EQ(Scripting(*method, L"initialstepsize", L"", result), L"0.004");
        // Setting 0 takes the limit out of use again, so the query returns to 0.
        Scripting(*method, L"initialstepsize", L"0", result);
        EXPECT_EQ(method->GetInitialStepSize(), 0.0);
        Scripting(*method, L"maximumstepsize", L"2.5", result);
        EXPECT_DOUBLE_EQ(method->GetMaximumStepSize(), 2.5);
        // A text without a number leaves both the limit and its use as they were.
        Scripting(*method, L"maximumstepsize", L"x", result);
        EXPECT_DOUBLE_EQ(method->GetMaximumStepSize(), 2.5);
    }
    ExplicitVariable ev(&sim);
    // The size is assigned directly while its use flag stays 0, and the scripting value follows
    // the flag.
    ev.InitialStepSize = 0.5;
    EXPECT_EQ(Scripting(ev, L"initialstepsize", L"", result), L"0") << "whatever the step size holds";
}

TEST_F(IntegrationMethodTest, QueriesOfTheFamilies) {
    EulerMethod euler(&sim);
    ExplicitVariable ev(&sim);
    ImplicitFixed ifs(&sim);
    ImplicitVariable iv(&sim);
    EXPECT_EQ(euler.IsFixedStep(), 1);
    // An answer of -1 means that the family has no such setting: Euler has neither tolerances nor
    // a maximum step size. A variable-step family answers 0 for a limit that exists but is not in
    // use, so the two must be kept apart.
    EXPECT_EQ(euler.GetAbsoluteTolerance(), -1.0);
    EXPECT_EQ(euler.GetRelativeTolerance(), -1.0);
    EXPECT_EQ(euler.GetMaximumStepSize(), -1.0);
    EXPECT_DOUBLE_EQ(euler.GetStartStepSize(), 0.01);
    // No step has been taken yet: a fixed-step method reports its step size as the last one too.
    EXPECT_DOUBLE_EQ(euler.GetLastStepSize(), 0.01);
    EXPECT_EQ(euler.GetMinimumVersion(), 3.0);
    // Unlike the XML and scripting forms, which store 0 as read, SetStepSize refuses values that
    // are not above 0 and keeps the old one.
    EXPECT_EQ(euler.SetStepSize(0.0), 0);
    EXPECT_EQ(euler.SetStepSize(-1.0), 0);
    EXPECT_DOUBLE_EQ(euler.StepSize, 0.01);
    EXPECT_EQ(euler.SetStepSize(0.2), 1);
    EXPECT_DOUBLE_EQ(euler.StepSize, 0.2);

    EXPECT_EQ(ev.IsFixedStep(), 0);
    EXPECT_EQ(ev.GetMaximumStepSize(), 0.0);
    EXPECT_DOUBLE_EQ(ev.GetAbsoluteTolerance(), 1e-6);
    EXPECT_EQ(ev.GetStartStepSize(), 0.0);
    // The remembered state includes the last step size: 0.3 is saved, overwritten by 0.1 and then
    // brought back.
    ev.lastStepSize = 0.3;
    ev.RememberState();
    ev.lastStepSize = 0.1;
    ev.SetBackRememberedState();
    EXPECT_DOUBLE_EQ(ev.GetLastStepSize(), 0.3);

    EXPECT_DOUBLE_EQ(ifs.GetAbsoluteTolerance(), 1e-5);
    EXPECT_EQ(ifs.GetMaximumStepSize(), -1.0);
    EXPECT_DOUBLE_EQ(ifs.GetLastStepSize(), 0.01);
    EXPECT_DOUBLE_EQ(iv.GetRelativeTolerance(), 1e-5);
    EXPECT_EQ(iv.IsAdvancing(), 0);
}

TEST_F(IntegrationMethodTest, ModelCheckOfTheExplicitFamilies) {
    struct Case {
        const char* what;
        // Counts handed to AllocateStates; either one above 0 makes the model implicit.
        int dependent, constraint;
        double start, finish, stepSize;
        int autoStep;
        int result;
        // Null when the check is expected to report nothing.
        const wchar_t* error;
    };
    const wchar_t* implicit = L"The model is implicit, simulation with an explicit integration method is not possible";
    const wchar_t* finish = L"Integration method error: finish time must be larger than time";
    const wchar_t* step = L"Integration method error: step size must be larger than 0";
    // The fourth case breaks two rules at once, a dependent state and a start equal to the finish
    // of 10, yet expects only the implicit message. The model is therefore tested before the
    // times, and the check stops at the first error.
    const Case cases[] = {
        {"accepted", 0, 0, 0, 10, 0.01, 0, 1, nullptr},
        {"dependent states", 1, 0, 0, 10, 0.01, 0, 0, implicit},
        {"constraint variables", 0, 2, 0, 10, 0.01, 0, 0, implicit},
        {"implicit before the times", 1, 0, 10, 10, 0.01, 0, 0, implicit},
        {"start at finish", 0, 0, 10, 10, 0.01, 0, 0, finish},
        {"start after finish", 0, 0, 11, 10, 0.01, 0, 0, finish},
        {"zero step", 0, 0, 0, 10, 0.0, 0, 0, step},
        {"negative step", 0, 0, 0, 10, -0.5, 0, 0, step},
        {"automatic step", 0, 0, 0, 10, 0.0, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up over the cases, and the check below expects exactly one from the
        // current case.
        CapturedMessages().clear();
        // Reshapes the one continuous system of the simulator for each case, so its state after
        // the loop is that of the last case.
        ASSERT_EQ(sim.GetContinuousSystem()->AllocateStates(1, c.dependent, 0, c.constraint), 1);
        sim.startTime = c.start;
        sim.finishTime = c.finish;
        EulerMethod euler(&sim);
        euler.StepSize = c.stepSize;
        euler.AutoStepSize = c.autoStep;
        EXPECT_EQ(euler.CheckModel(), c.result);
        const std::vector<std::wstring> errors = CapturedTexts(kSimulatorError);
        if (c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
        } else {
            EXPECT_TRUE(errors.empty());
        }
        if (c.autoStep) {
            // CheckModel also changes the method: with the automatic step on, the 0.0 is replaced
            // by 0.001 instead of being refused, and the report shows the chosen size.
            EXPECT_DOUBLE_EQ(euler.StepSize, 0.001);
            EXPECT_EQ(ReportOf(euler)[1], L"Step Size:\t0.001");
        }
    }
    // The variable-step family checks the model the same way; the implicit
    // families accept any model.
    ExplicitVariable ev(&sim);
    // Relies on what the last case left behind: no dependent or constraint states and times from 0
    // to 10. A different case at the end of the table could change this answer.
    EXPECT_EQ(ev.CheckModel(), 1);
    // One dependent state makes the model implicit, and it stays so for the implicit families
    // below.
    sim.GetContinuousSystem()->AllocateStates(1, 1, 0, 0);
    EXPECT_EQ(ev.CheckModel(), 0);
    ImplicitVariable iv(&sim);
    EXPECT_EQ(iv.CheckModel(), 1);
    ImplicitFixed ifs(&sim);
    EXPECT_EQ(ifs.CheckModel(), 1);
    // Accepting any model does not lift the rule on the step size: a fixed-step implicit method
    // still refuses 0.
    ifs.StepSize = 0.0;
    EXPECT_EQ(ifs.CheckModel(), 0);
}
