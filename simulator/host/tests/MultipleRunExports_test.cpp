// The multiple-run result exports on a model of the table: the statistics
// of recorded runs against Python's statistics module, the names, the
// optimum, and a model without multiple run.

#include <gtest/gtest.h>

#include <memory>

#include "host/FakeRunModel.h"
#include "host/ModelTable.h"
#include "host/MultipleRunExports.h"
#include "multirun/MulrunSettings.h"
#include "multirun/MultipleRun.h"
#include "testing/TestData.h"

namespace {

double Stored(const std::string& name) {
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "multirun_statistics.txt"));
    auto found = rows.find(name);
    return found == rows.end() || found->second.empty() || found->second.front().empty() ? -1e300
                                                                                          : found->second.front()[0];
}

// A fake model in the table with five runs recorded: the results and the
// values of k the runs had (multirun_statistics.py).
class MultipleRunExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(model->declared);
        index = AppendModel(model);
        ASSERT_GE(index, 0);
        CMultipleRun& run = *model->GetMultipleRun();
        MulrunSettings& settings = *run.GetSettings();
        settings.SetResultVariableName(MyString(L"y"));
        int row = 0, column = 0;
        Variable* k = model->Variables().FindParameter(MyString(L"k"), &row, &column, 0);
        ASSERT_NE(k, nullptr);
        varied = new MulrunVar(k, MyString(L"k"), row, column);
        varied->SetRange(10.0, 55.0);
        settings.AddVariable(varied);
        const double results[] = {3.0, 1.0, 1.0, 5.0, 2.5};
        const double values[] = {10.0, 20.0, 30.0, 40.0, 55.0};
        for (int i = 0; i < 5; ++i) {
            model->k = values[i];
            varied->RecordCurrentValue();
            run.SetCriterion(results[i]);
            run.StoreCriterion();
        }
    }
    void TearDown() override { RemoveModel(index, model.get()); }

    std::shared_ptr<host::FakeRunModel> model = host::MakeFakeRunModel();
    MulrunVar* varied = nullptr;
    int index = -1;
};

TEST_F(MultipleRunExports, MeanAndDeviationEqualPythonsStatistics) {
    EXPECT_NEAR(GetMulrunMeanResultVariableValue(index), Stored("results_mean"), 1e-12);
    EXPECT_NEAR(GetMulrunDeviationResultVariableValue(index), Stored("results_stdev"), 1e-12);
    EXPECT_NEAR(GetNthMulrunMeanResultParameterValue(index, 0), Stored("k_mean"), 1e-12);
    EXPECT_NEAR(GetNthMulrunDeviationResultParameterValue(index, 0), Stored("k_stdev"), 1e-12);
}

TEST_F(MultipleRunExports, ExtremesAndTheOptimumGiveTheFirstRunOfTheirValue) {
    EXPECT_EQ(GetMulrunType(index), 0);
    EXPECT_EQ(GetMulrunMinResultVariableValue(index), 1.0);
    EXPECT_EQ(GetNthMulrunMinResultParameterValue(index, 0), 20.0);
    EXPECT_EQ(GetMulrunMaxResultVariableValue(index), 5.0);
    EXPECT_EQ(GetNthMulrunMaxResultParameterValue(index, 0), 40.0);
    EXPECT_EQ(GetMulrunOptimumResultVariableValue(index), 1.0) << "the run minimises";
    EXPECT_EQ(GetNthMulrunOptimumResultParameterValue(index, 0), 20.0);
    ASSERT_NE(GetNthMulrunParameter(index, 0), nullptr);
    EXPECT_STREQ(GetNthMulrunParameter(index, 0), L"k");
    EXPECT_EQ(GetNthMulrunParameter(index, 1), nullptr) << "n equal to the parameter count";
    ASSERT_NE(GetMulrunResultVariable(index), nullptr);
    EXPECT_STREQ(GetMulrunResultVariable(index), L"y");
    EXPECT_EQ(GetNthMulrunMeanResultParameterValue(index, 1), 0.0);
}

TEST(MultipleRunExportsWithoutRun, AModelWithoutMultipleRunGivesMinusOneAndZeros) {
    auto model = host::MakeFakeRunModel();
    model->SetMultipleRun(nullptr);
    const int index = AppendModel(model);
    ASSERT_GE(index, 0);
    EXPECT_EQ(GetMulrunType(index), -1);
    EXPECT_EQ(GetMulrunResultVariable(index), nullptr);
    EXPECT_EQ(GetMulrunMeanResultVariableValue(index), 0.0);
    EXPECT_EQ(GetNthMulrunDeviationResultParameterValue(index, 0), 0.0);
    EXPECT_EQ(GetNthMulrunParameter(index, 0), nullptr);
    EXPECT_EQ(ModelSimulationIsBusy(index), 0);
    EXPECT_EQ(GetNthD3DPlotId(-5), -1);
    RemoveModel(index, model.get());
}

}  // namespace
