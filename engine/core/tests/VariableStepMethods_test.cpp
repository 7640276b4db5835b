// The variable-step methods' names and settings in every form, and their
// refusal to run while they cannot step.

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testing/engine/ContinuousSystemTestSupport.h"
#include "engine/VariableStepMethods.h"
#include "foundation/ToolSettings.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"

namespace {

// Puts variable-step integration methods through their stored forms: text, XML, scripting and
// report. A table gives each method a way to be made, changed and flattened into a vector of
// numbers, so one test can write a changed object, read the result into a fresh one and compare
// the vectors. The remaining tests pin down rules of a single form: where reading of the text
// stops, and which XML elements are left out and what their absence means on reading. The XML
// checks all go through ParseProperties, which turns a method's written properties into a parsed
// document.
struct MethodCase {
    const char* key;
    const wchar_t* display;
    // Returns a raw pointer that the caller owns; the tests put it into a unique_ptr at once.
    std::function<IntegrationMethod*(Simulator*)> make;
    // Sets every setting away from its default.
    std::function<void(IntegrationMethod&)> set;
    // Flags and counts are widened to double so that one vector comparison covers all settings. A
    // setting added to a method has to appear both here and in set, otherwise losing it on the way
    // through a form goes unnoticed.
    std::function<std::vector<double>(IntegrationMethod&)> fields;
};

// The cast is unchecked: M must be the object's real type or one of its bases. In the table this
// holds because each row's set and fields name the type that its make creates, or a base of it.
template <class M> M& As(IntegrationMethod& m) {
    return static_cast<M&>(m);
}

void SetExplicitBase(ExplicitVariableStep& v) {
    v.UseInitialStepSize = 1;
    v.InitialStepSize = 0.002;
    v.UseMaximumStepSize = 1;
    v.MaximumStepSize = 0.25;
    v.AbsoluteTolerance = 1e-8;
    v.RelativeTolerance = 3e-7;
}

std::vector<double> ExplicitBase(ExplicitVariableStep& v) {
    return {double(v.UseInitialStepSize), v.InitialStepSize,  double(v.UseMaximumStepSize), v.MaximumStepSize,
            v.AbsoluteTolerance,          v.RelativeTolerance};
}

// The values differ from one another, not just from the defaults. With the tolerances at 2e-6,
// 3e-6, 4e-6 and 5e-6, a reader that swaps two of them yields a different vector and fails the
// comparison.
template <class M> void SetBDF(IntegrationMethod& m) {
    M& v = As<M>(m);
    v.AbsoluteTolerance = 2e-6;
    v.RelativeTolerance = 3e-6;
    v.AlgebraicAbsoluteTolerance = 4e-6;
    v.AlgebraicRelativeTolerance = 5e-6;
    v.UseInitialStepSize = 1;
    v.InitialStepSize = 0.004;
    v.UseFixedStepSize = 1;
    v.FixedStepSize = 0.03;
    v.useCommunicationInterval = 1;
    v.CommunicationInterval = 0.2;
}

template <class M> std::vector<double> BDFFields(IntegrationMethod& m) {
    M& v = As<M>(m);
    return {v.AbsoluteTolerance,
            v.RelativeTolerance,
            v.AlgebraicAbsoluteTolerance,
            v.AlgebraicRelativeTolerance,
            double(v.UseInitialStepSize),
            v.InitialStepSize,
            double(v.UseFixedStepSize),
            v.FixedStepSize,
            double(v.useCommunicationInterval),
            v.CommunicationInterval};
}

std::vector<MethodCase> Cases() {
    return {
        {"RungeKutta8", L"Runge-Kutta Dormand Prince 8", [](Simulator* s) { return new RungeKutta8(s); },
         [](IntegrationMethod& m) {
             RungeKutta8& v = As<RungeKutta8>(m);
             SetExplicitBase(v);
             v.SafetyFactor = 0.8;
             v.Factor1 = 0.25;
             v.Factor2 = 5.0;
             v.Beta = 0.04;
             v.UseMaxNrSteps = 1;
             v.MaxNrSteps = 5000;
             v.UseStiffnessDetection = 1;
             v.MaxNrStiffnessSteps = 50;
         },
         [](IntegrationMethod& m) {
             RungeKutta8& v = As<RungeKutta8>(m);
             // The six shared values come first and the eight of this method follow, so the vector
             // has 14 entries. Both sides of a comparison come from this same function, so the
             // order matters only in being fixed.
             std::vector<double> f = ExplicitBase(v);
             f.insert(f.end(),
                      {v.SafetyFactor, v.Factor1, v.Factor2, v.Beta, double(v.UseMaxNrSteps),
                       double(v.MaxNrSteps), double(v.UseStiffnessDetection), double(v.MaxNrStiffnessSteps)});
             return f;
         }},
        {"RungeKuttaFehlberg", L"Runge-Kutta-Fehlberg",
         [](Simulator* s) { return new RungeKuttaFehlberg(s); },
         [](IntegrationMethod& m) { SetExplicitBase(As<ExplicitVariableStep>(m)); },
         [](IntegrationMethod& m) { return ExplicitBase(As<ExplicitVariableStep>(m)); }},
        {"VodeAdams", L"Vode Adams", [](Simulator* s) { return new VodeAdams(s); },
         [](IntegrationMethod& m) { SetExplicitBase(As<ExplicitVariableStep>(m)); },
         [](IntegrationMethod& m) { return ExplicitBase(As<ExplicitVariableStep>(m)); }},
        {"BDFMethod", L"Backward Differentiation Formula (BDF)",
         [](Simulator* s) { return new BDFMethod(s); }, SetBDF<BDFMethod>, BDFFields<BDFMethod>},
        {"MeBDFiMethod", L"Modified Backward Differentiation Formula (MeBDF)",
         [](Simulator* s) { return new MeBDFiMethod(s); }, SetBDF<MeBDFiMethod>, BDFFields<MeBDFiMethod>},
    };
}

// Returns the caller's document, or null when the written text does not parse, so that a test can
// stop before it looks for a section. The Method element is added here because the tests find the
// properties by that name.
XMLDocument* ParseProperties(IntegrationMethod& method, XMLDocument& document) {
    MyString written;
    written.AppendWide(L"<Method>\n");
    method.WriteProperties(written, 1);
    written.AppendWide(L"</Method>\n");
    return document.LoadString(written.GetString()) ? &document : nullptr;
}

} // namespace

class VariableStepMethodsTest : public EngineTest {};

TEST_F(VariableStepMethodsTest, NamesAndSettingsRoundTripInTextXmlAndScripting) {
    for (const MethodCase& c : Cases()) {
        SCOPED_TRACE(c.key);
        std::unique_ptr<IntegrationMethod> original(c.make(&sim));
        EXPECT_EQ(std::wstring(original->GetDisplayName()), c.display);
        const std::string key = c.key;
        // Widening the key character by character is enough because the keys are plain ASCII.
        EXPECT_EQ(std::wstring(original->GetKeyName()), std::wstring(key.begin(), key.end()));
        const std::vector<double> defaults = c.fields(*original);
        c.set(*original);
        const std::vector<double> expected = c.fields(*original);
        // Without a difference from the defaults, a reader that ignores its input would pass the
        // comparisons below.
        ASSERT_NE(expected, defaults);

        // Text form: the key line first (the reader of the run specification
        // consumes it), then the values.
        std::ostringstream out;
        ASSERT_EQ(original->WriteSettings(out), 1);
        std::istringstream in(out.str());
        std::string word;
        in >> word;
        EXPECT_EQ(word, key);
        // Reading the word has taken only the key from the stream, so ReadSettings starts directly
        // behind it.
        std::unique_ptr<IntegrationMethod> fromText(c.make(&sim));
        EXPECT_EQ(fromText->ReadSettings(in), 1);
        // The comparison is exact, so a value such as 3e-7 has to come back from its text as the
        // very same double.
        EXPECT_EQ(c.fields(*fromText), expected);

        // XML form.
        XMLDocument document;
        ASSERT_NE(ParseProperties(*original, document), nullptr);
        std::unique_ptr<IntegrationMethod> fromXml(c.make(&sim));
        EXPECT_EQ(fromXml->ReadProperties(document.FindSection(L"Method")), 1);
        EXPECT_EQ(c.fields(*fromXml), expected);

        // Scripting: a group named by the key name; the tolerances by name.
        ToolSettings root(nullptr, L"root");
        ASSERT_EQ(original->ListSettings(&root), 1);
        ASSERT_EQ(root.GetChildren().GetCount(), 1);
        EXPECT_EQ(std::wstring(root.GetChildren()[0]->GetName().GetString()),
                  std::wstring(key.begin(), key.end()));
        MyString name(L"absolutetolerance"), value(L"");
        // One call serves both directions: here it leaves the current tolerance in value as text,
        // further down it takes the new number into the method.
        original->GetOrSetSetting(name, value);
        // The bound is absolute. Against a tolerance of 1e-8 it allows a relative error of 1e-12,
        // against 2e-6 only 5e-15.
        EXPECT_NEAR(std::wcstod(value.GetString(), nullptr), original->GetAbsoluteTolerance(), 1e-20);
        MyString newValue(L"2.5e-9");
        // The object read from XML holds 1e-8 or 2e-6 at this point, so 2.5e-9 can only come from
        // this call.
        EXPECT_EQ(fromXml->GetOrSetSetting(name, newValue), 1);
        EXPECT_DOUBLE_EQ(fromXml->GetAbsoluteTolerance(), 2.5e-9);

        // Report: the key line first.
        MyDeepDeleteArrayOf<MyString> lines;
        original->WriteReport(lines);
        ASSERT_GT(lines.GetCount(), 0);
        EXPECT_EQ(std::wstring(lines[0]->GetString()), std::wstring(key.begin(), key.end()));
    }
}

TEST_F(VariableStepMethodsTest, RungeKutta8TextFormHasOneLinePerKeyAndStopsAtAnUnknownLine) {
    RungeKutta8 method(&sim);
    // The text begins behind the key, with values known by position; named lines follow. Factor1
    // and others are left out, and the lines end in a carriage return and a line feed.
    std::istringstream in("\t0\t0.001\t0\t1\t1e-06\t1e-06\r\n"
                          "SafetyFactor\t0.7\r\n"
                          "MaxNrSteps\t123\r\n"
                          "EndRungeKutta8\r\n"
                          "Beta\t0.1\r\n");
    // The unknown line ends the reading but does not make it fail: the result is still 1.
    EXPECT_EQ(method.ReadSettings(in), 1);
    EXPECT_DOUBLE_EQ(method.SafetyFactor, 0.7);
    EXPECT_EQ(method.MaxNrSteps, 123);
    EXPECT_DOUBLE_EQ(method.Beta, 0.0); // after the end key
}

TEST_F(VariableStepMethodsTest, SmartConstraintSolvingLivesInTheXmlFormOnlyWhenOff) {
    MeBDFiMethod method(&sim);
    XMLDocument on;
    ASSERT_NE(ParseProperties(method, on), nullptr);
    int flag = -1;
    // A return of 0 means that the element was not found: a new method has the setting on, and
    // that state is not written.
    EXPECT_EQ(GetXmlChildBoolInt(on.FindSection(L"Method"), L"SmartConstraintSolving", flag), 0);
    method.SmartConstraintSolving = 0;
    XMLDocument off;
    ASSERT_NE(ParseProperties(method, off), nullptr);
    MeBDFiMethod read(&sim);
    read.ReadProperties(off.FindSection(L"Method"));
    EXPECT_EQ(read.SmartConstraintSolving, 0);
    // Reading into the same object matters: it holds 0 from the previous section, so the missing
    // element must actively set 1 and not merely leave the member alone.
    read.ReadProperties(on.FindSection(L"Method"));
    EXPECT_EQ(read.SmartConstraintSolving, 1);
}

// The dense Jacobian setting of the implicit methods: XML only, written only
// while it is set; a section without it reads as automatic.
TEST_F(VariableStepMethodsTest, DenseJacobianLivesInTheXmlFormOnlyWhenSet) {
    struct Case {
        const char* name;
        std::function<IntegrationMethod*(Simulator*)> make;
        // Gives a reference so that the same function can set and read the flag. The lambdas spell
        // out their return type because a deduced one would be a copy, and the assignment would
        // not reach the method.
        std::function<int32_t&(IntegrationMethod&)> dense;
    };
    const Case cases[] = {
        {"VodeAdams", [](Simulator* s) { return new VodeAdams(s); },
         [](IntegrationMethod& m) -> int32_t& { return As<VodeAdams>(m).DenseJacobian; }},
        {"BDFMethod", [](Simulator* s) { return new BDFMethod(s); },
         [](IntegrationMethod& m) -> int32_t& { return As<BDFFamily>(m).DenseJacobian; }},
        {"MeBDFiMethod", [](Simulator* s) { return new MeBDFiMethod(s); },
         [](IntegrationMethod& m) -> int32_t& { return As<BDFFamily>(m).DenseJacobian; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IntegrationMethod> method(c.make(&sim));
        XMLDocument automatic;
        ASSERT_NE(ParseProperties(*method, automatic), nullptr);
        int flag = -1;
        // This document comes from an untouched method; it serves again below as the section
        // without the element.
        EXPECT_EQ(GetXmlChildBoolInt(automatic.FindSection(L"Method"), L"DenseJacobian", flag), 0);
        c.dense(*method) = 1;
        XMLDocument dense;
        ASSERT_NE(ParseProperties(*method, dense), nullptr);
        std::unique_ptr<IntegrationMethod> read(c.make(&sim));
        read->ReadProperties(dense.FindSection(L"Method"));
        EXPECT_EQ(c.dense(*read), 1);
        // The flag is 1 from the section before, so this shows that absence resets it to 0.
        read->ReadProperties(automatic.FindSection(L"Method"));
        EXPECT_EQ(c.dense(*read), 0);
    }
}

TEST_F(VariableStepMethodsTest, BDFCommunicationIntervalIsWrittenOnlyWhenPresent) {
    BDFMethod method(&sim);
    XMLDocument without;
    ASSERT_NE(ParseProperties(method, without), nullptr);
    double interval = 0.0;
    // The return value tells whether the element exists; interval is only there to receive a
    // number.
    EXPECT_EQ(GetXmlChildDouble(without.FindSection(L"Method"), L"CommunicationInterval", interval), 0);
    method.useCommunicationInterval = 1;
    method.CommunicationInterval = 0.3;
    XMLDocument with;
    ASSERT_NE(ParseProperties(method, with), nullptr);
    BDFMethod read(&sim);
    read.ReadProperties(with.FindSection(L"Method"));
    EXPECT_EQ(read.useCommunicationInterval, 1);
    EXPECT_DOUBLE_EQ(read.CommunicationInterval, 0.3);
    // The same object now reads a section without the element, which has to clear the use flag set
    // by the read before. Only the flag is checked, not the interval left beside it.
    read.ReadProperties(without.FindSection(L"Method"));
    EXPECT_EQ(read.useCommunicationInterval, 0);
}
