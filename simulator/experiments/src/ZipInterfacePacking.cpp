// Packed model archives: collecting, packing and unpacking a model's files.

#include <cstdio>
#include <string>
#include <vector>

#include "app/FileFilters.h"
#include "base/SimulatorLanguage.h"
#include "experiments/PackDialog.h"
#include "experiments/SimZipInterface.h"
#include "experiments/UnpackDialog.h"
#include "experiments/YesNoToAllDialog.h"
#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/IniFile.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"
#include "foundation/StringHelpers.h"
#include "model/Model.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/winapi.h"

namespace {

const wchar_t kDescriptionEntry[] = L"ReadMe.txt";
const wchar_t kDescriptionComment[] = L"Description of the Veltra packed files";
const wchar_t kPackedFilesSection[] = L"Packed Files";
const wchar_t kModelFileKey[] = L"ModelFileName";


MyString PackingMessage(const wchar_t* key, const wchar_t* english) {
    return MyString(SimulatorMessage(key, english).c_str());
}

// Whether a name's extension is exactly "vmx" or "vm", the model files.
bool IsModelFileName(const MyString& name) {
    MyString extension;
    if (!GetPathExtension(name.Text(), extension)) return false;
    return MyStringEqualsWide(extension, L"vmx") || MyStringEqualsWide(extension, L"vm");
}

MyString JoinPath(const MyString& folder, const MyString& name) {
    MyString out(folder);
    if (!out.IsEmpty() && !IsPathSeparator(out.GetAt(out.GetLength() - 1))) out.AppendWide(L"/");
    out.Append(name);
    return out;
}

MyString WorkingFolder() {
    const std::string folder = platform::CurrentFolder();
    return folder.empty() ? MyString() : MyString(folder.c_str(), 1);
}

// The normalised absolute form of a path (the path itself when it cannot be).
MyString Absolute(const MyString& path) {
    MyString out(path);
    out.ReplaceChar(L'\\', L'/');
    if (!NormalizePath(out)) return path;
    return out;
}

// Whether a path lies in the folder or below it.
bool LiesIn(const MyString& path, const MyString& folder) {
    MyString p = Absolute(path), f = Absolute(folder);
    int n = f.GetLength();
    if (n == 0 || p.GetLength() <= n) return false;
    return wcsncmp(p.Text(), f.Text(), size_t(n)) == 0 && (p.GetAt(n) == L'/' || f.GetAt(n - 1) == L'/');
}

// Splits a line of the description into its name and real file name. The
// lines of the packed files are written "name"="real file name", and a name
// may hold an equals sign (a file "run=2.csv"): such a line is split at the
// equals sign after the name's closing quote; any other line at its first.
bool SplitDescriptionLine(const MyString& line, MyString& key, MyString& value) {
    const std::wstring text = line.Text();
    if (!text.empty() && text[0] == L'"') {
        const size_t close = text.find(L'"', 1);
        const size_t equals = close == std::wstring::npos ? close : text.find_first_not_of(L" \t", close + 1);
        if (equals != std::wstring::npos && text[equals] == L'=') {
            MyString before(text.substr(0, close + 1).c_str()), after(text.substr(equals + 1).c_str());
            before.Trim();
            after.Trim();
            key.Assign(before);
            value.Assign(after);
            return true;
        }
    }
    return SplitAtEquals(line, key, value) != 0;
}

}  // namespace

SimZipInterface::SimZipInterface(std::shared_ptr<Model> model) : model(std::move(model)) {}

SimZipInterface::~SimZipInterface() = default;

void SimZipInterface::SetModel(std::shared_ptr<Model> newModel) { model = std::move(newModel); }

int SimZipInterface::GetModelFileName(MyString& out) const {
    out = modelFileName;
    return modelFileName.IsEmpty() ? 0 : 1;
}

void SimZipInterface::AddFileNameCombination(const MyString& name, const MyString& realFileName) {
    for (int i = 0; i < packList.GetCount(); ++i)
        if (MyStringEquals(packList[i]->realFileName, realFileName)) return;
    packList.Add(new FileRealFileCombination(name, realFileName));
}

int SimZipInterface::CollectInformation() {
    packList.DeleteAll();
    if (!model) return 0;
    MyDeepDeleteArray<MyString*> names;
    if (!model->CollectModelFiles(names)) return 0;
    model->GetModelFileName(modelFileName);

    // The folders a collected name is looked for in.
    MyDeepDeleteArray<MyString*> folders;
    auto addFolder = [&](const MyString& folder) {
        if (!folder.IsEmpty()) folders.Add(new MyString(folder));
    };
    MyString folder;
    if (!modelFileName.IsEmpty() && GetPathDirectory(modelFileName.Text(), folder, 1)) addFolder(folder);
    MyString experimentFolder;
    if (model->GetExperimentDirectory(experimentFolder)) addFolder(experimentFolder);
    MyString executableFolder, installationFolder;
    GetExecutableDirectory(executableFolder);
    addFolder(executableFolder);
    if (!GetInstallationDirectory(installationFolder) || installationFolder.IsEmpty())
        installationFolder = executableFolder;
    addFolder(installationFolder);
    for (const wchar_t* sub : {L"bitmaps", L"textures", L"3Dfiles", L"xfiles"}) {
        MyString subFolder = JoinPath(installationFolder, MyString(sub));
        if (!installationFolder.IsEmpty() && DirectoryExists(subFolder.Text())) addFolder(subFolder);
    }

    for (int i = 0; i < names.GetCount(); ++i) {
        MyString real(*names[i]);
        ResolveFilePath(real, folders);
        AddFileNameCombination(*names[i], real);
    }
    return 1;
}

int SimZipInterface::Pack(const MyString& archiveName) {
    if (!model) return 0;
    MyString archive(archiveName);
    if (archive.IsEmpty()) {
        CFileDialog chooser(FALSE, L"*.vmz", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetPackedFileFilter());
        if (chooser.DoModal() != IDOK) return 0;
        archive = MyString(static_cast<LPCWSTR>(chooser.GetPathName()));
    }
    model->GetModelFileName(modelFileName);

    CPackDialog dialog;
    for (int i = 0; i < packList.GetCount(); ++i) dialog.AddFile(packList[i]->realFileName, MyString());
    dialog.archiveName = archive.Text();
    if (dialog.DoModal() != IDOK) return 0;

    SetZipFileName(MyString(static_cast<LPCWSTR>(dialog.archiveName)));
    if (!OpenZipFile(0)) return 0;
    int result = 1;
    for (int i = 0; i < dialog.GetFileCount(); ++i) {
        fileInformation* row = dialog.GetFile(i);
        FileRealFileCombination* entry;
        MyString comment;
        if (i >= packList.GetCount()) {
            entry = new FileRealFileCombination(row->path, row->path);
            packList.Add(entry);
            comment = row->comment;
        } else {
            entry = packList[i];
        }
        entry->packed = row->selected;
        if (!entry->packed) continue;
        if (!AddToFile(entry->realFileName, entry->name, comment)) {
            result = 0;
        } else if (modelFileName.IsEmpty() && IsModelFileName(entry->name)) {
            modelFileName = entry->name;
        }
    }
    if (!WritePackageDescription()) result = 0;
    if (!CloseZipFile()) result = 0;
    return result;
}

MyString SimZipInterface::PackageDescription() {
    MyString text;
    for (const wchar_t* line :
         {L";This is an automatic generated file", L";It describes the files in this package",
          L";Do not edit this file by hand", L"", L"[Packed Files]", L";This section describes the names of the files",
          L";in the package. First name is how it appears in", L";the experiment. The second name is the fully expanded",
          L";filename."}) {
        text.AppendWide(line);
        text.AppendWide(L"\r\n");
    }
    text.AppendWide(L"ModelFileName=\"");
    text.Append(modelFileName);
    text.AppendWide(L"\"\r\n");
    for (int i = 0; i < packList.GetCount(); ++i) {
        if (!packList[i]->packed) continue;
        text.AppendWide(L"\"");
        text.Append(packList[i]->name);
        text.AppendWide(L"\"=\"");
        text.Append(packList[i]->realFileName);
        text.AppendWide(L"\"\r\n");
    }
    return text;
}

int SimZipInterface::WritePackageDescription() {
    std::string temporary = platform::CreateTemporaryFile("QRM");
    if (temporary.empty()) return 0;
    MyString text = PackageDescription();
    std::string bytes = text.ToUtf8();
    int ok = 0;
    if (std::FILE* out = std::fopen(temporary.c_str(), "wb")) {
        ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        if (std::fclose(out) != 0) ok = 0;
    }
    if (ok) ok = AddToFile(MyString(temporary.c_str(), 1), MyString(kDescriptionEntry), MyString(kDescriptionComment));
    platform::RemoveFile(temporary);
    return ok;
}

int SimZipInterface::ReadPackageDescription(MyArray<MyString*>& out) {
    if (!LocateFile(MyString(kDescriptionEntry))) return 0;
    packList.DeleteAll();
    platform::RemovedOnExit temporary(platform::CreateTemporaryFile("TXT"));
    if (temporary.path().empty()) return 0;
    MyString temporaryName(temporary.path().c_str(), 1);
    int previous = overwriteAnswer;
    overwriteAnswer = kAnswerYesToAll;
    int extracted = ExtractCurrentFile(temporaryName, kDescriptionLimit);
    overwriteAnswer = previous;
    if (!extracted) return LastErrorText().IsEmpty() ? 0 : -1;
    CloseZipFile();
    IniFile ini(temporaryName);
    IniFileSection* section = ini.Read() ? ini.FindSection(kPackedFilesSection) : nullptr;
    if (!section) return 0;
    for (int i = 0; i < section->GetLineCount(); ++i) {
        MyString line, key, value;
        section->GetLine(i, line);
        if (!SplitDescriptionLine(line, key, value)) {
            // Never written so: the one text names the entry and the file.
            key = line;
            value = line;
        }
        StripQuotes(key);
        StripQuotes(value);
        if (MyStringEqualsWide(key, kModelFileKey)) {
            GetPathFileName(value.Text(), modelFileName);
            continue;
        }
        out.Add(new MyString(key));
        packList.Add(new FileRealFileCombination(key, value));
    }
    return 1;
}

int SimZipInterface::GetContentsOfFile(MyArray<MyString*>& out) {
    int described = ReadPackageDescription(out);
    if (described == 1) return 1;
    // A description that is there but refused (too large, damaged) refuses
    // the archive: its reason stays in LastErrorText().
    if (described < 0) {
        CloseZipFile();
        return 0;
    }
    return ZipInterface::GetContentsOfFile(out);
}

int SimZipInterface::MayOverwriteFile(const MyString& path) {
    if (overwriteAnswer == kAnswerNoToAll) return 0;
    if (overwriteAnswer == kAnswerYesToAll) return 1;
    MyString text;
    text.Format(PackingMessage(L"FileExistsOverwriteQuestion",
                        L"The file \"%s\" already exists. Do you wish to overwrite this file?")
                    .Text(),
                path.Text());
    CYesNoToAllDialog question(text, PackingMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question"));
    switch (question.GetResult()) {
    case CYesNoToAllDialog::kResultYes:
        overwriteAnswer = kAnswerYes;
        return 1;
    case CYesNoToAllDialog::kResultYesToAll:
        overwriteAnswer = kAnswerYesToAll;
        return 1;
    case CYesNoToAllDialog::kResultNo:
        overwriteAnswer = kAnswerNo;
        return 0;
    case CYesNoToAllDialog::kResultNoToAll:
        overwriteAnswer = kAnswerNoToAll;
        return 0;
    default:
        return 2;
    }
}

int SimZipInterface::UnPack(const MyString& archiveName) {
    if (!model) return 0;
    modelFileName.Empty();
    CUnpackDialog dialog;
    dialog.archiveName = archiveName.Text();
    MyString folder;
    if (!GetPathDirectory(archiveName.Text(), folder, 1) || folder.IsEmpty()) folder = WorkingFolder();
    dialog.folder = folder.Text();
    dialog.mode = CUnpackDialog::kModeToDirectory;
    dialog.keepRelativePaths = 1;
    if (dialog.DoModal() != IDOK) return 0;

    MyString archive(static_cast<LPCWSTR>(dialog.archiveName));
    folder = MyString(static_cast<LPCWSTR>(dialog.folder));
    SetZipFileName(archive);
    MyString archiveFolder;
    GetPathDirectory(archive.Text(), archiveFolder, 1);

    MyArray<MyString*> names;
    if (!GetContentsOfFile(names)) {
        CleanStringArray(names);
        ShowLastError();
        return 0;
    }
    int result;
    if (dialog.mode == CUnpackDialog::kModeToDirectory) {
        // A failed extraction fails the unpacking: the caller would open a
        // model whose files are not all there.
        result = ExtractAllFilesToPath(names, folder, dialog.keepRelativePaths);
        MyString modelName = modelFileName;
        if (modelName.IsEmpty()) {
            for (int i = 0; i < names.GetCount(); ++i)
                if (IsModelFileName(*names[i])) {
                    GetPathFileName(names[i]->Text(), modelName);
                    break;
                }
        }
        modelFileName.Empty();
        if (!modelName.IsEmpty()) modelFileName = JoinPath(folder, modelName);
    } else {
        result = UnpackWithFullPath(names, archiveFolder);
    }
    CleanStringArray(names);
    if (!result) ShowLastError();
    return result;
}

void SimZipInterface::ShowLastError() {
    if (LastErrorText().IsEmpty()) return;
    ::MessageBox(nullptr, LastErrorText().Text(), PackingMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").Text(),
                 MB_OK | MB_ICONERROR);
}

int SimZipInterface::UnpackWithFullPath(MyArray<MyString*>& names, const MyString& archiveFolder) {
    // The targets: the recorded paths when the description lists every entry,
    // else the entry names, those with a relative folder below the archive's.
    bool described = packList.GetCount() == names.GetCount();
    std::vector<MyString> targets;
    for (int i = 0; i < names.GetCount(); ++i) {
        const MyString& name = *names[i];
        MyString target = described ? packList[i]->realFileName : name;
        if (!described && name.FindOneOf(L"/\\") > 0 && name.FindChar(L':') < 0 && !IsPathSeparator(name.GetAt(0)))
            target = JoinPath(archiveFolder, name);
        targets.push_back(target);
    }
    // Files outside the archive's folder are written only with the user's yes.
    MyString outside;
    int outsideCount = 0;
    for (const MyString& target : targets)
        if (archiveFolder.IsEmpty() || !LiesIn(target, archiveFolder)) {
            if (outsideCount++ < 20) {
                outside.AppendWide(L"\n");
                outside.Append(target);
            }
        }
    if (outsideCount > 0) {
        if (outsideCount > 20) outside.AppendWide(L"\n...");
        MyString question;
        question.Format(PackingMessage(L"UnpackOutsideFolderQuestion",
                                L"These files lie outside the folder of the packed file:%s\n\nDo you wish to write them?")
                            .Text(),
                        outside.Text());
        if (::MessageBox(nullptr, question.Text(), PackingMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question").Text(),
                         MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    int opened = 0;
    if (!IsOpenForReading()) {
        if (!OpenZipFile(1)) return 0;
        opened = 1;
    }
    // The model file: the one the description names, else the first with a
    // model file's extension.
    MyString describedModel = modelFileName;
    modelFileName.Empty();
    int result = 1;
    for (int i = 0; i < names.GetCount(); ++i) {
        const MyString& target = targets[size_t(i)];
        if (modelFileName.IsEmpty()) {
            MyString fileName;
            GetPathFileName(target.Text(), fileName);
            if (describedModel.IsEmpty() ? IsModelFileName(target) : MyStringEquals(fileName, describedModel))
                modelFileName = target;
        }
        if (!ExtractFile(*names[i], targets[size_t(i)])) {
            result = 0;
            break;
        }
    }
    if (opened) CloseZipFile();
    return result;
}
