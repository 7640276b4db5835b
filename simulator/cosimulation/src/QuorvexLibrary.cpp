// The co-simulation method library: its method table, the model it serves
// and the faults its methods share.

#include "cosimulation/QuorvexLibrary.h"

#include "cosimulation/QuorvexMethods.h"
#include "cosimulation/LibraryShared.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlMethodCall.h"

namespace {

// Registers the remote methods when the library is constructed and gives them what they share:
// access to the served model and two ways to answer a fault. The constructor walks the static
// table, and each entry's factory makes a method object bound to this library. HoldModel looks the
// model up afresh under the lock and returns null once the host's entry at its index is another
// object. A method that cannot go on returns the result of a fault helper, which is false.
struct MethodEntry {
    const char* name;
    const char* className;
    xrlMethod* (*make)(QuorvexLibrary* library);
};

// Every instantiation has the same signature whatever the class, so the table can hold plain
// function pointers. A class listed there needs a constructor that takes the library pointer.
template <class Method>
xrlMethod* Make(QuorvexLibrary* library) {
    return new Method(library);
}

// The methods in their registration order.
const MethodEntry kMethods[] = {
    {"quorvex.getVersion", "QuorvexGetVersion", &Make<QuorvexGetVersion>},
    {"quorvex.initialize", "QuorvexInitialize", &Make<QuorvexInitialize>},
    {"quorvex.terminate", "QuorvexTerminate", &Make<QuorvexTerminate>},
    {"quorvex.start", "QuorvexStart", &Make<QuorvexStart>},
    {"quorvex.stop", "QuorvexStop", &Make<QuorvexStop>},
    {"quorvex.suspend", "QuorvexSuspend", &Make<QuorvexSuspend>},
    {"quorvex.resume", "QuorvexResume", &Make<QuorvexResume>},
    {"quorvex.load", "QuorvexLoad", &Make<QuorvexLoad>},
    {"quorvex.queryInterface", "QuorvexQueryInterface", &Make<QuorvexQueryInterface>},
    {"quorvex.queryVariables", "QuorvexQueryVariables", &Make<QuorvexQueryVariables>},
    {"quorvex.queryParameters", "QuorvexQueryParameters", &Make<QuorvexQueryParameters>},
    {"quorvex.setParameters", "QuorvexSetParameters", &Make<QuorvexSetParameters>},
    {"quorvex.setDesignParameters", "QuorvexSetDesignParameters", &Make<QuorvexSetDesignParameters>},
    {"quorvex.getParameters", "QuorvexGetParameters", &Make<QuorvexGetParameters>},
    {"quorvex.getVariables", "QuorvexGetVariables", &Make<QuorvexGetVariables>},
    {"quorvex.getDesignParameters", "QuorvexGetDesignParameters", &Make<QuorvexGetDesignParameters>},
    {"quorvex.step", "QuorvexStep", &Make<QuorvexStep>},
    {"quorvex.getStatus", "QuorvexGetStatus", &Make<QuorvexGetStatus>},
    {"quorvex.querySettings", "QuorvexQuerySettings", &Make<QuorvexQuerySettings>},
    {"quorvex.setSettings", "QuorvexSetSettings", &Make<QuorvexSetSettings>},
    {"quorvex.setLogVariables", "QuorvexSetLogVariables", &Make<QuorvexSetLogVariables>},
    {"quorvex.queryImplementations", "QuorvexQueryImplementations", &Make<QuorvexQueryImplementations>},
    {"quorvex.setImplementations", "QuorvexSetImplementations", &Make<QuorvexSetImplementations>},
};

}  // namespace

QuorvexLibrary::QuorvexLibrary(Model* served) : model(served) {
    // The implementation version is the file version of this module.
    SimulatorModuleVersion(implementationVersion);
    // These four parts are constants, so unlike the implementation version they do not follow the
    // module's file version.
    interfaceVersion[0] = 3;
    interfaceVersion[1] = 0;
    interfaceVersion[2] = 3;
    interfaceVersion[3] = 0;
    for (const MethodEntry& entry : kMethods) {
        // The methods receive this library while its constructor still runs; the model pointer is
        // already set by then. A refused method is only logged, and the loop goes on to register
        // the rest.
        if (!AddMethod(entry.make(this), entry.name)) {
            XRLFunctions::xrlLog(XRL_LOG_ERROR, L"Could not add method : %s<-->%s", wxString(entry.name).wc_str(),
                                 wxString(entry.className).wc_str());
        }
    }
}

std::shared_ptr<Model> QuorvexLibrary::HoldModel() const {
    std::lock_guard<std::mutex> hold(modelMutex);
    auto at = GetModelServices().modelAtIndex;
    if (!model || !at) return nullptr;
    std::shared_ptr<Model> held = at(model->GetModelIndex());
    // An index can come to hold a different model, so the entry counts only if it is the very
    // object served. The returned shared pointer keeps the model alive for as long as the caller
    // holds it.
    return held.get() == model ? held : nullptr;
}

// Returns false so that a method can fail in one statement; without a response the text is dropped
// and the result is still false.
bool FailCoSimulation(xrlMethodResponse* response, const wchar_t* text, int code) {
    if (response) response->SetCustomFault(code, wxString(text));
    return false;
}

bool FailWithCode(xrlMethodResponse* response, int code) {
    if (response) response->SetFaultCode(code);
    return false;
}
