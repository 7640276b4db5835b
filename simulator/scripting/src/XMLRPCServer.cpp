// The scripting server's life cycle. No server is made yet: starting and
// stopping change nothing.

#include "scripting/XMLRPCServer.h"

void StartXMLRPCServer(xrlStruct*) {}

void StopXMLRPCServer() {}
