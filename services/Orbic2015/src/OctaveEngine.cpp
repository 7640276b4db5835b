// The octave-cli child: its start with the loop script, the framed requests
// and the replies found by their mark.

#include "OctaveEngine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>

#include "platform/files.h"
#include "platform/modules.h"
#include "platform/process.h"
#include "platform/resources.h"

// Send and the read methods copy doubles byte for byte in the host's own order and swap nothing,
// so a big-endian build would exchange garbled sizes and values.
static_assert(std::endian::native == std::endian::little, "values travel as little-endian doubles");

namespace {

// How long a starting engine may take to answer its first request, and a
// quitting one to answer and end: bounds for a machine under heavy load.
constexpr int kStartAnswerMs = 120000;
constexpr int kQuitAnswerMs = 10000;
constexpr int kQuitEndMs = 10000;
constexpr int kTerminateGraceMs = 2000;
// How often a wait without limit looks whether the child still runs (a
// program it started may hold its output open after it ended).
constexpr int kAliveCheckMs = 1000;
// A reply header is the mark and three numbers.
constexpr size_t kMaxHeaderTail = 96;

using Clock = std::chrono::steady_clock;

// Turns a timeout into one fixed moment, so that a caller that waits several times spends a single
// budget: of 10000 ms, a first wait of 4000 leaves 6000. A negative timeout gives no deadline,
// which callers read as waiting without limit.
std::optional<Clock::time_point> DeadlineAfter(int timeoutMs) {
    if (timeoutMs < 0) return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

// Each digit takes the low four bits of a fresh random value, so the 32 digits carry 128 bits and
// ordinary output is most unlikely to contain the mark. With its prefix the mark is 39 characters
// long.
std::string RandomMark() {
    std::random_device source;
    static const char digits[] = "0123456789abcdef";
    std::string mark = "engine-";
    for (int i = 0; i < 32; ++i) mark += digits[source() & 15u];
    return mark;
}

// The loop script of this library's resources.
std::string LoopScript() {
    HMODULE self = platform::ModuleOfAddress(&platform::kThisModuleAnchor);
    HRSRC resource = ::FindResourceW(self, L"engine_loop.m", L"ENGINE_SCRIPT");
    if (!resource) return std::string();
    const void* bytes = ::LockResource(::LoadResource(self, resource));
    // The length comes from SizeofResource because resource bytes carry no terminating zero. An
    // empty result makes Start give up.
    return bytes ? std::string(static_cast<const char*>(bytes), ::SizeofResource(self, resource)) : std::string();
}

void AppendDouble(std::string& bytes, double value) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof raw);
}

// A whole number of the header, as written by the loop.
bool ParseNumber(const char*& at, const char* end, long long& value) {
    while (at < end && *at == ' ') ++at;
    const char* start = at;
    if (at < end && *at == '-') ++at;
    while (at < end && *at >= '0' && *at <= '9') ++at;
    // Eighteen characters, a sign included, fit a long long, whose largest value has 19 digits, so
    // strtoll cannot overflow here.
    if (at == start || at - start > 18) return false;
    value = std::strtoll(std::string(start, at).c_str(), nullptr, 10);
    return true;
}

}  // namespace

std::unique_ptr<OctaveEngine> OctaveEngine::Start(StartFailure* failure) {
    *failure = StartFailure::NoAnswer;
    // The constructor is private, so make_unique cannot reach it. From here on each early return
    // destroys the engine, and its destructor cleans up what was made so far.
    std::unique_ptr<OctaveEngine> engine(new OctaveEngine);
    const std::string script = LoopScript();
    engine->folder = platform::CreateTemporaryFolder("octave-engine-", platform::RuntimeFolder());
    if (script.empty() || engine->folder.empty()) return nullptr;
    const std::string scriptPath = engine->folder + "/engine_loop.m";
    if (!platform::WriteFileAtomic(scriptPath, script)) return nullptr;
    engine->mark = RandomMark();

    platform::ProcessOptions options;
    options.arguments = {"octave-cli",       "--quiet",  "--norc", "--no-history", "--no-window-system",
                         scriptPath, engine->mark};
    // The program is looked for on this process's PATH as it is now.
    options.environment = platform::Environment::OfThisProcess();
    options.input = platform::ChildStream::Pipe;
    options.output = platform::ChildStream::Pipe;
    // Nothing here reads the error stream, so it is discarded rather than left in a pipe that
    // could fill and stall the child.
    options.error = platform::ChildStream::Null;
    engine->process = platform::Process::Start(options);
    if (!engine->process) {
        *failure = StartFailure::NotFound;
        return nullptr;
    }
    // A started process may still end at once or hang, so only an answered request counts as a
    // start; *failure is NoAnswer again or still at this point.
    if (!engine->Hello(kStartAnswerMs)) return nullptr;
    *failure = StartFailure::None;
    return engine;
}

OctaveEngine::~OctaveEngine() {
    if (process) {
        // At the end of its input the loop ends and Octave with it.
        process->CloseInput();
        if (!process->Wait(kTerminateGraceMs)) process->Kill();
        process.reset();
    }
    if (!folder.empty()) platform::RemoveFolderTree(folder);
}

// Once broken is set, Send refuses, so no later request can be answered by bytes left over from a
// half-finished exchange. The constant false lets callers write "return Fail()".
bool OctaveEngine::Fail() {
    broken = true;
    return false;
}

// Writes one frame: the op byte, four doubles (a, b, c and the text's length), the text, then the
// raw values. Putting a 2 x 3 matrix named "a" takes 1 + 32 + 1 = 34 bytes and then 48 bytes of
// values. The values are written separately, which spares a copy of a large matrix.
bool OctaveEngine::Send(char op, double a, double b, double c, std::string_view text, const double* values,
                        size_t count) {
    if (broken || !process) return false;
    std::string bytes;
    bytes.reserve(1 + 4 * sizeof(double) + text.size());
    bytes += op;
    AppendDouble(bytes, a);
    AppendDouble(bytes, b);
    AppendDouble(bytes, c);
    AppendDouble(bytes, static_cast<double>(text.size()));
    bytes.append(text);
    if (!process->Write(bytes)) return Fail();
    if (count > 0 && !process->Write(std::string_view(reinterpret_cast<const char*>(values), count * sizeof(double))))
        return Fail();
    return true;
}

// Waits in slices of at most a second and returns as soon as anything was appended to pending, so
// callers loop until they have enough. It does not mark the engine broken itself; ReadHeader and
// ReadBytes do that when it returns false.
bool OctaveEngine::ReadMore(int timeoutMs) {
    const std::optional<Clock::time_point> deadline = DeadlineAfter(timeoutMs);
    for (;;) {
        int slice = kAliveCheckMs;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0) return false;
            slice = static_cast<int>(std::min<long long>(slice, left));
        }
        const platform::Process::PumpResult result = process->Pump(slice);
        std::string got = process->TakeOutput();
        if (!got.empty()) {
            pending += got;
            return true;
        }
        // Output is looked at before the end is, so the last bytes of a child that closed its pipe
        // still reach pending.
        if (result == platform::Process::PumpResult::End) return false;
        if (result == platform::Process::PumpResult::Timeout && process->Wait(0)) {
            // Ended; what it wrote before is taken once more.
            got = process->TakeOutput();
            if (got.empty()) return false;
            pending += got;
            return true;
        }
    }
}

// Drops everything up to the mark, then parses "<mark> status a b" up to the newline and leaves
// the bytes after it in pending for ReadBytes. For "MARK 1 2 0" status is 1, a is 2 and b is 0.
// Both the mark and the line may arrive in pieces, hence the loop.
bool OctaveEngine::ReadHeader(Reply& reply, int timeoutMs) {
    const std::optional<Clock::time_point> deadline = DeadlineAfter(timeoutMs);
    auto left = [&] {
        if (!deadline) return -1;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
        return static_cast<int>(std::max<long long>(ms, 0));
    };
    for (;;) {
        const size_t at = pending.find(mark);
        if (at == std::string::npos) {
            // Output of other programs: only a start of the mark is kept.
            if (pending.size() >= mark.size()) pending.erase(0, pending.size() - (mark.size() - 1));
        } else {
            if (at > 0) pending.erase(0, at);
            const size_t end = pending.find('\n', mark.size());
            if (end != std::string::npos) {
                const char* cursor = pending.data() + mark.size();
                const char* stop = pending.data() + end;
                long long status = 0;
                if (!ParseNumber(cursor, stop, status) || !ParseNumber(cursor, stop, reply.a) ||
                    !ParseNumber(cursor, stop, reply.b) || cursor != stop)
                    return Fail();
                reply.status = static_cast<int>(status);
                pending.erase(0, end + 1);
                return true;
            }
            // No newline yet: three numbers of up to 18 characters with their spaces stay well
            // below the limit, so a longer tail is no header and waiting on would not help.
            if (pending.size() - mark.size() > kMaxHeaderTail) return Fail();
        }
        if (!ReadMore(left())) return Fail();
    }
}

bool OctaveEngine::ReadBytes(size_t count, std::string& bytes, int timeoutMs) {
    const std::optional<Clock::time_point> deadline = DeadlineAfter(timeoutMs);
    while (pending.size() < count) {
        int left = -1;
        if (deadline) {
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            left = static_cast<int>(std::max<long long>(ms, 0));
        }
        if (!ReadMore(left)) return Fail();
    }
    // Takes exactly count bytes; more may already have arrived, and they stay in pending.
    bytes.assign(pending, 0, count);
    pending.erase(0, count);
    return true;
}

bool OctaveEngine::Hello(int timeoutMs) {
    Reply reply;
    return Send('H', 0, 0, 0, {}) && ReadHeader(reply, timeoutMs) && reply.status == 1;
}

bool OctaveEngine::Execute(std::string_view command, Reply& reply) {
    reply = Reply();
    if (!Send('E', 0, 0, 0, command) || !ReadHeader(reply, -1)) return false;
    // Here a is the output's length in bytes. It is checked before the cast, which would turn a
    // negative number into a huge count.
    if (reply.a < 0) return Fail();
    return ReadBytes(static_cast<size_t>(reply.a), reply.output, -1);
}

bool OctaveEngine::Put(std::string_view name, const double* columnOrder, long long rows, long long cols,
                       Reply& reply) {
    reply = Reply();
    // Neither size may be negative, since the casts would turn it into a huge count. A matrix with
    // 0 rows or columns gives count 0, and Send then writes no values.
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    return Send('P', static_cast<double>(rows), static_cast<double>(cols), 0, name, columnOrder, count) &&
           ReadHeader(reply, -1);
}

bool OctaveEngine::Get(std::string_view name, long long capacity, Reply& reply) {
    reply = Reply();
    if (!Send('G', static_cast<double>(capacity), 0, 0, name) || !ReadHeader(reply, -1)) return false;
    // For any other status no values follow the header, so nothing is left to read and the
    // exchange itself went through.
    if (reply.status != 1) return true;
    // The loop sends only what fits.
    if (reply.a < 0 || reply.b < 0 || (reply.b > 0 && reply.a > capacity / reply.b)) return Fail();
    // The division above bounds the product by capacity before it is formed: with capacity 5, a 2
    // x 3 reply fails because 2 > 5 / 3 = 1.
    const size_t count = static_cast<size_t>(reply.a * reply.b);
    std::string bytes;
    if (!ReadBytes(count * sizeof(double), bytes, -1)) return false;
    reply.values.resize(count);
    if (count > 0) std::memcpy(reply.values.data(), bytes.data(), bytes.size());
    return true;
}

// A found number is followed by exactly one double, 8 bytes; the header's a and b are not used.
bool OctaveEngine::GetScalar(std::string_view name, Reply& reply) {
    reply = Reply();
    if (!Send('S', 0, 0, 0, name) || !ReadHeader(reply, -1)) return false;
    if (reply.status != 1) return true;
    std::string bytes;
    if (!ReadBytes(sizeof(double), bytes, -1)) return false;
    reply.values.resize(1);
    std::memcpy(reply.values.data(), bytes.data(), sizeof(double));
    return true;
}

// An engine that is already broken skips the wait for an answer, because Send refuses at once. The
// result tells only whether the request was answered, even if the child had to be terminated
// afterwards. The engine takes no further requests either way.
bool OctaveEngine::Quit() {
    Reply reply;
    const bool answered = Send('Q', 0, 0, 0, {}) && ReadHeader(reply, kQuitAnswerMs);
    if (process) {
        process->CloseInput();
        if (!process->Wait(kQuitEndMs)) process->Terminate(kTerminateGraceMs);
    }
    broken = true;
    return answered;
}
