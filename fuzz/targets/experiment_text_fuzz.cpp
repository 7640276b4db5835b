// Experiment files of the text form and the oldest form's plot and
// multiple-run files, read into a declared model. What the text form reads
// is written, and that file read into a fresh model writes the same
// value, unit and breakpoint sections again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "experiments/ExperimentFile.h"
#include "host/HostModel.h"
#include "host/ModelTable.h"
#include "model/Model.h"
#include "model/StringSlots.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        // Below the process's private folder, which goes when the process ends.
        std::string path = fuzz_support::PrivateHome() + "/experiment_text";
        platform::CreateFolders(path, true);
        return path;
    }();
    return folder;
}

MyString PathOf(const std::string& name) { return MyString(platform::Utf8ToWide(Folder() + "/" + name).c_str()); }

// A model with a parameter of each kind, a matrix in a unit, an initial
// value and a variable.
struct FuzzModel {
    FuzzModel() : host(L"fuzz") {
        model = GetModelFromIndex(host.Index());
        if (!model) std::abort();
        Declare(L"k", 'P', 0, &values[0], L"");
        Declare(L"A", 'P', 0, &values[1], L"m", 2, 2);
        Declare(L"n", 'P', 1, &values[5], L"");
        Declare(L"on", 'P', 2, &values[6], L"");
        Declare(L"s", 'P', 3, &values[7], L"");
        Declare(L"x0", 'I', 0, &values[8], L"");
        Declare(L"y", 'V', 0, &values[9], L"");
    }
    // The text of the string parameter lives in storage of ours.
    ~FuzzModel() {
        host.ClearModel();
        ReleaseCharPointerFromDoubleAndClear(&values[7]);
    }
    void Declare(const wchar_t* name, char letter, int type, double* storage, const wchar_t* unit, int rows = 1,
                 int columns = 1) {
        model->Variables().AddVariable(MyString(name), letter, type, 0, storage, MyString(unit), MyString(L""), rows, columns);
    }
    // The file written for 3.6; empty when the model refused to write it.
    std::string Write(const std::string& name) {
        if (!ExperimentFile(*model).WriteExperimentText(PathOf(name), 3.6)) return std::string();
        std::string bytes;
        platform::ReadWholeFile(Folder() + "/" + name, &bytes);
        return bytes;
    }
    host::HostModel host;
    ModelHolder model;
    double values[10] = {};
};

std::string Section(const std::string& text, const std::string& title) {
    const size_t start = text.find("[" + title + "]\r\n");
    if (start == std::string::npos) return std::string();
    const size_t end = text.find("\r\n[", start + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end + 2 - start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = Folder() + "/input.exp";
    if (!platform::WriteFileAtomic(input, std::string(reinterpret_cast<const char*>(data), size))) return 0;
    const MyString inputName(platform::Utf8ToWide(input).c_str());
    std::string first;
    {
        FuzzModel fuzz;
        ExperimentFile(*fuzz.model).LoadExperiment(inputName, 1, 1, 0);
        first = fuzz.Write("first.exp");
        ExperimentFile(*fuzz.model).ReadOldPlotSpecs(inputName);
        ExperimentFile(*fuzz.model).ReadOldMultipleRunSpecs(inputName);
    }
    if (first.empty()) return 0;
    FuzzModel again;
    ExperimentFile(*again.model).LoadExperiment(PathOf("first.exp"), 1, 1, 0);
    const std::string second = again.Write("second.exp");
    for (const char* title : {"Parameters", "Initial Values", "Favorites", "Input Probes", "Output Probes", "Units",
                              "BreakPoints"})
        if (Section(first, title) != Section(second, title)) std::abort();
    return 0;
}
