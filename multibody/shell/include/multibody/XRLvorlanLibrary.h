// The editor's XML-RPC method library "vorlan": getVersion answers the
// program's name and versions; openModel and saveModel check their call and
// answer that they are not implemented. Its specification is the program's
// XML text kVorlanSpecificationResource (resources/vorlan.xrl), which every
// program that registers the library embeds (multibody_embed_vorlan_
// specification in multibody/shell/CMakeLists.txt).
//
// The methods touch no editor state; the server runs them one at a time.
#pragma once

#include "xmlrpc/xrlLibrary.h"

class xrlServer;

namespace multibody {

// The number of the specification among the program's XML texts.
constexpr int kVorlanSpecificationResource = 300;
// The code of every fault the methods answer.
constexpr int kVorlanFaultCode = 1000;

}  // namespace multibody

class XRLvorlanLibrary : public xrlLibrary {
public:
    // The implementation version is the running program's file version, the
    // interface version 1.0.0.0; adds the three methods.
    XRLvorlanLibrary();
};

// A method of the library: knows the library that made it (not owned).
class vorlanMethod : public xrlMethod {
public:
    explicit vorlanMethod(XRLvorlanLibrary* library) : library(library) {}

protected:
    XRLvorlanLibrary* library;
};

class vorlanGetVersion : public vorlanMethod {
public:
    using vorlanMethod::vorlanMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class vorlanOpenModel : public vorlanMethod {
public:
    using vorlanMethod::vorlanMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class vorlanSaveModel : public vorlanMethod {
public:
    using vorlanMethod::vorlanMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

// Adds the library with its specification to the server's loader, which
// then owns both. 0 without a server (nothing is made) or when the
// specification does not parse; 1 otherwise, also when the server has no
// loader or already serves "vorlan" (nothing is added then).
int RegisterVorlanLibrary(xrlServer* server);
