// The modal "Update From Library" dialog: for each submodel of a model tree
// that names a library file, finds that file in the enabled library folders,
// reads its time stamp through the host's XML block callback and compares it
// with the submodel's own. Newer library versions start checked; the user
// changes the choice and the folders searched, and OK gives a document of
// replace commands for the checked submodels.
//
// The model tree text: a "Document" element (the root, or a child of the
// root) holding "Model" elements with a "name" attribute, each with an
// optional properties block ("Description", "ModelInfo", or "Information"
// holding "Description") and its own submodels as nested "Model" elements.
//
// The result on OK:
//
//     <Document>
//       <Command name="plant\motor" cmd="replace" file="/lib/motor.vmf">
//       </Command>
//     </Document>
#pragma once

#include "app/ThemeListCtrl.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/layoutmanager.h"
#include "platform/types.h"

class CWnd;
class XMLSection;

// The host's callback: writes the properties XML text of a model file into
// the buffer (capacity in wide characters), zero-terminated; non-zero when it
// did.
using XMLBlockCallback = int (*)(const wchar_t* modelFileName, wchar_t* buffer, int capacity);

// The callback in place until the host registers one: an empty buffer, 0.
VELTRA_EXPORT int DefaultXMLBlockCallback(const wchar_t* modelFileName, wchar_t* buffer, int capacity);
// Stores the callback for the whole process (null puts the default back) and
// returns the one now stored. The host's thread sets it while a dialog's
// thread may read it.
VELTRA_EXPORT XMLBlockCallback SetXMLBlockCallback(XMLBlockCallback callback);
VELTRA_EXPORT XMLBlockCallback GetXMLBlockCallback();

// One submodel that has a properties block.
struct LibraryModelData {
    MyString pathName;          // the names from the top down, joined with backslashes
    MyString fileName;          // file-name part of the block's LibraryPath
    MyString folder;            // folder part of the block's LibraryPath
    MyString modelTimeStamp;    // the block's TimeStamp
    MyString libraryTimeStamp;  // read from the library file
    MyString libraryFile;       // the library file found
    MyString statusText;
    int checked = 1;   // 1: replace this submodel
    int notFound = 0;  // 1: the library file was not found
    int locked = 0;    // 1: cannot be checked (not found, or inside a checked model)
    int status = 6;    // CUpdateFromLibraryDialog::Status
};

// One library folder; only enabled folders are searched.
struct LibraryPathData {
    MyString name;
    MyString path;
    int enabled = 1;
};

// What one comparison pass found for a library reference (compared
// case-sensitively): the full path (empty when not found) and its time stamp.
struct CLibraryBufferUpdateInfo {
    MyString reference;
    MyString fullPath;
    MyString libraryTimeStamp;
};

class VELTRA_EXPORT CUpdateFromLibraryDialog : public CDialog {
public:
    enum { IDD = 3001 };
    static constexpr int kModelList = 3015;
    static constexpr int kPathList = 3016;
    static constexpr int kPathsLabel = 3017;
    static constexpr int kModelsLabel = 3018;
    static constexpr int kIcon = 138;
    // The size the window cannot be made smaller than (pixels).
    static constexpr int kMinimumWidth = 525;
    static constexpr int kMinimumHeight = 300;
    // The buffer handed to the XML block callback (wide characters).
    static constexpr int kBlockBufferLength = 8192;

    enum Status {
        kNewer = 0,                    // the library file is newer, or the model has no time stamp
        kEqual = 1,
        kOlder = 2,
        kNoTimeStampInModelFile = 3,   // the model's time stamp cannot be read
        kNoTimeStampInLibraryFile = 4,
        kNotFound = 5,                 // no reference, or no readable library file
        kNoDataInLibraryFile = 6,      // before any comparison
    };
    // The models list's columns.
    enum Column { kNameColumn, kStatusColumn, kFileColumn, kFolderColumn, kModelStampColumn, kLibraryStampColumn,
                  kLibraryFileColumn, kColumnCount };

    CUpdateFromLibraryDialog(const wchar_t* modelTree, CWnd* parent = nullptr);
    ~CUpdateFromLibraryDialog() override;

    // The replace document made by OK.
    void GetResult(MyString& out) const { out.Assign(result); }

    // The language text of a status ("Unknown" for a code outside the table).
    static MyString StatusText(int status);
    // Reads the library file's time stamp through the callback: 0 when the
    // file does not exist, the callback fails or its text does not parse;
    // 1 otherwise, with an empty stamp when the text has no properties block.
    static int ReadLibraryTimeStamp(MyString& timeStamp, const wchar_t* file);

    // The rows and folders, while the window is open.
    const MyArray<LibraryModelData*>& GetRows() const { return rows; }
    const MyArray<LibraryPathData*>& GetFolders() const { return folders; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    void LoadLibraryPaths();
    // The rows of the model tree text, compared: none when the text does not
    // parse or holds no "Document".
    void LoadModelTree();
    void ReadModelTree(const XMLSection& element, const MyString& prefix);
    void CompareAll();
    int CompareModel(const MyString& modelTimeStamp, const MyString& reference, MyString& libraryTimeStamp,
                     MyString& libraryFile);
    void FillModelList(bool rebuild);
    // The replace commands of the rows checked and not locked, in row order.
    void WriteReplaceDocument(MyString& out) const;

protected:
    void OnModelItemChanging(NMHDR* header, LRESULT* result);
    void OnModelItemChanged(NMHDR* header, LRESULT* result);
    void OnPathItemChanged(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnClose();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DeleteRowsAndFolders();
    void LayOut();
    static int CompareModelStatus(LPARAM first, LPARAM second, LPARAM dialog);
    static int CompareModelNamesAscending(LPARAM first, LPARAM second, LPARAM dialog);
    static int CompareModelNamesDescending(LPARAM first, LPARAM second, LPARAM dialog);
    // The row of a list item's data; null when it names none.
    LibraryModelData* RowOfData(LPARAM data) const;

    COXLayoutManager layout;
    MyDeepDeleteArray<CLibraryBufferUpdateInfo*> cache;
    MyString modelTree;
    MyString result;
    MyDeepDeleteArray<LibraryPathData*> folders;
    MyDeepDeleteArray<LibraryModelData*> rows;
    CThemeListCtrl modelList;
    CThemeListCtrl pathList;
    int busy = 0;
    HICON icon = nullptr;
    int nameSortDirection = 1;  // 1: the next name sort is ascending
};
