// The settings of a model's multiple run: what kind of multiple run it is
// and how each of its simulations is run and judged.
#pragma once

#include "platform/export.h"

class Model;

class VELTRA_EXPORT MulrunSettings {
public:
    explicit MulrunSettings(Model* model) : model(model) {}
    virtual ~MulrunSettings() = default;
    MulrunSettings(const MulrunSettings&) = delete;
    MulrunSettings& operator=(const MulrunSettings&) = delete;

    // The model whose variables the multiple run varies; not owned.
    Model* model;
    // The kind of multiple run (0 "MultipleRun", 1 "Optimization", 2
    // "CurveFit", 3 "MonteCarlo", 4 "DLL", 5 "Sensitivity", 6
    // "SingleParameterTolerance", 7 "MultipleParameterTolerance", 8
    // "Allocation", 9 "ToleranceMonteCarlo", 10 "ToleranceVarianceAnalysis").
    int RunType = 0;
    // How a run's result becomes its criterion: 0 its end value; 1 to 4
    // accumulated at every output point of the run.
    int ResultVarUsage = 0;
    // 1: a run's output points are stored and drawn while it goes.
    int DrawDuringSimulation = 1;
};
