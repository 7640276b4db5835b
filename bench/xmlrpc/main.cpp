// Load on the XML-RPC server over HTTP: 8 client threads with kept-alive
// connections send `echo` calls, each carrying a text and a number of its
// own, to our server (in this process, a library with `echo`) and to
// Python's threading XML-RPC server serving the same `echo` (started here
// with python3), the servers taking turns in slices of the time. A client reconnects when the server closes its connection,
// as Python's own client does. Every reply is checked against its call.
//
// Printed: for each server the calls per second and the latency p50/p99 in
// microseconds, then `ratio <ours/python calls per second> lost <n>`, where
// n counts wrong, missing or failed replies of both runs; the same against
// Python's server speaking HTTP/1.1 with kept-alive connections
// (`keep-alive ratio`, target >= 10).
//
// Then large messages, each timed as the best of a few echoes: a 16 MiB
// base64 value and an array of 200 000 doubles, sent by a client of this
// program that only writes and reads bytes, to our server over HTTP and raw
// TCP and to Python's server over HTTP (`server ratio` = our time / Python's
// time, target <= 0.5); and our client against Python's xmlrpc.client, both
// calling our server over HTTP (`client ratio`, target <= 0.5). A wrong
// echo is counted as lost. For each large message the peak memory of our
// server in one more exchange over HTTP and over raw TCP is printed as a
// multiple of the message (target <= 3).
//
//   veltra-bench-xmlrpc [seconds per server, default 3 | large: the large
//   messages only]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <cctype>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/sockets.h"
#include "platform/text.h"
#include "xmlrpc/XRLFunctions.h"
#include "xmlrpc/xrlLibrary.h"
#include "xmlrpc/xrlMethodCall.h"
#include "xmlrpc/xrlServer.h"
#include "xmlrpc/xrlSpecification.h"
#include "xmlrpc/xrlStruct.h"
#include "xmlrpc/xrlArray.h"
#include "xmlrpc/xrlClient.h"

#include <wx/datstrm.h>
#include <wx/mstream.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kThreads = 8;
constexpr int kSlices = 6;  // turns of each server in the small-call load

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
    L"</struct></value></param></params></methodResponse></method>"
    L"<method><methodCall><methodName>echoBytes</methodName><params><param><value><base64></base64></value>"
    L"</param></params></methodCall><methodResponse><params><param><value><base64></base64></value></param>"
    L"</params></methodResponse></method>"
    L"<method><methodCall><methodName>echoDoubles</methodName><params><param><value><array><data><value>"
    L"<double>0</double></value></data></array></value></param></params></methodCall><methodResponse><params>"
    L"<param><value><array><data><value><double>0</double></value></data></array></value></param></params>"
    L"</methodResponse></method></methods>"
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

// Answers its value (base64 or an array of doubles) unchanged.
class EchoValue : public xrlMethod {
public:
    bool Invoke(xrlMethodCall* call, xrlMethodResponse* response) override {
        if (call->GetType() == XRL_TYPE_BINARY) {
            xrlBinaryData* bytes = call->GetBinaryDataPtr();
            return bytes && response->SetBinaryData(*bytes);
        }
        xrlArray* values = call->GetArrayPtr();
        return values && response->SetArray(*values);
    }
};

class BenchLibrary : public xrlLibrary {
public:
    BenchLibrary() {
        AddMethod(new Echo(), "echo");
        AddMethod(new EchoValue(), "echoBytes");
        AddMethod(new EchoValue(), "echoDoubles");
    }
};

const char* const kPythonServer =
    "import socketserver, sys\n"
    "from xmlrpc.server import SimpleXMLRPCServer, SimpleXMLRPCRequestHandler\n"
    "class Handler(SimpleXMLRPCRequestHandler):\n"
    "    protocol_version = sys.argv[1]\n"
    "class Server(socketserver.ThreadingMixIn, SimpleXMLRPCServer):\n"
    "    daemon_threads = True\n"
    "server = Server(('127.0.0.1', 0), requestHandler=Handler, logRequests=False)\n"
    "for name in ('echo', 'echoBytes', 'echoDoubles'):\n"
    "    server.register_function(lambda value: value, name)\n"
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
bool ReadResponse(platform::TcpConnection& connection, std::string* body, bool* keep, int timeoutMs = 10000) {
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

// Starts Python's server speaking that HTTP version; its port, or 0.
int StartPython(const char* version, pid_t* pid, int* output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* argv[] = {(char*)XMLRPC_PYTHON, (char*)"-c", (char*)kPythonServer, (char*)version, nullptr};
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

// --- large messages -----------------------------------------------------

// A field of /proc/self/status in bytes (the kB figure), 0 when absent.
long long StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') {
            return std::atoll(line.c_str() + n + 1) * 1024;
        }
    }
    return 0;
}

// The peak resident memory of the process while it lives, beyond what it
// held when it began: free heap memory goes back to the system first and the
// kernel's peak is reset to the present size.
class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        base_ = StatusBytes("VmRSS");
    }
    long long Peak() const { return StatusBytes("VmHWM") - base_; }

private:
    long long base_ = 0;
};

constexpr size_t kLargeBytes = 16u << 20;
constexpr int kLargeDoubles = 200000;
constexpr int kRepeats = 3;

std::string Base64(const std::string& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        for (int k = 18; k >= 0; k -= 6) out += alphabet[(v >> k) & 63];
    }
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16 | (i + 1 < bytes.size() ? (unsigned char)bytes[i + 1] << 8 : 0);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string LargeBytes() {
    std::string bytes(kLargeBytes, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = (char)(state >> 16);
    }
    return bytes;
}

double LargeDouble(int i) { return i * 0.25 - 1000.0; }

std::string CallXml(const char* method, const std::string& value) {
    return "<?xml version=\"1.0\"?><methodCall><methodName>" + std::string(method) +
           "</methodName><params><param><value>" + value + "</value></param></params></methodCall>";
}

std::string DoublesXml() {
    std::string text = "<array><data>";
    char number[64];
    for (int i = 0; i < kLargeDoubles; ++i) {
        std::snprintf(number, sizeof number, "<value><double>%.15g</double></value>", LargeDouble(i));
        text += number;
    }
    return text + "</data></array>";
}

// The text between the first <base64> and </base64>, without white space.
std::string Base64Of(const std::string& body) {
    size_t begin = body.find("<base64>"), end = body.rfind("</base64>");
    if (begin == std::string::npos || end == std::string::npos) return std::string();
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin + 8; i < end; ++i) {
        if (!std::isspace((unsigned char)body[i])) out += body[i];
    }
    return out;
}

// Whether a response body holds the doubles in order.
bool DoublesEcho(const std::string& body) {
    size_t at = 0;
    for (int i = 0; i < kLargeDoubles; ++i) {
        at = body.find("<double>", at);
        if (at == std::string::npos) return false;
        at += 8;
        if (std::strtod(body.c_str() + at, nullptr) != LargeDouble(i)) return false;
    }
    return true;
}

// One HTTP exchange of prepared bytes; the seconds it took (negative when it
// failed) and the response body.
// *peak (when given) is the peak memory of the process during the exchange
// less the response that this client holds.
double TimedPost(int port, const std::string& xml, std::string* body, long long* peak = nullptr) {
    std::string head = "POST /RPC2 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
                       std::to_string(xml.size()) + "\r\n\r\n";
    auto connection = platform::TcpConnection::Connect("127.0.0.1", (uint16_t)port, 10000);
    if (!connection) return -1;
    body->clear();
    body->shrink_to_fit();
    std::unique_ptr<PeakMemory> memory(peak ? new PeakMemory() : nullptr);
    auto before = Clock::now();
    bool keep = false;
    bool ok = connection->Write(head.data(), head.size(), 60000) == platform::SocketResult::Ok &&
              connection->Write(xml.data(), xml.size(), 60000) == platform::SocketResult::Ok &&
              ReadResponse(*connection, body, &keep, 60000);
    double seconds = std::chrono::duration<double>(Clock::now() - before).count();
    if (peak) *peak = memory->Peak() - (long long)body->capacity();
    return ok ? seconds : -1;
}

void PutLe(std::string* out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out->push_back((char)(value >> (8 * i)));
}

// One raw TCP exchange: the call in the binary form padded to 512-byte
// blocks, then a response of the given size (also in whole blocks).
double TimedBlocks(int port, const std::string& call, size_t responseBytes, std::string* response,
                   long long* peak = nullptr) {
    std::string padded = call;
    padded.resize((padded.size() + 511) / 512 * 512, '\0');
    auto connection = platform::TcpConnection::Connect("127.0.0.1", (uint16_t)port, 10000);
    if (!connection) return -1;
    response->assign((responseBytes + 511) / 512 * 512, '\0');
    std::unique_ptr<PeakMemory> memory(peak ? new PeakMemory() : nullptr);
    auto before = Clock::now();
    bool ok = connection->Write(padded.data(), padded.size(), 60000) == platform::SocketResult::Ok &&
              connection->ReadExact(response->data(), response->size(), 60000) == platform::SocketResult::Ok;
    double seconds = std::chrono::duration<double>(Clock::now() - before).count();
    if (peak) *peak = memory->Peak();
    return ok ? seconds : -1;
}

struct LargeCase {
    const char* name;
    std::string xml;        // the XML call
    std::string binary;     // the binary call
    size_t binaryResponse;  // bytes of the binary response
    std::function<bool(const std::string&)> xmlEcho;
    std::function<bool(const std::string&)> binaryEcho;
};

// The best time of a few runs; lost counts the failed or wrong ones.
double Best(const std::function<double()>& run, long* lost) {
    double best = -1;
    for (int i = 0; i < kRepeats; ++i) {
        double t = run();
        if (t < 0) {
            ++*lost;
            continue;
        }
        if (best < 0 || t < best) best = t;
    }
    return best;
}

const char* const kPythonClient =
    "import os, sys, time, xmlrpc.client\n"
    "proxy = xmlrpc.client.ServerProxy('http://127.0.0.1:%s/RPC2' % sys.argv[1])\n"
    "data = os.urandom(16 << 20)\n"
    "doubles = [i * 0.25 - 1000.0 for i in range(200000)]\n"
    "for name, call, check in (('bytes', lambda: proxy.echoBytes(xmlrpc.client.Binary(data)),\n"
    "                           lambda r: r.data == data),\n"
    "                          ('doubles', lambda: proxy.echoDoubles(doubles), lambda r: r == doubles)):\n"
    "    best = None\n"
    "    for _ in range(3):\n"
    "        t = time.perf_counter(); r = call(); t = time.perf_counter() - t\n"
    "        if not check(r): t = -1\n"
    "        best = t if best is None or (t >= 0 and (best < 0 or t < best)) else best\n"
    "    print(name, best, flush=True)\n";

// Python's client against a server: its best seconds for the bytes and the
// doubles.
bool RunPythonClient(int port, double* bytes, double* doubles) {
    std::string command = std::string(XMLRPC_PYTHON) + " -c \"$XRL_CLIENT\" " + std::to_string(port);
    setenv("XRL_CLIENT", kPythonClient, 1);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char name[32];
    double seconds = -1;
    *bytes = *doubles = -1;
    while (std::fscanf(pipe, "%31s %lf", name, &seconds) == 2) {
        if (std::string(name) == "bytes") *bytes = seconds;
        if (std::string(name) == "doubles") *doubles = seconds;
    }
    pclose(pipe);
    return *bytes >= 0 && *doubles >= 0;
}

// Our client's best seconds for one call of the bench library.
double OurClient(const wxString& uri, xrlSpecification* specification, const wchar_t* method,
                 const std::function<void(xrlMethodCall&)>& fill, const std::function<bool(xrlMethodResponse&)>& check,
                 long* lost) {
    xrlMethodSpecification* m = specification->GetMethodSpecification(wxString(method));
    if (!m) return -1;
    xrlClient client;
    client.SetTimeout(120);
    if (!client.SetRemoteURI(uri)) return -1;
    return Best(
        [&] {
            xrlMethodCall call(m->GetMethodCallSpecification());
            fill(call);
            xrlMethodResponse response(m->GetMethodResponseSpecification());
            auto before = Clock::now();
            bool ok = client.Invoke(&call, &response) && !response.IsFault() && check(response);
            double seconds = std::chrono::duration<double>(Clock::now() - before).count();
            return ok ? seconds : -1.0;
        },
        lost);
}

void PrintRatio(const char* what, double ours, double theirs) {
    std::printf("%-34s ours %7.3f s  python %7.3f s  ratio %.2f\n", what, ours, theirs,
                ours > 0 && theirs > 0 ? ours / theirs : 0.0);
}

void LogErrors(XRL_LOG level, const char* text) {
    if (level <= XRL_LOG_ERROR) std::fprintf(stderr, "%s\n", text);
}

}  // namespace

int main(int argc, char** argv) {
    XRLFunctions::RegisterLogFunc(&LogErrors);
    // "large" as the argument runs the large messages only.
    const bool largeOnly = argc > 1 && std::strcmp(argv[1], "large") == 0;
    double seconds = argc > 1 && !largeOnly ? std::atof(argv[1]) : 3.0;
    if (seconds <= 0) seconds = 3.0;

    xrlStruct http, tcp, serial, protocols, settings;
    http.SetBoolean(L"enabled", true);
    http.SetBoolean(L"localhostOnly", true);
    http.SetInteger(L"port", 0);
    http.SetInteger(L"maxConnections", 16);
    tcp.SetBoolean(L"enabled", true);
    tcp.SetBoolean(L"localhostOnly", true);
    tcp.SetInteger(L"port", 0);
    tcp.SetInteger(L"maxConnections", 16);
    tcp.SetInteger(L"bodyTimeout", 60000);
    http.SetInteger(L"bodyTimeout", 60000);
    serial.SetBoolean(L"enabled", false);
    protocols.SetStruct(L"serial", serial);
    protocols.SetStruct(L"http", http);
    protocols.SetStruct(L"tcp", tcp);
    settings.SetStruct(L"protocols", protocols);
    xrlServer server(&settings);
    auto* specification = new xrlSpecification();
    xrlSpecification clientSpecification;
    if (!specification->LoadFromString(kSpecification) || !clientSpecification.LoadFromString(kSpecification) ||
        server.AddLibrary(specification, new BenchLibrary(), true) < 0) {
        std::fprintf(stderr, "the bench library could not be added\n");
        return 1;
    }
    int ours = server.GetListeningPort(XRL_PROTOCOL_HTTP);
    if (ours <= 0) {
        std::fprintf(stderr, "our server does not listen\n");
        return 1;
    }
    int oursTcp = server.GetListeningPort(XRL_PROTOCOL_TCP);
    pid_t pid = 0, pid11 = 0;
    int output = -1, output11 = -1;
    int python = StartPython("HTTP/1.0", &pid, &output);
    int python11 = StartPython("HTTP/1.1", &pid11, &output11);
    auto stopPython = [&] {
        for (pid_t p : {pid, pid11}) {
            if (p > 0) {
                kill(p, SIGTERM);
                waitpid(p, nullptr, 0);
            }
        }
        close(output);
        close(output11);
    };
    if (python <= 0 || python11 <= 0) {
        std::fprintf(stderr, "Python's server did not start\n");
        stopPython();
        return 1;
    }

    if (!largeOnly) {
        // The three servers take turns in slices, so that a change of the
        // machine's load falls on all of them alike.
        Result oursResult, pythonResult, python11Result;
        auto add = [](Result& all, Result part) {
            all.calls += part.calls;
            all.lost += part.lost;
            all.seconds += part.seconds;
            all.latencies.insert(all.latencies.end(), part.latencies.begin(), part.latencies.end());
        };
        for (int slice = 0; slice < kSlices; ++slice) {
            add(oursResult, Load(ours, seconds / kSlices));
            add(pythonResult, Load(python, seconds / kSlices));
            add(python11Result, Load(python11, seconds / kSlices));
        }
        for (Result* r : {&oursResult, &pythonResult, &python11Result}) std::sort(r->latencies.begin(), r->latencies.end());

        double oursRate = Report("ours", oursResult);
        double pythonRate = Report("python", pythonResult);
        double python11Rate = Report("py-1.1", python11Result);
        std::printf("ratio %.1f lost %ld\n", pythonRate > 0 ? oursRate / pythonRate : 0.0,
                    oursResult.lost + pythonResult.lost);
        std::printf("keep-alive ratio %.1f lost %ld\n", python11Rate > 0 ? oursRate / python11Rate : 0.0,
                    oursResult.lost + python11Result.lost);
        std::fflush(stdout);
    }

    // Large messages.
    const std::string bytes = LargeBytes();
    const std::string base64 = Base64(bytes);
    std::string bytesBinary, doublesBinary;
    const uint64_t bytesId = XRLFunctions::MethodNameToMethodId(L"echoBytes");
    const uint64_t doublesId = XRLFunctions::MethodNameToMethodId(L"echoDoubles");
    PutLe(&bytesBinary, bytesId, 8);
    PutLe(&bytesBinary, bytes.size(), 8);
    bytesBinary += bytes;
    PutLe(&doublesBinary, doublesId, 8);
    doublesBinary += (char)XRL_TYPE_DOUBLE;
    PutLe(&doublesBinary, kLargeDoubles, 4);
    std::string ext80;
    {
        xrlArray values(XRL_TYPE_DOUBLE);
        for (int i = 0; i < kLargeDoubles; ++i) values.AddDouble(LargeDouble(i));
        xrlType value(XRL_TYPE_ARRAY);
        value.SetArray(values);
        wxMemoryOutputStream out;
        wxDataOutputStream data(out);
        value.ToOutputStream(&data, &out);
        ext80.resize(out.GetSize());
        out.CopyTo(ext80.data(), ext80.size());
    }
    doublesBinary = doublesBinary.substr(0, 8) + ext80;
    const LargeCase cases[] = {
        {"16 MiB base64 echo", CallXml("echoBytes", "<base64>" + base64 + "</base64>"), bytesBinary,
         8 + 1 + 8 + bytes.size(), [&](const std::string& body) { return Base64Of(body) == base64; },
         [&](const std::string& r) { return r.compare(17, bytes.size(), bytes) == 0; }},
        {"200 000-double echo", CallXml("echoDoubles", DoublesXml()), doublesBinary, 8 + 1 + ext80.size(),
         DoublesEcho, [&](const std::string& r) { return r.compare(9, ext80.size(), ext80) == 0; }},
    };
    long lost = 0;
    for (const LargeCase& c : cases) {
        auto http = [&](int port) {
            return Best(
                [&] {
                    std::string body;
                    double t = TimedPost(port, c.xml, &body);
                    return t >= 0 && c.xmlEcho(body) ? t : -1.0;
                },
                &lost);
        };
        double oursHttp = http(ours);
        double pythonHttp = http(python11);
        double oursRaw = Best(
            [&] {
                std::string response;
                double t = TimedBlocks(oursTcp, c.binary, c.binaryResponse, &response);
                return t >= 0 && c.binaryEcho(response) ? t : -1.0;
            },
            &lost);
        // The peak memory of our server in one more exchange of each kind,
        // apart from the timed ones (its measure gives the heap back first).
        long long peakHttp = 0, peakRaw = 0;
        std::string body;
        if (TimedPost(ours, c.xml, &body, &peakHttp) < 0 || !c.xmlEcho(body)) ++lost;
        if (TimedBlocks(oursTcp, c.binary, c.binaryResponse, &body, &peakRaw) < 0 || !c.binaryEcho(body)) ++lost;
        PrintRatio((std::string(c.name) + ", server over HTTP").c_str(), oursHttp, pythonHttp);
        PrintRatio((std::string(c.name) + ", server over raw TCP").c_str(), oursRaw, pythonHttp);
        std::printf("%-34s HTTP %.1fx, raw TCP %.1fx the message (target <= 3)\n",
                    (std::string(c.name) + ", server peak memory").c_str(), (double)peakHttp / (double)c.xml.size(),
                    (double)peakRaw / (double)c.binary.size());
        std::fflush(stdout);
    }
    stopPython();

    // Clients: ours and Python's, both calling our server over HTTP.
    const wxString uri = wxString::Format(L"http://127.0.0.1:%i/RPC2", ours);
    double oursBytes = OurClient(
        uri, &clientSpecification, L"echoBytes",
        [&](xrlMethodCall& call) {
            xrlBinaryData data;
            data.SetData(bytes.data(), bytes.size());
            call.SetBinaryData(data);
        },
        [&](xrlMethodResponse& response) {
            xrlBinaryData* data = response.GetBinaryDataPtr();
            return data && data->GetSize() == bytes.size() && std::memcmp(data->GetBufferStart(), bytes.data(), bytes.size()) == 0;
        },
        &lost);
    double oursDoubles = OurClient(
        uri, &clientSpecification, L"echoDoubles",
        [&](xrlMethodCall& call) {
            xrlArray* values = call.GetArrayPtr();
            for (int i = 0; values && i < kLargeDoubles; ++i) values->AddDouble(LargeDouble(i));
        },
        [&](xrlMethodResponse& response) {
            xrlArray* values = response.GetArrayPtr();
            double d = 0;
            if (!values || values->GetSize() != kLargeDoubles) return false;
            for (int i = 0; i < kLargeDoubles; ++i) {
                if (!values->GetDouble(i, &d) || d != LargeDouble(i)) return false;
            }
            return true;
        },
        &lost);
    double pythonBytes = -1, pythonDoubles = -1;
    if (!RunPythonClient(ours, &pythonBytes, &pythonDoubles)) ++lost;
    PrintRatio("16 MiB base64 echo, client", oursBytes, pythonBytes);
    PrintRatio("200 000-double echo, client", oursDoubles, pythonDoubles);
    std::printf("large lost %ld\n", lost);
    return 0;
}
