// The scripting server's configuration file.

#include "model/ScriptingConfiguration.h"

#include <mutex>
#include <optional>

#include "foundation/Configuration.h"
#include "foundation/FileHelpers.h"
#include "platform/files.h"
#include "platform/text.h"
#include "xmlrpc/xrlConfiguration.h"

namespace {

// Opens the scripting server's configuration from a chain of program, system and user folders, or
// from a set put in their place. SetScriptingConfigurationFolders and ChainFolders share that set
// under one mutex. OpenScriptingConfiguration gives the caller sole ownership of the result, or
// null when the program folder is unknown, the default file is missing or the object does not
// report itself OK.
std::mutex g_foldersLock;                                 // guards g_folders
std::optional<ScriptingConfigurationFolders> g_folders;  // set by tests

ScriptingConfigurationFolders ChainFolders() {
    {
        std::lock_guard<std::mutex> hold(g_foldersLock);
        // The override replaces all three folders, even those it leaves empty, and is copied while
        // the lock is held.
        if (g_folders) return *g_folders;
    }
    ScriptingConfigurationFolders folders;
    MyString program, installation;
    // A failed lookup leaves its folder empty and goes on; only an empty program folder makes the
    // open give up.
    if (GetExecutableDirectory(program)) folders.program = program.GetString();
    if (GetInstallationDirectory(installation)) folders.system = installation.GetString();
    folders.user = platform::Utf8ToWide(platform::ConfigurationFolder());
    return folders;
}

}  // namespace

void SetScriptingConfigurationFolders(const ScriptingConfigurationFolders* folders) {
    std::lock_guard<std::mutex> hold(g_foldersLock);
    if (folders) g_folders = *folders;
    else g_folders.reset();
}

std::unique_ptr<xrlConfiguration> OpenScriptingConfiguration() {
    const ScriptingConfigurationFolders folders = ChainFolders();
    if (folders.program.empty()) return nullptr;
    const std::wstring defaultFile = folders.program + L"/" + CONFIG_FILE_NAME;
    if (!FileExists(defaultFile.c_str())) return nullptr;
    auto configuration = std::make_unique<xrlConfiguration>(
        CONFIG_FILE_NAME, CONFIG_DEFAULT_MAKER, CONFIG_DEFAULT_PRODUCT, CONFIG_DEFAULT_VERSION,
        wxString(folders.program), wxString(folders.system), wxString(folders.user));
    if (!configuration->IsOk()) return nullptr;
    return configuration;
}
