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
#include <string>
#include <vector>

#include "BouncingBall.h"
#include "ExampleCommand.h"
#include "platform/format.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    const examples::CommandOptions options{.csv = true, .interval = false, .method = true};
    examples::Command command;
    const int status = examples::ParseCommand("veltra-bouncing-ball", std::vector<std::string>(argv + 1, argv + argc),
                                              options, "bouncing_ball.csv", &command);
    if (status >= 0) return status;
    const std::string& csvPath = command.csvPath;
    bouncing_ball::Parameters p;
    const std::string key = command.method.empty() ? "RungeKutta4" : command.method;
    if (command.hasStep) p.stepSize = command.step;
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
    if (!examples::WriteCsv(command, csv)) return 1;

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
