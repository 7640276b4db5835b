// The library's one scripting server (XML-RPC), shared by all models, with
// its two method libraries: the scripting library ("qorm") and the
// co-simulation library ("Quorvex").
//
// Start, stop and the registrations run on the thread of the model code that
// applies the settings. The server's workers run the methods and the log
// function; InvokeXMLRPCCall runs a method on the caller's thread, one
// method at a time with the workers.
#pragma once

#include <string>
#include <vector>

#include "platform/export.h"

class Model;
class xrlServer;
class xrlStruct;

// Creates the server with the settings unless one runs; the port options of
// the process's command line are written into the settings first.
VELTRA_EXPORT void StartXMLRPCServer(xrlStruct* settings);
// Deletes the server when there is one. Called inside one of the server's
// methods (the host closes the last model from a method), the server stops
// serving at once and is deleted on another thread once the method is done.
VELTRA_EXPORT void StopXMLRPCServer();
// 0 without a server or for a specification that does not read, else 1.
VELTRA_EXPORT int RegisterScriptingLibrary();
// Points the co-simulation library at the model, creating it when the server
// has none; 0 without a server, else 1.
VELTRA_EXPORT int RegisterCoSimulationLibrary(Model* model);
// The co-simulation library forgets the model when it is its model; 1.
VELTRA_EXPORT int DetachModelFromCoSimulation(Model* model);
// The XML-RPC library's log function: messages go to the co-simulation
// library's model (levels 1 and 50 as errors, 100 as warnings, 200 to 500
// dropped, others as information).
VELTRA_EXPORT void LogXMLRPCMessage(int level, const char* text);

// The running server, null when none (for tests and the frame's folders).
VELTRA_EXPORT xrlServer* GetXMLRPCServer();

// The port options among the arguments ("-http-port=", "-tcp-port=",
// "-serial-port="; a whole decimal number after the first "="), written into
// the settings: ports as ints, the serial port as the device name "COMn".
VELTRA_EXPORT void ApplyPortOptions(const std::vector<std::wstring>& arguments, xrlStruct& settings);

// Runs a methodCall text in process with the time-out; the methodResponse
// text (valid until the thread's next call), null without a server or for a
// text that yields no call.
VELTRA_C_EXPORT const wchar_t* InvokeXMLRPCCall(const wchar_t* methodCall, int timeoutMs);
