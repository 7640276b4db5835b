// A settings file: an XML-RPC struct read from and written to an XML file
// (root element "struct"), with a chain of defaults behind it: the user's
// file, then the system file, then the program folder's file (which must
// exist). Values the user file lacks come from the defaults; changes go into
// the user file only. Dotted keys reach into nested structs.
//
// One thread at a time; saving writes a temporary file and renames it.
#pragma once

#include <memory>

#include <wx/string.h>

#include "xmlrpc/xrlStruct.h"

class XMLDocument;

class xrlConfiguration : public xrlStruct {
public:
    xrlConfiguration();
    // The chain for a file name below three folder levels: the program
    // folder's file, the system file (installation folder) and the user file
    // (the configuration folder).
    xrlConfiguration(const wxString& fileName, const wxString& folder1, const wxString& folder2, const wxString& folder3);
    // The same chain from three given base folders.
    xrlConfiguration(const wxString& fileName, const wxString& folder1, const wxString& folder2, const wxString& folder3,
                     const wxString& programFolder, const wxString& systemFolder, const wxString& userFolder);
    // Loads a file that must exist; no defaults.
    explicit xrlConfiguration(const wxString& location);
    ~xrlConfiguration() override;

    bool IsOk() const override { return configurationOk; }
    xrlStructEntry* AddEntry(const wxString& key, XRL_TYPE type, const wxString& description) override;
    xrlStructEntry* GetEntryCheck(const wxString& key) override;
    xrlStructEntry* SetEntryCheck(const wxString& key, XRL_TYPE type) override;
    void InitializeMembers() override;

    // A URL ("scheme://...", a scheme of two or more letters) goes to
    // LoadFromURL; anything else is a file that must exist.
    virtual bool Load(const wxString& location);
    // Loading from a URL is not supported: logs "loading method libraries
    // from a URL is not supported" with the URL, and the configuration is
    // not ok.
    virtual bool LoadFromURL(const wxString& url);
    virtual bool LoadFromFile(const wxString& path, bool mustExist);
    virtual bool LoadFromString(const wxString& text);
    // This configuration's own entries with descriptions, indented, written
    // to a temporary file and renamed; missing folders are made.
    virtual bool Save(const wxString& path);
    virtual bool SaveToString(wxString* text, bool withDeclaration);
    // Drops the user's value of a key so that the default shows; false
    // without defaults.
    virtual bool ResetEntry(const wxString& key);
    virtual xrlConfiguration* GetDefaults() const { return defaults.get(); }
    // The struct under a key as the whole chain gives it: the defaults'
    // members with this configuration's own over them, nested structs
    // member by member. False when no level holds a struct there.
    bool GetStructWithDefaults(const wxString& key, xrlStruct* value);
    virtual bool GetDefaultFileName(wxString* path) const;
    virtual bool GetSystemFileName(wxString* path) const;
    virtual bool GetUserFileName(wxString* path) const;
    virtual void Clear();

protected:
    virtual bool Parse(XMLDocument* document);

private:
    void BuildChain(const wxString& fileName, const wxString& folder1, const wxString& folder2, const wxString& folder3,
                    const wxString& programFolder, const wxString& systemFolder, const wxString& userFolder);

    bool configurationOk = true;
    std::unique_ptr<xrlConfiguration> defaults;
    wxString defaultFile, systemFile, userFile;
};
