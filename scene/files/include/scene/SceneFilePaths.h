// Finding the files a scene names: textures, bitmaps, 3D files and X files.
// Stored names come from other machines and other file systems: either
// separator, perhaps a drive prefix, perhaps another letter case, perhaps a
// folder that no longer exists. One rule serves every kind of file.
#pragma once

#include "foundation/MyString.h"

// The kinds of files a scene refers to, each with its folder of the
// installation: "textures", "bitmaps", "3Dfiles" and "Xfiles".
enum class SceneFileKind { Textures = 0, Bitmaps = 1, ThreeDFiles = 2, XFiles = 3 };

const wchar_t* SceneFileFolderName(SceneFileKind kind);

// Finds the file of a stored name and replaces the name by its path: the
// name as given (a drive prefix such as "C:" ignored, '\\' read as '/');
// then a relative name with its folders in the scene file's folder and in
// the installation's folder of the kind; then the name's last part in those
// two folders. In each folder an exact match is preferred, else a name that
// differs only in letter case (stored scenes come from case-blind file
// systems). false, the name unchanged, when nothing is found.
bool ResolveFilePath(MyString& name, const MyString& sceneFilePath, SceneFileKind kind);
// The same with the installation folder given (empty: none).
bool ResolveFilePath(MyString& name, const MyString& sceneFilePath, SceneFileKind kind,
                     const MyString& installationFolder);

// Writes a name back relative to a folder: when the name lies inside the
// folder (either separator, the same letters), the folder and its separator
// are taken off; true when the name changed.
bool RemoveDirectoryPrefix(MyString& name, const MyString& folder);
