// The run lists of a saved experiment, ordered by the simulator's vectors:
// a model whose states, rates and initial values are declared out of their
// storage order (two states on one address, one on no vector) saves the
// text kept beside this test (written by the save before its searches went
// through indexes), byte for byte, and saving it again gives the same text.

#include <gtest/gtest.h>

#include <string>

#include "experiments/ExperimentFile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "platform/text.h"
#include "testing/TempDir.h"
#include "testing/TestData.h"

namespace {

class OrderedListsModel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Valid());
        ASSERT_TRUE(host.Simulator().Allocate(6, 0, 0, 0));
        model = GetModelFromIndex(host.Index());
        ASSERT_TRUE(model);
        ModelVariables& variables = model->Variables();
        variables.FetchSimulatorVectors();
        double* states = variables.GetVectorBase(kVectorIndependentStates);
        double* rates = variables.GetVectorBase(kVectorIndependentRates);
        double* initials = variables.GetVectorBase(kVectorInitialStates);
        ASSERT_TRUE(states && rates && initials);
        for (int i = 0; i < 6; ++i) {
            states[i] = 0.5 + i;
            rates[i] = -1.0 / (1 + i);
            initials[i] = 1.0 / 3.0 * i;
        }
        // Declared last to first, the fourth twice over one address, one
        // state on its own storage.
        for (int i : {5, 4, 3, 2, 1, 0}) {
            const std::wstring name = L"part" + std::to_wstring(i);
            Declare((name + L"\\x").c_str(), 's', states + i);
            Declare((name + L"\\v").c_str(), 'R', rates + i);
            Declare((name + L"\\x0").c_str(), 'I', initials + i);
        }
        Declare(L"part3\\alias of x", 's', states + 3);
        Declare(L"loose", 's', &loose);
        Declare(L"gain", 'P', &gain);
    }

    void Declare(const wchar_t* name, char letter, double* storage) {
        model->Variables().AddVariable(MyString(name), letter, kArithmeticReal, 0, storage, MyString(L""), MyString(L""));
    }

    std::string Save() {
        SimulationLock lock;
        lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
        MyString out;
        int depth = 0;
        ExperimentFile(*model).WriteVariableListsXML(out, depth, true);
        return platform::WideToUtf8(out.Text());
    }

    host::HostModel host{L"ordered"};
    ModelHolder model;
    double loose = 7.0;
    double gain = 0.1;
};

TEST_F(OrderedListsModel, SavesTheKeptTextAgainAndAgain) {
    const std::string saved = Save();
    EXPECT_EQ(saved, testing_support::ReadFileBytes(testing_support::TestDataFile(__FILE__, "ordered_lists.xml")));
    EXPECT_EQ(Save(), saved);
}

}  // namespace
