// Methods and method libraries. A method carries out one named call; a
// library creates and owns a set of methods and is described by one library
// specification. Libraries built as modules export "CreateXrlLibrary"
// (see xrlLoader); module and program share these class definitions.
//
// Methods and libraries hold no locks: the server runs one call at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "platform/types.h"

class xrlLibrary;
class xrlLoader;
class xrlMethodCall;
class xrlMethodResponse;
class xrlMethodSpecification;
class xrlSpecification;

class xrlMethod {
public:
    xrlMethod() = default;
    virtual ~xrlMethod() = default;
    xrlMethod(const xrlMethod&) = delete;
    xrlMethod& operator=(const xrlMethod&) = delete;

    virtual bool Initialize() { return true; }
    virtual bool Terminate() { return true; }
    // A response built from this method's response template, owned by the
    // caller until ClearMethodResponse; null before the method is bound.
    virtual xrlMethodResponse* CreateMethodResponse();
    // The work of the method: reads the call, fills the response; on failure
    // false with a fault set on the response.
    virtual bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) = 0;
    virtual void ClearMethodResponse(xrlMethodResponse* response);
    virtual const wchar_t* GetName() const { return name.wc_str(); }
    virtual uint64_t GetId() const;
    virtual xrlLibrary* Getxrl() const { return library; }
    virtual xrlMethodSpecification* GetMethodSpecification() const { return specification; }

private:
    friend class xrlLibrary;
    xrlMethodSpecification* specification = nullptr;  // not owned
    xrlLibrary* library = nullptr;                    // not owned
    wxString name;
};

class xrlLibrary {
public:
    xrlLibrary() = default;
    virtual ~xrlLibrary();
    xrlLibrary(const xrlLibrary&) = delete;
    xrlLibrary& operator=(const xrlLibrary&) = delete;

    virtual int GetImplementationMajorVersion() const { return implementationVersion[0]; }
    virtual int GetImplementationMinorVersion() const { return implementationVersion[1]; }
    virtual int GetImplementationRevision() const { return implementationVersion[2]; }
    virtual int GetImplementationPatch() const { return implementationVersion[3]; }
    virtual const wchar_t* GetImplementationVersion();
    virtual int GetInterfaceMajorVersion() const { return interfaceVersion[0]; }
    virtual int GetInterfaceMinorVersion() const { return interfaceVersion[1]; }
    virtual int GetInterfaceRevision() const { return interfaceVersion[2]; }
    virtual int GetInterfacePatch() const { return interfaceVersion[3]; }
    virtual const wchar_t* GetInterfaceVersion();
    virtual bool Initialize() { return true; }
    virtual bool Terminate() { return true; }
    virtual void Trigger() {}
    virtual void SetLibraryPath(const wxString& path) { libraryPath = path; }
    // Also takes the specification's name as the library's name.
    virtual void SetSpecification(xrlSpecification* spec);
    virtual xrlSpecification* GetSpecification() const { return specification; }
    // The name of the specification when it was set; read by any thread (the
    // text is not rewritten by the call).
    virtual const wchar_t* GetName();
    virtual const wchar_t* GetLibraryPath() const { return libraryPath.wc_str(); }
    virtual int GetMethodCount() const { return (int)methods.size(); }
    // By name without regard to case; by id exactly.
    virtual xrlMethod* GetMethod(const char* name) const;
    virtual xrlMethod* GetMethod(uint64_t id) const;
    virtual const std::vector<xrlMethod*>& GetMethods() const { return methods; }
    // Takes ownership; always true.
    virtual bool AddMethod(xrlMethod* method, const char* name);
    virtual int TerminateMethods();
    virtual void DeleteMethods();
    // Binds every method to its specification and initialises it; the
    // number of methods that were.
    int InitializeMethods();

    // Set by the loader.
    HMODULE moduleHandle = nullptr;
    xrlLoader* loader = nullptr;
    bool ownedByLoader = false;

protected:
    int implementationVersion[4] = {0, 0, 0, 0};
    int interfaceVersion[4] = {0, 0, 0, 0};

private:
    wxString implementationText, interfaceText, nameText;
    wxString libraryPath;
    xrlSpecification* specification = nullptr;  // not owned
    std::vector<xrlMethod*> methods;            // owned
};

// The export of a library module.
extern "C" typedef xrlLibrary* (*CreateXrlLibraryFunction)();
