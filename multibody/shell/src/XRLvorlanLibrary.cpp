// The editor's method library, its three methods and its registration with
// a server.
#include "multibody/XRLvorlanLibrary.h"

#include <memory>

#include "foundation/Configuration.h"
#include "foundation/DLLVersion.h"
#include "foundation/MyString.h"
#include "platform/format.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlLoader.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// The running program's file version, four numbers (zeros when it declares
// none).
void VorlanProgramVersion(int out[4]) {
    DWORD numbers[4] = {0, 0, 0, 0};
    CDLLVersion reader;
    const std::wstring program = platform::Utf8ToWide(platform::ModulePath(nullptr));
    reader.GetDLLVersion(program.c_str(), numbers[0], numbers[1], numbers[2], numbers[3]);
    for (int i = 0; i < 4; ++i) out[i] = (int)numbers[i];
}

// Sets the fault and answers false in one step, so that an Invoke can return the call itself.
// Without a response there is nowhere to put the text, but the method still fails.
bool VorlanFault(xrlMethodResponse* response, const wchar_t* text) {
    if (response) response->SetCustomFault(multibody::kVorlanFaultCode, wxString(text));
    return false;
}

// One row for each method: the name callers use, the class name that appears only in the log, and
// the function that makes the object.
struct VorlanMethodEntry {
    const char* name;
    const char* className;
    xrlMethod* (*make)(XRLvorlanLibrary* library);
};

// Constructors have no address, so this template gives each method class a plain function of one
// common signature that the table can point to.
template <class Method>
xrlMethod* MakeVorlanMethod(XRLvorlanLibrary* library) {
    return new Method(library);
}

const VorlanMethodEntry kVorlanMethods[] = {
    {"vorlan.getVersion", "vorlanGetVersion", &MakeVorlanMethod<vorlanGetVersion>},
    {"vorlan.openModel", "vorlanOpenModel", &MakeVorlanMethod<vorlanOpenModel>},
    {"vorlan.saveModel", "vorlanSaveModel", &MakeVorlanMethod<vorlanSaveModel>},
};

}  // namespace

// Fills both versions, then makes every method in the table with this library as its owner and
// adds it under its public name. A method that cannot be added is logged and the loop goes on, so
// the others stay available. A new method needs a class and a row in the table.
XRLvorlanLibrary::XRLvorlanLibrary() {
    VorlanProgramVersion(implementationVersion);
    interfaceVersion[0] = 1;
    interfaceVersion[1] = 0;
    interfaceVersion[2] = 0;
    interfaceVersion[3] = 0;
    for (const VorlanMethodEntry& entry : kVorlanMethods) {
        xrlMethod* method = entry.make(this);
        if (!AddMethod(method, entry.name)) {
            XRLFunctions::xrlLog(XRL_LOG_ERROR, L"Could not add method : %s<-->%s", wxString(entry.name).wc_str(),
                                 wxString(entry.className).wc_str());
        }
    }
}

bool vorlanGetVersion::Invoke(xrlMethodCall*, xrlMethodResponse* response) {
    xrlStruct* result = response ? response->GetStructPtr() : nullptr;
    if (!result || !result->SetString(wxString(L"name"), wxString(L"Gyrant"))) {
        return VorlanFault(response, L"Internal Error");
    }
    int version[4] = {0, 0, 0, 0};
    VorlanProgramVersion(version);
    const std::wstring text = platform::FormatW(L"%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
    if (!result->SetString(wxString(L"version"), wxString(text))) {
        return VorlanFault(response, L"Internal Error setting version");
    }
    xrlLibrary* owner = Getxrl();
    if (!owner) return VorlanFault(response, L"Internal Error: no library found");
    if (!result->SetString(wxString(L"interfaceVersion"), wxString(owner->GetInterfaceVersion()))) {
        return VorlanFault(response, L"Internal Error: setting interfaceVersion");
    }
    return true;
}

bool vorlanOpenModel::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return VorlanFault(response, L"Internal Error: retrieving load structure");
    // Only the presence of the name is checked here, not its text. The checks run in order, so a
    // call lacking both members hears about the name first.
    if (!parameters->GetStringPtr(wxString(L"name"))) {
        return VorlanFault(response, L"Internal Error: no filename found in structure");
    }
    bool newInstance = false;
    // newinstance is required too: leaving it out is a fault, not a silent false.
    if (!parameters->GetBoolean(wxString(L"newinstance"), &newInstance)) {
        return VorlanFault(response, L"Internal Error: no newinstance found in structure");
    }
    // The call was read; loading is not there yet. A fault answers false:
    // the server replaces the fault of a method that reports success.
    return VorlanFault(response, L"MODEL LOAD: NOT YET IMPLEMENTED");
}

bool vorlanSaveModel::Invoke(xrlMethodCall* call, xrlMethodResponse* response) {
    xrlStruct* parameters = call ? call->GetStructPtr() : nullptr;
    if (!parameters) return VorlanFault(response, L"Internal Error: retrieving save structure");
    if (!parameters->GetStringPtr(wxString(L"name"))) {
        return VorlanFault(response, L"Internal Error: no filename found in structure");
    }
    return VorlanFault(response, L"MODEL SAVE: NOT YET IMPLEMENTED");
}

int RegisterVorlanLibrary(xrlServer* server) {
    if (!server) return 0;
    xrlLoader* loader = server->GetLoader();
    if (!loader) return 1;
    // A library already loaded under this name counts as success, so registering twice adds no
    // second copy.
    if (loader->GetLibrary(wxString(L"vorlan"))) return 1;
    auto library = std::make_unique<XRLvorlanLibrary>();
    auto specification = std::make_unique<xrlSpecification>();
    MyString text;
    // A resource that cannot be loaded is no failure: the specification then stays as constructed.
    // Only text that was loaded but is refused by the specification gives 0.
    if (LoadXmlDataResource(multibody::kVorlanSpecificationResource, text) &&
        !specification->LoadFromString(wxString(text.GetString()))) {
        return 0;
    }
    // The server owns both objects only once AddLibrary has accepted them. On -1 the unique
    // pointers keep them and delete them on return.
    if (server->AddLibrary(specification.get(), library.get(), true) != -1) {
        specification.release();
        library.release();
    }
    return 1;
}
