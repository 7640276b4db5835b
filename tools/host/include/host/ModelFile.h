// The model file of the scripting host (".vmx", docs/veltra-host.md): a
// "Document" whose "Model" holds a "CompiledModel" with the model's
// "Variables" (the experiment XML's variable lists: "IndependentStates",
// "IndependentRates", "DependentStates", ... "Initials", "Parameters",
// "Constants", "Variables"; each "Variable" with "Name", "Rows", "Columns",
// "Unit", "Value") and its "ContinuousSystem" (the block sections, each the
// instructions in the text form of docs/instructions.md), and beside it the
// "Experiments" as the simulator library stores them.
//
// Loading declares the variables through the model in section order, reads
// each block through the library (ReadModelBlockText), then loads the
// file's default experiment (LoadExperiment). The model lives on the thread
// that loads it: its notify window is that thread's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/HostModel.h"

namespace host {

class LoadedModel {
public:
    LoadedModel() = default;
    ~LoadedModel();
    LoadedModel(const LoadedModel&) = delete;
    LoadedModel& operator=(const LoadedModel&) = delete;

    HostModel& Host() { return *host; }
    int Index() const { return host ? host->Index() : -1; }
    // The file as it was given and its full path.
    const std::wstring& Path() const { return path; }
    // The name the editor lists it under (the file's name).
    const std::wstring& Name() const { return name; }

private:
    friend std::unique_ptr<LoadedModel> LoadModelFile(const std::wstring& path, std::wstring& error);
    std::unique_ptr<HostModel> host;
    // Values the host owns (parameters, constants, plain variables), each
    // variable's elements one after the other.
    std::vector<std::unique_ptr<double[]>> values;
    std::wstring path;
    std::wstring name;
};

// Loads a model file; null and the reason in `error` (which names the file,
// and for a refused instruction its block, line and token) when it does not
// load.
std::unique_ptr<LoadedModel> LoadModelFile(const std::wstring& path, std::wstring& error);

// The block sections of a continuous system in the order they are read, with
// their block codes (AddInstructionList).
struct ModelBlockSection {
    const wchar_t* name;
    int code;
};
const std::vector<ModelBlockSection>& ModelBlockSections();

}  // namespace host
