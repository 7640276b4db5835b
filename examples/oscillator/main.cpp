// The oscillator demo: a damped mass-spring oscillator built and run through
// the simulator library as the host does. Writes time and states as CSV to a
// file and prints a short table: a few rows against the closed-form solution
// and the largest error.
//
//   veltra-oscillator [--csv file] [method key name] [step size]
//
// Without a method, the most accurate method that can run is used. Without
// --csv, the file is demo/oscillator.csv in the build folder.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Oscillator.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

struct Row {
    double t, x, v;
};

oscillator::RunResult RunCollecting(const std::string& key, const oscillator::Parameters& p, std::vector<Row>* rows) {
    return oscillator::Run(key, p, [rows](double t, double x, double v) { rows->push_back({t, x, v}); });
}

// demo/<name> in the build folder (the folder above the program's bin folder).
std::string DefaultCsvPath(const char* name) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path base = ec ? std::filesystem::current_path() : exe.parent_path().parent_path();
    return (base / "demo" / name).string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string csvPath = DefaultCsvPath("oscillator.csv");
    if (args.size() >= 2 && args[0] == "--csv") {
        csvPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    oscillator::Parameters p;
    if (args.size() > 1) p.stepSize = std::strtod(args[1].c_str(), nullptr);
    oscillator::RunResult result;
    std::vector<Row> rows;
    if (!args.empty()) {
        result = RunCollecting(args[0], p, &rows);
    } else {
        // The first method that runs, trying the most accurate first.
        for (const std::string& key : oscillator::MethodsByAccuracy()) {
            rows.clear();
            result = RunCollecting(key, p, &rows);
            if (result.ok) break;
        }
    }
    if (!result.ok) {
        std::fprintf(stderr, "The run failed: %s\n", platform::WideToUtf8(result.error).c_str());
        return 1;
    }

    std::string csv = "time,position,velocity\n";
    for (const Row& r : rows) csv += platform::FormatA("%.6f,%.10f,%.10f\n", r.t, r.x, r.v);
    std::filesystem::create_directories(std::filesystem::path(csvPath).parent_path());
    std::string why;
    if (!platform::WriteFileAtomic(csvPath, csv, &why)) {
        std::fprintf(stderr, "Cannot write %s: %s\n", csvPath.c_str(), why.c_str());
        return 1;
    }

    std::printf("Damped oscillator x'' = -%g x - %g x', x(0) = 1, method %s, %zu points\n", p.k, p.c,
                platform::WideToUtf8(result.methodName).c_str(), rows.size());
    std::printf("  %6s  %13s  %13s  %10s\n", "time", "position", "closed form", "difference");
    double next = 0.0;
    for (const Row& r : rows) {
        if (r.t + 1e-9 < next) continue;
        double exact = oscillator::ExactPosition(p, r.t);
        std::printf("  %6.2f  %13.8f  %13.8f  %10.2e\n", r.t, r.x, exact, r.x - exact);
        next += p.finishTime / 5.0;
    }
    std::printf("  largest error against the closed form: %.3g\n", result.maxError);
    std::printf("  all points: %s\n", csvPath.c_str());
    return 0;
}
