// veltra-host's start: the command line, the scripting server's settings
// (the default config.xml of share/veltra-host beside the program's bin
// folder, then the user's, then --port and --output), the output folder,
// the models of the command line and the serving until a script closes the
// host.
#pragma once

#include <string>
#include <vector>

namespace host {

// The exit codes: 0 closed by a script (or --help), 1 a model file of the
// command line does not load, 2 bad input of any other kind (an unknown
// option, a port in use, an output folder that cannot be written, no
// default configuration).
enum HostExitCode { kHostExitClosed = 0, kHostExitModelFile = 1, kHostExitBadInput = 2 };

struct HostOptions {
    int port = -1;              // -1: the configuration's; 0: a free one
    std::wstring output = L"veltra-output";
    std::vector<std::wstring> files;
    bool help = false;
};

// Reads the arguments after the program's name; false and the reason for
// an argument that does not read.
bool ReadHostOptions(const std::vector<std::wstring>& arguments, HostOptions& options, std::wstring& error);
// The usage text.
std::wstring HostUsage();
// Runs the host; its exit code. The program's folder finds the default
// configuration (its share/veltra-host sibling).
int RunHost(const HostOptions& options, const std::wstring& programFolder);

}  // namespace host
