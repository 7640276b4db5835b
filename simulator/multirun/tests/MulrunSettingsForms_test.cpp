// The stored forms of the multiple-run settings on the fake model: text
// round trips per version and run type, the reader's ends and older forms,
// XML round trips (checked by xmllint), and the settings report.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MulrunTestSupport.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "model/ModelLog.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

// Every stored field of the settings and their variables.
struct Snapshot {
    // Fifteen values of the settings come first, then ten for each variable, so two variables give
    // 35 numbers. The order matters just in that both sides of a comparison are built by Take.
    std::vector<double> numbers;
    std::vector<std::wstring> texts;
    // Doubles are compared exactly, so a round trip that loses a digit fails.
    bool operator==(const Snapshot&) const = default;
};

// The resolved pointers resultVariable and compareVariable are left out, because they belong to
// one model and differ between the written and the read one. Tests that care check them for null
// on their own. A new stored field has to be added here, or the round trips will not notice its
// loss.
Snapshot Take(const MulrunSettings& s) {
    Snapshot out;
    out.numbers = {double(s.Steps), double(s.CopyFromStates), double(s.JoinParameterVariation),
                   double(s.ClearAfterRun), double(s.RedrawAfterRun), double(s.DrawDuringSimulation),
                   double(s.ActionBeforeOptimization), s.CompareValue, double(s.UseCompareValue),
                   double(s.RunType), double(s.Minimize), double(s.ResultVarUsage), s.Tolerance,
                   double(s.OptimizationMethod), double(s.GetVariableCount())};
    out.texts = {s.OptimizationVariable.Text(), s.CompareVariable.Text(), s.DllName.Text(), s.DllSettings.Text()};
    for (int i = 0; i < s.GetVariableCount(); ++i) {
        const MulrunVar& v = *s.GetVariable(i);
        out.texts.emplace_back(v.Name.Text());
        for (double x : {v.Minimum, v.Maximum, v.rangeLow, v.rangeHigh, double(v.SweepMethod),
                         double(v.Distribution), v.Mean, v.Deviation, v.TolerancePercentage, v.Nominal})
            out.numbers.push_back(x);
    }
    return out;
}

class MulrunSettingsForms : public FakeModelTest {
protected:
    // Non-default settings with two variables and a library text holding
    // empty lines and line breaks.
    void Fill() {
        MulrunSettings& s = settings();
        // A fresh model has 10 steps, so a 7 after reading can come only from the stored line. The
        // other values serve the same end.
        s.Steps = 7;
        s.CopyFromStates = 1;
        s.JoinParameterVariation = 0;
        s.ClearAfterRun = 0;
        s.RedrawAfterRun = 1;
        s.DrawDuringSimulation = 0;
        s.ActionBeforeOptimization = 2;
        // Thirteen significant digits fit in the 15 that the writer gives, so the text reads back
        // as the very same double.
        s.CompareValue = 0.1234567890123;
        s.UseCompareValue = 0;
        s.RunType = 3;
        s.Minimize = 0;
        s.SetResultVariableName(MyString(L"y"));
        // Just the name is set here; the round trip then checks that the reader found the variable
        // for it.
        s.CompareVariable = MyString(L"target");
        s.ResultVarUsage = 4;
        s.Tolerance = 2.5e-5;
        s.OptimizationMethod = 6;
        // The last argument is the sweep method: 0 is written as "logarithmic", while the call for
        // T below leaves it at its default, linear. Distribution 0 is written as "gaussian".
        MulrunVar& k = Vary(L"k", 1.0, 5.0, 0);
        k.Distribution = 0;
        k.Mean = 2.5;
        k.Deviation = 0.75;
        k.TolerancePercentage = 3.5;
        k.Nominal = 7.0;  // outside the range: kept as it is
        MulrunVar& T = Vary(L"T", 0.1, 0.9);
        T.Mean = 0.4;
        T.Deviation = 0.05;
        s.DllName = MyString(L"library dir/steer.dll");
        s.DllSettings = MyString(L"first line\n\nthird line\n");
    }
    // Writes the settings of the fixture's own model in the form of the given version.
    std::string Written(double version) {
        std::ostringstream out;
        EXPECT_EQ(run().WriteText(out, version), 1);
        return out.str();
    }
    // Reads a body into a fresh model's settings.
    MulrunSettings& ReadInto(std::shared_ptr<host::FakeRunModel>& other, const std::string& body) {
        // The model is handed out through the parameter because the returned reference points into
        // it. The next call with the same pointer replaces the model and ends the earlier
        // reference.
        other = host::MakeFakeRunModel();
        std::istringstream in(body);
        EXPECT_EQ(other->GetMultipleRun()->ReadText(in), 1);
        return *other->GetMultipleRun()->GetSettings();
    }
    // Keeps the model that was last read into alive for the checks after the read.
    std::shared_ptr<host::FakeRunModel> other;
};

}  // namespace

// Each run type is written, read into a fresh model and compared field by field, then written
// again from there. The second text catches what the snapshot does not hold, such as a change in
// formatting.
TEST_F(MulrunSettingsForms, TextRoundTripsOfEveryRunTypeReproduceTheSettings) {
    Fill();
    for (int type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        settings().RunType = type;
        const std::string body = Written(3.4);
        // The added blank line and section header stand for what follows the body in a larger
        // file; the reader has to stop there without taking any of it.
        MulrunSettings& read = ReadInto(other, body + "\r\n[Next Section]\r\n");
        EXPECT_EQ(Take(read), Take(settings()));
        EXPECT_NE(read.resultVariable, nullptr);
        EXPECT_NE(read.compareVariable, nullptr);
        // Written again, the same text.
        std::ostringstream again;
        other->GetMultipleRun()->WriteText(again, 3.4);
        EXPECT_EQ(again.str(), body);
    }
    // The writer's lines for type 8, with CR LF line ends and 15 digits.
    settings().RunType = 8;
    const std::string body = Written(3.4);
    EXPECT_NE(body.find("MultipleRunType\tAllocation\r\n"), std::string::npos);
    EXPECT_NE(body.find("CompareValue\t0.1234567890123\r\n"), std::string::npos);
    // The held value 4 is stored as code 6. Code 4 is read as value 0, as the test of older lines
    // shows, so held value and stored code must not be mixed up.
    EXPECT_NE(body.find("ResultVarUsage\t6\r\n"), std::string::npos);
    // The record holds name, minimum, maximum, sweep, distribution, mean, deviation and tolerance;
    // the nominal value follows on a line of its own.
    EXPECT_NE(body.find("\"k\"\t1\t5\tlogarithmic\tgaussian\t2.5\t0.75\t3.5\r\nNominalValue\t7\r\n"),
              std::string::npos);
    // Split at its line breaks, the text gives "first line", an empty line, "third line" and an
    // empty end, hence the count of 4. The count lets the reader take empty lines that would
    // otherwise end the body.
    EXPECT_NE(body.find("DllName\t\"library dir/steer.dll\"\r\nDLLSettings\t4\r\nfirst line\r\n\r\nthird line\r\n"
                        "\r\nEndDLLSettings\r\n"),
              std::string::npos);
}

// The same settings are written in each version's form. The test checks which keys appear, then
// reads the text back to see which values survive and which fall back.
TEST_F(MulrunSettingsForms, EachVersionWritesItsLinesAndReadsBackItsValues) {
    Fill();
    struct Case {
        double version;
        int runType;
        int readType;        // as read back into settings whose type was 9
        // Whether the text holds the redraw line (3.4), the group of lines that came with 3.2, and
        // the library lines (from 3.1).
        bool redraw, since32, dll;
    };
    // Older forms cannot hold every run type. In the 3.0 form type 4 leaves the reader's 9
    // untouched and type 2 comes back as 1; in the 3.1 form type 7 comes back as 0. From 3.2 on
    // the types tried here come back unchanged.
    const Case cases[] = {
        {3.0, 4, 9, false, false, false}, {3.0, 2, 1, false, false, false}, {3.1, 4, 4, false, false, true},
        {3.1, 7, 0, false, false, true},  {3.2, 8, 8, false, true, true},   {3.3, 2, 2, false, true, true},
        {3.4, 10, 10, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(c.runType);
        settings().RunType = c.runType;
        const std::string body = Written(c.version);
        EXPECT_EQ(body.find("RedrawAfterRun") != std::string::npos, c.redraw);
        for (const char* key : {"DrawDuringSimulation", "ActionBeforeOptimization", "CompareValue",
                                "UseCompareValue", "CompareVariable", "ResultVarUsage", "NominalValue"})
            EXPECT_EQ(body.find(key) != std::string::npos, c.since32) << key;
        EXPECT_EQ(body.find("DllName") != std::string::npos, c.dll);
        other = host::MakeFakeRunModel();
        MulrunSettings& read = *other->GetMultipleRun()->GetSettings();
        // None of the cases writes type 9, so a 9 after reading means that the text set no run
        // type.
        read.RunType = 9;
        std::istringstream in(body);
        ASSERT_EQ(other->GetMultipleRun()->ReadText(in), 1);
        EXPECT_EQ(read.RunType, c.readType);
        ASSERT_EQ(read.GetVariableCount(), 2);
        const MulrunVar& k = *read.GetVariable(0);
        EXPECT_EQ(k.Minimum, 1.0);
        EXPECT_EQ(k.Maximum, 5.0);
        EXPECT_EQ(k.Mean, 2.5);
        // Below 3.2 the tolerance keeps the constructor's and the nominal
        // value is the model's, clamped into the range.
        EXPECT_EQ(k.TolerancePercentage, c.since32 ? 3.5 : 1.0);
        // The parameter k is 2 in the fake model, which already lies within 1 to 5, so clamping
        // leaves it at 2. The stored 7 is kept although it lies outside the range.
        EXPECT_EQ(k.Nominal, c.since32 ? 7.0 : 2.0);
        // The 3.0 form drops the library text that Fill set, so the fresh model's empty text
        // remains.
        EXPECT_EQ(std::wstring(read.DllSettings.Text()), c.dll ? L"first line\n\nthird line\n" : L"");
    }
}

// Each body is read into settings with known starting values. A later Steps line serves as a
// probe: its value shows whether the reader got that far.
TEST_F(MulrunSettingsForms, TheBodyEndsAtALineItCannotUseAndKeepsWhatItRead) {
    struct Case {
        const char* name;
        std::string body;
        int steps;      // Steps after reading (7 before)
        int variables;
        double tolerance;  // 0.5 before
    };
    const std::string head = "Steps\t3\nTolerance\t0.25\n";
    // Where the body should end, the last Steps line must have no effect: 9 would mean that
    // reading went on, and the empty body keeps the 7. From "count 0" onwards the body must go on,
    // so Steps becomes 3. The missing parameter is dropped together with its nominal line, which
    // leaves one variable of the two counted. In the last case k has no nominal line, and the
    // record of T follows directly.
    const Case cases[] = {
        {"empty body", "\nSteps\t3\n", 7, 0, 0.5},
        {"next section", head + "[Other Section]\nSteps\t9\n", 3, 0, 0.25},
        {"misspelt keyword", head + "Stepz\t9\nSteps\t9\n", 3, 0, 0.25},
        {"a count that is missing", head + "NumberOfVariables\tmany\nSteps\t9\n", 3, 0, 0.25},
        {"CR LF and leading blanks", "  Steps 3\r\n\tTolerance\t0.25\r\n\r\nSteps\t9\r\n", 3, 0, 0.25},
        {"count 0 goes on", "NumberOfVariables\t0\nSteps\t3\n", 3, 0, 0.5},
        {"the three-field form", "NumberOfVariables\t1\n\"k\"\t1\t3\tlinear\nSteps\t3\n", 3, 1, 0.5},
        {"the six-field form", "NumberOfVariables\t1\n\"k\"\t1\t3\tlinear\tuniform\t2\t0.5\nSteps\t3\n", 3, 1, 0.5},
        {"a missing parameter with its nominal line",
         "NumberOfVariables\t2\n\"nothing\"\t1\t3\tlinear\tuniform\t2\t0.5\t1\nNominalValue\t4\n"
         "\"T\"\t0.1\t1\tlinear\tuniform\t0.5\t0.1\t1\nNominalValue\t0.5\nSteps\t3\n",
         3, 1, 0.5},
        {"a record followed by another record",
         "NumberOfVariables\t2\n\"k\"\t1\t3\tlinear\tuniform\t2\t0.5\t1\n"
         "\"T\"\t0.1\t1\tlinear\tuniform\t0.5\t0.1\t1\nNominalValue\t0.5\nSteps\t3\n",
         3, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other = host::MakeFakeRunModel();
        MulrunSettings& read = *other->GetMultipleRun()->GetSettings();
        read.Steps = 7;
        read.Tolerance = 0.5;
        // No body holds a line for these two, yet they must end at 1 and 0, even after the empty
        // body. Reading therefore resets them before it looks at the first line.
        read.Minimize = 0;
        read.ResultVarUsage = 3;
        std::istringstream in(c.body);
        ASSERT_EQ(other->GetMultipleRun()->ReadText(in), 1);
        EXPECT_EQ(read.Steps, c.steps);
        EXPECT_EQ(read.GetVariableCount(), c.variables);
        EXPECT_EQ(read.Tolerance, c.tolerance);
        // The resets of every read.
        EXPECT_EQ(read.Minimize, 1);
        EXPECT_EQ(read.ResultVarUsage, 0);
    }
}

// A value that does not read, in either form, keeps its setting and is
// logged as an error naming its key and its text; the lines and elements
// after it are read.
TEST_F(MulrunSettingsForms, ValuesThatDoNotReadAreLoggedKeptAndTheRestRead) {
    // Just one of text and xml is filled in each case; an empty text selects the XML path below.
    struct Case {
        const char* name;
        std::string text;   // a body before "Tolerance\t0.25", or empty
        std::wstring xml;   // children before "<Tolerance>0.25</Tolerance>", or empty
        std::wstring message;
        int steps;          // 7 before
        int runType;        // 5 before
    };
    // The run type must be a word, so even the number 3 is refused. A variable name must be in
    // quotes. In the last case "3x" is given as Maximum, but the one expected message is about
    // Mean, so trailing characters after a number do not make it unreadable.
    const Case cases[] = {
        {"a number that does not read", "Steps\tmany\n", L"", L"Cannot read \"many\" as the value of Steps", 7, 5},
        {"an unknown run type word", "MultipleRunType\tSweep\nSteps\t9\n", L"",
         L"Cannot read \"Sweep\" as the value of MultipleRunType", 9, 5},
        {"a run type number is no word", "MultipleRunType\t3\nSteps\t9\n", L"",
         L"Cannot read \"3\" as the value of MultipleRunType", 9, 5},
        {"an unknown method word", "OptimizationMethod\tNewton\nSteps\t9\n", L"",
         L"Cannot read \"Newton\" as the value of OptimizationMethod", 9, 5},
        {"a name without quotes", "OptimizationVariable\ty\nSteps\t9\n", L"",
         L"Cannot read \"y\" as the value of OptimizationVariable", 9, 5},
        {"an XML number that does not read", "", L"<NrSteps>many</NrSteps>",
         L"Cannot read \"many\" as the value of NrSteps", 7, 5},
        {"an empty XML number", "", L"<CompareValue></CompareValue><NrSteps>9</NrSteps>",
         L"Cannot read \"\" as the value of CompareValue", 9, 5},
        {"an unknown XML run type", "", L"<MultipleRunType>Sweep</MultipleRunType><NrSteps>9</NrSteps>",
         L"Cannot read \"Sweep\" as the value of MultipleRunType", 9, 5},
        {"an XML bound that does not read", "",
         L"<MultipleRunVariables><MultipleRunVariable><Name>k</Name><Minimum>1</Minimum>"
         L"<Maximum>3x</Maximum><Mean>x</Mean></MultipleRunVariable></MultipleRunVariables><NrSteps>9</NrSteps>",
         L"Cannot read \"x\" as the value of Mean", 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other = host::MakeFakeRunModel();
        // The capture needs the new model, and it must exist before the read to see its messages.
        // It ends with this pass of the loop, before the next pass replaces the model.
        MulrunLogCapture log(*other);
        MulrunSettings& read = *other->GetMultipleRun()->GetSettings();
        read.Steps = 7;
        read.Tolerance = 0.5;
        read.RunType = 5;
        // The Tolerance added after the bad value is the probe in both forms: 0.25 shows that
        // reading went on, 0.5 that it stopped.
        if (!c.text.empty()) {
            std::istringstream in(c.text + "Tolerance\t0.25\n");
            ASSERT_EQ(other->GetMultipleRun()->ReadText(in), 1);
        } else {
            XMLDocument document;
            ASSERT_EQ(document.LoadString((L"<MultipleRun>" + c.xml + L"<Tolerance>0.25</Tolerance></MultipleRun>").c_str()), 1);
            ASSERT_EQ(other->GetMultipleRun()->ReadXML(document.FindSection(L"MultipleRun")), 1);
        }
        // Compares the whole list, so a second error would fail the test as well as a missing one.
        EXPECT_EQ(log.Texts(kModelLogError), std::vector<std::wstring>{c.message});
        EXPECT_EQ(read.Steps, c.steps);
        EXPECT_EQ(read.RunType, c.runType);
        EXPECT_EQ(read.Tolerance, 0.25);
    }
}

// A bound, spread, tolerance or nominal value that is no finite number
// ("nan", "inf", a number past the double range) is refused in both forms:
// it is logged, the field keeps the value the new varied variable took from
// the parameter (k = 2: range 1 to 3, mean 2, deviation 0.5, tolerance 1,
// nominal 2), and the other fields are read. Taken, a NaN bound set NaN
// into the parameter of each run.
TEST_F(MulrunSettingsForms, ValuesOfAVariedVariableThatAreNoFiniteNumberAreRefused) {
    // Minimum, Maximum, Mean, Deviation, TolerancePercentage, Nominal.
    using Fields = std::array<std::string, 6>;
    // Each value differs from its counterpart in the kept list, so every field shows whether it
    // was read or left alone.
    const Fields given = {"0.5", "4", "1.5", "0.25", "5", "3"};
    const std::array<double, 6> read = {0.5, 4, 1.5, 0.25, 5, 3};
    const std::array<double, 6> kept = {1, 3, 2, 0.5, 1, 2};
    const wchar_t* const names[] = {L"Minimum", L"Maximum", L"Mean", L"Deviation", L"TolerancePercentage",
                                    L"Nominal"};
    const char* const refused[] = {"nan", "inf", "-inf", "1e999", "-nan", "infinity"};
    for (int xml = 0; xml < 2; ++xml) {
        for (size_t field = 0; field < given.size(); ++field) {
            // Shifting by three for XML gives each field another word in each form: Minimum meets
            // "nan" in the text and "1e999" in the XML. Over the six fields each form sees all six
            // words once.
            const std::string bad = refused[(field + 3 * xml) % std::size(refused)];
            SCOPED_TRACE(std::string(xml ? "XML " : "text ") + platform::WideToUtf8(names[field]) + " " + bad);
            Fields text = given;
            text[field] = bad;
            other = host::MakeFakeRunModel();
            MulrunLogCapture log(*other);
            MulrunSettings& settingsRead = *other->GetMultipleRun()->GetSettings();
            if (!xml) {
                // The text form is positional, so the bad word takes the place of its field in the
                // record, or of the value on the nominal line.
                std::istringstream in("NumberOfVariables\t1\n\"k\"\t" + text[0] + "\t" + text[1] +
                                      "\tlinear\tuniform\t" + text[2] + "\t" + text[3] + "\t" + text[4] +
                                      "\nNominalValue\t" + text[5] + "\nSteps\t3\n");
                ASSERT_EQ(other->GetMultipleRun()->ReadText(in), 1);
            } else {
                std::wstring body = L"<MultipleRun><MultipleRunVariables><MultipleRunVariable><Name>k</Name>";
                for (size_t i = 0; i < given.size(); ++i)
                    body += L"<" + std::wstring(names[i]) + L">" + platform::Utf8ToWide(text[i]) + L"</" +
                            names[i] + L">";
                body += L"</MultipleRunVariable></MultipleRunVariables><NrSteps>3</NrSteps></MultipleRun>";
                XMLDocument document;
                ASSERT_EQ(document.LoadString(body.c_str()), 1);
                ASSERT_EQ(other->GetMultipleRun()->ReadXML(document.FindSection(L"MultipleRun")), 1);
            }
            // In the text form the nominal value has its own line and is reported under that
            // line's key. The other fields have no key in the record and are reported under the
            // same names as in XML.
            const std::wstring key = !xml && field == 5 ? L"NominalValue" : names[field];
            EXPECT_EQ(log.Texts(kModelLogError),
                      std::vector<std::wstring>{L"Cannot read \"" + platform::Utf8ToWide(bad) +
                                                L"\" as the value of " + key});
            ASSERT_EQ(settingsRead.GetVariableCount(), 1);
            const MulrunVar& k = *settingsRead.GetVariable(0);
            const std::array<double, 6> values = {k.Minimum, k.Maximum, k.Mean, k.Deviation, k.TolerancePercentage,
                                                  k.Nominal};
            // Just the refused field holds the parameter's value. With a bad Maximum, for example,
            // k runs from 0.5 to 3 and keeps the given mean of 1.5.
            for (size_t i = 0; i < values.size(); ++i)
                EXPECT_EQ(values[i], i == field ? kept[i] : read[i]) << platform::WideToUtf8(names[i]);
            // The range must follow the bounds that were finally taken: a refused Minimum gives a
            // low end of 1, not 0.5.
            EXPECT_EQ(k.rangeLow, k.Minimum);
            EXPECT_EQ(k.rangeHigh, k.Maximum);
            EXPECT_EQ(settingsRead.Steps, 3);
        }
    }
}

// A varied variable's record that does not read is logged as an error
// naming its text and passed over; the records and lines after it are
// read. A line that is no record ends the records and is read as a line of
// the body.
TEST_F(MulrunSettingsForms, RecordsThatDoNotReadAreLoggedAndTheRestRead) {
    struct Case {
        const char* name;
        // Begins with the count itself, since the test puts the key and a tab in front of it.
        std::string records;  // the lines after "NumberOfVariables"
        std::vector<std::wstring> messages;
        std::vector<std::wstring> variables;
        int steps;  // 7 before; "Steps\t3" follows the records
    };
    // A record with all seven fields after the name but without a nominal line, so that each case
    // can add one or leave it out.
    const std::string sevenT = "\"T\"\t0.1\t1\tlinear\tuniform\t0.5\t0.1\t1\n";
    // When the quoted name reads, the message names it and quotes just the rest, "1"; without
    // quotes the whole line is quoted. A bad nominal value does not cost the variable k. The count
    // is an upper limit: a line that does not begin like a record ends the records early without
    // an error, and the CompareVariable line is such a line although it holds quotes. A section
    // header or an empty line ends the whole body, so Steps stays 7.
    const Case cases[] = {
        {"fields that fit no form", "2\n\"k\"\t1\n\"T\"\t0.1\t1\tlinear\n",
         {L"Cannot read \"1\" as the value of NumberOfVariables \"k\""}, {L"T"}, 3},
        {"a name without its quotes", "2\nk\t1\t3\tlinear\n\"T\"\t0.1\t1\tlinear\n",
         {L"Cannot read \"k\t1\t3\tlinear\" as the value of NumberOfVariables"}, {L"T"}, 3},
        {"a nominal value that does not read",
         "2\n\"k\"\t1\t3\tlinear\tuniform\t2\t0.5\t1\nNominalValue\tnone\n" + sevenT + "NominalValue\t0.5\n",
         {L"Cannot read \"none\" as the value of NominalValue"}, {L"k", L"T"}, 3},
        {"fewer records than counted", "3\n\"T\"\t0.1\t1\tlinear\n", {}, {L"T"}, 3},
        {"a quoted key line after fewer records", "3\n\"T\"\t0.1\t1\tlinear\nCompareVariable\t\"c\"\n", {}, {L"T"}, 3},
        {"the next section after fewer records", "3\n\"T\"\t0.1\t1\tlinear\n[Other Section]\n", {}, {L"T"}, 7},
        {"an empty line after fewer records", "2\n\"T\"\t0.1\t1\tlinear\n\n", {}, {L"T"}, 7},
        {"a last record without its nominal line", "1\n" + sevenT, {}, {L"T"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        other = host::MakeFakeRunModel();
        MulrunLogCapture log(*other);
        MulrunSettings& read = *other->GetMultipleRun()->GetSettings();
        read.Steps = 7;
        std::istringstream in("NumberOfVariables\t" + c.records + "Steps\t3\n");
        ASSERT_EQ(other->GetMultipleRun()->ReadText(in), 1);
        EXPECT_EQ(log.Texts(kModelLogError), c.messages);
        // The names are collected in order, which also shows that a skipped record leaves no empty
        // variable behind.
        std::vector<std::wstring> names;
        for (int i = 0; i < read.GetVariableCount(); ++i) names.emplace_back(read.GetVariable(i)->Name.Text());
        EXPECT_EQ(names, c.variables);
        EXPECT_EQ(read.Steps, c.steps);
    }
}

// One body gathers older spellings and codes, and the reader has to turn each into the value used
// now.
TEST_F(MulrunSettingsForms, OlderLinesReadIntoTheirValues) {
    const std::string body =
        "ResultVarUsage\t4\nCopyFromStates\t2\nOptimizationVariable\t\"y\"\n"
        "NumberOfVariables\t1\n\"k\"\t1\t3\tlinear\tuniform\t2\t0.5\t0\nNominalValue\t9\n"
        "DllName\t\"lib\"\nDLLSettings\nab\ncd\nEndDLLSettings\nSteps\t4\n";
    MulrunSettings& read = ReadInto(other, body);
    EXPECT_EQ(read.ResultVarUsage, 0);  // code 4 is the end value
    EXPECT_EQ(read.CopyFromStates, 2);  // flags as held
    // The name "y" was resolved to a variable of the fresh model, not just stored as text.
    EXPECT_NE(read.resultVariable, nullptr);
    ASSERT_EQ(read.GetVariableCount(), 1);
    const MulrunVar& k = *read.GetVariable(0);
    EXPECT_EQ(k.SweepMethod, 1);
    EXPECT_EQ(k.Distribution, 1);
    EXPECT_EQ(k.TolerancePercentage, 1.0);  // 0 reads as 1
    EXPECT_EQ(k.Nominal, 9.0);             // not clamped
    EXPECT_EQ(std::wstring(read.DllName.Text()), L"lib");
    // A block without a count: its lines joined, and it ends the body.
    EXPECT_EQ(std::wstring(read.DllSettings.Text()), L"abcd");
    // A fresh model has 10 steps. The line "Steps 4" stands after the block without a count and is
    // therefore not read.
    EXPECT_EQ(read.Steps, 10);
}

// ---- XML form ----

namespace {

// The "MultipleRun" element of a loaded document.
const XMLSection* MultipleRunElement(const XMLDocument& document) {
    // Accepts a document whose root is the element itself as well as one that holds it as a child.
    // Without a root the result is null.
    const XMLSection* root = document.GetRoot();
    const XMLSection* element = root ? root->FindSection(L"MultipleRun") : nullptr;
    return element ? element : root;
}

// WriteXML gives just the content, so the enclosing element is added here to make a document that
// can be loaded.
std::wstring XmlOf(CMultipleRun& run) {
    MyString out;
    int depth = 1;
    out.AppendWide(L"<MultipleRun>\n");
    EXPECT_EQ(run.WriteXML(out, &depth), 1);
    // The writer gets the depth by address and has to hand it back as it found it, or whatever is
    // written next would start at the wrong level.
    EXPECT_EQ(depth, 1);
    out.AppendWide(L"</MultipleRun>\n");
    return out.Text();
}

}  // namespace

TEST_F(MulrunSettingsForms, XmlRoundTripsReproduceTheSettings) {
    Fill();
    // The mark "]]>" ends a CDATA section, so text that holds it cannot be written as one plain
    // section. It occurs in the middle of a line and at the end of one, next to an empty line.
    settings().DllSettings = MyString(L"a ]]> b\n\nc]]>\n");
    for (int type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        settings().RunType = type;
        const std::wstring xml = XmlOf(run());
        XMLDocument document;
        ASSERT_EQ(document.LoadString(xml.c_str()), 1);
        other = host::MakeFakeRunModel();
        ASSERT_EQ(other->GetMultipleRun()->ReadXML(MultipleRunElement(document)), 1);
        EXPECT_EQ(Take(*other->GetMultipleRun()->GetSettings()), Take(settings()));
        // Writing the read settings again must give the same document, character for character.
        EXPECT_EQ(XmlOf(*other->GetMultipleRun()), xml);
    }
    settings().RunType = 8;
    const std::wstring xml = XmlOf(run());
    // The words of the two forms differ: type 8 is "ToleranceAllocation" here and "Allocation" in
    // the text form.
    EXPECT_NE(xml.find(L"<MultipleRunType>ToleranceAllocation</MultipleRunType>"), std::wstring::npos);
    // The tag's spelling is part of the stored form, and the reading test below uses the same one.
    // The held value 4 is written as a word here, not as a code.
    EXPECT_NE(xml.find(L"<ResulVarUsage>UseIntegralSquare</ResulVarUsage>"), std::wstring::npos);
    EXPECT_NE(xml.find(L"<CopyFromStates>true</CopyFromStates>"), std::wstring::npos);
    // xmllint accepts the document, "]]>" in the settings text included.
    testing_support::TempDir temp;
    const std::string path = temp.file("multirun.xml");
    {
        // The inner block closes the file, and so flushes it, before xmllint opens it.
        std::ofstream file(path, std::ios::binary);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << platform::WideToUtf8(xml);
    }
    // The check needs xmllint on the path: if the shell cannot find it, the status is not 0 and
    // the test fails.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0);
}

TEST_F(MulrunSettingsForms, XmlReadingFallsBackToItsDefaults) {
    // The variable "nothing" is not in the model and is dropped, and the element Other is passed
    // over. That leaves k, which gives just its name and shows the defaults, and T, which gives
    // some fields.
    const wchar_t* xml =
        L"<MultipleRun><NrSteps>4</NrSteps><CopyFromStates>2</CopyFromStates><MultipleRunType></MultipleRunType>"
        L"<ResulVarUsage>UseSomething</ResulVarUsage><OptimizationMethod>Newton</OptimizationMethod>"
        L"<MultipleRunVariables><MultipleRunVariable><Name>nothing</Name></MultipleRunVariable>"
        L"<Other/><MultipleRunVariable><Name>k</Name></MultipleRunVariable>"
        L"<MultipleRunVariable><Name>T</Name><SweepMethod>linear</SweepMethod>"
        L"<Distribution>Uniform</Distribution><TolerancePercentage>-1</TolerancePercentage>"
        L"<Nominal>20</Nominal></MultipleRunVariable></MultipleRunVariables></MultipleRun>";
    XMLDocument document;
    ASSERT_EQ(document.LoadString(xml), 1);
    MulrunSettings& s = settings();
    // The starting values differ from the fallbacks, so the checks can tell a setting that was
    // kept from one that was reset. The unknown usage and method words end at 0, not at the 2 and
    // 3 set here.
    s.RunType = 5;
    s.ResultVarUsage = 2;
    s.OptimizationMethod = 3;
    // The document has no library elements, and absent elements must leave these two texts alone.
    s.DllName = MyString(L"kept.dll");
    s.DllSettings = MyString(L"kept");
    ASSERT_EQ(run().ReadXML(MultipleRunElement(document)), 1);
    EXPECT_EQ(s.Steps, 4);
    EXPECT_EQ(s.CopyFromStates, 0);  // only "true" is on
    EXPECT_EQ(s.RunType, 5);         // an empty word changes nothing
    EXPECT_EQ(s.ResultVarUsage, 0);
    EXPECT_EQ(s.OptimizationMethod, 0);
    EXPECT_EQ(std::wstring(s.DllName.Text()), L"kept.dll");
    EXPECT_EQ(std::wstring(s.DllSettings.Text()), L"kept");
    ASSERT_EQ(s.GetVariableCount(), 2);
    const MulrunVar& k = *s.GetVariable(0);
    // A variable without bounds in the XML gets 0 to 10, not the range of 1 to 3 that a new varied
    // variable takes from the parameter k. The mean, deviation and tolerance below are likewise
    // fixed defaults of the XML form.
    EXPECT_EQ(k.Minimum, 0.0);
    EXPECT_EQ(k.Maximum, 10.0);
    EXPECT_EQ(k.SweepMethod, 0);
    EXPECT_EQ(k.Distribution, 0);
    EXPECT_EQ(k.Mean, 0.0);
    EXPECT_EQ(k.Deviation, 1.0);
    EXPECT_EQ(k.TolerancePercentage, 10.0);
    EXPECT_EQ(k.Nominal, 2.0);  // the model's value, inside [0, 10]
    const MulrunVar& T = *s.GetVariable(1);
    EXPECT_EQ(T.SweepMethod, 0);  // only "Linear"
    EXPECT_EQ(T.Distribution, 1);
    // The given -1 becomes 1, just as a 0 does in the text form; the default of 10 is for a
    // missing element.
    EXPECT_EQ(T.TolerancePercentage, 1.0);
    // A given nominal value is not clamped: 20 stays although the range ends at 10.
    EXPECT_EQ(T.Nominal, 20.0);
}

TEST_F(MulrunSettingsForms, TheLibrarySettingsTextIsJoinedFromItsSections) {
    struct Case {
        const wchar_t* element;
        const wchar_t* text;
    };
    // White space around a CDATA section is dropped and CR LF becomes a single line feed. The
    // second case is the usual way to write "]]>", split over two sections, and joining them must
    // add nothing in between. Text without a section is taken too, with its entities decoded.
    const Case cases[] = {
        {L"<DLLSettings>\n<![CDATA[a\r\nb]]>\n\n</DLLSettings>", L"a\nb"},
        {L"<DLLSettings><![CDATA[a ]]]]><![CDATA[> b]]></DLLSettings>", L"a ]]> b"},
        {L"<DLLSettings>plain &amp; text</DLLSettings>", L"plain & text"},
        {L"<DLLSettings></DLLSettings>", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const std::wstring xml = std::wstring(L"<MultipleRun><DLLNAME>lib</DLLNAME>") + c.element + L"</MultipleRun>";
        XMLDocument document;
        ASSERT_EQ(document.LoadString(xml.c_str()), 1);
        // Each case must replace this text. The empty element clears it, unlike a missing element,
        // which leaves the old text in place.
        settings().DllSettings = MyString(L"before");
        ASSERT_EQ(run().ReadXML(MultipleRunElement(document)), 1);
        EXPECT_EQ(std::wstring(settings().DllSettings.Text()), c.text);
    }
}

// ---- Report ----

// A text experiment whose "Minimize" holds a number other than 0 or 1 asks
// for the smallest criterion, as the search takes it: the optimisation
// minimised, but the optimum it reported was the largest criterion, the
// report read "Search Maximum" and the XML form stored "false", which read
// back as a search for the maximum.
TEST_F(MulrunSettingsForms, AMinimizeOtherThanZeroSearchesAndReportsTheSmallestCriterion) {
    for (const char* word : {"2", "-1"}) {
        SCOPED_TRACE(word);
        std::istringstream in(std::string("Minimize\t") + word + "\n");
        ASSERT_EQ(run().ReadText(in), 1);
        // The reader turns any of these numbers into 1, so the search, the report and the XML form
        // all see the same value.
        EXPECT_EQ(settings().Minimize, 1);
        Vary(L"k", 0.5, 3.0);
        Criterion(2, 1.5);
        settings().RunType = static_cast<int>(MulrunType::Optimization);
        ASSERT_EQ(run().Run(), 1);
        const std::vector<double> results = run().GetResults();
        // Guards the comparisons below, which need a run with several results.
        ASSERT_GT(results.size(), 2u);
        EXPECT_EQ(run().GetOptimumResult(), *std::min_element(results.begin(), results.end()));
        // If all results were equal, the smallest would also be the largest and the check above
        // would prove nothing.
        EXPECT_LT(run().GetOptimumResult(), *std::max_element(results.begin(), results.end()));

        MyArray<MyString*> lines;
        run().WriteSettingsReport(lines);
        std::vector<std::wstring> report;
        for (int i = 0; i < lines.GetCount(); ++i) {
            report.emplace_back(lines[i]->Text());
            // The report hands over allocated lines, so the caller has to delete them once their
            // text is copied.
            delete lines[i];
        }
        EXPECT_NE(std::find(report.begin(), report.end(), L"Multiple Run Type:\tOptimization\tKind:\tSearch Minimum"),
                  report.end());
        EXPECT_NE(XmlOf(run()).find(L"<Minimize>true</Minimize>"), std::wstring::npos);
    }
    // 0 still asks for the largest.
    std::istringstream in("Minimize\t0\n");
    ASSERT_EQ(run().ReadText(in), 1);
    EXPECT_EQ(settings().Minimize, 0);
}

TEST_F(MulrunSettingsForms, TheReportLinesOfASweepAMonteCarloRunAndAnOptimisation) {
    // Copies the report's lines into plain strings and frees them, so the checks below can compare
    // whole reports.
    auto report = [&] {
        MyArray<MyString*> lines;
        run().WriteSettingsReport(lines);
        std::vector<std::wstring> texts;
        for (int i = 0; i < lines.GetCount(); ++i) {
            texts.emplace_back(lines[i]->Text());
            delete lines[i];
        }
        return texts;
    };
    // The report of an untouched model, which also pins the default settings: 10 steps, a
    // tolerance of 0.001 and no variables.
    const std::vector<std::wstring> defaults = {
        L"Number of Steps:\t10", L"Copy From States:\tFALSE", L"Join Parameter Variation:\tTRUE",
        L"Draw During Simulation:\tTRUE", L"Clear After Every Run:\tTRUE", L"Redraw After Every Run:\tFALSE",
        L"Multiple Run Type:\tPlain Multiple Run", L"Optimization Variable:\tNo Variable", L"Tolerance:\t0.001",
        L"OptimizationMethod:\tBroydonFletcherGoldfarbShanno", L"Parameters/Initial Values:",
        L"\tNo Parameters/Initial Values"};
    EXPECT_EQ(report(), defaults);

    // The bounds are given here; the mean of 2 and deviation of 0.5 that the Monte Carlo report
    // shows for k come from the parameter itself.
    Vary(L"k", 1.0, 3.0);
    MulrunVar& T = Vary(L"T", 0.1, 10.0, 0);
    T.Mean = 0.5;
    T.Deviation = 0.25;
    settings().SetResultVariableName(MyString(L"y"));
    const std::vector<std::wstring> common = {L"Number of Steps:\t10", L"Copy From States:\tFALSE",
                                              L"Join Parameter Variation:\tTRUE"};
    // Takes the first list by value and appends to that copy, so the common lines stay as they
    // are.
    auto with = [&](std::vector<std::wstring> lines, std::initializer_list<const wchar_t*> more) {
        for (const wchar_t* line : more) lines.emplace_back(line);
        return lines;
    };
    // A sweep.
    EXPECT_EQ(report(), with(common, {L"Draw During Simulation:\tTRUE", L"Clear After Every Run:\tTRUE",
                                      L"Redraw After Every Run:\tFALSE", L"Multiple Run Type:\tPlain Multiple Run",
                                      L"Optimization Variable:\ty", L"Tolerance:\t0.001",
                                      L"OptimizationMethod:\tBroydonFletcherGoldfarbShanno",
                                      L"Parameters/Initial Values:", L"\tk", L"\t\tMinimum: 1\tMaximum: 3",
                                      L"Variation:\tLinear", L"\tT", L"\t\tMinimum: 0.1\tMaximum: 10",
                                      L"Variation:\tLogarithmic"}));
    // A Monte Carlo run without drawing during the runs.
    settings().RunType = 3;
    // Without drawing during the runs, the lines about clearing and redrawing disappear from the
    // report. For Monte Carlo each variable shows its mean and deviation in place of the variation
    // line.
    settings().DrawDuringSimulation = 0;
    // The value 2 is kept when read from text, yet the report shows it as FALSE.
    settings().CopyFromStates = 2;
    EXPECT_EQ(report(), with({L"Number of Steps:\t10", L"Copy From States:\tFALSE",
                              L"Join Parameter Variation:\tTRUE"},
                             {L"Draw During Simulation:\tFALSE", L"Multiple Run Type:\tMonte Carlo",
                              L"Optimization Variable:\ty", L"Tolerance:\t0.001",
                              L"OptimizationMethod:\tBroydonFletcherGoldfarbShanno", L"Parameters/Initial Values:",
                              L"\tk", L"\t\tMinimum: 1\tMaximum: 3", L"\t\tMean:\t2\tDeviation:\t0.5", L"\tT",
                              L"\t\tMinimum: 0.1\tMaximum: 10", L"\t\tMean:\t0.5\tDeviation:\t0.25"}));
    // An optimisation searching a maximum, with a method out of the list.
    settings().RunType = 1;
    settings().Minimize = 0;
    // The fixtures use methods up to 7; 8 has no name and is reported as "Unknown".
    settings().OptimizationMethod = 8;
    settings().Tolerance = 1.5e-7;
    const std::vector<std::wstring> optimisation = report();
    // Four lines up to the drawing line, four for type, variable, tolerance and method, one
    // heading, and two for each variable: an optimisation shows neither a variation nor a mean.
    ASSERT_EQ(optimisation.size(), 13u);
    EXPECT_EQ(optimisation[4], L"Multiple Run Type:\tOptimization\tKind:\tSearch Maximum");
    EXPECT_EQ(optimisation[6], L"Tolerance:\t1.5e-07");
    EXPECT_EQ(optimisation[7], L"OptimizationMethod:\tUnknown");
    EXPECT_EQ(optimisation[10], L"\t\tMinimum: 1\tMaximum: 3");
    settings().Minimize = 1;
    // An unknown type still gives its line at the same place, but without the search kind.
    settings().RunType = -2;
    const std::vector<std::wstring> unknown = report();
    EXPECT_EQ(unknown[4], L"Multiple Run Type:\tUnknown");
}

// Reads one stored file for each version and checks every setting, so a change to the reader that
// breaks older files shows up even if the writer changes along with it.
TEST_F(MulrunSettingsForms, FixturesOfEachVersionReadIntoTheirValues) {
    struct Case {
        const char* file;
        int steps, copy, join, clear, redraw, draw, action;
        double compareValue;
        int useCompare, runType, minimize, usage;
        double tolerance;
        int method;
        const wchar_t* compareVariable;
        const wchar_t* dllName;
        const wchar_t* dllSettings;
        std::vector<std::vector<double>> variables;  // min, max, sweep, distribution, mean, deviation, tolerance, nominal
    };
    // The 3.0 and 3.1 forms have no lines for compare value, usage and the like, so their rows
    // show the same values there: 0, 1 and 0. In the 3.3 row the nominal value 9 lies outside 0.5
    // to 4 and is kept. The 3.4 row has no variables.
    const Case cases[] = {
        {"multirun_3.0.txt", 5, 1, 0, 0, 0, 1, 0, 0.0, 1, 1, 0, 0, 1e-4, 3, L"", L"", L"",
         {{1, 3, 1, 1, 2, 0.5, 1, 2}, {0.1, 0.9, 0, 0, 0.5, 0.1, 1, 0.5}}},
        {"multirun_3.1.txt", 6, 0, 1, 1, 0, 1, 0, 0.0, 1, 4, 1, 0, 1e-3, 0, L"", L"steer.dll", L"alphabeta",
         {{1, 3, 1, 1, 2, 0.5, 1, 2}}},
        {"multirun_3.2.txt", 7, 0, 1, 1, 0, 0, 1, 1.5, 1, 5, 1, 2, 1e-3, 2, L"target", L"", L"",
         {{0.1, 0.9, 1, 0, 0.5, 0.1, 2.5, 0.45}}},
        {"multirun_3.3.txt", 8, 0, 1, 1, 0, 1, 0, 0.0, 0, 8, 1, 3, 1e-2, 6, L"", L"", L"",
         {{0.5, 4, 1, 1, 2, 0.5, 1, 9}}},
        {"multirun_3.4.txt", 9, 0, 1, 1, 1, 1, 2, -2.25, 1, 10, 0, 4, 1e-5, 7, L"", L"steer.dll", L"a\n\nb", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream file(testing_support::TestDataFile(__FILE__, c.file), std::ios::binary);
        // ReadText returns 1 even for an empty body, so a missing file has to be caught here
        // rather than by the result of the read.
        ASSERT_TRUE(file.good());
        other = host::MakeFakeRunModel();
        ASSERT_EQ(other->GetMultipleRun()->ReadText(file), 1);
        const MulrunSettings& s = *other->GetMultipleRun()->GetSettings();
        EXPECT_EQ(s.Steps, c.steps);
        EXPECT_EQ(s.CopyFromStates, c.copy);
        EXPECT_EQ(s.JoinParameterVariation, c.join);
        EXPECT_EQ(s.ClearAfterRun, c.clear);
        EXPECT_EQ(s.RedrawAfterRun, c.redraw);
        EXPECT_EQ(s.DrawDuringSimulation, c.draw);
        EXPECT_EQ(s.ActionBeforeOptimization, c.action);
        EXPECT_EQ(s.CompareValue, c.compareValue);
        EXPECT_EQ(s.UseCompareValue, c.useCompare);
        EXPECT_EQ(s.RunType, c.runType);
        EXPECT_EQ(s.Minimize, c.minimize);
        EXPECT_EQ(s.ResultVarUsage, c.usage);
        EXPECT_EQ(s.Tolerance, c.tolerance);
        EXPECT_EQ(s.OptimizationMethod, c.method);
        EXPECT_EQ(std::wstring(s.OptimizationVariable.Text()), L"y");
        EXPECT_NE(s.resultVariable, nullptr);
        EXPECT_EQ(std::wstring(s.CompareVariable.Text()), c.compareVariable);
        // The variable must be resolved exactly where the row gives a name, and stay null where it
        // does not.
        EXPECT_EQ(s.compareVariable != nullptr, std::wstring(c.compareVariable).size() > 0);
        EXPECT_EQ(std::wstring(s.DllName.Text()), c.dllName);
        EXPECT_EQ(std::wstring(s.DllSettings.Text()), c.dllSettings);
        // Has to stop the test on a mismatch, since the loop uses the same index for the expected
        // rows.
        ASSERT_EQ(s.GetVariableCount(), static_cast<int>(c.variables.size()));
        for (int i = 0; i < s.GetVariableCount(); ++i) {
            const MulrunVar& v = *s.GetVariable(i);
            const std::vector<double> read = {v.Minimum, v.Maximum, double(v.SweepMethod), double(v.Distribution),
                                              v.Mean, v.Deviation, v.TolerancePercentage, v.Nominal};
            EXPECT_EQ(read, c.variables[i]) << i;
        }
    }
}
