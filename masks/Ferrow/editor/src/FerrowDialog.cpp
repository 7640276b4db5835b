// The data-from-file editor's template, layout, list and handlers.

#include "ferrow/FerrowDialog.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/PathHelpers.h"
#include "multibody/AdditionalCodeData.h"
#include "multibody/AdditionalCodeDialog.h"
#include "platform/commctrl.h"
#include "platform/commdlg.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace ferrow {

namespace {

using Dialog = CFerrowDialog;
constexpr UINT kNoId = static_cast<UINT>(-1);
constexpr const wchar_t* kCaption = L"Veltra";

// The two radio buttons must stay next to each other in this order, with WS_GROUP on the first:
// DDX_Radio counts from kVariable, so m_kind is 0 for Variable and 1 for Output. The list has no
// sort style, which keeps a row's number equal to its column's index.
const platform::DialogItemTemplate kItems[] = {
    {Dialog::kFileLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 9, 3, 32, 8, L"Filename:"},
    {Dialog::kFileName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 12, 202, 14, L""},
    {Dialog::kBrowse, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 219, 13, 50, 14, L"Browse"},
    {Dialog::kList, nullptr, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0,
     7, 36, 296, 117, L""},
    {Dialog::kNameLabel, L"IDC_STATIC", WC_STATIC, SS_LEFT, 0, 9, 160, 44, 8, L"Veltra Name:"},
    {Dialog::kName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 169, 195, 14, L""},
    {Dialog::kVariable, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 9, 193, 41, 10,
     L"&Variable"},
    {Dialog::kOutput, nullptr, WC_BUTTON, BS_AUTORADIOBUTTON, 0, 54, 193, 39, 10, L"&Output"},
    {Dialog::kAdditionalCode, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 7, 215, 63, 14,
     L"&Additional Code"},
    {Dialog::kExtrapolate, nullptr, WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 7, 237, 157, 10,
     L"Extrapolate outside data"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 253, 228, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 253, 246, 50, 14, L"Cancel"},
};
// Without WS_VISIBLE the window stays hidden after Create, so it can be laid out and filled before
// Open shows it.
const platform::DialogTemplate kTemplate = {
    Dialog::IDD, L"IDD_FERROW_DIALOG", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 0, 310, 265,
    L"Dialog", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kItems)};
const platform::ResourceEntry kFerrowResources[] = {PLATFORM_DIALOG(kTemplate)};
PLATFORM_MODULE_RESOURCES(kFerrowResources);

// The rules that keep the controls placed: (control, edges, type, offset,
// reference); reference 0 is the dialog's client area.
struct Constraint {
    UINT id;
    int sides, type, offset;
    UINT reference;
};
// The bottom controls hang in a chain from Cancel: extrapolate box, code button, radio buttons,
// name field, name label. The list runs from the file name down to that label, so it takes the
// extra height when the dialog grows. Offsets on right and bottom edges are negative because they
// point inwards.
const Constraint kConstraints[] = {
    {Dialog::kFileLabel, OX_LMS_LEFT, OX_LMT_SAME, 5, 0},
    {Dialog::kFileLabel, OX_LMS_TOP, OX_LMT_SAME, 5, 0},
    {Dialog::kFileName, OX_LMS_LEFT, OX_LMT_SAME, 0, Dialog::kFileLabel},
    {Dialog::kFileName, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, Dialog::kBrowse},
    {Dialog::kFileName, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, Dialog::kFileLabel},
    {Dialog::kBrowse, OX_LMS_RIGHT, OX_LMT_SAME, -5, 0},
    {Dialog::kBrowse, OX_LMS_BOTTOM, OX_LMT_SAME, 0, Dialog::kFileName},
    {IDCANCEL, OX_LMS_RIGHT, OX_LMT_SAME, -5, 0},
    {IDCANCEL, OX_LMS_BOTTOM, OX_LMT_SAME, -5, 0},
    {IDOK, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, IDCANCEL},
    {IDOK, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDCANCEL},
    {Dialog::kExtrapolate, OX_LMS_LEFT, OX_LMT_SAME, 5, 0},
    {Dialog::kExtrapolate, OX_LMS_BOTTOM, OX_LMT_SAME, 0, IDCANCEL},
    {Dialog::kAdditionalCode, OX_LMS_LEFT, OX_LMT_SAME, 5, 0},
    {Dialog::kAdditionalCode, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, Dialog::kExtrapolate},
    {Dialog::kVariable, OX_LMS_LEFT, OX_LMT_SAME, 5, 0},
    {Dialog::kVariable, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, Dialog::kAdditionalCode},
    {Dialog::kOutput, OX_LMS_LEFT, OX_LMT_OPPOSITE, 5, Dialog::kVariable},
    {Dialog::kOutput, OX_LMS_BOTTOM, OX_LMT_SAME, 0, Dialog::kVariable},
    {Dialog::kName, OX_LMS_LEFT, OX_LMT_SAME, 5, 0},
    {Dialog::kName, OX_LMS_RIGHT, OX_LMT_POSITION, 75, 0},
    {Dialog::kName, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, Dialog::kVariable},
    {Dialog::kNameLabel, OX_LMS_LEFT, OX_LMT_SAME, 5, 0},
    {Dialog::kNameLabel, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, Dialog::kName},
    {Dialog::kList, OX_LMS_LEFT, OX_LMT_SAME, 5, 0},
    {Dialog::kList, OX_LMS_RIGHT, OX_LMT_SAME, -5, 0},
    {Dialog::kList, OX_LMS_TOP, OX_LMT_OPPOSITE, 5, Dialog::kFileName},
    {Dialog::kList, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -5, Dialog::kNameLabel},
};

// The code dialog as this library shows it: its boxes multi-line with a
// border, horizontal auto-scroll and Enter as a new line, without scroll
// bars; the rest of the editor's template as it is.
const platform::DialogTemplate& AdditionalCodeTemplate() {
    // Built once, on the first call, and kept for the program's life, because the returned
    // template points into the items vector. The items are copied before their styles change, so
    // the base template keeps its own.
    static const struct Form {
        Form() {
            const platform::DialogTemplate& base = CAdditionalCodeDialog::Template();
            items.assign(base.items, base.items + base.itemCount);
            for (platform::DialogItemTemplate& item : items)
                for (int box : CAdditionalCodeDialog::kSectionBoxes)
                    if (item.id == static_cast<UINT>(box))
                        item.style = ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_BORDER | WS_TABSTOP;
            dialog = base;
            dialog.items = items.data();
            dialog.itemCount = items.size();
        }
        std::vector<platform::DialogItemTemplate> items;
        platform::DialogTemplate dialog{};
    } form;
    return form.dialog;
}

const wchar_t* const kReservedWords[] = {L"time", L"sin", L"cos", L"tan", L"equations"};

// ASCII letters only, whatever the locale: an accented letter counts as an invalid character in a
// name.
bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Ties the dialog's lifetime to the editor object handed to the host. The description is only
// pointed to, so it must outlive the editor.
class FerrowMaskEditor final : public masks::MaskEditor {
public:
    explicit FerrowMaskEditor(CFerrowDescription* description) : dialog(description), description(description) {}
    bool Open() override {
        // Create runs OnInitDialog before it returns, so the data file is read, and the question
        // about its location may appear, while the dialog is still hidden.
        if (!dialog.Create(CFerrowDialog::IDD, nullptr)) return false;
        dialog.ShowWindow(SW_SHOW);
        return true;
    }
    HWND Window() const override { return dialog.GetSafeHwnd(); }
    int SelectFromText(const MyString&) override { return 0; }
    // The text comes from the description and not from the controls, so a name still being typed
    // is missing until CheckRow has stored it. With no description the text comes back empty.
    void CopyGeneratedText(MyString& text) override {
        text.Empty();
        if (description) description->WriteImplementationText(text);
    }

private:
    CFerrowDialog dialog;
    CFerrowDescription* description;
};

}  // namespace

std::unique_ptr<masks::MaskEditor> MakeFerrowMaskEditor(CFerrowDescription* description) {
    return std::make_unique<FerrowMaskEditor>(description);
}

// The name field has no entry here: what is typed in it is stored by the next CheckRow, which a
// list click, a radio button or OK brings about.
BEGIN_MESSAGE_MAP(CFerrowDialog, CDialog)
    ON_BN_CLICKED(CFerrowDialog::kBrowse, &CFerrowDialog::OnBrowse)
    ON_BN_CLICKED(IDOK, &CFerrowDialog::OnOkButton)
    ON_BN_CLICKED(CFerrowDialog::kAdditionalCode, &CFerrowDialog::OnAdditionalCode)
    ON_BN_CLICKED(CFerrowDialog::kVariable, &CFerrowDialog::OnKindChanged)
    ON_BN_CLICKED(CFerrowDialog::kOutput, &CFerrowDialog::OnKindChanged)
    ON_NOTIFY(NM_CLICK, CFerrowDialog::kList, &CFerrowDialog::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CFerrowDialog::kList, &CFerrowDialog::OnListItemChanged)
END_MESSAGE_MAP()

CFerrowDialog::CFerrowDialog(CFerrowDescription* description, CWnd* parent)
    : CDialog(IDD, parent), m_description(description) {
    m_lpDialogTemplate = &kTemplate;
}

// UpdateData(TRUE) runs this to read the controls into the members, UpdateData(FALSE) to write
// them back. The first run also binds m_list to its window, so the list can't be used before then.
void CFerrowDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, kFileName, m_fileName);
    DDX_Control(dx, kList, m_list);
    DDX_Radio(dx, kVariable, m_kind);
    DDX_Text(dx, kName, m_name);
    DDX_Check(dx, kExtrapolate, m_extrapolate);
}

// Reports the first fault met, in the order empty, first character, other characters, reserved
// word. For example, "2a" fails on its first character, "a\b" passes as a variable but not as an
// output, "sin" is reserved and "sin1" passes.
MyString CFerrowDialog::NameFault(const MyString& name, bool variable) {
    MyString fault;
    const int length = name.GetLength();
    if (length == 0) {
        fault.AssignWide(L"Invalid Name: Name is empty");
        return fault;
    }
    const wchar_t first = name.GetAt(0);
    if (!IsLetter(first) && first != L'_') {
        fault.AssignWide(L"Invalid Name: Name must start with normal character ([a..z, A..Z])");
        return fault;
    }
    // Starts at 1 because the first character has passed the stricter test above; so a backslash
    // can't lead even a variable's name.
    for (int i = 1; i < length; ++i) {
        const wchar_t c = name.GetAt(i);
        if (IsLetter(c) || IsDigit(c) || c == L'_' || (c == L'\\' && variable)) continue;
        fault.AssignWide(L"Invalid Name: Name contains invalid character ");
        fault.AppendChar(c);
        return fault;
    }
    for (const wchar_t* word : kReservedWords) {
        if (name.CompareWide(word) != 0) continue;
        fault.Format(L"\"%s\" is a reserved word", name.Text());
        return fault;
    }
    return fault;
}

BOOL CFerrowDialog::OnInitDialog() {
    // The base call comes first: its data exchange attaches m_list, which the set-up below needs.
    CDialog::OnInitDialog();
    if (m_busy) return TRUE;
    // Setting up the list can send notifications to the handlers below; they return at once while
    // m_busy is set.
    m_busy = 1;

    m_layout.Attach(this);
    for (const Constraint& c : kConstraints) m_layout.SetConstraint(c.id, c.sides, c.type, c.offset, c.reference);
    m_layout.RedrawLayout();

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 160);
    m_list.InsertColumn(1, L"Veltra Name", LVCFMT_LEFT, 160);
    m_list.InsertColumn(2, L"Variable/Output", LVCFMT_LEFT, 100);

    m_description->ParseImplementationText();

    MyString found;
    // A result of 0 keeps the stored name, and 2 means the file turned up somewhere other than the
    // stored place. Any other result takes the found path as it is.
    const int where = m_description->ResolveDataFile(found, 1);
    MyString name(found);
    if (where == 0) {
        // Found nowhere: the stored name stays (not the bare name the search
        // ended with), so that OK does not rewrite it.
        name.Assign(m_description->dataFileName);
    } else if (where == 2) {
        MyString stored;
        // The user is asked only when the stored path is absolute. If it is D:\old\run.csv and the
        // file was found as C:\new\run.csv, Yes takes the second and any other answer keeps the
        // first. A stored path that isn't absolute gives way to the found one without a question.
        m_description->ResolveDataFile(stored, 0);
        // A path with a single quote would end the generated file name text.
        if (found.FindChar(L'\'') >= 0) {
            name.Assign(stored);
        } else if (IsAbsolutePath(stored.Text())) {
            MyString question;
            question.Format(
                L"Data file not found at given location:\n\n\"%s\"\n\n\tShould the following file\n\n\"%s\"\n\n be used "
                L"instead?",
                stored.Text(), found.Text());
            if (MessageBox(question.Text(), L"Datafile question", MB_YESNO) != IDYES) name.Assign(stored);
        }
    }
    m_fileName = name.Text();

    // Must be cleared before RefreshList, which does nothing while the flag is set.
    m_busy = 0;
    RefreshList(true);
    return TRUE;
}

// Carries the description's values to the controls, the opposite way to CheckRow. Callers that
// pass false run CheckRow first, since this overwrites the name and kind fields.
void CFerrowDialog::RefreshList(bool reread) {
    if (m_busy) return;
    m_busy = 1;
    // Read before DeleteAllItems drops the selection, so the row number survives a change of file.
    // With row 4 selected, a new file of 6 columns keeps row 4, while one of 3 columns falls back
    // to row 0.
    m_current = m_list.GetNextItem(-1, LVNI_SELECTED);
    const MyArray<tableEntry*>& columns = m_description->columns;
    if (reread) {
        // columns is a reference, so the loops below see whatever list this call leaves in the
        // description.
        m_description->ReadDataFile(MyString(static_cast<LPCWSTR>(m_fileName)));
        m_list.DeleteAllItems();
        for (int i = 0; i < columns.GetCount(); ++i) {
            const int row = m_list.InsertItem(i, columns[i]->columnName.Text());
            m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
        }
    }
    const int rows = m_list.GetItemCount();
    // Row and column index are the same number here and in the handlers; the double limit keeps
    // both in range should the counts differ.
    for (int row = 0; row < rows && row < columns.GetCount(); ++row) {
        const tableEntry& entry = *columns[row];
        m_list.SetItemText(row, 1, entry.modelName.Text());
        m_list.SetItemText(row, 2, entry.isVariable ? L"Variable" : L"Output");
        m_list.SetCheck(row, entry.used ? TRUE : FALSE);
    }
    if (m_current >= rows || (m_current < 0 && rows > 0)) m_current = 0;
    // Comes after the line above, which turns an old selection into 0 even when the list is now
    // empty; -1 then disables the name and kind fields.
    if (rows == 0) m_current = -1;
    m_extrapolate = m_description->extrapolate;
    const BOOL current = m_current >= 0 && m_current < columns.GetCount();
    if (CWnd* field = GetDlgItem(kName)) {
        field->ShowWindow(SW_SHOW);
        field->EnableWindow(current);
    }
    for (int id : {kVariable, kOutput})
        if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(current);
    if (current) {
        const tableEntry& entry = *columns[m_current];
        m_name = entry.modelName.Text();
        m_kind = entry.isVariable ? 0 : 1;
        m_list.SetItemState(m_current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        m_name = L"";
        m_kind = 0;
    }
    m_busy = 0;
    // Last, once the members hold the current row's values; it also puts m_fileName into its
    // field.
    UpdateData(FALSE);
}

// The values are stored before the name is judged, so a refused name, the ticks and the
// extrapolation are in the description even when this returns false; the result only stops the
// caller from going on. It also returns false, without a message, when busy or when the fields
// can't be read.
bool CFerrowDialog::CheckRow() {
    if (m_busy || !UpdateData(TRUE)) return false;
    m_busy = 1;
    MyArray<tableEntry*>& columns = m_description->columns;
    // Uses m_current, not the list's selection, which a click may have moved already. If the
    // fields show row 2 and the user clicks row 5, the text still goes to row 2; RefreshList then
    // makes row 5 current.
    if (m_current >= 0 && m_current < columns.GetCount()) {
        tableEntry& entry = *columns[m_current];
        // -1 means neither radio button is set; the column then keeps its kind.
        if (m_kind != -1) entry.isVariable = m_kind == 0 ? 1 : 0;
        entry.modelName.AssignWide(static_cast<LPCWSTR>(m_name));
        // Trimmed before the test, so blanks around a name do no harm and a name of blanks alone
        // is refused as empty.
        entry.modelName.Trim();
        m_message = NameFault(entry.modelName, entry.isVariable == 1);
    }
    const int rows = m_list.GetItemCount();
    for (int row = 0; row < rows && row < columns.GetCount(); ++row) columns[row]->used = m_list.GetCheck(row) ? 1 : 0;
    m_description->extrapolate = m_extrapolate;
    m_busy = 0;
    if (m_message.IsEmpty()) return true;
    MessageBox(m_message.Text(), kCaption, MB_OK | MB_ICONERROR);
    // Emptied because m_message outlives the call: with no current row nothing assigns it, and an
    // old message would make the next check fail.
    m_message.Empty();
    return false;
}

// CheckRow judges the current row only; this covers the other ticked ones, up to the first fault.
// With ticked names a, b, a the third is refused as in use, while an unticked a is passed over.
// Names that differ in case count as different.
bool CFerrowDialog::CheckUsedNames() {
    const MyArray<tableEntry*>& columns = m_description->columns;
    MyString fault;
    // The names of the ticked rows before, looked up instead of compared
    // with each (a file of 10 000 columns).
    std::unordered_set<std::wstring> earlier;
    for (int i = 0; i < columns.GetCount() && fault.IsEmpty(); ++i) {
        const tableEntry& entry = *columns[i];
        if (entry.used != 1) continue;
        fault = NameFault(entry.modelName, entry.isVariable == 1);
        if (!fault.IsEmpty()) break;
        // emplace reports false in second when the name is already in the set, so one lookup both
        // tests and records it.
        if (!earlier.emplace(entry.modelName.Text()).second)
            fault.Format(L"The name \"%s\" is already in use", entry.modelName.Text());
    }
    if (fault.IsEmpty()) return true;
    MessageBox(fault.Text(), kCaption, MB_OK | MB_ICONERROR);
    return false;
}

void CFerrowDialog::OnOkButton() {
    // CheckRow must run first: it stores the name and ticks that CheckUsedNames reads. If it
    // fails, the second check is skipped, so the user gets one message box at a time.
    if (!CheckRow() || !CheckUsedNames()) return;
    // For a modeless dialog this hides the window without destroying it, and the message is posted
    // only afterwards.
    CDialog::OnOK();
    masks::PostReadyMessage();
}

void CFerrowDialog::OnAdditionalCode() {
    CFerrowDescription& d = *m_description;
    AdditionalCodeData record(d.additionalVariables, d.additionalParameters, d.additionalInitialCode,
                              d.additionalCode, d.additionalFinalCode, d.ports);
    CAdditionalCodeDialog dialog(&record, this);
    dialog.m_lpDialogTemplate = &AdditionalCodeTemplate();
    dialog.look.duplicateNameCaption = L"Gyrant Toolbox";
    dialog.look.translate = false;
    dialog.look.icon = 0;
    if (dialog.DoModal() != IDOK) return;
    d.additionalVariables.Assign(record.variables);
    d.additionalParameters.Assign(record.parameters);
    d.additionalInitialCode.Assign(record.initialCode);
    d.additionalCode.Assign(record.normalCode);
    d.additionalFinalCode.Assign(record.finalCode);
    // The old ports go only once the user has accepted. Each new one is a separate heap copy, so
    // the description keeps no pointer into record, which ends with this function.
    d.DeletePorts();
    for (int i = 0; i < record.ports.GetCount(); ++i) {
        auto* port = new ExternalPort();
        port->Assign(*record.ports[i]);
        d.AddPort(port);
    }
}

// The kind takes part in the name check: switching a variable called a\b to Output brings up the
// invalid character message, and the list isn't refreshed.
void CFerrowDialog::OnKindChanged() {
    if (m_busy || !UpdateData(TRUE)) return;
    const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (selected >= 0 && selected < m_description->columns.GetCount())
        m_description->columns[selected]->isVariable = m_kind == 0 ? 1 : 0;
    if (CheckRow()) RefreshList(false);
}

void CFerrowDialog::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_busy) return;
    // After a refused name the refresh is skipped, so the rejected text stays in the field and
    // m_current stays on its row.
    if (CheckRow()) RefreshList(false);
}

void CFerrowDialog::OnListItemChanged(NMHDR* notify, LRESULT* result) {
    *result = 0;
    if (m_busy) return;
    // SetCheck below sends this same notification again; the flag stops the handler from
    // re-entering itself.
    m_busy = 1;
    MyArray<tableEntry*>& columns = m_description->columns;
    const int rows = m_list.GetItemCount();
    // While the counts differ, a row can't be matched to a column, so no tick is stored.
    if (rows == columns.GetCount()) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
        if (change && change->iItem >= 0 && change->iItem < rows)
            columns[change->iItem]->used = m_list.GetCheck(change->iItem) ? 1 : 0;
        for (int row = 0; row < rows; ++row) m_list.SetCheck(row, columns[row]->used ? TRUE : FALSE);
    }
    m_busy = 0;
}

// Cancelling, or choosing a path that is refused, leaves the file name, the columns and the list
// as they were.
void CFerrowDialog::OnBrowse() {
    CFileDialog dialog(TRUE, L"*.n;*.dat;*.csv", static_cast<LPCWSTR>(m_fileName),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"Veltra Data Files (*.n, *.dat, *.csv)|*.n;*.dat;*.csv|All Files (*.*)|*.*||", this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    const std::wstring chosen(static_cast<LPCWSTR>(path));
    // The path becomes the generated text's quoted file name, which a single
    // quote would end early.
    if (chosen.find(L'\'') != std::wstring::npos) {
        MyString refusal;
        refusal.Format(L"The data file \"%s\" cannot be used: its path holds a single quote (').", chosen.c_str());
        MessageBox(refusal.Text(), kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    // Set before the refresh, which reads the data file from m_fileName and then shows the path in
    // its field.
    m_fileName = path;
    RefreshList(true);
}

}  // namespace ferrow
