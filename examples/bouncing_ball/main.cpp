// The bouncing ball demo: a ball dropped from rest, bouncing with a
// restitution factor, built and run through the simulator library as the
// host does. Prints time and states as CSV and, last, the bounce times
// against the closed form.
//
//   veltra-bouncing-ball [method key name] [step size]
//
// Without a method, Runge-Kutta 4 is used.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BouncingBall.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    bouncing_ball::Parameters p;
    const std::string key = argc > 1 ? argv[1] : "RungeKutta4";
    if (argc > 2) p.stepSize = std::strtod(argv[2], nullptr);
    bool header = true; // printed with the first row, so a failed start prints none
    const bouncing_ball::RunResult result =
        bouncing_ball::Run(key, p, [&header](double t, double x, double v) {
            if (header) std::printf("time,position,velocity\n");
            header = false;
            std::printf("%.6f,%.10f,%.10f\n", t, x, v);
        });
    if (!result.ok) {
        std::fprintf(stderr, "The run failed: %s\n", platform::WideToUtf8(result.error).c_str());
        return 1;
    }
    std::printf("# method: %s\n", platform::WideToUtf8(result.methodName).c_str());
    std::printf("# bounce,time,closed form,difference\n");
    const std::vector<double> exact = bouncing_ball::ExactBounceTimes(p);
    for (size_t k = 0; k < result.bounceTimes.size() || k < exact.size(); ++k) {
        const bool run = k < result.bounceTimes.size();
        const bool closed = k < exact.size();
        std::printf("# %zu,", k + 1);
        if (run) std::printf("%.10f", result.bounceTimes[k]);
        std::printf(",");
        if (closed) std::printf("%.10f", exact[k]);
        std::printf(",");
        if (run && closed) std::printf("%.3g", result.bounceTimes[k] - exact[k]);
        std::printf("\n");
    }
    return 0;
}
