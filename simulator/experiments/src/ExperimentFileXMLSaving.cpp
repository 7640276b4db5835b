// Saving the experiment: to its file, under a new name, a backup, the
// parameters and initial values alone, and the experiments of the model file
// copied into a new model file. The version number chooses the form: the
// system's own (4 and above) the XML form stored as an experiment of a model
// file, 3.0 to 3.6 (and every "exp" file) the text form.

#include <locale>
#include <sstream>
#include <string>

#include "app/FileFilters.h"
#include "base/SimulatorLanguage.h"
#include "foundation/FileHelpers.h"
#include "foundation/ModelFiles.h"
#include "foundation/PathHelpers.h"
#include "foundation/XMLDocument.h"
#include "foundation/XMLFunctions.h"
#include "foundation/XMLTree.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/text.h"
#include "plot/PlotManagerTable.h"

namespace {

// The version number of the save dialog's filter entry (1-based); the
// first and the last keep the one given.
double VersionOfFilter(int index, double version) {
    static const double kVersions[] = {3.6, 3.5, 3.4, 3.3, 3.2, 3.1, 3.0};
    return index >= 2 && index <= 8 ? kVersions[index - 2] : version;
}

// The save dialog: the chosen path and the version its filter gives; false
// when cancelled.
bool AskExperimentFile(const MyString& initial, MyString& name, double& version) {
    CFileDialog dialog(FALSE, L"*.vmx", initial.IsEmpty() ? nullptr : initial.Text(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetExperimentFileFilter());
    if (dialog.DoModal() != IDOK) return false;
    name.AssignWide(dialog.GetPathName().GetString());
    version = VersionOfFilter(static_cast<int>(dialog.m_ofn.nFilterIndex), version);
    return true;
}

// The data element of an experiment set's default experiment (the last one
// named by "DefaultExperiment", else the first): its "ExpData", else its
// nested "Experiment"; null when there is none.
XMLSection* DefaultExperimentData(const XMLSection& experiments) {
    MyString defaultName;
    GetXmlChildString(&experiments, L"DefaultExperiment", defaultName);
    XMLSection* chosen = nullptr;
    int position = 0;
    while (XMLSection* element = experiments.GetNextSectionByName(L"Experiment", position)) {
        ++position;
        MyString name;
        GetXmlChildString(element, L"Name", name);
        if (!chosen || MyStringEquals(name, defaultName)) chosen = element;
    }
    if (!chosen) return nullptr;
    XMLSection* data = chosen->FindSection(L"ExpData");
    return data ? data : chosen->FindSection(L"Experiment");
}

// Whether the name's extension is the one given, in any case: a file the
// opening reads as a text experiment ("E.EXP") is saved as one.
bool HasExtension(const MyString& name, const wchar_t* extension) {
    MyString found;
    GetPathExtension(name.Text(), found);
    return found.CompareNoCase(extension) == 0;
}

}  // namespace

int ExperimentFile::WriteExperiment(const MyString& fileName, double versionNumber) {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    MyString name(fileName);
    if (name.IsEmpty() && !AskExperimentFile(model.GetExperimentFileName(), name, versionNumber)) return 0;
    if (versionNumber >= 4.0 && HasExtension(name, L"exp")) versionNumber = 3.6;
    if (versionNumber < 4.0) return WriteExperimentText(name, versionNumber);

    ExperimentEntry* current = CurrentExperimentEntry(MyString(L"Experiment 1"));
    if (!current) return 0;
    ExperimentEntry& entry = *current;
    if (model.Experiment().regenerate.load() || !MyStringEquals(entry.file, name) || entry.data.IsEmpty()) {
        PlotManagerModelFileRenamed(model.GetPlotManagerIndex(), name, model.GetExperimentFileName());
        model.SetExperimentFileName(name);
        MyString data;
        data.SetGrowBy(8192);
        WriteExperimentXML(data, versionNumber);
        entry.data = data;
    }
    entry.file = model.GetExperimentFileName();
    g_last_xml_error.Empty();
    if (!SaveExperimentsInModelFile(entry, 1)) {
        // The file support's reason (a folder or file that cannot be
        // written, a model file that does not read) goes to the log with the
        // file's name, as the text form logs its own.
        std::wstring reason = g_last_xml_error.IsEmpty()
                                  ? SimulatorMessage(L"ErrorOpeningFile", L"Error opening file")
                                  : std::wstring(g_last_xml_error.Text());
        const std::wstring file = entry.file.IsEmpty() ? std::wstring() : std::wstring(entry.file.Text());
        if (reason.find(file) == std::wstring::npos) reason += L" \"" + file + L"\"";
        model.GetLog().LogError(reason.c_str());
        return 0;
    }
    model.Experiment().changed.store(0);
    PlotManagerDrawNon3DPlots(model.GetPlotManagerIndex());
    return 1;
}

ExperimentEntry* ExperimentFile::CurrentExperimentEntry(const MyString& newName) {
    if (model.Experiment().currentEntry >= 0 && model.Experiment().currentEntry < model.Experiment().entries.GetCount())
        return model.Experiment().entries[model.Experiment().currentEntry];
    auto* created = new ExperimentEntry;
    created->name = newName;
    if (model.Experiment().entries.Add(created) < 0) {
        delete created;
        return nullptr;
    }
    model.Experiment().currentEntry = model.Experiment().entries.GetCount() - 1;
    return created;
}

int ExperimentFile::ExperimentSave() {
    SimulationLock lock;
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
    double version = kExperimentVersionNumber;
    MyString name = model.GetExperimentFileName();
    if (name.IsEmpty()) {
        if (!AskExperimentFile(MyString(), name, version)) return 0;
    } else if (HasExtension(name, L"exp")) {
        version = 3.6;
    }
    lock.Unlock();
    return WriteExperiment(name, version);
}

int ExperimentFile::ExperimentSaveAs() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    double version = kExperimentVersionNumber;
    std::wstring proposed = model.GetExperimentFileName().Text();
    if (proposed.size() > 4 && proposed.compare(proposed.size() - 4, 4, L".exp") == 0) proposed.resize(proposed.size() - 4);
    MyString name;
    if (!AskExperimentFile(MyString(proposed.c_str()), name, version)) return 0;
    lock.Unlock();
    return WriteExperiment(name, version);
}

int ExperimentFile::CopyExperimentsFromCurrentFile(const MyString& fileName) {
    const MyString current = model.GetExperimentFileName();
    if (current.IsEmpty() || MyStringEquals(current, fileName)) return 1;
    XMLDocument document;
    if (!LoadModelDocument(current.Text(), document)) return 0;
    XMLSection* experiments = FindExperimentsSection(document);
    if (!experiments) return 0;
    // The new default experiment holds the data of the set's default one,
    // so that it loads as an experiment of its own.
    XMLSection* data = DefaultExperimentData(*experiments);
    if (!data) return 0;
    ExperimentEntry entry;
    entry.name = L"Experiment 1";
    entry.file = fileName;
    int lineStart = 1;
    data->WriteToStringEx(entry.data, 2, lineStart, 0);
    if (!StoreExperimentsInDocument(document, entry, 1) || !document.SaveFile(fileName.Text(), 1)) return 0;
    model.SetExperimentFileName(fileName);
    return 1;
}

int ExperimentFile::WriteAutosaveExperiment(const wchar_t* fileName) {
    const MyString backup(fileName ? fileName : L"");
    MyString experimentName, modelName;
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) return 0;
        experimentName = model.GetExperimentFileName();
        model.GetModelFileName(modelName);
        PlotManagerModelFileRenamed(model.GetPlotManagerIndex(), backup, experimentName);
        model.SetExperimentFileName(backup);
        model.SetModelFileName(backup);
    }
    const int result = ExperimentSave();
    SimulationLock lock;
    const BOOL held = lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun);
    PlotManagerModelFileRenamed(model.GetPlotManagerIndex(), experimentName, backup);
    model.SetExperimentFileName(experimentName);
    model.SetModelFileName(modelName);
    if (held) PlotManagerDrawNon3DPlots(model.GetPlotManagerIndex());
    return result;
}

int ExperimentFile::WriteExperimentOnlyParams(double versionNumber) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    const MyString name = model.GetExperimentFileName();
    if (name.IsEmpty() || !FileExists(name.Text())) return 1;
    MyString extension;
    GetPathExtension(name.Text(), extension);
    if (extension.CompareNoCase(L"vmx") == 0) return WriteParametersToModelFile(name);
    if (extension.CompareNoCase(L"exp") != 0) return 0;
    std::string old;
    if (!platform::ReadWholeFile(platform::WideToFileName(name.Text()), &old)) return 1;
    // A byte order mark an editor put first is no text of the file.
    if (old.compare(0, 3, "\xEF\xBB\xBF") == 0) old.erase(0, 3);

    // The new cached sections, then the old text from its version section
    // on (the one character before its title kept), all written at once
    // in place of the old file.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    // A value that the form cannot hold (logged by its writer) refuses the
    // save: the file keeps its values.
    if (!WriteCachedParameters(out, versionNumber)) return 0;
    out << "\r\n";
    if (!WriteCachedInitialValues(out, versionNumber)) return 0;
    // The old text as its lines read (LF), written back with CR LF.
    std::string lines;
    for (size_t i = 0; i < old.size(); ++i) {
        if (old[i] == '\r' && i + 1 < old.size() && old[i + 1] == '\n') continue;
        lines.push_back(old[i]);
    }
    const size_t title = lines.find("[Version]");
    if (title != std::string::npos && title > 0) lines.erase(0, title - 1);
    out << "\r\n";
    for (char c : lines) {
        if (c == '\n') out << '\r';
        out << c;
    }
    std::string error;
    if (!platform::WriteFileAtomic(platform::WideToFileName(name.Text()), out.str(), &error)) {
        model.GetLog().LogError(SimulatorMessage(L"ErrorOpeningFile", L"Error opening file").c_str());
        return 0;
    }
    return 1;
}
