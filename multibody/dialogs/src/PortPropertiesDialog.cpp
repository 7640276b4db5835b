// The port properties dialog.

#include "multibody/PortPropertiesDialog.h"

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "foundation/StringHelpers.h"
#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/ChooseBodyDialog.h"
#include "multibody/DialogPosition.h"
#include "multibody/HelpTopic.h"
#include "multibody/HingePoint3D.h"
#include "multibody/Port3D.h"
#include "platform/app.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"

namespace {

using PortDialog = CPortPropertiesDialog;

constexpr DWORD kPortButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kPortRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

const platform::DialogItemTemplate kPortItems[] = {
    {PortDialog::kDescription, L"IDC_PORT_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 246, 16, L""},
    {PortDialog::kNameLabel, L"IDC_PORT_NAME", WC_STATIC, SS_LEFTNOWORDWRAP, 0, 7, 28, 62, 8, L""},
    {PortDialog::kName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 72, 26, 181, 12, L""},
    {PortDialog::kConnectionGroup, L"IDC_CONN_POINTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 44, 246, 104,
     L"Connection Points:"},
    {PortDialog::kConnectionList, nullptr, WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 0, 14, 56, 158, 50,
     L""},
    {PortDialog::kBreakConnection, L"IDC_BREAK_CONNECTION_BUTTON", WC_BUTTON, kPortButton, 0, 178, 56, 68, 14,
     L"Break Connection"},
    {PortDialog::kEditName, L"IDC_EDIT_NAME_BUTTON", WC_BUTTON, kPortButton, 0, 178, 74, 68, 14, L"Edit Name"},
    {PortDialog::kPosition, L"IDC_HINGE_POS_BUTTON", WC_BUTTON, kPortButton, 0, 178, 92, 68, 14, L"Position"},
    {PortDialog::kPositionText, L"IDC_POSITION_STRING", WC_STATIC, SS_LEFT, 0, 14, 110, 158, 8, L""},
    {PortDialog::kOrientation, L"IDC_HINGE_ORI_BUTTON", WC_BUTTON, kPortButton, 0, 178, 110, 68, 14, L"Orientation"},
    {PortDialog::kOrientationText, L"IDC_ORIENTATION_STRING", WC_STATIC, SS_LEFT, 0, 14, 120, 232, 24, L""},
    {PortDialog::kPortGroup, L"IDC_PORT_ATRIBS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 152, 246, 84,
     L"Port Properties"},
    {PortDialog::kPowerPort, L"IDC_GENERATE_POWER_PORT", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 14, 164, 100, 10,
     L"As &Power Port"},
    {PortDialog::kVelocityText, L"IDC_VELOCITY_EXPLANATION_TEXT", WC_STATIC, SS_LEFT, 0, 14, 178, 232, 8,
     L"Velocity of connection point w.r.t. World expressed in:"},
    {PortDialog::kBodyCoordinates, L"IDC_COORDINATE_RADIO", WC_BUTTON, kPortRadio | WS_GROUP, 0, 20, 188, 220, 10,
     L"Body Coordinates"},
    {PortDialog::kReferenceFrameCoordinates, L"IDC_COORDINATE_RADIO4", WC_BUTTON, kPortRadio, PLATFORM_ITEM_HIDDEN, 20,
     198, 220, 10, L"Expressed in body reference frame (Position and Orientation)"},
    {PortDialog::kWorldCoordinates, L"IDC_COORDINATE_RADIO2", WC_BUTTON, kPortRadio, 0, 20, 198, 220, 10,
     L"In World Coordinates"},
    {PortDialog::kInternalCoordinates, L"IDC_COORDINATE_RADIO3", WC_BUTTON, kPortRadio, 0, 20, 208, 220, 10,
     L"Internal Coordinates (no transformation)"},
    {PortDialog::kFrequencyLabel, L"IDC_FREQ_DIFF_LIMIT", WC_STATIC, SS_LEFT | WS_GROUP, 0, 14, 222, 130, 8,
     L"Frequency Differentation Limit:"},
    {PortDialog::kFrequency, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 146, 220, 60, 12, L""},
    {PortDialog::kFrequencyUnit, nullptr, WC_STATIC, SS_LEFT, 0, 210, 222, 20, 8, L"Hz"},
    {PortDialog::kHelp, L"IDC_HELP_BUTTON", WC_BUTTON, kPortButton, 0, 93, 242, 50, 14, L"Help"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 148, 242, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, kPortButton, 0, 203, 242, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kPortTemplate = {
    PortDialog::IDD, L"IDD_PORT_PROPS_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 260, 263,
    L"Port Properties", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kPortItems)};
const platform::ResourceEntry kPortResources[] = {PLATFORM_DIALOG(kPortTemplate)};
PLATFORM_MODULE_RESOURCES(kPortResources);

const wchar_t kPortDialogSection[] = L"DialogProps";
const wchar_t kPortDialogPlace[] = L"PortPropertiesDialog";

// Port code by radio index (the radios' template order).
const int kCodeOfRadio[] = {0, 3, 2, 1};

std::wstring PortText(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

}  // namespace

BEGIN_MESSAGE_MAP(CPortPropertiesDialog, CDialog)
ON_NOTIFY(NM_CLICK, CPortPropertiesDialog::kConnectionList, &CPortPropertiesDialog::OnListClick)
ON_NOTIFY(LVN_ITEMCHANGING, CPortPropertiesDialog::kConnectionList, &CPortPropertiesDialog::OnItemChanging)
ON_NOTIFY(LVN_ITEMCHANGED, CPortPropertiesDialog::kConnectionList, &CPortPropertiesDialog::OnItemChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CPortPropertiesDialog::kConnectionList, &CPortPropertiesDialog::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CPortPropertiesDialog::kConnectionList, &CPortPropertiesDialog::OnEndLabelEdit)
ON_NOTIFY(LVN_KEYDOWN, CPortPropertiesDialog::kConnectionList, &CPortPropertiesDialog::OnListKey)
ON_BN_CLICKED(CPortPropertiesDialog::kEditName, &CPortPropertiesDialog::OnEditName)
ON_BN_CLICKED(CPortPropertiesDialog::kPosition, &CPortPropertiesDialog::OnPosition)
ON_BN_CLICKED(CPortPropertiesDialog::kOrientation, &CPortPropertiesDialog::OnOrientation)
ON_BN_CLICKED(CPortPropertiesDialog::kBreakConnection, &CPortPropertiesDialog::OnBreakConnection)
ON_BN_CLICKED(CPortPropertiesDialog::kHelp, &CPortPropertiesDialog::OnHelp)
ON_WM_MOVE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CPortPropertiesDialog::CPortPropertiesDialog(Port3DData* port, CWnd* parent) : CDialog(IDD, parent), port(port) {}

int CPortPropertiesDialog::CodeOfRadio(int radio) { return radio >= 0 && radio < 4 ? kCodeOfRadio[radio] : 0; }

int CPortPropertiesDialog::RadioOfCode(int code) {
    for (int radio = 0; radio < 4; ++radio)
        if (kCodeOfRadio[radio] == code) return radio;
    return 0;
}

void CPortPropertiesDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kConnectionList, points.Control());
    DDX_Text(dx, kName, name);
    DDX_Text(dx, kPositionText, positionText);
    DDX_Text(dx, kOrientationText, orientationText);
    DDX_Text(dx, kDescription, description);
    DDX_Check(dx, kPowerPort, powerPort);
    DDX_Radio(dx, kBodyCoordinates, coordinates);
    DDX_Text(dx, kFrequency, frequencyLimit);
    DDV_MinMaxDouble(dx, frequencyLimit, 1e-15, 1e300);
}

bool CPortPropertiesDialog::HasFrequency() const {
    const int type = port ? port->GetPortType() : -1;
    return type >= kOutputAccelerationFull && type <= kOutputAccelerationOneComponent;
}

void CPortPropertiesDialog::CollectPoints(MyArray<HingePoint3D*>& list) const {
    if (port) port->AddHingePointTo(list);
}

void CPortPropertiesDialog::FillControls(bool rebuild) {
    if (busy || !port) return;
    busy = 1;
    name = PortText(port->GetName());
    powerPort = port->GetPowerPort();
    coordinates = RadioOfCode(port->GetCoordinateType());
    const int frequency = HasFrequency() ? SW_SHOW : SW_HIDE;
    if (HasFrequency()) frequencyLimit = port->GetFreqDiffLimit();
    for (int id : {kFrequencyLabel, kFrequency, kFrequencyUnit})
        GetDlgItem(id)->ShowWindow(frequency);
    if (rebuild) {
        MyArray<HingePoint3D*> list;
        CollectPoints(list);
        points.Rebuild(list);
    }
    const bool selected = points.SelectedRow() >= 0;
    GetDlgItem(kEditName)->EnableWindow(selected);
    HingePoint3D* connected = points.SelectedConnectedPoint();
    points.DescribeSelection(positionText, orientationText);
    SetDlgItemText(kBreakConnection,
                   connected ? g_languageToggle.GetMessageOr(L"IDS_BREAK_CONNECTION_STRING", L"Break Connection").c_str()
                             : g_languageToggle.GetMessageOr(L"IDS_CREATE_CONNECTION_STRING", L"Create Connection")
                                   .c_str());
    GetDlgItem(kBreakConnection)->EnableWindow(selected);
    GetDlgItem(kPosition)->EnableWindow(connected != nullptr);
    GetDlgItem(kOrientation)->EnableWindow(connected != nullptr);
    UpdateData(FALSE);
    busy = 0;
}

int CPortPropertiesDialog::ApplyControls() {
    if (busy || !port) return 0;
    if (!UpdateData(TRUE)) return 0;
    busy = 1;
    name = TrimmedText(name);
    port->SetName(MyString(name.c_str()));
    port->SetPowerPort(powerPort);
    port->SetCoordinateType(CodeOfRadio(coordinates));
    if (HasFrequency()) port->SetFreqDiffLimit(frequencyLimit);
    GetDlgItem(kEditName)->EnableWindow(points.SelectedRow() >= 0);
    busy = 0;
    return 1;
}

BOOL CPortPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    points.SetUp();
    g_languageToggle.TranslateWindow(this, IDD);
    if (port && port->IsActuator()) {
        SetWindowText(g_languageToggle.GetMessageOr(L"IDS_ACTUATOR_PROPERTIES_STRING", L"Actuator Properties").c_str());
        SetDlgItemText(kNameLabel,
                       (g_languageToggle.GetMessageOr(L"IDS_ACTUATOR_NAME_STRING", L"Actuator Name") + L":").c_str());
        GetDlgItem(kVelocityText)->ShowWindow(SW_HIDE);
    } else {
        SetWindowText(g_languageToggle.GetMessageOr(L"IDS_SENSOR_PROPERTIES_STRING", L"Sensor Properties").c_str());
        SetDlgItemText(kNameLabel,
                       (g_languageToggle.GetMessageOr(L"IDS_SENSOR_NAME_STRING", L"Sensor Name") + L":").c_str());
        GetDlgItem(kPowerPort)->ShowWindow(SW_HIDE);
        const int type = port ? port->GetPortType() : -1;
        if (type >= kOutputHMatrix && type <= kOutputPositionComponent) {
            for (int id : {kBodyCoordinates, kReferenceFrameCoordinates, kWorldCoordinates, kInternalCoordinates})
                GetDlgItem(id)->EnableWindow(FALSE);
        }
    }
    if (port) {
        MyString text;
        port->GetTypeDescription(text);
        description = PortText(text);
    }
    FillControls(true);
    GetWindowRect(&lastRect);
    RestoreDialogPosition(this, kPortDialogSection, kPortDialogPlace, lastRect);
    KeepWindowRect();
    return TRUE;
}

void CPortPropertiesDialog::OnListClick(NMHDR*, LRESULT* result) {
    if (ApplyControls()) FillControls(true);
    *result = 0;
}

void CPortPropertiesDialog::OnItemChanging(NMHDR*, LRESULT* result) { *result = 0; }

void CPortPropertiesDialog::OnItemChanged(NMHDR*, LRESULT* result) {
    if (ApplyControls()) FillControls(false);
    *result = 0;
}

void CPortPropertiesDialog::OnBeginLabelEdit(NMHDR*, LRESULT* result) { *result = 0; }

void CPortPropertiesDialog::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    bool renamed = false;
    *result = points.EndLabelEdit(reinterpret_cast<const NMLVDISPINFOW*>(header), port ? port->GetOwnerModel() : nullptr,
                                  this, renamed);
    if (renamed) changedModel = 1;
}

void CPortPropertiesDialog::OnListKey(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (CConnectionPointList::IsEditKey(header)) points.EditSelectedLabel(false);
}

void CPortPropertiesDialog::OnEditName() { points.EditSelectedLabel(true); }

void CPortPropertiesDialog::OnPosition() {
    if (!points.EditPosition(this)) return;
    changedModel = 1;
    FillControls(true);
}

void CPortPropertiesDialog::OnOrientation() {
    if (!points.EditOrientation(this)) return;
    changedModel = 1;
    FillControls(true);
}

void CPortPropertiesDialog::OnBreakConnection() {
    ApplyControls();
    HingePoint3D* point = port ? port->GetHingePoint() : nullptr;
    if (!point) return;
    if (point->GetBody()) {
        if (port->DisconnectHingePoint(point)) changedModel = 1;
    } else {
        // A free point has no body to leave out: every body is offered.
        CChooseBodyDialog chooser(point->GetOwnerModel(), nullptr);
        MyArray<Body3D*> excluded;
        if (Body3D* body = port->GetBody()) excluded.Add(body);
        chooser.AddExcludedBodies(excluded);
        if (chooser.DoModal() == IDOK && chooser.GetChosenBody()) {
            point->SetBody(chooser.GetChosenBody());
            changedModel = 1;
        }
    }
    FillControls(true);
}

void CPortPropertiesDialog::OnHelp() {
    OpenHelpTopic(port && port->IsActuator() ? L"Toolboxes/Gyrant_Editor/Library/actuators.htm"
                                             : L"Toolboxes/Gyrant_Editor/Library/Sensors.htm",
                  0);
}

void CPortPropertiesDialog::OnOK() {
    if (!ApplyControls()) return;
    BodyEditor* model = port->GetOwnerModel();
    Port3D* edited = port->GetEditedPort();
    if (model) {
        MyString checked(port->GetName());
        const std::wstring old = edited ? PortText(edited->GetName()) : PortText(port->GetName());
        if (!model->CheckName(checked, old.c_str()) || !model->CheckUniqueName(checked, old.c_str())) {
            MyString error;
            model->GetLastError(error);
            MessageBox(PortText(error).c_str(), L"Gyrant Editor", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        port->SetName(checked);
    }
    port->Apply();
    changedModel = 1;
    EndDialog(IDOK);
}

void CPortPropertiesDialog::KeepWindowRect() {
    if (GetSafeHwnd()) GetWindowRect(&lastRect);
}

void CPortPropertiesDialog::OnMove(int x, int y) {
    CDialog::OnMove(x, y);
    KeepWindowRect();
}

void CPortPropertiesDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    KeepWindowRect();
}

BOOL CPortPropertiesDialog::DestroyWindow() {
    if (AfxGetApp()) SaveDialogPosition(kPortDialogSection, kPortDialogPlace, lastRect);
    return CDialog::DestroyWindow();
}
