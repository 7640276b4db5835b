// What a model asks of the areas above it: the scripting server, the
// dialogs and kinds of its experiment's parts, and the message function its
// simulator reports through (which finds the model in the host's table of models).
//
// The library fills the table once as it is loaded (module), before any
// model exists; afterwards it is only read. An entry left empty does
// nothing.
#pragma once

#include <iosfwd>
#include <memory>

#include "foundation/MyArray.h"
#include "platform/types.h"

class CMultipleRun;
class CWnd;
class GraphPlot;
class LinearizationInfoObject;
class Model;
class MyString;
class Plot;
class PSDAnalysis;
struct MyRect;
class xrlStruct;
class XMLSection;
struct OldMultipleRunSpecs;
struct ResampleChoices;

struct ModelServices {
    // The scripting server shared by all models: started with the settings
    // unless it runs already, stopped, and given its method libraries (the
    // co-simulation library serves the model given).
    void (*startScriptingServer)(xrlStruct* settings) = nullptr;
    void (*stopScriptingServer)() = nullptr;
    int (*registerScriptingLibrary)() = nullptr;
    int (*registerCoSimulationLibrary)(Model* model) = nullptr;
    // Whether the library's model table holds a model at the index.
    int (*modelIndexInUse)(int index) = nullptr;
    // The model of the table at the index, held for the caller; null when none.
    std::shared_ptr<Model> (*modelAtIndex)(int index) = nullptr;
    // A model that goes leaves the co-simulation library.
    int (*detachModelFromCoSimulation)(Model* model) = nullptr;
    // The message function handed to a model's simulator with the model's
    // index (the engine's message callback).
    int (*simulatorMessage)(int modelIndex, int kind, const wchar_t* text) = nullptr;
    // The "Export Experiment" dialog run modally: nine section flags in
    // (ticked 1) and out; 1 when closed with OK.
    int (*exportExperimentDialog)(int sections[9]) = nullptr;
    // The model's power-spectral-density analysis: made for the model,
    // deleted, and told that the model's variables are gone.
    PSDAnalysis* (*createPSDAnalysis)(Model* model) = nullptr;
    void (*deletePSDAnalysis)(PSDAnalysis* analysis) = nullptr;
    void (*forgetPSDVariables)(PSDAnalysis* analysis) = nullptr;
    // The report lines of the model's multiple run specifications.
    void (*multipleRunReport)(Model* model, MyArray<MyString*>& lines) = nullptr;
    // The plot properties sheet over a plot of the caller's own (no model),
    // with the caption and parent, modally; OK applies its pages to the
    // plot. 1 when closed with OK.
    int (*modalPlotPropertiesSheet)(Plot* plot, CWnd* parent, const wchar_t* caption) = nullptr;
    // The resample dialog over the choices; 1 when closed with OK.
    int (*resampleDialog)(ResampleChoices& choices) = nullptr;
    // The model's multiple run: made for the model (null when none can be),
    // deleted, run (on the model's thread; it may throw), asked to stop
    // after its current run, its variables bound again by name or renamed
    // with a submodel, its
    // criterion accumulated at an output point, and from its settings
    // whether a run's points are stored and its criterion accumulated.
    CMultipleRun* (*createMultipleRun)(Model* model) = nullptr;
    void (*deleteMultipleRun)(CMultipleRun* run) = nullptr;
    void (*runMultipleRun)(CMultipleRun* run) = nullptr;
    void (*stopMultipleRun)(CMultipleRun* run) = nullptr;
    void (*bindMultipleRunVariables)(CMultipleRun* run) = nullptr;
    void (*renameMultipleRunSubmodel)(CMultipleRun* run, const MyString& oldPath, const MyString& newPath) = nullptr;
    void (*accumulateMultipleRunCriterion)(CMultipleRun* run) = nullptr;
    void (*multipleRunStepFlags)(CMultipleRun* run, int* storePoints, int* evaluate) = nullptr;
    // Deletes a histogram plot of the multiple run and forgets its bindings
    // (CMultipleRun::ClearHistogram); the caller holds the simulation lock.
    void (*clearMultipleRunHistogram)(CMultipleRun* run, int which, int plotId) = nullptr;
    // The "Get Name" dialog, modally: the prompt and the name in, the edited
    // name out; 1 on OK. A caption that is not empty replaces the dialog's.
    int (*askName)(const MyString& prompt, MyString& name, const wchar_t* caption) = nullptr;
    // The primary monitor's rectangle in fractions of the virtual screen; 1
    // when known.
    int (*primaryMonitorRect)(MyRect* rect) = nullptr;
    // The numerical-values cross of a graph plot at a window point (-1, -1:
    // the middle) and the cross moved by a click, as the host's exports.
    void (*drawNumericalValuesCross)(int modelIndex, HWND window, int plotId, int x, int y) = nullptr;
    void (*activateFromClickedPoint)(HWND window, int x, int y, int plotId, int modelIndex) = nullptr;

    // ---- The experiment's XML form ----
    // The children of a frequency-response setting's "FrequencyResponse"
    // element, written at the depth after its start tag and read back (1
    // when it read); the model's power spectral densities
    // ("PowerSpectralDensities", only when its analysis writes something),
    // written at the depth and read back from their section; the children
    // of the multiple run's "MultipleRun" element, written at the depth
    // after its start tag and read back.
    void (*writeLinearizationInfoXML)(LinearizationInfoObject* info, MyString& out, int& depth) = nullptr;
    int (*readLinearizationInfoXML)(LinearizationInfoObject* info, const XMLSection* section) = nullptr;
    void (*writePowerSpectralDensitiesXML)(Model* model, MyString& out, int& depth) = nullptr;
    void (*readPowerSpectralDensitiesXML)(Model* model, const XMLSection* section) = nullptr;
    // The files the model's power spectral densities use, appended to a
    // packed model's list (nothing while the model has none).
    void (*collectPowerSpectralDensityFiles)(Model* model, MyArray<MyString*>& list) = nullptr;
    void (*writeMultipleRunXML)(CMultipleRun* run, MyString& out, int& depth) = nullptr;
    int (*readMultipleRunXML)(CMultipleRun* run, const XMLSection* section) = nullptr;

    // ---- The experiment text form (experiments) ----
    // The multiple run's section body, written at a version and read back
    // (the multiple run's results; 0 when there is none to call).
    int (*writeMultipleRunText)(CMultipleRun* run, std::ostream& out, double version) = nullptr;
    int (*readMultipleRunText)(CMultipleRun* run, std::istream& in) = nullptr;
    // The older multiple-run file's values taken into the settings whole
    // (a missing file sets only the minimise flag).
    void (*applyOldMultipleRunSpecs)(CMultipleRun* run, const OldMultipleRunSpecs& specs) = nullptr;
    // A frequency-response setting for a model index (null when none can be
    // made), deleted, and its block written at a version and read back (1
    // when the block read).
    LinearizationInfoObject* (*createLinearizationInfo)(int modelIndex) = nullptr;
    void (*deleteLinearizationInfo)(LinearizationInfoObject* info) = nullptr;
    int (*writeLinearizationInfoText)(LinearizationInfoObject* info, std::ostream& out, double version) = nullptr;
    int (*readLinearizationInfoText)(LinearizationInfoObject* info, std::istream& in) = nullptr;
    // Its names below a renamed submodel follow the new name; its lines of
    // the experiment description.
    void (*renameLinearizationInfo)(LinearizationInfoObject* info, const MyString& oldPath,
                                    const MyString& newPath) = nullptr;
    void (*appendLinearizationInfoReport)(LinearizationInfoObject* info, MyArray<MyString*>& lines) = nullptr;

    // The 3D animation plot's own operations (the plot kind of type code 2
    // lives above the model's areas); each takes a plot of that kind. The
    // value reader is installed on the calling thread for reading scenery
    // and removed again; the scene's two scenery loads (reload replaces the
    // objects that came from the file, load also adds the file when none
    // did) give 1 when the scene took the file.
    void (*glPlotInstallValueReader)(Plot* plot) = nullptr;
    void (*glPlotRemoveValueReader)(Plot* plot) = nullptr;
    void (*glPlotRebindVariables)(Plot* plot) = nullptr;
    int (*glPlotLoadScenery)(Plot* plot, const MyString& file, int reload) = nullptr;
    void (*glPlotCreateDefaultScenery)(Plot* plot) = nullptr;
};

// Replaces the table with a copy of the given one.
void InstallModelServices(const ModelServices& services);
// The table in force.
const ModelServices& GetModelServices();
