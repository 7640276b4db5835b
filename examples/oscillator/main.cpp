// The oscillator demo: a damped mass-spring oscillator built and run through
// the simulator library as the host does. Writes time and states as CSV to a
// file, one row every output interval, and prints a short table: a few rows
// against the closed-form solution and the largest error.
//
//   veltra-oscillator [--csv file] [--interval seconds] [method key name] [step size]
//
// Without a method, the most accurate method that can run is used. Without
// --csv, the file is demo/oscillator.csv in the build folder.

#include <cstdio>
#include <string>
#include <vector>

#include "ExampleCommand.h"
#include "Oscillator.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

oscillator::RunResult RunCollecting(const std::string& key, const oscillator::Parameters& p,
                                    std::vector<oscillator::Point>* points) {
    points->clear();
    return oscillator::Run(key, p, [points](double t, double x, double v) { points->push_back({t, x, v}); });
}

} // namespace

int main(int argc, char** argv) {
    const examples::CommandOptions options{.csv = true, .interval = true, .method = true};
    examples::Command command;
    const int status = examples::ParseCommand("veltra-oscillator", std::vector<std::string>(argv + 1, argv + argc),
                                              options, "oscillator.csv", &command);
    if (status >= 0) return status;

    oscillator::Parameters p;
    if (command.hasStep) p.stepSize = command.step;
    oscillator::RunResult result;
    std::vector<oscillator::Point> points;
    if (!command.method.empty()) {
        result = RunCollecting(command.method, p, &points);
    } else {
        // The first method that runs, trying the most accurate first.
        for (const std::string& key : examples::MethodKeyNames()) {
            result = RunCollecting(key, p, &points);
            if (result.ok) break;
        }
    }
    if (!result.ok) {
        std::fprintf(stderr, "The run failed: %s\n", platform::WideToUtf8(result.error).c_str());
        return 1;
    }

    const std::vector<oscillator::Point> rows =
        command.interval > 0.0 ? oscillator::OnGrid(p, points, command.interval) : points;
    std::string csv = "time,position,velocity\n";
    for (const oscillator::Point& r : rows) csv += platform::FormatA("%.6f,%.10f,%.10f\n", r.t, r.x, r.v);
    if (!examples::WriteCsv(command, csv)) return 1;

    std::printf("Damped oscillator x'' = -%g x - %g x', x(0) = 1, method %s, %zu steps, %zu rows\n", p.k, p.c,
                platform::WideToUtf8(result.methodName).c_str(), points.size() - 1, rows.size());
    std::printf("  %6s  %13s  %13s  %10s\n", "time", "position", "closed form", "difference");
    double next = 0.0;
    for (const oscillator::Point& r : rows) {
        if (r.t + 1e-9 < next) continue;
        double exact = oscillator::ExactPosition(p, r.t);
        std::printf("  %6.2f  %13.8f  %13.8f  %10.2e\n", r.t, r.x, exact, r.x - exact);
        next += p.finishTime / 5.0;
    }
    std::printf("  largest error at the steps against the closed form: %.3g\n", result.maxError);
    std::printf("  all rows: %s\n", command.csvPath.c_str());
    return 0;
}
