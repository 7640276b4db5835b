// The four registration exports of a self-registering library. The library
// has no component classes and registers nothing, so they answer without
// writing anything: no class object, unloading allowed, registration and
// its removal done. Each is a first use of the library, which starts it.
#include "base/SimulatorApp.h"
#include "platform/com.h"
#include "platform/export.h"

VELTRA_C_EXPORT HRESULT DllGetClassObject(REFCLSID, REFIID, void** object) {
    if (object) *object = nullptr;
    StartSimulatorApp();
    return CLASS_E_CLASSNOTAVAILABLE;
}

VELTRA_C_EXPORT HRESULT DllCanUnloadNow() {
    StartSimulatorApp();
    return S_OK;
}

VELTRA_C_EXPORT HRESULT DllRegisterServer() {
    StartSimulatorApp();
    return S_OK;
}

VELTRA_C_EXPORT HRESULT DllUnregisterServer() {
    StartSimulatorApp();
    return S_OK;
}
