// What a model keeps of its experiment between loads and saves
// (experiments/ExperimentFile.h reads and writes it). Changed under the
// simulation lock; the flags are atomics that other threads also read.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLDocument.h"

class LinearizationInfoObject;
class PSDAnalysis;

struct ExperimentState {
    // The experiments of the model file read last (owned) with the current
    // one's index (-1 for none), and the document they were read from, kept
    // for later loads.
    MyDeepDeleteArray<ExperimentEntry*> entries;
    int currentEntry = -1;
    std::unique_ptr<XMLDocument> document;
    // Set by every change of the experiment: a save then writes its XML anew.
    std::atomic<int> regenerate{0};
    // The dirty flags: any change of settings, plots or values; the plots'.
    std::atomic<int> changed{0};
    std::atomic<int> plotSettingsChanged{0};
    // The ids of the 3D animation plots (GL and legacy) there were before
    // the last load.
    std::vector<int> previousGLPlotIds;
    std::vector<int> previousD3DPlotIds;
    // The conversion of older models creates the parameters and initial
    // values that an experiment names and the model lacks.
    std::atomic<int> conversionMode{0};
    // The frequency-response settings and the power-spectral-density
    // analysis, made and deleted through ModelServices.
    std::vector<LinearizationInfoObject*> frequencyResponses;
    PSDAnalysis* psdAnalysis = nullptr;
};
