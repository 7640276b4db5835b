// The generic exchange of the pages and dialogs generated from settings
// tables.

#include "properties/SettingsPage.h"

#include <cmath>
#include <cwchar>

#include "app/HelpTopics.h"
#include "app/SliderScroll.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/SettingsTable.h"
#include "platform/commctrl.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "xmlrpc/xrlStruct.h"

namespace {

// A null key matches nothing, not even another null, so a row without a key cannot be found by
// FindRow. The comparison is case-sensitive.
bool SameKey(const wchar_t* a, const wchar_t* b) { return a && b && std::wcscmp(a, b) == 0; }

// The number of a serial device name "COMn" (n from 1, letter case
// ignored); 0 for any other name.
int ComPortNumber(const wchar_t* name) {
    // At least one character must follow the prefix, so plain "COM" gives 0 here instead of
    // passing through the digit loop with nothing to read.
    if (!name || std::wcslen(name) < 4 || !platform::StartsWithNoCase(name, L"COM")) return 0;
    // Held in 64 bits so that the limit is tested before anything can overflow: the number is at
    // most 0x7FFFFFFF before it is multiplied by ten. "com12" goes 0, 1, 12.
    long long number = 0;
    for (const wchar_t* c = name + 3; *c; ++c) {
        if (*c < L'0' || *c > L'9') return 0;
        number = number * 10 + (*c - L'0');
        if (number > 0x7FFFFFFF) return 0;
    }
    return static_cast<int>(number);
}

// The first control id the windows' click handler takes: OK and Cancel stay
// with the dialog's own handlers.
constexpr UINT kFirstClickedId = 3;

} // namespace

// ---- SettingsBinding ----

SettingsBinding::SettingsBinding(const SettingsPageLayout& pageLayout) : layout(pageLayout) {
    // Builds four parallel vectors: rows, values, texts and spins share one index, so each row
    // that is kept must push exactly one element onto all of them. The row pointers lead into the
    // layout's table, which therefore has to outlive the binding.
    for (size_t i = 0; i < layout.rowCount; ++i) {
        const SettingsPageRow& row = layout.rows[i];
        // A zero mask on either side means no restriction. With page 2, a row with pages 6 is kept
        // (6 & 2 is 2), while a row with pages 4 is skipped (4 & 2 is 0).
        if (row.pages != 0 && layout.page != 0 && (row.pages & layout.page) == 0) continue;
        rows.push_back(&row);
        values.push_back(row.initial);
        texts.emplace_back(row.initialText ? row.initialText : L"");
        // A row without a spin gets a null pointer as a placeholder, which the other methods test
        // before they use the spin.
        spins.push_back(row.spin && layout.spins ? std::make_unique<CSpinButtonCtrl>() : nullptr);
    }
}

SettingsBinding::~SettingsBinding() = default;

// Linear search that returns the first match, so with duplicate keys the later rows cannot be
// reached by key. The index is valid for values, texts and spins too; -1 means that this page does
// not hold the key.
int SettingsBinding::FindRow(const wchar_t* key) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (SameKey(rows[i]->key, key)) return static_cast<int>(i);
    return -1;
}

// An unknown key gives 0.0, which the caller cannot tell from a stored zero.
double SettingsBinding::GetValue(const wchar_t* key) const {
    const int i = FindRow(key);
    return i < 0 ? 0.0 : values[static_cast<size_t>(i)];
}

// Changes the held value alone, with no range check. A control shows it after the next
// UpdateData(FALSE), and an UpdateData(TRUE) before that overwrites it with what the control
// holds.
bool SettingsBinding::SetValue(const wchar_t* key, double value) {
    const int i = FindRow(key);
    if (i < 0) return false;
    values[static_cast<size_t>(i)] = value;
    return true;
}

// Rows whose key the table does not know keep the value they had, so one page can be filled from
// several tables in turn.
void SettingsBinding::FillFromTable(const SettingsTableBase& table, void* owner) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (const SettingRow* setting = table.FindXmlRow(rows[i]->key)) values[i] = GetSettingNumber(*setting, owner);
}

void SettingsBinding::ApplyToTable(const SettingsTableBase& table, void* owner) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (const SettingRow* setting = table.FindXmlRow(rows[i]->key)) SetSettingNumber(*setting, owner, values[i]);
}

std::wstring SettingsBinding::GetText(const wchar_t* key) const {
    const int i = FindRow(key);
    return i < 0 ? std::wstring() : texts[static_cast<size_t>(i)];
}

bool SettingsBinding::SetText(const wchar_t* key, std::wstring text) {
    const int i = FindRow(key);
    if (i < 0) return false;
    texts[static_cast<size_t>(i)] = std::move(text);
    return true;
}

// Reads the rows that name both a section and an entry. The value already held is passed as the
// default, so the call belongs after the initial values are set.
void SettingsBinding::FillFromProfile(const platform::AppProfile& profile) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsPageRow& row = *rows[i];
        if (!row.profileSection || !row.profileEntry) continue;
        if (row.kind == PageControl::Text) {
            texts[i] = profile.GetProfileString(row.profileSection, row.profileEntry, texts[i].c_str());
        } else {
            // The profile stores the value divided by the scale. With a scale of 1000, a held 5000
            // is offered as the default 5, and an entry of 7 becomes 7000. A scale of zero or less
            // counts as 1, which also avoids a division by zero.
            const int scale = row.profileScale > 0 ? row.profileScale : 1;
            const int current = static_cast<int>(values[i]) / scale;
            values[i] = static_cast<double>(static_cast<int>(profile.GetProfileInt(row.profileSection, row.profileEntry,
                                                                                   current))) *
                        scale;
        }
    }
}

// The inverse of FillFromProfile, with the same scale: a held 7000 with a scale of 1000 is written
// as 7. The division is between integers, so a remainder is dropped.
void SettingsBinding::WriteToProfile(platform::AppProfile& profile) const {
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsPageRow& row = *rows[i];
        if (!row.profileSection || !row.profileEntry) continue;
        if (row.kind == PageControl::Text) {
            profile.WriteProfileString(row.profileSection, row.profileEntry, texts[i].c_str());
        } else {
            const int scale = row.profileScale > 0 ? row.profileScale : 1;
            profile.WriteProfileInt(row.profileSection, row.profileEntry, static_cast<int>(values[i]) / scale);
        }
    }
}

// Goes on after a row that cannot be read, and that row keeps its former value. The result is true
// if every row with a configuration key was read, and so also when there is no such row.
bool SettingsBinding::FillFromConfiguration(xrlStruct& configuration) {
    bool all = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsPageRow& row = *rows[i];
        if (!row.configKey) continue;
        XRL_TYPE type;
        // The type is set by this call, so the tests below look at it only after checking that the
        // member is present.
        const bool present = configuration.GetType(row.configKey, type);
        // Tested before the kind, because a port row is stored as a number or a device name
        // whatever control shows it.
        if (row.comPort) {
            // A device named by its number, or any other device name, kept.
            int number = 0;
            if (present && type == XRL_TYPE_INT && configuration.GetInteger(row.configKey, &number)) {
                values[i] = number;
                texts[i].clear();
            } else if (const wchar_t* name = present && type == XRL_TYPE_STRING ? configuration.GetStringPtr(row.configKey)
                                                                                  : nullptr) {
                // "COM3" gives the value 3 and clears the text. A name that yields 0 is kept as
                // text below while the value stays as it was; WriteToConfiguration then decides
                // between the two.
                if (const int com = ComPortNumber(name)) {
                    values[i] = com;
                    texts[i].clear();
                } else {
                    texts[i] = name;
                }
            } else {
                all = false;
            }
        } else if (row.kind == PageControl::Check) {
            bool flag = false;
            if (present && configuration.GetBoolean(row.configKey, &flag)) values[i] = flag ? 1.0 : 0.0;
            else all = false;
        } else if (row.kind == PageControl::Text) {
            const wchar_t* text = present && type == XRL_TYPE_STRING ? configuration.GetStringPtr(row.configKey) : nullptr;
            if (text) texts[i] = text;
            else all = false;
        } else {
            int number = 0;
            if (present && configuration.GetInteger(row.configKey, &number)) values[i] = number;
            else all = false;
        }
    }
    return all;
}

// Tries the remaining rows even after one has failed and reports the failure at the end. Port rows
// are written as a name, even if they were read as a number.
bool SettingsBinding::WriteToConfiguration(xrlStruct& configuration) const {
    bool all = true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsPageRow& row = *rows[i];
        if (!row.configKey) continue;
        bool set;
        if (row.comPort) {
            // A kept device name stays while the number shown is the initial one.
            const bool kept = !texts[i].empty() && values[i] == row.initial;
            // Once the user has chosen another number it wins over the kept name: a value of 3 is
            // written as "COM3".
            const std::wstring name = kept ? texts[i] : L"COM" + std::to_wstring(static_cast<int>(values[i]));
            set = configuration.SetString(row.configKey, name.c_str());
        } else if (row.kind == PageControl::Check) {
            set = configuration.SetBoolean(row.configKey, values[i] == 1.0);
        } else if (row.kind == PageControl::Text) {
            set = configuration.SetString(row.configKey, texts[i].c_str());
        } else {
            set = configuration.SetInteger(row.configKey, static_cast<int>(values[i]));
        }
        // The row has already been written when this is evaluated, so an earlier failure does not
        // keep later rows from being stored.
        all = set && all;
    }
    return all;
}

// Resets the rows marked for it, in the held data and, if a window is given, in their controls. A
// null window resets the data alone. The enable rules are not applied here; that is left to the
// caller.
void SettingsBinding::RestoreDefaults(CWnd* window) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsPageRow& row = *rows[i];
        if (!row.restores) continue;
        values[i] = row.initial;
        texts[i] = row.initialText ? row.initialText : L"";
        if (!window || !row.control || !window->GetDlgItem(row.control)) continue;
        switch (row.kind) {
        case PageControl::IntegerEdit:
            // The value passes through UINT because the call demands it, and the signed flag turns
            // it back: -5 is shown as -5 and not as a large positive number.
            window->SetDlgItemInt(row.control, static_cast<UINT>(static_cast<int>(values[i])), TRUE);
            break;
        case PageControl::Check:
            // CheckDlgButton sends no BN_CLICKED, so this change does not reach Clicked.
            window->CheckDlgButton(row.control, values[i] != 0.0 ? BST_CHECKED : BST_UNCHECKED);
            break;
        case PageControl::Text:
            window->SetDlgItemText(row.control, texts[i].c_str());
            break;
        // For the other kinds the held value changes here, and the control follows at the next
        // UpdateData(FALSE).
        default:
            break;
        }
    }
}

// Runs in both directions, as the data exchange object says. When reading, a failed conversion or
// range check throws out of this method, so the rows before it are already updated and those after
// it still hold their old values.
void SettingsBinding::Exchange(CDataExchange* dx) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsPageRow& row = *rows[i];
        // The first exchange attaches the spin to its window; later ones find it attached. Opened
        // depends on this having happened.
        if (spins[i]) DDX_Control(dx, row.spin, *spins[i]);
        double& value = values[i];
        switch (row.kind) {
        case PageControl::Edit:
            DDX_Text(dx, row.control, value);
            if (row.ranged) DDV_MinMaxDouble(dx, value, row.lower, row.upper);
            break;
        case PageControl::IntegerEdit: {
            // The control holds a whole number, so the exchange goes through an int. A held 2.7 is
            // shown as 2 and becomes 2 in the held value as well, even when the window is only
            // being filled.
            int whole = static_cast<int>(value);
            DDX_Text(dx, row.control, whole);
            value = whole;
            if (row.ranged) DDV_MinMaxInt(dx, whole, static_cast<int>(row.lower), static_cast<int>(row.upper));
            break;
        }
        case PageControl::Check: {
            int checked = value != 0.0 ? 1 : 0;
            DDX_Check(dx, row.control, checked);
            value = checked != 0 ? 1.0 : 0.0;
            break;
        }
        case PageControl::RadioPair: {
            // The first button of the pair stands for 1 and has index 0, the second stands for 0
            // and has index 1. If neither is chosen, DDX_Radio gives -1, which is stored as 0.
            int chosen = value != 0.0 ? 0 : 1;
            DDX_Radio(dx, row.control, chosen);
            value = chosen == 0 ? 1.0 : 0.0;
            break;
        }
        case PageControl::Slider100:
            // Attaches the slider without moving any value. Opened sets its position and HScroll
            // reads it back.
            DDX_Control(dx, row.control, slider);
            break;
        case PageControl::Text:
            if (row.control) DDX_Text(dx, row.control, texts[i]);
            break;
        case PageControl::Held:
        case PageControl::EnableOnly:
            break;
        }
    }
}

// To be called after the base class's OnInitDialog, whose first exchange attaches the spins and
// the slider. The result tells the caller whether to apply the enable rules now.
bool SettingsBinding::Opened(CWnd& window) {
    if (layout.translate) SimulatorLanguage().TranslateWindow(&window, static_cast<int>(layout.dialog));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Passes over rows without a spin and spins whose window was not attached.
        if (!spins[i] || !spins[i]->m_hWnd) continue;
        spins[i]->SetBuddy(window.GetDlgItem(rows[i]->control));
        if (rows[i]->spinSetsBuddy) {
            // This spin writes its own position into the buddy, so it gets the true limits and the
            // current value.
            spins[i]->SetRange32(static_cast<int>(rows[i]->spinLower), static_cast<int>(rows[i]->spinUpper));
            spins[i]->SetPos32(static_cast<int>(values[i]));
        } else {
            // Here the spin serves as a pair of arrows and not as a counter: from the middle
            // position 10 it can move to 9 or 11, and StepRow takes that as the direction.
            spins[i]->SetRange(9, 11);
            spins[i]->SetPos(10);
        }
    }
    const int sliderRow = RowOfSlider();
    // The row holds a fraction and the slider hundredths, so 0.5 puts the slider at 50.
    if (sliderRow >= 0 && slider.m_hWnd)
        slider.SetPos(static_cast<int>(std::trunc(100.0 * values[static_cast<size_t>(sliderRow)])));
    // The window is read only if the layout asks for the rules at opening. A failed read still
    // lets them run unless the layout demands a good exchange.
    return layout.enableOnOpen && (window.UpdateData(TRUE) || !layout.enableNeedsGoodExchange);
}

bool SettingsBinding::Activated(CWnd& window) {
    return layout.enableOnActivate && (window.UpdateData(TRUE) || !layout.enableNeedsGoodExchange);
}

// Works from the held values and not from the controls, so the window must have been read before.
void SettingsBinding::ApplyEnableRules(CWnd& window) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsPageRow& row = *rows[i];
        // A rule whose governing setting the page does not hold is not used.
        const int governing = row.enabledBy ? FindRow(row.enabledBy) : -1;
        if (governing < 0) continue;
        // An exact comparison: a rule with enabledWhen 1 enables its controls while the governing
        // value is 1 and disables them for any other value.
        const bool enabled = values[static_cast<size_t>(governing)] == static_cast<double>(row.enabledWhen);
        for (int id : {row.control, spins[i] ? row.spin : 0, row.label}) {
            if (id == 0) continue;
            if (CWnd* control = window.GetDlgItem(id)) control->EnableWindow(enabled ? TRUE : FALSE);
        }
    }
}

void SettingsBinding::StepRow(CWnd& window, size_t index, int direction) {
    // Reads the whole window first, so that the step starts from what the user has typed.
    // Otherwise the UpdateData(FALSE) below would overwrite edits not yet read.
    window.UpdateData(TRUE);
    int position = direction;
    SpinStepValue(values[index], position, spins[index].get(), rows[index]->spinLower, rows[index]->spinUpper, 0.0,
                  0.0);
    window.UpdateData(FALSE);
}

// A true result asks the caller to apply the enable rules. Help clicks and clicks on controls that
// govern no row return false without reading the window.
bool SettingsBinding::Clicked(CWnd& window, UINT id) {
    if (layout.helpTopic && static_cast<int>(id) == layout.helpButton) {
        ShowHelpTopic(layout.helpTopic, layout.helpKind);
        return false;
    }
    if (!GovernsARow(static_cast<int>(id))) return false;
    return window.UpdateData(TRUE) || !layout.enableNeedsGoodExchange;
}

void SettingsBinding::SpinDelta(CWnd& window, UINT id, NMHDR* header, LRESULT* result) {
    *result = 0;
    // In such layouts VScroll does the stepping. Reacting here as well would step the value twice
    // for one click.
    if (layout.spinsThroughScroll) return;
    const int row = RowOfSpin(static_cast<int>(id));
    if (row < 0 || !Steps(static_cast<size_t>(row))) return;
    const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
    // Turns the sign of the change into the position code that StepRow takes: a delta of -1 gives
    // 9, a delta of 1 gives 11, and no change gives 10.
    StepRow(window, static_cast<size_t>(row), change->iDelta < 0 ? 9 : change->iDelta > 0 ? 11 : 10);
}

void SettingsBinding::VScroll(CWnd& window, UINT code, UINT position, CScrollBar* bar) {
    // An up-down control reports its new position with SB_THUMBPOSITION and then ends with another
    // code, which is ignored so that one click makes one step.
    if (!layout.spinsThroughScroll || code != SB_THUMBPOSITION || !bar) return;
    const int row = RowOfSpin(bar->GetDlgCtrlID());
    if (row >= 0 && Steps(static_cast<size_t>(row))) StepRow(window, static_cast<size_t>(row), static_cast<int>(position));
}

void SettingsBinding::HScroll(CWnd&, UINT code, UINT position, CScrollBar* bar) {
    const int row = RowOfSlider();
    // The slider's message may belong to another control; the value changes only if the scroll
    // helper accepts it. A position of 37 is then stored as 0.37.
    if (row < 0 || !ScrollSliderOf({&slider}, code, position, bar)) return;
    values[static_cast<size_t>(row)] = slider.GetPos() / 100.0;
}

int SettingsBinding::RowOfSpin(int id) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (spins[i] && rows[i]->spin == id) return static_cast<int>(i);
    return -1;
}

// The binding has a single slider member, so a layout can make use of one slider row; the first
// one counts.
int SettingsBinding::RowOfSlider() const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->kind == PageControl::Slider100) return static_cast<int>(i);
    return -1;
}

// Tells whether a click on this control can change an enable rule. A radio pair has two ids, and a
// click on either button counts.
bool SettingsBinding::GovernsARow(int id) const {
    for (const SettingsPageRow* row : rows) {
        const int governing = row->enabledBy ? FindRow(row->enabledBy) : -1;
        if (governing < 0) continue;
        const SettingsPageRow& by = *rows[static_cast<size_t>(governing)];
        if (by.control == id || (by.kind == PageControl::RadioPair && by.secondRadio == id)) return true;
    }
    return false;
}

// False for a spin that sets its own buddy, since that control already changes the number and a
// step by StepRow would come on top.
bool SettingsBinding::Steps(size_t index) const { return spins[index] && !rows[index]->spinSetsBuddy; }

// ---- CSettingsPage ----

BEGIN_MESSAGE_MAP(CSettingsPage, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstClickedId, 0xFFFF, &CSettingsPage::OnClicked)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 0, 0xFFFF, &CSettingsPage::OnSpinDelta)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSettingsPage::CSettingsPage(const SettingsPageLayout& layout) : CPropertyPage(layout.dialog), binding(layout) {
    // Points the page at the template found by SimulatorDialogTemplate, which has to happen before
    // the sheet creates the page window.
    m_lpDialogTemplate = SimulatorDialogTemplate(layout.dialog);
}

CSettingsPage::~CSettingsPage() = default;

void CSettingsPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    binding.Exchange(dx);
}

BOOL CSettingsPage::OnInitDialog() {
    // The base call runs the first data exchange, and with it attaches the controls that Opened
    // works on.
    CPropertyPage::OnInitDialog();
    if (binding.Opened(*this)) UpdateEnabled();
    return TRUE;
}

BOOL CSettingsPage::OnSetActive() {
    // The base call comes first because it may refill the controls from the held values, which
    // Activated then reads back.
    const BOOL active = CPropertyPage::OnSetActive();
    if (binding.Activated(*this)) UpdateEnabled();
    return active;
}

// Must run before the sheet creates its pages, since the title is taken from the page structure at
// that time. A missing or empty text leaves the title as it was.
void CSettingsPage::TakeTitleFromLanguage() {
    const int dialog = static_cast<int>(binding.GetLayout().dialog);
    const wchar_t* text = SimulatorLanguage().GetWindowString(dialog, dialog);
    if (!text || !*text) return;
    // The page structure keeps only a pointer, so the text is stored in a member that lives as
    // long as the page.
    languageTitle = text;
    m_strCaption = languageTitle.c_str();
    m_psp.pszTitle = languageTitle.c_str();
    m_psp.dwFlags |= PSP_USETITLE;
}

void CSettingsPage::UpdateEnabled() { binding.ApplyEnableRules(*this); }

void CSettingsPage::OnClicked(UINT id) {
    if (binding.Clicked(*this, id)) UpdateEnabled();
}

void CSettingsPage::OnSpinDelta(UINT id, NMHDR* header, LRESULT* result) { binding.SpinDelta(*this, id, header, result); }

void CSettingsPage::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    binding.VScroll(*this, code, position, bar);
    CPropertyPage::OnVScroll(code, position, bar);
}

void CSettingsPage::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    binding.HScroll(*this, code, position, bar);
    CPropertyPage::OnHScroll(code, position, bar);
}

// ---- CSettingsDialog ----

BEGIN_MESSAGE_MAP(CSettingsDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, kFirstClickedId, 0xFFFF, &CSettingsDialog::OnClicked)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, 0, 0xFFFF, &CSettingsDialog::OnSpinDelta)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CSettingsDialog::CSettingsDialog(const SettingsPageLayout& layout, CWnd* parent)
    : CDialog(layout.dialog, parent), binding(layout) {
    m_lpDialogTemplate = SimulatorDialogTemplate(layout.dialog);
}

CSettingsDialog::~CSettingsDialog() = default;

void CSettingsDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    binding.Exchange(dx);
}

// Follows the page's opening order: the base call attaches the controls, then Opened sets them up.
// A dialog has no activation step, so enableOnActivate has no effect here.
BOOL CSettingsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (binding.Opened(*this)) UpdateEnabled();
    return TRUE;
}

void CSettingsDialog::UpdateEnabled() { binding.ApplyEnableRules(*this); }

void CSettingsDialog::OnClicked(UINT id) {
    if (binding.Clicked(*this, id)) UpdateEnabled();
}

void CSettingsDialog::OnSpinDelta(UINT id, NMHDR* header, LRESULT* result) {
    binding.SpinDelta(*this, id, header, result);
}

// The binding sees the message first, then the base class gets it unchanged, as in the page.
void CSettingsDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
    binding.VScroll(*this, code, position, bar);
    CDialog::OnVScroll(code, position, bar);
}

void CSettingsDialog::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    binding.HScroll(*this, code, position, bar);
    CDialog::OnHScroll(code, position, bar);
}
