// The MATLAB export of a multiple run's results: a script and a data file
// in the folder "matlab" beside the experiment file (a sweep's line or
// surface plot, a Monte Carlo run's scatter plot, an optimisation's path),
// then MATLAB changes to that folder and runs the script.
//
// Names become MATLAB identifiers of letters, digits and underscores, and
// every text inside quotes has its apostrophes doubled, so that no name can
// change what a script does. Files are written whole or not at all.

#include <filesystem>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "MulrunUtf8.h"
#include "app/MatlabLink.h"
#include "base/SimulatorLanguage.h"
#include "model/Model.h"
#include "model/Variable.h"
#include "multirun/MultipleRun.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

std::string Number(double value) { return platform::FormatA("%.13lg", value); }

std::vector<double> ValuesOf(const MulrunVar& varied) {
    std::unique_ptr<MyArray<double>> copy(varied.CopyValues());
    return std::vector<double>(copy->GetData(), copy->GetData() + copy->GetCount());
}

// A text inside MATLAB's single quotes.
std::string Quoted(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

// The name a variable is shown by: its model variable's label, else its
// name.
std::string ShownName(const MulrunVar& varied) {
    MyString label;
    if (varied.variable) varied.variable->GetLabel(label);
    return MulrunUtf8(label.IsEmpty() ? varied.Name : label);
}

// The criterion's: its label, else its name without element index.
std::string ShownName(Variable& result) {
    MyString label;
    result.GetLabel(label);
    if (!label.IsEmpty()) return MulrunUtf8(label);
    MyString name;
    result.GetName(name);
    return MulrunUtf8(name);
}

// An axis label: backslashes and grave accents doubled as backslashes, the
// punctuation MATLAB's text would take for markup removed.
std::string Label(const std::string& name) {
    std::string doubled;
    for (char c : name) doubled += c == '\\' || c == '`' ? std::string("\\\\") : std::string(1, c);
    static const std::string kStripped = " @`!#$%&()*,./:;?^_{}~";
    std::string out;
    for (char c : doubled)
        if (kStripped.find(c) == std::string::npos) out += c;
    return Quoted(out);
}

// The names a script cannot give a variable: its data ("mr" loaded from
// mr.dat), the functions and command words the scripts call, the scripts'
// own commands (a variable "optim" left in the workspace would be shown
// where the command should run the script) and the language's keywords.
const char* const kScriptNames[] = {
    "mr", "mc", "opt", "mulrun", "monte", "optim", "load", "figure", "cla", "plot", "plot3", "xlabel", "ylabel",
    "zlabel", "colormap", "bone", "jet", "surfl", "shading", "faceted", "view", "pcolor", "colorbar", "hold", "on",
    "off", "zoom", "cd", "break", "case", "catch", "classdef", "continue", "else", "elseif", "end", "for",
    "function", "global", "if", "otherwise", "parfor", "persistent", "return", "spmd", "switch", "try", "while"};

// The identifiers of the names, [A-Za-z][A-Za-z0-9_]*, distinct from each
// other and from the scripts' own names (a later duplicate, and a name the
// script uses, numbered).
std::vector<std::string> Identifiers(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    std::set<std::string> taken(std::begin(kScriptNames), std::end(kScriptNames));
    for (const std::string& name : names) {
        std::string id;
        for (char c : name) {
            const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
            id += keep ? c : '_';
        }
        if (id.empty() || !((id[0] >= 'A' && id[0] <= 'Z') || (id[0] >= 'a' && id[0] <= 'z'))) id = "v" + id;
        std::string unique = id;
        for (int n = 2; taken.count(unique); ++n) unique = id + "_" + std::to_string(n);
        taken.insert(unique);
        out.push_back(unique);
    }
    return out;
}

struct Export {
    const char* kind;            // the parameter-count message's word
    const char* script;          // file names
    const char* data;
    const wchar_t* scriptError;  // the script cannot be written
    const wchar_t* written;      // the script was written (%s its path)
    const char* command;         // the script's command
};

const Export kSweep = {"surface plot", "mulrun.m", "mr.dat", L"Error creating matlab multiple run file",
                       L"Matlab file \"%s\" successfully written", "mulrun"};
const Export kMonteCarlo = {"monte carlo surface plot", "monte.m", "mc.dat",
                            L"Error creating matlab monte carlo result file",
                            L"Matlab monte carlo results file \"%s\" successfully written", "monte"};
const Export kTrajectory = {"trajectory plot", "optim.m", "opt.dat", L"Error creating matlab optimization result file",
                            L"Matlab trajectory file \"%s\" successfully written", "optim"};

}  // namespace

int EnsureDirectory(const MyString& folder) {
    std::error_code error;
    const std::filesystem::path path(platform::WideToFileName(folder.Text()));
    if (std::filesystem::is_directory(path, error)) return 1;
    std::filesystem::create_directory(path, error);
    return std::filesystem::is_directory(path, error) ? 1 : 0;
}

void CMultipleRun::CreateMatlabPlot() {
    if (!settings) return;
    switch (static_cast<MulrunType>(settings->RunType)) {
    case MulrunType::MultipleRun: WriteMatlabSurfacePlot(); break;
    case MulrunType::Optimization:
    case MulrunType::CurveFit:
    case MulrunType::DLL: WriteMatlabTrajectoryPlot(); break;
    case MulrunType::MonteCarlo: WriteMatlabMonteCarloPlot(); break;
    default: break;
    }
}

// The checks every export makes, the folder, and the names: false (after
// its message) when the export cannot go on.
bool CMultipleRun::PrepareMatlabExport(const char* kind, bool sweep, MatlabExportNames& names) {
    auto error = [&](const std::wstring& text) {
        if (model) model->GetLog().LogError(text.c_str());
        return false;
    };
    const MyString experiment = model ? model->GetExperimentFileName() : MyString();
    if (experiment.IsEmpty()) return error(L"No experiment name set: Save experiment first");
    const int n = settings->GetVariableCount();
    if (n < 1 || n > 2)
        return error(platform::Utf8ToWide(std::string("number of parameters incorrect for ") + kind +
                                          ". The number must be 1 or 2 parameters/initial values"));
    if (sweep && n == 2 && settings->JoinParameterVariation == 1)
        return error(L"Surface plot is only possible when joined parameter variations is disabled");
    if (!settings->resultVariable)
        return error(L"No optimization variable chosen, so no surface plot can be created for the selected "
                     L"parameters/initial values");
    names.results = GetResults();
    // Without a single run there is nothing to load (MATLAB refuses an
    // empty data file) and no run to mark.
    if (names.results.empty() || (sweep && static_cast<size_t>(SweepRunCount()) != names.results.size()))
        return error(L"Incorrect number of data, maybe the multiple run was interrupted?");
    // The folder is named in the file name's own bytes, so that one named in
    // another code page (a byte that is no UTF-8) is the folder beside the
    // experiment.
    std::string file = platform::WideToFileName(experiment.Text());
    for (char& c : file)
        if (c == '\\') c = '/';
    names.folder = (std::filesystem::path(file).parent_path() / "matlab").string();
    const std::wstring folder = platform::FileNameToWide(names.folder);
    if (!EnsureDirectory(MyString(folder.c_str())))
        return error(platform::FormatW(L"Could not create matlab directory : %s", folder.c_str()));
    std::vector<std::string> shown;
    for (int i = 0; i < n; ++i) {
        shown.push_back(ShownName(*settings->GetVariable(i)));
        names.values.push_back(ValuesOf(*settings->GetVariable(i)));
    }
    shown.push_back(ShownName(*settings->resultVariable));
    names.ids = Identifiers(shown);
    for (const std::string& name : shown) names.labels.push_back(Label(name));
    return true;
}

// Writes the script and the data file, logs them and has MATLAB run the
// script.
void CMultipleRun::FinishMatlabExport(const MatlabExportNames& names, const char* scriptName, const char* dataName,
                                      const std::string& script, const std::string& data, const wchar_t* scriptError,
                                      const wchar_t* written, const char* command) {
    const std::string scriptPath = names.folder + "/" + scriptName;
    const std::string dataPath = names.folder + "/" + dataName;
    if (!platform::WriteFileAtomic(scriptPath, script)) {
        if (model) model->GetLog().LogError(scriptError);
        return;
    }
    if (model) model->GetLog().LogInformation(platform::FormatW(written, platform::FileNameToWide(scriptPath).c_str()).c_str());
    if (!platform::WriteFileAtomic(dataPath, data)) {
        if (model) model->GetLog().LogError(L"Error creating matlab data file");
        return;
    }
    if (model) {
        const std::wstring text = SimulatorMessage(L"MatlabDataFileWritten", L"Matlab data file \"%s\" successfully written");
        model->GetLog().Log(platform::FormatW(text.c_str(), platform::FileNameToWide(dataPath).c_str()).c_str(), kModelLogMessage);
    }
    auto execute = &MatlabExecuteCommand;
    const std::string cd = "cd ('" + Quoted(names.folder) + "')";
    if (std::string(command) == "mulrun") {
        execute(cd.c_str());
        execute(command);
    } else {
        execute((cd + "\n" + command).c_str());
    }
}

void CMultipleRun::WriteMatlabSurfacePlot() {
    if (!settings) return;
    MatlabExportNames names;
    if (!PrepareMatlabExport(kSweep.kind, true, names)) return;
    const int n = settings->GetVariableCount();
    const int steps = settings->Steps;
    // Each axis holds the values the sweep recorded (linear or
    // logarithmic): the first variable changes fastest.
    auto axis = [&](int i) {
        std::string line = names.ids[i] + " = [";
        const int stride = i == 0 ? 1 : steps;
        for (int s = 0; s < steps; ++s) {
            const size_t at = static_cast<size_t>(s) * stride;
            line += (s ? " " : "") + Number(at < names.values[i].size() ? names.values[i][at] : 0.0);
        }
        return line + "];" + kLineEnd;
    };
    const std::string& p1 = names.ids[0];
    std::string script = std::string("load mr.dat;") + kLineEnd + axis(0);
    auto add = [&](const std::string& line) { script += line + kLineEnd; };
    if (n == 1) {
        add("figure (1);");
        add("cla");
        add("plot (" + p1 + ", mr);");
        add("xlabel ('" + names.labels[0] + "');");
        add("ylabel ('" + names.labels[1] + "');");
    } else {
        const std::string& p2 = names.ids[1];
        script += axis(1);
        add("figure (1);");
        add("cla");
        add("colormap (bone);");
        add("surfl (" + p1 + ", " + p2 + ", mr);");
        add("shading faceted;");
        add("view (130, 30);");
        add("xlabel ('" + names.labels[0] + "');");
        add("ylabel ('" + names.labels[1] + "');");
        add("zlabel ('" + names.labels[2] + "');");
        add("figure (2);");
        add("cla");
        add("colormap (jet);");
        add("pcolor (" + p1 + ", " + p2 + ", mr);");
        add("shading faceted;");
        add("xlabel ('" + names.labels[0] + "');");
        add("ylabel ('" + names.labels[1] + "');");
        add("zlabel ('" + names.labels[2] + "');");
        add("colorbar;");
    }
    // Steps results to a line, tab-separated.
    std::string data;
    for (size_t i = 0; i < names.results.size(); ++i) {
        if (i > 0) data += steps > 0 && i % static_cast<size_t>(steps) == 0 ? kLineEnd : "\t";
        data += Number(names.results[i]);
    }
    FinishMatlabExport(names, kSweep.script, kSweep.data, script, data, kSweep.scriptError, kSweep.written,
                       kSweep.command);
}

void CMultipleRun::WriteMatlabMonteCarloPlot() {
    if (!settings) return;
    MatlabExportNames names;
    if (!PrepareMatlabExport(kMonteCarlo.kind, false, names)) return;
    const int n = settings->GetVariableCount();
    const std::string a = std::to_string(1 + IndexOfSmallestResult());
    const std::string b = std::to_string(1 + IndexOfLargestResult());
    const std::string& p1 = names.ids[0];
    const std::string& R = names.ids[n];
    std::string script;
    auto add = [&](const std::string& line) { script += line + kLineEnd; };
    const std::string marks = ", 'EraseMode', 'none');";
    add("load mc.dat;");
    add(R + " = mc(:,1);");
    add(p1 + " = mc(:,2);");
    if (n == 1) {
        add("figure (1);");
        add("hold on;");
        add("plot (" + p1 + ", " + R + ", 'r.'" + marks);
        add("plot (" + p1 + "(" + a + "), " + R + "(" + a + "), 'g.'" + marks);
        add("plot (" + p1 + "(" + b + "), " + R + "(" + b + "), 'y.'" + marks);
    } else {
        const std::string& p2 = names.ids[1];
        add(p2 + " = mc(:,3);");
        add("figure (1);");
        add("hold on;");
        add("plot3 (" + p1 + ", " + p2 + ", " + R + ", 'r.'" + marks);
        add("plot3 (" + p1 + "(" + a + "), " + p2 + "(" + a + "), " + R + "(" + a + "), 'g.'" + marks);
        add("plot3 (" + p1 + "(" + b + "), " + p2 + "(" + b + "), " + R + "(" + b + "), 'y.'" + marks);
        add("figure (2);");
        add("hold on;");
        add("plot (" + p1 + ", " + p2 + ", 'r.'" + marks);
        add("plot (" + p1 + "(" + a + "), " + p2 + "(" + a + "), 'g.'" + marks);
        add("plot (" + p1 + "(" + b + "), " + p2 + "(" + b + "), 'y.'" + marks);
    }
    add("hold off;");
    add("zoom;");
    auto value = [&](int i, size_t run) { return run < names.values[i].size() ? names.values[i][run] : 0.0; };
    std::string data;
    for (size_t run = 0; run < names.results.size(); ++run) {
        data += Number(names.results[run]) + "\t" + Number(value(0, run));
        if (n == 2) data += "\t" + Number(value(1, run)) + "\t";
        data += kLineEnd;
    }
    FinishMatlabExport(names, kMonteCarlo.script, kMonteCarlo.data, script, data, kMonteCarlo.scriptError,
                       kMonteCarlo.written, kMonteCarlo.command);
}

void CMultipleRun::WriteMatlabTrajectoryPlot() {
    if (!settings) return;
    MatlabExportNames names;
    if (!PrepareMatlabExport(kTrajectory.kind, false, names)) return;
    const int n = settings->GetVariableCount();
    const std::string last = std::to_string(names.results.size());
    const std::string& p1 = names.ids[0];
    const std::string& R = names.ids[n];
    std::string script;
    auto add = [&](const std::string& line) { script += line + kLineEnd; };
    const std::string marks = ", 'EraseMode', 'none');";
    add("load opt.dat;");
    add(p1 + " = opt(:,1);");
    if (n == 1) {
        add(R + " = opt(:,2);");
        add("figure (1);");
        add("hold on;");
        add("plot (" + p1 + ", " + R + ", 'y');");
        add("plot (" + p1 + ", " + R + ", 'r.'" + marks);
        add("plot (" + p1 + "(" + last + "), " + R + "(" + last + "), 'g.'" + marks);
    } else {
        const std::string& p2 = names.ids[1];
        add(p2 + " = opt(:,2);");
        add(R + " = opt(:,3);");
        add("figure (1);");
        add("hold on;");
        add("plot3 (" + p1 + ", " + p2 + ", " + R + ", 'y');");
        add("plot3 (" + p1 + ", " + p2 + ", " + R + ", 'r.'" + marks);
        add("plot3 (" + p1 + "(" + last + "), " + p2 + "(" + last + "), " + R + "(" + last + "), 'g.'" + marks);
        add("figure (2);");
        add("hold on;");
        add("plot (" + p1 + ", " + p2 + ", 'y');");
        add("plot (" + p1 + ", " + p2 + ", 'r.'" + marks);
        add("plot (" + p1 + "(" + last + "), " + p2 + "(" + last + "), 'g.'" + marks);
    }
    add("hold off;");
    add("zoom;");
    auto value = [&](int i, size_t run) { return run < names.values[i].size() ? names.values[i][run] : 0.0; };
    std::string data;
    for (size_t run = 0; run < names.results.size(); ++run) {
        data += Number(value(0, run)) + "\t";
        if (n == 2) data += Number(value(1, run)) + "\t";
        data += Number(names.results[run]) + kLineEnd;
    }
    FinishMatlabExport(names, kTrajectory.script, kTrajectory.data, script, data, kTrajectory.scriptError,
                       kTrajectory.written, kTrajectory.command);
}
