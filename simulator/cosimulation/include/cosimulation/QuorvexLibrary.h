// The co-simulation method library of the scripting server ("Quorvex"): the
// methods with which a co-simulation client steps a model and exchanges its
// variables. It serves one model at a time, set when a model registers and
// forgotten when that model goes; the methods run on the server's workers,
// one at a time, so the model is kept under a mutex of the library's own.
//
// Faults of the methods are custom faults with code 1000 (1001 and 101 in
// two places) and an English text; a result that cannot be written is the
// specification's fault of a code given per method.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/export.h"
#include "xmlrpc/xrlLibrary.h"

class Model;
class xrlMethodResponse;

// The number of the specification among the library's XML texts.
constexpr int kCoSimulationSpecificationResource = 3015;
// The fault codes of the co-simulation methods' own faults.
constexpr int kCoSimulationFaultCode = 1000;
constexpr int kCoSimulationNoModelAfterLoad = 1001;
constexpr int kCoSimulationStepException = 101;

class VELTRA_EXPORT QuorvexLibrary : public xrlLibrary {
public:
    // Stores the model and the versions and adds the 23 methods in order.
    explicit QuorvexLibrary(Model* served = nullptr);
    ~QuorvexLibrary() override = default;

    // The model the library's methods act on (not owned; null: none).
    void SetModel(Model* served) {
        std::lock_guard<std::mutex> hold(modelMutex);
        if (model != served) runPrepared = false;
        model = served;
    }
    Model* GetModel() const {
        std::lock_guard<std::mutex> hold(modelMutex);
        return model;
    }
    // The model, held through the library's model table for a method's call;
    // null when there is none or the table no longer holds it (cleared).
    std::shared_ptr<Model> HoldModel() const;
    // Forgets the model when it is this one; whether it was.
    bool DetachModel(Model* leaving) {
        std::lock_guard<std::mutex> hold(modelMutex);
        if (model != leaving) return false;
        model = nullptr;
        return true;
    }

    // Set by initialize and start, cleared by stop and terminate; a step
    // needs it.
    bool IsCoSimulating() const { return coSimulating.load(); }
    void SetCoSimulating(bool on) {
        std::lock_guard<std::mutex> hold(modelMutex);
        coSimulating.store(on);
        if (!on) runPrepared = false;
    }

    // A start has prepared the model's run, which no step has begun yet: the
    // start clears the model's stored runs after preparing it, which puts the
    // model's run state back to "no run". Cleared with the co-simulation
    // flag and when another model is served.
    void SetRunPrepared(bool prepared) {
        std::lock_guard<std::mutex> hold(modelMutex);
        runPrepared = prepared && coSimulating.load();
    }
    bool IsRunPrepared() const {
        std::lock_guard<std::mutex> hold(modelMutex);
        return runPrepared;
    }

    // The folder the clients' files are written in (the server's store
    // folder); empty: clients write no files.
    void SetOutputFolder(const std::wstring& folder) {
        std::lock_guard<std::mutex> hold(modelMutex);
        outputFolder = folder;
    }
    std::wstring GetOutputFolder() const {
        std::lock_guard<std::mutex> hold(modelMutex);
        return outputFolder;
    }

private:
    mutable std::mutex modelMutex;  // guards model, outputFolder and runPrepared
    Model* model = nullptr;
    std::wstring outputFolder;
    std::atomic<bool> coSimulating{false};
    bool runPrepared = false;
};

// A step has handed the run to the model's thread and waits for it; the
// other methods that read or change the model refuse meanwhile.
VELTRA_EXPORT bool QuorvexStepPending();

// The base of every co-simulation method: knows the library that made it.
class VELTRA_EXPORT xrlMethodWithModel : public xrlMethod {
public:
    explicit xrlMethodWithModel(QuorvexLibrary* library) : library(library) {}

    // The library's model held for the call; null when there is none.
    std::shared_ptr<Model> GetModel() const { return library ? library->HoldModel() : nullptr; }

protected:
    QuorvexLibrary* library;
};

// Makes the response the co-simulation fault with the code and text; false.
VELTRA_EXPORT bool FailCoSimulation(xrlMethodResponse* response, const wchar_t* text,
                                    int code = kCoSimulationFaultCode);
// The specification's fault of the code (0: "no error"); false.
VELTRA_EXPORT bool FailWithCode(xrlMethodResponse* response, int code);
