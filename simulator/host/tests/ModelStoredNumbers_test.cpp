// Numbers through every file form a model writes: the XML experiment in the
// model file (its run specification and method settings too), the text
// experiment, and the text and binary data files. Each
// reads back bit for bit; a data file's entry without a variable keeps its
// column; data files get the mode of every written file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "engine/EngineExports.h"
#include "engine/IntegrationMethod.h"
#include "engine/Simulator.h"
#include "experiments/ExperimentFile.h"
#include "foundation/ModelFiles.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

std::wstring W(const std::string& s) {
    return platform::Utf8ToWide(s);
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A model with one parameter over a double of the test.
struct ParameterModel {
    explicit ParameterModel(const wchar_t* name) : host(name) {
        if (!host.Valid() || !host.Simulator().Allocate(1, 0, 0, 0)) return;
        model = GetModelFromIndex(host.Index());
        model->Variables().FetchSimulatorVectors();
        model->Variables().AddVariable(MyString(L"gain"), 'P', kArithmeticReal, 0, &gain, MyString(L""), MyString(L""));
    }
    host::HostModel host;
    ModelHolder model;
    double gain = -1.0;
};

const double kValues[] = {
    1.0 / 3.0, 123456789.12345679, 0.1, 2.0 / 3.0 * 1e-300, 5e-324, DBL_MAX, -DBL_MIN, 1e21 + 1e5, -0.0, 1.0,
};

} // namespace

TEST(StoredNumbers, EveryValueReadsBackBitForBitFromEveryFileForm) {
    testing_support::TempDir dir;
    ParameterModel source(L"source");
    ASSERT_TRUE(source.model);
    // The data files write the gain and an entry whose variable has gone,
    // after what the list names by default.
    ExportData* data = source.model->GetExportData();
    data->SetDoWrite(1);
    ASSERT_EQ(data->AddExportVariable(MyString(L"gain")), 1);
    ASSERT_EQ(data->AddExportVariable(MyString(L"loose")), 1);
    const int columnCount = data->GetExportVariables().GetCount();
    ExportVariable& loose = *data->GetExportVariables()[columnCount - 1];
    loose.ownValue = 0.25;
    source.model->StoredRuns().RemoveVariableOfStorage(&loose.ownValue);
    const int sourceRk4 = source.host.Simulator().UseMethod("RungeKutta4", 0.01);
    for (const double value : kValues) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << value);
        source.gain = value;

        // The XML experiment in a model file, its run specification too (the
        // value as the finish time and as Runge-Kutta 4's step).
        {
            ASSERT_TRUE(source.model->WithSimulator(false, [&](Simulator& simulator) {
                simulator.SetFinishTime(value);
                return true;
            }));
            ASSERT_TRUE(source.host.Simulator().SetMethodSetting(sourceRk4, L"stepsize", value));
            const std::string file = dir.file("m.vmx");
            ASSERT_TRUE(WriteModelFile(W(file).c_str(), L"model text", L"4.6.1.1", nullptr, 0, 0));
            source.model->SetExperimentFileName(MyString(W(file).c_str()));
            source.model->Experiment().SetDirty();
            ASSERT_EQ(ExperimentFile(*source.model).ExperimentSave(), 1);
            ParameterModel target(L"xml");
            const int targetRk4 = target.host.Simulator().UseMethod("RungeKutta4", 0.01);
            SimulationLock lock;
            ASSERT_TRUE(lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun));
            ASSERT_TRUE(ExperimentFile(*target.model).LoadExperimentXML(MyString(W(file).c_str()), 1, 1, 0));
            EXPECT_TRUE(SameBits(target.gain, value)) << "XML experiment: " << target.gain;
            const double finish =
                target.model->WithSimulator(-1.0, [](Simulator& simulator) { return simulator.GetFinishTime(); });
            EXPECT_TRUE(SameBits(finish, value)) << "XML run specification: " << finish;
            const double step = GetIntegrationMethod(targetRk4)->GetLastStepSize();
            EXPECT_TRUE(SameBits(step, value)) << "XML method settings: " << step;
        }
        // The text experiment, its run specification's lines too (the value
        // as the finish time).
        {
            const std::string file = dir.file("e.exp");
            ASSERT_TRUE(source.model->WithSimulator(false, [&](Simulator& simulator) {
                simulator.SetFinishTime(value);
                return true;
            }));
            ASSERT_EQ(ExperimentFile(*source.model).WriteExperimentText(MyString(W(file).c_str()), 3.6), 1);
            ParameterModel target(L"text");
            ASSERT_EQ(ExperimentFile(*target.model).LoadExperiment(MyString(W(file).c_str()), 1, 1, 0), 1);
            EXPECT_TRUE(SameBits(target.gain, value)) << "text experiment: " << target.gain;
            const double finish =
                target.model->WithSimulator(-1.0, [](Simulator& simulator) { return simulator.GetFinishTime(); });
            EXPECT_TRUE(SameBits(finish, value)) << "text run specification: " << finish;
        }
        // The data files, with an entry that has no variable beside it.
        for (const int text : {1, 0}) {
            SCOPED_TRACE(text ? "text data file" : "binary data file");
            const std::string file = dir.file(text ? "run.txt" : "run.bin");
            data->SetWriteAsText(text);
            data->SetWriteFileName(MyString(W(file).c_str()));
            ASSERT_EQ(data->OpenForWriting(0), 1);
            ASSERT_EQ(loose.valuePointer, nullptr);
            data->WriteOutputLine();
            data->WriteOutputLine();
            ASSERT_EQ(data->CloseOutput(), 1);

            ParameterModel reader(L"reader");
            ExportData import(reader.model.get());
            import.SetReadFileName(MyString(W(file).c_str()));
            ASSERT_EQ(import.ReadData(), 1) << "our own reader takes the file";
            const MyArray<ExportVariable*>& columns = import.GetImportVariables();
            ASSERT_EQ(columns.GetCount(), columnCount);
            const MyArray<double>& gains = columns[columnCount - 2]->values;
            const MyArray<double>& looses = columns[columnCount - 1]->values;
            ASSERT_EQ(gains.GetCount(), 2);
            ASSERT_EQ(looses.GetCount(), 2);
            EXPECT_TRUE(SameBits(gains[1], value)) << gains[1];
            EXPECT_EQ(looses[1], 0.25);

            // Created under the umask, as every file the system writes.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
        }
    }
}
