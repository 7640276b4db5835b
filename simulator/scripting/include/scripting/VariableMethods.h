// The scripting methods of a model's variables: reporting variables chosen
// by name and kind with their sizes, values and properties, and writing
// parameters, initial values and constants.
#pragma once

#include "scripting/XRLveltraLibrary.h"

class SimulationLock;

// The model's simulation lock (5000 ms) for the length of a method's call,
// released on every path.
class VELTRA_EXPORT ModelLockScope {
public:
    explicit ModelLockScope(Model* model);
    ~ModelLockScope();
    ModelLockScope(const ModelLockScope&) = delete;
    ModelLockScope& operator=(const ModelLockScope&) = delete;
    bool Held() const { return lock != nullptr; }

private:
    SimulationLock* lock = nullptr;
    Model* model = nullptr;
};

class VELTRA_EXPORT qormGetVariables : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSetVariables : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};
