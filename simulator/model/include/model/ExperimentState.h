// What a model keeps of its experiment between loads and saves
// (experiments/ExperimentFile.h reads and writes it). Changed under the
// simulation lock; the flags are atomics that other threads also read.
#pragma once

#include <atomic>
#include <memory>
#include <algorithm>
#include <vector>

#include "foundation/MyArray.h"
#include "foundation/ModelFiles.h"
#include "foundation/XMLDocument.h"

class LinearizationInfoObject;
class PSDAnalysis;

struct ExperimentState {
    // The experiments of the model file read last (owned) with the current
    // one's index (-1 for none), and the document they were read from, kept
    // for later loads of that file, with its name.
    MyDeepDeleteArray<ExperimentEntry*> entries;
    int currentEntry = -1;
    std::unique_ptr<XMLDocument> document;
    MyString documentFile;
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

    // The experiment has changed (plots included).
    void SetDirty() {
        changed.store(1);
        plotSettingsChanged.store(1);
        regenerate.store(1);
    }
    // The experiment has changed, its plots not.
    void SetChanged() { changed.store(1); }
    // The dirty flag, which decides whether the user is asked to save: 1
    // after any change of settings, plots or values.
    int IsDirty() const { return changed.load() ? 1 : 0; }
    void SetNotDirty() { changed.store(0); }
    int GetChanged() const { return changed.load(); }
    int GetPlotSettingsChanged() const { return plotSettingsChanged.load(); }
    int GetRegenerate() const { return regenerate.load(); }
    const std::vector<int>& GetPreviousGLPlotIds() const { return previousGLPlotIds; }
    int GetEntryCount() const { return entries.GetCount(); }
    const ExperimentEntry* GetEntry(int n) const { return n >= 0 && n < entries.GetCount() ? entries[n] : nullptr; }
    int GetCurrentEntry() const { return currentEntry; }
    void SetConversionMode(int on) { conversionMode.store(on ? 1 : 0); }
    int GetConversionMode() const { return conversionMode.load(); }
    int GetFrequencyResponseCount() const { return static_cast<int>(frequencyResponses.size()); }
    // The n-th frequency response of the model's own list; null outside it.
    LinearizationInfoObject* GetFrequencyResponse(int n) const {
        return n >= 0 && n < GetFrequencyResponseCount() ? frequencyResponses[static_cast<size_t>(n)] : nullptr;
    }
    // Takes a registered record into the model's list, and lets one go from
    // it (the caller deletes it).
    void AddFrequencyResponse(LinearizationInfoObject* info) {
        if (info) frequencyResponses.push_back(info);
    }
    void ForgetFrequencyResponse(LinearizationInfoObject* info) { std::erase(frequencyResponses, info); }
};
