// The motion-type, profile and summary pages of the wizard.

#include "wendrix/WizardPages.h"

#include "WizardTemplates.h"
#include "platform/ctrlconst.h"
#include "platform/msgbox.h"
#include "wendrix/SignalGeneratorApp.h"
#include "wendrix/SignalGeneratorDescription.h"
#include "wendrix/SignalGeneratorEditor.h"
#include "wendrix/WendrixExports.h"

namespace wendrix {

// ---- motion type ----

IMPLEMENT_DYNCREATE(CMotionTypePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CMotionTypePage, CPropertyPage)
    ON_BN_CLICKED(CMotionTypePage::kStepRadio, &CMotionTypePage::OnMotionType)
    ON_BN_CLICKED(CMotionTypePage::kPulseRadio, &CMotionTypePage::OnMotionType)
    ON_BN_CLICKED(CMotionTypePage::kIntermittentStepRadio, &CMotionTypePage::OnMotionType)
    ON_BN_CLICKED(CMotionTypePage::kContinuousPulseRadio, &CMotionTypePage::OnMotionType)
END_MESSAGE_MAP()

CMotionTypePage::CMotionTypePage()
    : GeneratorMotionTypePage(kMotionTypeDialog, kStepRadio, kMotionPictures, kMotionBitmaps) {}

// A type outside 1 to 3 selects the first button. The choice is sent to the buttons and then read
// back, so the picture matches them even when there is no description.
BOOL CMotionTypePage::OnSetActive() {
    SetButtons(PSWIZB_NEXT);
    if (Description) {
        const int type = Description->MotionType;
        MotionChoice = type >= 1 && type <= 3 ? type : 0;
        UpdateData(FALSE);
    }
    UpdateData(TRUE);
    ShowChoicePicture();
    return CPropertyPage::OnSetActive();
}

// The four buttons share this handler; the exchange picks up the new choice before the picture is
// shown. The description stays unchanged until Next.
void CMotionTypePage::OnMotionType() {
    UpdateData(TRUE);
    ShowChoicePicture();
}

LRESULT CMotionTypePage::OnWizardNext() {
    if (Description) {
        UpdateData(TRUE);
        // MFC reports -1 when no button of the group is set, and that is stored as 0.
        Description->MotionType = MotionChoice >= 0 && MotionChoice < kMotionTypeCount ? MotionChoice : 0;
    }
    return 0;
}

// ---- profile ----

IMPLEMENT_DYNCREATE(CChooseProfilePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CChooseProfilePage, CPropertyPage)
    ON_CBN_SELCHANGE(CChooseProfilePage::kProfileCombo, &CChooseProfilePage::OnSelchangeProfile)
END_MESSAGE_MAP()

CChooseProfilePage::CChooseProfilePage() : WizardPage(kChooseProfileDialog) {}

CChooseProfilePage::~CChooseProfilePage() = default;

void CChooseProfilePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    // This attaches the combo box member to its control, so ProfileCombo can be used only after
    // the first exchange, which the base OnInitDialog runs.
    DDX_Control(dx, kProfileCombo, ProfileCombo);
    DDX_Check(dx, kPositionCheck, PositionChoice);
    DDX_Check(dx, kVelocityCheck, VelocityChoice);
    DDX_Check(dx, kAccelerationCheck, AccelerationChoice);
}

BOOL CChooseProfilePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    masks::ShowPictureResources(*this, kLawPictures, kLawBitmaps, pictures_);
    return TRUE;
}

BOOL CChooseProfilePage::OnSetActive() {
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (Description) {
        const int law = Description->ProfileType;
        ProfileCombo.SetCurSel(law >= 0 && law < kProfileTypeCount ? law : 0);
        PositionChoice = Description->DoOutputPosition;
        VelocityChoice = Description->DoOutputVelocity;
        AccelerationChoice = Description->DoOutputAcceleration;
        // The check boxes must receive the new choices before UpdatePicture, which begins by
        // reading them back and would otherwise replace these with the old ones.
        UpdateData(FALSE);
    }
    UpdatePicture();
    return CPropertyPage::OnSetActive();
}

void CChooseProfilePage::UpdatePicture() {
    // Reading the page first keeps check box changes the user has just made; the exchange at the
    // end would overwrite them with the old members.
    UpdateData(TRUE);
    int law = ProfileCombo.GetCurSel();
    // With nothing selected the combo box reports -1, and the first law is taken.
    if (law < 0) {
        ProfileCombo.SetCurSel(0);
        law = 0;
    }
    masks::ShowOneOf(*this, kLawPictures, law);
    UpdateData(FALSE);
}

void CChooseProfilePage::OnSelchangeProfile() { UpdatePicture(); }

// The caller must have checked Description. The result is 1 when the choices are stored with at
// least one output, 0 when no law is selected and nothing is stored, and -1 when they are stored
// but no output is ticked, after the message.
int CChooseProfilePage::StoreChoices() {
    UpdateData(TRUE);
    const int law = ProfileCombo.GetCurSel();
    if (law < 0) return 0;
    Description->ProfileType = law;
    Description->DoOutputPosition = PositionChoice;
    Description->DoOutputVelocity = VelocityChoice;
    Description->DoOutputAcceleration = AccelerationChoice;
    if (PositionChoice || VelocityChoice || AccelerationChoice) return 1;
    ::MessageBox(m_hWnd, L"At least one output signal should be chosen", TheApp().m_pszAppName, MB_OK);
    return -1;
}

LRESULT CChooseProfilePage::OnWizardNext() {
    if (!Description) return -1;
    // -1 keeps the wizard on this page, so the user can go on only with a law and an output
    // chosen.
    return StoreChoices() == 1 ? 0 : -1;
}

LRESULT CChooseProfilePage::OnWizardBack() {
    // The result is ignored, so going back is possible without an output, though the message still
    // appears.
    if (Description) StoreChoices();
    return 0;
}

// ---- summary ----

IMPLEMENT_DYNCREATE(CSummaryPage, CPropertyPage)

CSummaryPage::CSummaryPage() : WizardPage(kSummaryDialog) {}

CSummaryPage::~CSummaryPage() = default;

void CSummaryPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kSummaryText, SummaryText);
    DDX_Radio(dx, kShowWizardRadio, GoDownChoice);
    DDX_Check(dx, kEventsCheck, EventsChoice);
}

BOOL CSummaryPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    masks::ShowPictureResource(*this, kFlag, kFlagBitmap, flag_);
    return TRUE;
}

// The summary is made anew on each activation, so changes on the earlier pages show up.
BOOL CSummaryPage::OnSetActive() {
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (Description) {
        MyString summary;
        Description->GetSummaryText(summary);
        SummaryText = summary.Text();
        // The radio group counts from 0: its first button stands for ShowWizard 1, its second for
        // any other value. OnWizardFinish maps it back the same way.
        GoDownChoice = Description->ShowWizard == 1 ? 0 : 1;
        EventsChoice = Description->GenerateEvents;
    }
    UpdateData(FALSE);
    return CPropertyPage::OnSetActive();
}

LRESULT CSummaryPage::OnWizardBack() {
    // Puts Next back in place of Finish, which this page had set.
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

BOOL CSummaryPage::OnWizardFinish() {
    if (Description) {
        UpdateData(TRUE);
        Description->ShowWizard = GoDownChoice == 0 ? 1 : 0;
        Description->GenerateEvents = EventsChoice;
    }
    // Posted after the fields are stored, so that a receiver asking for the texts gets them with
    // the new settings.
    PostReadyMessage();
    return CPropertyPage::OnWizardFinish();
}

}  // namespace wendrix
