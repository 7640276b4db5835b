// veltra-host's start and its serving.

#include "host/HostProgram.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "foundation/Configuration.h"
#include "host/HostEditor.h"
#include "model/ScriptingConfiguration.h"
#include "platform/files.h"
#include "platform/text.h"
#include "scripting/XMLRPCServer.h"
#include "xmlrpc/xrlConfiguration.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Goes to stderr, so these messages stay apart from the serving line RunHost prints on stdout.
void Report(const std::wstring& text) {
    std::fprintf(stderr, "veltra-host: %s\n", platform::WideToUtf8(text).c_str());
}

// A folder the program may write into: made when missing, then a file
// written and removed in it.
bool WritableFolder(const fs::path& folder) {
    // The error_code overloads report failures without throwing. create_directories also returns
    // false when the folder was there already, so its result is not used and is_directory decides.
    std::error_code code;
    fs::create_directories(folder, code);
    if (!fs::is_directory(folder, code)) return false;
    const fs::path probe = folder / ".veltra-host-probe";
    {
        // The inner block closes the stream before the probe is removed, since some platforms
        // refuse to remove a file that is still open.
        std::ofstream out(probe);
        if (!out || !(out << "probe")) return false;
    }
    // False when the probe cannot be removed, so a folder that takes new files but does not let
    // them go counts as not writable.
    return fs::remove(probe, code);
}

}  // namespace

// The defaults in this text are written out by hand: whoever changes a default in the options or
// the configuration has to change it here too.
std::wstring HostUsage() {
    return L"usage: veltra-host [--port N] [--output DIR] [model.vmx ...]\n"
           L"  Loads the model files and serves scripts over XML-RPC at http://127.0.0.1:PORT/RPC2\n"
           L"  until a script closes it (qorm.close).\n"
           L"  --port N      the HTTP port (0: a free one; default: the configuration's, 1580)\n"
           L"  --output DIR  the folder scripts write into (default: veltra-output)\n"
           L"  --help        this text\n";
}

// Reads from left to right into options: a repeated option overwrites the earlier one, and files
// add up in their order. "--port 0 a.vmx --output out b.vmx" gives port 0, the folder out and the
// files a.vmx and b.vmx. On false, error holds the reason and options keeps what was read before
// the bad argument.
bool ReadHostOptions(const std::vector<std::wstring>& arguments, HostOptions& options, std::wstring& error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& argument = arguments[i];
        // Help only sets its flag and the reading goes on, so a bad argument after it still makes
        // the call fail.
        if (argument == L"--help" || argument == L"-h") {
            options.help = true;
        } else if (argument == L"--port" || argument == L"--output") {
            // The next argument is the value whatever it looks like: "--output --help" names a
            // folder "--help".
            if (i + 1 >= arguments.size()) {
                error = argument + L" needs a value";
                return false;
            }
            const std::wstring& value = arguments[++i];
            if (argument == L"--output") {
                if (value.empty()) {
                    error = L"--output needs a folder";
                    return false;
                }
                options.output = value;
                continue;
            }
            // stol throws when there are no digits or the number does not fit a long; used then
            // goes back to 0, which the test below refuses.
            size_t used = 0;
            long port = -1;
            try {
                port = std::stol(value, &used);
            } catch (...) {
                used = 0;
            }
            // The whole argument has to be the number: "80x" reads as 80 with used 2 of 3
            // characters and is refused, and "65536" fails the range. 0 passes, as it asks for a
            // free port.
            if (used == 0 || used != value.size() || port < 0 || port > 65535) {
                error = L"--port needs a port number from 0 to 65535, not \"" + value + L"\"";
                return false;
            }
            options.port = static_cast<int>(port);
        } else if (argument.size() > 1 && argument[0] == L'-') {
            error = L"unknown option " + argument;
            return false;
        } else {
            options.files.push_back(argument);
        }
    }
    return true;
}

// Works in stages that each need the one before: output folder, configuration, server, models,
// then the wait for the close. A failed folder, configuration, server or simulator gives
// kHostExitBadInput, a model that does not load gives kHostExitModelFile, and a run closed by a
// script gives kHostExitClosed.
int RunHost(const HostOptions& options, const std::wstring& programFolder) {
    std::error_code code;
    // Paths go to std::filesystem as their bytes: its own wide conversion
    // follows no locale and throws at every letter beyond ASCII.
    const fs::path output = fs::absolute(fs::path(platform::WideToFileName(options.output)), code).lexically_normal();
    const std::wstring outputText = platform::FileNameToWide(output.string());
    // The code left by fs::absolute is tested first, so no folder is made from a path that could
    // not be resolved.
    if (code || !WritableFolder(output)) {
        Report(L"the output folder " + outputText + L" cannot be written");
        return kHostExitBadInput;
    }

    // The default configuration lies in share/veltra-host beside bin; the
    // user's file applies over it; nothing is written back.
    const fs::path share = (fs::path(platform::WideToFileName(programFolder)) / ".." / "share" / "veltra-host").lexically_normal();
    ScriptingConfigurationFolders folders;
    folders.program = platform::FileNameToWide(share.string());
    folders.user = platform::FileNameToWide(platform::ConfigurationFolder());
    SetScriptingConfigurationFolders(&folders);
    std::unique_ptr<xrlConfiguration> configuration = OpenScriptingConfiguration();
    if (!configuration) {
        // The default file reads by itself: the user's file over it is what does not.
        const fs::path defaultFile = share / "config.xml";
        const fs::path userFile = fs::path(platform::ConfigurationFolder()) /
                                  platform::WideToUtf8(CONFIG_DEFAULT_MAKER) / platform::WideToUtf8(CONFIG_DEFAULT_PRODUCT) /
                                  platform::WideToUtf8(CONFIG_DEFAULT_VERSION) / platform::WideToUtf8(CONFIG_FILE_NAME);
        if (fs::exists(userFile, code) && xrlConfiguration(wxString(platform::FileNameToWide(defaultFile.string()))).IsOk())
            Report(L"the user configuration " + platform::Utf8ToWide(userFile.string()) + L" cannot be read");
        else
            Report(L"no readable default configuration " + platform::Utf8ToWide(defaultFile.string()));
        return kHostExitBadInput;
    }
    xrlStruct settings;
    configuration->GetStructWithDefaults(L"tools.general.xmlrpcOptions.xrlServer", &settings);
    // A negative port means that none was given and the configuration's stands. 0 is a real choice
    // and has to get through, hence the test for >= 0.
    if (options.port >= 0) settings.SetInteger(L"protocols.http.port", options.port);
    settings.SetString(L"paths.store", wxString(outputText));

    // The server is the program's: the models made afterwards find it
    // running and register their libraries with it.
    StartXMLRPCServer(&settings);
    xrlServer* server = GetXMLRPCServer();
    // Starting hands back no result here, so success is read from the server itself: it has to
    // exist and its HTTP side has to be running.
    if (!server || !server->IsProtocolRunning(XRL_PROTOCOL_HTTP)) {
        // The message names the port that was tried: the option's, or without one the number in
        // the settings.
        int wanted = options.port;
        if (wanted < 0) settings.GetInteger(L"protocols.http.port", &wanted);
        Report(L"cannot serve HTTP on port " + std::to_wstring(wanted) +
               L" (the port is in use, or HTTP is not enabled in the configuration)");
        // A server may exist without its HTTP side, so it is stopped on this way out as well.
        StopXMLRPCServer();
        return kHostExitBadInput;
    }
    // Asked of the server and not taken from the settings: with port 0 the real number is known
    // only once it listens.
    const int port = server->GetListeningPort(XRL_PROTOCOL_HTTP);

    // Doubles as the sign to go on: the loading loop and the serving run only while it still says
    // closed.
    int exitCode = kHostExitClosed;
    {
        // The editor lives in a block that also holds the server's stop, so the server is gone
        // before the editor and its models are destroyed.
        HostEditor editor(outputText);
        if (!editor.Ready()) {
            Report(L"the simulator library cannot make a model");
            exitCode = kHostExitBadInput;
        }
        // The first file that fails ends the loading, and the models loaded before it are not
        // served.
        for (size_t i = 0; exitCode == kHostExitClosed && i < options.files.size(); ++i) {
            std::wstring error;
            if (editor.Load(options.files[i], error) < 0) {
                Report(error);
                exitCode = kHostExitModelFile;
            }
        }
        if (exitCode == kHostExitClosed) {
            std::printf("serving http://127.0.0.1:%d/RPC2\n", port);
            // Output to a pipe is buffered, and a program waiting for this line would not see it
            // while the host blocks in WaitForClose.
            std::fflush(stdout);
            editor.WaitForClose();
            // The close call answers before the server goes: its method ends,
            // then the server's end joins the worker that writes the answer.
            for (int i = 0; i < 1000 && server->TriggerLibraries() != 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The wait above is bounded at 1000 turns of 10 ms, about ten seconds, so a library that
        // stays busy delays the stop but does not prevent it. The stop also runs when a model
        // failed to load.
        StopXMLRPCServer();
    }
    SetScriptingConfigurationFolders(nullptr);
    return exitCode;
}

}  // namespace host
