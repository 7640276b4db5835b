// The oscillator demo run the way the host runs a model: the oscillator is
// declared through a model of the simulator library (states, rates and
// parameters by name), the host starts the run with its window, the run
// happens on the model's own thread, and the host waits for the end
// message. Prints the states at the finish time, the lines the end of the
// run wrote to the model log, and the error against the closed form; writes
// the point at the finish time as CSV, and time, position and velocity at
// every output point as the model's data file beside it, which is read back
// and compared with the closed form.
//
//   veltra-oscillator-model [--csv file] [method key name] [step size]
//
// Without a method, Runge-Kutta 4 is used. Without --csv, the file is
// demo/oscillator_model.csv in the build folder.

#include <cstdio>
#include <string>
#include <vector>

#include "ExampleCommand.h"
#include "Oscillator.h"
#include "platform/format.h"
#include "platform/text.h"

int main(int argc, char** argv) {
    const examples::CommandOptions options{.csv = true, .interval = false, .method = true};
    examples::Command command;
    const int status = examples::ParseCommand("veltra-oscillator-model",
                                              std::vector<std::string>(argv + 1, argv + argc), options,
                                              "oscillator_model.csv", &command);
    if (status >= 0) return status;
    oscillator::Parameters p;
    if (command.hasStep) p.stepSize = command.step;
    const std::string method = command.method.empty() ? "RungeKutta4" : command.method;
    const std::string dataFile = command.csvPath + ".data.txt";
    const oscillator::ModelRunResult result = oscillator::RunThroughModel(method, p, dataFile);
    if (!result.ok) {
        std::fprintf(stderr, "The run through the model failed (end message %d, run state %d): %s\n",
                     result.endMessage, result.runState, platform::WideToUtf8(result.error).c_str());
        return 1;
    }
    const double exact = oscillator::ExactPosition(p, result.time);
    const std::string csv = "time,position,velocity,closed form\n" +
                            platform::FormatA("%.6f,%.10f,%.10f,%.10f\n", result.time, result.position,
                                              result.velocity, exact);
    if (!examples::WriteCsv(command, csv)) return 1;

    std::printf("Damped oscillator run on its model's thread, method %s, step %g\n",
                platform::WideToUtf8(result.methodName).c_str(), p.stepSize);
    std::printf("  end message: %s, run state %d (finished)\n", result.endMessage == 0 ? "finished" : "stopped",
                result.runState);
    std::printf("  at t = %g: position %.10f, velocity %.10f, closed form %.10f\n", result.time, result.position,
                result.velocity, exact);
    std::printf("  the model log at the end of the run:\n");
    for (const std::wstring& line : result.endLines) {
        std::string text = platform::WideToUtf8(line);
        for (char& ch : text)
            if (ch == '\t') ch = ' ';
        std::printf("    %s\n", text.c_str());
    }
    std::printf("# error at the finish time against the closed-form solution: %.3g\n", result.finishError);
    std::printf("  the point at the finish: %s\n", command.csvPath.c_str());
    std::printf("  the data file of time, position and velocity at every output point: %s (%zu records)\n",
                dataFile.c_str(), result.dataRecords);
    if (result.dataFileError < 0.0) {
        std::fprintf(stderr, "The data file %s could not be read back\n", dataFile.c_str());
        return 1;
    }
    std::printf("# largest error over the data file against the closed-form solution: %.3g\n", result.dataFileError);
    return 0;
}
