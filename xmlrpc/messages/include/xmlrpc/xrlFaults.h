// The system faults of the library: codes 0 and below with fixed texts that
// begin "System:". Read-only after construction.
#pragma once

#include <wx/string.h>

#include "xmlrpc/xrlTypes.h"

// Names of the system fault codes.
enum XRL_SYSTEM_FAULT : int {
    XRL_FAULT_NONE = 0,
    XRL_FAULT_UNKNOWN = -1,
    XRL_FAULT_UNSPECIFIED = -2,
    XRL_FAULT_TIMEOUT = -3,
    XRL_FAULT_CLIENT_NO_CONNECTION = -10,
    XRL_FAULT_CLIENT_TIMEOUT = -11,
    XRL_FAULT_CLIENT_DISPATCH = -12,
    XRL_FAULT_CLIENT_GENERIC = -19,
    XRL_FAULT_METHOD_NOT_FOUND = -20,
    XRL_FAULT_METHOD_INVALID = -21,
    XRL_FAULT_NULL_CALL = -22,
    XRL_FAULT_CALL_INCOMPLETE = -23,
    XRL_FAULT_CALL_MISMATCH = -24,
    XRL_FAULT_RESPONSE_MISMATCH = -25,
    XRL_FAULT_NULL_RESPONSE = -26,
    XRL_FAULT_RESPONSE_ID = -27,
    XRL_FAULT_RESPONSE_INCOMPLETE = -28,
    XRL_FAULT_LIBRARY_NOT_FOUND = -29,
    XRL_FAULT_XML_INVALID = -30,
    XRL_FAULT_NO_METHOD_NAME = -32,
    XRL_FAULT_RESPONSE_INCOMPLETE_INVOKE = -41,
    XRL_FAULT_INVOKE_NO_FAULT = -42,
    XRL_FAULT_NETWORK = -60,
    XRL_FAULT_NETWORK_READ = -61,
    XRL_FAULT_NETWORK_WRITE = -62,
    XRL_FAULT_NO_LOADER = -80,
    XRL_FAULT_SERVER_GENERIC = -81,
};

class xrlFaults {
public:
    xrlFaults() = default;
    virtual ~xrlFaults() = default;
    virtual int GetFaultCount() const;
    virtual bool FaultExists(int code) const;
    // The text of a code; the text of -2 for a code not in the table.
    virtual wxString GetFaultString(int code) const;
};
