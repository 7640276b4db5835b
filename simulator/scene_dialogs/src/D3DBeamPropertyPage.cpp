// The beam page of the object property sheet.

#include "scene_dialogs/D3DBeamPropertyPage.h"

#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "foundation/MyString.h"
#include "legacy_scene/D3DBeam.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneDialogModel.h"

namespace {

using BeamPage = CD3DBeamPropertyPage;

constexpr DWORD kBeamPageEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

const platform::DialogItemTemplate kBeamPageItems[] = {
    {BeamPage::kOptionsGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 230, 100, L"Beam Options"},
    {BeamPage::kVariableEdit, L"", WC_EDIT, kBeamPageEdit, 0, 15, 21, 130, 12, L""},
    {BeamPage::kChooseButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 152, 20, 78, 14, L"Choose Variable"},
    {BeamPage::kLengthLabel, L"", WC_STATIC, SS_LEFT, 0, 15, 45, 70, 8, L"Segment Length:"},
    {BeamPage::kLengthEdit, L"", WC_EDIT, kBeamPageEdit, 0, 90, 43, 80, 12, L""},
    {BeamPage::kWidthLabel, L"", WC_STATIC, SS_LEFT, 0, 15, 65, 70, 8, L"Width:"},
    {BeamPage::kWidthEdit, L"", WC_EDIT, kBeamPageEdit, 0, 90, 63, 80, 12, L""},
    {BeamPage::kHeightLabel, L"", WC_STATIC, SS_LEFT, 0, 15, 85, 70, 8, L"Height:"},
    {BeamPage::kHeightEdit, L"", WC_EDIT, kBeamPageEdit, 0, 90, 83, 80, 12, L""},
    {BeamPage::kHelpButton, L"", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 280, 184, 50, 14, L"Help"},
};

const platform::DialogTemplate kD3DBeamPropertyPageTemplate = {CD3DBeamPropertyPage::IDD,
                                                               L"IDD_BEAM_PROP_PAGE",
                                                               WS_CHILD | WS_CAPTION,
                                                               0,
                                                               0,
                                                               0,
                                                               337,
                                                               205,
                                                               L"Beam Properties",
                                                               8,
                                                               L"MS Sans Serif",
                                                               PLATFORM_ITEMS(kBeamPageItems)};
const platform::ResourceEntry kD3DBeamPropertyPageResources[] = {PLATFORM_DIALOG(kD3DBeamPropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kD3DBeamPropertyPageResources);

void SetBeamSizes(D3DBeam* beam, double length, double width, double height) {
    beam->SetRibLength(length);
    beam->SetRibLengthY(width);
    beam->SetThickness(height);
}

} // namespace

BEGIN_MESSAGE_MAP(CD3DBeamPropertyPage, CD3DObjectPage)
ON_BN_CLICKED(CD3DBeamPropertyPage::kChooseButton, &CD3DBeamPropertyPage::OnChooseVariable)
ON_BN_CLICKED(CD3DBeamPropertyPage::kHelpButton, &CD3DBeamPropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DBeamPropertyPage::CD3DBeamPropertyPage() : CD3DObjectPage(IDD) {}

D3DBeam* CD3DBeamPropertyPage::GetBeam() const {
    return d3dObject && d3dObject->GetKind() == kD3DKindBeam ? static_cast<D3DBeam*>(d3dObject) : nullptr;
}

void CD3DBeamPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Text(dx, kVariableEdit, m_variableName);
    DDX_Text(dx, kLengthEdit, m_segmentLength);
    DDX_Text(dx, kWidthEdit, m_width);
    DDX_Text(dx, kHeightEdit, m_height);
}

BOOL CD3DBeamPropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    if (D3DBeam* beam = GetBeam()) {
        m_segmentLength = beam->GetRibLength();
        m_width = beam->GetRibLengthY();
        m_height = beam->GetThickness();
        const MyString& name = beam->GetVariableName();
        m_variableName = name.GetString() ? name.GetString() : L"";
    }
    return UpdateData(FALSE);
}

int CD3DBeamPropertyPage::BindVariable() {
    D3DBeam* beam = GetBeam();
    const MyString name(m_variableName.GetString());
    int rows = 0, columns = 0;
    auto find = GetSceneDialogModelCalls().findVariableSizeWhenIdle;
    if (!model || !find || !find(model, name, &rows, &columns)) rows = columns = 0;
    // The beam refuses a size it cannot hold with the answer it gives an
    // unchanged name; the page says so and writes nothing.
    if (!D3DBeam::IsValidSize(rows, columns)) {
        MessageBox(platform::FormatW(SimulatorMessage(L"IDS_BEAM_VARIABLE_TOO_LARGE",
                                                      L"The variable %ls has %d x %d elements; a beam takes at most "
                                                      L"%lld.")
                                         .c_str(),
                                     m_variableName.GetString(), rows, columns, D3DBeam::kMaxElements)
                       .c_str(),
                   SimulatorMessage(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    return beam->SetVariable(name, rows, columns);
}

void CD3DBeamPropertyPage::WriteBeam() {
    if (!GetBeam() || !objectSheet || !GetSafeHwnd()) return;
    objectSheet->WriteObject(SheetLock::kSimulation, [this] {
        if (!UpdateData(TRUE)) return;
        if (BindVariable() < 0) return;
        SetBeamSizes(GetBeam(), m_segmentLength, m_width, m_height);
    });
}

BOOL CD3DBeamPropertyPage::OnApply() {
    WriteBeam();
    // The base apply runs OnOK, which would write the same again (and show
    // a refusal a second time).
    applying = true;
    const BOOL result = CD3DObjectPage::OnApply();
    applying = false;
    return result;
}

void CD3DBeamPropertyPage::OnOK() {
    if (!applying) WriteBeam();
    CD3DObjectPage::OnOK();
}

void CD3DBeamPropertyPage::OnChooseVariable() {
    if (!GetBeam() || !objectSheet) return;
    UpdateData(TRUE);
    auto popup = GetSceneDialogModelCalls().popupVariablesDialog;
    if (!model || !popup) return;
    MyString chosen;
    double* values = nullptr;
    int rows = 0, columns = 0;
    if (!popup(model, MyString(m_variableName.GetString()), chosen, &values, &rows, &columns)) return;
    m_variableName = chosen.GetString() ? chosen.GetString() : L"";
    UpdateData(FALSE);
    bool changed = false;
    const bool written = objectSheet->WriteObject(SheetLock::kSimulation, [&] {
        if (!UpdateData(TRUE)) return;
        D3DBeam* beam = GetBeam();
        // The sizes are compared before anything is written.
        const bool sizes = m_segmentLength != beam->GetRibLength() || m_width != beam->GetRibLengthY() ||
                           m_height != beam->GetThickness();
        const int bound = BindVariable();
        if (bound < 0) return;
        changed = bound == 1 || sizes;
        SetBeamSizes(beam, m_segmentLength, m_width, m_height);
        if (changed) beam->UpdateObject();
    });
    if (written && changed) objectSheet->ApplyChanges();
}

void CD3DBeamPropertyPage::OnHelp() { ShowHelpTopic(L"3DAnimationBeam.htm", 2); }
