// What the scene dialogs of both scene kinds share: the choice of a file a
// scene refers to (a background image, a geometry file), the installation's
// folders of such files, the settings dialogs' help topic and the remembered
// state of their "Set As Default" box.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/types.h"

class CWnd;

// How ChooseSceneFile asks: the file dialog's default extension, filter and
// flags, and whether the dialog starts with the current name's file part.
struct SceneFileRequest {
    const wchar_t* defaultExtension = nullptr;
    const wchar_t* filter = nullptr;
    DWORD flags = 0;
    bool startWithFileName = false;
};

// Chooses a file a scene refers to through the file dialog. The dialog
// starts in the folder that holds the current file: searched in the
// experiment folder first when a name is set, then in the installation
// folder given, then in the experiment folder when no name is set (an empty
// folder is none); with no folder found it starts where the file dialog
// starts by itself. The process's working folder stays. The chosen path is
// stored relative to the experiment folder or, else, to the installation
// folder when it lies below one of them, and by its full path otherwise. 1
// and the new name; 0 (name unchanged) when cancelled.
VELTRA_EXPORT int ChooseSceneFile(CWnd* parent, const MyString& experimentFolder, const MyString& installationFolder,
                                  const SceneFileRequest& request, MyString& name);

// Chooses a background image (or a mesh's texture image) through the file
// dialog. The dialog starts in
// the folder that holds the current image: searched in the experiment
// folder first when a name is set, then in the installation's "textures"
// folder, then in the experiment folder when no name is set (an empty
// experiment folder is none); with no folder found it starts where the file
// dialog starts by itself. The process's working folder stays. The chosen
// path is stored relative to the experiment folder or, else, to the
// textures folder when it lies below one of them, and by its full path
// otherwise. 1 and the new name; 0 (name unchanged) when cancelled.
VELTRA_EXPORT int ChooseSceneBackgroundImage(CWnd* parent, const MyString& experimentFolder, DWORD flags,
                                             MyString& name);

// The installation's folder of the name ("textures", "XFiles"); empty when
// the installation folder is not known.
VELTRA_EXPORT MyString SceneInstallationFolder(const wchar_t* name);
// The installation's "textures" folder (background images and textures).
VELTRA_EXPORT MyString SceneTexturesFolder();
// The installation's "XFiles" folder (geometry files).
VELTRA_EXPORT MyString SceneGeometryFilesFolder();

// The help topic of both scene settings dialogs.
VELTRA_EXPORT void ShowSceneSettingsHelp();

// The profile's "D3DDialogProps"/"SetAsDefault" (0 when absent).
VELTRA_EXPORT int ReadSceneSettingsSetAsDefault();
VELTRA_EXPORT void WriteSceneSettingsSetAsDefault(int value);
