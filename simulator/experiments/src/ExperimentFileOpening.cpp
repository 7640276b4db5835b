// Opening an experiment of any generation: the XML form ("vmx", "xml",
// "tmp" files, or the experiments of the model's own file), the text form
// ("exp") and the old form (a group of files sharing a base name); and the
// question whether to save a changed experiment before another one is
// opened.

#include <string>

#include "base/SimulatorLanguage.h"
#include "engine/EngineExports.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "model/ExportData.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"
#include "plot/PlotManagerTable.h"

namespace {

// The text after the last dot of the file-name component; empty without one.
std::wstring FileNameExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    const size_t start = slash == std::wstring::npos ? 0 : slash + 1;
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || dot < start) return std::wstring();
    return path.substr(dot + 1);
}

bool EqualsNoCase(const std::wstring& a, const wchar_t* b) { return MyString(a.c_str()).CompareNoCase(b) == 0; }

}  // namespace

int ExperimentFile::CheckForExperimentSave() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    const MyString name = model.GetExperimentFileName();
    if (EqualsNoCase(FileNameExtension(name.Text()), L"exp")) {
        if (!model.Experiment().changed.load()) return 1;
        std::wstring question = SimulatorMessage(L"ExperimentChangedSaveQuestion",
                                                 L"The current experiment has changed.\\nDo you wish to save the "
                                                 L"experiment?");
        for (size_t at = question.find(L"\\n"); at != std::wstring::npos; at = question.find(L"\\n", at))
            question.replace(at, 2, L"\n");
        const int answer = MessageBox(nullptr, question.c_str(),
                                      SimulatorMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(),
                                      MB_YESNOCANCEL | MB_ICONWARNING);
        if (answer == IDCANCEL) return 0;
        if (answer == IDNO) {
            model.Experiment().changed.store(0);
            return 1;
        }
        lock.Unlock();
        return WriteExperiment(name, 3.6);
    }
    if (!model.Experiment().plotSettingsChanged.load()) return 1;
    PlotManagerModelFileRenamed(model.GetPlotManagerIndex(), name, name);
    MyString data;
    const int result = WriteExperimentXML(data, kExperimentVersionNumber);
    if (result) {
        const std::wstring newName = SimulatorMessage(L"Experiment", L"Experiment") + L" 1";
        if (ExperimentEntry* entry = CurrentExperimentEntry(MyString(newName.c_str()))) {
            entry->data = data;
            entry->file = name;
        }
    }
    model.Experiment().plotSettingsChanged.store(0);
    return result;
}

int ExperimentFile::OpenExperimentFile(const MyString& fileName, int withParameters, int withSettings) {
    if (EqualsNoCase(FileNameExtension(model.GetExperimentFileName().Text()), L"exp") && !CheckForExperimentSave())
        return -1;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;
    if (!fileName.IsEmpty() && !FileExists(fileName.Text())) return -1;
    model.Animations().ForgetClosedAnimation(2);
    model.Animations().ForgetClosedAnimation(3);
    model.SetRunIdle();
    if ((model.Variables().GetVariableList(kListImportVariables).GetCount() > 0 || model.Variables().GetVariableList(kListExportVariables).GetCount() > 0) &&
        model.Settings().GetScriptingEnabled()) {
        if (auto registerLibrary = GetModelServices().registerCoSimulationLibrary) registerLibrary(&model);
    }
    if (fileName.IsEmpty()) return LoadExperimentXML(fileName, withParameters, withSettings, 0) ? 1 : -1;

    const bool keepChanged = model.Experiment().currentEntry >= 0 && model.Experiment().currentEntry < model.Experiment().entries.GetCount() &&
                             MyStringEquals(model.Experiment().entries[model.Experiment().currentEntry]->file, fileName) &&
                             !model.Experiment().entries[model.Experiment().currentEntry]->data.IsEmpty();
    if (!keepChanged) model.Experiment().changed.store(0);

    lock.Unlock();
    model.CloseDialogs();
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return -1;

    const std::wstring extension = FileNameExtension(fileName.Text());
    if (EqualsNoCase(extension, L"vmx") || EqualsNoCase(extension, L"xml") || EqualsNoCase(extension, L"tmp"))
        return LoadExperimentXML(fileName, withParameters, withSettings, 0) ? 1 : -1;
    if (EqualsNoCase(extension, L"exp")) {
        const int loaded = LoadExperiment(fileName, withParameters, withSettings, 0);
        model.ConnectVariables(1);
        model.Animations().ForgetClosedAnimation(2);
        model.Animations().ForgetClosedAnimation(3);
        return loaded ? 1 : -1;
    }
    return OpenOldExperimentFiles(fileName);
}

int ExperimentFile::OpenOldExperimentFiles(const MyString& fileName) {
    PlotManagerModelFileRenamed(model.GetPlotManagerIndex(), MyString(), model.GetExperimentFileName());
    model.SetExperimentFileName(MyString());
    if (model.GetExportData() && model.GetExportData()->GetOutputOpen()) model.GetExportData()->CloseOutput();
    if (!ReadParameterFile(fileName)) {
        model.GetLog().Log(SimulatorMessage(L"ErrorLoadingParsInits", L"Error loading parameters and initial values").c_str(),
            kModelLogError);
        return -1;
    }
    // The other files share the base name: the extension's first character
    // becomes 'u', 'r' and 'm' (with 'r' appended); a dot in a folder name
    // is no extension.
    std::wstring name = fileName.Text();
    const size_t slash = name.find_last_of(L"/\\");
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) {
        model.GetLog().Log(SimulatorMessage(L"StrangeFilenameStopLoading",
                             L"Strange filename, cannot create additional filenames. Stopping loading experiment")
                .c_str(),
            kModelLogWarning);
        return -1;
    }
    auto sibling = [&](wchar_t letter, const wchar_t* suffix) {
        std::wstring result = name;
        if (dot + 1 < result.size()) result[dot + 1] = letter;
        else result.push_back(letter);
        return MyString((result + suffix).c_str());
    };
    const int plotId = ReadOldPlotSpecs(sibling(L'u', L""));
    if (plotId == -1) {
        model.GetLog().Log(SimulatorMessage(L"ErrorLoadingPlotSpecs", L"Error loading plot specifications").c_str(), kModelLogError);
        return -1;
    }
    model.SetRunIdle();
    if (!LoadRunSpecs(model.GetSimulatorIndex(), sibling(L'r', L"").Text())) {
        model.GetLog().Log(SimulatorMessage(L"ErrorLoadingSimulationSpecs", L"Error loading simulation specifications").c_str(),
            kModelLogError);
        return -1;
    }
    model.ConnectVariables(1);
    model.Scripting().ClearLogVariableRecords();
    if (!ReadOldMultipleRunSpecs(sibling(L'm', L"r")))
        model.GetLog().Log(SimulatorMessage(L"ErrorLoadingMulrunSpecs", L"Error loading multiple run specifications").c_str(),
            kModelLogError);
    return plotId;
}
