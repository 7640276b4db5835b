// The model library folders of the application profile, shared by the
// Library page and the update-from-library dialog.
#pragma once

#include <string>

// A library file named absolutely: starting with '/' or '\\', or holding a
// drive colon.
bool IsAbsoluteLibraryFile(const std::wstring& file);

// The folders text ("libraryPaths" of "tools\graph editor") and, when asked
// for, the names text ("libraryNames"). Without folders: the installation's
// "models/library" folder when it exists, named "Default Library"; else both
// texts are empty.
std::wstring ConfiguredLibraryFolders(std::wstring* names = nullptr);
