// The scripting methods of the simulator window and its run: opening and
// closing the window, starting, stopping and querying the run (all asked of
// the host, which owns the window and the run controls) and copying the
// current states into the initial values (done by the model). None takes a
// parameter; each answers one boolean.
#pragma once

#include "scripting/XRLveltraLibrary.h"

class VELTRA_EXPORT qormSimulatorOpenSimulator : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSimulatorCloseSimulator : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

// A start or stop the host refuses is the answer false, not a fault.
class VELTRA_EXPORT qormSimulatorStartSimulation : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSimulatorStopSimulation : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

// The host's answer is the method's: a host fault stays in the response of a
// method that succeeded, which the server turns into its fault for an
// invalid response.
class VELTRA_EXPORT qormSimulatorIsSimulating : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSimulatorCopyStatesToInitials : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};
