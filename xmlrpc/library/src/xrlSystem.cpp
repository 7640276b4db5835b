// The built-in system library and its seven methods.
#include "xmlrpc/xrlSystem.h"

#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/XRLMessages.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlSpecification.h"

using XRLFunctions::xrlLog;

namespace {

const wchar_t kSystemSpecification[] = LR"(<?xml version="1.0" encoding="UTF-8"?>
<XML-RPC_Library xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:noNamespaceSchemaLocation="xml-rpc_library.xsd">
 <schemeVersion><major>1</major><minor>1</minor><revision>0</revision><patch>0</patch></schemeVersion>
 <name>system</name>
 <interfaceVersion><major>1</major><minor>1</minor><revision>0</revision></interfaceVersion>
 <implementationVersion><major>1</major><minor>1</minor><revision>0</revision></implementationVersion>
 <methods>
  <method>
   <methodCall><methodName>system.listMethods</methodName></methodCall>
   <methodResponse><params><param><value><array><data><value><string>system.listMethods</string></value></data></array></value></param></params></methodResponse>
  </method>
  <method>
   <description>This method returns a description of the argument format a particular method expects.</description>
   <methodCall><methodName>system.methodSignature</methodName><params><param><value><string>system.methodSignature</string></value></param></params></methodCall>
   <methodResponse><params><param><value><array><data><value><array><data><value><string>system.methodSignature</string></value></data></array></value></data></array></value></param></params></methodResponse>
  </method>
  <method>
   <description>This method returns a text description of a particular method.</description>
   <methodCall><methodName>system.methodHelp</methodName><params><param><value><string>system.methodHelp</string></value></param></params></methodCall>
   <methodResponse><params><param><value><string>This method shows help on any specified method</string></value></param></params></methodResponse>
  </method>
  <method>
   <description>This method returns the version number of the brantwell-xmlrpc library in the form: majorVersion.MinorVersion.revision.patch.</description>
   <methodCall><methodName>system.getVersionString</methodName></methodCall>
   <methodResponse><params><param><value><string>1.1.0.22</string></value></param></params></methodResponse>
  </method>
  <method>
   <description>This method lists all libraries that were loaded by the server.</description>
   <methodCall><methodName>system.listLibraries</methodName></methodCall>
   <methodResponse><params><param><value><array><data><value><string>system</string></value></data></array></value></param></params></methodResponse>
  </method>
  <method>
   <description>This method returns the specification of a particular library.</description>
   <methodCall><methodName>system.librarySpecification</methodName><params><param><value><string>system</string></value></param></params></methodCall>
   <methodResponse><params><param><value><string>The library specification as xml escaped string</string></value></param></params></methodResponse>
  </method>
  <method>
   <description>This method returns the specification of a particular method.</description>
   <methodCall><methodName>system.methodSpecification</methodName><params><param><value><string>system.methodSpecification</string></value></param></params></methodCall>
   <methodResponse><params><param><value><string>The method specification as xml escaped string</string></value></param></params></methodResponse>
  </method>
 </methods>
 <methodFaultResponses>
  <methodResponse><fault><value><struct>
   <member><name>faultCode</name><value><int>1</int></value></member>
   <member><name>faultString</name><value><string>Wrong system call</string></value></member>
  </struct></value></fault></methodResponse>
 </methodFaultResponses>
</XML-RPC_Library>
)";

const int kSystemFaultCode = 50;

// The two checks every system method but getVersionString starts with.
class SystemMethod : public xrlMethod {
public:
    xrlSystem* m_library = nullptr;

protected:
    xrlLoader* CheckedLoader(xrlMethodResponse* response) {
        if (!m_library) {
            response->SetCustomFault(kSystemFaultCode, wxString(L"m_libary == NULL"));
            return nullptr;
        }
        if (!m_library->GetLoaderPtr()) {
            response->SetCustomFault(kSystemFaultCode, wxString(L"m_library->GetLoaderPtr() == NULL"));
            return nullptr;
        }
        return m_library->GetLoaderPtr();
    }
    // Answers the text of the specification that `find` gives for the
    // call's name: the fault `notFound` when the loader has none of the
    // name, XRL_FAULT_INVOKE_NO_FAULT when it cannot be written or answered.
    template <class Find, class ToText>
    bool AnswerSpecification(xrlMethodCall* call, xrlMethodResponse* response, XRL_FAULT notFound, Find find,
                             ToText toText) {
        xrlLoader* loader = CheckedLoader(response);
        if (!loader) return false;
        const wchar_t* name = call->GetStringPtr();
        if (!name) return false;
        auto* specification = find(*loader, wxString(name));
        if (!specification) {
            response->SetFaultCode(notFound);
            return false;
        }
        wxString text;
        if (!toText(specification, &text) || !response->SetString(text)) {
            response->SetFaultCode(XRL_FAULT_INVOKE_NO_FAULT);
            return false;
        }
        return true;
    }
    // Fills the response array with names.
    static bool ListNames(xrlMethodResponse* response, const wxArrayString& names, const wchar_t* nullText,
                          const wchar_t* addText) {
        xrlArray* array = response->GetArrayPtr();
        if (!array) {
            response->SetCustomFault(kSystemFaultCode, wxString(nullText));
            xrlLog(XRL_LOG_ERROR, L"%s", nullText);
            return false;
        }
        for (const wxString& name : names) {
            if (!array->AddString(name)) {
                response->SetCustomFault(kSystemFaultCode, wxString(L"Could not add string the responseArray"));
                xrlLog(XRL_LOG_ERROR, L"%s", addText);
                return false;
            }
        }
        return true;
    }
};

class xrlSystemListMethods : public SystemMethod {
public:
    bool Invoke(xrlMethodCall*, xrlMethodResponse* response) override {
        xrlLoader* loader = CheckedLoader(response);
        return loader && ListNames(response, loader->GetMethodList(), L"xrlSystemListMethods::Invoke responseArray is NULL",
                                   L"xrlSystemListMethods::Invoke could not add string to response array");
    }
};

class xrlSystemListLibraries : public SystemMethod {
public:
    bool Invoke(xrlMethodCall*, xrlMethodResponse* response) override {
        xrlLoader* loader = CheckedLoader(response);
        return loader &&
               ListNames(response, loader->GetLibraryList(), L"xrlSystemListLibraries::Invoke responseArray is NULL",
                         L"xrlSystemListLibraries::Invoke could not add string to response array");
    }
};

class xrlSystemMethodSignature : public SystemMethod {
public:
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override {
        xrlLoader* loader = CheckedLoader(response);
        if (!loader) return false;
        const wchar_t* name = call->GetStringPtr();
        xrlArray* array = response->GetArrayPtr();
        if (!name || !array) return false;
        xrlMethodCall* callSpec = loader->GetMethodCallSpecification(wxString(name));
        xrlMethodResponse* responseSpec = loader->GetMethodResponseSpecification(wxString(name));
        if (!callSpec || !responseSpec) {
            response->SetFaultCode(XRL_FAULT_METHOD_NOT_FOUND);
            return false;
        }
        xrlArray signature(XRL_TYPE_STRING);
        signature.AddString(responseSpec->GetTypeString());
        signature.AddString(callSpec->GetTypeString());
        return array->AddArray(signature);
    }
};

class xrlSystemMethodHelp : public SystemMethod {
public:
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override {
        xrlLoader* loader = CheckedLoader(response);
        if (!loader) return false;
        const wchar_t* name = call->GetStringPtr();
        if (!name) return false;
        return response->SetString(loader->GetMethodDescription(wxString(name)));
    }
};

class xrlSystemGetVersionString : public SystemMethod {
public:
    bool Invoke(xrlMethodCall*, xrlMethodResponse* response) override {
        if (!response->SetString(xrlSystem::VersionText())) {
            xrlLog(XRL_LOG_ERROR, L"xrlSystemGetVersion::Invoke() failed.");
            return false;
        }
        return true;
    }
};

class xrlSystemLibrarySpecification : public SystemMethod {
public:
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override {
        return AnswerSpecification(
            call, response, XRL_FAULT_LIBRARY_NOT_FOUND,
            [](xrlLoader& loader, const wxString& name) { return loader.GetLibrarySpecification(name); },
            [](xrlSpecification* specification, wxString* text) {
                return specification->SaveToString(text);
            });
    }
};

class xrlSystemMethodSpecification : public SystemMethod {
public:
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override {
        return AnswerSpecification(
            call, response, XRL_FAULT_METHOD_NOT_FOUND,
            [](xrlLoader& loader, const wxString& name) { return loader.GetMethodSpecification(name); },
            [](xrlMethodSpecification* specification, wxString* text) {
                return XRLFunctions::MethodSpecificationToXmlString(specification, text);
            });
    }
};

template <class Method>
void Add(xrlSystem* library, const char* name, const wchar_t* className) {
    auto* method = new Method();
    method->m_library = library;
    if (!library->AddMethod(method, name)) {
        xrlLog(XRL_LOG_ERROR, L"Could not add method : %S<-->%s", name, className);
    }
}

}  // namespace

xrlSystem::xrlSystem() {
    for (int i = 0; i < 3; ++i) implementationVersion[i] = interfaceVersion[i] = 1;
    Add<xrlSystemListMethods>(this, "system.listMethods", L"xrlSystemListMethods");
    Add<xrlSystemMethodSignature>(this, "system.methodSignature", L"xrlSystemMethodSignature");
    Add<xrlSystemMethodHelp>(this, "system.methodHelp", L"xrlSystemMethodHelp");
    Add<xrlSystemGetVersionString>(this, "system.getVersionString", L"xrlSystemGetVersionString");
    Add<xrlSystemListLibraries>(this, "system.listLibraries", L"xrlSystemListLibraries");
    Add<xrlSystemLibrarySpecification>(this, "system.librarySpecification", L"xrlSystemLibrarySpecification");
    Add<xrlSystemMethodSpecification>(this, "system.methodSpecification", L"xrlSystemMethodSpecification");
}

xrlSystem::~xrlSystem() { systemLoader = nullptr; }

const wchar_t* xrlSystem::SpecificationText() { return kSystemSpecification; }

xrlSpecification* xrlSystem::CreateSpecification() {
    auto* specification = new xrlSpecification();
    if (!specification->LoadFromString(kSystemSpecification)) {
        xrlLog(XRL_LOG_ERROR, L"Could not load the system library specification");
        delete specification;
        return nullptr;
    }
    return specification;
}
