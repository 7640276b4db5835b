// Step responses simulated by the linear system model's own engine
// simulator, against the values of scipy.signal.step and dstep that
// data/make_reference.py stores; the variables of the step-response model,
// rebuilds, refused builds, the simulator's end with the model, and a host
// thread and a plot window thread working on one model at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "LinearModelTestSupport.h"
#include "ReferenceTypes.h"
#include "engine/EngineExports.h"
#include "platform/timing.h"

namespace {

#include "data/reference_values.inc"

using linear_test::LinearModelHost;

// A model whose Plant holds the reference's system, its step response plot
// bound so that the plot manager keeps the response.
struct StepModel {
    explicit StepModel(const StepResponseReference& ref) : host(1) {
        if (!host.Valid()) return;
        LinearSubSystem& plant = *host->GetSubSystem(Plant);
        LinearSystem& system = *plant.GetSystem();
        const int order = static_cast<int>(ref.den.size()) - 1;
        if (!system.SetTransferPolynoms(ref.num.data(), ref.den.data(), order)) return;
        system.SetDeadTime(ref.deadTime);
        // A discrete reference is the Tustin image of its continuous system.
        if (ref.sampleTime > 0.0 && (!plant.SetSampleTime(ref.sampleTime, Tustin) || !plant.IsDiscrete())) return;
        LinearSystemModel::OperationLock lock(*host);
        plant.SetStepResponsePlot(host.MakeStepResponsePlot());
        PlotManagerCreateNewRun(host.Plots());
        ok = plant.GetStepResponsePlot() != nullptr;
    }
    bool Run(int method, double endTime) {
        return host->BuildStepResponseModel(host->GetSubSystem(Plant), method) == 1 &&
               host->RunStepResponse(endTime) != 0;
    }
    std::vector<double> Stored(CurveVariable variable) {
        std::vector<double> values;
        host->Scripting().GetStoredValues(host->GetSubSystem(Plant)->VariableName(variable), values);
        return values;
    }

    LinearModelHost host;
    bool ok = false;
};

void PrintTo(const StepResponseReference& ref, std::ostream* out) { *out << ref.name; }

class StepResponseTest : public ::testing::TestWithParam<StepResponseReference> {
protected:
    void SetUp() override { linear_test::ForgetLinearSystemOptions(); }
};

TEST_P(StepResponseTest, EqualsScipy) {
    const StepResponseReference& ref = GetParam();
    StepModel m(ref);
    ASSERT_TRUE(m.ok);
    ASSERT_TRUE(m.Run(0, ref.endTime)) << "BDF";
    const std::vector<double> times = m.Stored(CurveVariable::StepResponseTime);
    const std::vector<double> ys = m.Stored(CurveVariable::StepResponse);
    ASSERT_EQ(times.size(), ys.size());
    ASSERT_GE(times.size(), 3u);
    size_t checked = 0;
    if (ref.sampleTime > 0.0) {
        // The response holds each sample's value until the next sample; a
        // point at a sample time holds the value before or after the
        // update. The time axis is the simulation time; every sample's value
        // shows.
        std::vector<bool> seen(ref.values.size(), false);
        for (size_t i = 0; i < times.size(); ++i) {
            const double position = times[i] / ref.sampleTime;
            const int sample = static_cast<int>(std::floor(position + 1e-9));
            ASSERT_GE(sample, 0) << ref.name;
            ASSERT_LT(sample, static_cast<int>(ref.values.size())) << ref.name;
            const bool atSample = std::fabs(position - sample) < 1e-9;
            const bool after = std::fabs(ys[i] - ref.values[sample]) <= 1e-12;
            const bool before = atSample && sample > 0 && std::fabs(ys[i] - ref.values[sample - 1]) <= 1e-12;
            EXPECT_TRUE(after || before) << ref.name << " at t = " << times[i] << ": " << ys[i];
            if (after) seen[sample] = true;
        }
        for (size_t k = 0; k < seen.size(); ++k) {
            EXPECT_TRUE(seen[k]) << ref.name << ": sample " << k;
            checked += seen[k] ? 1 : 0;
        }
        EXPECT_NEAR(times.back(), ref.endTime, 1e-9) << ref.name;
    } else {
        if (ref.deadTime > 0.0) {
            // The response starts at the origin; the simulated points follow
            // from the dead time on.
            EXPECT_EQ(times[0], 0.0);
            EXPECT_EQ(ys[0], 0.0);
            EXPECT_NEAR(times[1], ref.deadTime, 1e-12);
        }
        for (size_t i = ref.deadTime > 0.0 ? 1 : 0; i < times.size(); ++i) {
            EXPECT_NEAR(ys[i], linear_test::StepReferenceAt(ref, times[i] - ref.deadTime), 1e-4) << ref.name << " at t = " << times[i];
            ++checked;
        }
        EXPECT_NEAR(times.back(), ref.endTime + ref.deadTime, 1e-9) << ref.name;
    }
    EXPECT_GT(checked, 2u);
}

INSTANTIATE_TEST_SUITE_P(Systems, StepResponseTest, ::testing::ValuesIn(kStepResponses),
                         [](const ::testing::TestParamInfo<StepResponseReference>& info) {
                             return std::string(info.param.name);
                         });

const StepResponseReference& Reference(const char* name) {
    for (const StepResponseReference& ref : kStepResponses) {
        if (std::string(ref.name) == name) return ref;
    }
    return kStepResponses[0];
}

TEST(StepResponseModel, VariablesOfTheBuild) {
    linear_test::ForgetLinearSystemOptions();
    // A pure gain: no state variables at all, D the first parameter.
    StepModel gain(Reference("pure_gain"));
    ASSERT_TRUE(gain.ok);
    ASSERT_EQ(gain.host->BuildStepResponseModel(gain.host->GetSubSystem(Plant), 0), 1);
    for (const wchar_t* missing : {L"x_init[1]", L"A[1,1]", L"B[1]", L"C[1]", L"x[1]", L"xdot[1]", L"nextx[1]"})
        EXPECT_EQ(gain.host->Variables().FindVariable(MyString(missing), nullptr, nullptr, 0), nullptr) << missing;
    Variable* d = gain.host->Variables().FindVariable(MyString(L"D"), nullptr, nullptr, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetIndex(), 0);
    EXPECT_EQ(*d->GetValueStorage(), 0.5);
    MyString timeName;
    timeName.Format(L"%s time", gain.host->GetSubSystem(Plant)->GetName().GetString());
    EXPECT_NE(gain.host->Variables().FindVariable(timeName, nullptr, nullptr, 0), nullptr)
        << "the model's time variable under the subsystem's name";

    // A discrete system of order 2: its rates are the next states.
    StepModel discrete(Reference("discrete_second_order"));
    ASSERT_TRUE(discrete.ok);
    ASSERT_EQ(discrete.host->BuildStepResponseModel(discrete.host->GetSubSystem(Plant), 0), 1);
    for (const wchar_t* name : {L"x_init[2]", L"A[2,2]", L"B[2]", L"C[2]", L"x[2]", L"nextx[2]", L"u", L"DeadTime"})
        EXPECT_NE(discrete.host->Variables().FindVariable(MyString(name), nullptr, nullptr, 0), nullptr) << name;
    EXPECT_EQ(discrete.host->Variables().FindVariable(MyString(L"xdot[1]"), nullptr, nullptr, 0), nullptr);
    const int first = discrete.host->GetDiscreteSystemIndex();
    EXPECT_GE(first, 0);
    // The parameters act on the matrices: A[1,1] is the model's element.
    Variable* a11 = discrete.host->Variables().FindVariable(MyString(L"A[1,1]"), nullptr, nullptr, 0);
    ASSERT_NE(a11, nullptr);
    EXPECT_EQ(*a11->GetValueStorage(), discrete.host->GetSubSystem(Plant)->GetSystem()->GetA()->values[0]);

    // Built again with another method: one discrete system, the same
    // variables once.
    ASSERT_EQ(discrete.host->BuildStepResponseModel(discrete.host->GetSubSystem(Plant), 2), 1);
    EXPECT_GE(discrete.host->GetDiscreteSystemIndex(), 0);
    EXPECT_EQ(GetNrDiscreteSystems(discrete.host->GetSimulatorIndex()), 1);
    EXPECT_EQ(discrete.host->Variables().GetVariableList(kListParameters).GetCount(), 4 + 2 + 2 + 1 + 1);
}

TEST(StepResponseModel, RefusedBuildsAndTheSimulatorsEnd) {
    linear_test::ForgetLinearSystemOptions();
    StepModel m(Reference("first_order"));
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.host->BuildStepResponseModel(nullptr, 0), 0);
    ASSERT_TRUE(m.Run(0, 1.0));
    const int simulator = m.host->GetSimulatorIndex();
    ASSERT_GE(simulator, 0);
    const std::wstring bdf = GetIntegrationMethodName(simulator);
    EXPECT_FALSE(bdf.empty());
    // Index 10: the simulator stays without instructions and method.
    EXPECT_EQ(m.host->BuildStepResponseModel(m.host->GetSubSystem(Plant), 10), 0);
    EXPECT_STREQ(GetIntegrationMethodName(simulator), L"");
    // Every method of the table builds and runs 1/(s + 1).
    for (int method = 0; method <= 9; ++method) {
        ASSERT_EQ(m.host->BuildStepResponseModel(m.host->GetSubSystem(Plant), method), 1) << method;
        PlotManagerCreateNewRun(m.host.Plots());
        EXPECT_NE(m.host->RunStepResponse(2.0), 0) << method;
        const std::vector<double> ys = m.Stored(CurveVariable::StepResponse);
        ASSERT_FALSE(ys.empty()) << method;
        EXPECT_NEAR(ys.back(), 1.0 - std::exp(-2.0), 2e-3) << method;
    }
    // The model's end clears its simulator and methods.
    m.host.Release();
    EXPECT_EQ(GetIntegrationMethodName(simulator), nullptr);
}

// A host thread rebuilds and runs step responses and changes the sampling
// while a plot window's thread switches options, the selection and the
// plot bindings: the model stays whole and its last response is right.
TEST(StepResponseModel, HostAndPlotWindowThreadsAtOnce) {
    linear_test::ForgetLinearSystemOptions();
    LinearModelHost design(0);
    ASSERT_TRUE(design.Valid());
    const double num[] = {0.0, 1.0}, den[] = {1.0, 1.0};
    for (int role = 0; role < 4; ++role)
        ASSERT_EQ(design->GetSubSystem(role)->GetSystem()->SetTransferPolynoms(num, den, 1), 1);
    std::atomic<bool> stop{false};
    std::atomic<int> runs{0}, windowSteps{0};
    std::thread host([&] {
        while (!stop.load()) {
            LinearSubSystem* plant = design->GetSubSystem(Plant);
            if (design->BuildStepResponseModel(plant, 0) == 1 && design->RunStepResponse(1.0) != 0) runs.fetch_add(1);
            design->SetSampleTimeOfAll(0.0, Tustin);
        }
    });
    std::thread window([&] {
        int i = 0;
        while (!stop.load()) {
            design->SetUseDecibels(i % 2);
            design->SetCalculateRootLocus(i % 2);
            design->SetSelectedSubSystem(i % 3 == 0 ? kNoSubSystem : Plant);
            design->GetCalculateRootLocus();
            // The plot window changes the plot manager under the locks.
            int panel = -1;
            {
                LinearSystemModel::OperationLock lock(*design);
                if (lock.Held()) {
                    LinearSubSystem* subSystem = design->GetSubSystem(i % 4);
                    subSystem->SetStepResponsePlot(design.MakeStepResponsePlot());
                    subSystem->SetBodePlot(design.MakeBodePlot());
                    panel = PlotManagerCreatePlotPanelWithPlot(design.Plots(), kBodePlotType);
                }
            }
            design->DeletePlotPanel(panel);
            ++i;
            windowSteps.fetch_add(1);
        }
    });
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < 1000) ::Sleep(20);
    stop.store(true);
    host.join();
    window.join();
    EXPECT_GT(runs.load(), 0);
    EXPECT_GT(windowSteps.load(), 0);

    // Afterwards the model still gives the right response.
    design->SetSelectedSubSystem(Plant);
    {
        LinearSystemModel::OperationLock lock(*design);
        design->GetSubSystem(Plant)->SetStepResponsePlot(design.MakeStepResponsePlot());
    }
    PlotManagerCreateNewRun(design.Plots());
    ASSERT_EQ(design->BuildStepResponseModel(design->GetSubSystem(Plant), 0), 1);
    ASSERT_NE(design->RunStepResponse(1.0), 0);
    std::vector<double> ys;
    ASSERT_TRUE(design->Scripting().GetStoredValues(design->GetSubSystem(Plant)->VariableName(CurveVariable::StepResponse), ys));
    ASSERT_FALSE(ys.empty());
    EXPECT_NEAR(ys.back(), 1.0 - std::exp(-1.0), 1e-4);
}

}  // namespace
