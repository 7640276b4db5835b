// The oscillator demo run the way the host runs a model: the oscillator is
// declared through a model of the simulator library (states, rates and
// parameters by name), the host starts the run with its window, the run
// happens on the model's own thread, and the host waits for the end
// message. Prints the states at the finish time, the lines the end of the
// run wrote to the model log, and the error against the closed form.
//
//   veltra-oscillator-model [method key name] [step size]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Oscillator.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    oscillator::Parameters p;
    const std::string method = argc > 1 ? argv[1] : "RungeKutta4";
    if (argc > 2) p.stepSize = std::strtod(argv[2], nullptr);
    const oscillator::ModelRunResult result = oscillator::RunThroughModel(method, p);
    if (!result.ok) {
        std::fprintf(stderr, "The run through the model failed (end message %d, run state %d): %s\n",
                     result.endMessage, result.runState, platform::WideToUtf8(result.error).c_str());
        return 1;
    }
    std::printf("Damped oscillator run on its model's thread, method %s, step %g\n",
                platform::WideToUtf8(result.methodName).c_str(), p.stepSize);
    std::printf("  end message: %s, run state %d (finished)\n", result.endMessage == 0 ? "finished" : "stopped",
                result.runState);
    std::printf("  at t = %g: position %.10f, velocity %.10f, closed form %.10f\n", result.time, result.position,
                result.velocity, oscillator::ExactPosition(p, result.time));
    std::printf("  the model log at the end of the run:\n");
    for (const std::wstring& line : result.endLines) {
        std::string text = platform::WideToUtf8(line);
        for (char& ch : text)
            if (ch == '\t') ch = ' ';
        std::printf("    %s\n", text.c_str());
    }
    std::printf("# error at the finish time against the closed-form solution: %.3g\n", result.finishError);
    return 0;
}
