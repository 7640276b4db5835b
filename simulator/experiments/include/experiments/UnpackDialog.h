// The "Veltra Unpack" dialog: the packed file, and where its files go: each
// to its recorded path (mode 0) or all into one folder (mode 1), there with
// or without their relative folders.
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CUnpackDialog : public CDialog {
public:
    enum { IDD = 252 };
    static constexpr int kPackedGroup = 1994;
    static constexpr int kArchiveName = 1782;
    static constexpr int kBrowsePackedFile = 1783;
    static constexpr int kUnpackGroup = 1995;
    static constexpr int kFullPath = 1779;
    static constexpr int kToDirectory = 1780;
    static constexpr int kFolder = 1458;
    static constexpr int kKeepRelativePaths = 1784;
    static constexpr int kBrowseFolder = 1781;
    static constexpr int kIcon = 1792;
    enum { kModeFullPath = 0, kModeToDirectory = 1 };

    explicit CUnpackDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString archiveName;
    int mode = kModeToDirectory;
    CString folder;
    int keepRelativePaths = 1;

protected:
    void EnableControls();
    void OnUnpackModeChanged();
    void OnBrowsePackedFile();
    void OnBrowseFolder();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    HICON icon = nullptr;
};
