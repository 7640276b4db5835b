// The built-in "system" library: which methods and libraries a server
// holds, a method's signature, help text and specification, a library's
// specification and the library version. Its specification is a text built
// into the program.
#pragma once

#include "xmlrpc/xrlLibrary.h"

class xrlLoader;
class xrlSpecification;

class xrlSystem : public xrlLibrary {
public:
    xrlSystem();
    ~xrlSystem() override;

    virtual void SetLoaderPtr(xrlLoader* loader) { systemLoader = loader; }
    virtual xrlLoader* GetLoaderPtr() const { return systemLoader; }

    // A new specification read from the built-in text; null (logged) when
    // it does not read. The caller owns it.
    static xrlSpecification* CreateSpecification();
    // The built-in specification text.
    static const wchar_t* SpecificationText();
    // The library's version text, which system.getVersionString answers.
    // Each link set of the library defines its own (sets/src).
    static const wchar_t* VersionText();

private:
    xrlLoader* systemLoader = nullptr;  // not owned
};
