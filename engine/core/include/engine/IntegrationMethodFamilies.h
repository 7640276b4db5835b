// The four families of integration methods. Each family base holds the
// settings that all its methods share, with their defaults, and implements
// every operation except the step: the model check and initialisation of its
// kind, Advance, the remembered step size, the step-size and tolerance
// queries, and the table of its settings
// (IntegrationMethodFamiliesSettings.cpp), which the generic forms of
// IntegrationMethod read and write. A concrete method adds its step, its
// names and the rows of its own settings.
//
// Settings are stored as they are read; a fixed-step method refuses to start
// a run with a step size that is not above 0 or too small to move the time
// (CheckFixedStepSize), a variable-step method one with step sizes in use
// that would leave it without an end (CheckVariableStepSizes).
#pragma once

#include <cstdint>

#include "engine/IntegrationMethod.h"

// What both fixed-step families hold: the step size, which is also the last
// and the initial step; nothing is remembered between steps.
template <class Kind> class FixedStepFamily : public Kind {
public:
    explicit FixedStepFamily(Simulator* simulator) : Kind(simulator) {}

    void RememberState() override {}
    void SetBackRememberedState() override {}
    double GetLastStepSize() const override { return StepSize; }
    int IsFixedStep() const override { return 1; }
    double GetInitialStepSize() const override { return StepSize; }

    double StepSize = 0.01;
};

// Explicit methods with a fixed step size (Euler, Runge-Kutta 2 and 4,
// Adams-Bashforth 2).
class ExplicitFixedStep : public FixedStepFamily<ExplicitMethod> {
public:
    explicit ExplicitFixedStep(Simulator* simulator) : FixedStepFamily(simulator) {}
    // The family's settings rows.
    void CollectSettings(MethodSettingRows& rows) const override;

    // The explicit check, then the step size.
    int CheckModel() override;
    int Initialize(int majorStep, int evaluateModel) override;
    // One step of the interval's length; the step size is kept.
    void Advance(double interval) override;

    // Stores h and answers 1 when h > 0; otherwise 0, the old value kept.
    int SetStepSize(double h);
    double GetStepSize() const { return StepSize; }
    int GetAutoStepSize() const { return AutoStepSize; }
    void ClearAutoStepSize() { AutoStepSize = 0; }

    int32_t AutoStepSize = 0; // derive the step size from the run length (XML form only)
};

// What both variable-step families hold: the step-size limits, the
// tolerances and the last step, with the queries over them. Kind is the
// explicit or the implicit method base; the tolerances start at `tolerance`.
template <class Kind> class VariableStepFamily : public Kind {
public:
    VariableStepFamily(Simulator* simulator, double tolerance)
        : Kind(simulator), AbsoluteTolerance(tolerance), RelativeTolerance(tolerance) {}

    void RememberState() override { rememberedLastStepSize = lastStepSize; }
    void SetBackRememberedState() override { lastStepSize = rememberedLastStepSize; }
    // Asked for twice in every step (the run cycle's finish test).
    [[gnu::hot]] double GetLastStepSize() const override { return lastStepSize; }
    int IsFixedStep() const override { return 0; }
    double GetInitialStepSize() const override { return UseInitialStepSize == 1 ? InitialStepSize : 0.0; }
    double GetAbsoluteTolerance() const override { return AbsoluteTolerance; }
    double GetRelativeTolerance() const override { return RelativeTolerance; }
    double GetStartStepSize() const override { return GetInitialStepSize(); }
    double GetMaximumStepSize() const override { return UseMaximumStepSize == 1 ? MaximumStepSize : 0.0; }
    // The step sizes in use that a step can take: a maximum or an initial
    // step that is not above 0 sets nothing (0), as no step could be made of it.
    double MaximumStepLimit() const { return UseMaximumStepSize == 1 && MaximumStepSize > 0.0 ? MaximumStepSize : 0.0; }
    double InitialStepInUse() const { return UseInitialStepSize == 1 && InitialStepSize > 0.0 ? InitialStepSize : 0.0; }

    double AbsoluteTolerance;
    double RelativeTolerance;
    double rememberedLastStepSize = 0.0;
    double InitialStepSize = 0.001;
    double MaximumStepSize = 1.0;
    double lastStepSize = 0.0; // time after the last step minus the time before it
    int32_t UseInitialStepSize = 0;
    int32_t UseMaximumStepSize = 0;
};

// Explicit methods with a variable step size (Runge-Kutta-Fehlberg,
// Runge-Kutta 8, Vode Adams).
class ExplicitVariableStep : public VariableStepFamily<ExplicitMethod> {
public:
    explicit ExplicitVariableStep(Simulator* simulator) : VariableStepFamily(simulator, 1e-6) {}
    // The family's settings rows.
    void CollectSettings(MethodSettingRows& rows) const override;

    int CheckModel() override;
    int Initialize(int majorStep, int evaluateModel) override;
    // The step routine up to the current time + interval, then the method is
    // set up there without a model evaluation.
    void Advance(double interval) override;
};

// Implicit methods with a fixed step size (Backward Euler).
class ImplicitFixedStep : public FixedStepFamily<ImplicitMethod> {
public:
    explicit ImplicitFixedStep(Simulator* simulator) : FixedStepFamily(simulator) {}
    // The family's settings rows.
    void CollectSettings(MethodSettingRows& rows) const override;

    // Refuses only a step size that is not above 0.
    int CheckModel() override { return CheckFixedStepSize(StepSize); }
    int Initialize(int, int) override { return 1; }
    void Advance(double interval) override;
    double GetAbsoluteTolerance() const override { return AbsoluteTolerance; }
    double GetRelativeTolerance() const override { return RelativeTolerance; }

    double AbsoluteTolerance = 1e-5;
    double RelativeTolerance = 1e-5;
    double AlgebraicAbsoluteTolerance = 1e-5;
    double AlgebraicRelativeTolerance = 1e-5;
};

// Implicit methods with a variable step size (BDF, modified BDF, generalised
// Adams-Moulton).
class ImplicitVariableStep : public VariableStepFamily<ImplicitMethod> {
public:
    explicit ImplicitVariableStep(Simulator* simulator) : VariableStepFamily(simulator, 1e-5) {}
    // The family's settings rows, with the tolerances of algebraic loops.
    void CollectSettings(MethodSettingRows& rows) const override;

    int CheckModel() override { return 1; }
    int Initialize(int, int) override { return 1; }
    // The step routine up to the current time + interval.
    void Advance(double interval) override;

    double AlgebraicAbsoluteTolerance = 1e-5;
    double AlgebraicRelativeTolerance = 1e-5;
};
