// A model's power-spectral-density analysis: the transfers of its inputs
// and outputs, deletes, the XML form, the host request and the host's two
// exports.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "dialogs/PSDAnalysis.h"
#include "dialogs/PSDExports.h"
#include "experiments/ExperimentFile.h"
#include "foundation/MyString.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/HostModel.h"
#include "host/LinearModelCreationExports.h"
#include "host/HostExports.h"
#include "platform/text.h"
#include "testing/TestData.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/VariableStructure.h"
#include "model/XMLRPCBlock.h"

namespace {

// The host's callback: counts the calls and keeps the last text.
struct HostCalls {
    // The callback is a plain function with no object behind it, so its record is static and
    // shared by all tests in the process. Only count is zeroed in SetUp; modelIndex and text keep
    // what the last call left, so they mean something only after a request in the same test.
    static inline int count = 0;
    static inline int modelIndex = -2;
    static inline std::wstring text;
    // A null call is kept as empty text, because building a wstring from a null pointer is
    // undefined. The return value is 1, the same for each request.
    static int Callback(int index, const wchar_t* call, wchar_t* reply, int capacity) {
        ++count;
        modelIndex = index;
        text = call ? call : L"";
        // Ends the reply at its first character, so a caller that reads it finds an empty string
        // instead of whatever the buffer held. The capacity check keeps a buffer of no length
        // untouched.
        if (reply && capacity > 0) reply[0] = L'\0';
        return 1;
    }
};

// A model with the scalars u1, u2, u3, y1, y2, y3 and a 2 x 2 matrix m.
class PSDAnalysisTest : public ::testing::Test {
protected:
    // The variables are declared over the fixture's own arrays, u1 to y3 on values[0] to values[5]
    // and m on matrix. The callback goes in last and the count is zeroed after it, so a test
    // counts only the requests it causes itself.
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        const wchar_t* names[] = {L"Rig\\u1", L"Rig\\u2", L"Rig\\u3", L"Rig\\y1", L"Rig\\y2", L"Rig\\y3"};
        for (int i = 0; i < 6; ++i) host.Declare(names[i], 'V', &values[i]);
        // The empty braces zero the fields that are not set below, so no indeterminate value
        // reaches the host.
        VariableStructure record{};
        record.name = L"Rig\\m";
        record.letter = 'V';
        record.rows = 2;
        record.columns = 2;
        record.values = matrix;
        host.Declare(record);
        // The store call hands back the callback that was in place, which TearDown needs to
        // restore it.
        before = StoreXMLRPCBlock(&HostCalls::Callback);
        HostCalls::count = 0;
    }
    // The callback is not tied to a model, so one left behind would also get the requests of later
    // tests. GoogleTest runs TearDown even when an assertion stops SetUp; before is then still
    // null and no callback stays set.
    void TearDown() override { StoreXMLRPCBlock(before); }

    // The argument 1 lets a first call on a fresh model make the analysis, which is why the result
    // is dereferenced without a check. Later calls reach the same object.
    PSDAnalysis& Analysis() { return *model->GetPSDObject(1); }

    std::vector<std::wstring> Pairs() {
        std::vector<std::wstring> pairs;
        for (int n = 0; PSDObject* t = Analysis().GetTransfer(n); ++n)
            pairs.push_back(std::wstring(t->inputName) + L">" + t->outputName);
        return pairs;
    }

    // Members are destroyed in reverse order, so the model holder lets go of the model before the
    // host model goes. Keep host ahead of model.
    host::HostModel host{L"rig"};
    ModelHolder model;
    double values[6] = {};
    double matrix[4] = {};
    XMLRPCCallback before = nullptr;
};

// Keeps the document together with the section found in it: the section pointer belongs to the
// document, so a Parsed must live as long as its section is in use. The default of loaded is
// applied before the constructor's body runs and so does not overwrite the load's result.
struct Parsed {
    explicit Parsed(const MyString& text) { loaded = document.LoadString(text.Text()); }
    // Null both when the text did not parse and when it has no such section, so a test asserts on
    // it before reading.
    const XMLSection* Section() const { return loaded ? document.FindSection(L"PowerSpectralDensities") : nullptr; }
    XMLDocument document;
    int loaded = 0;
};

TEST_F(PSDAnalysisTest, TransfersArePairsInInputMajorOrderAndEveryAddAsksTheHost) {
    // The analysis is made by its first use, before the model is asked for it.
    PSDAnalysis& analysis = Analysis();
    // Asking with 0 finds the analysis already made, and it must be the same object, not a second
    // one.
    EXPECT_EQ(model->GetPSDObject(0), &analysis);
    for (const wchar_t* name : {L"Rig\\u1", L"Rig\\u2"}) EXPECT_EQ(Analysis().AddInput(MyString(name)), 1);
    for (const wchar_t* name : {L"Rig\\y1", L"Rig\\y2", L"Rig\\y3"}) EXPECT_EQ(Analysis().AddOutput(MyString(name)), 1);
    // The order is that of the adds. Both inputs were there first, so each new output appends one
    // pair per input: y1 gives u1>y1 and u2>y1, then y2 gives its two, then y3. The input
    // therefore changes fastest in this list.
    EXPECT_EQ(Pairs(), (std::vector<std::wstring>{L"Rig\\u1>Rig\\y1", L"Rig\\u2>Rig\\y1", L"Rig\\u1>Rig\\y2",
                                                  L"Rig\\u2>Rig\\y2", L"Rig\\u1>Rig\\y3", L"Rig\\u2>Rig\\y3"}));
    // Two inputs and three outputs make five requests. The two inputs count although no transfer
    // existed when they were added.
    EXPECT_EQ(HostCalls::count, 5);
    EXPECT_EQ(HostCalls::modelIndex, host.Index());
    EXPECT_EQ(HostCalls::text,
              L"<methodCall>  <methodName>qorm.PSDRun</methodName>    <params>  </params></methodCall>");

    // A third input appends its three transfers; the same name again changes
    // nothing and asks nothing; an unknown name is refused.
    EXPECT_EQ(Analysis().AddInput(MyString(L"Rig\\u3")), 1);
    EXPECT_EQ(Analysis().AddInput(MyString(L"Rig\\u3")), 1);
    EXPECT_EQ(Analysis().AddInput(MyString(L"Rig\\nothing")), 0);
    // Five requests from before plus one for u3. Both the repeated name, which still answers 1,
    // and the refused one leave the count alone.
    EXPECT_EQ(HostCalls::count, 6);
    // Three inputs by three outputs. The new input's pairs stand at the end, at 6 to 8, and the
    // earlier six keep their places.
    ASSERT_EQ(Analysis().GetTransferCount(), 9);
    for (int n = 6; n < 9; ++n) EXPECT_EQ(std::wstring(Analysis().GetTransfer(n)->inputName), L"Rig\\u3");

    // A delete takes its transfers and asks nothing.
    EXPECT_EQ(Analysis().DeleteOutput(MyString(L"Rig\\y2")), 1);
    EXPECT_EQ(Analysis().DeleteInput(MyString(L"Rig\\u1")), 1);
    EXPECT_EQ(Analysis().DeleteInput(MyString(L"Rig\\u1")), 0);
    // Of the nine transfers y2 takes three and u1 two more, its pair with y2 being gone already,
    // which leaves four. The survivors keep their relative order; the list is not rebuilt from the
    // inputs and outputs.
    EXPECT_EQ(Pairs(), (std::vector<std::wstring>{L"Rig\\u2>Rig\\y1", L"Rig\\u2>Rig\\y3", L"Rig\\u3>Rig\\y1",
                                                  L"Rig\\u3>Rig\\y3"}));
    EXPECT_EQ(HostCalls::count, 6);
    EXPECT_TRUE(Analysis().FindTransfer(MyString(L"Rig\\u3"), MyString(L"Rig\\y3")));
    EXPECT_FALSE(Analysis().FindTransfer(MyString(L"Rig\\u1"), MyString(L"Rig\\y3")));

    // Without a callback the request answers 0.
    StoreXMLRPCBlock(nullptr);
    EXPECT_EQ(Analysis().RequestRun(), 0);
}

TEST_F(PSDAnalysisTest, AnElementCarriesItsIndexAndNamesOutliveTheModelsVariables) {
    // The index in a name counts from 1 and the stored row and column from 0, so [2,1] becomes row
    // 1, column 0.
    ASSERT_EQ(Analysis().AddInput(MyString(L"Rig\\m[2,1]")), 1);
    ASSERT_EQ(Analysis().AddOutput(MyString(L"Rig\\y1")), 1);
    PSDInput* input = Analysis().GetInput(0);
    EXPECT_EQ(std::wstring(input->GetName().Text()), L"Rig\\m[2,1]");
    EXPECT_EQ(input->row, 1);
    EXPECT_EQ(input->column, 0);
    EXPECT_EQ(std::wstring(Analysis().GetTransfer(0)->inputName), L"Rig\\m[2,1]");
    // The same element under its name again is the same input.
    EXPECT_EQ(Analysis().AddInput(MyString(L"Rig\\m[2,1]")), 1);
    EXPECT_EQ(Analysis().GetInputCount(), 1);

    // The records stay and only their variable pointers are dropped, so the input fetched above is
    // still valid. Its name must keep the element index too, since transfers are looked up by the
    // full name.
    Analysis().ForgetVariables();
    EXPECT_EQ(input->variable, nullptr);
    EXPECT_EQ(std::wstring(input->GetName().Text()), L"Rig\\m[2,1]");
    EXPECT_TRUE(Analysis().FindTransfer(MyString(L"Rig\\m[2,1]"), MyString(L"Rig\\y1")));
}

TEST_F(PSDAnalysisTest, TheXmlFormRoundTripsAndXmllintReadsIt) {
    Analysis().AddInput(MyString(L"Rig\\u1"));
    Analysis().AddInput(MyString(L"Rig\\u2"));
    Analysis().AddOutput(MyString(L"Rig\\y1"));
    PSDInput* file = Analysis().GetInput(0);
    file->SetSource(PSDInput::kFromFile);
    file->SetFileName(MyString(L"noise <a&b>.csv"));
    PSDInput* normal = Analysis().GetInput(1);
    normal->SetDistributionKind(PSDInput::kNormal);
    normal->normalMean = 12.5;
    normal->normalVariance = 2.25;
    // Transfer 1 is u2>y1. Transfer 0 keeps its defaults, so the file holds one changed and one
    // untouched transfer.
    PSDObject* transfer = Analysis().GetTransfer(1);
    transfer->numeric = 1;
    transfer->absTolerance = 2.5e-7;
    transfer->freqInHz = 0;

    MyString xml;
    int depth = 0;
    WritePowerSpectralDensitiesXML(model.get(), xml, depth);
    // The writer takes the depth by reference and must bring it back to where it started; a
    // section opened and not closed would show here.
    EXPECT_EQ(depth, 0);
    const std::wstring text = xml.Text();
    // A file input has no frequency range in the file; a distribution no
    // file name.
    const size_t second = text.find(L"<PSDInput>", text.find(L"<PSDInput>") + 1);
    // The text is split at the second "<PSDInput>"; the + 1 moves the search past the first match,
    // and the closing bracket keeps "<PSDInputs>" from matching. The first part covers the file
    // input alone, the second the distribution and all that follows it.
    EXPECT_EQ(text.substr(0, second).find(L"FromFrequency"), std::wstring::npos);
    EXPECT_EQ(text.substr(second).find(L"FileName"), std::wstring::npos);
    EXPECT_NE(text.find(L"<FileName>noise &lt;a&amp;b&gt;.csv</FileName>"), std::wstring::npos) << text;

    // An independent reader takes the file.
    const auto path = std::filesystem::temp_directory_path() / ("psd_xml_" + std::to_string(::getpid()) + ".xml");
    {
        // The stream closes at the end of this block, which flushes the text to disk before
        // xmllint opens the file.
        std::ofstream out(path);
        MyString copy(xml);
        out << copy.ToUtf8();
    }
    // Only the exit status counts, since the messages are thrown away. The tool has to be on the
    // path: a shell that cannot find it also answers with a nonzero status, and the test fails.
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::filesystem::remove(path);

    // Read by a second model with the same variables.
    host::HostModel other{L"rig"};
    ModelHolder second_model = GetModelFromIndex(other.Index());
    double v[3] = {};
    other.Declare(L"Rig\\u1", 'V', &v[0]);
    other.Declare(L"Rig\\u2", 'V', &v[1]);
    other.Declare(L"Rig\\y1", 'V', &v[2]);
    const Parsed parsed(xml);
    ASSERT_TRUE(parsed.Section()) << parsed.document.GetErrorText();
    HostCalls::count = 0;
    ReadPowerSpectralDensitiesXML(second_model.get(), parsed.Section());
    // A whole section read makes one request, although it brings in two inputs and an output that
    // would each have asked when added singly.
    EXPECT_EQ(HostCalls::count, 1);
    PSDAnalysis& back = *second_model->GetPSDObject(0);
    ASSERT_EQ(back.GetInputCount(), 2);
    EXPECT_EQ(back.GetInput(0)->source, PSDInput::kFromFile);
    EXPECT_EQ(std::wstring(back.GetInput(0)->fileName.Text()), L"noise <a&b>.csv");
    EXPECT_EQ(back.GetInput(1)->distributionKind, PSDInput::kNormal);
    EXPECT_DOUBLE_EQ(back.GetInput(1)->normalMean, 12.5);
    EXPECT_DOUBLE_EQ(back.GetInput(1)->normalVariance, 2.25);
    // The variable pointer is not in the file; the read has to find it by name among the second
    // model's own variables.
    EXPECT_NE(back.GetInput(0)->variable, nullptr);
    ASSERT_EQ(back.GetTransferCount(), 2);
    EXPECT_EQ(back.GetTransfer(1)->numeric, 1);
    EXPECT_DOUBLE_EQ(back.GetTransfer(1)->absTolerance, 2.5e-7);
    EXPECT_EQ(back.GetTransfer(1)->freqInHz, 0);
    MyString again;
    depth = 0;
    WritePowerSpectralDensitiesXML(second_model.get(), again, depth);
    // Writing again and comparing the full text covers the settings that have no check of their
    // own above.
    EXPECT_EQ(std::wstring(again.Text()), text);
    // The collected strings belong to the caller, so the loop deletes each one after its check.
    MyArray<MyString*> files;
    CollectPowerSpectralDensityFiles(second_model.get(), files);
    ASSERT_EQ(files.GetCount(), 2);  // the transfer's input's, then the input's
    for (int i = 0; i < files.GetCount(); ++i) {
        EXPECT_EQ(std::wstring(files[i]->Text()), L"noise <a&b>.csv");
        delete files[i];
    }
}

// The XML form byte for byte as the analysis has always written it
// (tests/data/psd_analysis.xml, kept from the writer before its keys were
// rows of a settings table), and the stored form read back writes the same.
TEST_F(PSDAnalysisTest, TheXmlFormIsTheStoredOneByteForByte) {
    Analysis().AddInput(MyString(L"Rig\\u1"));
    Analysis().AddInput(MyString(L"Rig\\u2"));
    Analysis().AddOutput(MyString(L"Rig\\y1"));
    Analysis().AddOutput(MyString(L"Rig\\y2"));
    PSDInput* file = Analysis().GetInput(0);
    file->SetSource(PSDInput::kFromFile);
    file->SetFileName(MyString(L"noise <a&b>.csv"));
    file->SetFileKind(0);
    PSDInput* normal = Analysis().GetInput(1);
    normal->SetDistributionKind(PSDInput::kNormal);
    normal->fromFrequency = 0.25;
    normal->toFrequency = 1250.5;
    normal->flatAmplitude = 3.0;
    normal->normalAmplitude = 0.125;
    normal->normalMean = 12.5;
    normal->normalVariance = 2.25;
    // With two inputs and two outputs transfer 1 is u2>y1. The other three keep their defaults and
    // show how those are written.
    PSDObject* transfer = Analysis().GetTransfer(1);
    transfer->numeric = 1;
    transfer->absTolerance = 2.5e-7;
    // One third has no finite decimal form, so this value pins the number of digits the writer
    // puts out.
    transfer->relTolerance = 1.0 / 3.0;
    transfer->linSysTolerance = 1e-12;
    transfer->atStartOfSimulation = 0;
    transfer->useAbsTolIfNecessary = 0;
    transfer->freqInHz = 0;

    MyString xml;
    int depth = 0;
    WritePowerSpectralDensitiesXML(model.get(), xml, depth);
    // Binary mode keeps line ends from being translated, which a comparison of bytes depends on.
    std::ifstream in(testing_support::TestDataFile(__FILE__, "psd_analysis.xml"), std::ios::binary);
    ASSERT_TRUE(in);
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    MyString written(xml);
    EXPECT_EQ(written.ToUtf8(), stored);

    // Parses the stored bytes and not the text just written, so files kept from earlier are shown
    // to be readable in their own right.
    const Parsed parsed(MyString(platform::Utf8ToWide(stored).c_str()));
    ASSERT_TRUE(parsed.Section()) << parsed.document.GetErrorText();
    host::HostModel other{L"rig"};
    ModelHolder second = GetModelFromIndex(other.Index());
    double v[4] = {};
    other.Declare(L"Rig\\u1", 'V', &v[0]);
    other.Declare(L"Rig\\u2", 'V', &v[1]);
    other.Declare(L"Rig\\y1", 'V', &v[2]);
    other.Declare(L"Rig\\y2", 'V', &v[3]);
    ReadPowerSpectralDensitiesXML(second.get(), parsed.Section());
    MyString again;
    depth = 0;
    WritePowerSpectralDensitiesXML(second.get(), again, depth);
    EXPECT_EQ(std::wstring(again.Text()), std::wstring(xml.Text()));
}

TEST_F(PSDAnalysisTest, AReadDropsUnmatchedTransfersAddsMissingPairsAndKeepsClosedLoopOn) {
    // The section mixes good and bad entries: an unknown distribution kind, a name without a
    // variable, a source that is no number, a transfer whose input is not listed and a pair given
    // twice.
    const Parsed parsed(MyString(
        L"<PowerSpectralDensities>"
        L"<PSDInputs><PSDInput><Name>Rig\\u1</Name><Source>1</Source><DistributionKind>7</DistributionKind>"
        L"<FlatAmplitude>2</FlatAmplitude></PSDInput>"
        L"<PSDInput><Name>Gone\\x</Name><Source>x</Source></PSDInput></PSDInputs>"
        L"<PSDOutputs><PSDOutput><Name>Rig\\y1</Name></PSDOutput></PSDOutputs>"
        L"<PSDTransfers>"
        L"<PSDTransfer><InputName>Nowhere</InputName><OutputName>Rig\\y1</OutputName></PSDTransfer>"
        L"<PSDTransfer><InputName>Rig\\u1</InputName><OutputName>Rig\\y1</OutputName>"
        L"<Numeric>TRUE</Numeric><ClosedLoop>false</ClosedLoop><RelTolerance>0.5</RelTolerance></PSDTransfer>"
        // The same pair again: the first transfer of a pair is kept.
        L"<PSDTransfer><InputName>Rig\\u1</InputName><OutputName>Rig\\y1</OutputName>"
        L"<RelTolerance>0.25</RelTolerance></PSDTransfer>"
        L"</PSDTransfers></PowerSpectralDensities>"));
    ASSERT_TRUE(parsed.Section());
    ReadPowerSpectralDensitiesXML(model.get(), parsed.Section());
    ASSERT_EQ(Analysis().GetInputCount(), 2);
    PSDInput* first = Analysis().GetInput(0);
    // Kind 7 is no known distribution and falls back to the flat one, while the amplitude beside
    // it is still taken.
    EXPECT_EQ(first->distributionKind, PSDInput::kFlat);
    EXPECT_DOUBLE_EQ(first->flatAmplitude, 2.0);
    // A name that matches no variable is kept unbound; a bad integer keeps
    // the default.
    EXPECT_EQ(Analysis().GetInput(1)->variable, nullptr);
    EXPECT_EQ(Analysis().GetInput(1)->source, 1);
    // Two inputs and one output allow two pairs. The transfer from "Nowhere" is dropped, u1>y1
    // comes from the file, and the missing pair of Gone\x is made after it.
    EXPECT_EQ(Pairs(), (std::vector<std::wstring>{L"Rig\\u1>Rig\\y1", L"Gone\\x>Rig\\y1"}));
    PSDObject* read = Analysis().GetTransfer(0);
    // The file says "TRUE" in capitals, so the case of a boolean does not matter. The "false"
    // given for the closed loop is read over, and the field stays 1.
    EXPECT_EQ(read->numeric, 1);
    EXPECT_EQ(read->closedLoop, 1);
    // The value of the first element; the repeated pair carried 0.25.
    EXPECT_DOUBLE_EQ(read->relTolerance, 0.5);
    // The pair no element supplied has the defaults.
    PSDObject* made = Analysis().GetTransfer(1);
    EXPECT_EQ(made->numeric, 0);
    EXPECT_DOUBLE_EQ(made->absTolerance, 1e-6);
    EXPECT_EQ(made->linearSystemModelIndex, -1);
}

// A name read twice keeps its first record, as adding it again does: the
// transfers stay one per pair, and what is written reads back the same.
TEST_F(PSDAnalysisTest, ANameReadTwiceKeepsItsFirstRecord) {
    const Parsed parsed(MyString(
        L"<PowerSpectralDensities>"
        L"<PSDInputs><PSDInput><Name>Rig\\u1</Name><Source>1</Source><FlatAmplitude>2</FlatAmplitude></PSDInput>"
        L"<PSDInput><Name>Rig\\u1</Name><Source>1</Source><FlatAmplitude>3</FlatAmplitude></PSDInput></PSDInputs>"
        L"<PSDOutputs><PSDOutput><Name>Rig\\y1</Name></PSDOutput><PSDOutput><Name>Rig\\y1</Name></PSDOutput>"
        L"</PSDOutputs></PowerSpectralDensities>"));
    ASSERT_TRUE(parsed.Section());
    ReadPowerSpectralDensitiesXML(model.get(), parsed.Section());
    // Keeping both records of each name would give two inputs, two outputs and four transfers
    // under a single pair of names, and a lookup by name could not tell them apart.
    ASSERT_EQ(Analysis().GetInputCount(), 1);
    EXPECT_DOUBLE_EQ(Analysis().GetInput(0)->flatAmplitude, 2.0);
    EXPECT_EQ(Analysis().GetOutputCount(), 1);
    EXPECT_EQ(Pairs(), (std::vector<std::wstring>{L"Rig\\u1>Rig\\y1"}));
}

TEST_F(PSDAnalysisTest, TheExportsFindTransfersAndBindOnlyLinearSystemModels) {
    Analysis().AddInput(MyString(L"Rig\\u1"));
    Analysis().AddOutput(MyString(L"Rig\\y1"));
    Analysis().AddOutput(MyString(L"Rig\\y2"));
    PSDObject* first = GetNthPSDStruct(host.Index(), 0);
    ASSERT_EQ(first, Analysis().GetTransfer(0));
    // Only transfers 0 and 1 exist, so 2 is the first index past the end. A negative index and an
    // index that belongs to no model also give null instead of failing.
    EXPECT_EQ(GetNthPSDStruct(host.Index(), 2), nullptr);
    EXPECT_EQ(GetNthPSDStruct(host.Index(), -1), nullptr);
    EXPECT_EQ(GetNthPSDStruct(987654, 0), nullptr);

    // The host's view at its offsets.
    const auto* bytes = reinterpret_cast<const unsigned char*>(first);
    // Reads a field at a byte offset through memcpy, which needs neither alignment nor a matching
    // type; sample only supplies the type to read. The offsets are a contract with the host:
    // adding, removing or resizing a field ahead of one shifts it. The name pointers at 8 and 16
    // take eight bytes each.
    auto at = [&](size_t offset, auto sample) {
        decltype(sample) value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    EXPECT_EQ(at(0, 0), model->GetPlotManagerIndex());
    EXPECT_EQ(at(4, 0), -1);
    EXPECT_EQ(std::wstring(at(8, static_cast<const wchar_t*>(nullptr))), L"Rig\\u1");
    EXPECT_EQ(std::wstring(at(16, static_cast<const wchar_t*>(nullptr))), L"Rig\\y1");
    EXPECT_DOUBLE_EQ(at(32, 0.0), 1e-6);
    EXPECT_DOUBLE_EQ(at(40, 0.0), 0.001);
    EXPECT_EQ(at(68, 0), 1);
    EXPECT_EQ(at(96, 0), -1);

    // The model itself is no linear-system model.
    SetLinearSystemModelForNthPSD(host.Index(), host.Index(), 0);
    EXPECT_EQ(first->linearSystemModelIndex, -1);
    const int linear = CreateLinearSystemModel();
    ASSERT_GE(linear, 0);
    // The model is a proper one this time, but there is no transfer 5, and nothing may be bound in
    // its place.
    SetLinearSystemModelForNthPSD(host.Index(), linear, 5);
    EXPECT_EQ(first->linearSystemModelIndex, -1);
    SetLinearSystemModelForNthPSD(host.Index(), linear, 1);
    EXPECT_EQ(Analysis().GetTransfer(1)->linearSystemModelIndex, linear);
    // The transfer holds the model both by index and by pointer, and the two must name the same
    // model. The cast is needed because the field is not declared as a Model pointer.
    EXPECT_EQ(reinterpret_cast<Model*>(Analysis().GetTransfer(1)->linearSystemModel), GetModelFromIndex(linear).get());
    // A cleared linear-system model is not reached through the old pointer.
    ClearModel(linear);
    // Deleting y2 removes transfer 1, the one still bound to the cleared model, so the delete must
    // work without following that pointer.
    EXPECT_EQ(Analysis().DeleteOutput(MyString(L"Rig\\y2")), 1);
}

TEST_F(PSDAnalysisTest, TheModelsExperimentCarriesTheAnalysis) {
    Analysis().AddInput(MyString(L"Rig\\u1"));
    Analysis().AddOutput(MyString(L"Rig\\y1"));
    Analysis().GetInput(0)->SetFlatAmplitude(4.5);
    MyString experiment;
    {
        // The lock object lives only in this block, so it is gone before the block further down
        // takes the lock again to load the file.
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        ASSERT_EQ(ExperimentFile(*model).WriteExperimentXML(experiment, ExperimentFile::kExperimentVersionNumber), 1);
    }
    ASSERT_NE(std::wstring(experiment.Text()).find(L"<PowerSpectralDensities>"), std::wstring::npos);
    const auto path = std::filesystem::temp_directory_path() / ("psd_experiment_" + std::to_string(::getpid()) + ".xml");
    {
        // A file of its own has the root "Experiment" around the data.
        std::wstring text = experiment.Text();
        // The counts are the lengths of the tags replaced, 9 for the opening and 10 for the
        // closing one. The closing tag is searched from the end so that the outermost element is
        // the one renamed.
        text.replace(text.find(L"<ExpData>"), 9, L"<Experiment>");
        text.replace(text.rfind(L"</ExpData>"), 10, L"</Experiment>");
        MyString body(text.c_str());
        std::ofstream out(path);
        // The declaration names UTF-8, so the body has to be written in that encoding as well.
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" << body.ToUtf8();
    }
    host::HostModel other{L"rig"};
    ModelHolder reader = GetModelFromIndex(other.Index());
    double v[2] = {};
    other.Declare(L"Rig\\u1", 'V', &v[0]);
    other.Declare(L"Rig\\y1", 'V', &v[1]);
    {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        EXPECT_EQ(ExperimentFile(*reader).LoadExperimentXML(MyString(path.wstring().c_str()), 1, 1, 0), 1);
    }
    std::filesystem::remove(path);
    // Asks with 0 and checks for null, since it is the load that has to have made the analysis in
    // this model.
    PSDAnalysis* read = reader->GetPSDObject(0);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetTransferCount(), 1);
    EXPECT_DOUBLE_EQ(read->GetInput(0)->flatAmplitude, 4.5);
    // The output is bound to the variable declared in the reading model, not just carried over as
    // a name.
    EXPECT_NE(read->GetOutput(0)->variable, nullptr);
}

TEST_F(PSDAnalysisTest, ClearingTheModelsVariablesKeepsTheNames) {
    Analysis().AddInput(MyString(L"Rig\\u1"));
    Analysis().AddOutput(MyString(L"Rig\\y1"));
    {
        SimulationLock lock;
        ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
        // Clear is handed the lock the caller holds, so it must be taken first.
        model->Clear(&lock, 1);
    }
    ASSERT_EQ(Analysis().GetInputCount(), 1);
    // A pointer kept here would refer to a variable the model has given up. The names stay, and
    // with them the transfers, which are found by name.
    EXPECT_EQ(Analysis().GetInput(0)->variable, nullptr);
    EXPECT_EQ(Analysis().GetOutput(0)->variable, nullptr);
    EXPECT_EQ(std::wstring(Analysis().GetInput(0)->GetName().Text()), L"Rig\\u1");
    EXPECT_TRUE(Analysis().FindTransfer(MyString(L"Rig\\u1"), MyString(L"Rig\\y1")));
}

}  // namespace
