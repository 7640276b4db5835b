// The library's one scripting server (XML-RPC), shared by all models.
#pragma once

class Model;
class xrlStruct;

// Creates the server with the given settings unless it already runs.
void StartXMLRPCServer(xrlStruct* settings);
// Deletes the server when there is one.
void StopXMLRPCServer();
// Adds the scripting method library to the server when it has none.
void RegisterScriptingLibrary();
// Registers the model with the server's co-simulation method library,
// creating and adding that library when the server has none.
void RegisterCoSimulationLibrary(Model* model);
