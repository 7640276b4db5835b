// The motor editor's search page.

#include "torvane/MyFormViewDialog.h"

#include "platform/winapi.h"
#include "torvane/GeneralDialog.h"
#include "torvane/MyMotor.h"
#include "torvane/MyMotorManagement.h"
#include "torvane/TorvaneApp.h"

BEGIN_MESSAGE_MAP(MyFormViewDialog, CDialog)
    ON_BN_CLICKED(1018, &MyFormViewDialog::OnCriterionClicked)
    ON_BN_CLICKED(1019, &MyFormViewDialog::OnCriterionClicked)
    ON_BN_CLICKED(1028, &MyFormViewDialog::OnCriterionClicked)
    ON_BN_CLICKED(1036, &MyFormViewDialog::OnCriterionClicked)
    ON_BN_CLICKED(MyFormViewDialog::kFindNow, &MyFormViewDialog::FindNow)
    ON_BN_CLICKED(MyFormViewDialog::kFindIcon, &MyFormViewDialog::FindNow)
    ON_BN_CLICKED(MyFormViewDialog::kShowSelected, &MyFormViewDialog::ShowSelectedMotor)
    ON_NOTIFY(LVN_ITEMCHANGED, MyFormViewDialog::kResults, &MyFormViewDialog::OnResultChanged)
    ON_NOTIFY(NM_DBLCLK, MyFormViewDialog::kResults, &MyFormViewDialog::OnResultDoubleClick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

MyFormViewDialog::MyFormViewDialog() : CDialog(IDD, nullptr) {}

MyFormViewDialog::~MyFormViewDialog() {
    m_layout.Detach();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

void MyFormViewDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kResults, m_results);
    DDX_Control(dx, kFindIcon, m_findIconButton);
    for (int i = 0; i < 4; ++i) {
        DDX_Control(dx, kRows[i].list, m_lists[i]);
        DDX_Check(dx, kRows[i].check, m_useCriterion[i]);
    }
}

BOOL MyFormViewDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_findIcon = LoadIconW(torvane::TorvaneResourceModule(), MAKEINTRESOURCE(kFindIconResource));
    if (m_findIcon) m_findIconButton.SetIcon(m_findIcon);

    m_results.SetSortable(TRUE);
    m_results.SetGridLines(TRUE, RGB(230, 230, 255));
    m_results.SetShowSelAlways(TRUE);
    m_results.SetMultipleSelection(FALSE);
    m_results.SetSortCompareFunction(&MyFormViewDialog::CompareResultRows);

    m_layout.Attach(this);
    m_layout.SetConstraint(kResults, OX_LMS_TOP, OX_LMT_OPPOSITE, 20, kFindNow);
    m_layout.SetConstraint(kResults, OX_LMS_LEFT, OX_LMT_SAME, 10);
    m_layout.SetConstraint(kResults, OX_LMS_RIGHT, OX_LMT_SAME, -10);
    m_layout.SetConstraint(kResults, OX_LMS_BOTTOM, OX_LMT_SAME, -40);
    m_layout.RedrawLayout();
    return TRUE;
}

void MyFormViewDialog::OnDestroy() {
    if (m_findIcon) DestroyIcon(m_findIcon);
    m_findIcon = nullptr;
    CDialog::OnDestroy();
}

CGeneralDialog* MyFormViewDialog::Editor() {
    CWnd* container = GetParent();
    return container ? dynamic_cast<CGeneralDialog*>(container->GetParent()) : nullptr;
}

void MyFormViewDialog::ReadChecks() {
    for (int i = 0; i < 4; ++i) m_useCriterion[i] = IsDlgButtonChecked(kRows[i].check) == BST_CHECKED ? 1 : 0;
}

void MyFormViewDialog::FillCriteria(CGeneralDialog* editor) {
    if (!m_hWnd) return;
    m_useCriterion[0] = 1;
    m_useCriterion[1] = m_useCriterion[2] = m_useCriterion[3] = 0;
    for (CComboBox& list : m_lists) list.ResetContent();
    m_columnNames.clear();
    if (editor) {
        MyArray<MyString*> names;
        MyArray<MyString*> descriptions;
        editor->Database().GetSearchColumns(names, descriptions);
        for (int k = 0; k < names.GetCount(); ++k) {
            m_columnNames.push_back(names[k]->GetString());
            for (CComboBox& list : m_lists) {
                const int entry = list.AddString(descriptions[k]->GetString());
                if (entry >= 0) list.SetItemData(entry, static_cast<DWORD_PTR>(k));
            }
        }
    }
    for (int i = 0; i < 4; ++i) CheckDlgButton(kRows[i].check, m_useCriterion[i] ? BST_CHECKED : BST_UNCHECKED);
    // The rows' controls follow the ticks at once, so that a ticked row
    // never hides its list.
    UpdateControls();
}

void MyFormViewDialog::UpdateControls() {
    if (!m_hWnd) return;
    ReadChecks();
    bool anyTicked = false;
    for (int i = 0; i < 4; ++i) {
        const int show = m_useCriterion[i] ? SW_SHOW : SW_HIDE;
        anyTicked = anyTicked || m_useCriterion[i];
        for (int id : {kRows[i].list, kRows[i].lower, kRows[i].upper})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show);
    }
    if (CWnd* find = GetDlgItem(kFindNow)) find->EnableWindow(anyTicked);
    for (int id : {kBetweenLabel, kAndLabel})
        if (CWnd* label = GetDlgItem(id)) label->ShowWindow(anyTicked ? SW_SHOW : SW_HIDE);
    if (CWnd* show = GetDlgItem(kShowSelected)) show->EnableWindow(m_results.GetNextItem(-1, LVNI_SELECTED) >= 0);
}

void MyFormViewDialog::FindNow() {
    CGeneralDialog* editor = Editor();
    if (!editor) return;
    ReadChecks();
    MyArray<MyString*> names;
    MyArray<MyString*> lowers;
    MyArray<MyString*> uppers;
    for (int i = 0; i < 4; ++i) {
        if (!m_useCriterion[i]) continue;
        const int chosen = m_lists[i].GetCurSel();
        if (chosen < 0) continue;
        const size_t column = static_cast<size_t>(m_lists[i].GetItemData(chosen));
        if (column >= m_columnNames.size() || m_columnNames[column].empty()) continue;
        CString lower;
        CString upper;
        GetDlgItemText(kRows[i].lower, lower);
        GetDlgItemText(kRows[i].upper, upper);
        names.Add(new MyString(m_columnNames[column].c_str()));
        lowers.Add(new MyString(lower.GetString()));
        uppers.Add(new MyString(upper.GetString()));
    }
    MyArray<MyMotor*> found;
    editor->Database().FindMatchingMotors(names, lowers, uppers, found);

    m_results.DeleteAllItems();
    for (int i = 0; i < 5 && m_results.DeleteColumn(0); ++i) {
    }
    m_results.InsertColumn(0, L"Name", LVCFMT_LEFT);
    for (int i = 0; i < names.GetCount(); ++i) m_results.InsertColumn(i + 1, names[i]->GetString(), LVCFMT_LEFT);
    MyString text;
    for (int k = 0; k < found.GetCount(); ++k) {
        found[k]->GetName(text);
        const int row = m_results.InsertItem(k, text.GetString());
        m_results.SetItemData(row, reinterpret_cast<DWORD_PTR>(found[k]));
        for (int i = 0; i < names.GetCount(); ++i) {
            found[k]->GetValueText(names[i]->GetString(), text);
            m_results.SetItemText(row, i + 1, text.GetString());
        }
    }
    for (int i = 0; i <= names.GetCount(); ++i) m_results.SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
    names.DeleteAll();
    lowers.DeleteAll();
    uppers.DeleteAll();
    UpdateControls();
}

void MyFormViewDialog::ShowSelectedMotor() {
    const int row = m_results.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    auto* motor = reinterpret_cast<MyMotor*>(m_results.GetItemData(row));
    CGeneralDialog* editor = Editor();
    if (motor && editor) editor->ShowMotor(motor);
}

void MyFormViewDialog::OnCriterionClicked() { UpdateControls(); }

void MyFormViewDialog::OnResultChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (reinterpret_cast<NMLISTVIEW*>(header)->uNewState & LVIS_SELECTED) UpdateControls();
}

void MyFormViewDialog::OnResultDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    ShowSelectedMotor();
}

int CALLBACK MyFormViewDialog::CompareResultRows(LPARAM first, LPARAM second, LPARAM sortInfo) {
    const auto* info = reinterpret_cast<const OXGridListSortInfo*>(sortInfo);
    if (!info || !info->list) return 0;
    auto* motor1 = reinterpret_cast<MyMotor*>(first);
    auto* motor2 = reinterpret_cast<MyMotor*>(second);
    // The results of an earlier search may name motors deleted since; only
    // motors still in the editor's database are asked for values.
    auto* page = dynamic_cast<MyFormViewDialog*>(info->list->GetParent());
    CGeneralDialog* editor = page ? page->Editor() : nullptr;
    MyParameter* parameter1 = nullptr;
    MyParameter* parameter2 = nullptr;
    if (motor1 && motor2 && editor && editor->HoldsMotor(motor1) && editor->HoldsMotor(motor2)) {
        LVCOLUMNW column{};
        wchar_t heading[256] = {};
        column.mask = LVCF_TEXT;
        column.pszText = heading;
        column.cchTextMax = 256;
        info->list->GetColumn(info->column, &column);
        parameter1 = motor1->FindParameter(heading);
        parameter2 = motor2->FindParameter(heading);
    }
    return CompareMotorListRows(*info, first, second, parameter1, parameter2);
}
