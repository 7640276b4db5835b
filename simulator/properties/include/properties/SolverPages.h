// The pages of the solvers that run beside the integration method: the
// tolerance of the algebraic-loop iteration and that of the constraint
// solver. Each holds one tolerance, bound as the method pages are; neither
// limits it (the solver reports an unusable one when a run starts). The run
// properties put the tolerance in before the sheet is shown and read it after
// it was confirmed.
#pragma once

#include "platform/export.h"
#include "properties/SettingsPage.h"

class VELTRA_EXPORT CAlgSolverPage : public CSettingsPage {
public:
    enum { IDD = 180 };
    static constexpr int kTolerance = 1421;
    static constexpr int kToleranceSpin = 1474;
    static constexpr int kHelpButton = 1023;
    // The key of its value: the simulator's run setting.
    static constexpr const wchar_t* kKey = L"AlgebraicTolerance";

    CAlgSolverPage();
    double GetTolerance() const { return GetValue(kKey); }
    void SetTolerance(double value) { SetValue(kKey, value); }
};

class VELTRA_EXPORT CConstraintSolverPage : public CSettingsPage {
public:
    enum { IDD = 177 };
    static constexpr int kTolerance = 1421;
    static constexpr int kHelpButton = 1023; // hidden, without an action
    static constexpr const wchar_t* kKey = L"ConstraintSolverTolerance";

    CConstraintSolverPage();
    double GetTolerance() const { return GetValue(kKey); }
    void SetTolerance(double value) { SetValue(kKey, value); }
};
