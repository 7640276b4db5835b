// The "Veltra Pack" dialog: the files to store in a packed model archive,
// one row each with its type, folder, size, date and comment, ticked when it
// goes into the archive, and the archive's name. The user may add files and
// choose the archive. Rows keep the order they were added in; the list view
// shows them sorted by file name, each row's item data being its index.
#pragma once

#include <cstdint>

#include "app/ThemeListCtrl.h"
#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/listctrl.h"

// One row of the pack dialog.
class VELTRA_EXPORT fileInformation {
public:
    MyString path;
    MyString typeName;  // the desktop's type name, set when the row is shown
    MyString comment;
    int imageIndex = -1;
    uint64_t size = 0;
    int second = 0, minute = 0, hour = 0;
    int day = 0;    // 1 to 31
    int month = 0;  // 0 to 11
    int year = 0;   // years since 1980
    int selected = 0;
    int valid = 0;  // size and time are known
};

class VELTRA_EXPORT CPackDialog : public CDialog {
public:
    enum { IDD = 253 };
    static constexpr int kArchiveGroup = 1790;
    static constexpr int kArchiveName = 1782;
    static constexpr int kBrowseButton = 1783;
    static constexpr int kIcon = 1792;
    static constexpr int kSelectGroup = 1791;
    static constexpr int kFileList = 1788;
    static constexpr int kAddFilesButton = 1793;
    // The list's columns.
    enum { kColumnName, kColumnType, kColumnDirectory, kColumnSize, kColumnModified, kColumnComment };

    explicit CPackDialog(CWnd* parent = nullptr);
    ~CPackDialog() override;

    // A new row for a file: examined at once (selected and valid when it
    // exists). Its index, -1 when the list cannot grow.
    int AddFile(const MyString& path, const MyString& comment);
    // The row of an index; null past the rows.
    fileInformation* GetFile(int index) const;
    int GetFileCount() const { return files.GetCount(); }

    // The texts of the Size and Modified columns.
    static MyString SizeText(uint64_t size);
    static MyString DateText(const fileInformation& row);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString archiveName;

protected:
    // Shows a row; the list item it became (the list keeps its items sorted).
    int InsertFileRow(fileInformation* row, int index);
    void SizeColumns();
    void OnDestroy();
    void OnBrowse();
    void OnAddFiles();
    void OnSize(UINT type, int width, int height);
    DECLARE_MESSAGE_MAP()

    MyArray<fileInformation*> files;
    HICON windowIcon = nullptr;
    CImageList imageList;
    HICON defaultIcon = nullptr;
    CThemeListCtrl fileList;
};
