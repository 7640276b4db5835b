// What a model asks of the areas above it: the scripting server, the curve
// order dialog and the message function its simulator reports through
// (which finds the model in the host's table of models).
//
// The library fills the table once as it is loaded (module), before any
// model exists; afterwards it is only read. An entry left empty does
// nothing.
#pragma once

class GraphPlot;
class Model;
class xrlStruct;

struct ModelServices {
    // The scripting server shared by all models: started with the settings
    // unless it runs already, stopped, and given its method libraries (the
    // co-simulation library serves the model given).
    void (*startScriptingServer)(xrlStruct* settings) = nullptr;
    void (*stopScriptingServer)() = nullptr;
    void (*registerScriptingLibrary)() = nullptr;
    void (*registerCoSimulationLibrary)(Model* model) = nullptr;
    // Runs the curve order dialog of a graph plot modally.
    void (*orderCurves)(GraphPlot* plot) = nullptr;
    // The message function handed to a model's simulator with the model's
    // index (the engine's message callback).
    int (*simulatorMessage)(int modelIndex, int kind, const wchar_t* text) = nullptr;
    // The progress in percent of the model's multiple run (negative when its
    // method cannot tell) and its current run number.
    int (*multipleRunProgress)(Model* model, int* runNumber) = nullptr;
};

// Replaces the table with a copy of the given one.
void InstallModelServices(const ModelServices& services);
// The table in force.
const ModelServices& GetModelServices();
