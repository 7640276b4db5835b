// The scripting methods of code generation: for C code, MATLAB code and
// documentation one method generates with the model's generator of that
// kind (through the host, which runs the generation) and one lists the
// generator's targets.
#pragma once

#include "scripting/XRLveltraLibrary.h"

// The generate methods' shared body: the target by name, its submodel
// rule, the output folder inside the scripting output folder and a
// template folder only inside the generator's own target folders; the
// host's script mode is on while the host generates and as it was after.
class VELTRA_EXPORT qormGenerateCode : public qormMethod {
public:
    qormGenerateCode(XRLveltraLibrary* library, int kind) : qormMethod(library), kind(kind) {}
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;

private:
    int kind;
};

class VELTRA_EXPORT qormGetCodeTargets : public qormMethod {
public:
    qormGetCodeTargets(XRLveltraLibrary* library, int kind) : qormMethod(library), kind(kind) {}
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;

private:
    int kind;
};

#define QORM_CODE_METHOD(Name, Base, Kind)                                          \
    class VELTRA_EXPORT Name : public Base {                                        \
    public:                                                                         \
        explicit Name(XRLveltraLibrary* library) : Base(library, Kind) {}           \
    };

QORM_CODE_METHOD(qormGenerateCCode, qormGenerateCode, 0)
QORM_CODE_METHOD(qormGetCCodeTargets, qormGetCodeTargets, 0)
QORM_CODE_METHOD(qormGenerateMatlabCode, qormGenerateCode, 1)
QORM_CODE_METHOD(qormGetMatlabCodeTargets, qormGetCodeTargets, 1)
QORM_CODE_METHOD(qormGenerateXMLCode, qormGenerateCode, 2)
QORM_CODE_METHOD(qormGetDocumentationTargets, qormGetCodeTargets, 2)

#undef QORM_CODE_METHOD
