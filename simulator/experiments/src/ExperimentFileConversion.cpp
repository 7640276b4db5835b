// Converting a model file of an older version (a ".vm" model with its ".exp"
// experiment beside it) into the current model file.

#include <string>

#include "app/FileFilters.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/FileHelpers.h"
#include "foundation/ModelCompatibility.h"
#include "foundation/ModelFiles.h"
#include "foundation/PathHelpers.h"
#include "model/LogRing.h"
#include "experiments/ExperimentFile.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "platform/commdlg.h"
#include "platform/msgbox.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

MyString ConversionText(const wchar_t* key, const wchar_t* english) {
    return MyString(SimulatorMessage(key, english).c_str());
}

void ShowConversionError(const wchar_t* key, const wchar_t* english) {
    MessageBox(nullptr, ConversionText(key, english).Text(),
               ConversionText(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").Text(), MB_OK | MB_ICONERROR);
}

// The name with every ".vm" of its file-name part replaced (the folders
// keep theirs).
MyString ReplaceInFileName(const MyString& path, const wchar_t* sought, const wchar_t* replacement) {
    const int separator = FindLastPathSeparator(path.Text());
    MyString folder, fileName;
    path.Mid(0, separator + 1, folder);
    path.Mid(separator + 1, path.GetLength() - separator - 1, fileName);
    fileName.Replace(sought, replacement);
    folder.Append(fileName);
    return folder;
}

}  // namespace

int ExperimentFile::ConvertTo40Model(const wchar_t* oldFileName, MyString& out) {
    const MyString oldName(oldFileName ? oldFileName : L"");
    MyString question = ConversionText(
        L"LoadingOldVersionModelQuestion",
        L"You are trying to load model from an earlier version of Veltra.\\nVeltra can convert it to the new file "
        L"format.\\n\\nDo you wish to convert the model to the new file format?");
    question.Replace(L"\\n", L"\n");
    const int answer = MessageBox(nullptr, question.Text(),
                                  ConversionText(L"IDS_VELTRA_QUESTION", L"Veltra Question").Text(),
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) {
        out = oldName;
        return 1;
    }
    if (answer != IDYES) return 0;

    // A file that cannot be read is not converted into an empty model.
    int length = 0;
    const wchar_t* text = ReadOldModelText(oldName.Text(), &length);
    if (!text) {
        ShowConversionError(L"ErrorReadingModelFile", L"Error reading model file");
        return 0;
    }
    const MyString modelText(text);
    out = ReplaceInFileName(oldName, L".vm", L".vmx");

    // The save dialog starts in the old file's folder; the process's working
    // folder stays as it is.
    MyString folder, proposedFile;
    GetPathDirectory(oldName.Text(), folder, 1);
    GetPathFileName(out.Text(), proposedFile);
    const MyString title = ConversionText(L"SaveNewFileFormat", L"Save As new Veltra file format");
    CFileDialog dialog(FALSE, L"*.vmx", proposedFile.Text(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       GetModelFileFilter());
    dialog.m_ofn.lpstrInitialDir = folder.IsEmpty() ? nullptr : folder.Text();
    dialog.m_ofn.lpstrTitle = title.Text();
    if (dialog.DoModal() != IDOK) return 0;
    const MyString chosen(dialog.GetPathName().GetString());
    out = chosen;

    int version[4] = {0, 0, 0, 0};
    SimulatorModuleVersion(version);
    const std::wstring build =
        platform::FormatW(L"%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
    if (!WriteModelFile(chosen.Text(), modelText.Text(), build.c_str(), nullptr, 0, 0)) {
        ShowConversionError(L"ErrorWritingModelFile", L"Error writing model file");
        return 0;
    }

    const MyString oldExperiment = ReplaceInFileName(oldName, L".vm", L".exp");
    if (!FileExists(oldExperiment.Text())) return 1;
    // The old experiment's messages are not the host's business; parameters
    // and initial values the model lacks become variables of their own.
    void* hostLog = GetHostLogBlock();
    SetHostLogBlock(nullptr);
    model.Experiment().SetConversionMode(1);
    OpenExperimentFile(oldExperiment, 1, 1);
    model.Experiment().SetConversionMode(0);
    SetHostLogBlock(hostLog);

    ExperimentEntry entry;
    {
        SimulationLock lock;
        if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutRun)) {
            ShowConversionError(L"ErrorWritingExperimentFile", L"Error writing experiment file");
            return 0;
        }
        if (model.Experiment().currentEntry < 0 || model.Experiment().currentEntry >= model.Experiment().entries.GetCount()) {
            auto* created = new ExperimentEntry;
            created->name = ConversionText(L"ConvertedExperiment", L"Converted Experiment");
            created->file = chosen;
            model.Experiment().currentEntry = model.Experiment().entries.Add(created);
        }
        ExperimentEntry* current = model.Experiment().entries[model.Experiment().currentEntry];
        current->data.Empty();
        WriteExperimentXML(current->data, 4.0);
        entry = *current;
    }
    if (!SaveExperimentsInModelFile(entry, 1)) {
        ShowConversionError(L"ErrorWritingExperimentFile", L"Error writing experiment file");
        return 0;
    }
    return 1;
}
