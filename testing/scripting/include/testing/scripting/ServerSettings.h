// The settings of the scripting tests' servers: HTTP on a free loopback
// port, or no protocol at all for in-process calls; no raw TCP or serial
// line; the store and library folders inside the test's folder.
#pragma once

#include "testing/TempDir.h"
#include "xmlrpc/xrlStruct.h"

inline xrlStruct ScriptingServerSettings(const testing_support::TempDir& home, bool http = true) {
    xrlStruct httpSettings, tcp, serial, protocols, paths, settings;
    httpSettings.SetBoolean(L"enabled", http);
    httpSettings.SetBoolean(L"localhostOnly", true);
    httpSettings.SetInteger(L"port", 0);
    tcp.SetBoolean(L"enabled", false);
    serial.SetBoolean(L"enabled", false);
    protocols.SetStruct(L"http", httpSettings);
    protocols.SetStruct(L"tcp", tcp);
    protocols.SetStruct(L"serial", serial);
    paths.SetString(L"store", wxString(home.file("store")));
    paths.SetString(L"libraries", wxString(home.file("libraries")));
    settings.SetStruct(L"protocols", protocols);
    settings.SetStruct(L"paths", paths);
    return settings;
}
