// The data files of a model's runs: written at every output point in the
// text and the binary form and read back by Python's csv and struct; read
// back by the model as runs of the plot data, column-name files too; damaged
// files refused with what is wrong; the file that was there kept whole while
// a run writes; and the export settings in their experiment forms.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/QuantitiesAndUnits.h"
#include "engine/SimulatorTable.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLTree.h"
#include "host/DecayModel.h"
#include "host/HostModel.h"
#include "host/SimulationExports.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelScripting.h"
#include "model/Variable.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "plot/PlotManagerTable.h"
#include "testing/FileSizeLimit.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

using testing_support::ReadFileBytes;

struct PythonTable {
    std::string names;
    std::vector<std::vector<double>> records;
};

// What Python's csv or struct reading of a data file gives.
PythonTable ReadWithPython(const std::string& path) {
    platform::ProcessOptions options;
    options.arguments = {"/usr/bin/python3", testing_support::TestDataFile(__FILE__, "read_data_file.py"), path};
    const platform::ProcessResult result = platform::RunProcess(options, 60000);
    EXPECT_TRUE(result.Succeeded()) << result.errorOutput;
    PythonTable table;
    std::istringstream lines(result.output);
    std::getline(lines, table.names);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<double> record;
        std::istringstream values(line);
        std::string value;
        while (std::getline(values, value, ',')) record.push_back(std::stod(value));
        table.records.push_back(record);
    }
    return table;
}

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(decay.ok);
        data = decay.model().GetExportData();
        ASSERT_NE(data, nullptr);
        data->SetDoWrite(1);
        ASSERT_EQ(data->AddExportVariable(MyString(L"x")), 1);
    }
    int Plots() { return decay.model().GetPlotManagerIndex(); }
    // The values of the newest run of a plot variable.
    std::vector<double> NewestRun(const wchar_t* name) {
        const int count = PlotManagerGetVariableDataRunValues(Plots(), name, 0, nullptr, 0);
        std::vector<double> values(count > 0 ? count : 0);
        PlotManagerGetVariableDataRunValues(Plots(), name, 0, values.data(), count);
        return values;
    }
    void RegisterPlotData() {
        PlotManagerRegisterVariable(Plots(), L"time", decay.model().Variables().FindValuePointer(MyString(L"time"), nullptr), 1.0);
        PlotManagerRegisterVariable(Plots(), L"x", decay.x, 1.0);
    }

    // A variable T of the model, held in `stored`, exported after time and
    // x into a binary file of the name.
    Variable* ExportTemperature(double* stored, const char* file) {
        SharedQuantitiesAndUnits().SetComputeOnlyInSI(1);
        EXPECT_NE(decay.model().Variables().AddVariable(MyString(L"T"), 'V', kArithmeticReal, 0, stored, MyString(L""),
                                                        MyString(L"")),
                  nullptr);
        EXPECT_EQ(data->AddExportVariable(MyString(L"T")), 1);
        data->SetWriteAsText(0);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(folder.file(file)).c_str()));
        return decay.model().Variables().FindVariable(MyString(L"T"), nullptr, nullptr, 1);
    }
    // The binary file of ExportTemperature holds these values, record by record.
    void ExpectTemperatureRecords(const char* file, const std::vector<double>& expected) {
        const std::string header = std::string("b") + '\x03' + std::string(3, '\0') + "\"time\"\"x\"\"T\"";
        const std::string bytes = ReadFileBytes(folder.file(file));
        ASSERT_EQ(bytes.substr(0, header.size()), header);
        ASSERT_EQ(bytes.size(), header.size() + expected.size() * 8);
        for (size_t k = 0; k < expected.size(); ++k) {
            double value;
            std::memcpy(&value, bytes.data() + header.size() + 8 * k, 8);
            ASSERT_EQ(value, expected[k]) << "record " << k / 3 << ", column " << k % 3;
        }
    }

    host::DecayModel decay{0.5, 1.0};
    ExportData* data = nullptr;
    testing_support::TempDir folder;
};

TEST_F(DataFiles, TextAndBinaryFilesOfARunReadBackInPythonWithTheModelsValues) {
    for (int text : {1, 0}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const std::string path = folder.file(text ? "run.txt" : "run.bin");
        data->SetWriteAsText(text);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
        ASSERT_EQ(decay.host.Run(), 0);
        const PythonTable table = ReadWithPython(path);
        EXPECT_EQ(table.names, "time,x");
        ASSERT_EQ(table.records.size(), 101u) << "the start point and 100 output steps";
        for (size_t i = 0; i < table.records.size(); ++i) {
            ASSERT_EQ(table.records[i].size(), 2u);
            const double t = table.records[i][0];
            EXPECT_NEAR(t, 0.01 * static_cast<double>(i), 1e-12);
            EXPECT_NEAR(table.records[i][1], std::exp(-0.5 * t), 1e-9);
        }
        EXPECT_DOUBLE_EQ(table.records.back()[1], *decay.x) << "the values as the model had them";
        if (text) EXPECT_EQ(ReadFileBytes(path).substr(0, 19), "t\r\n2\r\n\"time\"\r\n\"x\"\r\n");
    }
}

// A data file named into a folder named with Latin-1 bytes (no UTF-8) that
// does not exist yet: the folder is made under its own name and the run's
// records are in the file there.
TEST_F(DataFiles, AFileInAFolderNamedWithOtherBytesIsWrittenThere) {
    const std::string path = folder.file("bytes-\xE9t\xE9/run-\xE9.txt");
    data->SetWriteAsText(1);
    data->SetWriteFileName(MyString(platform::FileNameToWide(path).c_str()));
    ASSERT_EQ(decay.host.Run(), 0);
    std::vector<std::string> made;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        made.push_back(entry.path().filename().string());
    EXPECT_EQ(made, std::vector<std::string>{"bytes-\xE9t\xE9"});
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(ReadFileBytes(path).substr(0, 19), "t\r\n2\r\n\"time\"\r\n\"x\"\r\n");
}

// A run walked through in single steps and then resumed: its data file holds
// every output point once and in order, the steps' too. Before, a resumed
// step did not open the file again, so the records of the steps after the
// first were missing (0, then 0.04 on).
TEST_F(DataFiles, TheRecordsOfSingleStepsReachTheFile) {
    for (int text : {1, 0}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const std::string path = folder.file(text ? "steps.txt" : "steps.bin");
        data->SetWriteAsText(text);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
        for (int i = 0; i < 4; ++i) {
            OneSimulationStepWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
            ASSERT_EQ(decay.host.WaitForRunEnd(), 1);
        }
        ASSERT_EQ(decay.host.Run(), 0);
        const PythonTable table = ReadWithPython(path);
        ASSERT_EQ(table.records.size(), 101u);
        for (size_t i = 0; i < table.records.size(); ++i) {
            ASSERT_EQ(table.records[i].size(), 2u);
            EXPECT_NEAR(table.records[i][0], 0.01 * static_cast<double>(i), 1e-12) << i;
            EXPECT_NEAR(table.records[i][1], std::exp(-0.5 * table.records[i][0]), 1e-9) << i;
        }
    }
}

TEST_F(DataFiles, TheModelReadsItsFilesAndColumnNameFilesBackAsRuns) {
    RegisterPlotData();
    for (int text : {1, 0}) {
        SCOPED_TRACE(text);
        const std::string path = folder.file(text ? "run.txt" : "run.bin");
        data->SetWriteAsText(text);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
        ASSERT_EQ(decay.host.Run(), 0);
        const std::vector<double> simulated = NewestRun(L"x");
        ASSERT_EQ(simulated.size(), 101u);
        ExportData import(&decay.model());
        import.SetReadFileName(MyString(platform::Utf8ToWide(path).c_str()));
        EXPECT_EQ(import.ReadData(), 1);
        EXPECT_EQ(import.GetReadAsText(), text);
        const std::vector<double> read = NewestRun(L"x");
        ASSERT_EQ(read.size(), simulated.size());
        for (size_t i = 0; i < read.size(); ++i) EXPECT_NEAR(read[i], simulated[i], 1e-14 * (1 + std::fabs(read[i])));
        EXPECT_NEAR(NewestRun(L"time").back(), 1.0, 1e-12);
    }
    // A column-name file, and a ".n" file, which is read alike.
    for (const char* name : {"columns.csv", "columns.n"}) {
        const std::string path = folder.write(name, "time;x{m}\r\n0;2\r\n0.5;3\r\n");
        const int runs = PlotManagerGetVariableDataRunCount(Plots(), L"x");
        ExportData import(&decay.model());
        import.SetReadFileName(MyString(platform::Utf8ToWide(path).c_str()));
        EXPECT_EQ(import.ReadData(), 1);
        EXPECT_EQ(PlotManagerGetVariableDataRunCount(Plots(), L"x"), runs + 1);
        EXPECT_EQ(NewestRun(L"x"), (std::vector<double>{2, 3}));
        EXPECT_EQ(NewestRun(L"time"), (std::vector<double>{0, 0.5}));
    }
}

// A file of thousands of columns: each new name becomes a model variable of
// its own (found by its name, bound to its column's entry, which keeps the
// column's values), a name the model has binds to that variable (and its
// plot data gets the run), and the added variables go with the import.
TEST_F(DataFiles, EveryColumnOfAWideFileIsAVariableOfItsNameUntilTheImportGoes) {
    RegisterPlotData();
    constexpr int kColumns = 3000;
    std::string text = "time;x";
    for (int c = 1; c <= kColumns; ++c) text += ";c" + std::to_string(c);
    text += "\r\n";
    for (int row = 0; row < 2; ++row) {
        text += std::to_string(row) + ";" + std::to_string(10 + row);
        for (int c = 1; c <= kColumns; ++c) text += ";" + std::to_string(c * 2 + row);
        text += "\r\n";
    }
    const std::string path = folder.write("wide.csv", text);
    Model& model = decay.model();
    const int declared = model.Variables().GetVariableList(kListImportVariables).GetCount();
    {
        ExportData import(&model);
        import.SetReadFileName(MyString(platform::Utf8ToWide(path).c_str()));
        ASSERT_EQ(import.ReadData(), 1);
        const MyArray<ExportVariable*>& columns = import.GetImportVariables();
        ASSERT_EQ(columns.GetCount(), kColumns + 2);
        EXPECT_EQ(model.Variables().GetVariableList(kListImportVariables).GetCount(), declared + kColumns);
        EXPECT_EQ(columns[1]->valuePointer, decay.x) << "x is the model's state";
        for (int c = 1; c <= kColumns; c += 299) {
            SCOPED_TRACE(c);
            const std::wstring name = L"c" + std::to_wstring(c);
            Variable* found = model.Variables().FindVariable(MyString(name.c_str()), nullptr, nullptr, 1);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found, columns[c + 1]->variable);
            EXPECT_EQ(found->GetValueStorage(), &columns[c + 1]->ownValue);
            const MyArray<double>& values = columns[c + 1]->values;
            ASSERT_EQ(values.GetCount(), 2);
            EXPECT_EQ(values[0], 2.0 * c);
            EXPECT_EQ(values[1], 2.0 * c + 1);
        }
        EXPECT_EQ(NewestRun(L"x"), (std::vector<double>{10, 11}));
    }
    EXPECT_EQ(model.Variables().GetVariableList(kListImportVariables).GetCount(), declared);
    EXPECT_EQ(model.Variables().FindVariable(MyString(L"c1"), nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(model.Variables().FindValuePointer(MyString(L"x"), nullptr), decay.x);
}

// The values of a data file are in the display unit: by factor and offset
// for a unit with one (300 K in degrees Celsius is 26.85), by the factor
// alone otherwise.
TEST_F(DataFiles, ValuesAreWrittenInTheirDisplayUnitWithItsOffset) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    units.SetComputeOnlyInSI(1);
    double shown = 0.0;
    ASSERT_NE(decay.model().Variables().AddVariable(MyString(L"T"), 'V', kArithmeticReal, 0, &shown, MyString(L""),
                                                    MyString(L"")),
              nullptr);
    Variable* variable = decay.model().Variables().FindVariable(MyString(L"T"), nullptr, nullptr, 1);
    ASSERT_NE(variable, nullptr);
    ASSERT_EQ(data->AddExportVariable(MyString(L"T")), 1);
    const struct {
        const wchar_t* unit;
        const wchar_t* display;
        double stored;
        const char* written;
    } cases[] = {
        {L"K", L"degC", 300.0, "26.85"}, {L"K", L"degC", 0.0, "-273.15"}, {L"degC", L"K", 300.0, "300"},
        {L"degC", nullptr, 373.15, "100"}, {L"m", L"mm", 0.5, "500"},     {L"K", nullptr, 300.0, "300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.unit) << " " << c.stored);
        variable->SetUnit(units.FindUnitBySymbol(MyString(c.unit)));
        variable->SetShowUnit(c.display ? units.FindUnitBySymbol(MyString(c.display)) : nullptr);
        shown = c.stored;
        const std::string path = folder.file("units.txt");
        data->SetWriteAsText(1);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
        ASSERT_EQ(data->OpenForWriting(0), 1);
        data->WriteOutputLine();
        ASSERT_EQ(data->CloseOutput(), 1);
        const std::string text = ReadFileBytes(path);
        const size_t lineStart = text.rfind("\r\n", text.size() - 3);
        ASSERT_NE(lineStart, std::string::npos);
        const std::string line = text.substr(lineStart + 2, text.size() - lineStart - 4);
        EXPECT_EQ(line.substr(line.rfind('\t') + 1), c.written) << line;
    }
}

// A binary file whose records span several blocks while the display unit
// of a column changes between them (to one with an offset and back) and the
// output is paused: every record holds the values as they were shown when it
// was written.
TEST_F(DataFiles, BinaryRecordsFollowTheDisplayUnitAndTheWriteSettingWhileTheOutputIsOpen) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    double stored = 0.0;
    Variable* variable = ExportTemperature(&stored, "units.bin");
    ASSERT_NE(variable, nullptr);
    const struct {
        const wchar_t* unit;
        const wchar_t* display;
        bool written;
        double shown;  // T as written, for stored = 300
    } phases[] = {
        {L"K", nullptr, true, 300.0},  {L"K", L"degC", true, 26.85}, {L"K", nullptr, true, 300.0},
        {L"m", L"mm", true, 300000.0}, {L"m", L"mm", false, 0.0},     {L"K", L"degC", true, 26.85},
    };
    // 50 000 records of 24 bytes fill more than one block each.
    constexpr int kRecords = 50000;
    std::vector<double> expected;
    ASSERT_EQ(data->OpenForWriting(0), 1);
    for (const auto& phase : phases) {
        variable->SetUnit(units.FindUnitBySymbol(MyString(phase.unit)));
        variable->SetShowUnit(phase.display ? units.FindUnitBySymbol(MyString(phase.display)) : nullptr);
        data->SetDoWrite(phase.written ? 1 : 0);
        for (int i = 0; i < kRecords; ++i) {
            *decay.x = i;
            stored = 300.0;
            data->WriteOutputLine();
            if (!phase.written) continue;
            expected.insert(expected.end(), {0.0, static_cast<double>(i), phase.shown});
        }
    }
    data->SetDoWrite(1);
    ASSERT_EQ(data->CloseOutput(), 1);
    ExpectTemperatureRecords("units.bin", expected);
}

TEST_F(DataFiles, ADisplayUnitSetBetweenRecordsConvertsTheRecordsAfterIt) {
    // Nothing but the display unit changes between the records: the output
    // keeps its columns and must still see the new conversion.
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    double stored = 300.0;
    Variable* variable = ExportTemperature(&stored, "shown.bin");
    ASSERT_NE(variable, nullptr);
    const struct {
        const wchar_t* unit;
        const wchar_t* display;
        double shown;  // T as written
    } phases[] = {
        {L"K", nullptr, 300.0},     {L"K", L"degC", 26.85},     {L"K", nullptr, 300.0},
        {L"m", L"mm", 300000.0},    {L"m", L"mm", 300000.0},    {L"m", nullptr, 300.0},
    };
    constexpr int kRecords = 1000;
    std::vector<double> expected;
    ASSERT_EQ(data->OpenForWriting(0), 1);
    for (const auto& phase : phases) {
        variable->SetUnit(units.FindUnitBySymbol(MyString(phase.unit)));
        variable->SetShowUnit(phase.display ? units.FindUnitBySymbol(MyString(phase.display)) : nullptr);
        for (int i = 0; i < kRecords; ++i) {
            *decay.x = i;
            data->WriteOutputLine();
            expected.insert(expected.end(), {0.0, static_cast<double>(i), phase.shown});
        }
    }
    ASSERT_EQ(data->CloseOutput(), 1);
    ExpectTemperatureRecords("shown.bin", expected);
}

// 64-bit FNV-1a of the bytes: a file's digest.
uint64_t Digest(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
    return hash;
}

// Files of records over several of the blocks the output is written in (an
// odd count, the last block part full), text and binary, of columns shown in
// their own unit, by a factor and by a unit with an offset, hold the bytes
// the files of the same records held before the writing of the blocks was
// last changed (their sizes and digests here).
TEST_F(DataFiles, FilesOfManyRecordsKeepTheirBytesInEveryFormAndUnit) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    double stored = 0.0;
    Variable* variable = ExportTemperature(&stored, "kept.bin");
    ASSERT_NE(variable, nullptr);
    double* time = decay.model().Variables().FindValuePointer(MyString(L"time"), nullptr);
    ASSERT_NE(time, nullptr);
    const auto bits = [](uint64_t u) {
        double value;
        std::memcpy(&value, &u, sizeof value);
        return value;
    };
    const double special[] = {-0.0, bits(0x7ff8000000000123u), HUGE_VAL, bits(1), -1e300};
    const struct {
        bool text;
        const wchar_t* unit;
        const wchar_t* display;
        size_t size;
        uint64_t digest;
    } cases[] = {
        {false, L"K", nullptr, 2400041, 0xd58e0d2c6f79e14bu},  {false, L"m", L"mm", 2400041, 0x705a722558771928u},
        {false, L"K", L"degC", 2400041, 0x29229c224c893e56u}, {true, L"K", nullptr, 4381159, 0x72d33feac045f1c2u},
        {true, L"m", L"mm", 4381160, 0x1d139e9a5f3d3c44u},    {true, L"K", L"degC", 4277002, 0xf44b3d76d0edbdb7u},
    };
    constexpr int kRecords = 100001;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text ? "text, " : "binary, ") + platform::WideToUtf8(c.display ? c.display : c.unit));
        variable->SetUnit(units.FindUnitBySymbol(MyString(c.unit)));
        variable->SetShowUnit(c.display ? units.FindUnitBySymbol(MyString(c.display)) : nullptr);
        const std::string file = folder.file(c.text ? "kept.txt" : "kept.bin");
        data->SetWriteAsText(c.text ? 1 : 0);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(file).c_str()));
        ASSERT_EQ(data->OpenForWriting(0), 1);
        for (int i = 0; i < kRecords; ++i) {
            *time = i / 1000.0;
            *decay.x = 1.0 / (3.0 + i);
            stored = i % 11 == 0 ? special[(i / 11) % std::size(special)] : 250.0 + i / 1024.0;
            data->WriteOutputLine();
        }
        ASSERT_EQ(data->CloseOutput(), 1);
        const std::string bytes = ReadFileBytes(file);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(Digest(bytes), c.digest);
    }
}

// A file holds the values in their display unit, as the output of a run and
// the points of the plots are written; read back, the plots get the values
// in the unit they are stored in again: x = 1 K shown in degrees Celsius is
// written as -272.15 and reads back as 1 K, not as -272.15 K.
TEST_F(DataFiles, AFileWrittenInDisplayUnitsReadsBackToTheStoredValues) {
    QuantitiesAndUnits& units = SharedQuantitiesAndUnits();
    Variable* x = decay.model().Variables().FindVariable(MyString(L"x"), nullptr, nullptr, 1);
    ASSERT_NE(x, nullptr);
    x->SetUnit(units.FindUnitBySymbol(MyString(L"K")));
    x->SetShowUnit(units.FindUnitBySymbol(MyString(L"degC")));
    RegisterPlotData();
    ASSERT_EQ(decay.model().ConnectVariables(0), 1);
    for (const std::string file : {"run.txt", "run.bin", "points.csv", "points.n"}) {
        SCOPED_TRACE(file);
        const std::string path = folder.file(file.c_str());
        const MyString name(platform::Utf8ToWide(path).c_str());
        data->SetWriteAsText(file != "run.bin" ? 1 : 0);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(folder.file("run.out")).c_str()));
        if (file.starts_with("run")) data->SetWriteFileName(name);
        ASSERT_EQ(decay.host.Run(), 0);
        const std::vector<double> simulated = NewestRun(L"x");
        ASSERT_EQ(simulated.size(), 101u);
        ASSERT_EQ(simulated[0], 1.0);
        if (file.starts_with("points")) {
            MyDeepDeleteArray<MyString*> names;
            names.Add(new MyString(L"time"));
            names.Add(new MyString(L"x"));
            ASSERT_EQ(decay.model().Plots().WriteVariablePointsToFile(name, names, 1), 1);
            if (file == "points.csv") EXPECT_EQ(ReadFileBytes(path).substr(0, 32), "\"time{s}\",\"x{degC}\"\r\n0,-272.15\r\n");
        }
        ExportData import(&decay.model());
        import.SetReadFileName(name);
        ASSERT_EQ(import.ReadData(), 1);
        const std::vector<double> read = NewestRun(L"x");
        ASSERT_EQ(read.size(), simulated.size());
        for (size_t i = 0; i < read.size(); ++i) EXPECT_NEAR(read[i], simulated[i], 1e-12) << i;
        // The entry keeps the values as the file gave them.
        ASSERT_EQ(import.GetImportVariables().GetCount(), 2);
        EXPECT_NEAR(import.GetImportVariables()[1]->values[0], -272.15, 1e-12);
    }
}

TEST_F(DataFiles, ADamagedFileIsLoggedWithItsDefectAndNothingReachesThePlots) {
    RegisterPlotData();
    const std::string path = folder.write("cut.txt", "t\n3\n\"time\"\n\"x\"\n");
    const int runs = PlotManagerGetVariableDataRunCount(Plots(), L"x");
    ExportData import(&decay.model());
    import.SetReadFileName(MyString(platform::Utf8ToWide(path).c_str()));
    EXPECT_EQ(import.ReadData(), 0);
    EXPECT_EQ(import.GetImportVariables().GetCount(), 0);
    EXPECT_EQ(PlotManagerGetVariableDataRunCount(Plots(), L"x"), runs);
    decay.host.Notify().Pump();
    EXPECT_TRUE(decay.HasLine(L"The data file \"" + platform::Utf8ToWide(path) +
                              L"\" cannot be read: the file ends before column name 3"));
    // A file that is not there.
    import.SetReadFileName(MyString(L"/nonexistent/data.csv"));
    EXPECT_EQ(import.ReadData(), 0);
    decay.host.Notify().Pump();
    EXPECT_TRUE(decay.HasLine(L"Unable to open File \"/nonexistent/data.csv\""));
}

TEST_F(DataFiles, WhileARunWritesTheEarlierFileStaysWholeAndAContinuationAppends) {
    const std::string path = folder.write("out.txt", "earlier file");
    data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
    ASSERT_EQ(data->OpenForWriting(0), 1);
    for (int i = 0; i < 3; ++i) data->WriteOutputLine();
    EXPECT_EQ(ReadFileBytes(path), "earlier file");
    EXPECT_EQ(data->CloseOutput(), 1);
    EXPECT_EQ(data->CloseOutput(), 0) << "closed already";
    const std::string first = ReadFileBytes(path);
    EXPECT_EQ(first, "t\r\n2\r\n\"time\"\r\n\"x\"\r\n0\t1\r\n0\t1\r\n0\t1\r\n");
    ASSERT_EQ(data->OpenForWriting(1), 1);
    *decay.x = 0.25;
    data->WriteOutputLine();
    EXPECT_EQ(ReadFileBytes(path), first);
    data->CloseOutput();
    EXPECT_EQ(ReadFileBytes(path), first + "0\t0.25\r\n") << "appended without a second header";
    // Nothing of the temporary files is left.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1);
}

// The disk fills while a run writes its data file: the earlier file stays
// whole and the failure is logged. Continuing that run would append to the
// earlier file, another run's records: the continuation is refused (the run
// control says it could not reopen the file). A new run writes the file afresh and may be continued again.
TEST_F(DataFiles, ARunWhoseFileWasNotWrittenIsNotContinuedIntoTheEarlierFile) {
    const std::string path = folder.file("out.txt");
    const std::wstring name = platform::Utf8ToWide(path);
    data->SetWriteFileName(MyString(name.c_str()));
    ASSERT_EQ(data->OpenForWriting(0), 1);
    data->WriteOutputLine();
    ASSERT_EQ(data->CloseOutput(), 1);
    const std::string earlier = ReadFileBytes(path);
    ASSERT_EQ(data->OpenForWriting(0), 1);
    for (int i = 0; i < 100; ++i) data->WriteOutputLine();
    {
        testing_support::FileSizeLimit limit(earlier.size() + 10);
        ASSERT_TRUE(limit.ok());
        data->CloseOutput();
    }
    EXPECT_EQ(ReadFileBytes(path), earlier);
    EXPECT_EQ(data->OpenForWriting(1), 0);
    EXPECT_EQ(ReadFileBytes(path), earlier);
    decay.host.Notify().Pump();
    EXPECT_TRUE(decay.HasLine(L"Could not write the data file \"" + name + L"\""));

    ASSERT_EQ(data->OpenForWriting(0), 1);
    data->WriteOutputLine();
    ASSERT_EQ(data->CloseOutput(), 1);
    ASSERT_EQ(data->OpenForWriting(1), 1);
    data->WriteOutputLine();
    ASSERT_EQ(data->CloseOutput(), 1);
    EXPECT_EQ(ReadFileBytes(path), earlier + "0\t1\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 1);
}

// A continuation adds its records to the file in place. Where they cannot
// all be written (the disk fills) the file is cut back to the records of
// the run so far, the failure is logged and the run is not continued into
// it, as for a new run's file; a file removed while a continuation writes it
// is written again whole, and one that cannot be written in place (read
// only, a link of another user) is copied into a new file of its name, so
// none loses a record. The file another user's link names is not written.
TEST_F(DataFiles, AContinuationThatCannotAppendInPlaceLosesNoRecords) {
    namespace fs = std::filesystem;
    using Close = std::function<void()>;
    struct Case {
        const char* what;
        // What becomes of the file before the continuation; false where it
        // cannot be made so here.
        std::function<bool(const std::string& path)> before;
        // Closes the output meanwhile.
        std::function<void(const std::string& path, const Close& close)> around;
        bool written;
    };
    auto asIs = [](const std::string&) { return true; };
    auto close = [](const std::string&, const Close& close) { close(); };
    const Case cases[] = {
        {"the disk fills", asIs,
         [](const std::string& path, const Close& close) {
             testing_support::FileSizeLimit limit(fs::file_size(path) + 10);
             ASSERT_TRUE(limit.ok());
             close();
         },
         false},
        {"the file is removed", asIs,
         [](const std::string& path, const Close& close) {
             ASSERT_TRUE(fs::remove(path));
             close();
         },
         true},
        {"the file is read only",
         [](const std::string& path) {
             fs::permissions(path, fs::perms(0444));
             return true;
         },
         close, true},
        {"the file is another user's link",
         [](const std::string& path) {
             fs::rename(path, path + ".named");
             fs::create_symlink(path + ".named", path);
             return lchown(path.c_str(), 12345, 12345) == 0;
         },
         close, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file("out" + std::to_string(index++) + ".txt");
        const std::wstring name = platform::Utf8ToWide(path);
        data->SetWriteFileName(MyString(name.c_str()));
        *decay.x = 1.0;
        ASSERT_EQ(data->OpenForWriting(0), 1);
        data->WriteOutputLine();
        ASSERT_EQ(data->CloseOutput(), 1);
        const std::string earlier = ReadFileBytes(path);
        if (!c.before(path)) continue;  // a link of another user needs the rights to make it
        ASSERT_EQ(data->OpenForWriting(1), 1);
        *decay.x = 0.25;
        for (int i = 0; i < 100; ++i) data->WriteOutputLine();
        c.around(path, [&] { EXPECT_EQ(data->CloseOutput(), 1); });
        std::string added;
        for (int i = 0; i < 100; ++i) added += "0\t0.25\r\n";
        EXPECT_EQ(ReadFileBytes(path), c.written ? earlier + added : earlier);
        decay.host.Notify().Pump();
        EXPECT_EQ(decay.HasLine(L"Could not write the data file \"" + name + L"\""), !c.written);
        // Continued only where the records reached the file.
        EXPECT_EQ(data->OpenForWriting(1), c.written ? 1 : 0);
        data->CloseOutput();
        EXPECT_EQ(ReadFileBytes(path), c.written ? earlier + added : earlier);
        if (fs::exists(path + ".named")) {
            EXPECT_EQ(ReadFileBytes(path + ".named"), earlier);
            EXPECT_FALSE(fs::is_symlink(path));
            fs::remove(path + ".named");
        }
        // Nothing of temporary files is left.
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// A run the host makes whose records do not reach the data file has failed:
// its end says so (the simulator's run did not succeed, the model is idle)
// and the log holds the reason; the file keeps what it held. The file cannot
// be made (its folder is a file), the disk fills while a new run writes, or
// a continuation of the finished run finds a folder in the file's place.
TEST_F(DataFiles, AHostRunWhoseRecordsDoNotReachTheFileFails) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        const char* file;
        // Runs the model as the case does; its end code.
        std::function<int(const std::string& path)> run;
        const wchar_t* reason;
        bool keepsEarlierRun;
    };
    auto host = &decay.host;
    const Case cases[] = {
        {"its folder is a file", "notafolder/out.txt",
         [this, host](const std::string&) {
             std::ofstream(folder.file("notafolder")) << "a file";
             return host->Run();
         },
         L"Could not open write stream", false},
        {"the disk fills", "full.txt",
         [host](const std::string& path) {
             const int first = host->Run();
             EXPECT_EQ(first, 0);
             testing_support::FileSizeLimit limit(fs::file_size(path) / 2);
             EXPECT_TRUE(limit.ok());
             return host->Run();
         },
         L"Could not write the data file", true},
        {"a continuation finds a folder", "continued.txt",
         [host](const std::string& path) {
             const int first = host->Run();
             EXPECT_EQ(first, 0);
             EXPECT_EQ(host->RunState(), kRunFinished);
             fs::rename(path, path + ".kept");
             fs::create_directories(path + "/inside");
             host->Continue();
             const int code = host->WaitForRunEnd();
             fs::remove_all(path);
             fs::rename(path + ".kept", path);
             return code;
         },
         L"Could not re-open write stream", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.file(c.file);
        data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
        decay.host.Notify().Pump();
        const size_t before = decay.host.LogLines().size();
        EXPECT_EQ(c.run(path), host::HostModel::kRunFailed);
        EXPECT_EQ(decay.host.RunState(), kRunIdle);
        EXPECT_EQ(SimulatorRunSucceeded(decay.host.Simulator().Index()), 0);
        decay.host.Notify().Pump();
        EXPECT_GE(decay.CountLines(c.reason, before), 1);
        if (c.keepsEarlierRun) {
            // The first run's records, whole.
            const std::string bytes = ReadFileBytes(path);
            EXPECT_EQ(bytes.substr(0, 4), "t\r\n2");
            EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        // A run whose file is written succeeds again.
        data->SetWriteFileName(MyString(platform::Utf8ToWide(folder.file("good.txt")).c_str()));
        EXPECT_EQ(decay.host.Run(), 0);
    }
}

// A run that cannot begin (its data file cannot be opened) reports the time
// it took trying: its statistics line and its run report give no more than
// the wall clock passed while it was asked, and a resume of a stopped run
// that cannot begin adds nothing of the pause to what the run had computed.
// The cases: a new model's first run, a run after a finished one, and the
// resume of a stopped run whose file has become a folder.
TEST_F(DataFiles, ARunThatCannotBeginReportsTheTimeItTook) {
    namespace fs = std::filesystem;
    std::ofstream(folder.file("notafolder")) << "a file";
    const std::wstring badFile = platform::Utf8ToWide(folder.file("notafolder/out.txt"));
    const std::string good = folder.file("good.txt");
    // Until the wall clock has gone on by a few ms: a stale start of the run
    // clock then shows in the time reported.
    auto clockMovesOn = [] {
        const DWORD from = ::timeGetTime();
        while (::timeGetTime() - from < 5) std::this_thread::yield();
    };
    struct Case {
        const char* what;
        // Brings the model to the run that cannot begin; its elapsed time then.
        std::function<DWORD(host::DecayModel&)> before;
        // The run's finish time (a stopped run's is out of reach).
        double finish;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"a new model's first run", [](host::DecayModel&) { return DWORD{0}; }, 1.0, L"Could not open write stream"},
        {"a run after a finished one",
         [&](host::DecayModel& m) {
             m.model().GetExportData()->SetWriteFileName(MyString(platform::Utf8ToWide(good).c_str()));
             EXPECT_EQ(m.host.Run(), 0);
             clockMovesOn();
             m.model().GetExportData()->SetWriteFileName(MyString(badFile.c_str()));
             return DWORD{0};
         },
         1.0, L"Could not open write stream"},
        {"the resume of a stopped run",
         [&](host::DecayModel& m) {
             m.model().GetExportData()->SetWriteFileName(MyString(platform::Utf8ToWide(good).c_str()));
             m.host.Start();
             EXPECT_TRUE(m.WaitForState(kRunRunning));
             EXPECT_EQ(StopSimulation(m.host.Index()), 1);
             EXPECT_EQ(m.host.WaitForRunEnd(), 1);
             const DWORD computed = m.model().GetElapsedRunTime();
             clockMovesOn();
             fs::rename(good, good + ".kept");
             fs::create_directories(good + "/inside");
             return computed;
         },
         1e9, L"Could not re-open write stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::DecayModel m(0.5, c.finish, L"unbegun");
        ASSERT_TRUE(m.ok);
        ExportData* file = m.model().GetExportData();
        file->SetDoWrite(1);
        ASSERT_EQ(file->AddExportVariable(MyString(L"x")), 1);
        file->SetWriteFileName(MyString(badFile.c_str()));
        const DWORD computed = c.before(m);
        m.host.Notify().Pump();
        const size_t lines = m.host.LogLines().size();
        const DWORD asked = ::timeGetTime();
        m.host.Start();
        EXPECT_EQ(m.host.WaitForRunEnd(), host::HostModel::kRunFailed);
        const DWORD took = ::timeGetTime() - asked;
        EXPECT_EQ(m.host.RunState(), kRunIdle);
        ASSERT_TRUE(m.host.WaitForLogLine(c.reason, 1, lines));
        const DWORD elapsed = m.model().GetElapsedRunTime();
        EXPECT_GE(elapsed, computed);
        EXPECT_LE(elapsed, computed + took);
        // The statistics line and the report give that time.
        ASSERT_TRUE(m.host.WaitForLogLine(L"Simulation stopped after", 1, lines));
        std::wstring statistics;
        const std::vector<std::wstring> log = m.host.LogLines();
        for (size_t i = lines; i < log.size(); ++i)
            if (log[i].find(L"Simulation stopped after") != std::wstring::npos) statistics = log[i];
        const double logged = std::wcstod(statistics.c_str() + statistics.find(L"after") + 6, nullptr);
        EXPECT_LE(logged, (computed + took) / 1000.0) << platform::WideToUtf8(statistics);
        MyString report;
        m.model().Scripting().WriteRunResponse(report);
        const std::wstring text = report.Text();
        const size_t key = text.find(L"Total simulation time");
        ASSERT_NE(key, std::wstring::npos);
        const size_t value = text.find(L"<![CDATA[", key);
        ASSERT_NE(value, std::wstring::npos);
        const double reported = std::wcstod(text.c_str() + value + 9, nullptr);
        EXPECT_DOUBLE_EQ(reported, elapsed / 1000.0);
        if (fs::is_directory(good)) {
            fs::remove_all(good);
            fs::rename(good + ".kept", good);
        }
    }
}

// A continuation of a run whose file outgrew what one read of a whole file
// takes (a long run) appends to it as to any other, where a copy of the
// file could not be read.
TEST_F(DataFiles, AContinuationAppendsToAFileTooLargeToBeReadWhole) {
    const std::string path = folder.file("long.txt");
    data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
    ASSERT_EQ(data->OpenForWriting(0), 1);
    data->WriteOutputLine();
    ASSERT_EQ(data->CloseOutput(), 1);
    // Most of it a hole, which takes no disk space.
    const uintmax_t large = platform::kMaxWholeFileBytes + 1;
    std::filesystem::resize_file(path, large);
    ASSERT_EQ(data->OpenForWriting(1), 1);
    *decay.x = 0.25;
    data->WriteOutputLine();
    ASSERT_EQ(data->CloseOutput(), 1);
    ASSERT_EQ(std::filesystem::file_size(path), large + 8);
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(large));
    std::string tail(8, '\0');
    file.read(tail.data(), 8);
    EXPECT_EQ(tail, "0\t0.25\r\n");
}

// A run's records go to "<file>.tmp-XXXXXX" beside the data file, and what
// a run killed mid-write left there (an hour old, held by nobody) is cleared
// by the next run that writes the file; a younger one may be another
// process's run and stays.
TEST_F(DataFiles, ARunClearsWhatAKilledRunOfTheSameFileLeft) {
    const std::string path = folder.write("out.txt", "earlier file");
    const std::string left = folder.write("out.txt.tmp-Ab12Cd", "t\r\n2\r\n\"time\"\r\n");
    const std::string young = folder.write("out.txt.tmp-Young1", "t\r\n2\r\n");
    platform::SetFileModified(left, static_cast<long long>(std::time(nullptr)) - 2 * 3600);
    data->SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
    ASSERT_EQ(data->OpenForWriting(0), 1);
    data->WriteOutputLine();
    EXPECT_FALSE(std::filesystem::exists(left));
    std::vector<std::string> writing;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "out.txt" && name != "out.txt.tmp-Young1") writing.push_back(name);
    }
    ASSERT_EQ(writing.size(), 1u);
    EXPECT_EQ(writing[0].substr(0, 12), "out.txt.tmp-");
    EXPECT_EQ(writing[0].size(), 18u);
    ASSERT_EQ(data->CloseOutput(), 1);
    EXPECT_EQ(ReadFileBytes(path), "t\r\n2\r\n\"time\"\r\n\"x\"\r\n0\t1\r\n");
    EXPECT_TRUE(std::filesystem::exists(young));
}

TEST_F(DataFiles, WhereTheOutputGoes) {
    // Nothing to write: ready, and no file.
    data->SetDoWrite(0);
    data->SetWriteFileName(MyString(platform::Utf8ToWide(folder.file("none.txt")).c_str()));
    EXPECT_EQ(data->OpenForWriting(0), 1);
    EXPECT_EQ(data->GetOutputOpen(), 0);
    data->SetDoWrite(1);
    data->SetWriteFileName(MyString(L""));
    EXPECT_EQ(data->OpenForWriting(0), 0) << "no file name";
    // A relative name is written in the reference file's folder; its
    // folder is made.
    data->SetReferenceFileName(MyString(platform::Utf8ToWide(folder.file("experiment.vex")).c_str()));
    data->SetWriteFileName(MyString(L"out\\data.txt"));
    ASSERT_EQ(data->OpenForWriting(0), 1);
    data->CloseOutput();
    EXPECT_EQ(ReadFileBytes(folder.file("out/data.txt")).substr(0, 3), "t\r\n");
}

TEST_F(DataFiles, TheSettingsTextSectionReadsBackAndItsFileNamesAreStoredBareInTheExperimentsFolder) {
    data->SetReferenceFileName(MyString(L"/work/exp/test.vex"));
    data->SetReadFileName(MyString(L"/work/exp/data.csv"));
    data->SetWriteFileName(MyString(L"/elsewhere/out.txt"));
    data->SetWriteHeader(0);
    ASSERT_EQ(data->AddImportVariable(MyString(L"imported")), 1);
    std::ostringstream out;
    EXPECT_EQ(data->WriteSettingsText(out), 1);
    EXPECT_EQ(out.str(),
              "WriteAsText\t1\r\nReadAsText\t1\r\nWriteHeader\t0\r\nReadHeader\t1\r\nReadFilename\t\"data.csv\"\r\n"
              "WriteFilename\t\"/elsewhere/out.txt\"\r\nDoWrite\t1\r\n2\r\n\"time\"\r\n\"x\"\r\n1\r\n\"imported\"\r\n");
    ExportData again(&decay.model());
    std::istringstream in(out.str() + "[Next Section]\r\n");
    EXPECT_EQ(again.ReadSettingsText(in), 1);
    std::ostringstream back;
    again.WriteSettingsText(back);
    EXPECT_EQ(back.str(), out.str());

    const struct {
        const char* what;
        const char* text;
        int result;
        int exports;
    } kCases[] = {
        {"a lower-case key ends the keys and is no count", "writeastext\t1\r\n1\r\n\"x\"\r\n", 0, 0},
        // A flag without its integer keeps its value (and is logged); the
        // names after it are read.
        {"a flag without its integer", "DoWrite\r\n1\r\n\"x\"\r\n", 1, 1},
        {"a name twice gives one entry", "DoWrite\t1\r\n2\r\n\"x\"\r\n\"x\"\r\n0\r\n", 1, 1},
        {"a count past the end reads what is there", "3\r\n\"x\"\r\n", 1, 1},
        {"no import count", "1\r\nx\r\n", 1, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        std::istringstream section(c.text);
        EXPECT_EQ(again.ReadSettingsText(section), c.result);
        EXPECT_EQ(again.GetExportVariables().GetCount(), c.exports);
    }
    // A file-name line with a single quote leaves the name as it was.
    again.SetReadFileName(MyString(L"kept.csv"));
    EXPECT_EQ(again.ParseSettingLine("ReadFilename\t\"half"), 1);
    EXPECT_STREQ(again.GetReadFileName().Text(), L"kept.csv");
}

TEST_F(DataFiles, TheXmlElementsReadBack) {
    data->SetReadFileName(MyString(L"in.csv"));
    data->SetWriteAsText(0);
    MyString xml(L"<ExportData>\n");
    int depth = 1;
    EXPECT_EQ(data->WriteSettingsXML(xml, depth), 1);
    xml.AppendWide(L"</ExportData>\n");
    EXPECT_NE(xml.Find(L"<ReadFilename><![CDATA[in.csv]]>"), -1) << xml.Text();
    EXPECT_NE(xml.Find(L"<WriteAsText>false</WriteAsText>"), -1);
    XMLDocument document;
    ASSERT_TRUE(document.LoadString(xml.Text()));
    const XMLSection* section = document.FindSection(L"ExportData");
    ExportData again(&decay.model());
    again.Clear();
    EXPECT_EQ(again.ReadSettingsXML(section), 1);
    EXPECT_EQ(again.GetWriteAsText(), 0);
    EXPECT_EQ(again.GetDoWrite(), 1);
    EXPECT_STREQ(again.GetReadFileName().Text(), L"in.csv");
    ASSERT_EQ(again.GetExportVariables().GetCount(), 2);
    EXPECT_STREQ(again.GetExportVariables()[1]->name.Text(), L"x");
    // Read again over the list it gave, and with a name twice: each name
    // stays one entry, in the order first read.
    EXPECT_EQ(again.ReadSettingsXML(section), 1);
    ASSERT_EQ(again.GetExportVariables().GetCount(), 2);
    XMLDocument twice;
    ASSERT_TRUE(twice.LoadString(
        L"<ExportData><ExportVariables><ExportVariable><VariableName>y</VariableName></ExportVariable>"
        L"<ExportVariable><VariableName>x</VariableName></ExportVariable>"
        L"<ExportVariable><VariableName>y</VariableName></ExportVariable></ExportVariables></ExportData>"));
    EXPECT_EQ(again.ReadSettingsXML(twice.FindSection(L"ExportData")), 1);
    ASSERT_EQ(again.GetExportVariables().GetCount(), 3);
    EXPECT_STREQ(again.GetExportVariables()[2]->name.Text(), L"y");
    EXPECT_EQ(again.ReadSettingsXML(nullptr), 0);
    // "TRUE" sets a flag, "yes" clears it, a missing element keeps it.
    XMLDocument flags;
    ASSERT_TRUE(flags.LoadString(L"<ExportData><DoWrite>TRUE</DoWrite><ReadHeader>yes</ReadHeader></ExportData>"));
    again.Clear();
    again.ReadSettingsXML(flags.FindSection(L"ExportData"));
    EXPECT_EQ(again.GetDoWrite(), 1);
    EXPECT_EQ(again.GetReadHeader(), 0);
    EXPECT_EQ(again.GetWriteHeader(), 1);
}

TEST_F(DataFiles, TheReportOfANewObjectAndAnAutomaticallyAddedVariable) {
    ExportData fresh(&decay.model());
    MyDeepDeleteArray<MyString*> lines;
    fresh.GetReport(lines);
    std::vector<std::wstring> texts;
    for (int i = 0; i < lines.GetCount(); ++i) texts.emplace_back(lines[i]->Text());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Write As Text:\tTRUE", L"Read As Text:\tTRUE", L"Write Header:\tTRUE",
                                                L"Read Header:\tTRUE", L"Read FileName:\t\"\"", L"Write FileName:\t\"\"",
                                                L"Do Write:\tFALSE", L"Output Variables:", L"\ttime",
                                                L"Import Variables:", L"\tNo Import Variables"}));
    // A name the model does not know adds a variable that goes with its entry.
    const int autoAdded = decay.model().Variables().GetVariableList(kListAutoAdded).GetCount();
    ASSERT_EQ(fresh.AddExportVariable(MyString(L"not declared")), 1);
    ASSERT_EQ(decay.model().Variables().GetVariableList(kListAutoAdded).GetCount(), autoAdded + 1);
    Variable* added = decay.model().Variables().GetVariableList(kListAutoAdded)[autoAdded];
    EXPECT_EQ(added->GetVariableType(), 'F');
    MyString description;
    added->GetDescription(description);
    EXPECT_STREQ(description.Text(), L"Automatically added data variable");
    fresh.Clear();
    EXPECT_EQ(decay.model().Variables().GetVariableList(kListAutoAdded).GetCount(), autoAdded);
}

}  // namespace

namespace {

TEST_F(DataFiles, TheModelsOwnDataFileIsReadOnItsThreadAndAStoppedRunBecomesFinished) {
    RegisterPlotData();
    const std::string path = folder.write("own.csv", "time x\n0 5\n1 6\n");
    data->SetReadFileName(MyString(platform::Utf8ToWide(path).c_str()));
    data->SetDoWrite(0);
    OneSimulationStepWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    ASSERT_EQ(decay.host.WaitForRunEnd(), 1);
    ASSERT_EQ(decay.host.RunState(), kRunStopped);
    ReadDataFileWithHwnd(decay.host.Index(), decay.host.Notify().Handle(), host::HostModel::kRunEndMessage);
    EXPECT_EQ(decay.host.WaitForRunEnd(), 0);
    EXPECT_EQ(decay.host.RunState(), kRunFinished);
    EXPECT_EQ(NewestRun(L"x"), (std::vector<double>{5, 6}));
    EXPECT_EQ(data->GetImportVariables().GetCount(), 2) << "the model's own object keeps the columns";
}

}  // namespace

namespace {

// The bytes a file of records holds: the header, then each record's values
// as text (tab-separated, CR LF) or as little-endian doubles.
std::string ExpectedFile(bool text, const std::vector<std::vector<double>>& records) {
    std::string bytes = text ? "t\r\n3\r\n\"time\"\r\n\"a\"\r\n\"b\"\r\n" : std::string("b\x03\0\0\0\"time\"\"a\"\"b\"", 17);
    for (const std::vector<double>& record : records) {
        for (size_t i = 0; i < record.size(); ++i) {
            if (text) {
                bytes += platform::FormatRoundTrip(record[i]) + (i + 1 < record.size() ? "\t" : "\r\n");
            } else {
                uint64_t u;
                std::memcpy(&u, &record[i], sizeof u);
                for (int k = 0; k < 8; ++k) bytes += static_cast<char>(u >> (8 * k) & 0xff);
            }
        }
    }
    return bytes;
}

// While a file is written (its first block out), it holds no disk space
// past its end but a block of the file system's own: space held there is
// freed when the file is committed, which waits for the disk. A new file is
// written as a temporary beside the target, a continuation in place.
void ExpectNoSpacePastTheEnd(const std::string& target) {
    const std::filesystem::path path(target);
    const std::string name = path.filename().string();
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        const std::string file = entry.path().filename().string();
        if (file != name && file.rfind(name + std::string(platform::ReplacingFile::kTemporaryMark), 0) != 0) continue;
        ++written;
        struct stat st {};
        ASSERT_EQ(stat(entry.path().c_str(), &st), 0);
        ASSERT_GT(st.st_size, 0);
        const uint64_t pages = (static_cast<uint64_t>(st.st_size) + 4095) / 4096;
        EXPECT_LE(static_cast<uint64_t>(st.st_blocks) * 512, pages * 4096 + 4096) << file << " of " << st.st_size;
    }
    EXPECT_EQ(written, 1);
}

// Records that fill several of the blocks the output is written in, the last
// one partly; a continued output appends to them. Among the values, those a
// copy must keep bit for bit: signed zeros, NaNs with payloads (quiet,
// signalling, negative), infinities and subnormal numbers.
TEST(DataFileRecords, ManyRecordsAreWrittenWholeAndInOrderAndAContinuationAppends) {
    const auto bits = [](uint64_t u) {
        double value;
        std::memcpy(&value, &u, sizeof value);
        return value;
    };
    const double special[] = {-0.0,
                              bits(0x7ff8000000000123u),
                              bits(0x7ff4000000000001u),
                              bits(0xfff8000000000000u),
                              HUGE_VAL,
                              -HUGE_VAL,
                              bits(1),
                              -bits(0x000fffffffffffffu),
                              1.7976931348623157e308};
    testing_support::TempDir folder;
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const std::string path = folder.file(text ? "many.txt" : "many.bin");
        ExportData data(nullptr);
        data.SetDoWrite(1);
        data.SetWriteAsText(text ? 1 : 0);
        data.SetWriteFileName(MyString(platform::Utf8ToWide(path).c_str()));
        data.AddExportVariable(MyString(L"a"));
        data.AddExportVariable(MyString(L"b"));
        std::vector<std::vector<double>> records;
        double values[3] = {0, 0, 0};
        for (int part = 0; part < 2; ++part) {
            ASSERT_EQ(data.OpenForWriting(part), 1);
            for (int i = 0; i < 3; ++i) data.GetExportVariables()[i]->valuePointer = &values[i];
            for (int n = 0; n < 60001; ++n) {
                const double t = static_cast<double>(records.size()) / 1000.0;
                values[0] = t;
                values[1] = n % 5 == 0 ? special[(n / 5) % std::size(special)] : std::sin(t) * 1e-7;
                values[2] = n % 7 == 0 ? -0.0 : 1.0 / (3.0 + t);
                data.WriteOutputLine();
                records.push_back({values[0], values[1], values[2]});
                if (n == 50000) ExpectNoSpacePastTheEnd(path);
            }
            EXPECT_EQ(data.CloseOutput(), 1);
            const std::string expected = ExpectedFile(text, records);
            ASSERT_EQ(ReadFileBytes(path), expected) << "after part " << part;
            // The space reserved while the file grew is given back.
            struct stat st {};
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            EXPECT_LE(static_cast<size_t>(st.st_blocks) * 512, (expected.size() + 4095) / 4096 * 4096 + 4096);
        }
    }
}

}  // namespace
