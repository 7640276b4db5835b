// The library's one scripting server (XML-RPC), shared by all models.
#pragma once

class xrlStruct;

// Creates the server with the given settings unless it already runs.
void StartXMLRPCServer(xrlStruct* settings);
// Deletes the server when there is one.
void StopXMLRPCServer();
