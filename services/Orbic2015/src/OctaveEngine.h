// The engine behind the bridge: one octave-cli child serving framed requests
// on its standard input (the loop script engine_loop.m, a resource of this
// library written into a private temporary folder for the child's lifetime).
//
// Each reply starts with a mark that is random per engine and given on the
// child's command line; bytes before it (what a command's child programs
// write to the standard output) are dropped. Matrices travel as raw
// little-endian doubles, column by column.
//
// Threads: an engine is used by one thread at a time (the bridge's mutex).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Process;
}

class OctaveEngine {
public:
    enum class StartFailure { None, NotFound, NoAnswer };

    // Starts octave-cli from this process's PATH and waits (bounded) for the
    // answer to a first request. Null when the program is not there
    // (NotFound) or the child did not answer (NoAnswer).
    static std::unique_ptr<OctaveEngine> Start(StartFailure* failure);

    // Closes the child's input, so that its loop ends, then ends the child
    // if it still runs, and removes the folder of the loop script.
    ~OctaveEngine();
    OctaveEngine(const OctaveEngine&) = delete;
    OctaveEngine& operator=(const OctaveEngine&) = delete;

    struct Reply {
        int status = 0;
        long long a = 0;
        long long b = 0;
        std::string output;          // an execution's output
        std::vector<double> values;  // a read's values, column by column
    };

    // Each exchange is false when the engine ended (its pipes closed or the
    // child gone) or broke the protocol; the engine is then of no further use.
    // A command's own error is no failure: the reply's status is 2 and its
    // output holds the error text.
    bool Hello(int timeoutMs);
    bool Execute(std::string_view command, Reply& reply);
    // Values column by column, rows x cols of them. Status 1 when put, 0 when
    // the engine refused the name.
    bool Put(std::string_view name, const double* columnOrder, long long rows, long long cols, Reply& reply);
    // Status 1 with rows (a), columns (b) and the values, 2 with the size
    // when more than `capacity` values, 0 when the variable is missing or
    // no real numeric matrix.
    bool Get(std::string_view name, long long capacity, Reply& reply);
    // Status 1 with the number's value as values[0], else 0.
    bool GetScalar(std::string_view name, Reply& reply);
    // Asks the engine to end and waits (bounded) for it; then ends it.
    // True when it answered.
    bool Quit();

private:
    OctaveEngine() = default;
    bool Send(char op, double a, double b, double c, std::string_view text, const double* values = nullptr,
              size_t count = 0);
    // Reads one reply header; timeoutMs -1 waits as long as the child lives.
    bool ReadHeader(Reply& reply, int timeoutMs);
    // Waits for `count` bytes after the header and takes them.
    bool ReadBytes(size_t count, std::string& bytes, int timeoutMs);
    // Reads more output; false at the child's end or when time is up.
    bool ReadMore(int timeoutMs);
    bool Fail();

    std::unique_ptr<platform::Process> process;
    std::string folder;
    std::string mark;
    std::string pending;  // output read and not yet taken
    bool broken = false;
};
