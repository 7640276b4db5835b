// Times the co-simulation step of a model with many inputs, each call made
// in process as a master's request arrives: x' = -x, RK4 at 0.01, and N
// inputs "sub\in0" ... that every step sets, one value each, before it runs
// the model on by 0.01. Printed per number of inputs: the median of five
// steps, the cost per input, and the ratio of that cost to the first
// number's (1 is flat). Every step must answer the time it was asked for,
// and the last input must hold the value the last step gave it.
//
// With "steps", it times instead whole co-simulations of K steps, one input,
// with and without a data file that the run writes ("time" and x as text),
// for steps of 0.01 (one output point each) and of 0.5 (50 each): the
// seconds of all K steps, the milliseconds per step, and the data file's
// bytes at the end.
//
//   veltra-bench-cosimulation [inputs ...]   (default: 500 4000)
//   veltra-bench-cosimulation steps [K ...]  (default: 250 500 1000)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScriptingServerSettings.h"
#include "host/HostModel.h"
#include "host/ScriptedHostCallback.h"
#include "host/ModelTable.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/VariableStructure.h"
#include "platform/format.h"
#include "scripting/XMLRPCServer.h"
#include "xmlrpc/xrlStruct.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSteps = 5;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The model with its inputs, declared as the host declares them.
struct InputsModel {
    explicit InputsModel(int inputs) : host(L"inputs"), values(inputs, 0.0) {
        if (!host.Valid() || host.Simulator().UseMethod("RungeKutta4", 0.01) < 0 || !host.Allocate(1)) return;
        builder = std::make_unique<host::ModelBuilder>(host);
        double* x = builder->DeclareState(L"x");
        double* rate = builder->DeclareRate(L"dx");
        if (!x || !rate) return;
        for (int i = 0; i < inputs; ++i) {
            const std::wstring name = L"sub\\in" + std::to_wstring(i);
            VariableStructure record{};
            record.name = name.c_str();
            record.letter = 'e';
            record.rows = 1;
            record.columns = 1;
            record.values = &values[i];
            host.Declare(record);
        }
        builder->Dynamic(L"mul", rate, builder->Constant(-1.0), x);
        builder->SetInitial(0, 1.0);
        ok = host.Simulator().Initialize(0.0, 1000.0);
    }
    ~InputsModel() { host.ClearModel(); }
    Model* model() { return GetModelFromIndex(host.Index()).get(); }

    host::HostModel host;
    std::unique_ptr<host::ModelBuilder> builder;
    std::vector<double> values;
    bool ok = false;
};

std::wstring Member(const std::wstring& name, const std::wstring& value) {
    return L"<member><name>" + name + L"</name><value>" + value + L"</value></member>";
}

std::wstring Call(const std::wstring& method, const std::wstring& value = {}) {
    const std::wstring call = L"<methodCall><methodName>" + method + L"</methodName>" +
                              (value.empty() ? L"" : L"<params><param><value>" + value + L"</value></param></params>") +
                              L"</methodCall>";
    const wchar_t* reply = InvokeXMLRPCCall(call.c_str(), 600000);
    return reply ? reply : L"";
}

// The step to the time, every input set to the step's number; its seconds,
// or a negative number when it did not answer the time with result 0.
double Step(int inputs, int step, double length = 0.01) {
    std::wstring list;
    const std::wstring value = platform::FormatW(L"<double>%d</double>", step);
    for (int i = 0; i < inputs; ++i) {
        list += L"<value><struct>" + Member(L"name", L"<string>sub.in" + std::to_wstring(i) + L"</string>") +
                Member(L"size", L"<array><data><value><int>1</int></value></data></array>") +
                Member(L"value", L"<array><data><value>" + value + L"</value></data></array>") + L"</struct></value>";
    }
    const double time = length * step;
    const std::wstring call =
        L"<struct>" + Member(L"singleStep", L"<boolean>0</boolean>") +
        Member(L"outputTime", platform::FormatW(L"<double>%.17g</double>", time)) +
        Member(L"inputs", L"<array><data>" + list + L"</data></array>") + Member(L"events", L"<array><data></data></array>") +
        L"</struct>";
    const auto start = Clock::now();
    const std::wstring answer = Call(L"quorvex.step", call);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const size_t at = answer.find(L"<name>time</name><value><double>");
    const double reached = at == std::wstring::npos ? -1.0 : std::wcstod(answer.c_str() + at + 32, nullptr);
    return reached == time && answer.find(L"<name>result</name><value><int>0</int>") != std::wstring::npos ? seconds : -1.0;
}

// The median seconds of a step with the inputs; negative on a failure.
double Measure(int inputs, xrlStruct* settings) {
    InputsModel plant(inputs);
    if (!plant.ok) return -1.0;
    // The host answers the library's requests (the script mode of a start).
    host::ScriptedHostCallback host;
    // The server after the model: making a model stops a server its
    // settings do not name.
    StartXMLRPCServer(settings);
    struct Stop {
        ~Stop() { StopXMLRPCServer(); }
    } stop;
    if (RegisterCoSimulationLibrary(plant.model()) != 1) return -1.0;
    if (Call(L"quorvex.initialize").find(L"<boolean>1</boolean>") == std::wstring::npos) return -1.0;
    const std::wstring times = L"<struct>" + Member(L"startTime", L"<double>0</double>") +
                               Member(L"finishTime", L"<double>1000</double>") + L"</struct>";
    if (Call(L"quorvex.start", times).find(L"<boolean>1</boolean>") == std::wstring::npos) return -1.0;
    std::vector<double> seconds;
    for (int step = 1; step <= kSteps; ++step) {
        const double s = Step(inputs, step);
        if (s < 0.0) return -1.0;
        seconds.push_back(s);
    }
    const bool set = plant.values.back() == kSteps;
    Call(L"quorvex.stop");
    Call(L"quorvex.terminate");
    return set ? Median(seconds) : -1.0;
}

// K steps of the length of a co-simulation of one input, the model writing a
// data file at the path when it is not empty: the seconds of all steps,
// negative on a failure; the file's bytes at the end in *bytes.
double MeasureSteps(int steps, double length, const std::string& dataFile, xrlStruct* settings, uintmax_t* bytes) {
    InputsModel plant(1);
    if (!plant.ok) return -1.0;
    ExportData* data = plant.model()->GetExportData();
    if (!dataFile.empty()) {
        if (!data) return -1.0;
        data->SetDoWrite(1);
        data->SetWriteAsText(1);
        data->SetWriteFileName(MyString(std::wstring(dataFile.begin(), dataFile.end()).c_str()));
        data->AddExportVariable(MyString(L"x"));
    }
    host::ScriptedHostCallback host;
    StartXMLRPCServer(settings);
    struct Stop {
        ~Stop() { StopXMLRPCServer(); }
    } stop;
    if (RegisterCoSimulationLibrary(plant.model()) != 1) return -1.0;
    if (Call(L"quorvex.initialize").find(L"<boolean>1</boolean>") == std::wstring::npos) return -1.0;
    const std::wstring times = L"<struct>" + Member(L"startTime", L"<double>0</double>") +
                               Member(L"finishTime", L"<double>1000000</double>") + L"</struct>";
    if (Call(L"quorvex.start", times).find(L"<boolean>1</boolean>") == std::wstring::npos) return -1.0;
    const auto start = Clock::now();
    for (int step = 1; step <= steps; ++step) {
        if (Step(1, step, length) < 0.0) return -1.0;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Call(L"quorvex.stop");
    Call(L"quorvex.terminate");
    std::error_code error;
    *bytes = dataFile.empty() ? 0 : std::filesystem::file_size(dataFile, error);
    if (error) return -1.0;
    return seconds;
}

int MainSteps(int argc, char** argv, xrlStruct* settings, const std::string& home) {
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {250, 500, 1000};
    std::printf("%8s %8s %12s %14s %12s %14s %12s\n", "steps", "length", "s, no file", "ms per step", "s, file",
                "ms per step", "file bytes");
    for (int steps : counts) {
        for (double length : {0.01, 0.5}) {
            uintmax_t none = 0, bytes = 0;
            const std::string path = home + "/steps.txt";
            const double without = steps > 0 ? MeasureSteps(steps, length, {}, settings, &none) : -1.0;
            const double with = steps > 0 ? MeasureSteps(steps, length, path, settings, &bytes) : -1.0;
            std::filesystem::remove(path);
            if (without < 0.0 || with < 0.0) {
                std::fprintf(stderr, "the co-simulation of %d steps of %g failed\n", steps, length);
                return 1;
            }
            std::printf("%8d %8g %12.3f %14.3f %12.3f %14.3f %12ju\n", steps, length, without, 1e3 * without / steps,
                        with, 1e3 * with / steps, bytes);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool steps = argc > 1 && std::string(argv[1]) == "steps";
    std::vector<int> counts;
    for (int i = 1; i < argc && !steps; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {500, 4000};
    char home[] = "/tmp/veltra-bench-cosimulation-XXXXXX";
    if (!mkdtemp(home)) return 1;
    // The settings and profile of this run stay in its own folder.
    setenv("VELTRA_HOME", home, 1);
    xrlStruct settings = bench::ScriptingServerSettings(home, false);
    if (steps) {
        const int status = MainSteps(argc, argv, &settings, home);
        std::filesystem::remove_all(home);
        return status;
    }
    int status = 0;
    double first = 0.0;
    std::printf("%8s %14s %18s %8s\n", "inputs", "s per step", "us per input", "ratio");
    for (int inputs : counts) {
        const double seconds = inputs > 0 ? Measure(inputs, &settings) : -1.0;
        if (seconds < 0.0) {
            std::fprintf(stderr, "the steps with %d inputs failed\n", inputs);
            status = 1;
            break;
        }
        const double perInput = seconds / inputs;
        if (first == 0.0) first = perInput;
        std::printf("%8d %14.4f %18.2f %8.2f\n", inputs, seconds, 1e6 * perInput, perInput / first);
    }
    std::filesystem::remove_all(home);
    return status;
}
