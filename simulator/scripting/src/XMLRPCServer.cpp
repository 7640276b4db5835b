// The scripting server's life cycle. No server is made yet: starting and
// stopping change nothing.

#include "scripting/XMLRPCServer.h"

#include "cosimulation/QuorvexLibrary.h"

void StartXMLRPCServer(xrlStruct*) {}

void StopXMLRPCServer() {}

void RegisterScriptingLibrary() {}

void RegisterCoSimulationLibrary(Model*) {}
