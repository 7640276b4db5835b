// What makes the client set of the library (xmlrpc_client): its version
// text, and no serial transport, so that the client refuses serial:// URIs.
#include "xmlrpc/xrlClient.h"
#include "xmlrpc/xrlSystem.h"

const wchar_t* xrlSystem::VersionText() { return L"1.3.1000.1371"; }

std::shared_ptr<xrlClientBase> xrlClient::MakeSerialTransport() { return nullptr; }
