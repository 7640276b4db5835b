// Frequency-response records: their text and XML forms, the report, the
// renaming of their names and the library-wide table of slots.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/LinearizationInfoObject.h"
#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "testing/TestData.h"

namespace {

// Checks a frequency response record in its text, XML and report forms, then its renaming and
// copying, and last the table that gives records their slots. SampleRecord supplies settings away
// from the defaults, so a field lost between writing and reading shows up when ExpectSettings
// compares the two records. The small helpers fix the surroundings of a form: the stream format,
// the count before a text block, the element around the XML children. Most tests own their records
// locally; the last one creates them in the library-wide table and has to delete them by slot.
constexpr int kNoModel = 987654;  // an index naming no model

// A record with one input, two outputs and settings other than the defaults.
std::unique_ptr<LinearizationInfoObject> SampleRecord() {
    auto info = std::make_unique<LinearizationInfoObject>(kNoModel);
    info->AddInput(L"Plant\\u");
    info->AddOutput(L"Plant\\y");
    info->AddOutput(L"Sensor\\m");
    info->numeric = 1;
    info->absoluteTolerance = 2.5e-7;
    info->relativeTolerance = 0.0125;
    info->linearSystemTolerance = 1e-9;
    info->atStartOfSimulation = 0;
    info->useAbsTolIfNecessary = 0;
    info->outputAsLinearSystem = 0;
    info->autoFrequencyRange = 0;
    info->frequencyInHz = 0;
    info->freqRangeMin = 0.5;
    info->freqRangeMax = 2000.0;
    info->closedLoop = 1;
    return info;
}

// The classic locale keeps a decimal comma or digit grouping out of the text. The expected forms
// depend on this stream: 2.5e-7 is written as 2.5e-07 and 2000.0 as 2000.
std::string Text(LinearizationInfoObject& info, double version) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    info.WriteText(out, version);
    return out.str();
}

// Reads one block as the experiment reader does: after the count line.
int ReadBlock(LinearizationInfoObject& info, const std::string& text) {
    // Reading the count stops right after its digit, so ReadText starts on the rest of that line:
    // a bare line end for the texts that begin with one, the first key for the others.
    std::istringstream in("1" + text);
    int count = 0;
    in >> count;
    return info.ReadText(in);
}

// Without withRange the four range fields are compared with those of a fresh record, since a form
// that lacks them leaves the reader's defaults in place. The closed loop is passed as a value of
// its own because the text form does not carry it.
void ExpectSettings(const LinearizationInfoObject& got, const LinearizationInfoObject& want, bool withRange,
                    int closedLoop) {
    EXPECT_EQ(got.numberOfInputs, want.numberOfInputs);
    EXPECT_EQ(got.numberOfOutputs, want.numberOfOutputs);
    for (int i = 0; i < want.numberOfInputs; ++i) EXPECT_STREQ(got.inputNames[i], want.inputNames[i]);
    for (int i = 0; i < want.numberOfOutputs; ++i) EXPECT_STREQ(got.outputNames[i], want.outputNames[i]);
    EXPECT_EQ(got.numeric, want.numeric);
    EXPECT_DOUBLE_EQ(got.absoluteTolerance, want.absoluteTolerance);
    EXPECT_DOUBLE_EQ(got.relativeTolerance, want.relativeTolerance);
    EXPECT_DOUBLE_EQ(got.linearSystemTolerance, want.linearSystemTolerance);
    EXPECT_EQ(got.atStartOfSimulation, want.atStartOfSimulation);
    EXPECT_EQ(got.useAbsTolIfNecessary, want.useAbsTolIfNecessary);
    EXPECT_EQ(got.outputAsLinearSystem, want.outputAsLinearSystem);
    const LinearizationInfoObject defaults(kNoModel);
    const LinearizationInfoObject& range = withRange ? want : defaults;
    EXPECT_EQ(got.autoFrequencyRange, range.autoFrequencyRange);
    EXPECT_EQ(got.frequencyInHz, range.frequencyInHz);
    EXPECT_DOUBLE_EQ(got.freqRangeMin, range.freqRangeMin);
    EXPECT_DOUBLE_EQ(got.freqRangeMax, range.freqRangeMax);
    EXPECT_EQ(got.closedLoop, closedLoop);
}

TEST(LinearizationInfo, TheTextFormByVersionAndBackWithinItsLimits) {
    // SimulateToTime is the reverse of atStartOfSimulation: the sample has 0 there and 1 is
    // written.
    const std::string common =
        "Input\t\"Plant\\u\"\r\nOutput\t\"Plant\\y\"\r\nOutput\t\"Sensor\\m\"\r\nNumeric\t1\r\n"
        "AbsoluteTolerance\t2.5e-07\r\nRelativeTolerance\t0.0125\r\nLinearSystemTolerance\t1e-09\r\n"
        "SimulateToTime\t1\r\nUseAbsTolIfNecessary\t0\r\nOutputAsLinearSystem\t0\r\n";
    const std::string range = "AutoFrequencyRange\t0\r\nFrequencyInHz\t0\r\nFreqRangeMin\t0.5\r\nFreqRangeMax\t2000\r\n";
    const struct {
        // The limit lies between 3.3 and 3.4: the first version is written without the range
        // lines, the other two with them.
        double version;
        std::string text;
    } cases[] = {{3.3, common + "EndFrequencyResponseInfo\r\n"},
                 {3.4, common + range + "EndFrequencyResponseInfo\r\n"},
                 {4.6, common + range + "EndFrequencyResponseInfo\r\n"}};
    auto sample = SampleRecord();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(Text(*sample, c.version), c.text);
        LinearizationInfoObject back(kNoModel);
        ASSERT_EQ(ReadBlock(back, c.text), 1);
        // The range only above 3.3; the closed loop never.
        ExpectSettings(back, *sample, c.version > 3.3, 0);
    }
}

TEST(LinearizationInfo, ReadingTheTextFormSkipsUnknownKeysAndFailsAtABlankLine) {
    const struct {
        const char* what;
        std::string text;
        // A result of 0 means that the end key was not reached, because of a blank line, the end
        // of the stream or a key that merely begins like it. What was read before stays in the
        // record: the blank line case fails and still has its one input.
        int result;
        // A name with just its opening quote is not added, and the same name twice counts once.
        int inputs;
        // 1e-6 is the value of a fresh record. It stands where the key is absent and also where
        // its number cannot be read, which does not make the block fail.
        double absoluteTolerance;
        int atStart;
    } cases[] = {
        {"skipped keys", "\nInput\t\"a\"\nLinearizationTime\t3\nColour\tred\nAbsoluteTolerance 0.5\nEndFrequencyResponseInfo\n",
         1, 1, 0.5, 1},
        {"blank line", "\nInput\t\"a\"\n   \nEndFrequencyResponseInfo\n", 0, 1, 1e-6, 1},
        {"end of the stream", "\nInput\t\"a\"\nNumeric\t1\n", 0, 1, 1e-6, 1},
        {"one quote, bad number", "\nInput\t\"a\nAbsoluteTolerance\tx\nEndFrequencyResponseInfo\n", 1, 0, 1e-6, 1},
        {"the same input twice", "\nInput\t\"a\"\nInput \"a\"\nSimulateToTime\t0\nEndFrequencyResponseInfo\n", 1, 1,
         1e-6, 1},
        {"simulate to time", "\nSimulateToTime\t1\nEndFrequencyResponseInfo\n", 1, 0, 1e-6, 0},
        {"a key alone ends nothing", "\nEndFrequencyResponseInfoX\n", 0, 0, 1e-6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LinearizationInfoObject info(kNoModel);
        EXPECT_EQ(ReadBlock(info, c.text), c.result);
        EXPECT_EQ(info.numberOfInputs, c.inputs);
        EXPECT_DOUBLE_EQ(info.absoluteTolerance, c.absoluteTolerance);
        EXPECT_EQ(info.atStartOfSimulation, c.atStart);
    }
}

// The record's element parsed from its children.
struct ParsedElement {
    // WriteXML produces the children without an element around them, so one is added here to make
    // a document that can be parsed.
    explicit ParsedElement(const MyString& children) {
        MyString text(L"<FrequencyResponse>\n");
        text.Append(children);
        text.AppendWide(L"</FrequencyResponse>\n");
        loaded = document.LoadString(text.Text());
    }
    // Null if the text could not be loaded, which the tests check first. The document is a member,
    // so it still exists while a test reads the section.
    const XMLSection* element() const { return loaded ? document.FindSection(L"FrequencyResponse") : nullptr; }
    XMLDocument document;
    int loaded = 0;
};

TEST(LinearizationInfo, TheXmlFormKeepsEveryFieldAndReadsFlagsAsTheWordTrue) {
    auto sample = SampleRecord();
    // The name has two characters that XML must escape, so it tests the writing here and the way
    // back through ReadXML below.
    sample->AddInput(L"a<b&c");
    MyString xml;
    int depth = 1;
    ASSERT_EQ(sample->WriteXML(xml, depth), 1);
    EXPECT_NE(std::wstring(xml.Text()).find(L"<Input>a&lt;b&amp;c</Input>"), std::wstring::npos) << xml.Text();
    EXPECT_NE(std::wstring(xml.Text()).find(L"<ClosedLoop>true</ClosedLoop>"), std::wstring::npos);
    const ParsedElement parsed(xml);
    ASSERT_TRUE(parsed.element()) << parsed.document.GetErrorText();
    LinearizationInfoObject back(kNoModel);
    ASSERT_EQ(back.ReadXML(parsed.element()), 1);
    ExpectSettings(back, *sample, true, 1);

    // "TRUE" reads as 1, "1" as 0; a missing element or text keeps the field.
    const ParsedElement flags(
        MyString(L"<Numeric>TRUE</Numeric><ClosedLoop>1</ClosedLoop><FreqInHz></FreqInHz><Input></Input>"
                 L"<RelTolerance>x</RelTolerance>"));
    ASSERT_TRUE(flags.element());
    LinearizationInfoObject read(kNoModel);
    read.ReadXML(flags.element());
    EXPECT_EQ(read.numeric, 1);
    EXPECT_EQ(read.closedLoop, 0);
    // The empty element leaves the default of 1 rather than clearing the flag.
    EXPECT_EQ(read.frequencyInHz, 1);
    EXPECT_EQ(read.numberOfInputs, 0);
    // A text that is no number leaves the default tolerance too.
    EXPECT_DOUBLE_EQ(read.relativeTolerance, 0.001);
}

// The XML form byte for byte as the record has always written it
// (tests/data/linearization_info.xml, kept from the writer before its keys
// were rows of a settings table); the text form's bytes are the cases above.
TEST(LinearizationInfo, TheXmlFormIsTheStoredOneByteForByte) {
    // The record must stay the one the stored file was written from: a changed value in
    // SampleRecord or another input here needs a new file as well.
    auto sample = SampleRecord();
    sample->AddInput(L"a<b&c");
    MyString xml;
    int depth = 1;
    ASSERT_EQ(sample->WriteXML(xml, depth), 1);
    MyString written(xml);
    // Opened in binary mode so that line ends are not translated and the comparison covers every
    // byte.
    std::ifstream in(testing_support::TestDataFile(__FILE__, "linearization_info.xml"), std::ios::binary);
    ASSERT_TRUE(in);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written.ToUtf8(), stored);
}

// The texts are copied into strings of their own because the array of lines ends with this
// function.
std::vector<std::wstring> Report(const LinearizationInfoObject& info) {
    MyDeepDeleteArray<MyString> lines;
    info.AppendReport(lines);
    std::vector<std::wstring> out;
    for (int i = 0; i < lines.GetCount(); ++i) out.emplace_back(lines[i]->Text());
    return out;
}

TEST(LinearizationInfo, TheReportLinesOfOneAndOfSeveralNames) {
    auto sample = SampleRecord();
    // The sample has one input and two outputs, and both headings are plural; with one name of
    // each, as in the next record, both are singular. The two range lines appear because the
    // automatic range is off, with rad/s for a frequencyInHz of 0.
    EXPECT_EQ(Report(*sample), (std::vector<std::wstring>{
                                   L"Frequency Response:", L"\tInputs: Plant\\u", L"\tOutputs: Plant\\y",
                                   L"\t         Sensor\\m", L"\tCalculation Type: Numeric",
                                   L"\tAbsolute Tolerance: 2.5e-07", L"\tRelative Tolerance: 0.0125",
                                   L"\tLinearSystem Tolerance: 1e-09", L"\tAuto Frequency Range: False",
                                   L"\tFrequency Range min: 0.5 {rad/s}", L"\tFrequency Range max: 2000 {rad/s}",
                                   L"\tOutput Type: Bode Plot"}));
    LinearizationInfoObject single(kNoModel);
    single.AddInput(L"u");
    single.AddOutput(L"y");
    EXPECT_EQ(Report(single), (std::vector<std::wstring>{
                                  L"Frequency Response:", L"\tInput: u", L"\tOutput: y", L"\tCalculation Type: Symbolic",
                                  L"\tAbsolute Tolerance: 1e-06", L"\tRelative Tolerance: 0.001",
                                  L"\tLinearSystem Tolerance: Automatic", L"\tAuto Frequency Range: True",
                                  L"\tOutput Type: In Linear System Editor"}));
    // No names at all: the label and the settings only.
    LinearizationInfoObject none(kNoModel);
    // The label and six settings: the nine lines of the record above without its two lines of
    // names.
    EXPECT_EQ(Report(none).size(), 7u);
    EXPECT_EQ(Report(none)[1], L"\tCalculation Type: Symbolic");
}

TEST(LinearizationInfo, RenamingFollowsWholePathSegmentsAndCopiesKeepTheirOwnNames) {
    LinearizationInfoObject info(kNoModel);
    info.AddInput(L"Plant\\x");
    info.AddInput(L"Plant2\\x");
    info.AddOutput(L"Plant\\Sub\\y");
    info.AddOutput(L"Plant");
    // The old name has to match whole segments from the start of a path. Plant\x and the bare
    // Plant change, while Plant2\x merely begins with the same letters and stays.
    info.RenameVariables(MyString(L"Plant"), MyString(L"Rig"));
    ASSERT_EQ(info.numberOfInputs, 2);
    EXPECT_STREQ(info.inputNames[0], L"Rig\\x");
    EXPECT_STREQ(info.inputNames[1], L"Plant2\\x");
    ASSERT_EQ(info.numberOfOutputs, 2);
    EXPECT_STREQ(info.outputNames[0], L"Rig\\Sub\\y");
    EXPECT_STREQ(info.outputNames[1], L"Rig");

    LinearizationInfoObject copy(info);
    // The copy has no slot in the table, so it must not carry the slot number of its source. Its
    // array of names is a separate one, so changing or deleting one record leaves the names of the
    // other alone.
    EXPECT_EQ(copy.tableIndex, -1);
    EXPECT_EQ(copy.reservedB, -1);
    EXPECT_NE(copy.inputNames, info.inputNames);
    EXPECT_STREQ(copy.inputNames[0], L"Rig\\x");
    // Settings only: the names stay.
    LinearizationInfoObject other(kNoModel);
    other.AddInput(L"kept");
    // With true as the second argument the settings are taken over without the names: numeric
    // becomes 1, while the sample's input and outputs do not replace the one name kept.
    other.Assign(*SampleRecord(), true);
    EXPECT_EQ(other.numberOfInputs, 1);
    EXPECT_EQ(other.numeric, 1);
}

TEST(LinearizationInfo, AnEmptiedSlotIsTakenFirstAndAModelsRecordsCountInSlotOrder) {
    // Two model indices not used by the other tests here, so the records counted for them are the
    // ones made below.
    const int model = kNoModel + 1, otherModel = kNoModel + 2;
    LinearizationInfoObject* first = CreateLinearizationInfo(model);
    LinearizationInfoObject* second = CreateLinearizationInfo(otherModel);
    LinearizationInfoObject* third = CreateLinearizationInfo(model);
    ASSERT_TRUE(first && second && third);
    // The slots follow each other if the first two free ones are neighbours, so this relies on a
    // table without scattered gaps left by earlier tests.
    EXPECT_EQ(second->tableIndex, first->tableIndex + 1);
    EXPECT_EQ(FindLinearizationInfo(third->tableIndex), third);
    // The count starts at 0 and passes over the records of other models: the third record is
    // number 1 of its model although another slot lies between.
    EXPECT_EQ(FindNthLinearizationInfoOfModel(1, model), third);
    EXPECT_EQ(FindNthLinearizationInfoOfModel(2, model), nullptr);

    // The slot number is saved first because the record is gone once its slot is deleted.
    const int freed = first->tableIndex;
    DeleteLinearizationInfo(freed);
    EXPECT_EQ(FindLinearizationInfo(freed), nullptr);
    LinearizationInfoObject* again = CreateLinearizationInfo(model);
    ASSERT_TRUE(again);
    // The freed slot lies below those of the other two records, so a new record goes there and not
    // to the end.
    EXPECT_EQ(again->tableIndex, freed);
    // Made last, yet first of the model in slot order.
    EXPECT_EQ(FindNthLinearizationInfoOfModel(0, model), again);
    EXPECT_EQ(FindNthLinearizationInfoOfModel(1, model), third);
    EXPECT_EQ(FindNthLinearizationInfoOfModel(-1, model), nullptr);
    EXPECT_EQ(FindLinearizationInfo(-1), nullptr);
    EXPECT_EQ(FindLinearizationInfo(1 << 20), nullptr);
    DeleteLinearizationInfo(1 << 20);  // ignored
    // The table is shared by the whole library, so slots left filled here would still be taken in
    // later tests. Slot freed is covered by again, which took it over from first.
    for (LinearizationInfoObject* info : {again, second, third}) DeleteLinearizationInfo(info->tableIndex);
}

}  // namespace
