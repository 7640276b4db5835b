// The parameter values and summary pages of the cam wizard.

#include <numbers>

#include "WizardTemplates.h"
#include "lobrin/LobrinExports.h"
#include "lobrin/SignalGeneratorApp.h"
#include "lobrin/SignalGeneratorEditor.h"
#include "lobrin/WizardPages.h"
#include "platform/ctrlconst.h"
#include "platform/msgbox.h"

namespace lobrin {
namespace {

// The rows of the page: label, edit and unit.
constexpr int kCrankRow[] = {1021, 1020, 1061};
// Two rows one after the other, start angle then stop angle, so that one call shows or hides both.
constexpr int kStartStopRows[] = {1015, 1009, 1064, 1016, 1010, 1065};
constexpr int kReturnEndRows[] = {1017, 1011, 1062, 1018, 1012, 1063};

// An id without a control on the page is passed over, so a dialog template may leave a row out.
void ShowCamRows(CWnd& page, std::span<const int> ids, bool shown) {
    for (int id : ids)
        if (CWnd* control = page.GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

// ---- parameter values ----

IMPLEMENT_DYNCREATE(CParameterValuesPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CParameterValuesPage, CPropertyPage)
    ON_EN_SETFOCUS(CParameterValuesPage::kStrokeEdit, &CParameterValuesPage::OnSetfocusValue)
    ON_EN_SETFOCUS(CParameterValuesPage::kEndAngleEdit, &CParameterValuesPage::OnSetfocusValue)
    ON_EN_SETFOCUS(CParameterValuesPage::kStartAngleEdit, &CParameterValuesPage::OnSetfocusValue)
    ON_EN_SETFOCUS(CParameterValuesPage::kStopAngleEdit, &CParameterValuesPage::OnSetfocusValue)
    ON_EN_SETFOCUS(CParameterValuesPage::kReturnAngleEdit, &CParameterValuesPage::OnSetfocusValue)
    ON_EN_SETFOCUS(CParameterValuesPage::kCrankLengthEdit, &CParameterValuesPage::OnSetfocusValue)
END_MESSAGE_MAP()

CParameterValuesPage::CParameterValuesPage() : WizardPage(kParameterValuesDialog) {}

CParameterValuesPage::~CParameterValuesPage() = default;

// Runs in both directions: UpdateData(TRUE) fills the members from the fields, UpdateData(FALSE)
// the fields from the members. A field that does not read as a number ends the exchange there, and
// the members after it keep their old values.
void CParameterValuesPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kStrokeEdit, Stroke);
    DDX_Text(dx, kEndAngleEdit, EndAngle);
    DDX_Text(dx, kReturnAngleEdit, ReturnAngle);
    DDX_Text(dx, kStartAngleEdit, StartAngle);
    DDX_Text(dx, kStopAngleEdit, StopAngle);
    DDX_Text(dx, kCrankLengthEdit, CrankLength);
}

BOOL CParameterValuesPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    masks::ShowPictureResources(*this, kMotionPictures, kMotionBitmaps, pictures_);
    return TRUE;
}

BOOL CParameterValuesPage::OnSetActive() {
    m_psp.dwFlags |= PSP_HASHELP;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (Description) {
        Stroke = Description->Stroke;
        CrankLength = Description->CrankLength;
        ReturnAngle = Description->ReturnAngle;
        StartAngle = Description->StartAngle;
        StopAngle = Description->StopAngle;
        EndAngle = Description->EndAngle;
        // The fields must be written before UpdateFields runs, since that starts by reading them:
        // without this line the old field contents would replace the values just loaded.
        UpdateData(FALSE);
        UpdateFields();
    }
    // Without a description this is the call that sets the rows, as for an intermittent step with
    // an ordinary law.
    UpdateFields();
    return CPropertyPage::OnSetActive();
}

// Works as a round trip: fields to members, rows shown or hidden, members back to fields. The
// result of the reading is not looked at, so an entry that does not read is replaced by the
// member's last value when the fields are written again.
void CParameterValuesPage::UpdateFields() {
    // A refused field gets the focus back during the reading, which calls OnSetfocusValue; without
    // the flag that would start UpdateFields again from inside itself.
    updating_ = true;
    UpdateData(TRUE);
    updating_ = false;
    const int type = Description ? Description->MotionType : kIntermittentStep;
    const bool crankRod = Description && Description->ProfileType == kCrankRod;
    masks::ShowOneOf(*this, kMotionPictures, type);
    ShowCamRows(*this, kCrankRow, crankRod);
    if (CWnd* label = GetDlgItem(kStrokeLabel)) label->SetWindowText(crankRod ? L"Rod Length:" : L"Stroke:");
    // Return and end angles belong to a pulse only. A Continuous Pulse with the cycloidal law
    // shows all four angles, an Intermittent Step start and stop only, and CrankRod none, with the
    // crank length in their place.
    ShowCamRows(*this, kReturnEndRows, type == kContinuousPulse && !crankRod);
    ShowCamRows(*this, kStartStopRows, !crankRod);
    if (CWnd* unit = GetDlgItem(kStrokeUnit))
        unit->SetWindowText(Description && Description->OutputIsTranslational ? L"{m}" : L"{deg}");
    UpdateData(FALSE);
}

// Entering any of the six value fields takes over what was typed in the one just left.
void CParameterValuesPage::OnSetfocusValue() {
    if (!updating_) UpdateFields();
}

// Returns the wizard's "stay on this page" value, so that a check can show its message and leave
// ApplyValues in one statement.
int CParameterValuesPage::Refuse(const wchar_t* message) {
    ::MessageBox(m_hWnd, message, TheApp().m_pszAppName, MB_OK);
    return -1;
}

// All checks work on the page's members, and the description is written only after the last one
// has passed, so a refusal leaves it as it was.
LRESULT CParameterValuesPage::ApplyValues() {
    if (!Description) return -1;
    updating_ = true;
    const BOOL read = UpdateData(TRUE);
    updating_ = false;
    if (!read) return -1;
    // Equal angles are refused too, since the motion needs a span to run over.
    if (StartAngle >= StopAngle) return Refuse(L"Stop Angle should be larger than the Start Angle");
    if (Description->MotionType == kContinuousPulse) {
        // Stop and return angle may be equal, which leaves no dwell between rise and return, but
        // the return itself needs a span. The defaults 0, 90, 180, 270 pass; with an end angle of
        // 180 they are refused.
        if (StopAngle > ReturnAngle) return Refuse(L"Return Angle should be larger than the Stop Angle");
        if (ReturnAngle >= EndAngle) return Refuse(L"End Angle should be larger than the Return Angle");
    }
    // The cam's angle runs over one revolution and starts again: a motion
    // that begins before 0 or ends beyond it never completes, and the output
    // of a pulse drifts by what its return leaves undone.
    const double revolution = Description->AngleInDegrees ? 360.0 : 2.0 * std::numbers::pi;
    // The motion ends at the end angle for a pulse and at the stop angle for a step, whose end
    // angle is not checked.
    const double last = Description->MotionType == kContinuousPulse ? EndAngle : StopAngle;
    // The negated comparisons also refuse a value that is not a number. The limits themselves
    // pass: a step from 0 to 360 degrees is accepted, and in radians a stop angle of 6.28 is,
    // while 6.29 is not.
    if (!(StartAngle >= 0) || !(last <= revolution))
        return Refuse(Description->AngleInDegrees
                          ? L"The angles should lie within one revolution, from 0 to 360 degrees"
                          : L"The angles should lie within one revolution, from 0 to 2 pi radians");
    // Stroke holds the rod length here. With both lengths equal, the root in the velocity text,
    // sqrt(rod^2/crank^2 - sin(pi*u)^2), becomes 0 at u = 0.5 and is divided by.
    if (Description->ProfileType == kCrankRod && CrankLength >= Stroke)
        return Refuse(L"Rod Length should be larger than the Crank Length");
    // The crank and rod velocity divides by the crank length, and a negative
    // one as long as the rod leaves it no real value.
    if (Description->ProfileType == kCrankRod && !(CrankLength > 0))
        return Refuse(L"Crank Length should be larger than 0");
    Description->Stroke = Stroke;
    Description->CrankLength = CrankLength;
    Description->ReturnAngle = ReturnAngle;
    Description->StartAngle = StartAngle;
    Description->StopAngle = StopAngle;
    Description->EndAngle = EndAngle;
    return 0;
}

LRESULT CParameterValuesPage::OnWizardNext() { return ApplyValues(); }

// Going back makes the same checks as going forward, so values that do not fit together hold the
// user on the page either way.
LRESULT CParameterValuesPage::OnWizardBack() { return ApplyValues(); }

// ---- summary ----

IMPLEMENT_DYNCREATE(CSummaryPage, CPropertyPage)

CSummaryPage::CSummaryPage() : WizardPage(kSummaryDialog) {}

CSummaryPage::~CSummaryPage() = default;

void CSummaryPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kSummaryText, SummaryText);
    DDX_Radio(dx, kShowWizardRadio, GoDownChoice);
}

BOOL CSummaryPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    masks::ShowPictureResource(*this, kFlag, kFlagBitmap, flag_);
    return TRUE;
}

BOOL CSummaryPage::OnSetActive() {
    m_psp.dwFlags |= PSP_HASHELP;
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (Description) {
        MyString summary;
        // Made anew at each activation, so that changes on the earlier pages show after going back
        // and forth.
        Description->GetSummaryText(summary);
        SummaryText = summary.Text();
        // The radio index runs opposite to the flag: 0 is the wizard button, 1 the code button.
        // Any ShowWizard value but 1 selects the code button.
        GoDownChoice = Description->ShowWizard == 1 ? 0 : 1;
    }
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

// Puts Next back in place of Finish for the page before. The "Go Down" choice is not stored here;
// the next activation loads it from the description again.
LRESULT CSummaryPage::OnWizardBack() {
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

BOOL CSummaryPage::OnWizardFinish() {
    if (Description) {
        UpdateData(TRUE);
        Description->ShowWizard = GoDownChoice == 0 ? 1 : 0;
    }
    // Comes after the choice is stored, so a host that fetches the texts on this message gets them
    // with the new setting.
    PostReadyMessage();
    return CPropertyPage::OnWizardFinish();
}

}  // namespace lobrin
