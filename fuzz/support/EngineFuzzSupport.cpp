/*
 * Builds and tears down the engine state for one fuzz input. The tables belong to the whole
 * process, so two FreshSimulator objects must not be alive together: making or destroying one
 * empties the tables under the other.
 */
#include "EngineFuzzSupport.h"

#include "FuzzSupport.h"
#include "engine/EngineExports.h"
#include "platform/log.h"
#include "platform/msgbox.h"

namespace fuzz_support {

namespace {

void ClearEngine() {
    ClearAllIntegrationMethods();
    ClearAllSimulators();
}

}  // namespace

FreshSimulator::FreshSimulator() {
    // The static initializer runs once per process; the message box hook answers at once, so no
    // input waits for a user.
    static bool quiet = [] {
        PrivateHome();
        platform::SetMessageBoxHook([](HWND, const std::wstring&, const std::wstring&, UINT) { return IDOK; });
        platform::SetLogSink([](platform::LogLevel, std::wstring_view) {});
        return true;
    }();
    (void)quiet;
    ClearEngine();
    index = CreateSimulator();
    CreateEulerMethod(index);
    CreateBackwardEulerMethod(index);
    CreateAdamsBashforth2(index);
    CreateRungeKutta2(index);
    CreateRungeKutta4(index);
    CreateRungeKutta8(index);
    CreateRungeKuttaFehlberg(index);
    CreateVodeAdams(index);
    CreateBDFMethod(index);
    CreateMeBDFiMethod(index);
    CreateGeneralizedAdamsMoulton(index);
    CreateDiscreteSystem(index, L"sampler", 0);
}

FreshSimulator::~FreshSimulator() {
    ClearEngine();
}

}  // namespace fuzz_support
