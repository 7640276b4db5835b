// The server the client set's tests call: a server of the full library on
// loopback ports chosen by the system, with the test library of the server
// tests. Usage: xmlrpc_test_server <server.xrl>. Prints "<tcp port> <http
// port>" once it listens, then serves until its standard input closes.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/text.h"
#include "server/tests/TestLibrary.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"

namespace {

xrlStruct TestServerPart(bool enabled) {
    xrlStruct part;
    part.SetBoolean(L"enabled", enabled);
    part.SetBoolean(L"localhostOnly", true);
    part.SetInteger(L"port", 0);
    // Every client of the tests connects from 127.0.0.1, and a connection a
    // client has closed keeps its slot until the server sees it end.
    part.SetInteger(L"maxConnections", 16);
    part.SetInteger(L"maxConnectionsPerAddress", 16);
    return part;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xmlrpc_test_server <server.xrl>\n");
        return 1;
    }
    xrlStruct httpPart = TestServerPart(true), tcpPart = TestServerPart(true), serialPart = TestServerPart(false);
    xrlStruct protocols;
    protocols.SetStruct(L"http", httpPart);
    protocols.SetStruct(L"tcp", tcpPart);
    protocols.SetStruct(L"serial", serialPart);
    xrlStruct settings;
    settings.SetStruct(L"protocols", protocols);
    auto server = std::make_unique<xrlServer>(&settings);
    auto* specification = new xrlSpecification(wxString(platform::Utf8ToWide(argv[1])));
    if (server->AddLibrary(specification, new server_test::TestLibrary(), true) <= 0) {
        std::fprintf(stderr, "xmlrpc_test_server: the test library does not load\n");
        return 1;
    }
    const int tcp = server->GetListeningPort(XRL_PROTOCOL_TCP);
    const int http = server->GetListeningPort(XRL_PROTOCOL_HTTP);
    if (tcp <= 0 || http <= 0) {
        std::fprintf(stderr, "xmlrpc_test_server: no listening port\n");
        return 1;
    }
    std::printf("%d %d\n", tcp, http);
    std::fflush(stdout);
    char buffer[256];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
    server.reset();
    return 0;
}
