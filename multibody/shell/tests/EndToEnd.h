// What the end-to-end tests of generated submodels share: a model
// generated into the evaluator, the evaluated submodel integrated with the
// engine's RKF45, and a body's mass data.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "engine/Rkf45.h"
#include "multibody/InertiaData.h"
#include "testing/TarskEvaluator.h"

namespace shell_test {

using testing_support::TarskEvaluator;
using testing_support::TarskMatrix;

// Integrates the evaluated submodel with the engine's RKF45 (relerr 1e-10)
// to each time in turn; at each the values, given to check.
inline void Integrate(TarskEvaluator& evaluator, std::vector<double>& y, const std::vector<double>& times,
               const std::function<void(double, const std::map<std::string, TarskMatrix>&)>& check,
               const std::map<std::string, TarskMatrix>& inputs = {}) {
    struct Context {
        TarskEvaluator* evaluator;
        const std::map<std::string, TarskMatrix>* inputs;
        std::string error;
    } context{&evaluator, &inputs, ""};
    const Rkf45Derivative derivative = [](void* c, double*, double* state, double* yp) {
        auto* context = static_cast<Context*>(c);
        const std::vector<double> states(state, state + context->evaluator->StateCount());
        std::vector<double> rates;
        if (!context->evaluator->Rates(*context->inputs, states, &rates, nullptr, &context->error))
            rates.assign(states.size(), 0);
        std::copy(rates.begin(), rates.end(), yp);
        return 0;
    };
    std::vector<double> work(6 * y.size() + 3);
    std::vector<int> iwork(5);
    const int neqn = static_cast<int>(y.size());
    double t = 0, relerr = 1e-10;
    const double abserr = 1e-12;
    int iflag = 1;
    for (double tout : times) {
        do {
            Rkf45(derivative, &context, &neqn, y.data(), &t, &tout, &relerr, &abserr, &iflag, work.data(), iwork.data());
        } while (iflag == 4);
        ASSERT_EQ(iflag, 2) << "at t " << t;
        ASSERT_TRUE(context.error.empty()) << context.error;
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> values;
        std::string error;
        ASSERT_TRUE(evaluator.Rates(inputs, y, &rates, &values, &error)) << error;
        check(tout, values);
    }
}

// The fixture's model checked and generated for the target into the
// evaluator; the states' places by the names their statements assign.
inline ::testing::AssertionResult GenerateInto(shell_test::EditorFixture& f, double version, TarskEvaluator& evaluator,
                                        std::map<std::string, int>* places) {
    if (!f.editor.CheckModel()) return ::testing::AssertionFailure() << "check: " << platform::WideToUtf8(f.LastError());
    MyString generated;
    if (!f.editor.GenerateModelText(MyString(L"Model"), MyString(L""), MyString(L""), generated, version))
        return ::testing::AssertionFailure() << "generation: " << platform::WideToUtf8(f.LastError());
    std::string error;
    if (!evaluator.Parse(platform::WideToUtf8(generated.Text()), &error)) return ::testing::AssertionFailure() << error;
    for (int at = 0; const TarskEvaluator::State& state : evaluator.States()) {
        (*places)[state.target] = at;
        at += state.rows * state.columns;
    }
    return ::testing::AssertionSuccess();
}

// The mass data of a body: mass, principal moments, centre of mass in the
// body's frame and the principal axes' Bryant angles.
inline void SetMass(Body3D* body, double mass, const double (&moments)[3], const double (&com)[3],
             const double (&axes)[3] = {0, 0, 0}) {
    InertiaData inertia;
    body->GetInertiaData(inertia);
    inertia.Mass = mass;
    inertia.Ixx = moments[0];
    inertia.Iyy = moments[1];
    inertia.Izz = moments[2];
    inertia.COMInReference = 0;
    inertia.position.Set(com[0], com[1], com[2]);
    inertia.orientation.SetOrientationType(1);
    inertia.orientation.GetAngles().Set(axes[0], axes[1], axes[2]);
    inertia.orientation.ComputeMatrix();
    body->SetInertiaData(inertia);
}

}  // namespace shell_test
