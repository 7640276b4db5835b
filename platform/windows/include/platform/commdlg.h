// Common dialogs: file open and save, folder browser, colour, font and print
// set-up. Each asks the UI driver on the calling thread; without a driver, on
// a display the person answers a platform dialog, and headless it is
// cancelled (and logged), as nobody would answer it.
#pragma once

#include <vector>

#include "platform/dialog.h"
#include "platform/uidriver.h"

// File dialog options.
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

// Colour dialog options.
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

// Font dialog options.
#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_EFFECTS 0x00000100
#define CF_NOSCRIPTSEL 0x00800000

// Print dialog options.
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000

// Folder browser options.
#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)

struct OPENFILENAMEW {
    DWORD lStructSize = sizeof(OPENFILENAMEW);
    HWND hwndOwner = nullptr;
    LPCWSTR lpstrFilter = nullptr;  // pairs of NUL-terminated texts, ending with an empty text
    DWORD nFilterIndex = 1;         // 1-based
    LPWSTR lpstrFile = nullptr;     // in: initial name; out: the chosen path(s)
    DWORD nMaxFile = 0;
    LPCWSTR lpstrInitialDir = nullptr;
    LPCWSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    LPCWSTR lpstrDefExt = nullptr;
};
typedef OPENFILENAMEW OPENFILENAME;

struct CHOOSECOLORW {
    DWORD lStructSize = sizeof(CHOOSECOLORW);
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 colours
    DWORD Flags = 0;
};
typedef CHOOSECOLORW CHOOSECOLOR;

struct CHOOSEFONTW {
    DWORD lStructSize = sizeof(CHOOSEFONTW);
    HWND hwndOwner = nullptr;
    LOGFONTW* lpLogFont = nullptr;
    INT iPointSize = 0;  // tenths of a point
    DWORD Flags = 0;
    COLORREF rgbColors = 0;
};
typedef CHOOSEFONTW CHOOSEFONT;

struct PRINTDLGW {
    DWORD lStructSize = sizeof(PRINTDLGW);
    HWND hwndOwner = nullptr;
    DWORD Flags = 0;
    WORD nFromPage = 1, nToPage = 1, nMinPage = 1, nMaxPage = 0xFFFF, nCopies = 1;
    HDC hDC = nullptr;  // with PD_RETURNDC: a printer DC of the choice (free it with DeleteDC)
};
typedef PRINTDLGW PRINTDLG;

typedef struct ItemIdList* LPITEMIDLIST;
typedef const struct ItemIdList* LPCITEMIDLIST;
typedef int (*BFFCALLBACK)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFOW {
    HWND hwndOwner = nullptr;
    LPCITEMIDLIST pidlRoot = nullptr;
    LPWSTR pszDisplayName = nullptr;  // at least MAX_PATH characters
    LPCWSTR lpszTitle = nullptr;
    UINT ulFlags = 0;
    BFFCALLBACK lpfn = nullptr;
    LPARAM lParam = 0;
    int iImage = 0;
};
typedef BROWSEINFOW BROWSEINFO;

// Win32-shaped calls; each is answered by the UI driver.
PLATFORM_API BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
PLATFORM_API BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);
PLATFORM_API BOOL ChooseColorW(CHOOSECOLORW* cc);
PLATFORM_API BOOL ChooseFontW(CHOOSEFONTW* cf);
PLATFORM_API BOOL PrintDlgW(PRINTDLGW* pd);
// The chosen folder as an item list; free it with CoTaskMemFree.
PLATFORM_API LPITEMIDLIST SHBrowseForFolderW(BROWSEINFOW* info);
PLATFORM_API BOOL SHGetPathFromIDListW(LPCITEMIDLIST list, LPWSTR path);
PLATFORM_API void CoTaskMemFree(void* block);

class PLATFORM_API CCommonDialog : public CDialog {
public:
    explicit CCommonDialog(CWnd* parent) { m_pParentWnd = parent; }
    BOOL OnInitDialog() override { return TRUE; }

protected:
    HWND OwnerHwnd() const;
};

class PLATFORM_API CFileDialog : public CCommonDialog {
public:
    // `filter` is the '|'-separated list of description and pattern pairs
    // ("Text (*.txt)|*.txt|All (*.*)|*.*||").
    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                         CWnd* parent = nullptr);

    OPENFILENAMEW m_ofn;
    // A save dialog asks before replacing a file (OFN_OVERWRITEPROMPT) and an
    // open dialog refuses a missing file (OFN_FILEMUSTEXIST); then the user is
    // asked again. IDOK or IDCANCEL.
    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    // Several chosen files (OFN_ALLOWMULTISELECT).
    void* GetStartPosition() const;
    CString GetNextPathName(void*& position) const;

private:
    BOOL open_;
    CString defaultExt_;
    CString filter_;  // as given, with '|'
    CString initialName_;
    std::vector<std::wstring> chosen_;
};

class PLATFORM_API CColorDialog : public CCommonDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    CHOOSECOLORW m_cc;
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF color) { m_cc.rgbResult = color; }
    static COLORREF* GetSavedCustomColors();
};

class PLATFORM_API CFontDialog : public CCommonDialog {
public:
    explicit CFontDialog(const LOGFONTW* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printer = nullptr, CWnd* parent = nullptr);
    CHOOSEFONTW m_cf;
    LOGFONTW m_lf{};
    INT_PTR DoModal() override;
    void GetCurrentFont(LOGFONTW* font) const;
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
};

class PLATFORM_API CPrintDialog : public CCommonDialog {
public:
    explicit CPrintDialog(BOOL printSetupOnly, DWORD flags = PD_ALLPAGES | PD_NOPAGENUMS | PD_NOSELECTION,
                          CWnd* parent = nullptr);
    PRINTDLGW m_pd;
    INT_PTR DoModal() override;
    CString GetDeviceName() const { return CString(setup_.printer); }
    int GetCopies() const { return setup_.copies; }
    BOOL IsLandscape() const { return setup_.landscape; }
    const platform::PrintSetup& Setup() const { return setup_; }
    // The printer DC of the choice made by DoModal (not for print set-up):
    // its documents become PDF files (see platform::CreatePrinterDC). The
    // caller frees it with DeleteDC. CreatePrinterDC makes another.
    HDC GetPrinterDC() const;
    HDC CreatePrinterDC();
    // The set-up remembered for the process (shared by print dialogs).
    static platform::PrintSetup& Current();

private:
    platform::PrintSetup setup_;
};

class PLATFORM_API CPageSetupDialog : public CPrintDialog {
public:
    explicit CPageSetupDialog(DWORD flags = 0, CWnd* parent = nullptr) : CPrintDialog(TRUE, flags, parent) {}
    CSize GetPaperSize() const;  // in tenths of a millimetre
};

namespace platform {
// The folder browser: true with the chosen folder.
PLATFORM_API bool BrowseForFolder(HWND owner, const std::wstring& title, const std::wstring& initial,
                                  std::wstring* chosen);
}  // namespace platform
