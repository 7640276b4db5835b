// The scripting methods for the version, model files, the model list, the
// active model, processing and closing. Models are known by the host's
// identifiers, one-based on the wire; the editor's work (loading, saving,
// closing, processing) is asked of the host.
#pragma once

#include "scripting/XRLveltraLibrary.h"

class VELTRA_EXPORT qormGetVersion : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSetScriptMode : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormOpenModel : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSaveModel : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormCloseModel : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormClose : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormGetModels : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormGetActiveModel : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormSetActiveModel : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};

class VELTRA_EXPORT qormProcessModel : public qormMethod {
public:
    using qormMethod::qormMethod;
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override;
};
