// What makes the full set of the library (xmlrpc): its version text and the
// client's serial-line transport.
#include "xmlrpc/xrlClient.h"
#include "xmlrpc/xrlClientSerial.h"
#include "xmlrpc/xrlSystem.h"

const wchar_t* xrlSystem::VersionText() { return L"1.3.0.1399"; }

std::shared_ptr<xrlClientBase> xrlClient::MakeSerialTransport() { return std::make_shared<xrlClientSerial>(); }
