// A model's properties through the exports as the host calls them: the
// table's rows and defaults, the debug values, the processing rules, texts
// read as integers; the XML form written and read back; copies between two
// models from two threads at once.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <utility>

#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "host/PropertiesExports.h"
#include "model/Model.h"
#include "model/ModelSettingTable.h"

namespace {

// Null becomes the text "(null)", so the tests can tell a getter that returns null from one that
// returns an empty text; building a std::wstring from null would be undefined.
std::wstring Text(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(L"(null)"); }

// The model's properties element at depth 0.
std::wstring Written(Model& model) {
    MyString out;
    int depth = 0;
    EXPECT_EQ(model.Properties().WriteModelPropertiesXML(out, depth), 1);
    EXPECT_EQ(depth, 0) << "the depth comes back as it was";
    return out.Text();
}

// Reads a properties element (wrapped in an experiment element) into the model.
void Read(Model& model, const std::wstring& properties) {
    // A failed ASSERT leaves just this helper, not the test that called it, so the caller's later
    // checks still run against a model that was never read into.
    XMLDocument document;
    ASSERT_EQ(document.LoadString((L"<ExpData>" + properties + L"</ExpData>").c_str()), 1) << properties;
    EXPECT_EQ(model.Properties().ReadModelPropertiesXML(document.FindSection(L"ExpData")), 1);
}

constexpr const wchar_t* kWarnings = L"processing\\warnings";
constexpr const wchar_t* kEmpty = L"<ModelProperties>\n</ModelProperties>\n";

class ModelSettings : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, which lets the helpers below use the
    // index and dereference the model without checks.
    void SetUp() override { ASSERT_TRUE(host.Valid()); }
    int Index() const { return host.Index(); }
    Model& model() { return *GetModelFromIndex(host.Index()); }

    // GoogleTest builds a new fixture for each test, so values set in one test never reach the
    // next.
    host::HostModel host{L"settings"};
};

TEST(ModelSettingTable, HoldsEveryPropertyOnceWithConsistentDefaults) {
    // The key is the pair, so the same entry name may occur in two sections; emplace reports false
    // when a pair comes a second time.
    std::set<std::pair<std::wstring, std::wstring>> seen;
    int texts = 0;
    for (const ModelSettingTableRow& row : ModelSettingTable()) {
        EXPECT_TRUE(seen.emplace(row.section, row.entry).second) << row.section << L"/" << row.entry;
        if (row.textDefault) {
            ++texts;
            // Text rows carry -1 in both integer columns, which is what the integer getter answers
            // for an untouched text property such as tolerance in the next test.
            EXPECT_EQ(row.integerDefault, -1) << row.entry;
            EXPECT_EQ(row.debugDefault, -1) << row.entry;
        }
        // The whole section name is compared, so "processing\warnings" is exempt; there the two
        // may differ, as with variableNotSet, whose value is 1 and debug value 2.
        if (std::wstring(row.section) == L"processing") EXPECT_EQ(row.debugDefault, row.integerDefault) << row.entry;
    }
    // Both counts are fixed: a new row needs the 68 raised, and a new text row the 18 as well.
    EXPECT_EQ(ModelSettingTable().size(), 68u);
    EXPECT_EQ(texts, 18);
}

TEST_F(ModelSettings, ValuesThroughTheExports) {
    // (section, entry, text to store or null) -> integer and text read back.
    struct Case {
        const wchar_t* section;
        const wchar_t* entry;
        const wchar_t* store;
        int integer;
        const wchar_t* text;
    };
    // The rows run in order on one model, so a later row sees what an earlier one stored. Text
    // stored as debug_TargetName is read back as TargetName, while debug_unitUnknown set to 2
    // leaves unitUnknown at 0. Integers are taken from the front of the text after blanks: "2x"
    // gives 2, " -1" gives -1 and "x2" gives 0. An integer property reads as an empty text, an
    // unknown name as null and -1.
    const Case cases[] = {
        {kWarnings, L"inputUnused", nullptr, 2, L""},
        {kWarnings, L"debug_variableNotSet", nullptr, 2, L"(null)"},  // no "debug_" form of a text
        {kWarnings, L"variableNotSet", nullptr, 1, L""},
        {L"VazOviProps", L"UpdateAfterNPoints", nullptr, 1, L""},
        {L"VazOviProps", L"debug_UpdateAfterNPoints", nullptr, -1, L"(null)"},
        {L"tools\\linearization", L"tolerance", nullptr, -1, L"0.0"},
        {L"tools\\linearization", L"absoluteTolerance", nullptr, -1, L"1e-006"},
        {L"tools\\code generation", L"generateCode", nullptr, -1, L"standAlone"},
        {L"VazOviProps", L"Unknown", nullptr, -1, L"(null)"},
        {L"vazoviprops", L"ClearVarsAtStart", nullptr, -1, L"(null)"},   // names keep their case
        {L"VazOviProps", L"ClearVarsAtStart ", nullptr, -1, L"(null)"},  // and are not trimmed
        {L"VazOviProps", L"ClearVarsAtStart", nullptr, 0, L""},
        {L"VazOviProps", L"ClearVarsAtStart", L"x2", 0, L""},
        {L"VazOviProps", L"ClearVarsAtStart", L"2x", 2, L""},
        {L"VazOviProps", L"ClearVarsAtStart", L" -1", -1, L""},
        {L"VazOviProps", L"BruteForceAlways", L"12abc", 12, L""},
        {kWarnings, L"debug_unitUnknown", L"2", 2, L"(null)"},
        {kWarnings, L"unitUnknown", nullptr, 0, L""},
        {L"CCodeDialog", L"debug_TargetName", L"Plant & \"Motor\"", -1, L"(null)"},
        {L"CCodeDialog", L"TargetName", nullptr, -1, L"Plant & \"Motor\""},
    };
    for (const Case& c : cases) {
        if (c.store) SetModelSettingsString(c.section, c.entry, c.store, Index());
        EXPECT_EQ(GetModelSettingsInt(c.section, c.entry, Index()), c.integer) << c.entry << L" " << Text(c.store);
        EXPECT_EQ(Text(GetModelSettingsString(c.section, c.entry, Index())), c.text) << c.entry;
    }
}

TEST_F(ModelSettings, TheProcessingSectionKeepsItsDebugValuesEqualAndShowsResults) {
    // Storing 0 still reads as 1 under both names, yet the element below has no plain showresult
    // line: the value kept for writing is the default 0, and just the debug value differs.
    SetModelSettingsInt(L"processing", L"showresult", 0, Index());
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"showresult", Index()), 1);
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"debug_showresult", Index()), 1);
    // The 0 goes to the debug value too. It differs from the default of both, so the element below
    // has a line for each.
    SetModelSettingsInt(L"processing", L"optimizationsMoves", 0, Index());
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"optimizationsMoves", Index()), 0);
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"debug_optimizationsMoves", Index()), 0);
    // A text property takes an integer that only the integer getter gives back.
    SetModelSettingsInt(L"tools\\linearization", L"tolerance", 5, Index());
    // The 5 does not appear in the written element below either, since the property's text is
    // still its default.
    EXPECT_EQ(GetModelSettingsInt(L"tools\\linearization", L"tolerance", Index()), 5);
    EXPECT_EQ(Text(GetModelSettingsString(L"tools\\linearization", L"tolerance", Index())), L"0.0");
    // The written element: showresult's debug line only (its value is 0 as
    // by default), and nothing for the moves' debug value equal to its value.
    EXPECT_EQ(Written(model()),
              L"<ModelProperties>\n"
              L"  <ModelProperty section=\"processing\" entry=\"optimizationsMoves\" value=\"0\"/>\n"
              L"  <ModelProperty section=\"processing\" entry=\"debug_optimizationsMoves\" value=\"0\"/>\n"
              L"  <ModelProperty section=\"processing\" entry=\"debug_showresult\" value=\"1\"/>\n"
              L"</ModelProperties>\n");
    // Invalid model indexes.
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"showresult", -1), -1);
    // A bad index gives the same answers as an unknown name, null here and -1 for integers, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(GetModelSettingsString(L"processing", L"showresult", 9999), nullptr);
}

TEST_F(ModelSettings, TheWrittenElementHoldsTheValuesThatDifferAndReadsBack) {
    EXPECT_EQ(Written(model()), kEmpty) << "a fresh model";
    // The example element: inputUnused 1, showresult set to 1.
    SetModelSettingsInt(kWarnings, L"inputUnused", 1, Index());
    // This one call yields two lines in the example, because the debug value follows in the
    // processing section; inputUnused yields one, its debug value being left at the default.
    SetModelSettingsInt(L"processing", L"showresult", 1, Index());
    const std::wstring example =
        L"<ModelProperties>\n"
        L"  <ModelProperty section=\"processing\\warnings\" entry=\"inputUnused\" value=\"1\"/>\n"
        L"  <ModelProperty section=\"processing\" entry=\"showresult\" value=\"1\"/>\n"
        L"  <ModelProperty section=\"processing\" entry=\"debug_showresult\" value=\"1\"/>\n"
        L"</ModelProperties>\n";
    EXPECT_EQ(Written(model()), example);
    // A debug value alone gives its debug line alone; a text its escaped text.
    SetModelSettingsInt(kWarnings, L"debug_portUnused", 0, Index());
    SetModelSettingsString(L"DocumentationDialog", L"TargetDirectory", L"<a> & 'b' \"c\"", Index());
    // Set last but written first: the order of the lines does not depend on the order of the
    // calls.
    SetModelSettingsInt(L"VazOviProps", L"ClearVarsAtStart", 1, Index());
    const std::wstring five = Written(model());
    EXPECT_EQ(five,
              L"<ModelProperties>\n"
              L"  <ModelProperty section=\"VazOviProps\" entry=\"ClearVarsAtStart\" value=\"1\"/>\n"
              L"  <ModelProperty section=\"DocumentationDialog\" entry=\"TargetDirectory\" "
              L"value=\"&lt;a&gt; &amp; &apos;b&apos; &quot;c&quot;\"/>\n"
              L"  <ModelProperty section=\"processing\\warnings\" entry=\"inputUnused\" value=\"1\"/>\n"
              L"  <ModelProperty section=\"processing\\warnings\" entry=\"debug_portUnused\" value=\"0\"/>\n"
              L"  <ModelProperty section=\"processing\" entry=\"showresult\" value=\"1\"/>\n"
              L"  <ModelProperty section=\"processing\" entry=\"debug_showresult\" value=\"1\"/>\n"
              L"</ModelProperties>\n");
    // At a deeper start the lines stay two levels below the tags.
    MyString deep;
    // The depth counts spaces: at 2 the tag is indented by 2 and its properties by 4. The 40
    // characters compared below are the first line with its newline (2 + 17 + 1 = 20) and the
    // first 20 of the next.
    int depth = 2;
    model().Properties().WriteModelPropertiesXML(deep, depth);
    EXPECT_EQ(std::wstring(deep.Text()).substr(0, 40), L"  <ModelProperties>\n    <ModelProperty s");

    host::HostModel fresh(L"fresh");
    // Declared after fresh, so the holder is destroyed before the host model it was looked up
    // from.
    ModelHolder second = GetModelFromIndex(fresh.Index());
    ASSERT_TRUE(second);
    Read(*second, five);
    // Writing the second model again must give the same text, which checks values, debug values
    // and escaping in both directions at once.
    EXPECT_EQ(Written(*second), five);
    EXPECT_EQ(Text(GetModelSettingsString(L"DocumentationDialog", L"TargetDirectory", fresh.Index())),
              L"<a> & 'b' \"c\"");
    // The test never calls ApplyGeneralSimulationProperties, so the 1 can have reached the
    // settings just through the reading.
    EXPECT_EQ(second->Settings().GetClearVarsAtStart(), 1) << "the general simulation properties are applied";
}

TEST_F(ModelSettings, TheReaderSkipsWhatItCannotTakeAndResetsNothing) {
    // A value other than the default 0, and not named in the element below; a reader that first
    // reset the table would lose it.
    SetModelSettingsInt(kWarnings, L"unitUnknown", 2, Index());
    // One read holds both the unusable elements and the good ones after them, so a skipped element
    // must not end the loop. Read also expects the result 1, so skipping does not count as a
    // failure.
    Read(model(),
         L"<ModelProperties>"
         L"<ModelProperty section=\"processing\\warnings\" entry=\"inputUnused\"/>"           // no value
         L"<ModelProperty entry=\"inputUnused\" value=\"0\"/>"                                // no section
         L"<ModelProperty section=\"processing\\warnings\" entry=\"noSuch\" value=\"0\"/>"    // unknown
         L"<ModelProperty section=\"processing\\warnings\" entry=\"portUnused\" value=\"x\"/>"  // no integer
         L"<Other section=\"processing\\warnings\" entry=\"portUnused\" value=\"0\"/>"          // not a property
         L"<ModelProperty section=\"tools\\linearization\" entry=\"debug_tolerance\" value=\"1e-3\"/>"
         L"<ModelProperty section=\"processing\" entry=\"optimizationsAlgebraic\" value=\"0\"/>"
         L"<ModelProperty section=\"VazOviProps\" entry=\"debug_Loop3DReplay\" value=\"4\"/>"
         L"<ModelProperty section=\"VazOviProps\" entry=\"BruteForceAlways\" value=\"1\"/>"
         L"</ModelProperties>");
    EXPECT_EQ(GetModelSettingsInt(kWarnings, L"inputUnused", Index()), 2);
    // The reader is stricter than the string export: there "x2" is stored as 0, here "x" is
    // refused and the default 2 stays.
    EXPECT_EQ(GetModelSettingsInt(kWarnings, L"portUnused", Index()), 2);
    EXPECT_EQ(GetModelSettingsInt(kWarnings, L"unitUnknown", Index()), 2) << "not reset";
    // As through the exports, the debug name of a text property sets the text itself.
    EXPECT_EQ(Text(GetModelSettingsString(L"tools\\linearization", L"tolerance", Index())), L"1e-3");
    // The element gave just the plain value 0; the processing rule that keeps the debug value
    // equal holds when reading too.
    EXPECT_EQ(GetModelSettingsInt(L"processing", L"debug_optimizationsAlgebraic", Index()), 0);
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"debug_Loop3DReplay", Index()), 4);
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"Loop3DReplay", Index()), 0);
    EXPECT_EQ(model().Settings().GetBruteForceAlways(), 1);
    EXPECT_EQ(model().Settings().GetLoop3DAnimation(), 0);
    // Without the element nothing changes and nothing is applied.
    model().Settings().SetClearVarsAtStart(2);
    Read(model(), L"<Other/>");
    EXPECT_EQ(model().Settings().GetClearVarsAtStart(), 2);
    // A null section counts as nothing to read and still returns 1, so the result of a failed
    // section search can be passed on.
    EXPECT_EQ(model().Properties().ReadModelPropertiesXML(nullptr), 1);
}

TEST_F(ModelSettings, GeneralSimulationPropertiesComeFromTheTable) {
    model().Settings().SetClearVarsAtStart(2);
    model().Settings().SetBruteForceAlways(1);
    // The two setters above leave the table alone, so applying it replaces their 2 and 1 with the
    // table's defaults of 0.
    model().Settings().ApplyGeneralSimulationProperties();
    EXPECT_EQ(model().Settings().GetClearVarsAtStart(), 0);
    EXPECT_EQ(model().Settings().GetBruteForceAlways(), 0);
    EXPECT_EQ(model().Settings().GetLoop3DAnimation(), 0);
}

// Two threads copy between two models in opposite directions while a third
// sets and reads values: every copy finishes (the mutexes are taken in one
// order) and leaves whole texts. Which copy comes last is open, so only
// what every order gives is checked.
TEST_F(ModelSettings, CopiesInOppositeDirectionsFinish) {
    host::HostModel other(L"other");
    const int a = Index(), b = other.Index();
    const std::wstring text = L"a & \"b\"";
    // Both models start with the same text, so a copy in either direction leaves it unchanged and
    // the writer can check it at any moment, whichever copy ran last.
    for (int index : {a, b}) SetModelSettingsString(L"CCodeDialog", L"TargetName", text.c_str(), index);
    constexpr int kRounds = 2000;
    std::thread forth([&] {
        for (int i = 0; i < kRounds; ++i) CopyModelPropertySettings(a, b);
    });
    std::thread back([&] {
        for (int i = 0; i < kRounds; ++i) CopyModelPropertySettings(b, a);
    });
    // A plain int is enough: just the writer thread changes it, and it is read after that thread
    // is joined.
    int wholeTexts = 0;
    std::thread writer([&] {
        for (int i = 0; i < kRounds; ++i) {
            // Gives the copies a changing value to carry. A copy from b may overwrite it at once,
            // so its final number is not checked.
            SetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints", i, a);
            wholeTexts += Text(GetModelSettingsString(L"CCodeDialog", L"TargetName", b)) == text ? 1 : 0;
        }
    });
    // If the copies blocked each other, the test would hang in these joins instead of failing an
    // expectation. All three must end before other is destroyed, as the threads use its index.
    forth.join();
    back.join();
    writer.join();
    EXPECT_EQ(wholeTexts, kRounds);
    // With the threads gone, one last copy makes b equal to a whatever their final order was;
    // without it the two numbers could differ.
    CopyModelPropertySettings(a, b);
    EXPECT_EQ(GetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints", b),
              GetModelSettingsInt(L"VazOviProps", L"UpdateAfterNPoints", a));
}

}  // namespace
