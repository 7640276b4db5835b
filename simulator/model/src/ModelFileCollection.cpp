// Submodel renaming and the files a model depends on.

#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/PathLists.h"
#include "model/BreakPoint.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "model/Variable.h"
#include "plot/PlotManager.h"

// Carries a submodel's new name through the parts of the model that store variable names, and
// gathers the files the model refers to. Both work under the simulation lock and do nothing if it
// cannot be had in time. Each rename is also recorded as an old and new pair, which
// GetRenamedSubmodels hands out as a copy under its own mutex.
void Model::ChangedSubmodelName(const MyString& oldName, const MyString& newName) {
    // The dialogs close first, outside the lock: closing may need it.
    CloseDialogs();
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return;
    if (std::shared_ptr<PlotManager> manager = HeldPlotManager())
        manager->ReplaceNamePrefix(oldName.Text(), newName.Text());
    if (CMultipleRun* run = multipleRun.load()) {
        // Multiple runs and frequency responses are renamed through optional services, and skipped
        // where none is registered.
        if (auto rename = GetModelServices().renameMultipleRunSubmodel) rename(run, oldName, newName);
    }
    if (exportData) exportData->RenameVariables(oldName, newName);
    for (int i = 0; i < breakPoints.GetBreakPointCount(); ++i) breakPoints.GetBreakPoint(i)->RenameVariables(oldName, newName);
    if (auto rename = GetModelServices().renameLinearizationInfo)
        for (LinearizationInfoObject* info : experiment.frequencyResponses) rename(info, oldName, newName);
    // The names of every variable and of every favourite and probe entry.
    variables.ReplaceNamePrefix(oldName, newName);
    std::lock_guard<std::mutex> guard(nameMutex);
    // Pairs are appended in the order of the renames, so a name changed twice appears as two
    // steps.
    renamedSubmodels.emplace_back(oldName, newName);
}

std::vector<std::pair<MyString, MyString>> Model::GetRenamedSubmodels() const {
    std::lock_guard<std::mutex> guard(nameMutex);
    return renamedSubmodels;
}

int Model::GetExperimentDirectory(MyString& out) const {
    const MyString file = GetExperimentFileName();
    int slash = -1;
    // The last separator of either kind wins: in "C:\exp\run.vmx" it is at 6, and the folder
    // becomes "C:\exp" without a trailing separator.
    for (int i = 0; i < file.GetLength(); ++i)
        if (file.GetAt(i) == L'\\' || file.GetAt(i) == L'/') slash = i;
    if (slash < 0) {
        out.Empty();
        return 0;
    }
    MyString folder;
    file.Mid(0, slash, folder);
    out = folder;
    return 1;
}

int Model::CollectModelFiles(MyArray<MyString*>& list) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    const MyString experiment = GetExperimentFileName();
    // The strings are allocated for the caller's list.
    if (!experiment.IsEmpty()) list.Add(new MyString(experiment));
    if (exportData) exportData->CollectFileNames(list);
    if (std::shared_ptr<PlotManager> manager = HeldPlotManager()) manager->CollectReferencedFiles(list);
    // Text parameters that name files: as written, else beside the experiment.
    MyString folder;
    GetExperimentDirectory(folder);
    const MyDeepDeleteArray<Variable*>& parameters = variables.List(kListParameters);
    for (int i = 0; i < parameters.GetCount(); ++i) {
        Variable* parameter = parameters[i];
        // Only string parameters can name a file; each element of an array is examined.
        if (parameter->GetArithmeticType() != kArithmeticString) continue;
        for (int r = 0; r < parameter->rows; ++r)
            for (int c = 0; c < parameter->columns; ++c) {
                const char* text = parameter->GetText(r, c);
                if (!text || !*text) continue;
                MyString name(text, 1);
                if (FileExists(name.Text())) {
                    list.Add(new MyString(name));
                    // A file found as written is listed once, and the experiment's folder is not
                    // tried.
                    continue;
                }
                MyString beside(folder);
                beside.AppendWide(L"/");
                beside.Append(name);
                if (FileExists(beside.Text())) list.Add(new MyString(beside));
                // A name with a dot is listed even if no such file was found. With "data.txt"
                // present only beside the experiment in "C:\exp", the list gets "C:\exp/data.txt"
                // and then "data.txt".
                if (name.FindChar(L'.') >= 0) list.Add(new MyString(name));
            }
    }
    if (auto collect = GetModelServices().collectPowerSpectralDensityFiles) collect(this, list);
    return 1;
}
