// Methods and libraries.
#include "xmlrpc/xrlLibrary.h"

#include "platform/format.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSpecification.h"

using XRLFunctions::xrlLog;

xrlMethodResponse* xrlMethod::CreateMethodResponse() {
    if (!specification || !specification->GetMethodResponseSpecification()) return nullptr;
    return new xrlMethodResponse(specification->GetMethodResponseSpecification(), this);
}

void xrlMethod::ClearMethodResponse(xrlMethodResponse* response) { delete response; }

uint64_t xrlMethod::GetId() const { return XRLFunctions::MethodNameToMethodId(name); }

xrlLibrary::~xrlLibrary() { DeleteMethods(); }

const wchar_t* xrlLibrary::GetImplementationVersion() {
    implementationText = platform::FormatW(L"%i.%i.%i.%i", implementationVersion[0], implementationVersion[1],
                                           implementationVersion[2], implementationVersion[3]);
    return implementationText.wc_str();
}

const wchar_t* xrlLibrary::GetInterfaceVersion() {
    interfaceText = platform::FormatW(L"%i.%i.%i.%i", interfaceVersion[0], interfaceVersion[1], interfaceVersion[2],
                                      interfaceVersion[3]);
    return interfaceText.wc_str();
}

void xrlLibrary::SetSpecification(xrlSpecification* spec) {
    specification = spec;
    nameText = spec ? spec->GetName() : wxString();
}

const wchar_t* xrlLibrary::GetName() { return nameText.wc_str(); }

bool xrlLibrary::AddMethod(xrlMethod* method, const char* name) {
    methods.push_back(method);
    wxString wide;
    for (const char* c = name ? name : ""; *c; ++c) wide += (wchar_t)(unsigned char)*c;
    method->name = wide;
    method->library = this;
    return true;
}

xrlMethod* xrlLibrary::GetMethod(const char* name) const {
    wxString wide;
    for (const char* c = name ? name : ""; *c; ++c) wide += (wchar_t)(unsigned char)*c;
    for (xrlMethod* method : methods) {
        if (XRLFunctions::EqualsNoCase(method->name, wide)) return method;
    }
    return nullptr;
}

xrlMethod* xrlLibrary::GetMethod(uint64_t id) const {
    for (xrlMethod* method : methods) {
        if (method->GetId() == id) return method;
    }
    return nullptr;
}

int xrlLibrary::InitializeMethods() {
    if (!specification) {
        xrlLog(XRL_LOG_ERROR, L"Trying to initialize methods before with a NULL specification");
        return 0;
    }
    int count = 0;
    for (xrlMethod* method : methods) {
        xrlMethodSpecification* spec = specification->GetMethodSpecification(method->name);
        if (!spec) {
            xrlLog(XRL_LOG_ERROR, L"Trying to initialize method %s with no specification", method->GetName());
            continue;
        }
        method->specification = spec;
        if (method->Initialize()) {
            ++count;
        } else {
            xrlLog(XRL_LOG_ERROR, L"Initialize method %s failed", method->GetName());
        }
    }
    return count;
}

int xrlLibrary::TerminateMethods() {
    int count = 0;
    for (xrlMethod* method : methods) {
        if (method->Terminate()) {
            ++count;
        } else {
            xrlLog(XRL_LOG_ERROR, L"Terminate method %s failed", method->GetName());
        }
    }
    return count;
}

void xrlLibrary::DeleteMethods() {
    for (xrlMethod* method : methods) delete method;
    methods.clear();
}
