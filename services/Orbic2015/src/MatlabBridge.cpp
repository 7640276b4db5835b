// The bridge's operations over the engine: the start, the retry after an
// engine failure, matrices converted between row order and the engine's
// column order, the size scan of "size(name)", linear systems through
// ss/ssdata, and the last-error texts.

#include "MatlabBridge.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kNotFoundText =
    "Could not find the Matlab COM component.\nMake sure that Matlab is installed and that the Matlab COM "
    "Automation Server is enabled.\nCheck the Veltra Reference Manual for the details.\n";
constexpr const char* kNoConnectionText = "Could not connect to Matlab\n";
constexpr const char* kCannotStartText = "Cannot start Matlab";
constexpr const char* kPutFailedText = "Matlab PutMatrix call failed.";
constexpr const char* kNoSystemText = "Could not separate ABCD matrices from linear system.";
// The last-error text holds at most this many bytes.
constexpr size_t kLastErrorBytes = 4095;
// How long a running engine may take to answer when it is started again.
constexpr int kHelloAnswerMs = 120000;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void SkipSpace(const char*& at, const char* end) {
    while (at < end && IsSpace(*at)) ++at;
}

// A number as scanf's %f reads it, in the C locale.
bool ScanNumber(const char*& at, const char* end, double& value) {
    SkipSpace(at, end);
    if (at < end && *at == '+') ++at;
    const std::from_chars_result result = std::from_chars(at, end, value);
    if (result.ec != std::errc()) return false;
    at = result.ptr;
    return true;
}

// The output of "size(name)" read as "\nans = %f %f", where each blank and
// line end of the pattern matches any run of white space.
bool ScanSize(const std::string& output, double& first, double& second) {
    const char* at = output.data();
    const char* end = at + output.size();
    SkipSpace(at, end);
    if (end - at < 3 || std::strncmp(at, "ans", 3) != 0) return false;
    at += 3;
    SkipSpace(at, end);
    if (at == end || *at != '=') return false;
    ++at;
    return ScanNumber(at, end, first) && ScanNumber(at, end, second);
}

// A size read back as a whole number (truncated); false when it is none.
bool ToCount(double value, int& count) {
    if (!(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0)) return false;
    count = static_cast<int>(std::trunc(value));
    return true;
}

}  // namespace

MatlabBridge& MatlabBridge::Instance() {
    static MatlabBridge bridge;
    return bridge;
}

std::mutex& MatlabBridge::BridgeMutex() {
    static std::mutex mutex;
    return mutex;
}

bool MatlabBridge::IsVariableName(const char* name) {
    if (!name) return false;
    const size_t length = std::strlen(name);
    if (length == 0 || length > 63) return false;
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!letter(name[0])) return false;
    for (size_t i = 1; i < length; ++i)
        if (!letter(name[i]) && !(name[i] >= '0' && name[i] <= '9') && name[i] != '_') return false;
    return true;
}

void MatlabBridge::SetError(const std::string& text) {
    size_t length = std::min(text.size(), kLastErrorBytes);
    // Never a part of a UTF-8 sequence at the end.
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    lastError.assign(text, 0, length);
}

int MatlabBridge::RefuseName(const char* name) {
    SetError(name ? "Invalid Matlab variable name \"" + std::string(name) + "\"." : "No Matlab variable name.");
    return 0;
}

bool MatlabBridge::CreateEngine(bool report) {
    engine.reset();
    OctaveEngine::StartFailure failure = OctaveEngine::StartFailure::None;
    engine = OctaveEngine::Start(&failure);
    connected = engine != nullptr;
    if (!connected && report)
        SetError(failure == OctaveEngine::StartFailure::NotFound ? kNotFoundText : kNoConnectionText);
    return connected;
}

template <class Exchange>
int MatlabBridge::WithRetry(Exchange exchange) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (engine && exchange(*engine)) return 1;
        // The engine ended: once more on a new one.
        connected = false;
        engine.reset();
        if (attempt == 0) CreateEngine(false);
    }
    return -1;
}

int MatlabBridge::Start() {
    lastError.clear();
    // A running engine that answers is kept, with its workspace, for every
    // user of the bridge in this process.
    if (engine && engine->Hello(kHelloAnswerMs)) {
        connected = true;
        return 1;
    }
    return CreateEngine(true) ? 1 : 0;
}

int MatlabBridge::Stop() {
    if (!connected || !engine) return 0;
    const bool answered = engine->Quit();
    engine.reset();
    connected = false;
    return answered ? 1 : 0;
}

int MatlabBridge::RunCommand(const std::string& command, int* status) {
    return WithRetry([&](OctaveEngine& running) {
        OctaveEngine::Reply reply;
        if (!running.Execute(command, reply)) return false;
        output = std::move(reply.output);
        *status = reply.status;
        return true;
    });
}

int MatlabBridge::Execute(const char* command) {
    output.clear();
    int status = 0;
    return RunCommand(command ? command : "", &status);
}

const char* MatlabBridge::Request(const char* command) {
    output.clear();
    int status = 0;
    if (RunCommand(command ? command : "", &status) != 1) output.clear();
    return output.c_str();
}

int MatlabBridge::PutMatrix(const std::string& name, const double* values, int rows, int cols) {
    if (rows < 0 || cols < 0 || (rows > 0 && cols > 0 && !values)) {
        SetError(kPutFailedText);
        return 0;
    }
    const size_t r = static_cast<size_t>(rows), c = static_cast<size_t>(cols);
    std::vector<double> columnOrder(r * c);
    for (size_t i = 0; i < r; ++i)
        for (size_t j = 0; j < c; ++j) columnOrder[i + j * r] = values[i * c + j];
    int status = 0;
    const int result = WithRetry([&](OctaveEngine& running) {
        OctaveEngine::Reply reply;
        if (!running.Put(name, columnOrder.data(), rows, cols, reply)) return false;
        status = reply.status;
        return true;
    });
    if (result != 1) return result;
    if (status != 1) {
        SetError(kPutFailedText);
        return 0;
    }
    return 1;
}

int MatlabBridge::SendMatrix(const char* name, const double* values, int rows, int cols) {
    if (!IsVariableName(name)) return RefuseName(name);
    if (!connected && !CreateEngine(false)) {
        SetError(kCannotStartText);
        return 0;
    }
    return PutMatrix(name, values, rows, cols);
}

int MatlabBridge::GetMatrix(const char* name, double* values, int capacity, int* rows, int* cols) {
    if (!rows || !cols) return 0;
    if (*rows == 1 && *cols == 1) {
        // A number: its first element; anything else gives 0.
        if (!values || capacity < 1) return 0;
        values[0] = 0;
        if (!IsVariableName(name)) return RefuseName(name);
        OctaveEngine::Reply got;
        const int result = WithRetry([&](OctaveEngine& running) { return running.GetScalar(name, got); });
        if (result != 1) return result;
        if (got.status != 1 || got.values.size() != 1) return 0;
        values[0] = got.values[0];
        return 1;
    }
    *rows = 0;
    *cols = 0;
    if (!IsVariableName(name)) return RefuseName(name);
    OctaveEngine::Reply got;
    const int result = WithRetry([&](OctaveEngine& running) { return running.Get(name, capacity < 0 ? 0 : capacity, got); });
    if (result != 1) return result;
    if (got.status != 1 || got.a > INT_MAX || got.b > INT_MAX) return 0;
    const size_t r = static_cast<size_t>(got.a), c = static_cast<size_t>(got.b);
    if (r * c > 0 && !values) return 0;
    for (size_t i = 0; i < r; ++i)
        for (size_t j = 0; j < c; ++j) values[i * c + j] = got.values[i + j * r];
    *rows = static_cast<int>(r);
    *cols = static_cast<int>(c);
    return 1;
}

int MatlabBridge::GetRowsColumns(const char* name, int* rows, int* cols) {
    if (!IsVariableName(name)) return RefuseName(name);
    if (!rows || !cols) return 0;
    output.clear();
    int status = 0;
    const int result = RunCommand("size(" + std::string(name) + ")", &status);
    if (result != 1) return result;
    double first = 0, second = 0;
    int r = 0, c = 0;
    if (!ScanSize(output, first, second) || !ToCount(first, r) || !ToCount(second, c)) return 0;
    *rows = r;
    *cols = c;
    return 1;
}

int MatlabBridge::PrepareSystem(const char* name, std::string& a, std::string& b, std::string& c, std::string& d) {
    if (!IsVariableName(name) || !IsVariableName((std::string(name) + "_A").c_str())) return RefuseName(name);
    if (!connected && !CreateEngine(false)) {
        SetError(kCannotStartText);
        return 0;
    }
    a = std::string(name) + "_A";
    b = std::string(name) + "_B";
    c = std::string(name) + "_C";
    d = std::string(name) + "_D";
    return 1;
}

int MatlabBridge::SendABCD(const char* name, const double* A, const double* B, const double* C, const double* D,
                           int rows, int cols) {
    std::string a, b, c, d;
    int result = PrepareSystem(name, a, b, c, d);
    if (result != 1) return result;
    const std::string system = name;
    result = PutMatrix(a, A, rows, cols);
    if (result == 1) result = PutMatrix(b, B, rows, 1);
    if (result == 1) result = PutMatrix(c, C, 1, cols);
    if (result == 1) result = PutMatrix(d, D, 1, 1);
    if (result != 1) return result;
    int status = 0;
    result = RunCommand(system + " = ss (" + a + ", " + b + ", " + c + ", " + d + ");", &status);
    if (result != 1) return result;
    if (status != 1) {
        // The system was refused: the engine's reason.
        SetError(output);
        return 0;
    }
    return 1;
}

int MatlabBridge::GetABCD(const char* name, double* A, double* B, double* C, double* D, int* rows, int* cols) {
    std::string a, b, c, d;
    int result = PrepareSystem(name, a, b, c, d);
    if (result != 1) return result;
    const std::string system = name;
    int status = 0;
    result = RunCommand("[" + a + ", " + b + ", " + c + ", " + d + "] = ssdata (" + system + ");", &status);
    if (result != 1) return result;
    if (status != 1) {
        SetError(kNoSystemText);
        return 0;
    }
    if (!rows || !cols) return 0;
    const long long room = static_cast<long long>(*rows) * static_cast<long long>(*cols);
    result = GetMatrix(a.c_str(), A, room > INT_MAX ? INT_MAX : static_cast<int>(room), rows, cols);
    if (result != 1) return result;
    // B, C and D with the sizes as the reads before left them.
    int k = 1;
    result = GetMatrix(b.c_str(), B, *rows, rows, &k);
    if (result != 1) return result;
    result = GetMatrix(c.c_str(), C, *cols, &k, cols);
    if (result != 1) return result;
    return GetMatrix(d.c_str(), D, 1, &k, &k);
}
