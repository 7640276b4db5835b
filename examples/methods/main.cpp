// Every integration method side by side: runs each method on each of four
// problems it accepts, built through the simulator library's exports as the
// host builds a model, and prints one line per method and problem: the
// simulator steps, the evaluations of the model, the largest error against
// the closed form or the stored reference and the time the run took. A
// method that cannot integrate a model prints its refusal instead. The
// table also goes to a CSV file.
//
//   veltra-methods [--csv file]
//
// Without --csv, the file is demo/methods.csv in the build folder.

#include <cstdio>
#include <string>
#include <vector>

#include "ExampleCommand.h"
#include "Methods.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line end.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

int main(int argc, char** argv) {
    const examples::CommandOptions options{.csv = true, .interval = false, .method = false};
    examples::Command command;
    const int status = examples::ParseCommand("veltra-methods", std::vector<std::string>(argv + 1, argv + argc),
                                              options, "methods.csv", &command);
    if (status >= 0) return status;

    std::printf("Every integration method on the problems it accepts (fixed steps %g)\n", 0.01);
    std::printf("%s\n", methods::TableHeading().c_str());
    std::string csv = "method,problem,outcome,steps,evaluations,largest error,time ms\n";
    for (const methods::TableLine& line : methods::RunTable()) {
        std::printf("%s\n", methods::FormatLine(line).c_str());
        const methods::Outcome& o = line.outcome;
        std::string outcome = line.problem.empty() ? "refused" : o.ok ? "ok" : "failed";
        if (!o.ok) outcome += ": " + platform::WideToUtf8(o.error);
        csv += Field(line.methodKey) + "," + Field(line.problem) + "," + Field(outcome) + ",";
        csv += o.ok ? platform::FormatA("%ld,%.0f,%.6g,%.3f\n", o.steps, o.evaluations, o.largestError, o.milliseconds)
                    : std::string(",,,\n");
    }
    if (!examples::WriteCsv(command, csv)) return 1;
    std::printf("  the table: %s\n", command.csvPath.c_str());
    return 0;
}
