// The configuration file that holds the scripting server's settings
// ("config.xml" under the maker, product and version folders), opened the
// same way by the model, which starts the server from it, and by the
// options page that edits it.
#pragma once

#include <memory>
#include <string>

#include "platform/export.h"

class xrlConfiguration;

// The configuration with its chain of defaults; null when the program
// folder's file, the first default, is missing or any file of the chain
// cannot be read.
VELTRA_EXPORT std::unique_ptr<xrlConfiguration> OpenScriptingConfiguration();

// The folders the chain is built from: the program folder (whose file is
// the first default), the installation folder and the configuration folder.
struct ScriptingConfigurationFolders {
    std::wstring program;
    std::wstring system;
    std::wstring user;
};
// Replaces the program's own folders (those of this library); null puts
// them back. Tests bring their own program folder this way.
VELTRA_EXPORT void SetScriptingConfigurationFolders(const ScriptingConfigurationFolders* folders);
