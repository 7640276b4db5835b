// The 23 methods of the co-simulation library, one class each, in the order
// the library adds them. The life cycle (version, initialise, load, start,
// stop, suspend, resume, terminate, status) is in QuorvexLifeCycle.cpp, the
// interface, variables, parameters, settings, logging and implementations
// in QuorvexInterface.cpp, the step in QuorvexStep.cpp.
#pragma once

#include "cosimulation/QuorvexLibrary.h"

#define QUORVEX_METHOD(Name)                                                   \
    class VELTRA_EXPORT Name : public xrlMethodWithModel {                     \
    public:                                                                    \
        using xrlMethodWithModel::xrlMethodWithModel;                          \
        bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override; \
    };

QUORVEX_METHOD(QuorvexGetVersion)
QUORVEX_METHOD(QuorvexInitialize)
QUORVEX_METHOD(QuorvexTerminate)
QUORVEX_METHOD(QuorvexStart)
QUORVEX_METHOD(QuorvexStop)
QUORVEX_METHOD(QuorvexSuspend)
QUORVEX_METHOD(QuorvexResume)
QUORVEX_METHOD(QuorvexLoad)
QUORVEX_METHOD(QuorvexQueryInterface)
QUORVEX_METHOD(QuorvexQueryVariables)
QUORVEX_METHOD(QuorvexQueryParameters)

// Sets the parameters of the member "parameters"; the design variant reads
// the member "designParameters" and sets the same parameters.
class VELTRA_EXPORT QuorvexSetParameters : public xrlMethodWithModel {
public:
    explicit QuorvexSetParameters(QuorvexLibrary* library, bool design = false)
        : xrlMethodWithModel(library), design(design) {}
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;

protected:
    bool design;
};

class VELTRA_EXPORT QuorvexSetDesignParameters : public QuorvexSetParameters {
public:
    explicit QuorvexSetDesignParameters(QuorvexLibrary* library) : QuorvexSetParameters(library, true) {}
};

// The parameters not tagged shared; the design variant the parameters and
// initial values that are.
class VELTRA_EXPORT QuorvexGetParameters : public xrlMethodWithModel {
public:
    explicit QuorvexGetParameters(QuorvexLibrary* library, bool design = false)
        : xrlMethodWithModel(library), design(design) {}
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;

protected:
    bool design;
};

QUORVEX_METHOD(QuorvexGetVariables)

class VELTRA_EXPORT QuorvexGetDesignParameters : public QuorvexGetParameters {
public:
    explicit QuorvexGetDesignParameters(QuorvexLibrary* library) : QuorvexGetParameters(library, true) {}
};

QUORVEX_METHOD(QuorvexStep)
QUORVEX_METHOD(QuorvexGetStatus)
QUORVEX_METHOD(QuorvexQuerySettings)
QUORVEX_METHOD(QuorvexSetSettings)
QUORVEX_METHOD(QuorvexSetLogVariables)
QUORVEX_METHOD(QuorvexQueryImplementations)
QUORVEX_METHOD(QuorvexSetImplementations)

#undef QUORVEX_METHOD
