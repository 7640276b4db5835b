// Load on the XML-RPC server over HTTP: 8 client threads with kept-alive
// connections send `echo` calls, each carrying a text and a number of its
// own, first to our server (in this process, a library with `echo`), then to
// Python's threading XML-RPC server serving the same `echo` (started here
// with python3). A client reconnects when the server closes its connection,
// as Python's own client does. Every reply is checked against its call.
//
// Printed: for each server the calls per second and the latency p50/p99 in
// microseconds, then `ratio <ours/python calls per second> lost <n>`, where
// n counts wrong, missing or failed replies of both runs.
//
//   veltra-bench-xmlrpc [seconds per server, default 3]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/sockets.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kThreads = 8;

const wchar_t* const kSpecification =
    L"<library><name>bench</name>"
    L"<interfaceVersion><major>1</major><minor>0</minor><revision>0</revision></interfaceVersion>"
    L"<implementationVersion><major>1</major><minor>0</minor><revision>0</revision></implementationVersion>"
    L"<methods><method><methodCall><methodName>echo</methodName><params><param><value><struct>"
    L"<member><name>text</name><value><string>x</string></value></member>"
    L"<member><name>number</name><value><int>0</int></value></member>"
    L"</struct></value></param></params></methodCall>"
    L"<methodResponse><params><param><value><struct>"
    L"<member><name>text</name><value><string>x</string></value></member>"
    L"<member><name>number</name><value><int>0</int></value></member>"
    L"</struct></value></param></params></methodResponse></method></methods>"
    L"<methodFaultResponses><methodResponse><fault><value><struct>"
    L"<member><name>faultCode</name><value><int>1</int></value></member>"
    L"<member><name>faultString</name><value><string>echo failed</string></value></member>"
    L"</struct></value></fault></methodResponse></methodFaultResponses></library>";

class Echo : public xrlMethod {
public:
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override {
        xrlStruct* in = call->GetStructPtr();
        xrlStruct* out = response->GetStructPtr();
        int number = 0;
        const wchar_t* text = in ? in->GetStringPtr(L"text") : nullptr;
        return in && out && text && in->GetInteger(L"number", &number) && out->SetString(L"text", text) &&
               out->SetInteger(L"number", number);
    }
};

class BenchLibrary : public xrlLibrary {
public:
    BenchLibrary() { AddMethod(new Echo(), "echo"); }
};

const char* const kPythonServer =
    "import socketserver, sys\n"
    "from xmlrpc.server import SimpleXMLRPCServer\n"
    "class Server(socketserver.ThreadingMixIn, SimpleXMLRPCServer):\n"
    "    daemon_threads = True\n"
    "server = Server(('127.0.0.1', 0), logRequests=False)\n"
    "server.register_function(lambda value: value, 'echo')\n"
    "print(server.server_address[1], flush=True)\n"
    "server.serve_forever()\n";

struct Result {
    long calls = 0;
    long lost = 0;
    double seconds = 0;
    std::vector<double> latencies;  // microseconds
};

std::string Request(const std::string& text, int number) {
    std::string body = "<?xml version=\"1.0\"?><methodCall><methodName>echo</methodName><params><param><value><struct>"
                       "<member><name>text</name><value><string>" +
                       text + "</string></value></member><member><name>number</name><value><int>" +
                       std::to_string(number) + "</int></value></member></struct></value></param></params></methodCall>";
    return "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Reads one response; false when the connection failed. *keep tells whether
// the server keeps the connection.
bool ReadResponse(platform::TcpConnection& connection, std::string* body, bool* keep) {
    std::string data;
    char buffer[8192];
    size_t got = 0, headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (connection.Read(buffer, sizeof buffer, &got, 10000) != platform::SocketResult::Ok) return false;
        data.append(buffer, got);
    }
    std::string head = data.substr(0, headEnd);
    for (char& c : head) c = (char)tolower((unsigned char)c);
    size_t at = head.find("content-length:");
    bool ok = head.compare(0, 12, "http/1.1 200") == 0 || head.compare(0, 12, "http/1.0 200") == 0;
    if (at == std::string::npos || !ok) {
        return false;
    }
    size_t length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
    while (data.size() < headEnd + 4 + length) {
        if (connection.Read(buffer, sizeof buffer, &got, 10000) != platform::SocketResult::Ok) return false;
        data.append(buffer, got);
    }
    *body = data.substr(headEnd + 4, length);
    bool http10 = head.compare(0, 8, "http/1.0") == 0;
    bool close = head.find("connection: close") != std::string::npos;
    bool keepAlive = head.find("connection: keep-alive") != std::string::npos;
    *keep = !close && (!http10 || keepAlive);
    return true;
}

Result Load(int port, double seconds) {
    std::vector<Result> results(kThreads);
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const auto started = Clock::now();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Result& r = results[t];
            std::unique_ptr<platform::TcpConnection> connection;
            for (int i = 0; Clock::now() < end; ++i) {
                std::string text = "thread " + std::to_string(t) + " call " + std::to_string(i);
                int number = t * 10000000 + i;
                std::string request = Request(text, number);
                auto before = Clock::now();
                if (!connection) connection = platform::TcpConnection::Connect("127.0.0.1", (uint16_t)port, 10000);
                std::string body;
                bool keep = false;
                bool ok = connection && connection->Write(request.data(), request.size(), 10000) ==
                                            platform::SocketResult::Ok &&
                          ReadResponse(*connection, &body, &keep);
                r.latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
                ++r.calls;
                if (!ok || body.find("<string>" + text + "</string>") == std::string::npos ||
                    body.find("<int>" + std::to_string(number) + "</int>") == std::string::npos ||
                    body.find("faultCode") != std::string::npos) {
                    ++r.lost;
                    keep = false;
                }
                if (!keep) connection.reset();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    Result all;
    all.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (auto& r : results) {
        all.calls += r.calls;
        all.lost += r.lost;
        all.latencies.insert(all.latencies.end(), r.latencies.begin(), r.latencies.end());
    }
    std::sort(all.latencies.begin(), all.latencies.end());
    return all;
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    return sorted[std::min(sorted.size() - 1, (size_t)(p * (double)(sorted.size() - 1) + 0.5))];
}

double Report(const char* name, const Result& r) {
    double rate = r.seconds > 0 ? (double)r.calls / r.seconds : 0;
    std::printf("%-7s calls/s %10.0f  p50 %8.0f us  p99 %8.0f us  (%ld calls, %ld lost)\n", name, rate,
                Percentile(r.latencies, 0.50), Percentile(r.latencies, 0.99), r.calls, r.lost);
    return rate;
}

// Starts Python's server; its port, or 0.
int StartPython(pid_t* pid, int* output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* argv[] = {(char*)XMLRPC_PYTHON, (char*)"-c", (char*)kPythonServer, nullptr};
    int rc = posix_spawn(pid, XMLRPC_PYTHON, &actions, nullptr, argv, environ);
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

void LogErrors(XRL_LOG level, const char* text) {
    if (level <= XRL_LOG_ERROR) std::fprintf(stderr, "%s\n", text);
}

}  // namespace

int main(int argc, char** argv) {
    XRLFunctions::RegisterLogFunc(&LogErrors);
    double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    if (seconds <= 0) seconds = 3.0;

    xrlStruct http, tcp, serial, protocols, settings;
    http.SetBoolean(L"enabled", true);
    http.SetBoolean(L"localhostOnly", true);
    http.SetInteger(L"port", 0);
    http.SetInteger(L"maxConnections", 16);
    tcp.SetBoolean(L"enabled", false);
    serial.SetBoolean(L"enabled", false);
    protocols.SetStruct(L"serial", serial);
    protocols.SetStruct(L"http", http);
    protocols.SetStruct(L"tcp", tcp);
    settings.SetStruct(L"protocols", protocols);
    xrlServer server(&settings);
    auto* specification = new xrlSpecification();
    if (!specification->LoadFromString(kSpecification) || server.AddLibrary(specification, new BenchLibrary(), true) < 0) {
        std::fprintf(stderr, "the bench library could not be added\n");
        return 1;
    }
    int ours = server.GetListeningPort(XRL_PROTOCOL_HTTP);
    if (ours <= 0) {
        std::fprintf(stderr, "our server does not listen\n");
        return 1;
    }
    pid_t pid = 0;
    int output = -1;
    int python = StartPython(&pid, &output);
    if (python <= 0) {
        std::fprintf(stderr, "Python's server did not start\n");
        if (pid > 0) kill(pid, SIGTERM);
        return 1;
    }

    Result oursResult = Load(ours, seconds);
    Result pythonResult = Load(python, seconds);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(output);

    double oursRate = Report("ours", oursResult);
    double pythonRate = Report("python", pythonResult);
    std::printf("ratio %.1f lost %ld\n", pythonRate > 0 ? oursRate / pythonRate : 0.0,
                oursResult.lost + pythonResult.lost);
    return 0;
}
