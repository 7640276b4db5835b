// The co-simulation method library of the scripting server: the methods
// with which a co-simulation client steps a model and exchanges its
// variables. The model it serves is registered with it.
#pragma once

#include "platform/export.h"

class Model;

class VELTRA_EXPORT QuorvexLibrary {
public:
    QuorvexLibrary() = default;
    virtual ~QuorvexLibrary() = default;
    QuorvexLibrary(const QuorvexLibrary&) = delete;
    QuorvexLibrary& operator=(const QuorvexLibrary&) = delete;

    // The model the library's methods act on (not owned; null: none).
    void SetModel(Model* served) { model = served; }
    Model* GetModel() const { return model; }

private:
    Model* model = nullptr;
};
