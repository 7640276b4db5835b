// The co-simulation method library of the scripting server ("Quorvex"): the
// methods with which a co-simulation client steps a model and exchanges its
// variables. It serves one model at a time, set when a model registers and
// forgotten when that model goes; the methods run on the server's workers,
// so the model is kept under a mutex of the library's own.
#pragma once

#include <memory>
#include <mutex>

#include "platform/export.h"
#include "xmlrpc/xrlLibrary.h"

class Model;

class VELTRA_EXPORT QuorvexLibrary : public xrlLibrary {
public:
    explicit QuorvexLibrary(Model* served = nullptr) : model(served) {}
    ~QuorvexLibrary() override = default;

    // The model the library's methods act on (not owned; null: none).
    void SetModel(Model* served) {
        std::lock_guard<std::mutex> hold(modelMutex);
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

private:
    mutable std::mutex modelMutex;  // guards model
    Model* model = nullptr;
};
