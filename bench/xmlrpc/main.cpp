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

#include "XmlRpcLoad.h"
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


namespace {

using bench::Clock;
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

const std::string kPythonServer = bench::PythonServerScript(
    "for name in ('echo', 'echoBytes', 'echoDoubles'):\n"
    "    server.register_function(lambda value: value, name)\n");

// The echo calls of the small-call load: each with a text and a number of
// its own, both found in the reply.
std::string EchoText(int thread, long call) {
    return "thread " + std::to_string(thread) + " call " + std::to_string(call);
}
long EchoNumber(int thread, long call) { return thread * 10000000L + call; }

const bench::LoadCalls kEchoCalls = {
    [](int thread, long call) {
        return "<?xml version=\"1.0\"?><methodCall><methodName>echo</methodName><params><param><value><struct>"
               "<member><name>text</name><value><string>" +
               EchoText(thread, call) + "</string></value></member><member><name>number</name><value><int>" +
               std::to_string(EchoNumber(thread, call)) +
               "</int></value></member></struct></value></param></params></methodCall>";
    },
    [](int thread, long call, const std::string& body) {
        return body.find("<string>" + EchoText(thread, call) + "</string>") != std::string::npos &&
               body.find("<int>" + std::to_string(EchoNumber(thread, call)) + "</int>") != std::string::npos;
    }};

using bench::LoadResult;
using bench::ReadResponse;
using bench::Report;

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
    const bench::PythonServers pythons(XMLRPC_PYTHON, kPythonServer);
    if (!pythons.Started()) {
        std::fprintf(stderr, "Python's server did not start\n");
        return 1;
    }
    const int python11 = pythons.port11;

    if (!largeOnly) {
        // The three servers take turns in slices, so that a change of the
        // machine's load falls on all of them alike.
        const bench::TurnResults turns = bench::LoadInTurns(ours, pythons, seconds, kSlices, kThreads, kEchoCalls);
        const LoadResult& oursResult = turns.ours;
        const LoadResult& pythonResult = turns.python;
        const LoadResult& python11Result = turns.python11;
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
