// The scripting method library ("qorm"): the 55 methods through which
// scripts open, process, run and query models. Its specification is the
// built-in XML text 3016 (resources/qorm.xrl).
//
// Methods that act on a model first run the active-model frame
// (EnsureActiveModel): the model the methods act on is the host's
// identifier in ActiveModelId(), which is also the index of the library's
// model table. Faults of the methods are custom faults with code 1000.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "cosimulation/LibraryShared.h"
#include "platform/export.h"
#include "xmlrpc/xrlLibrary.h"

class Model;
class xrlMethodResponse;

// The number of the specification among the library's XML texts.
constexpr int kScriptingSpecificationResource = 3016;
// The fault code of every scripting method's fault.
constexpr int kScriptingFaultCode = 1000;

class VELTRA_EXPORT XRLveltraLibrary : public xrlLibrary {
public:
    // Builds the versions and adds the 55 methods in their order.
    XRLveltraLibrary();
};

// The host identifier of the model the methods act on (zero-based; -1:
// none). Guarded by the server's one-method-at-a-time rule.
VELTRA_EXPORT std::atomic<int>& ActiveModelId();

// The model object of ActiveModelId(), held for a method's call; null when
// the library's model table has none there.
VELTRA_EXPORT std::shared_ptr<Model> ActiveModelObject();

// The active-model frame: true when ActiveModelId() names a model of the
// library's table, or, after asking the host for its models, an identifier
// the host lists (the one kept when listed, else the host's last one). When
// the host call fails or lists none, ActiveModelId() becomes -1 and the
// frame fails.
VELTRA_EXPORT bool EnsureActiveModel();

// The frame as a method runs it: on failure the response becomes the fault
// "No active model present" and the result is false.
VELTRA_EXPORT bool EnterActiveModelFrame(xrlMethodResponse* response);

// A client's file or folder name inside the scripting output folder (the
// server's store folder): a relative name below it, an absolute one only
// when it lies inside after "..", "." and links are resolved. Otherwise the
// response becomes the fault "The name lies outside the scripting output
// folder" and the result is false.
VELTRA_EXPORT bool ResolveInOutputFolder(const std::wstring& name, std::wstring* path, xrlMethodResponse* response);

// Makes the response the scripting fault (code 1000) with the text; false.
VELTRA_EXPORT bool FailMethod(xrlMethodResponse* response, const wchar_t* text);

// A host's methodResponse text read into the response (ReadHostReply);
// a reply without an XML element, or one the response refuses, makes the
// response the fault "Could not process XML return string from host" or
// "Could not set return string from host" and the result false.
VELTRA_EXPORT bool AnswerWithHostReply(const std::wstring& reply, xrlMethodResponse* response);

// A scripting method: knows the library that made it.
class VELTRA_EXPORT qormMethod : public xrlMethod {
public:
    explicit qormMethod(XRLveltraLibrary* library) : library(library) {}

protected:
    XRLveltraLibrary* library;
};

// Declares a scripting method class Name that overrides Invoke only.
#define QORM_METHOD(Name)                                                      \
    class VELTRA_EXPORT Name : public qormMethod {                             \
    public:                                                                    \
        using qormMethod::qormMethod;                                          \
        bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override; \
    };
