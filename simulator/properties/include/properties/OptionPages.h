// The application's option pages of the general properties sheet: the
// editor fonts and thresholds, the plot defaults, the scripting interface's
// transports and the folder lists. Each page is a settings page whose rows
// name their source (an application profile entry or a dotted key of the
// scripting configuration file); opening fills the rows, the sheet's OK
// writes them and Restore Default puts the initial values back. Cancel
// writes nothing. A page takes its tab title from the language when it is
// made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ThemeListCtrl.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/export.h"
#include "properties/SettingsPage.h"

// ---- Editor ----

class VELTRA_EXPORT CGraphEditorPropertyPage : public CSettingsPage {
public:
    enum { IDD = 190 };
    static constexpr int kFontsGroup = 1031;
    static constexpr int kGraphFontText = 1458;
    static constexpr int kEquationFontText = 1459;
    static constexpr int kEquationFontButton = 1490;
    static constexpr int kGraphFontButton = 1491;
    static constexpr int kEmphasizeSize = 1817;
    static constexpr int kEmphasizeGroup = 1939;
    static constexpr int kCharactersLabel = 1940;
    static constexpr int kColorsGroup = 1941;
    static constexpr int kGradientFill = 3038;
    static constexpr int kRestoreDefault = 1515;
    static constexpr int kHelp = 1023;

    CGraphEditorPropertyPage();

    // The font record's height for the preview of a font of `size` tenths
    // of a point at `dpi` pixels per inch: -MulDiv(floor(size x 0.7), dpi, 720).
    static LONG PreviewHeight(int size, int dpi);

    // The font texts from the faces and sizes ("Arial 16"), shown, and the
    // page repainted.
    void UpdateFontTexts();

    BOOL OnInitDialog() override;
    void OnOK() override;

    LOGFONTW equationFont{}; // the faces and preview heights
    LOGFONTW graphFont{};
    double previewScale = 0.7;

protected:
    void OnGraphFont();
    void OnEquationFont();
    void OnRestoreDefault();
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    // Builds a font record from the face of a text row and the size row,
    // made and read back as on opening; `failure` is shown when no font can
    // be made.
    void MakeFont(LOGFONTW& font, const wchar_t* faceKey, const wchar_t* sizeKey, const wchar_t* failure, int dpi);
    void ChooseFont(LOGFONTW& font, const wchar_t* faceKey, const wchar_t* sizeKey);
};

// ---- Plots ----

class VELTRA_EXPORT CPlotPropertiesPage : public CSettingsPage {
public:
    enum { IDD = 222 };
    static constexpr int kLineThickness = 1056;
    static constexpr int kLineThicknessSpin = 1057;
    static constexpr int kLineThicknessLabel = 1058;
    static constexpr int kSimulationGroup = 1979;
    static constexpr int kAnimationGroup = 1981;
    static constexpr int kInvertMouse = 3038;
    static constexpr int kRestoreDefault = 1515;
    static constexpr int kHelp = 1023;

    CPlotPropertiesPage();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnRestoreDefault();
    DECLARE_MESSAGE_MAP()

};

// ---- Scripting interface ----

class VELTRA_EXPORT CInterfacePropertiesPage : public CSettingsPage {
public:
    enum { IDD = 11019 };
    static constexpr int kHttpEnabled = 3122;
    static constexpr int kHttpLocalOnly = 3124;
    static constexpr int kHttpPort = 3121;
    static constexpr int kHttpConnections = 3138;
    static constexpr int kTcpEnabled = 3127;
    static constexpr int kTcpLocalOnly = 3129;
    static constexpr int kTcpPort = 3139;
    static constexpr int kTcpConnections = 3140;
    static constexpr int kSerialEnabled = 3133;
    static constexpr int kSerialPort = 3141;
    static constexpr int kBaudRate = 3049;
    static constexpr int kRestartNote = 3135;

    CInterfacePropertiesPage();

    // Fills the rows from the configuration file: 1 when every entry was
    // there, 0 when the configuration cannot be opened or an entry was
    // missing (its row keeps its value).
    int ReadSettings();
    // Sets every entry and saves the user's file: 1 when all of it worked.
    int WriteSettings();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void UpdateEnabled() override;

private:
    CComboBox baudRates;
};

// ---- Folder lists ----

// One row of the folder list editor.
struct PathInfoEntry {
    std::wstring folder;
    std::wstring label;
};

// The label of an added folder: its last component, '/' and '\\' both
// separators. A trailing separator is dropped first unless it follows ':'
// or another separator or is the whole path; with no component left, the
// whole path.
VELTRA_EXPORT std::wstring LabelOfFolder(const std::wstring& folder);

class VELTRA_EXPORT CPathsDialog : public CDialog {
public:
    enum { IDD = 3007 };
    static constexpr int kList = 3026;
    static constexpr int kAdd = 1372;
    static constexpr int kDelete = 1373;
    static constexpr int kUp = 1147;
    static constexpr int kDown = 1148;
    static constexpr int kBrowse = 1249;
    static constexpr int kEditName = 3031;

    explicit CPathsDialog(CWnd* parent = nullptr);
    ~CPathsDialog() override;

    // Reads the rows from the exchange text (root "Paths", one "Path" with
    // "Folder" and "Label" per row): 1, or 0 with the error text set.
    int LoadPaths(const std::wstring& text);
    // The rows as the exchange text.
    void SavePaths(std::wstring& text) const;
    // Shows the rows (rebuilt, or only their texts) and sets the buttons.
    void RefreshList(bool rebuild, int row);
    // Up, Down and the buttons that need a row, for the selected row.
    void EnableButtons();

    const std::vector<std::unique_ptr<PathInfoEntry>>& Entries() const { return entries; }
    const std::wstring& GetErrorText() const { return errorText; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnBrowse();
    void OnEditName();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    int SelectedRow() const;
    bool ListMatchesEntries() const;

    std::vector<std::unique_ptr<PathInfoEntry>> entries;
    std::wstring errorText;
    CThemeListCtrl list;
};

class VELTRA_EXPORT CPathsPropertiesPage : public CSettingsPage {
public:
    enum { IDD = 3008 };
    static constexpr int kLibraryPaths = 3031;
    static constexpr int kCCodePaths = 3032;
    static constexpr int kMatlabCodePaths = 3033;
    static constexpr int kModelTemplatePaths = 3034;

    CPathsPropertiesPage();

    // Runs the editor on the list of a paths and a labels row (their keys)
    // and writes the result back into both.
    void EditPathList(const wchar_t* pathsKey, const wchar_t* labelsKey);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnListButton(UINT id);
    DECLARE_MESSAGE_MAP()

};

// The exchange text of pairs of folders and labels, every Label written.
VELTRA_EXPORT std::wstring PathsExchangeText(const std::vector<PathInfoEntry>& rows, bool everyLabel = true);
