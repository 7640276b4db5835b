// The motor editor window.

#include "torvane/GeneralDialog.h"

#include <sstream>
#include <string>

#include "foundation/Configuration.h"
#include "masks/MaskInterface.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/modules.h"
#include "platform/msgbox.h"
#include "platform/shellapi.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "plot/GraphPlot.h"
#include "torvane/MotorTemplates.h"
#include "torvane/OptionsDialog.h"
#include "torvane/StatusTexts.h"
#include "torvane/TorvaneApp.h"

namespace {

// The owner line of the about box.
constexpr int kGeneralAboutYear = 2026;
// The longest first line of the implementation text that is read.
constexpr size_t kGeneralFirstLineBytes = 1023;

// The file dialogs' filters.
const wchar_t* const kModelFilter = L"Motor Files (*.vm)|*.vm||";
const wchar_t* const kOpenDatabaseFilter = L"Motor Database (*.cse;*.csv)|*.cse;*.csv||";
// The filter only narrows what the dialog lists. The format written follows the extension of the
// chosen path in SaveFile: "cse" goes through SaveEnciphered, "csv" through SaveText.
const wchar_t* const kSaveDatabaseFilter =
    L"Motor Database (*.cse)|*.cse|Non-encrypted Motor Database (*.csv)|*.csv||";

// The chosen file's extension without its point, lower-cased.
std::wstring GeneralFileExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    const size_t dot = path.find_last_of(L'.');
    // A point counts only after the last separator, of either kind. In "motors.v2/drive" the point
    // is at 6 and the slash at 9, so the result is empty and not "v2/drive".
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return L"";
    // Lower-casing here lets OpenFile and SaveFile compare with plain literals: "A.VM" gives "vm".
    // A name that ends in a point gives an empty extension.
    return platform::FoldCase(path.substr(dot + 1));
}

}  // namespace

void CGridControlGeneralDialogCallbackHandler::OnParameterChanged() {
    // The owner is set at the end of OnInitDialog; until then a finished edit is ignored.
    if (m_owner) m_owner->Refresh();
}

// Both notifications carry the same code, because the page container reports a page change with
// the list view's item-changed code. Only the control id tells a motor selection (1008) from a
// page change (1007), so the container must keep the id 1007.
BEGIN_MESSAGE_MAP(CGeneralDialog, CDialog)
    ON_COMMAND(CGeneralDialog::kOpenCommand, &CGeneralDialog::OnOpen)
    ON_COMMAND(CGeneralDialog::kSaveCommand, &CGeneralDialog::OnSave)
    ON_COMMAND(CGeneralDialog::kOpenDatabaseCommand, &CGeneralDialog::OnOpenDatabase)
    ON_COMMAND(CGeneralDialog::kSaveDatabaseCommand, &CGeneralDialog::OnSaveDatabase)
    ON_COMMAND(CGeneralDialog::kAddCommand, &CGeneralDialog::OnAdd)
    ON_COMMAND(CGeneralDialog::kCopyCommand, &CGeneralDialog::OnCopy)
    ON_COMMAND(CGeneralDialog::kDeleteCommand, &CGeneralDialog::OnDelete)
    ON_COMMAND(CGeneralDialog::kRefreshCommand, &CGeneralDialog::OnRefresh)
    ON_COMMAND(CGeneralDialog::kOptionsCommand, &CGeneralDialog::OnOptions)
    ON_COMMAND(CGeneralDialog::kHelpCommand, &CGeneralDialog::OnHelp)
    ON_COMMAND(CGeneralDialog::kAboutCommand, &CGeneralDialog::OnAbout)
    ON_NOTIFY(LVN_ITEMCHANGED, CGeneralDialog::kMotorList, &CGeneralDialog::OnMotorListChanged)
    ON_NOTIFY(LVN_ITEMCHANGED, CGeneralDialog::kTabPlaceholder, &CGeneralDialog::OnPageChanged)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

CGeneralDialog::CGeneralDialog(CWnd* parent) : CDialog(IDD, parent) {}

// The layout manager lets go while the window still exists. The window is then destroyed here,
// because the pages, lists and fonts it uses are members that are gone by the time the base
// destructor runs. The icon goes last, when no window shows it any more.
CGeneralDialog::~CGeneralDialog() {
    m_layout.Detach();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    if (m_icon) DestroyIcon(m_icon);
}

void CGeneralDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kStatus, m_status);
    DDX_Control(dx, kMotorList, m_motorList);
}

// Takes the first line, cuts it, then strips a trailing carriage return and a leading comment
// mark. "// data/motors.cse\r\n..." gives "data/motors.cse". A null or empty text gives an empty
// name.
void CGeneralDialog::DatabaseFileOfText(const char* implementation, MyString& out) {
    std::string line;
    if (implementation) {
        std::istringstream stream(implementation);
        std::getline(stream, line);
    }
    // The cut comes before the comment mark is removed, so the mark counts towards the 1023 bytes
    // and leaves at most 1020 for the name.
    if (line.size() > kGeneralFirstLineBytes) line.resize(kGeneralFirstLineBytes);
    // A carriage return before the line feed ends the line too, as
    // text-mode reading gives it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Something must follow the mark: a line of just "// " has size 3 and is kept as it stands.
    if (line.size() > 3 && line.compare(0, 3, "// ") == 0) line.erase(0, 3);
    out.AssignWide(platform::Utf8ToWide(line).c_str());
}

// Builds the window in an order that later steps depend on: controls bound, container and pages
// made, language chosen, pages titled, database loaded, layout attached, and the grid's callback
// connected last.
BOOL CGeneralDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which binds m_status and m_motorList to their controls.
    // Neither may be used before it.
    CDialog::OnInitDialog();
    if (m_menu.LoadMenu(kMenu, torvane::TorvaneResourceModule())) SetMenu(&m_menu);
    MyString implementation;
    implementation.Assign(masks::ImplementationText());
    // The name is taken once, when the window is made. Opening another database from the menu
    // replaces the motors but leaves this name alone.
    DatabaseFileOfText(implementation.ToUtf8(), m_databaseFileName);
    m_defaultFont.CreateStockObject(DEFAULT_GUI_FONT);
    m_icon = LoadIconW(torvane::TorvaneResourceModule(), MAKEINTRESOURCE(kIcon));
    if (m_icon) SetIcon(m_icon, TRUE);

    // The container and its pages on the page area's rectangle.
    RECT page{};
    if (CWnd* area = GetDlgItem(kTabPlaceholder)) {
        area->GetWindowRect(&page);
        // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
        // client coordinates.
        ScreenToClient(&page);
    }
    if (!m_tabs.Create(this, page, WS_CHILD | WS_VISIBLE | 0x8242, kTabPlaceholder)) return FALSE;
    // Tab reaches the controls of the page shown: the grid, the search
    // page's fields.
    m_tabs.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    m_generatedText.Empty();
    if (!m_gridPage.CreateGrid(WS_CHILD | WS_VISIBLE | WS_TABSTOP, page, &m_tabs, kGridPage)) return FALSE;
    if (!m_plotPage.Create(L"Veltra Servo Motor Editor", WS_CHILD | WS_VISIBLE, page, &m_tabs, kPlotPage)) return FALSE;
    m_searchPage.Create(MyFormViewDialog::IDD, &m_tabs);

    m_gridPage.SetDefFont(&m_defaultFont);
    m_gridPage.SetStatusWindow(&m_status);
    m_gridPage.EnableHints(TRUE);

    m_motorList.SetSortable(TRUE);
    m_motorList.SetGridLines(TRUE, RGB(230, 230, 255));
    m_motorList.SetShowSelAlways(TRUE);
    // The editor works on one selected motor: Refresh and SaveFile ask for the first selected row
    // and look no further.
    m_motorList.SetMultipleSelection(FALSE);
    m_motorList.SetSortCompareFunction(&CGeneralDialog::CompareMotorRows);

    if (GraphPlot* plot = m_plotPage.GetGraphPlot()) plot->SetTitle(MyString(L"Torque vs Speed"));

    m_status.SetTextColor(kNavy, TRUE);
    m_status.SetFontBold(TRUE);
    m_status.SetWindowText(L"");

    // Must come before the pages are inserted, since their titles are translated with the language
    // current at that moment.
    torvane::SelectOpeningLanguage(this);
    LanguageToggle& language = torvane::TorvaneLanguage();
    // The order of insertion fixes the page numbers: Grid 0, Plot 1, Search 2. OnPageChanged,
    // ShowMotor and OpenFile use these numbers directly.
    m_tabs.InsertPage(m_tabs.GetPageCount(), &m_gridPage, language.Translate(L"Grid"));
    m_tabs.InsertPage(m_tabs.GetPageCount(), &m_plotPage, language.Translate(L"Plot"));
    // The editor can open without the search page: if its window was not made, only Grid and Plot
    // are inserted and their numbers stay the same.
    if (m_searchPage.GetSafeHwnd())
        m_tabs.InsertPage(m_tabs.GetPageCount(), &m_searchPage, language.Translate(L"Search"));

    m_database.Load(m_databaseFileName.GetString());
    m_database.FillList(&m_motorList);
    if (m_motorList.GetItemCount() > 0) {
        // Selecting the row notifies OnMotorListChanged, which generates the text and fills grid
        // and plot, so none of this is called here. With an empty database no row is selected and
        // the generated text stays empty.
        SelectRow(0);
        m_motorList.SetFocus();
    }
    m_tabs.SetActivePageIndex(0);
    m_searchPage.FillCriteria(this);

    m_layout.Attach(this);
    torvane::InstallGeneralDialogLayout(m_layout);
    m_layout.RedrawLayout();
    // The container was created on the page area's template rectangle. The layout may just have
    // moved that area, so the container is placed again.
    PlacePages();

    // The owner is set before the grid gets the callback, and both come after the database and
    // layout are ready, because a callback runs Refresh on all of them.
    m_gridCallback.m_owner = this;
    m_gridPage.SetCallback(&m_gridCallback);
    return TRUE;
}

void CGeneralDialog::CopyGeneratedText(MyString& out) const { out.Assign(m_generatedText); }

// Selecting a row that was not selected also triggers MotorSelected through the list's
// notification. The range check lets callers pass -1 for "no selection" or 0 for a list that may
// be empty: nothing changes and FALSE comes back.
BOOL CGeneralDialog::SelectRow(int row) {
    if (row < 0 || row >= m_motorList.GetItemCount()) return FALSE;
    m_motorList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_motorList.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
    return m_motorList.EnsureVisible(row, TRUE);
}

// Looks for the motor in the database first and adds one from the text only when it has no row in
// the list. A negative row from adding is handed on to the caller; otherwise the result is that of
// SelectRow.
int CGeneralDialog::SelectMotorFromText(const MyString& text) {
    if (text.IsEmpty() || MyStringEqualsWide(text, L"empty")) return 1;
    MyMotor* motor = m_database.FindMotorInModelText(text);
    int row = m_database.GetListIndex(motor, &m_motorList);
    if (row < 0) {
        row = m_database.AddMotorFromModelText(&m_motorList, text);
        if (row < 0) return row;
    }
    return SelectRow(row);
}

// Compares addresses only and never reads through the argument, so a pointer kept from before a
// deletion or a database change may be asked about.
bool CGeneralDialog::HoldsMotor(const MyMotor* motor) {
    for (int i = 0; i < m_database.GetMotorCount(); ++i)
        if (m_database.GetMotorAt(i) == motor) return true;
    return false;
}

// Sorting moves rows, so the row is found by its item data, the motor pointer, and not by the
// motor's index in the database.
void CGeneralDialog::ShowMotor(MyMotor* motor) {
    for (int row = 0; row < m_motorList.GetItemCount(); ++row) {
        if (reinterpret_cast<MyMotor*>(m_motorList.GetItemData(row)) != motor) continue;
        SelectRow(row);
        // Switched after the selection, so that the page-change handler fills the grid from the
        // new motor.
        m_tabs.SetActivePageIndex(0);
        return;
    }
}

void CGeneralDialog::SetStatusMessage(int n) {
    m_status.SetWindowText(torvane::TorvaneStatusText(n).c_str());
}

// Dark red goes with a refused, failed or cancelled command, dark green with a completed one.
void CGeneralDialog::ShowStatus(COLORREF color, int n) {
    m_status.SetTextColor(color, TRUE);
    SetStatusMessage(n);
}

// Also writes the motor's name to the status line. A command that selects a row must therefore
// show its own message after SelectRow, or the name replaces it.
void CGeneralDialog::MotorSelected() {
    m_database.GenerateSelectedModel(&m_motorList, m_generatedText);
    m_database.ShowSelectedInGrid(&m_motorList, &m_gridPage);
    m_database.PlotSelected(&m_motorList, &m_plotPage);
    if (MyMotor* motor = m_database.GetSelectedMotor(&m_motorList)) {
        MyString name;
        motor->GetName(name);
        m_status.SetTextColor(kNavy, TRUE);
        m_status.SetWindowText(name.GetString());
    }
}

void CGeneralDialog::OnMotorListChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Moving from row 2 to row 5 notifies for both rows. Only the one that gains the selection is
    // acted on, so the work is not done for the row being left.
    if (reinterpret_cast<NMLISTVIEW*>(header)->uNewState & LVIS_SELECTED) MotorSelected();
}

void CGeneralDialog::OnPageChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    // Grid and plot are filled again on each change, so a page shows edits made while another one
    // was in front.
    switch (m_tabs.GetActivePageIndex()) {
        case 0: m_database.ShowSelectedInGrid(&m_motorList, &m_gridPage); break;
        case 1: m_database.PlotSelected(&m_motorList, &m_plotPage); break;
        case 2: m_searchPage.UpdateControls(); break;
        default: break;
    }
}

// Runs after a grid edit, from the menu and at the end of the file commands. An edit reaches
// m_generatedText only when the motor is selected again or in OnOK.
void CGeneralDialog::Refresh() {
    m_gridPage.OnEditFinish(0, 0, nullptr, nullptr, TRUE);
    const int row = m_motorList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    MyMotor* motor = m_database.GetSelectedMotor(&m_motorList);
    SelectRow(row);
    m_database.ShowSelectedInGrid(&m_motorList, &m_gridPage);
    if (motor) motor->FillListRow(row, &m_motorList);
    Invalidate(TRUE);
}

// The text is generated again to include grid edits made since the selection. It must be finished
// before the ready message goes out, as CopyGeneratedText hands over whatever is stored.
void CGeneralDialog::OnOK() {
    m_database.GenerateSelectedModel(&m_motorList, m_generatedText);
    masks::PostReadyMessage();
    EndDialog(IDOK);
}

// ---- edit commands ----------------------------------------------------------------

void CGeneralDialog::OnAdd() {
    const int row = m_database.AddNewMotor(&m_motorList);
    if (row < 0) {
        ShowStatus(kDarkRed, 1);
        return;
    }
    SelectRow(row);
    ShowStatus(kDarkGreen, 2);
    // Comes after SelectRow, which has put the new motor into the grid.
    m_gridPage.GotoKeyname();
}

void CGeneralDialog::OnCopy() {
    const int row = m_database.CopySelectedMotor(&m_motorList);
    if (row < 0) {
        ShowStatus(kDarkRed, 3);
        return;
    }
    SelectRow(row);
    ShowStatus(kDarkGreen, 4);
    m_gridPage.GotoKeyname();
}

// A result of -2 or -1 is a refusal, each with its own message; any other value is the row to
// select next.
void CGeneralDialog::OnDelete() {
    const int row = m_database.DeleteSelectedMotor(&m_motorList);
    if (row == -2) {
        ShowStatus(kDarkRed, 6);
        return;
    }
    if (row == -1) {
        ShowStatus(kDarkRed, 5);
        return;
    }
    // Once the last motor is deleted there is no row left to select.
    if (m_database.GetMotorCount() > 0) SelectRow(row);
    ShowStatus(kDarkGreen, 7);
}

void CGeneralDialog::OnRefresh() { Refresh(); }

// ---- file commands -----------------------------------------------------------------

void CGeneralDialog::OnOpen() { OpenFile(kModelFilter, L"vm", L"*.vm"); }
void CGeneralDialog::OnSave() { SaveFile(kModelFilter, L"vm", L"*.vm"); }
void CGeneralDialog::OnOpenDatabase() { OpenFile(kOpenDatabaseFilter, L"cse", L"*.csv;*.cse"); }
void CGeneralDialog::OnSaveDatabase() { SaveFile(kSaveDatabaseFilter, L"cse", L"*.cse;*.csv"); }

// The extension of the chosen path picks the branch, not the menu command, so a database chosen in
// the motor file dialog is loaded as a database. Any other extension loads nothing and only
// refreshes.
void CGeneralDialog::OpenFile(const wchar_t* filter, const wchar_t* extension, const wchar_t* fileName) {
    CFileDialog dialog(TRUE, extension, fileName, 0, filter, this);
    if (dialog.DoModal() != IDOK) {
        ShowStatus(kDarkRed, 9);
        return;
    }
    const std::wstring path = dialog.GetPathName().GetString();
    const std::wstring kind = GeneralFileExtension(path);
    if (kind == L"vm") {
        // The file is read before a motor is added for it: a file that
        // cannot be read adds nothing and says so.
        MyString text;
        if (!torvane::LoadModelText(path.c_str(), text)) {
            ShowStatus(kDarkRed, 9);
            Refresh();
            return;
        }
        const int row = m_database.AddNewMotor(&m_motorList);
        MyMotor* motor = m_database.GetMotorAt(row);
        if (!motor) {
            ShowStatus(kDarkRed, 1);
            return;
        }
        // The values are read before the row is selected, because selecting generates the text and
        // the plot from them. The list row was made before the values were known; the closing
        // Refresh rewrites it.
        torvane::ReadValuesFromText(*motor, text);
        SelectRow(row);
        ShowStatus(kDarkGreen, 11);
    } else if (kind == L"cse" || kind == L"csv") {
        // A file that cannot be read (missing, enciphered with another key,
        // changed) leaves the database shown as it was.
        if (!m_database.LoadReplacing(path.c_str())) {
            ShowStatus(kDarkRed, 9);
            Refresh();
            return;
        }
        // The rows carry motor pointers as item data, so the list must be filled again once the
        // motors have been replaced.
        m_database.FillList(&m_motorList);
        // Does nothing when the new database holds no motor.
        SelectRow(0);
        m_tabs.SetActivePageIndex(0);
        ShowStatus(kDarkGreen, 11);
    }
    Refresh();
}

void CGeneralDialog::SaveFile(const wchar_t* filter, const wchar_t* extension, const wchar_t* fileName) {
    CFileDialog dialog(FALSE, extension, fileName, 0, filter, this);
    if (dialog.DoModal() != IDOK) {
        ShowStatus(kDarkRed, 10);
        return;
    }
    const std::wstring path = dialog.GetPathName().GetString();
    const std::wstring kind = GeneralFileExtension(path);
    if (kind == L"vm") {
        if (!m_database.ExportSelectedModel(&m_motorList, path.c_str())) {
            ShowStatus(kDarkRed, 10);
            return;
        }
        // With no row selected the index is -1, which SelectRow turns down.
        SelectRow(m_motorList.GetNextItem(-1, LVNI_SELECTED));
        ShowStatus(kDarkGreen, 12);
    } else if (kind == L"cse" || kind == L"csv") {
        // Both savers report failure as 0, so one test below serves both formats.
        const int written =
            kind == L"cse" ? m_database.SaveEnciphered(path.c_str()) : m_database.SaveText(path.c_str());
        if (!written) {
            ShowStatus(kDarkRed, 10);
            return;
        }
        ShowStatus(kDarkGreen, 12);
    }
    Refresh();
}

// ---- tools and help ----------------------------------------------------------------

void CGeneralDialog::OnOptions() {
    COptionsDialog options(this);
    if (options.DoModal() != IDOK) return;
    LanguageToggle& language = torvane::TorvaneLanguage();
    // The options dialog has already switched the language service. This window, the search page
    // and the page titles each need their own call to follow it.
    language.TranslateWindow(this, IDD);
    if (m_searchPage.GetSafeHwnd()) language.TranslateWindow(&m_searchPage, MyFormViewDialog::IDD);
    TitlePages();
    // Cleared so that no message written before the switch stays on show.
    m_status.SetWindowText(L"");
    Invalidate(TRUE);
}

void CGeneralDialog::TitlePages() {
    LanguageToggle& language = torvane::TorvaneLanguage();
    m_tabs.SetPageTitle(&m_gridPage, language.Translate(L"Grid"));
    m_tabs.SetPageTitle(&m_plotPage, language.Translate(L"Plot"));
    m_tabs.SetPageTitle(&m_searchPage, language.Translate(L"Search"));
}

void CGeneralDialog::OnHelp() {
    // With the folder "/opt/veltra" the result is
    // "/opt/veltra/help/veltra.chm::/tools/servo_motor_editor/introduction.htm"; the part after
    // "::" names the topic inside the help file.
    std::wstring file = torvane::TorvaneApp().InstallationFolder();
    file += L"/help/veltra.chm::/";
    file += kHelpTopic;
    ShellExecuteW(GetSafeHwnd(), L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CGeneralDialog::OnAbout() {
    MyString text;
    text.Format(L"Veltra Servo Motor Editor %ls\n%ls %d\n", CONFIG_DEFAULT_VERSION, CONFIG_DEFAULT_MAKER,
                kGeneralAboutYear);
    ::MessageBox(GetSafeHwnd(), text.GetString(), kMotorEditorCaption, MB_OK);
}

// ---- window messages ---------------------------------------------------------------

void CGeneralDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // Size messages also arrive while the window is being created, before the manager is attached.
    // A minimized window has no useful client area to lay out.
    if (!m_layout.IsAttached() || type == SIZE_MINIMIZED) return;
    // The manager runs after this handler too; the page container must
    // follow the page area it places.
    m_layout.OnSize(cx, cy);
    PlacePages();
}

void CGeneralDialog::PlacePages() {
    CWnd* area = GetDlgItem(kTabPlaceholder);
    // Without the page area or the container's window there is nothing to place.
    if (!area || !m_tabs.GetSafeHwnd()) return;
    RECT page{};
    area->GetWindowRect(&page);
    ScreenToClient(&page);
    m_tabs.MoveWindow(&page, TRUE);
}

void CGeneralDialog::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    // Runs on hiding as well as on showing, so the search page always comes back with only its
    // first row ticked and its lists filled from the current database.
    m_searchPage.FillCriteria(this);
}

void CGeneralDialog::OnNcPaint() {
    CDialog::OnNcPaint();
    // A line in the button face colour along the row above the client area.
    RECT window{};
    RECT client{};
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    CWindowDC dc(this);
    // The window DC starts at the window's top left corner, so screen positions are made relative
    // to it. With the window at (100, 50) and the client area at (108, 100), 600 wide, the line
    // starts at (8, 49) and is 600 by 1. The base call must paint first, or it would cover the
    // line.
    dc.FillSolidRect(client.left - window.left, client.top - window.top - 1, client.right - client.left, 1,
                     GetSysColor(COLOR_BTNFACE));
}

int CALLBACK CGeneralDialog::CompareMotorRows(LPARAM first, LPARAM second, LPARAM sortInfo) {
    const auto* info = reinterpret_cast<const OXGridListSortInfo*>(sortInfo);
    // Without sort information the rows count as equal.
    if (!info || !info->list) return 0;
    auto* motor1 = reinterpret_cast<MyMotor*>(first);
    auto* motor2 = reinterpret_cast<MyMotor*>(second);
    MyParameter* parameter1 = nullptr;
    MyParameter* parameter2 = nullptr;
    // Both motors must have the column, or both parameters stay null and the texts are compared.
    // With 15 and 10 parameters, column 12 is compared as text although the first motor has it.
    if (motor1 && motor2 && info->column >= 0 && info->column < motor1->GetParameterCount() &&
        info->column < motor2->GetParameterCount()) {
        parameter1 = motor1->GetParameterAt(info->column);
        parameter2 = motor2->GetParameterAt(info->column);
    }
    return CompareMotorListRows(*info, first, second, parameter1, parameter2);
}
