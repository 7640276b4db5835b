// What the scene settings dialogs of both scene kinds share.

#include "scene_dialogs/SceneSettings.h"

#include "app/FileFilters.h"
#include "app/HelpTopics.h"
#include "base/SimulatorProfile.h"
#include "foundation/Configuration.h"
#include "foundation/MyArray.h"
#include "foundation/PathHelpers.h"
#include "foundation/PathLists.h"
#include "platform/commdlg.h"
#include "platform/winapi.h"

namespace {

// Serves the scene settings dialogs with folders below the installation, a file chooser and one
// stored default setting. The chooser starts from the folder of the current file, looked up in the
// experiment and installation folders, and hands its result back after RemoveDirectoryPrefix has
// been given those same folders. The background image chooser is the same path with the image
// filter and the textures folder filled in.
const wchar_t kDialogSection[] = L"D3DDialogProps";
const wchar_t kSetAsDefaultEntry[] = L"SetAsDefault";

}  // namespace

MyString SceneInstallationFolder(const wchar_t* name) {
    MyString installation;
    if (!GetInstallationDirectory(installation) || installation.IsEmpty()) return MyString();
    MyString folder(installation);
    const int length = folder.GetLength();
    const wchar_t last = folder.GetAt(length - 1);
    if (last != L'/' && last != L'\\') folder.AppendWide(L"/");
    folder.AppendWide(name);
    return folder;
}

MyString SceneTexturesFolder() { return SceneInstallationFolder(L"textures"); }

MyString SceneGeometryFilesFolder() { return SceneInstallationFolder(L"XFiles"); }

int ChooseSceneFile(CWnd* parent, const MyString& experimentFolder, const MyString& installationFolder,
                    const SceneFileRequest& request, MyString& name) {
    // The lists below hold pointers to non-const strings, so they point at these local copies,
    // which must outlive both lists.
    MyString experiment(experimentFolder), installed(installationFolder);
    const bool hasExperiment = !experiment.IsEmpty();
    const bool hasName = !name.IsEmpty();
    MyArray<MyString*> search;
    // The order depends on the name: with a current file the experiment folder comes before the
    // installation folder, without one it comes after.
    if (hasExperiment && hasName) search.Add(&experiment);
    if (!installed.IsEmpty()) search.Add(&installed);
    if (hasExperiment && !hasName) search.Add(&experiment);

    // The folder of the current file starts the dialog; the working folder
    // is shared by every model thread and stays as it is.
    MyString initial;
    const int found = DirectoryOfPathInList(name, search, initial);
    MyString fileName;
    if (request.startWithFileName && hasName) GetPathFileName(name.GetString(), fileName);
    CFileDialog chooser(TRUE, request.defaultExtension, fileName.IsEmpty() ? nullptr : fileName.GetString(),
                        request.flags, request.filter, parent);
    // The dialog structure keeps a bare pointer into this string, so initial must stay unchanged
    // until DoModal returns.
    if (found) chooser.m_ofn.lpstrInitialDir = initial.GetString();
    // Cancelling returns 0 and leaves the caller's name as it was.
    if (chooser.DoModal() != IDOK) return 0;

    MyString chosen(chooser.GetPathName().GetString());
    MyArray<MyString*> prefixes;
    // Here the experiment folder comes first whether or not there was a name.
    if (hasExperiment) prefixes.Add(&experiment);
    if (!installed.IsEmpty()) prefixes.Add(&installed);
    RemoveDirectoryPrefix(chosen, prefixes);
    name = chosen;
    return 1;
}

int ChooseSceneBackgroundImage(CWnd* parent, const MyString& experimentFolder, DWORD flags, MyString& name) {
    SceneFileRequest request;
    request.defaultExtension = L"*.bmp";
    request.filter = GetImageFileFilter();
    request.flags = flags;
    return ChooseSceneFile(parent, experimentFolder, SceneTexturesFolder(), request, name);
}

void ShowSceneSettingsHelp() {
    ShowHelpTopic(L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3DAnimationGeneralProperties.htm", 2);
}

int ReadSceneSettingsSetAsDefault() {
    // A missing entry reads as 0.
    return static_cast<int>(SimulatorProfile().GetProfileInt(kDialogSection, kSetAsDefaultEntry, 0));
}

void WriteSceneSettingsSetAsDefault(int value) {
    SimulatorProfile().WriteProfileInt(kDialogSection, kSetAsDefaultEntry, value);
}
