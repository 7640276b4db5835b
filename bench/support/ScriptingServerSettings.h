// The settings of a benchmark's scripting server: HTTP on a free loopback
// port with room for `maxConnections` connections (0: the server's own
// limit), or with `http` false no protocol at all, for calls made in
// process; no raw TCP or serial line; the store and library folders inside
// `home`.
#pragma once

#include <string>

#include "xmlrpc/xrlStruct.h"

namespace bench {

inline xrlStruct ScriptingServerSettings(const std::string& home, bool http, int maxConnections = 0) {
    xrlStruct httpSettings, tcp, serial, protocols, paths, settings;
    httpSettings.SetBoolean(L"enabled", http);
    httpSettings.SetBoolean(L"localhostOnly", true);
    httpSettings.SetInteger(L"port", 0);
    if (maxConnections > 0) httpSettings.SetInteger(L"maxConnections", maxConnections);
    tcp.SetBoolean(L"enabled", false);
    serial.SetBoolean(L"enabled", false);
    protocols.SetStruct(L"http", httpSettings);
    protocols.SetStruct(L"tcp", tcp);
    protocols.SetStruct(L"serial", serial);
    paths.SetString(L"store", wxString(home + "/store"));
    paths.SetString(L"libraries", wxString(home + "/libraries"));
    settings.SetStruct(L"protocols", protocols);
    settings.SetStruct(L"paths", paths);
    return settings;
}

}  // namespace bench
