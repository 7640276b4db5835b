// The scripting methods of runs, logging and monitoring: clearing stored
// runs, the variables a run logs or monitors and their values.
#pragma once

#include "scripting/XRLveltraLibrary.h"

// A run, or one step, of the active model by the host; the answer is the
// model's run report.
class VELTRA_EXPORT qormRun : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSingleStep : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormClearRun : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSetLogVariables : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSetMonitorVariables : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormGetLogValues : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

// The logged values as a CSV file inside the scripting output folder.
class VELTRA_EXPORT qormWriteLogToCSV : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormGetMonitorValues : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};
