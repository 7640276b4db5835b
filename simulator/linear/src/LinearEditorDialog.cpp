// The parts the three editors of a linear system model share.
#include "linear/LinearEditorDialog.h"

#include <cfloat>
#include <cmath>
#include <cwctype>

#include "app/HelpTopics.h"
#include "app/SpinStepValue.h"
#include "base/SimulatorLanguage.h"
#include "linear/LinearSystemModel.h"
#include "platform/format.h"
#include "platform/winapi.h"

// Holds the controls that the linear system editors have in common: the discrete check box, the
// sample time and the dead time, each with a spin button. StoreTimes fills the members,
// ExchangeTimes moves them to and from the controls, and the handlers below keep members, edits
// and enabled state in step. RunApplySequence writes the edited values to the model in a fixed
// order and posts the notification set beforehand. Discard ends an editor from whichever thread
// asks for it, directly or by a posted message.
BEGIN_MESSAGE_MAP(CLinearEditorDialog, CDialog)
    ON_BN_CLICKED(CLinearEditorDialog::kDiscreteCheck, &CLinearEditorDialog::OnDiscreteClicked)
    ON_BN_CLICKED(CLinearEditorDialog::kHelpButton, &CLinearEditorDialog::OnHelp)
    ON_NOTIFY(UDN_DELTAPOS, CLinearEditorDialog::kDeadTimeSpin, &CLinearEditorDialog::OnDeadTimeSpin)
    ON_NOTIFY(UDN_DELTAPOS, CLinearEditorDialog::kSampleTimeSpin, &CLinearEditorDialog::OnSampleTimeSpin)
    ON_MESSAGE(WM_APP + 0x137, &CLinearEditorDialog::OnDiscardEditor)
END_MESSAGE_MAP()

CString EditorNumber(double value) { return CString(platform::FormatW(L"%.15lg", value).c_str()); }

// Writes value only on success, so a refused text leaves the caller's number as it was. Blank text
// is refused too, because no character is consumed.
bool ReadEditorNumber(const wchar_t* text, double& value) {
    if (!text) return false;
    while (*text && std::iswspace(*text)) ++text;
    const wchar_t* end = text;
    const double read = platform::StrToDouble(text, &end);
    // "nan", "inf" and a value beyond the doubles read as numbers that no
    // system takes: refused here, before an apply resets the system.
    if (end == text || !std::isfinite(read)) return false;
    value = read;
    return true;
}

// The constructing thread is remembered as the owner of the window, and Discard compares against
// it. The editor must therefore be constructed on the same thread that creates its window.
CLinearEditorDialog::CLinearEditorDialog(UINT templateId, LinearSystemModel* owner, CWnd* parent)
    : CDialog(templateId, parent), owner(owner), openerThread(::GetCurrentThreadId()) {}

void CLinearEditorDialog::SetNotification(HWND window, UINT message) {
    notifyWindow = window;
    notifyMessage = message;
}

void CLinearEditorDialog::StoreTimes(int readOnlyFlag, int discreteFlag, double sampleTimeValue,
                                     double deadTimeValue) {
    // A read-only editor shows a continuous system with both times 0, whatever values are passed
    // in.
    readOnly = readOnlyFlag;
    if (readOnly) {
        discrete = 0;
        sampleTime = 0.0;
        deadTime = 0.0;
        return;
    }
    discrete = discreteFlag;
    deadTime = deadTimeValue;
    // A sample time of -1 is shown as 0; other values pass unchanged.
    sampleTime = sampleTimeValue == -1.0 ? 0.0 : sampleTimeValue;
}

void CLinearEditorDialog::ExchangeTimes(CDataExchange* dx) {
    DDX_Control(dx, kDeadTimeSpin, deadTimeSpin);
    DDX_Control(dx, kSampleTimeSpin, sampleTimeSpin);
    // The check box is exchanged before the two edits. A text that is no number ends the MFC
    // exchange early, and discrete is already up to date by then.
    DDX_Check(dx, kDiscreteCheck, discrete);
    DDX_Text(dx, kSampleTimeEdit, sampleTime);
    DDX_Text(dx, kDeadTimeEdit, deadTime);
}

void CLinearEditorDialog::InitTimeSpins() {
    // The spin members must be attached to their controls by ExchangeTimes before this runs.
    deadTimeSpin.SetBuddy(GetDlgItem(kDeadTimeEdit));
    sampleTimeSpin.SetBuddy(GetDlgItem(kSampleTimeEdit));
    for (CSpinButtonCtrl* spin : {&deadTimeSpin, &sampleTimeSpin}) {
        // Three positions are enough: 10 is the rest position, 9 stands for a step down and 11 for
        // a step up, as StepTime encodes them.
        spin->SetRange(9, 11);
        spin->SetPos(10);
    }
}

void CLinearEditorDialog::EnableTimeFields() {
    for (int id : {kSampleTimeEdit, kSampleTimeSpin}) {
        // The sample time is open only for a discrete system and the dead time only for a
        // continuous one, so the two groups are not enabled together.
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(discrete == 1);
    }
    for (int id : {kDeadTimeLabel, kDeadTimeEdit, kDeadTimeSpin}) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(discrete == 0);
    }
}

void CLinearEditorDialog::OnDiscreteClicked() {
    // EnableTimeFields reads the member and not the check box, so the new state has to be fetched
    // first.
    UpdateData(TRUE);
    EnableTimeFields();
}

bool CLinearEditorDialog::StepTime(NMHDR* header, double& value, CSpinButtonCtrl& spin) {
    const auto* change = reinterpret_cast<NMUPDOWN*>(header);
    int position = change->iDelta < 0 ? 9 : change->iDelta > 0 ? 11 : 10;
    // The member is changed first and then shown: UpdateData(FALSE) copies from the members to the
    // controls.
    if (!SpinStepValue(value, position, &spin, 0.0, DBL_MAX, 1e-15, 1.0)) return false;
    UpdateData(FALSE);
    return true;
}

void CLinearEditorDialog::OnDeadTimeSpin(NMHDR* header, LRESULT* result) {
    // The spin rests at 10: the step is ours, not the control's.
    *result = 1;
    if (StepTime(header, deadTime, deadTimeSpin)) AfterTimeSpin();
}

void CLinearEditorDialog::OnSampleTimeSpin(NMHDR* header, LRESULT* result) {
    *result = 1;
    if (StepTime(header, sampleTime, sampleTimeSpin)) AfterTimeSpin();
}

void CLinearEditorDialog::OnHelp() { ShowHelpTopic(HelpTopic(), 14); }

void CLinearEditorDialog::ShowMessage(const wchar_t* key, const wchar_t* english, UINT icon) {
    ShowText(SimulatorMessage(key, english), icon);
}

void CLinearEditorDialog::ShowText(const std::wstring& text, UINT icon) {
    ::MessageBox(m_hWnd, text.c_str(), SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error").c_str(),
                 MB_OK | icon);
}

bool CLinearEditorDialog::RefuseNegativeDeadTime(const wchar_t* key, const wchar_t* english, UINT icon) {
    if (!(deadTime < 0.0)) return false;
    // Focus and selection are set before the message, since the message box blocks until it is
    // closed.
    if (CWnd* edit = GetDlgItem(kDeadTimeEdit)) {
        edit->SetFocus();
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    ShowMessage(key, english, icon);
    return true;
}

int CLinearEditorDialog::RunApplySequence(LinearSystemModel& model, double sampleTimeToSet,
                                          const std::function<int()>& setRepresentation) {
    // Discrete systems get no dead time; a value still held in the disabled field is not applied.
    model.SetDeadTime(discrete ? 0.0 : deadTime);
    model.ResetSelectedSystem();
    // The system has already been reset here, so a refused sample time leaves the model with the
    // reset system.
    if (!model.SetSampleTime(sampleTimeToSet)) return 0;
    // The result 1 means that the sample time was accepted. Whether the representation was
    // accepted too shows only in the notification, which is posted rather than sent, so this call
    // does not wait for its handling.
    if (setRepresentation() && notifyWindow) ::PostMessage(notifyWindow, notifyMessage, 0, 0);
    return 1;
}

// ---- Closing ----

namespace {

// Asks an editor's own thread to destroy it.
constexpr UINT kDiscardEditorMessage = WM_APP + 0x137;

}  // namespace

// Takes over ownership: the caller must not use the pointer afterwards, on either path.
void CLinearEditorDialog::Discard(CLinearEditorDialog* editor) {
    if (!editor) return;
    if (!editor->GetSafeHwnd() || editor->openerThread == ::GetCurrentThreadId()) {
        if (editor->GetSafeHwnd()) editor->DestroyWindow();
        delete editor;
        return;
    }
    // A window belongs to its thread: that thread destroys it, and the
    // editor no longer reaches the model meanwhile.
    editor->owner.store(nullptr);
    ::PostMessage(editor->GetSafeHwnd(), kDiscardEditorMessage, 0, 0);
}

// Runs on the window's own thread. The message map writes the number out because it stands above
// the constant; both must stay equal. No member may be touched after the delete.
LRESULT CLinearEditorDialog::OnDiscardEditor(WPARAM, LPARAM) {
    DestroyWindow();
    delete this;
    return 0;
}
