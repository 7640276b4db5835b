// The profile and motion-type pages of the cam wizard.

#include "lobrin/WizardPages.h"

#include "WizardTemplates.h"
#include "lobrin/SignalGeneratorApp.h"
#include "lobrin/SignalGeneratorEditor.h"
#include "platform/ctrlconst.h"
#include "platform/msgbox.h"

namespace lobrin {
namespace {

// Moves the choice of law, output kind and motion type between the dialogs and the shared
// Description. OnSetActive loads a page from the description, and OnWizardNext writes it back, on
// the profile page through the checks of ApplyProfile. Two edit rows serve several laws there, so
// each typed number is parked in the field of its law before the rows change their meaning. The
// motion page depends on the profile page, because a crank and rod allows only the continuous
// pulse.
void ShowCamControl(CWnd& page, int id, bool shown) {
    if (CWnd* control = page.GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// GetDlgItem gives null for an id the dialog lacks, and the call then does nothing.
void EnableCamControl(CWnd& page, int id, bool enabled) {
    if (CWnd* control = page.GetDlgItem(id)) control->EnableWindow(enabled ? TRUE : FALSE);
}

// The two parameter rows of a law: their labels (null: unchanged), whether
// each is shown and whether it is in percent, and the page's fields they
// edit (null: none).
struct LawParameters {
    // Null leaves the old caption, which suits a hidden row; an empty string clears it.
    const wchar_t* oneLabel;
    const wchar_t* twoLabel;
    bool oneShown, twoShown, percent;
    // Member pointers let the same table entry serve both directions: KeepParameters stores
    // through them and UpdateLawControls loads through them.
    double CChooseProfilePage::*one;
    double CChooseProfilePage::*two;
};

LawParameters ParametersOfLaw(int law) {
    using P = CChooseProfilePage;
    switch (law) {
        case kPartialTrapezoidal:
            return {L"Constant Velocity (CV) :", nullptr, true, false, true, &P::CVPercent, nullptr};
        case kPartialCubic:
            return {L"Constant Velocity (CV) :", L"Constant Acceleration (CA) :", true, true, true, &P::CVPercent,
                    &P::CAPercent};
        case kGenModSineConstVelocity:
            return {L"n :", L"alpha :", true, true, true, &P::NPercent, &P::AlphaPercent};
        case k13579Polynomial:
            // These two are plain numbers, so the percent signs are hidden and ApplyProfile stores
            // them without dividing by 100.
            return {L"Initial Jerk (BB) :", L"Crossover Jerk (BM) :", true, true, false, &P::BBValue, &P::BMValue};
        default: return {L"", L"", false, false, false, nullptr, nullptr};
    }
}

}  // namespace

// ---- profile ----

IMPLEMENT_DYNCREATE(CChooseProfilePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CChooseProfilePage, CPropertyPage)
    ON_CBN_SELCHANGE(CChooseProfilePage::kProfileCombo, &CChooseProfilePage::OnSelchangeProfile)
END_MESSAGE_MAP()

CChooseProfilePage::CChooseProfilePage() : WizardPage(kChooseProfileDialog) {}

CChooseProfilePage::~CChooseProfilePage() = default;

void CChooseProfilePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, kProfileCombo, ProfileCombo);
    DDX_Text(dx, kParameterOneLabel, ParameterOneLabel);
    DDX_Text(dx, kParameterTwoLabel, ParameterTwoLabel);
    DDX_Text(dx, kParameterOne, ParameterOne);
    DDX_Text(dx, kParameterTwo, ParameterTwo);
    // Takes the first radio of the group and counts from there: 0 is translational, 1 rotational.
    DDX_Radio(dx, kTranslationalRadio, OutputChoice);
}

BOOL CChooseProfilePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // All pictures are set up once here; UpdateLawControls later only chooses the visible one.
    masks::ShowPictureResources(*this, kLawPictures, kLawBitmaps, pictures_);
    return TRUE;
}

BOOL CChooseProfilePage::OnSetActive() {
    m_psp.dwFlags |= PSP_HASHELP;
    SetButtons(PSWIZB_NEXT);
    if (Description) {
        const int law = Description->ProfileType;
        ProfileCombo.SetCurSel(law >= 0 && law < kProfileTypeCount ? law : 0);
        OutputChoice = Description->OutputIsTranslational ? 0 : 1;
        // The page edits percentages while the description holds fractions: a CV of 0.4 shows as
        // 40.
        CVPercent = Description->CV * 100.0;
        CAPercent = Description->CA * 100.0;
        AlphaPercent = Description->alpha * 100.0;
        // The description stores n as a multiple of alpha, so alpha must be converted first: alpha
        // 0.1 and ratio 4 give 10 and 40.
        NPercent = AlphaPercent * Description->n;
        BBValue = Description->BB;
        BMValue = Description->BM;
        UpdateData(FALSE);
        UpdateLawControls();
    }
    UpdateLawControls();
    return CPropertyPage::OnSetActive();
}

BOOL CChooseProfilePage::OnKillActive() { return CPropertyPage::OnKillActive(); }

// Works with Profile, the law whose rows are on screen, not with the new combo selection. It must
// therefore run before Profile changes, or a number would land in another law's field.
void CChooseProfilePage::KeepParameters() {
    const LawParameters parameters = ParametersOfLaw(Profile);
    if (parameters.one) this->*parameters.one = ParameterOne;
    if (parameters.two) this->*parameters.two = ParameterTwo;
}

// Reads the edits, keeps them under the old law, then switches and reloads the rows. If 40 is
// typed as CV under kPartialTrapezoidal and kPartialCubic is chosen, CVPercent becomes 40 and
// reappears in row one, with CAPercent in row two.
void CChooseProfilePage::UpdateLawControls() {
    UpdateData(TRUE);
    KeepParameters();
    int selection = ProfileCombo.GetCurSel();
    // The combo has an editable text field, so typed text can leave it without a selection.
    if (selection < 0) {
        ProfileCombo.SetCurSel(kSine);
        selection = kSine;
    }
    Profile = selection < kProfileTypeCount ? selection : kCycloidal;
    // A crank and rod has a sliding output, so the choice is forced and the other radio disabled.
    // The final UpdateData(FALSE) makes the forced choice visible.
    if (Profile == kCrankRod) OutputChoice = 0;
    EnableCamControl(*this, kRotationalRadio, Profile != kCrankRod);
    masks::ShowOneOf(*this, kLawPictures, selection);
    const LawParameters parameters = ParametersOfLaw(Profile);
    if (parameters.oneLabel) ParameterOneLabel = parameters.oneLabel;
    if (parameters.twoLabel) ParameterTwoLabel = parameters.twoLabel;
    ShowCamControl(*this, kParameterOneLabel, parameters.oneShown);
    ShowCamControl(*this, kParameterOne, parameters.oneShown);
    ShowCamControl(*this, kParameterTwoLabel, parameters.twoShown);
    ShowCamControl(*this, kParameterTwo, parameters.twoShown);
    ShowCamControl(*this, kParameterOnePercent, parameters.oneShown && parameters.percent);
    ShowCamControl(*this, kParameterTwoPercent, parameters.twoShown && parameters.percent);
    if (parameters.one) ParameterOne = this->*parameters.one;
    if (parameters.two) ParameterTwo = this->*parameters.two;
    UpdateData(FALSE);
}

void CChooseProfilePage::OnSelchangeProfile() { UpdateLawControls(); }

int CChooseProfilePage::Refuse(const wchar_t* message) {
    ::MessageBox(m_hWnd, message, TheApp().m_pszAppName, MB_OK);
    return 0;
}

// Returns 1 once everything is stored and 0 if the page must stay. The cases that can refuse write
// nothing to Description, so a refusal leaves it as it was.
int CChooseProfilePage::ApplyProfile() {
    if (!Description) return 0;
    // Fails when an edit does not hold a valid number.
    if (!UpdateData(TRUE)) return 0;
    KeepParameters();
    int law = ProfileCombo.GetCurSel();
    if (law < 0) return 0;
    if (law >= kProfileTypeCount) law = kCycloidal;
    switch (law) {
        case kCrankRod:
        case kSine:
            // A full revolution.
            Description->Stroke = Description->OutputIsTranslational ? 1.0 : 90.0;
            // Stop and return angle coincide, so there is no dwell between the rise from 0 to 180
            // and the fall from 180 to 360.
            Description->StartAngle = 0.0;
            Description->StopAngle = 180.0;
            Description->ReturnAngle = 180.0;
            Description->EndAngle = 360.0;
            break;
        case kPartialTrapezoidal:
            // At 100 % no time is left to accelerate: the law's velocity is
            // then not a number over the whole rise.
            if (CVPercent < 0 || CVPercent >= 100) return Refuse(L"CV must be between 0% and 100%");
            break;
        case kPartialCubic:
            if (CVPercent < 0 || CVPercent > 100 || CAPercent < 0 || CAPercent > 100)
                return Refuse(L"Both CV and CA must be between 0% and 100%");
            // Stricter than the separate ranges: CV 40 with CA 20 leaves 25 - 10 - 10 = 5 and
            // passes, CV 40 with CA 30 leaves 0 and is refused. The negated form also refuses a
            // value that is not a number.
            if (!(25.0 - CAPercent / 2.0 - CVPercent / 4.0 > 0))
                return Refuse(
                    L"Error in combination of CV and CA\nThe following condition should satisfy:\nCA/2 + CV/4 < 25%");
            break;
        case kGenModSineConstVelocity:
            if (!(NPercent > 0 && AlphaPercent > 0 && AlphaPercent < NPercent))
                return Refuse(L"both parameter \"n\" and \"alpha\" should be larger than zero\n"
                              L"and \"n\"should be larger than \"alpha\"");
            if (!(NPercent < 50))
                return Refuse(L"alpha should be larger then 0%\nn should be smaller than 50%\n"
                              L"and n sohuld be larger than alpha");
            break;
        default: break;
    }
    Description->ProfileType = law;
    // Goes through the setter, which rescales Stroke when the kind changes. It must follow the
    // switch, where Stroke is set in the unit of the previous kind.
    Description->SetOutputIsTranslational(OutputChoice == 0 ? 1 : 0);
    // Parameters are stored whichever law is chosen, so those of another law are still there when
    // the user returns to it.
    Description->CV = CVPercent / 100.0;
    Description->CA = CAPercent / 100.0;
    Description->alpha = AlphaPercent / 100.0;
    // The ratio n / alpha; 0 without an alpha, as the parameter read-back stores.
    Description->n = AlphaPercent != 0 ? NPercent / AlphaPercent : 0.0;
    Description->BB = BBValue;
    Description->BM = BMValue;
    return 1;
}

// -1 keeps the wizard on this page, 0 lets it advance.
LRESULT CChooseProfilePage::OnWizardNext() { return ApplyProfile() ? 0 : -1; }

LRESULT CChooseProfilePage::OnWizardBack() {
    ApplyProfile();
    return 0;
}

// ---- motion type ----

IMPLEMENT_DYNCREATE(CMotionTypePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMotionTypePage, CPropertyPage)
    ON_BN_CLICKED(CMotionTypePage::kIntermittentStepRadio, &CMotionTypePage::OnMotionType)
    ON_BN_CLICKED(CMotionTypePage::kContinuousPulseRadio, &CMotionTypePage::OnMotionType)
END_MESSAGE_MAP()

CMotionTypePage::CMotionTypePage()
    : GeneratorMotionTypePage(kMotionTypeDialog, kIntermittentStepRadio, kMotionPictures, kMotionBitmaps) {}

BOOL CMotionTypePage::OnSetActive() {
    m_psp.dwFlags |= PSP_HASHELP;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (Description) {
        const bool crankRod = Description->ProfileType == kCrankRod;
        // Only the page's choice is forced here; the description's MotionType changes in
        // OnWizardNext.
        MotionChoice = Description->MotionType == kContinuousPulse || crankRod ? 1 : 0;
        EnableCamControl(*this, kIntermittentStepRadio, !crankRod);
        UpdateData(FALSE);
        UpdateData(TRUE);
        ShowChoicePicture();
    }
    UpdateData(TRUE);
    ShowChoicePicture();
    return CPropertyPage::OnSetActive();
}

void CMotionTypePage::OnMotionType() {
    UpdateData(TRUE);
    ShowChoicePicture();
}

LRESULT CMotionTypePage::OnWizardNext() {
    if (Description) {
        UpdateData(TRUE);
        // Any choice other than 1 counts as the intermittent step, so the description leaves this
        // page with a known motion type.
        Description->MotionType = MotionChoice == 1 ? kContinuousPulse : kIntermittentStep;
    }
    return 0;
}

}  // namespace lobrin
