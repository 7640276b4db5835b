// The motor editor window: a modeless dialog (template 1000, menu 1004) that
// the mask interface opens for one element and hides on OK or Cancel.
//
// Across its top runs the motor list, one row per motor of the database
// named in the first line of the element's implementation text; below it a
// page container on the page area (group box 1007) holds the "Grid", "Plot"
// and "Search" pages of the selected motor. Selecting a motor generates its
// submodel text; OK generates it again, posts the ready message and hides
// the window. The menu opens and saves motor model files and databases,
// adds, copies and deletes motors, refreshes, runs the options dialog (the
// language of the open window), opens the help topic and shows the about
// box. A layout manager keeps the controls in place when the window is
// resized. Every opening selects English.
#pragma once

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/layoutmanager.h"
#include "platform/menu.h"
#include "platform/oxstatic.h"
#include "platform/tabview.h"
#include "torvane/MotorPlotPage.h"
#include "torvane/MyFormViewDialog.h"
#include "torvane/MyGridCtrl.h"
#include "torvane/MyListCtrl.h"
#include "torvane/MyMotorManagement.h"
#include "torvane/MyTabCtrl.h"

class CGeneralDialog;

// Tells the editor window of a finished grid edit.
class CGridControlGeneralDialogCallbackHandler : public CGridCtrlMessageCallback {
public:
    void OnParameterChanged() override;
    CGeneralDialog* m_owner = nullptr;
};

class CGeneralDialog : public CDialog {
public:
    enum { IDD = 1000 };
    // Controls of template 1000.
    static constexpr int kTabPlaceholder = 1007;
    static constexpr int kMotorList = 1008;
    static constexpr int kStatus = 1010;
    // The menu bar and the icon of template 1000.
    static constexpr UINT kMenu = 1004;
    static constexpr UINT kIcon = 1005;
    // The menu's commands.
    static constexpr UINT kOpenCommand = 57601;
    static constexpr UINT kSaveCommand = 57603;
    static constexpr UINT kOpenDatabaseCommand = 32782;
    static constexpr UINT kSaveDatabaseCommand = 32783;
    static constexpr UINT kAddCommand = 32777;
    static constexpr UINT kCopyCommand = 57634;
    static constexpr UINT kDeleteCommand = 32778;
    static constexpr UINT kRefreshCommand = 32781;
    static constexpr UINT kOptionsCommand = 32771;
    static constexpr UINT kHelpCommand = 57670;
    static constexpr UINT kAboutCommand = 32772;
    // The pages' control ids.
    static constexpr UINT kGridPage = 7000;
    static constexpr UINT kPlotPage = 7001;
    // The status colours.
    static constexpr COLORREF kDarkRed = RGB(128, 0, 0);
    static constexpr COLORREF kDarkGreen = RGB(0, 128, 0);
    static constexpr COLORREF kNavy = RGB(0, 0, 128);
    // The help topic of the editor's introduction in the product's help.
    static constexpr const wchar_t* kHelpTopic = L"tools/servo_motor_editor/introduction.htm";

    explicit CGeneralDialog(CWnd* parent = nullptr);
    // The window goes before its members.
    ~CGeneralDialog() override;

    // The caller's string becomes the text generated last (empty when none
    // was).
    void CopyGeneratedText(MyString& out) const;
    // Selects the motor that an element's joined texts name, adding it from
    // the texts when the database lacks it: 1 at once for an empty text or
    // "empty"; negative when no motor could be added.
    int SelectMotorFromText(const MyString& text);
    // Selects the motor's row and shows the "Grid" page; nothing for a motor
    // without a row.
    void ShowMotor(MyMotor* motor);
    // The status text becomes status message n (its colour unchanged).
    void SetStatusMessage(int n);
    // The refresh steps: the grid laid out again from the selected motor and
    // its list row rewritten (the generated text and the plot stay).
    void Refresh();
    // The standard file dialogs, then by the chosen file's extension ("vm",
    // "cse", "csv", without case) a motor model file or a database.
    void OpenFile(const wchar_t* filter, const wchar_t* extension, const wchar_t* fileName);
    void SaveFile(const wchar_t* filter, const wchar_t* extension, const wchar_t* fileName);

    MyMotorManagement& Database() { return m_database; }
    // Whether the motor is one of the database's motors now.
    bool HoldsMotor(const MyMotor* motor);
    const MyString& DatabaseFileName() const { return m_databaseFileName; }
    // The motor list's order: two number parameters of the column by their
    // values, else the texts without case; negated descending.
    static int CALLBACK CompareMotorRows(LPARAM first, LPARAM second, LPARAM sortInfo);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Generates the selected motor's text, posts the ready message, then
    // ends the dialog (hiding it).
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnNcPaint();
    void OnMotorListChanged(NMHDR* header, LRESULT* result);
    void OnPageChanged(NMHDR* header, LRESULT* result);
    void OnOpen();
    void OnSave();
    void OnOpenDatabase();
    void OnSaveDatabase();
    void OnAdd();
    void OnCopy();
    void OnDelete();
    void OnRefresh();
    void OnOptions();
    void OnHelp();
    void OnAbout();

    DECLARE_MESSAGE_MAP()

private:
    // Selected, focused and scrolled into view.
    BOOL SelectRow(int row);
    void ShowStatus(COLORREF color, int n);
    // The motor selection's steps: the text generated, grid and plot.
    void MotorSelected();
    // The page container onto the page area's rectangle.
    void PlacePages();
    // The page titles in the current language.
    void TitlePages();
    // The database file named by the implementation text's first line.
    static void DatabaseFileOfText(const char* implementation, MyString& out);

    CGridControlGeneralDialogCallbackHandler m_gridCallback;
    COXLayoutManager m_layout;
    HICON m_icon = nullptr;
    MyTabCtrl m_tabs;
    MyString m_generatedText;
    COXTabViewPage<MyFormViewDialog> m_searchPage;
    COXTabViewPage<torvane::MotorPlotPage> m_plotPage;
    COXTabViewPage<MyGridCtrl> m_gridPage;
    MyString m_databaseFileName;
    MyMotorManagement m_database;
    CFont m_defaultFont;
    COXStatic m_status;
    MyListCtrl m_motorList;
    CMenu m_menu;
};
