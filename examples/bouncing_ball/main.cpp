// The bouncing ball demo: a ball dropped from rest, bouncing with a
// restitution factor, built and run through the simulator library as the
// host does. Writes time and states as CSV to a file and prints the bounce
// times against the closed form.
//
//   veltra-bouncing-ball [--csv file] [method key name] [step size]
//
// Without a method, Runge-Kutta 4 is used. Without --csv, the file is
// demo/bouncing_ball.csv in the build folder.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BouncingBall.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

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
    std::string csvPath = DefaultCsvPath("bouncing_ball.csv");
    if (args.size() >= 2 && args[0] == "--csv") {
        csvPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    bouncing_ball::Parameters p;
    const std::string key = !args.empty() ? args[0] : "RungeKutta4";
    if (args.size() > 1) p.stepSize = std::strtod(args[1].c_str(), nullptr);
    std::string csv = "time,position,velocity\n";
    size_t points = 0;
    const bouncing_ball::RunResult result = bouncing_ball::Run(key, p, [&](double t, double x, double v) {
        csv += platform::FormatA("%.6f,%.10f,%.10f\n", t, x, v);
        ++points;
    });
    if (!result.ok) {
        std::fprintf(stderr, "The run failed: %s\n", platform::WideToUtf8(result.error).c_str());
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(csvPath).parent_path());
    std::string why;
    if (!platform::WriteFileAtomic(csvPath, csv, &why)) {
        std::fprintf(stderr, "Cannot write %s: %s\n", csvPath.c_str(), why.c_str());
        return 1;
    }

    std::printf("Bouncing ball dropped from %g m, restitution %g, method %s, %zu points\n", p.height, p.e,
                platform::WideToUtf8(result.methodName).c_str(), points);
    std::printf("  %6s  %13s  %13s  %10s\n", "bounce", "time", "closed form", "difference");
    const std::vector<double> exact = bouncing_ball::ExactBounceTimes(p);
    for (size_t k = 0; k < result.bounceTimes.size() || k < exact.size(); ++k) {
        const bool run = k < result.bounceTimes.size();
        const bool closed = k < exact.size();
        std::printf("  %6zu  ", k + 1);
        if (run) std::printf("%13.8f  ", result.bounceTimes[k]); else std::printf("%13s  ", "-");
        if (closed) std::printf("%13.8f  ", exact[k]); else std::printf("%13s  ", "-");
        if (run && closed) std::printf("%10.2e\n", result.bounceTimes[k] - exact[k]); else std::printf("%10s\n", "-");
    }
    std::printf("  all points: %s\n", csvPath.c_str());
    return 0;
}
