// The "Library" page of the model properties: the model file, its version
// and library time stamp, and the model's library file, its kind (main model
// or submodel) and its library-update flags. The page reads them from the
// properties text before the sheet opens; the sheet's owner stores them back
// after OK (StoreProperties).
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class VELTRA_EXPORT CModelInfoPage : public CPropertyPage {
public:
    enum { IDD = 271 };
    enum Control {
        kFileNameLabel = 1101,
        kFileName = 1102,
        kCreatedLabel = 1105,
        kCreated = 1106,
        kModifiedLabel = 1107,
        kModified = 1108,
        kVersion = 1109,
        kLibraryPath = 3014,
        kLibraryFile = 3015,
        kMainModel = 3023,
        kSubmodel = 3024,
        kKeepParameters = 3025,
        kAllowUpdates = 3038,
        kHelp = 1023,
    };

    CModelInfoPage();

    // The model file, the library file and the fields of the text's
    // properties block (a library file there replaces the given one); then
    // the folder the library file lies in.
    void SetProperties(const wchar_t* modelFileName, const wchar_t* libraryFile, const wchar_t* propertiesText);
    // The fields into the text's properties block, in the order LibraryPath,
    // TimeStamp, Version (only a version the model had), IsMainModel,
    // KeepParameterValues, AllowLibraryUpdate. 1 when the text was replaced.
    int StoreProperties(MyString& propertiesText);
    // The library folder the library file lies in: empty for an absolute
    // file that exists, the first of the configured folders ("tools\graph
    // editor", "libraryPaths", else the installation's models/library)
    // holding a relative one, else "Not Found". With exchange the controls
    // are read first and written after.
    void UpdateLibraryPath(bool exchange);

    const MyString& GetTitle() const { return title; }
    const CString& GetLibraryFile() const { return libraryFile; }
    void SetLibraryFile(const wchar_t* file) { libraryFile = file ? file : L""; }
    const CString& GetLibraryPath() const { return libraryPath; }
    const CString& GetVersion() const { return version; }
    int GetModelType() const { return modelType; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void OnLibraryFileKillFocus();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    MyString title;
    CString fileName, version, libraryPath, libraryFile, created, modified;
    int modelType = 0;
    int keepParameters = 0;
    int allowUpdates = 1;
    int hasVersion = 0;
};
