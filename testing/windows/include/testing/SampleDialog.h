// The sample dialog of the tests: one control of each common kind, data
// exchange of every kind, and a message map with notifications.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/listctrl.h"
#include "platform/treectrl.h"

enum SampleIds {
    IDD_SAMPLE = 500,
    IDC_NAME_STATIC = 1000,
    IDC_NAME_EDIT,
    IDC_COUNT_EDIT,
    IDC_SIZE_EDIT,
    IDC_VALUE_EDIT,
    IDC_SCALE_EDIT,
    IDC_LONG_EDIT,
    IDC_LABEL_EDIT,
    IDC_ACTIVE_CHECK = 1010,
    IDC_ONCE_RADIO,
    IDC_ALWAYS_RADIO,
    IDC_NEVER_RADIO,
    IDC_WHEN_GROUP,
    IDC_CONDITION_COMBO = 1020,
    IDC_UNIT_COMBO,
    IDC_CHOICE_LIST,
    IDC_ITEMS_LIST = 1030,
    IDC_TREE,
    IDC_SKIP_EDIT,
    IDC_SKIP_SPIN,
    IDC_SLIDER,
    IDC_PROGRESS,
    IDC_TABS,
    IDC_HIDDEN_BUTTON,
    IDC_ADD_BUTTON,
};

// A string class of the shape of the system's own wide string.
class TextLike {
public:
    const wchar_t* GetString() const { return text_.c_str(); }
    void AssignWide(const wchar_t* text) { text_ = text ? text : L""; }

private:
    std::wstring text_;
};

class CSampleDialog : public CDialog {
public:
    explicit CSampleDialog(CWnd* parent = nullptr) : CDialog(IDD_SAMPLE, parent) {}

    // Members exchanged with the controls.
    CString m_name = L"first";
    int m_count = 3;
    UINT m_size = 7;
    double m_value = 0.1;
    float m_scale = 1.5f;
    LONG m_long = -12;
    TextLike m_label;
    int m_active = 1;
    int m_when = 1;
    int m_condition = 2;
    CString m_unit = L"mm";
    int m_choice = 0;
    CListCtrl m_list;
    CTreeCtrl m_tree;
    CSpinButtonCtrl m_spin;

    // What the handlers saw.
    std::vector<std::wstring> log;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnAdd();
    void OnActive();
    void OnWhen(UINT id);
    void OnNameKillFocus();
    void OnConditionChange();
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnSpin(NMHDR* header, LRESULT* result);
    void OnTabChange(NMHDR* header, LRESULT* result);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnCommandFromMenu(UINT id);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
