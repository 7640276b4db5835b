// The model library folders of the application profile.

#include "LibraryFolders.h"

#include "base/SimulatorProfile.h"
#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"

// Settles which model library folders apply: a list in the profile wins, and the installation's
// library folder stands in when that list is empty. A file such as "blocks/gain.xml" counts as
// relative, whereas "C:gain.xml" counts as absolute through its colon alone.
bool IsAbsoluteLibraryFile(const std::wstring& file) {
    return !file.empty() && (file[0] == L'/' || file[0] == L'\\' || file.find(L':') != std::wstring::npos);
}

std::wstring ConfiguredLibraryFolders(std::wstring* names) {
    std::wstring folders = SimulatorProfile().GetProfileString(L"tools\\graph editor", L"libraryPaths", L"");
    if (names) *names = SimulatorProfile().GetProfileString(L"tools\\graph editor", L"libraryNames", L"");
    if (!folders.empty()) return folders;
    MyString installation;
    GetInstallationDirectory(installation);
    const std::wstring library =
        PathInFolder(installation.GetString() ? installation.GetString() : L"", L"models/library");
    if (installation.GetLength() > 0 && DirectoryExists(library.c_str())) {
        if (names) *names = L"Default Library";
        return library;
    }
    // Drops the names read from the profile above, so that no names come back without folders to
    // go with them.
    if (names) names->clear();
    return std::wstring();
}
