// The folders of an XML-RPC server: the libraries folder (specifications and
// their modules), the web folders that GET requests are answered from, a
// store folder and a temporary folder. Worked out once from the folder
// names of the "paths" settings (htdocs, libraries, store) and where the
// program lies; relative names resolve against the program folder, absolute
// ones stand as they are. Folders end in "/".
//
// The web-directory map may change while the server serves: it is guarded by
// a lock and handed out as a copy.
#pragma once

#include <map>
#include <mutex>

#include <wx/string.h>

class xrlStruct;

class xrlSettings {
public:
    // The paths struct may be null (the default names). The program folder
    // is that of the running program unless one is given.
    explicit xrlSettings(xrlStruct* paths, const wxString& programFolder = wxString());
    virtual ~xrlSettings() = default;

    virtual void LogSettings() const;
    virtual wxString GetStoreDir() const { return storeDir; }
    virtual wxString GetTempDir() const { return tempDir; }
    virtual wxString GetLibrariesDir() const { return librariesDir; }
    // The web root.
    virtual wxString GetWebDirectory() const;
    // A copy of the alias-to-folder map ("" is the web root).
    virtual std::map<wxString, wxString> GetWebDirectories() const;
    // Adds an alias when it is new; an empty alias or folder is refused.
    bool AddWebDirectory(const wxString& alias, const wxString& folder);
    void RemoveWebDirectory(const wxString& alias);

    wxString GetProgramDir() const { return programDir; }

private:
    wxString programDir;
    wxString baseDir;
    wxString librariesDir;
    mutable std::mutex webLock;  // guards webDirectories
    std::map<wxString, wxString> webDirectories;
    wxString tempDir;
    wxString storeDir;
};
