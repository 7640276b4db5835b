// The scripting server's `qorm.getVersion` under the small-call load of the
// XML-RPC benchmark (8 client threads, kept-alive connections, every reply
// checked), against Python's threading XML-RPC server answering the same
// struct from constants, speaking HTTP/1.0 (its default) and HTTP/1.1 with
// kept-alive connections. The three servers take turns in six slices of a
// round, so that a change of the machine's load falls on each alike; three
// rounds. Printed: each round's calls per second, the ratios ours / Python's
// of every round and their medians, and the lost replies.
//
//   veltra-bench-scripting [seconds per server and round, default 3]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScriptingServerSettings.h"
#include "XmlRpcLoad.h"
#include "scripting/XMLRPCServer.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlStruct.h"

namespace {

constexpr int kThreads = 8;
constexpr int kSlices = 6;
constexpr int kRounds = 3;

const std::string kPythonServer = bench::PythonServerScript(
    "version = {'name': 'Veltra', 'version': '4.6.0.0', 'interfaceVersion': '1.0.5.0'}\n"
    "server.register_function(lambda: version, 'qorm.getVersion')\n");

const bench::LoadCalls kGetVersion = {
    [](int, long) {
        return std::string("<?xml version=\"1.0\"?><methodCall><methodName>qorm.getVersion</methodName>"
                           "<params></params></methodCall>");
    },
    [](int, long, const std::string& reply) {
        return reply.find("Veltra") != std::string::npos && reply.find("interfaceVersion") != std::string::npos;
    }};

// Our server on HTTP at a free loopback port, no raw TCP or serial line, its
// folders in `home`, with room for the clients' connections and for those of
// the previous slice that are still closing (Python's server takes any
// number).
xrlStruct ServerSettings(const std::string& home) { return bench::ScriptingServerSettings(home, true, 4 * kThreads); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The rounds of the load and their medians.
void Measure(int ours, const bench::PythonServers& python, double seconds) {
    std::vector<double> ratios, keepAliveRatios;
    long lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bench::TurnResults r = bench::LoadInTurns(ours, python, seconds, kSlices, kThreads, kGetVersion);
        std::printf("round %d, qorm.getVersion\n", round + 1);
        const double oursRate = bench::Report("ours", r.ours);
        const double pythonRate = bench::Report("python", r.python);
        const double python11Rate = bench::Report("py-1.1", r.python11);
        ratios.push_back(pythonRate > 0 ? oursRate / pythonRate : 0.0);
        keepAliveRatios.push_back(python11Rate > 0 ? oursRate / python11Rate : 0.0);
        std::printf("ratio %.1f keep-alive ratio %.1f\n", ratios.back(), keepAliveRatios.back());
        std::fflush(stdout);
        lost += r.ours.lost + r.python.lost + r.python11.lost;
    }
    std::printf("median of %d rounds: ratio %.1f keep-alive ratio %.1f (target >= 5) lost %ld\n", kRounds,
                Median(ratios), Median(keepAliveRatios), lost);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    char home[] = "/tmp/veltra-bench-scripting-XXXXXX";
    if (!mkdtemp(home)) return 1;
    // The settings and profile of this run stay in its own folder.
    setenv("VELTRA_HOME", home, 1);
    xrlStruct settings = ServerSettings(home);
    StartXMLRPCServer(&settings);
    xrlServer* server = GetXMLRPCServer();
    if (!server || RegisterScriptingLibrary() != 1) {
        std::fprintf(stderr, "the scripting server did not start\n");
        return 1;
    }
    const int ours = server->GetListeningPort(XRL_PROTOCOL_HTTP);
    int status = 0;
    {
        const bench::PythonServers python(XMLRPC_PYTHON, kPythonServer);
        if (ours <= 0 || !python.Started()) {
            std::fprintf(stderr, "a server did not start\n");
            status = 1;
        } else {
            Measure(ours, python, seconds);
        }
    }
    StopXMLRPCServer();
    std::filesystem::remove_all(home);
    return status;
}
