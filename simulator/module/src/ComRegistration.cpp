// The four registration exports of a self-registering library. The library
// has no component classes and registers nothing, so they answer without
// writing anything: no class object, unloading allowed, registration and
// its removal done.
#include "platform/com.h"
#include "platform/export.h"

VELTRA_C_EXPORT HRESULT DllGetClassObject(REFCLSID, REFIID, void** object) {
    if (object) *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

VELTRA_C_EXPORT HRESULT DllCanUnloadNow() { return S_OK; }

VELTRA_C_EXPORT HRESULT DllRegisterServer() { return S_OK; }

VELTRA_C_EXPORT HRESULT DllUnregisterServer() { return S_OK; }
