// The orientation dialog's template, its display of the five
// representations and the reading back of the fields.

#include "multibody/OrientationDialog.h"

#include <cmath>

#include "foundation/LanguageToggle.h"
#include "multibody/AngleUnits.h"
#include "platform/commctrl.h"
#include "platform/dlgres.h"
#include "platform/winapi.h"
#include "scene/OrientationMaths.h"

namespace {

constexpr DWORD kOrientationFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kOrientationEditStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Field n (from 1) stands in column (n - 1) / 3, row (n - 1) % 3: the
// matrix in its written layout.
#define ORIENTATION_FIELD(n)                                                                                        \
    {COrientationDialog::LabelId(n), nullptr, WC_STATIC, SS_LEFT, 0, 118 + 90 * (((n) - 1) / 3),                    \
     20 + 26 * (((n) - 1) % 3), 84, 8, L""},                                                                        \
        {COrientationDialog::EditId(n), nullptr, WC_EDIT, kOrientationEditStyle, 0, 118 + 90 * (((n) - 1) / 3),               \
         30 + 26 * (((n) - 1) % 3), 84, 12, L""}

const platform::DialogItemTemplate kOrientationItems[] = {
    {COrientationDialog::kRepresentationGroup, L"IDC_REPTRESENTATION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 100, 80,
     L"Representation"},
    {11045, L"IDC_REPRESENTATION_RADIO1", WC_BUTTON, kOrientationFirstRadio, 0, 13, 19, 90, 10, L"Direction && Up Vector"},
    {11046, L"IDC_REPRESENTATION_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 31, 90, 10, L"Bryant (Cardan)"},
    {11047, L"IDC_REPRESENTATION_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 43, 90, 10, L"Euler"},
    {11048, L"IDC_REPRESENTATION_RADIO4", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 55, 90, 10, L"Euler Parameters"},
    {11049, L"IDC_REPRESENTATION_RADIO5", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 67, 90, 10, L"Rotation Matrix"},
    {COrientationDialog::kValuesGroup, L"IDC_VALUES_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 112, 7, 282, 96, L"Values"},
    ORIENTATION_FIELD(1),
    ORIENTATION_FIELD(2),
    ORIENTATION_FIELD(3),
    ORIENTATION_FIELD(4),
    ORIENTATION_FIELD(5),
    ORIENTATION_FIELD(6),
    ORIENTATION_FIELD(7),
    ORIENTATION_FIELD(8),
    ORIENTATION_FIELD(9),
    {COrientationDialog::kAngleGroup, L"IDC_ANGLE_REPR_STATIC", WC_BUTTON, BS_GROUPBOX | WS_GROUP, 0, 7, 92, 100, 52,
     L"Angle Representation"},
    {COrientationDialog::kRadiansRadio, L"IDC_DEG_RAD_RADIO1", WC_BUTTON, kOrientationFirstRadio, 0, 13, 104, 80, 10, L"Radians"},
    {COrientationDialog::kDegreesRadio, L"IDC_DEG_RAD_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 116, 80, 10,
     L"Degrees"},
    {COrientationDialog::kGradsRadio, L"IDC_DEG_RAD_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 13, 128, 80, 10,
     L"Grads"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 285, 130, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 344, 130, 50, 14, L"Cancel"},
};
#undef ORIENTATION_FIELD
const platform::DialogTemplate kOrientationTemplate = {
    COrientationDialog::IDD, L"IDD_ORIENTATION_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 401,
    151, L"Orientation", 8, L"MS Sans Serif", PLATFORM_ITEMS(kOrientationItems)};
const platform::ResourceEntry kOrientationDialogResources[] = {PLATFORM_DIALOG(kOrientationTemplate)};
PLATFORM_MODULE_RESOURCES(kOrientationDialogResources);

// The matrix elements of fields 1..9: the rotation part column by column.
constexpr int kMatrixIndex[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};

const wchar_t* const kBryantLabels[3] = {L"Bryant X:", L"Bryant Y:", L"Bryant Z:"};
// Rotations about the moving X, Y and X axes.
const wchar_t* const kEulerLabels[3] = {L"Euler X:", L"Euler Y:", L"Euler X:"};
const wchar_t* const kParameterLabels[4] = {L"Euler a:", L"Euler b:", L"Euler c:", L"Euler d:"};
const wchar_t* const kMatrixLabels[9] = {L"(1,1):", L"(2,1):", L"(3,1):", L"(1,2):", L"(2,2):",
                                         L"(3,2):", L"(1,3):", L"(2,3):", L"(3,3):"};
const wchar_t* const kAxisSuffixes[3] = {L" X", L" Y", L" Z"};

double Length(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The cosine of the angle between two vectors that are not zero.
double Cosine(const double a[3], const double b[3]) {
    return (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (Length(a) * Length(b));
}

// Two vectors of which one is zero, or that lie along one line (their
// cross product vanishes beside their lengths), span no frame.
bool SpanNoFrame(const double a[3], const double b[3]) {
    const double la = Length(a), lb = Length(b);
    if (!(la > 0.0) || !(lb > 0.0) || !std::isfinite(la) || !std::isfinite(lb)) return true;
    const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return !(Length(cross) > 1e-9 * la * lb);
}

// The matrix's second and third columns, scaled to length 1, must stand
// square to each other (to within what a few typed digits give): the
// normalisation only scales them, so oblique columns would hand over a
// matrix that is no rotation.
constexpr double kMatrixObliqueness = 1e-2;

// Why the values typed in a representation give no rotation (the message's
// key and English text), or false when they give one. Angles give one
// always; a direction and up vector need not be square, the up vector only
// says which way the frame's Y leans.
bool NoRotationReason(int type, const double* values, const wchar_t*& key, const wchar_t*& text) {
    switch (type) {
        case 0:
            if (!SpanNoFrame(values, values + 3)) return false;
            key = L"IDS_ORIENTATION_NO_FRAME_STRING";
            text = L"The direction and the up vector must not be zero, and they must not be parallel.";
            return true;
        case 3:
            if (values[0] != 0.0 || values[1] != 0.0 || values[2] != 0.0 || values[3] != 0.0) return false;
            key = L"IDS_ORIENTATION_NO_PARAMETERS_STRING";
            text = L"The Euler parameters must not all be zero.";
            return true;
        case 4: {
            const double y[3] = {values[3], values[4], values[5]};
            const double z[3] = {values[6], values[7], values[8]};
            if (!SpanNoFrame(y, z) && std::fabs(Cosine(y, z)) <= kMatrixObliqueness) return false;
            key = L"IDS_ORIENTATION_NO_MATRIX_STRING";
            text = L"The second and the third column of the rotation matrix must not be zero, and they must stand "
                   L"square to each other.";
            return true;
        }
        default:
            return false;
    }
}

int AngleRadio(int unit) {
    return unit == 0 ? COrientationDialog::kRadiansRadio
                     : unit == 1 ? COrientationDialog::kDegreesRadio : COrientationDialog::kGradsRadio;
}

}  // namespace

BEGIN_MESSAGE_MAP(COrientationDialog, CDialog)
    ON_BN_CLICKED(11045, &COrientationDialog::OnRepresentationClicked)
    ON_BN_CLICKED(11046, &COrientationDialog::OnRepresentationClicked)
    ON_BN_CLICKED(11047, &COrientationDialog::OnRepresentationClicked)
    ON_BN_CLICKED(11048, &COrientationDialog::OnRepresentationClicked)
    ON_BN_CLICKED(11049, &COrientationDialog::OnRepresentationClicked)
    ON_BN_CLICKED(11009, &COrientationDialog::OnRepresentationClicked)
    ON_BN_CLICKED(11010, &COrientationDialog::OnRepresentationClicked)
    ON_BN_CLICKED(11012, &COrientationDialog::OnRepresentationClicked)
END_MESSAGE_MAP()

COrientationDialog::COrientationDialog(const GLOrientation& source, int unit, CWnd* parent)
    : CDialog(IDD, parent), angleUnit(unit) {
    orientation.Copy(source);
    representation = orientation.GetOrientationType();
}

void COrientationDialog::CopyOrientationTo(GLOrientation& target) const { target.Copy(orientation); }

BOOL COrientationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    UpdateDisplay();
    return TRUE;
}

void COrientationDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, kFirstRepresentationRadio, representation);
    for (int n = 1; n <= kFieldCount; ++n) DDX_Text(dx, LabelId(n), labels[n - 1]);
    for (int n = 1; n <= kFieldCount; ++n) DDX_Text(dx, EditId(n), values[n - 1]);
    DDX_Radio(dx, kRadiansRadio, angleUnit);
}

void COrientationDialog::UpdateDisplay() {
    const int type = orientation.GetOrientationType();
    orientation.ZeroSmallValues(kSmallValue);
    for (int i = 0; i < kFieldCount; ++i) {
        labels[i].clear();
        values[i] = 0;
    }
    int used = 0;
    switch (type) {
        case 0: {
            const std::wstring direction = g_languageToggle.GetMessageOr(L"IDS_DIRECTION_STRING", L"Direction");
            const std::wstring upText = g_languageToggle.GetMessageOr(L"IDS_UP_STRING", L"Up");
            GLVector& dir = orientation.GetDirection();
            GLVector& up = orientation.GetUp();
            const double numbers[6] = {dir.GetX(), dir.GetY(), dir.GetZ(), up.GetX(), up.GetY(), up.GetZ()};
            for (int i = 0; i < 6; ++i) {
                labels[i] = (i < 3 ? direction : upText) + kAxisSuffixes[i % 3];
                values[i] = numbers[i];
            }
            used = 6;
            break;
        }
        case 1:
        case 2: {
            GLVector& angles = orientation.GetAngles();
            const double radians[3] = {angles.GetX(), angles.GetY(), angles.GetZ()};
            for (int i = 0; i < 3; ++i) {
                labels[i] = type == 1 ? kBryantLabels[i] : kEulerLabels[i];
                values[i] = angle_units::ToUnit(radians[i], angleUnit);
                if (angleUnit == angle_units::kDegrees || angleUnit == angle_units::kGrads)
                    values[i] = angle_units::SnapToTenth(values[i]);
            }
            used = 3;
            break;
        }
        case 3: {
            GLVector& parameters = orientation.GetEulerParameters();
            const GLValue* fourth = orientation.GetRotationParameter();
            const double numbers[4] = {parameters.GetX(), parameters.GetY(), parameters.GetZ(),
                                       fourth ? fourth->GetValue() : 0.0};
            for (int i = 0; i < 4; ++i) {
                labels[i] = kParameterLabels[i];
                values[i] = numbers[i];
            }
            used = 4;
            break;
        }
        case 4: {
            double matrix[16];
            orientation.GetMatrix(matrix);
            for (int i = 0; i < 9; ++i) {
                labels[i] = kMatrixLabels[i];
                values[i] = matrix[kMatrixIndex[i]];
            }
            used = 9;
            break;
        }
        default:
            break;
    }
    representation = type >= 0 && type <= 4 ? type : 0;
    for (int n = 1; n <= kFieldCount; ++n) {
        const int show = n <= used ? SW_SHOW : SW_HIDE;
        if (CWnd* label = GetDlgItem(LabelId(n))) label->ShowWindow(show);
        if (CWnd* edit = GetDlgItem(EditId(n))) edit->ShowWindow(show);
    }
    const int angles = type == 1 || type == 2 ? SW_SHOW : SW_HIDE;
    for (int id : {kAngleGroup, kRadiansRadio, kDegreesRadio, kGradsRadio})
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(angles);
    UpdateData(FALSE);
}

void COrientationDialog::CheckRadiosFromMembers() {
    CheckRadioButton(kFirstRepresentationRadio, kFirstRepresentationRadio + 4, kFirstRepresentationRadio + representation);
    if (angleUnit >= 0 && angleUnit <= 2) CheckRadioButton(kRadiansRadio, kGradsRadio, AngleRadio(angleUnit));
}

int COrientationDialog::ApplyValues(int final) {
    // The fields hold angles in the unit shown so far, whatever radio the
    // click has just checked.
    const int shownUnit = angleUnit;
    const int type = orientation.GetOrientationType();
    if (!UpdateData(TRUE)) {
        // The fields still show the old representation: so do the radios.
        representation = type >= 0 && type <= 4 ? type : 0;
        angleUnit = shownUnit;
        CheckRadiosFromMembers();
        return 0;
    }
    // Values that give no rotation would hand over an arbitrary or a
    // singular one: they are refused and stay in the fields to be mended.
    const wchar_t* key = nullptr;
    const wchar_t* text = nullptr;
    if (NoRotationReason(type, values, key, text)) {
        representation = type >= 0 && type <= 4 ? type : 0;
        angleUnit = shownUnit;
        CheckRadiosFromMembers();
        MessageBox(g_languageToggle.GetMessageOr(key, text).c_str(), L"Gyrant Editor", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    switch (type) {
        case 0:
            orientation.GetDirection().Set(values[0], values[1], values[2]);
            orientation.GetUp().Set(values[3], values[4], values[5]);
            if (final) {
                // The up vector only says which way Y leans: the matrix
                // takes the direction as Z and the part of up square to it
                // as Y, and the two vectors are read back from it, so that
                // the caller gets a rotation and vectors that agree with it.
                orientation.UpdateMatrix(1);
                orientation.ComputeParameters();
            }
            break;
        case 1:
        case 2:
            orientation.GetAngles().Set(angle_units::ToRadians(values[0], shownUnit),
                                        angle_units::ToRadians(values[1], shownUnit),
                                        angle_units::ToRadians(values[2], shownUnit));
            break;
        case 3:
            orientation.GetEulerParameters().Set(values[0], values[1], values[2]);
            if (GLValue* fourth = orientation.GetRotationParameter()) fourth->SetValue(values[3]);
            break;
        case 4: {
            double matrix[16] = {};
            for (int i = 0; i < 9; ++i) matrix[kMatrixIndex[i]] = values[i];
            matrix[15] = 1.0;
            orientation.SetMatrix(matrix);
            if (final) {
                orientation.GetMatrix(matrix);
                OrthonormalizeRotation(matrix);
                orientation.SetMatrix(matrix);
                // The axes follow the matrix: a caller that brings the
                // matrix up to date from them keeps the one typed.
                orientation.SyncAxes();
            }
            break;
        }
        default:
            break;
    }
    if (final && representation == type && type >= 1 && type <= 3) {
        // The angles or parameters were set in place: the matrix follows
        // them, so that the caller gets the orientation whole (a change of
        // representation has brought it along already).
        orientation.UpdateMatrix(1);
    }
    orientation.SetOrientationType(representation);
    return 1;
}

void COrientationDialog::OnRepresentationClicked() {
    if (ApplyValues(0)) UpdateDisplay();
}

void COrientationDialog::OnOK() {
    if (ApplyValues(1)) EndDialog(IDOK);
}
