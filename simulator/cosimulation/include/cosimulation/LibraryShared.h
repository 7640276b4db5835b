// What both method libraries of the scripting server share: the version of
// the simulator library's own module, the check that keeps a client's file
// names inside the server's output folder, the host requests both send and
// the reading of a host's reply into a method's response.
#pragma once

#include <string>

#include "base/SimulatorResources.h"
#include "platform/export.h"

class xrlMethodResponse;

// The reply capacity of the host requests that answer long texts.
constexpr int kLongHostReply = 1048576;


// A client's file or folder name inside the folder: a relative name below
// it, an absolute one only when it lies inside after "..", "." and links
// are resolved; the resolved path. False for an empty folder or name and
// for a name outside. A name the system cannot look up at all (a part
// longer than a file name may be) is false too, with the system's reason in
// `unusable` when given (left empty for every other false).
VELTRA_EXPORT bool ResolveInsideFolder(const std::wstring& folder, const std::wstring& name, std::wstring* path,
                                       std::wstring* unusable = nullptr);
// The fault text of a name that ResolveInsideFolder found unusable.
VELTRA_EXPORT std::wstring UnusableNameText(const std::wstring& name, const std::wstring& reason);

// A failure's text followed by the host's own reason when it gave one (a
// file that does not load, a name outside the output folder, a request the
// host cannot serve): after ": ", or after a blank when the text ends a
// sentence.
VELTRA_EXPORT std::wstring WithHostReason(const wchar_t* text, const std::wstring& reason);

// How a host's reply went into a response.
enum class HostReply {
    Read,     // the response holds the host's result or the host's fault
    NoRoot,   // the reply holds no XML element
    Refused,  // the response refused what the reply holds
};
// Reads a host's methodResponse text into the response.
VELTRA_EXPORT HostReply ReadHostReply(const std::wstring& reply, xrlMethodResponse* response);

// The methodCall of a host request without parameters, in five lines.
VELTRA_EXPORT std::wstring BareHostCall(const wchar_t* methodName);
// The methodCall that selects a submodel's implementation: one struct of
// the strings "name" and "implementation", both escaped for XML.
VELTRA_EXPORT std::wstring SetImplementationCall(const wchar_t* methodName, const std::wstring& submodel,
                                                 const std::wstring& implementation);
