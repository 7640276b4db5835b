// Child processes: the one way the system starts another program.
//
// A child is started from an argument vector, never through a shell: the
// program is argument 0, looked up on the PATH of the child's environment when
// it holds no '/', and every argument reaches the child exactly as given
// (blanks, quotes, ';' and "$(...)" included). The child gets its own
// environment block when one is given (this process's environment is never
// changed to pass one) and its own working folder (this process's current
// folder never changes). Its standard input, output and error are each a
// pipe to this process, this process's own stream, or /dev/null.
//
// Every wait is bounded: reads of the child's output wait at most the time
// given, and a child that has not ended when a run's time is up is ended by
// its process id (only that child, never its group) and reaped. What a child
// writes is kept up to a limit per stream; the rest is read and dropped, so a
// child never blocks on a full pipe.
//
// Time-outs are in milliseconds; -1 waits without limit. A Process object is
// used by one thread at a time; distinct objects may be used on distinct
// threads. Pipes are opened close-on-exec, so a child started on another
// thread at the same moment never inherits them.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace platform {

// An environment block: "NAME=value" entries in order, one per name. Names
// are compared exactly (with case).
class PLATFORM_API Environment {
public:
    Environment() = default;
    // A copy of this process's environment as it is now.
    static Environment OfThisProcess();

    // The value of a variable; empty when it is not set.
    std::optional<std::string> Get(std::string_view name) const;
    // Sets a variable (replacing its value in place, else appending it).
    // False, with the block unchanged, for a name that no variable can have
    // (empty, or holding "=" or a NUL) or a value holding a NUL: its entry
    // would set another variable, or none.
    bool Set(std::string_view name, std::string_view value);
    // Whether a variable can have the name.
    static bool IsVariableName(std::string_view name);
    void Remove(std::string_view name);
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
};

// Where a standard stream of the child goes.
enum class ChildStream {
    Null,     // /dev/null
    Pipe,     // a pipe to this process: written with Write, read with Pump
    Inherit,  // this process's own stream (output passed through)
};

struct ProcessOptions {
    // The program first, then its arguments.
    std::vector<std::string> arguments;
    // The child's whole environment; without one it gets this process's.
    std::optional<Environment> environment;
    // The child's working folder; empty keeps this process's current folder.
    // A folder that cannot be entered means the child did not start.
    std::string folder;
    ChildStream input = ChildStream::Null;
    ChildStream output = ChildStream::Pipe;
    ChildStream error = ChildStream::Pipe;
    // Bytes kept per output stream; what the child writes beyond it is read
    // and dropped (Process::Truncated tells).
    size_t outputLimit = size_t(64) << 20;
    // The child leads a process group of its own, and ending it (Kill,
    // Terminate, the time-out of RunProcess) ends the whole group: the
    // programs a script started too.
    bool ownProcessGroup = false;
};

// How a child ended.
struct ProcessExit {
    enum class Kind { Running, Exited, Signalled };
    Kind kind = Kind::Running;
    int code = 0;  // the exit code, or the signal's number
};

class PLATFORM_API Process {
public:
    // Starts a child. Null when it did not start (program not found or not
    // executable, working folder that cannot be entered, no arguments), with
    // the reason in *error when given.
    static std::unique_ptr<Process> Start(const ProcessOptions& options, std::string* error = nullptr);

    // Closes the pipes; a child that is still running is ended and reaped.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    int Id() const;

    // Writes all bytes to the child's input pipe within the time-out. False
    // when the child has closed its input, there is no pipe, or time is up.
    // Never raises SIGPIPE.
    bool Write(std::string_view bytes, int timeoutMs = -1);
    // Closes the input pipe, so the child reads the end of its input.
    void CloseInput();

    enum class PumpResult { Data, Timeout, End };
    // Waits up to the time-out for the child to write on its output or error
    // pipe and keeps what it wrote (see TakeOutput). End when both pipes have
    // reached their end (or there are none).
    PumpResult Pump(int timeoutMs);
    // What was kept of the output and error pipes so far; taking empties it.
    std::string TakeOutput();
    std::string TakeErrorOutput();
    // Whether output beyond the limit was dropped.
    bool Truncated() const;

    // Waits up to the time-out for the child to end, keeping its output
    // meanwhile. True once it has ended (its exit is then known). Output that
    // the child wrote before it ended is kept; a pipe that a descendant still
    // holds open is not waited for.
    bool Wait(int timeoutMs);
    // Ends the child by its process id (SIGKILL) when it still runs, and
    // reaps it.
    void Kill();
    // Asks the child to end (SIGTERM to its process id), so it can clean up,
    // waits up to the grace time, then ends it as Kill does.
    void Terminate(int graceMs);
    // How the child ended; Running until Wait saw it end.
    ProcessExit Exit() const;

private:
    struct Impl;
    explicit Process(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The result of a whole run.
struct ProcessResult {
    enum class Outcome { NotStarted, Exited, Signalled, TimedOut };
    Outcome outcome = Outcome::NotStarted;
    int code = 0;              // exit code (Exited) or signal number (Signalled)
    std::string output;        // what was kept of standard output (Pipe only)
    std::string errorOutput;   // the same for standard error
    std::string startError;    // why the child did not start
    bool truncated = false;    // output beyond the limit was dropped

    bool Succeeded() const { return outcome == Outcome::Exited && code == 0; }
};

// Starts a child, closes its input (when a pipe), collects its output and
// waits for it to end. When the time-out passes first, the child is ended by
// its process id and the outcome is TimedOut.
PLATFORM_API ProcessResult RunProcess(const ProcessOptions& options, int timeoutMs = -1);

// Replaces this process by the program of `options` (exec): the same process
// id and the same standard streams (the stream and limit options are not
// used), the given environment or this one, the given working folder or the
// current one. No shell is involved and the arguments reach the program
// exactly as given. Returns only on failure: false with the reason in *error
// and errno left as the failing call set it (ENOENT, EACCES, ENOEXEC, ...).
PLATFORM_API bool ReplaceProcess(const ProcessOptions& options, std::string* error = nullptr);

// Starts a child without waiting for it: program, arguments, environment and
// folder as Process::Start; its standard streams go to /dev/null. The child's
// process id, or 0 with the reason in *error when given. The child is reaped
// (by a thread of this process) when it ends.
PLATFORM_API int StartDetached(const ProcessOptions& options, std::string* error = nullptr);

}  // namespace platform
