// The method libraries and library specifications of one server or client,
// indexed by method id. Libraries come built into the program or from a
// folder of specification files, each with a module beside it (same base
// name, ".so") that exports "CreateXrlLibrary"; specifications can also be
// loaded alone (a client's view of a remote server).
//
// The loader holds no lock: it is used by one thread at a time, and changes
// never overlap with readers (the server makes them under its library
// semaphore).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "xmlrpc/XRLMessages.h"

class xrlLibrary;
class xrlMethod;
class xrlMethodCall;
class xrlMethodResponse;
class xrlMethodSpecification;
class xrlSpecification;

class xrlLoader : public xrlMethodLookup {
public:
    xrlLoader() = default;
    // Loads the libraries of the folder whose files end in the suffix (see
    // LoadLibraries).
    xrlLoader(const wxString& folder, const wxString& suffix);
    ~xrlLoader() override;
    xrlLoader(const xrlLoader&) = delete;
    xrlLoader& operator=(const xrlLoader&) = delete;

    // Loads every library of a folder whose specification file matches
    // prefix*suffix; the number loaded.
    virtual int LoadLibraries(const wxString& folder, const wxString& suffix, const wxString& prefix);
    // The number of methods indexed, or -1 (the caller keeps both then).
    virtual int AddLibrary(xrlSpecification* specification, xrlLibrary* library, bool owned);
    virtual int LoadSpecifications(const wxString& folder, const wxString& suffix, const wxString& prefix);
    virtual bool LoadSpecificationFromFile(const wxString& path);
    // One library module: the specification file's path; as AddLibrary.
    virtual int LoadXRLLibrary(const wxString& specificationPath);
    virtual bool LoadSpecification(xrlSpecification* specification, bool owned);
    virtual void UnloadAll();
    virtual void Unload(xrlLibrary* library);
    virtual void Unload(xrlSpecification* specification);
    virtual xrlSpecification* GetSpecification(const wxString& name) const;
    virtual int GetLibraryCount() const { return (int)libraries.size(); }
    virtual wxArrayString GetLibraryList() const;
    virtual xrlLibrary* GetLibrary(const wxString& name) const;
    virtual xrlSpecification* GetLibrarySpecification(const wxString& name) const;
    virtual bool MethodExists(uint64_t id) const { return methodIndex.count(id) != 0; }
    virtual bool MethodExists(const wxString& name) const;
    virtual int GetMethodCount() const { return (int)methodIndex.size(); }
    virtual wxArrayString GetMethodList() const;
    virtual xrlMethod* GetMethod(uint64_t id) const;
    virtual xrlMethod* GetMethod(const wxString& name) const;
    virtual wxString GetMethodDescription(uint64_t id) const;
    virtual wxString GetMethodDescription(const wxString& name) const;
    virtual bool MethodSpecificationExists(uint64_t id) const { return specificationIndex.count(id) != 0; }
    virtual bool MethodSpecificationExists(const wxString& name) const;
    virtual int GetMethodSpecificationCount() const { return (int)specificationIndex.size(); }
    xrlMethodSpecification* GetMethodSpecification(uint64_t id) override;
    virtual xrlMethodSpecification* GetMethodSpecification(const wxString& name);
    virtual xrlMethodCall* GetMethodCallSpecification(uint64_t id);
    virtual xrlMethodCall* GetMethodCallSpecification(const wxString& name);
    virtual xrlMethodResponse* GetMethodResponseSpecification(uint64_t id);
    virtual xrlMethodResponse* GetMethodResponseSpecification(const wxString& name);
    virtual void TriggerAllLibraries();
    virtual void InitializeMembers();

private:
    std::vector<xrlLibrary*> libraries;
    std::vector<xrlSpecification*> specifications;
    std::map<uint64_t, xrlMethod*> methodIndex;
    std::map<uint64_t, xrlMethodSpecification*> specificationIndex;
};

namespace XRLFunctions {

// A response read from the binary form and made from the loader's response
// specification of its method id; owned by the caller. Null for id 0 (no
// response, nothing logged), an unknown id, an invalid header or a value
// that does not read, each logged.
xrlMethodResponse* MethodResponseFromSerialStream(xrlLoader* loader, wxInputStream* stream);
// A call read from an XML file (to the message-size limit, through the XML
// tree's bounds); owned by the caller. Null when the file is missing or
// unreadable (logged with its name, the fault left as it was) or when the
// call does not read (the fault of MethodCallFromXmlStream).
xrlMethodCall* MethodCallFromXmlFile(xrlLoader* loader, const wxString& fileName, XRL_FAULT* fault);

}  // namespace XRLFunctions
