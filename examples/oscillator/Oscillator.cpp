// The oscillator model through the host stand-in.

#include "Oscillator.h"

#include <cmath>
#include <string>

#include "host/ModelTable.h"
#include "model/DataFile.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "platform/files.h"
#include "platform/text.h"

namespace oscillator {

namespace {

// x' = v; v' = -(k x + c v), with x(0) = 1, v(0) = 0.
void PushEquations(host::ModelBuilder& model, double* k, double* c) {
    double* kx = model.Temporary();
    double* cv = model.Temporary();
    double* sum = model.Temporary();
    model.Dynamic(L"mov", model.Rate(0), model.State(1));
    model.Dynamic(L"mul", kx, k, model.State(0));
    model.Dynamic(L"mul", cv, c, model.State(1));
    model.Dynamic(L"add", sum, kx, cv);
    model.Dynamic(L"inv", model.Rate(1), sum);
    model.SetInitial(0, 1.0);
    model.SetInitial(1, 0.0);
}

} // namespace

std::vector<Point> OnGrid(const Parameters& p, const std::vector<Point>& steps, double interval) {
    std::vector<Point> rows;
    if (steps.empty() || !(interval > 0.0)) return rows;
    const double start = steps.front().t;
    const double last = steps.back().t;
    auto rate = [&](const Point& q) { return -(p.k * q.x + p.c * q.v); };
    size_t i = 0;
    for (long n = 0;; ++n) {
        const double g = start + static_cast<double>(n) * interval;
        if (g > last + 1e-9 * interval) break;
        while (i + 1 < steps.size() && steps[i + 1].t < g) ++i;
        const Point& a = steps[i];
        const Point& b = i + 1 < steps.size() ? steps[i + 1] : steps[i];
        const double h = b.t - a.t;
        const double close = 1e-9 * interval;
        if (std::fabs(g - a.t) <= close || !(h > 0.0)) {
            rows.push_back({g, a.x, a.v});
            continue;
        }
        if (std::fabs(g - b.t) <= close) {
            rows.push_back({g, b.x, b.v});
            continue;
        }
        // Quintic Hermite: values, first and second derivatives at both ends.
        const double s = (g - a.t) / h;
        const double s3 = s * s * s, s4 = s3 * s, s5 = s4 * s;
        const double w0 = 1 - 10 * s3 + 15 * s4 - 6 * s5, w1 = s - 6 * s3 + 8 * s4 - 3 * s5;
        const double w2 = 0.5 * s * s - 1.5 * s3 + 1.5 * s4 - 0.5 * s5, w3 = 0.5 * s3 - s4 + 0.5 * s5;
        const double w4 = -4 * s3 + 7 * s4 - 3 * s5, w5 = 10 * s3 - 15 * s4 + 6 * s5;
        auto blend = [&](double y0, double d0, double dd0, double y1, double d1, double dd1) {
            return w0 * y0 + w1 * h * d0 + w2 * h * h * dd0 + w3 * h * h * dd1 + w4 * h * d1 + w5 * y1;
        };
        const double aa = rate(a), ab = rate(b);
        const double ja = -(p.k * a.v + p.c * aa), jb = -(p.k * b.v + p.c * ab); // v''
        rows.push_back({g, blend(a.x, a.v, aa, b.x, b.v, ab), blend(a.v, aa, ja, b.v, ab, jb)});
    }
    return rows;
}

RunResult Run(const std::string& methodKey, const Parameters& p,
              const std::function<void(double, double, double)>& row) {
    RunResult result;
    host::HostSimulator simulator;
    if (simulator.UseMethod(methodKey, p.stepSize) < 0) {
        result.error = L"the method cannot be created";
        return result;
    }
    result.methodName = simulator.MethodName();
    if (!simulator.Allocate(2)) {
        result.error = L"the states cannot be allocated";
        return result;
    }

    host::ModelBuilder model(simulator);
    PushEquations(model, model.Constant(p.k), model.Constant(p.c));
    double* evaluations = model.CountEvaluations();

    if (!simulator.Initialize(0.0, p.finishTime)) {
        result.error = simulator.LastError();
        return result;
    }
    *evaluations = 0.0;
    long points = 0;
    auto record = [&]() {
        ++points;
        const double t = simulator.Time();
        const double x = simulator.States()[0];
        result.maxError = std::max(result.maxError, std::fabs(x - ExactPosition(p, t)));
        if (row) row(t, x, simulator.States()[1]);
    };
    result.ok = simulator.RunToEnd(record) == 2;
    result.steps = points - 1;
    result.evaluations = *evaluations;
    if (!result.ok) result.error = simulator.LastError();
    return result;
}

bool DeclareThroughModel(host::HostModel& host, host::ModelBuilder& model, const std::string& methodKey,
                         const Parameters& p, bool plotted, DeclaredStates* states, std::wstring* error) {
    if (!host.Valid()) {
        *error = L"the model cannot be created";
        return false;
    }
    if (host.Simulator().UseMethod(methodKey, p.stepSize) < 0) {
        *error = L"the method cannot be created";
        return false;
    }
    if (!host.Allocate(2)) {
        *error = L"the model cannot size the states";
        return false;
    }
    double* x = model.DeclareState(L"mass\\x");
    double* v = model.DeclareState(L"mass\\v");
    model.DeclareRate(L"mass\\dx");
    model.DeclareRate(L"mass\\dv");
    double* k = model.DeclareParameter(L"spring\\k", p.k);
    double* c = model.DeclareParameter(L"damper\\c", p.c);
    if (!x || !v || !k || !c) {
        *error = L"the model refused a declaration";
        return false;
    }
    PushEquations(model, k, c);
    if (plotted) {
        // Variables named "...plot" are what a new plot shows; the output
        // block copies the states into them at every output point.
        double* position = model.DeclareVariable(L"position\\plot");
        double* velocity = model.DeclareVariable(L"velocity\\plot");
        if (!position || !velocity) {
            *error = L"the model refused a declaration";
            return false;
        }
        model.Output(L"mov", position, x);
        model.Output(L"mov", velocity, v);
    }
    // The run's times; the model initialises the run again when it starts.
    if (!host.Simulator().Initialize(0.0, p.finishTime)) {
        *error = host.Simulator().LastError();
        return false;
    }
    states->x = x;
    states->v = v;
    return true;
}

ModelRunResult RunThroughModel(const std::string& methodKey, const Parameters& p, const std::string& dataFile) {
    ModelRunResult result;
    host::HostModel host(L"oscillator");
    host::ModelBuilder model(host);
    DeclaredStates states;
    const bool declared = DeclareThroughModel(host, model, methodKey, p, false, &states, &result.error);
    result.methodName = host.Simulator().MethodName();
    if (!declared) return result;
    double* x = states.x;
    double* v = states.v;
    // The run keeps its errors: one it logged (a data file that cannot be
    // written) fails it, since the data file read back would then be the
    // one an earlier run left.
    GetModelFromIndex(host.Index())->GetLog().SetKeepRunMessages(1);
    ExportData* exportData = GetModelFromIndex(host.Index())->GetExportData();
    if (!dataFile.empty() && exportData) {
        exportData->SetWriteFileName(MyString(platform::Utf8ToWide(dataFile).c_str()));
        exportData->AddExportVariable(MyString(L"mass\\x"));
        exportData->AddExportVariable(MyString(L"mass\\v"));
        exportData->SetDoWrite(1);
    }
    const size_t logBefore = host.LogLines().size();
    result.endMessage = host.Run(60000);
    // The end lines come with the end message; a moment more for the last.
    host.Notify().WaitForMessages(host.Notify().Messages().size() + 1, 200);
    result.runState = host.RunState();
    result.time = host.Simulator().Time();
    result.position = *x;
    result.velocity = *v;
    result.finishError = std::fabs(*x - ExactPosition(p, result.time));
    const std::vector<MyString> runErrors = GetModelFromIndex(host.Index())->GetLog().GetRunErrors();
    const std::vector<std::wstring> lines = host.LogLines();
    for (size_t i = logBefore; i < lines.size(); ++i) {
        if (lines[i].find(L"Simulation stopped after") == 0 || lines[i].find(L"=======") == 0)
            result.endLines.push_back(lines[i]);
    }
    std::string bytes;
    DataFileContents contents;
    std::wstring defect;
    if (!dataFile.empty() && runErrors.empty() && platform::ReadWholeFile(dataFile, &bytes) &&
        ParseDataFile(bytes, true, 0, contents, defect) && contents.columns.size() == 3) {
        result.dataRecords = contents.columns[0].size();
        result.dataFileError = 0.0;
        for (size_t i = 0; i < result.dataRecords; ++i) {
            const double error = std::fabs(contents.columns[1][i] - ExactPosition(p, contents.columns[0][i]));
            if (error > result.dataFileError) result.dataFileError = error;
        }
    }
    result.ok = result.endMessage == 0 && result.runState == 3 && runErrors.empty();
    if (!result.ok) {
        // The reason: the run's first error, else the simulator's, else the
        // last line the run wrote to the model log.
        if (!runErrors.empty()) result.error = runErrors.front().Text();
        if (result.error.empty()) result.error = host.Simulator().LastError();
        for (size_t i = lines.size(); result.error.empty() && i > logBefore; --i)
            if (!lines[i - 1].empty()) result.error = lines[i - 1];
        if (result.error.empty()) result.error = L"the run ended without a reason in the model log";
    }
    return result;
}

} // namespace oscillator
