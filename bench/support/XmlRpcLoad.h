// The small-call load of the XML-RPC benchmarks: client threads with
// kept-alive connections send calls over HTTP to a server and check every
// reply, reconnecting when the server closes a connection (as Python's own
// client does); and Python's threading XML-RPC server as the anchor, started
// with Debian's python3 speaking the HTTP version it is given.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sockets.h"
#include "platform/text.h"

extern char** environ;

namespace bench {

using Clock = std::chrono::steady_clock;

struct LoadResult {
    long calls = 0;
    long lost = 0;
    double seconds = 0;
    std::vector<double> latencies;  // microseconds

    // Another part of the same load (the latencies stay unsorted).
    void Add(const LoadResult& part) {
        calls += part.calls;
        lost += part.lost;
        seconds += part.seconds;
        latencies.insert(latencies.end(), part.latencies.begin(), part.latencies.end());
    }
};

// What the load sends: the body of a thread's i-th call, and whether a reply
// body answers it.
struct LoadCalls {
    std::function<std::string(int thread, long call)> body;
    std::function<bool(int thread, long call, const std::string& reply)> answered;
};

inline std::string HttpPost(const std::string& body) {
    return "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Reads one response; false when the connection failed. *keep tells whether
// the server keeps the connection.
inline bool ReadResponse(platform::TcpConnection& connection, std::string* body, bool* keep, int timeoutMs = 10000) {
    std::string data;
    char buffer[8192];
    size_t got = 0, headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (connection.Read(buffer, sizeof buffer, &got, timeoutMs) != platform::SocketResult::Ok) return false;
        data.append(buffer, got);
    }
    const std::string head = platform::FoldCaseUtf8(data.substr(0, headEnd));
    size_t at = head.find("content-length:");
    bool ok = head.compare(0, 12, "http/1.1 200") == 0 || head.compare(0, 12, "http/1.0 200") == 0;
    if (at == std::string::npos || !ok) {
        return false;
    }
    size_t length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
    // The body is read in place: the client holds one copy of it.
    data.erase(0, headEnd + 4);
    size_t have = data.size();
    data.resize(length);
    while (have < length) {
        if (connection.Read(data.data() + have, length - have, &got, timeoutMs) != platform::SocketResult::Ok) {
            return false;
        }
        have += got;
    }
    *body = std::move(data);
    bool http10 = head.compare(0, 8, "http/1.0") == 0;
    bool close = head.find("connection: close") != std::string::npos;
    bool keepAlive = head.find("connection: keep-alive") != std::string::npos;
    *keep = !close && (!http10 || keepAlive);
    return true;
}

// The calls of `threads` clients for the seconds; a reply that fails, does
// not answer its call or is a fault is lost.
inline LoadResult Load(int port, double seconds, int threads, const LoadCalls& calls) {
    std::vector<LoadResult> results(threads);
    std::vector<std::thread> clients;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const auto started = Clock::now();
    for (int t = 0; t < threads; ++t) {
        clients.emplace_back([&, t] {
            LoadResult& r = results[t];
            std::unique_ptr<platform::TcpConnection> connection;
            for (long i = 0; Clock::now() < end; ++i) {
                std::string request = HttpPost(calls.body(t, i));
                auto before = Clock::now();
                if (!connection) connection = platform::TcpConnection::Connect("127.0.0.1", (uint16_t)port, 10000);
                std::string body;
                bool keep = false;
                bool ok = connection && connection->Write(request.data(), request.size(), 10000) ==
                                            platform::SocketResult::Ok &&
                          ReadResponse(*connection, &body, &keep);
                r.latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
                ++r.calls;
                if (!ok || !calls.answered(t, i, body) || body.find("faultCode") != std::string::npos) {
                    ++r.lost;
                    keep = false;
                }
                if (!keep) connection.reset();
            }
        });
    }
    for (auto& client : clients) client.join();
    LoadResult all;
    all.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (auto& r : results) {
        all.calls += r.calls;
        all.lost += r.lost;
        all.latencies.insert(all.latencies.end(), r.latencies.begin(), r.latencies.end());
    }
    std::sort(all.latencies.begin(), all.latencies.end());
    return all;
}

inline double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, (size_t)(p * (double)(sorted.size() - 1) + 0.5))];
}

// Prints a server's line of calls per second and latencies; its calls per
// second.
inline double Report(const char* name, const LoadResult& r) {
    double rate = r.seconds > 0 ? (double)r.calls / r.seconds : 0;
    std::printf("%-7s calls/s %10.0f  p50 %8.0f us  p99 %8.0f us  (%ld calls, %ld lost)\n", name, rate,
                Percentile(r.latencies, 0.50), Percentile(r.latencies, 0.99), r.calls, r.lost);
    return rate;
}

// Starts `python -c script version` (a server that prints its port on its
// first line); the port, or 0. *output is the server's standard output.
inline int StartPythonServer(const char* python, const char* script, const char* version, pid_t* pid, int* output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* argv[] = {(char*)python, (char*)"-c", (char*)script, (char*)version, nullptr};
    int rc = posix_spawn(pid, python, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    *output = pipeFds[0];
    if (rc != 0) return 0;
    char line[64] = {};
    size_t n = 0;
    while (n < sizeof line - 1) {
        ssize_t got = read(pipeFds[0], line + n, 1);
        if (got <= 0 || line[n] == '\n') break;
        ++n;
    }
    return std::atoi(line);
}

// The script of Python's threading XML-RPC server on a free loopback port
// speaking the HTTP version of its argument, with the lines that register its
// functions on `server`; it prints its port, then serves.
inline std::string PythonServerScript(const std::string& registrations) {
    return "import socketserver, sys\n"
           "from xmlrpc.server import SimpleXMLRPCServer, SimpleXMLRPCRequestHandler\n"
           "class Handler(SimpleXMLRPCRequestHandler):\n"
           "    protocol_version = sys.argv[1]\n"
           "class Server(socketserver.ThreadingMixIn, SimpleXMLRPCServer):\n"
           "    daemon_threads = True\n"
           "server = Server(('127.0.0.1', 0), requestHandler=Handler, logRequests=False)\n" +
           registrations +
           "print(server.server_address[1], flush=True)\n"
           "server.serve_forever()\n";
}

// Python's server twice, speaking HTTP/1.0 (its default: a connection per
// call) and HTTP/1.1 (kept-alive connections); stopped when it goes.
class PythonServers {
public:
    PythonServers(const char* python, const std::string& script)
        : port(StartPythonServer(python, script.c_str(), "HTTP/1.0", &pid, &output)),
          port11(StartPythonServer(python, script.c_str(), "HTTP/1.1", &pid11, &output11)) {}
    ~PythonServers() {
        for (pid_t p : {pid, pid11}) {
            if (p > 0) {
                kill(p, SIGTERM);
                waitpid(p, nullptr, 0);
            }
        }
        if (output >= 0) close(output);
        if (output11 >= 0) close(output11);
    }
    PythonServers(const PythonServers&) = delete;
    PythonServers& operator=(const PythonServers&) = delete;
    bool Started() const { return port > 0 && port11 > 0; }

private:
    pid_t pid = 0, pid11 = 0;
    int output = -1, output11 = -1;

public:
    const int port;    // HTTP/1.0
    const int port11;  // HTTP/1.1
};

// The loads of our server and of both Python servers, which take turns in
// slices of the time, so that a change of the machine's load falls on each
// of them alike; the latencies sorted.
struct TurnResults {
    LoadResult ours, python, python11;
};
inline TurnResults LoadInTurns(int ours, const PythonServers& python, double seconds, int slices, int threads,
                               const LoadCalls& calls) {
    TurnResults results;
    for (int slice = 0; slice < slices; ++slice) {
        results.ours.Add(Load(ours, seconds / slices, threads, calls));
        results.python.Add(Load(python.port, seconds / slices, threads, calls));
        results.python11.Add(Load(python.port11, seconds / slices, threads, calls));
    }
    for (LoadResult* r : {&results.ours, &results.python, &results.python11})
        std::sort(r->latencies.begin(), r->latencies.end());
    return results;
}

}  // namespace bench
