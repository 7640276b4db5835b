// A model's settings: those of the application profile read at
// construction (real time, the variables shown, the progress interval, the
// curves distributed at the end), those of the model properties' section
// "VazOviProps", and the scripting server's settings with the server's
// start. The model holds one (Model::Settings).
//
// The profile's settings are written on the host's thread before the model
// is shared; the atomics are also changed later, under the simulation lock.
#pragma once

#include <atomic>
#include <memory>

#include "platform/export.h"

class Model;
class xrlStruct;

class VELTRA_EXPORT ModelSettings {
public:
    explicit ModelSettings(Model& model);
    ~ModelSettings();
    ModelSettings(const ModelSettings&) = delete;
    ModelSettings& operator=(const ModelSettings&) = delete;

    // ---- The application profile and the scripting server ----
    // Reads the application profile ("VazOviProps") and the scripting
    // server's section of the configuration.
    void ReadApplicationSettings();
    // Starts or stops the scripting server after the settings were read.
    void ApplyScriptingServerSettings();
    // Starts the scripting server with the model's settings unless it runs.
    void StartScriptingServer();
    int GetCatchUpInRealtime() const { return catchUpInRealtime; }
    int GetMaximumRealtimeLag() const { return maximumRealtimeLag; }
    int GetPerformRealtime() const { return performRealtime; }
    void SetPerformRealtime(int on) { performRealtime = on ? 1 : 0; }
    void SetCatchUpInRealtime(int on) { catchUpInRealtime = on ? 1 : 0; }
    void SetMaximumRealtimeLag(int milliseconds) { maximumRealtimeLag = milliseconds; }
    int GetMaxVarsToShow() const { return maxVarsToShow; }
    int GetProgressInterval() const { return progressIntervalMs; }
    int GetScriptingEnabled() const { return scriptingEnabled; }
    // The scripting server's settings last read (null before any were read).
    const xrlStruct* GetScriptingSettings() const { return scriptingSettings.get(); }
    // The separator of the submodels in variable names.
    wchar_t GetSeparator() const { return separator; }

    // ---- The model properties (ModelSettings.cpp) ----
    // Reads the model properties of section "VazOviProps" (update after N
    // points, brute force always, clear variables at start, distribute
    // curves at end, loop 3D replay; -1 for a missing one), makes the model
    // idle and applies the scripting server settings.
    void ApplyGeneralSimulationProperties();
    void SetClearVarsAtStart(int value) { clearVarsAtStart.store(value); }
    int GetClearVarsAtStart() const { return clearVarsAtStart.load(); }
    void SetBruteForceAlways(int value) { bruteForceAlways.store(value); }
    int GetBruteForceAlways() const { return bruteForceAlways.load(); }
    void SetLoop3DAnimation(int on) { loop3DReplay.store(on); }
    int GetLoop3DAnimation() const { return loop3DReplay.load(); }
    void SetDistributeCurvesAtEnd(int value) { distributeCurvesAtEnd = value; }
    int GetDistributeCurvesAtEnd() const { return distributeCurvesAtEnd; }
    // Plots are drawn after every n output points (1000 ms lock, idle
    // only); 1 when set.
    int SetUpdateAfterNPoints(int n);
    int GetUpdateAfterNPoints() const { return updateAfterNPoints.load(); }

private:
    int catchUpInRealtime = 0;
    int maximumRealtimeLag = 0;
    int performRealtime = 0;
    int maxVarsToShow = 0;
    int distributeCurvesAtEnd = 0;
    int progressIntervalMs = 250;
    std::atomic<int> updateAfterNPoints{1};
    int scriptingEnabled = 0;
    wchar_t separator = L'\\';
    std::atomic<int> bruteForceAlways{0};
    std::atomic<int> clearVarsAtStart{0};
    std::atomic<int> loop3DReplay{0};
    // The scripting server's settings, current and previous.
    std::unique_ptr<xrlStruct> scriptingSettings;
    std::unique_ptr<xrlStruct> previousScriptingSettings;

    Model& model;
};
