// The bridge as the simulator library finds it, beside Dravik.so: the
// link's matrix exports round-trip a matrix through Octave, and a model run
// moves a value to Octave and back through its MATLAB instructions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHome.h"
#include "app/MatlabLink.h"
#include "host/ModelFile.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/ModelVariables.h"
#include "platform/text.h"
#include "testing/TempDir.h"

namespace {

class BridgeBesideTheLibrary : public ::testing::Test {
protected:
    void SetUp() override { orbic_test::GiveEnginesATemporaryHome(); }
};

// The values of a model variable, row by row.
std::vector<double> ValuesOf(int index, const wchar_t* name, size_t count) {
    auto model = GetModelFromIndex(index);
    Variable* variable = model ? model->Variables().FindVariable(MyString(name), nullptr, nullptr, 1) : nullptr;
    if (!variable || !variable->GetValueStorage()) return {};
    return std::vector<double>(variable->GetValueStorage(), variable->GetValueStorage() + count);
}

}  // namespace

TEST_F(BridgeBesideTheLibrary, TheLinksMatrixExportsRoundTripAMatrix) {
    const double sent[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(MatlabSendMatrixToMatlab(L"linked", sent, 2, 3), 1);
    EXPECT_EQ(MatlabIsMatlabConnected(), 1);
    double back[6] = {};
    int rows = 2, cols = 3;
    ASSERT_EQ(MatlabGetMatrixFromMatlab(L"linked", back, &rows, &cols), 1);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(std::vector<double>(back, back + 6), std::vector<double>(sent, sent + 6));
    const wchar_t* element = MatlabRequest(L"linked(2,1)");
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element, L"ans = 4\n");
    // A buffer with room for the matrix reads it, whatever size it names;
    // one without room is refused.
    rows = 3;
    cols = 3;
    double larger[9] = {};
    EXPECT_EQ(MatlabGetMatrixFromMatlab(L"linked", larger, &rows, &cols), 1);
    rows = 1;
    cols = 2;
    EXPECT_EQ(MatlabGetMatrixFromMatlab(L"linked", larger, &rows, &cols), 0);
}

TEST_F(BridgeBesideTheLibrary, AModelRunMovesAValueToOctaveAndBack) {
    const std::string file =
        "<?xml version=\"1.0\"?><Document><Model><CompiledModel><Variables>"
        "<IndependentStates><Variable><Name>x</Name></Variable></IndependentStates>"
        "<IndependentRates><Variable><Name>dx</Name></Variable></IndependentRates>"
        "<Parameters><Variable><Name>a</Name><Value>-1</Value></Variable>"
        "<Variable><Name>in</Name><Rows>2</Rows><Columns>2</Columns><Value>1 2 3 4</Value></Variable></Parameters>"
        "<Variables><Variable><Name>out</Name><Rows>2</Rows><Columns>2</Columns></Variable></Variables>"
        "</Variables><ContinuousSystem><DynamicBlock>\n"
        "mul R0 P0 s0\n"
        "toMatlab P1 \"fromModel\"\n"
        "doMatlab \"toModel = transpose (fromModel) * 10 + 1;\"\n"
        "fromMatlab V4 \"toModel\"\n"
        "</DynamicBlock></ContinuousSystem></CompiledModel></Model>"
        "<Experiments><DefaultExperiment>E</DefaultExperiment><Experiment><Name>E</Name><ExpData><RunSpecs>"
        "<SimulatorSettings><StartTime>0</StartTime><FinishTime>0.03</FinishTime></SimulatorSettings>"
        "<IntegrationMethods><IntegrationMethod><Name>RungeKutta4</Name><StepSize>0.01</StepSize>"
        "<AutoStepSize>false</AutoStepSize></IntegrationMethod><SelectedIntegrationMethod>0"
        "</SelectedIntegrationMethod></IntegrationMethods></RunSpecs></ExpData></Experiment></Experiments>"
        "</Document>";
    // The model's built-in variables come first (time and three of the
    // simulator's): "out" is V4.
    testing_support::TempDir dir;
    std::wstring error;
    auto loaded = host::LoadModelFile(platform::Utf8ToWide(dir.write("matlab.vmx", file)), error);
    ASSERT_TRUE(loaded) << platform::WideToUtf8(error);
    ASSERT_EQ(loaded->Host().Run(240000), 0) << platform::WideToUtf8(loaded->Host().Simulator().LastError());
    EXPECT_EQ(ValuesOf(loaded->Index(), L"out", 4), (std::vector<double>{11, 31, 21, 41}));
    EXPECT_NEAR(loaded->Host().Simulator().Time(), 0.03, 1e-9);
    // Every evaluation ran the three instructions without an error.
    EXPECT_TRUE(loaded->Host().WaitForLogLine(L"0 errors")) << "the run reported an error";
}
