/*
 * Runs the wizard page that chooses the profile's input, its outputs and their names. OnInitDialog
 * copies the document into the page's members and reports stored names that are not valid;
 * OnWizardNext reads the controls, checks them and writes the members to the document. Single
 * names go through CWendrixSheet::CheckName, while CheckNames looks for clashes among the names,
 * with the extra ports and with names the submodel's template declares. A refusal shows a message
 * and returns -1, which keeps the wizard on this page.
 */
#include "lumbrel/StartPage.h"

#include <cwchar>

#include "foundation/LanguageToggle.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelMessages.h"
#include "lumbrel/WendrixSheet.h"
#include "platform/dlgres.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"

namespace lumbrel {

namespace {

// The text stands left of the box, right-aligned. The three items using this style end at x = 116
// (21 + 95, 22 + 94, 19 + 97), so their boxes line up just before the edits at 121.
constexpr DWORD kCheckLeft = BS_AUTOCHECKBOX | BS_LEFTTEXT | BS_RIGHT | WS_TABSTOP;

// The input name edit carries WS_GROUP to end the radio group begun by the time radio, so
// DDX_Radio yields 0 for the internal time and 1 for the external input. The edit starts disabled,
// and EnableInputName opens it for 1.
const platform::DialogItemTemplate kStartPageItems[] = {
    {CStartPage::kPicture, nullptr, WC_STATIC, SS_BITMAP, 0, 116, 36, 107, 64, L""},
    {CStartPage::kInputsGroup, L"IDC_INPUT_CHOICE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 14, 147, 210, 64, L"Inputs"},
    {CStartPage::kTimeRadio, L"IDC_INPUT_KIND_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 109,
     161, 108, 10, L"None (use internal Time)"},
    {CStartPage::kExternalRadio, L"IDC_INPUT_KIND_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 109, 177, 103, 10,
     L"External Input:"},
    {CStartPage::kInputNameEdit, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_DISABLED | WS_GROUP | WS_TABSTOP, 0,
     121, 189, 90, 14, L""},
    {CStartPage::kAdditionalInputsGroup, L"IDC_ADDITIONAL_INPUTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 230, 148, 97, 64,
     L"Additional Inputs"},
    {CStartPage::kOnOffCheck, L"IDC_ENABLE_DISABLE_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 238, 161, 79, 10,
     L"On/Off"},
    {CStartPage::kResetCheck, L"IDC_RESET_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 238, 177, 77, 10,
     L"Reset"},
    {CStartPage::kOutputsGroup, L"IDC_OUTPUTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 14, 217, 209, 64, L"Outputs"},
    {CStartPage::kPositionCheck, L"IDC_POSITION_CHECK", WC_BUTTON, kCheckLeft, 0, 21, 230, 95, 10, L"Reference:"},
    {CStartPage::kPositionEdit, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 121, 227, 90, 14, L""},
    {CStartPage::kVelocityCheck, L"IDC_VELOCITY_CHECK", WC_BUTTON, kCheckLeft, 0, 22, 246, 94, 10,
     L"First Derivative:"},
    {CStartPage::kVelocityEdit, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 121, 243, 90, 14, L""},
    {CStartPage::kAccelerationCheck, L"IDC_ACCELERATION_CHECK", WC_BUTTON, kCheckLeft, 0, 19, 262, 97, 10,
     L"Second Derivative:"},
    {CStartPage::kAccelerationEdit, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 121, 259, 90, 14,
     L""},
    {CStartPage::kAdditionalOutputsGroup, L"IDC_ADDITIONAL_OUTPUTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 230, 217, 97, 64,
     L"Additional Outputs"},
    {CStartPage::kProfileCounterCheck, L"IDC_PROFILE_COUNTER_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 237,
     230, 83, 10, L"Profile Counter"},
    {CStartPage::kReadyCheck, L"IDC_READY_CHECK", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 237, 246, 86, 10,
     L"Ready Signal"},
};
const platform::DialogTemplate kStartPage = {
    CStartPage::IDD, L"IDD_START_PAGE", WS_CHILD | WS_DISABLED | WS_CAPTION, 0, 0, 0, 340, 303,
    L"Lumbrel - Input/Output", 8, L"MS Sans Serif", PLATFORM_ITEMS(kStartPageItems)};
const platform::ResourceEntry kStartPageResources[] = {PLATFORM_DIALOG(kStartPage)};
PLATFORM_MODULE_RESOURCES(kStartPageResources);

bool HoldsWhiteSpace(const MyString& text) { return std::wcspbrk(text.Text(), L" \t\r\n") != nullptr; }

// An exact comparison that minds case: "onoff" is not the same as "OnOff".
bool Same(const MyString& a, const wchar_t* b) { return std::wcscmp(a.Text(), b) == 0; }

// The names that the model template declares itself (its parameters and
// variables, the run-time laws' inputs): an output or the input of such a
// name would be declared twice in the submodel.
constexpr const wchar_t* kTemplateNames[] = {
    L"period", L"totalStroke", L"nrTimes", L"fu", L"dfu", L"d2fu", L"offsetTime", L"modTime", L"divTime",
    L"stroke", L"duration", L"normalizedRegionTime", L"runningTime", L"localProfileCounter", L"region",
    L"ProfileCounter", L"local_active", L"globalStrokeOffset", L"localStrokeOffset", L"dllOutput", L"dllInput",
    L"dllInputPartialTrapezoidal", L"dllInputPartialCubic", L"dllInputGeneralModifiedSineWithConstantVelocity",
    L"dllInputPolynomial13579",
};

// A name of the template: one of the list, a time event's flag "change"
// with its region number, or "last" and the reference's name, the variable
// that keeps the reference between runs.
bool IsTemplateName(const MyString& name, const MyString& referenceName) {
    for (const wchar_t* word : kTemplateNames) {
        if (Same(name, word)) return true;
    }
    const wchar_t* text = name.Text();
    // The test of text[6] lets the bare word "change" through. The loop then skips digits and
    // expects the end of the string: "change12" is a template name, "change1a" is not.
    if (std::wcsncmp(text, L"change", 6) == 0 && text[6]) {
        const wchar_t* digit = text + 6;
        while (*digit >= L'0' && *digit <= L'9') ++digit;
        if (!*digit) return true;
    }
    // With a reference named "x" the name "lastx" is taken. CheckNames passes the reference's name
    // whether or not that output is used.
    return std::wcsncmp(text, L"last", 4) == 0 && Same(referenceName, text + 4);
}

}  // namespace

BEGIN_MESSAGE_MAP(CStartPage, CWendrixPage)
    ON_BN_CLICKED(CStartPage::kTimeRadio, &CStartPage::OnInputKind)
    ON_BN_CLICKED(CStartPage::kExternalRadio, &CStartPage::OnInputKind)
END_MESSAGE_MAP()

CStartPage::CStartPage() : CWendrixPage(IDD) { m_lpDialogTemplate = &kStartPage; }

CStartPage::~CStartPage() = default;

void CStartPage::SetTitleFromLanguage() {
    SetTitle(L"IDD_START_PAGE", L"Lumbrel - Input/Output");
}

void CStartPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Check(dx, kPositionCheck, usePosition);
    DDX_Check(dx, kVelocityCheck, useVelocity);
    DDX_Check(dx, kAccelerationCheck, useAcceleration);
    DDX_Radio(dx, kTimeRadio, inputKind);
    DDX_Text(dx, kInputNameEdit, inputName);
    DDX_Check(dx, kOnOffCheck, useOnOff);
    DDX_Check(dx, kProfileCounterCheck, useProfileCounter);
    DDX_Check(dx, kReadyCheck, useReadySignal);
    DDX_Check(dx, kResetCheck, useReset);
    DDX_Text(dx, kPositionEdit, positionName);
    DDX_Text(dx, kVelocityEdit, velocityName);
    DDX_Text(dx, kAccelerationEdit, accelerationName);
}

BOOL CStartPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    ShowLibraryPicture(this, kPicture, 5004, &picture);
    Lumbrel* document = GetDocument();
    if (!document) return FALSE;
    if (document->GetUseExternalInput()) {
        inputKind = 1;
        inputName.AssignWide(document->GetExternalInputName());
    } else {
        inputKind = 0;
        inputName.Empty();
    }
    useOnOff = document->GetUseOnOff();
    useReset = document->GetUseReset();
    useProfileCounter = document->GetUseProfileCounter();
    useReadySignal = document->GetUseReadySignal();
    positionName.AssignWide(document->GetPositionName());
    velocityName.AssignWide(document->GetVelocityName());
    accelerationName.AssignWide(document->GetAccelerationName());
    usePosition = document->GetUsePosition();
    useVelocity = document->GetUseVelocity();
    useAcceleration = document->GetUseAcceleration();
    // Works from the member inputKind, so it can run before UpdateData(FALSE) moves the members
    // into the controls.
    EnableInputName();
    UpdateData(FALSE);
    // Checks the members loaded above, so it has to follow them.
    NameStoredNames(*document);
    return TRUE;
}

void CStartPage::NameStoredNames(const Lumbrel& document) {
    // The names of the element's texts are checked as typed ones: the page
    // opens naming those the texts could not keep and the first one that
    // Next would refuse, whose edit takes the focus.
    std::wstring text;
    // Takes the text of one message at a time; CheckName writes its reason here when it refuses a
    // name.
    MyString line;
    for (const std::wstring& name : document.GetNamesLeftOut()) {
        SetFormattedMessage(&line, L"StoredNameLeftOut", L"The stored name \"%s\" is not valid and was left out.",
                            name.c_str());
        text += std::wstring(line.Text()) + L"\n";
    }
    const struct {
        bool used;
        const MyString& name;
        int edit;
    } names[] = {{usePosition != 0, positionName, kPositionEdit},
                 {useVelocity != 0, velocityName, kVelocityEdit},
                 {useAcceleration != 0, accelerationName, kAccelerationEdit},
                 {inputKind == 1, inputName, kInputNameEdit}};
    // Names of outputs that are off, and the input name under internal time, are passed over. The
    // loop stops at the first refusal, so one edit gets the focus.
    for (const auto& name : names) {
        if (!name.used || CWendrixSheet::CheckName(name.name.Text(), &line)) continue;
        text += std::wstring(line.Text()) + L"\n";
        if (CWnd* edit = GetDlgItem(name.edit)) edit->SetFocus();
        break;
    }
    // Nothing to report means no message box. The return also keeps pop_back, which removes the
    // last line break, from running on an empty string.
    if (text.empty()) return;
    text.pop_back();
    ShowError(MyString(text.c_str()));
}

void CStartPage::EnableInputName() {
    if (CWnd* edit = GetDlgItem(kInputNameEdit)) edit->EnableWindow(inputKind == 1 ? TRUE : FALSE);
}

// The radio has to be read into inputKind before EnableInputName looks at it.
void CStartPage::OnInputKind() {
    UpdateData(TRUE);
    EnableInputName();
    UpdateData(FALSE);
}

BOOL CStartPage::OnSetActive() {
    isActive = 1;
    // This page offers Next without Back. The message is posted, so that the sheet handles it
    // after this activation has returned.
    if (CWnd* parent = GetParent()) ::PostMessageW(parent->GetSafeHwnd(), PSM_SETWIZBUTTONS, 0, PSWIZB_NEXT);
    AdoptPageSize();
    return CPropertyPage::OnSetActive();
}

LRESULT CStartPage::OnWizardBack() { return sheet ? sheet->PopPage() : kStartPageId; }

void CStartPage::ShowError(const MyString& text) {
    const std::wstring caption = LumbrelMessage(L"Error", L"Error");
    ::MessageBox(GetSafeHwnd(), text.Text(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// The checks run in this order: an output is chosen, the external input has a name without white
// space, the used output names are valid, the input name is valid, no names clash. The first
// failure is the one reported. A result of 0 lets the sheet go on to the next page in order.
LRESULT CStartPage::OnWizardNext() {
    if (CWnd* parent = GetParent())
        ::PostMessageW(parent->GetSafeHwnd(), PSM_SETWIZBUTTONS, 0, PSWIZB_BACK | PSWIZB_NEXT);
    if (!UpdateData(TRUE)) return -1;
    Lumbrel* document = GetDocument();
    if (!document) return -1;
    MyString message;
    if (!usePosition && !useVelocity && !useAcceleration) {
        message.AssignWide(LumbrelMessage(L"AtLeastOneOutput", L"At least one output should be chosen.").c_str());
        ShowError(message);
        return -1;
    }
    if (inputKind == 1) {
        // Trimmed first, so that a name of blanks alone counts as empty and blanks around a name
        // are dropped. The white space test below then finds what lies inside, as in "my input".
        inputName.TrimLeft();
        inputName.TrimRight();
        if (inputName.IsEmpty()) {
            message.AssignWide(LumbrelMessage(L"NoInputNameGiven", L"No Input Name is given.").c_str());
            ShowError(message);
            return -1;
        }
        if (HoldsWhiteSpace(inputName)) {
            message.AssignWide(LumbrelMessage(L"WhiteSpaceNotAllowedInInputName",
                                              L"White space is not allowed in Input Name.")
                                   .c_str());
            ShowError(message);
            return -1;
        }
    }
    const struct {
        int used;
        const MyString& name;
    } outputs[] = {{usePosition, positionName}, {useVelocity, velocityName}, {useAcceleration, accelerationName}};
    // Names of outputs that are off are not checked here. They are still stored below, and are
    // checked once the output is switched on and Next is pressed.
    for (const auto& output : outputs) {
        if (output.used && !CWendrixSheet::CheckName(output.name.Text(), &message)) {
            ShowError(message);
            return -1;
        }
    }
    if (inputKind == 0) {
        document->SetUseExternalInput(0);
    } else {
        document->SetUseExternalInput(1);
        if (!CWendrixSheet::CheckName(inputName.Text(), &message)) {
            ShowError(message);
            return -1;
        }
        document->SetExternalInputName(inputName.Text());
    }
    document->SetUseOnOff(useOnOff);
    document->SetUseReset(useReset);
    document->SetUseProfileCounter(useProfileCounter);
    document->SetUseReadySignal(useReadySignal);
    document->SetPositionName(positionName.Text());
    document->SetVelocityName(velocityName.Text());
    document->SetAccelerationName(accelerationName.Text());
    document->SetUsePosition(usePosition);
    document->SetUseVelocity(useVelocity);
    document->SetUseAcceleration(useAcceleration);
    if (!CheckNames()) return -1;
    // Records this page, so that PopPage can bring the user back to it.
    sheet->PushPage(IDD);
    return 0;
}

// Returns 1 when the names can stand together, or 0 after showing the first clash. It compares the
// page's members, so UpdateData(TRUE) must have run.
int CStartPage::CheckNames() {
    MyString message;
    // This lambda and the next show a message and return 0, so a check can refuse and leave in one
    // statement.
    auto refuse = [&](const wchar_t* key, const wchar_t* english) {
        message.AssignWide(LumbrelMessage(key, english).c_str());
        ShowError(message);
        return 0;
    };
    auto refuseName = [&](const wchar_t* key, const wchar_t* english, const MyString& name) {
        SetFormattedMessage(&message, key, english, name.Text());
        ShowError(message);
        return 0;
    };
    const wchar_t* kDouble = L"double names are not allowed";
    // Three outputs make three pairs; this covers the two with the position, and the next test the
    // third. A pair counts when both outputs are used, so an unused one may share a name.
    if (usePosition && ((useVelocity && MyStringEquals(positionName, velocityName)) ||
                        (useAcceleration && MyStringEquals(positionName, accelerationName)))) {
        return refuse(L"DoubleNamesNotAllowed", kDouble);
    }
    if (useVelocity && useAcceleration && MyStringEquals(velocityName, accelerationName)) {
        return refuse(L"DoubleNamesNotAllowed", kDouble);
    }
    // Under internal time the input name is unused and takes no part.
    if (inputKind == 1) {
        if ((usePosition && MyStringEquals(inputName, positionName)) ||
            (useVelocity && MyStringEquals(inputName, velocityName)) ||
            (useAcceleration && MyStringEquals(inputName, accelerationName))) {
            return refuse(L"DoubleNamesNotAllowed", kDouble);
        }
        // A port's name is closed to the input while that port is switched on; with the reset port
        // off, this test lets an input be called "Reset".
        if ((useOnOff && Same(inputName, L"OnOff")) || (useReset && Same(inputName, L"Reset")) ||
            (useReadySignal && Same(inputName, L"Ready"))) {
            return refuseName(L"InputNameNotAllowed", L"\"%s\" as input name is not allowed", inputName);
        }
    }
    // The profile counter has no row here: "ProfileCounter" is in kTemplateNames and so is refused
    // whether or not its box is ticked.
    const struct {
        int used;
        const wchar_t* reserved;
    } ports[] = {{useOnOff, L"OnOff"}, {useReset, L"Reset"}, {useReadySignal, L"Ready"}};
    // Each output brings its own message, so the text tells the user which edit to correct.
    const struct {
        int used;
        const MyString& name;
        const wchar_t* key;
        const wchar_t* english;
    } outputs[] = {
        {usePosition, positionName, L"ReferenceNameNotAllowed", L"\"%s\" as reference name is not allowed"},
        {useVelocity, velocityName, L"FirstDerivativeNameNotAllowed", L"\"%s\" as first derivative name is not allowed"},
        {useAcceleration, accelerationName, L"SecondDerivativeNameNotAllowed",
         L"\"%s\" as second derivative name is not allowed"},
    };
    // With the reset port on and a first derivative named "Reset", for example, the message is
    // FirstDerivativeNameNotAllowed.
    for (const auto& port : ports) {
        if (!port.used) continue;
        for (const auto& output : outputs) {
            if (output.used && Same(output.name, port.reserved)) return refuseName(output.key, output.english, output.name);
        }
    }
    // Template names are closed whatever ports are on: a used output named "region" or "change1"
    // is refused.
    for (const auto& output : outputs) {
        if (output.used && IsTemplateName(output.name, positionName))
            return refuseName(L"IsReservedWord", L"\"%s\" is a reserved word.", output.name);
    }
    if (inputKind == 1 && IsTemplateName(inputName, positionName))
        return refuseName(L"IsReservedWord", L"\"%s\" is a reserved word.", inputName);
    return 1;
}

}  // namespace lumbrel
