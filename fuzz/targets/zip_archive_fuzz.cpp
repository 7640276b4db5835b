// Zip archives as the zip class reads them: the entries listed and every one
// extracted below a fresh folder with and without its entry path. Nothing may
// be written outside that folder, a name with a ".." step refuses the whole
// list, and an archive that lists reads its list the same way twice.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "experiments/ZipInterface.h"
#include "platform/files.h"

namespace {

std::string& Workspace() {
    // Below the process's private folder, which goes when the process ends.
    static std::string folder = platform::CreateTemporaryFolder("zip_archive_fuzz", fuzz_support::PrivateHome());
    return folder;
}

// The names directly in a folder, "." and ".." left out.
int CountEntries(const std::string& folder) {
    int n = 0;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") ++n;
        closedir(dir);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& workspace = Workspace();
    if (workspace.empty()) std::abort();
    const std::string archive = workspace + "/input.zip";
    if (!platform::WriteFileAtomic(archive, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    ZipInterface zip;
    zip.SetZipFileName(MyString(archive.c_str(), 1));
    MyDeepDeleteArray<MyString*> names;
    const int listed = zip.GetContentsOfFile(names);
    if (listed) {
        MyDeepDeleteArray<MyString*> again;
        if (!zip.GetContentsOfFile(again) || again.GetCount() != names.GetCount()) std::abort();
    }
    bool unsafe = false;
    for (int i = 0; i < names.GetCount(); ++i)
        if (!ZipInterface::IsSafeEntryName(*names[i])) unsafe = true;
    for (int useEntryPath = 0; useEntryPath < 2; ++useEntryPath) {
        const std::string folder = workspace + "/out";
        const int extracted = zip.ExtractAllFilesToPath(names, MyString(folder.c_str(), 1), useEntryPath);
        if (unsafe && (extracted || CountEntries(folder) != 0)) std::abort();
        // The workspace holds the archive and the folder, nothing else.
        if (CountEntries(workspace) > 2) std::abort();
        platform::RemoveFolderTree(folder);
    }
    return 0;
}
