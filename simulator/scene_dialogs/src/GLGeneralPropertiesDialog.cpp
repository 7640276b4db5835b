// The scene settings dialog of a GL plot.

#include "scene_dialogs/GLGeneralPropertiesDialog.h"

#include <algorithm>
#include <cfloat>
#include <functional>

#include "app/SpinStepValue.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "scene/GLColor.h"
#include "scene/GLPlot.h"
#include "scene/GLSceneWithPlotManager.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/SceneSettings.h"

namespace {

using GP = CGLGeneralPropertiesDialog;
// Runs the dialog for the general settings of a GL plot's scene: background, fog, frames, grid and
// frame rate. ReadSceneSettings copies the scene into the members, and DoDataExchange moves the
// members to and from the controls. Several controls act on the scene at once: their handlers read
// or step a member and pass it on through ChangeScene, which locks the render threads while the
// change runs. OnOK writes a further set of members in one go and stores the Set As Default flag.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Without UDS_SETBUDDYINT a spin doesn't write into its edit box, and without UDS_AUTOBUDDY it has
// no buddy until OnInitDialog sets one. The dialog works out each new value itself, which lets the
// boxes hold fractions.
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

// The order matters for the plane radios. WS_GROUP on the first one opens the group and WS_GROUP
// on the size label after the third closes it; DDX_Radio numbers the buttons between them 0, 1 and
// 2.
const platform::DialogItemTemplate kGeneralItems[] = {
    {GP::kRenderTypeStatic, L"IDC_RENDER_TYPE_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 120, 26, L"Render Type"},
    {GP::kWireFrameCheck, L"IDC_WIRE_FRAME_CHECK", WC_BUTTON, kCheck, 0, 14, 18, 100, 10, L"Wireframe"},
    {GP::kColorSwatch, L"IDC_STATIC_COLOR", WC_BUTTON, BS_OWNERDRAW, 0, 141, 14, 30, 14, L""},
    {GP::kChooseColorButton, L"IDC_SET_COLOR_BUT", WC_BUTTON, kPush, 0, 178, 14, 76, 14, L"&Choose Color"},
    {GP::kImageFileStatic, L"IDC_IMAGE_FILENAME_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 37, 247, 30, L"Image Filename"},
    {GP::kImageFileEdit, nullptr, WC_EDIT, kEdit, 0, 14, 49, 148, 12, L""},
    {GP::kBrowseButton, L"IDC_BROWSE_BUTTON", WC_BUTTON, kPush, 0, 166, 48, 40, 14, L"&Browse"},
    {GP::kApplyTextureCheck, L"IDC_APPLY_TEXTURE", WC_BUTTON, kCheck, 0, 212, 50, 38, 10, L"Apply"},
    {GP::kFoggingStatic, L"IDC_FOGGING_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 71, 120, 54, L"Fogging"},
    {GP::kApplyFoggingCheck, L"IDC_APPLY_FOGGING", WC_BUTTON, kCheck, 0, 14, 82, 60, 10, L"Apply"},
    {GP::kFogStartStatic, L"IDC_START_STATIC", WC_STATIC, SS_LEFT, 0, 14, 97, 26, 8, L"Start:"},
    {GP::kFogStartEdit, nullptr, WC_EDIT, kEdit, 0, 44, 95, 66, 12, L""},
    {GP::kFogStartSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 110, 95, 10, 12, L""},
    {GP::kFogEndStatic, L"IDC_END_STATIC", WC_STATIC, SS_LEFT, 0, 14, 111, 26, 8, L"End:"},
    {GP::kFogEndEdit, nullptr, WC_EDIT, kEdit, 0, 44, 109, 66, 12, L""},
    {GP::kFogEndSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 110, 109, 10, 12, L""},
    {GP::kFramesStatic, L"IDC_FRAMES_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 134, 71, 120, 54, L"Frames"},
    {GP::kScalingStatic, L"IDC_SCALING_STATIC", WC_STATIC, SS_LEFT, 0, 141, 87, 42, 8, L"Scaling:"},
    {GP::kFrameScalingEdit, nullptr, WC_EDIT, kEdit, 0, 186, 85, 54, 12, L""},
    {GP::kFrameScalingSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 240, 85, 10, 12, L""},
    {GP::kThicknessStatic, L"IDC_THICKNESS_STATIC", WC_STATIC, SS_LEFT, 0, 141, 104, 42, 8, L"Thickness:"},
    {GP::kFrameThicknessEdit, nullptr, WC_EDIT, kEdit, 0, 186, 102, 54, 12, L""},
    {GP::kFrameThicknessSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 240, 102, 10, 12, L""},
    {GP::kGridStatic, L"IDC_GRID_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 129, 247, 48, L"Grid"},
    {GP::kShowGridCheck, L"IDC_SHOW_GRID", WC_BUTTON, kCheck, 0, 14, 141, 40, 10, L"&Show"},
    {GP::kGridPlaneRadio1, L"IDC_GRID_PLANE_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 70, 141,
     54, 10, L"YZ-Plane"},
    {GP::kGridPlaneRadio2, L"IDC_GRID_PLANE_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 128, 141, 54, 10, L"XZ-Plane"},
    {GP::kGridPlaneRadio3, L"IDC_GRID_PLANE_RADIO3", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 186, 141, 54, 10, L"XY-Plane"},
    {GP::kGridSizeStatic, L"IDC_GRID_SIZE_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 14, 159, 26, 8, L"Size:"},
    {GP::kGridSizeEdit, nullptr, WC_EDIT, kEdit, 0, 44, 157, 66, 12, L""},
    {GP::kGridSizeSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 110, 157, 10, 12, L""},
    {GP::kGridSquaresStatic, L"IDC_NR_GRID_SQUARES", WC_STATIC, SS_LEFT, 0, 134, 159, 36, 8, L"Squares:"},
    {GP::kGridSquaresEdit, nullptr, WC_EDIT, kEdit, 0, 174, 157, 66, 12, L""},
    {GP::kGridSquaresSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 240, 157, 10, 12, L""},
    {GP::kShowFPSCheck, nullptr, WC_BUTTON, kCheck, 0, 7, 184, 142, 10, L"&Show Frames per Second (FPS)"},
    {GP::kMaxFPSStatic, nullptr, WC_STATIC, SS_LEFT, 0, 151, 185, 37, 8, L"Max FPS:"},
    {GP::kMaxFPSEdit, nullptr, WC_EDIT, kEdit | ES_NUMBER, 0, 190, 183, 36, 12, L""},
    {GP::kMaxFPSSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 226, 183, 10, 12, L""},
    {GP::kMaxFPSNote, nullptr, WC_STATIC, SS_LEFT, 0, 190, 197, 62, 8, L"(0 = no Max)"},
    {GP::kSetDefaultCheck, L"IDC_SET_DEFAULT", WC_BUTTON, kCheck, 0, 7, 202, 90, 10, L"Set As &Default"},
    {GP::kUseDefaultButton, L"IDC_USE_DEFAULT_BUT", WC_BUTTON, kPush, 0, 7, 220, 60, 14, L"&Use Default"},
    {GP::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kPush, 0, 144, 220, 50, 14, L"Help"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 200, 220, 54, 14, L"&Close"},
};
const platform::DialogTemplate kGeneralDialog = {
    GP::IDD, L"IDD_GL_GENERAL_PROP_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 261, 241,
    L"General 3D Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kGeneralItems)};
const platform::ResourceEntry kGeneralResources[] = {PLATFORM_DIALOG(kGeneralDialog)};
PLATFORM_MODULE_RESOURCES(kGeneralResources);

// Controls that are of use only while the grid is shown. The show box is not among them, since it
// must stay enabled to turn the grid on again.
const int kGridControls[] = {GP::kGridSquaresStatic, GP::kGridSquaresEdit, GP::kGridSizeStatic,
                             GP::kGridSizeEdit,      GP::kGridPlaneRadio1, GP::kGridPlaneRadio2,
                             GP::kGridPlaneRadio3};

// A colour part 0..1 as a byte: times 255, truncated.
BYTE ColorByte(double part) { return static_cast<BYTE>(std::clamp(part, 0.0, 1.0) * 255.0); }

}  // namespace

// The spins are handled at UDN_DELTAPOS, which is sent before the control moves, so a handler can
// put its own step in place of the control's.
BEGIN_MESSAGE_MAP(CGLGeneralPropertiesDialog, CDialog)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kGridPlaneRadio1, &CGLGeneralPropertiesDialog::OnGridPlane1)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kGridPlaneRadio2, &CGLGeneralPropertiesDialog::OnGridPlane2)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kGridPlaneRadio3, &CGLGeneralPropertiesDialog::OnGridPlane3)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kChooseColorButton, &CGLGeneralPropertiesDialog::OnChooseColor)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kUseDefaultButton, &CGLGeneralPropertiesDialog::OnUseDefault)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kApplyTextureCheck, &CGLGeneralPropertiesDialog::OnApplyTexture)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kWireFrameCheck, &CGLGeneralPropertiesDialog::OnWireFrame)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kBrowseButton, &CGLGeneralPropertiesDialog::OnBrowse)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kApplyFoggingCheck, &CGLGeneralPropertiesDialog::OnApplyFogging)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kShowGridCheck, &CGLGeneralPropertiesDialog::OnShowGrid)
    ON_BN_CLICKED(CGLGeneralPropertiesDialog::kHelpButton, &CGLGeneralPropertiesDialog::OnHelpButton)
    ON_NOTIFY(UDN_DELTAPOS, CGLGeneralPropertiesDialog::kFrameScalingSpin,
              &CGLGeneralPropertiesDialog::OnFrameScalingSpin)
    ON_NOTIFY(UDN_DELTAPOS, CGLGeneralPropertiesDialog::kFrameThicknessSpin,
              &CGLGeneralPropertiesDialog::OnFrameThicknessSpin)
    ON_NOTIFY(UDN_DELTAPOS, CGLGeneralPropertiesDialog::kGridSquaresSpin,
              &CGLGeneralPropertiesDialog::OnGridSquaresSpin)
    ON_NOTIFY(UDN_DELTAPOS, CGLGeneralPropertiesDialog::kGridSizeSpin, &CGLGeneralPropertiesDialog::OnGridSizeSpin)
    ON_NOTIFY(UDN_DELTAPOS, CGLGeneralPropertiesDialog::kFogStartSpin, &CGLGeneralPropertiesDialog::OnFogStartSpin)
    ON_NOTIFY(UDN_DELTAPOS, CGLGeneralPropertiesDialog::kFogEndSpin, &CGLGeneralPropertiesDialog::OnFogEndSpin)
    ON_NOTIFY(UDN_DELTAPOS, CGLGeneralPropertiesDialog::kMaxFPSSpin, &CGLGeneralPropertiesDialog::OnMaxFPSSpin)
END_MESSAGE_MAP()

CGLGeneralPropertiesDialog::CGLGeneralPropertiesDialog(Model* model, GLPlot* plot, CWnd* parent)
    : CDialog(IDD, parent), model(model), plot(plot) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

// Null without a plot, and callers have to allow for that: ReadSceneSettings then keeps the
// members as they are, and ChangeScene does nothing.
GLSceneWithPlotManager* CGLGeneralPropertiesDialog::Scene() const { return plot ? plot->GetScene() : nullptr; }

// The DDX_Control lines attach the spins and the swatch on the first pass, during
// CDialog::OnInitDialog. The SetBuddy and SetRange32 calls made after it rely on that.
void CGLGeneralPropertiesDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kFrameScalingSpin, frameScalingSpin);
    DDX_Control(dx, kFrameThicknessSpin, frameThicknessSpin);
    DDX_Control(dx, kGridSquaresSpin, gridSquaresSpin);
    DDX_Control(dx, kGridSizeSpin, gridSizeSpin);
    DDX_Control(dx, kFogStartSpin, fogStartSpin);
    DDX_Control(dx, kFogEndSpin, fogEndSpin);
    DDX_Control(dx, kMaxFPSSpin, maxFPSSpin);
    DDX_Control(dx, kColorSwatch, backgroundColor);
    DDX_Check(dx, kWireFrameCheck, wireframe);
    DDX_Check(dx, kSetDefaultCheck, setAsDefault);
    DDX_Radio(dx, kGridPlaneRadio1, gridPlane);
    DDX_Check(dx, kApplyTextureCheck, useBackgroundImage);
    DDX_Text(dx, kImageFileEdit, imageFileName);
    DDX_Check(dx, kApplyFoggingCheck, fogging);
    DDX_Text(dx, kFogStartEdit, fogStart);
    DDX_Text(dx, kFogEndEdit, fogEnd);
    DDX_Text(dx, kFrameScalingEdit, frameScaling);
    DDX_Text(dx, kFrameThicknessEdit, frameThickness);
    DDX_Text(dx, kGridSizeEdit, gridSize);
    DDX_Check(dx, kShowGridCheck, showGrid);
    DDX_Check(dx, kShowFPSCheck, showFPS);
    DDX_Text(dx, kGridSquaresEdit, gridSquares);
    // Must directly follow the exchange of its own box, since a failed check returns the focus to
    // the control exchanged last. A failure makes UpdateData return FALSE with maxFPS not yet
    // read.
    DDV_MinMaxInt(dx, gridSquares, 0, kMaxGridSquares);
    DDX_Text(dx, kMaxFPSEdit, maxFPS);
}

BOOL CGLGeneralPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    struct Pair {
        CSpinButtonCtrl* spin;
        int edit;
    } pairs[] = {{&frameScalingSpin, kFrameScalingEdit}, {&frameThicknessSpin, kFrameThicknessEdit},
                 {&gridSquaresSpin, kGridSquaresEdit},   {&gridSizeSpin, kGridSizeEdit},
                 {&fogStartSpin, kFogStartEdit},         {&fogEndSpin, kFogEndEdit},
                 {&maxFPSSpin, kMaxFPSEdit}};
    for (const Pair& pair : pairs) {
        pair.spin->SetBuddy(GetDlgItem(pair.edit));
        // With the lower limit first, the up arrow sends a positive iDelta, which SpinPosition
        // turns into 11. These limits don't bound the settings, as the step functions are given
        // ranges of their own.
        pair.spin->SetRange32(0, 32767);
    }
    ReadSceneSettings();
    setAsDefault = ReadSceneSettingsSetAsDefault();
    // ReadSceneSettings has already shown the scene's values; this second pass is for
    // setAsDefault, which is read after it.
    UpdateData(FALSE);
    return TRUE;
}

// With no scene the members keep their values, and the controls are still brought into line with
// them.
void CGLGeneralPropertiesDialog::ReadSceneSettings() {
    if (GLSceneWithPlotManager* scene = Scene()) {
        // The render thread sets the active camera as it draws: the scene is
        // read while no frame runs.
        const int locked = scene->LockRenderThreads();
        // Any quality other than 0 ticks the box, so the member holds only 0 or 1.
        wireframe = scene->GetRenderQuality() != 0 ? 1 : 0;
        const GLColor& color = scene->GetBackgroundColor();
        // Each part is clamped to 0..1 and then cut to a byte: 0.5 gives 127.5 and so 127, and 1.2
        // gives 255 instead of overflowing.
        backgroundColor.m_color = RGB(ColorByte(color.red), ColorByte(color.green), ColorByte(color.blue));
        // UpdateData carries no colour for the swatch, so it is repainted here if its window
        // exists.
        if (backgroundColor.GetSafeHwnd()) backgroundColor.Invalidate(TRUE);
        MyString image;
        scene->GetBackgroundImageName(image);
        imageFileName = image.GetString() ? image.GetString() : L"";
        useBackgroundImage = scene->GetUseBackgroundImage();
        // Held as an int for the edit box; OnMaxFPSSpin and OnOK cast it back to unsigned after
        // ruling out negative numbers.
        maxFPS = static_cast<int>(plot->GetMaxFPS());
        fogging = scene->GetFogging();
        scene->GetFogRange(fogStart, fogEnd);
        frameScaling = scene->GetRefFramesSize();
        frameThickness = scene->GetRefFramesThickness();
        showFPS = scene->GetShowFPS() ? 1 : 0;
        showGrid = scene->GetShowGrid();
        // The radios cover only 0 to 2. A type of 3 would be shown as the third plane, and a
        // negative one as the first instead of leaving no button checked.
        gridPlane = std::clamp(scene->GetGridTypeForCamera(nullptr), 0, 2);
        gridSquares = scene->GetGridNrSquares();
        gridSize = scene->GetGridSize();
        // Unlocks only if the lock call above reported success. Every path that locks must reach
        // this line, so an early return must not be added in between.
        if (locked) scene->UnlockRenderThreads();
    }
    EnableGridControls();
    UpdateData(FALSE);
}

// Follows the member showGrid and not the check box itself, so the member has to be up to date
// before the call.
void CGLGeneralPropertiesDialog::EnableGridControls() {
    for (int id : kGridControls)
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(showGrid != 0);
}

// The common path for changing the scene: lock, change, unlock, then a redraw if asked for. The
// function passed in has run by the time this returns, so a lambda may capture the caller's locals
// by reference. Without a scene it isn't called at all.
void CGLGeneralPropertiesDialog::ChangeScene(const std::function<void(GLSceneWithPlotManager&)>& change, bool redraw) {
    GLSceneWithPlotManager* scene = Scene();
    if (!scene) return;
    {
        const int locked = scene->LockRenderThreads();
        change(*scene);
        if (locked) scene->UnlockRenderThreads();
    }
    // Comes after the unlock, so the drawing is not requested while this call still holds the
    // render threads.
    if (redraw) Redraw();
}

void CGLGeneralPropertiesDialog::Redraw() {
    // The drawing callback may be absent; the scene then keeps its change, but no drawing is
    // requested from here.
    if (auto draw = GetSceneDialogModelCalls().drawPlotObject)
        if (model && plot) draw(model, plot);
}

// ---- Immediate controls ----

void CGLGeneralPropertiesDialog::SetGridPlane(int plane) {
    UpdateData(TRUE);
    // Uses the number given by the handler and not the member gridPlane, which the exchange above
    // merely brings up to date.
    ChangeScene([plane](GLSceneWithPlotManager& scene) { scene.SetGridType(plane); });
}

// 0 is the YZ plane, 1 the XZ plane and 2 the XY plane. These are also the radio positions, and
// they are passed to SetGridType unchanged.
void CGLGeneralPropertiesDialog::OnGridPlane1() { SetGridPlane(0); }
void CGLGeneralPropertiesDialog::OnGridPlane2() { SetGridPlane(1); }
void CGLGeneralPropertiesDialog::OnGridPlane3() { SetGridPlane(2); }

void CGLGeneralPropertiesDialog::OnChooseColor() {
    UpdateData(TRUE);
    // A cancelled chooser leaves the scene alone.
    if (!backgroundColor.PickColor()) return;
    const COLORREF color = backgroundColor.m_color;
    ChangeScene([color](GLSceneWithPlotManager& scene) {
        // Turns the bytes back into parts from 0 to 1: 255 gives 1.0 and 51 gives 0.2. The fourth
        // part is fixed at 1.0.
        scene.SetBackgroundColor(GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0, 1.0);
    });
}

void CGLGeneralPropertiesDialog::OnUseDefault() { ReadSceneSettings(); }

void CGLGeneralPropertiesDialog::OnApplyTexture() {
    UpdateData(TRUE);
    const int use = useBackgroundImage;
    // Captured by reference below, which works because ChangeScene runs the lambda before name
    // goes out of scope.
    const MyString name(imageFileName.GetString());
    ChangeScene([use, &name](GLSceneWithPlotManager& scene) {
        scene.SetUseBackgroundImage(use);
        scene.SetBackgroundImageName(name);
    });
}

void CGLGeneralPropertiesDialog::OnWireFrame() {
    UpdateData(TRUE);
    const int value = wireframe;
    // The check is passed on as the render quality, 0 or 1, which fits the test against 0 in
    // ReadSceneSettings.
    ChangeScene([value](GLSceneWithPlotManager& scene) { scene.SetRenderQuality(value); });
}

void CGLGeneralPropertiesDialog::OnApplyFogging() {
    UpdateData(TRUE);
    const int on = fogging;
    const double start = fogStart, end = fogEnd;
    // The range is sent along with the switch, so limits typed into the boxes take effect with
    // this click.
    ChangeScene([=](GLSceneWithPlotManager& scene) {
        scene.SetFogging(on);
        scene.SetFogRange(start, end);
    });
}

void CGLGeneralPropertiesDialog::OnShowGrid() {
    // A square count outside the allowed range stops here, before the grid controls or the scene
    // are changed.
    if (!UpdateData(TRUE)) return;
    EnableGridControls();
    const int show = showGrid, squares = gridSquares;
    const double size = gridSize;
    // Toggling the grid also applies the number of squares and the size typed in the boxes.
    ChangeScene([=](GLSceneWithPlotManager& scene) {
        scene.SetShowGrid(show);
        scene.SetGridNrSquares(squares);
        scene.SetGridSize(size, 0);
    });
}

void CGLGeneralPropertiesDialog::OnBrowse() {
    UpdateData(TRUE);
    MyString experiment;
    if (auto folder = GetSceneDialogModelCalls().experimentDirectory)
        if (model) folder(model, experiment);
    MyString name(imageFileName.GetString());
    // The chooser gets the present name and replaces it on success. A false result returns before
    // anything is written to the scene.
    if (!ChooseSceneBackgroundImage(this, experiment, OFN_HIDEREADONLY, name)) return;
    imageFileName = name.GetString() ? name.GetString() : L"";
    // A chosen image also switches the background image on; an empty name leaves the tick as it
    // was.
    if (!imageFileName.IsEmpty()) useBackgroundImage = 1;
    // Shows the chosen name and the tick in the controls, so the next read of the controls keeps
    // them.
    UpdateData(FALSE);
    const int use = useBackgroundImage;
    ChangeScene([use, &name](GLSceneWithPlotManager& scene) {
        scene.SetUseBackgroundImage(use);
        scene.SetBackgroundImageName(name);
    });
}

void CGLGeneralPropertiesDialog::OnHelpButton() { ShowSceneSettingsHelp(); }

// ---- Spins ----

int CGLGeneralPropertiesDialog::SpinPosition(const NMHDR* notify) {
    // Turns the notification into a position around 10: an iDelta of -1 gives 9, +3 gives 11, and
    // 0 or a null notification gives 10. Only the sign counts, so a spin that speeds up while held
    // doesn't report a larger move.
    const auto* change = reinterpret_cast<const NMUPDOWN*>(notify);
    if (!change || change->iDelta == 0) return 10;
    return change->iDelta < 0 ? 9 : 11;
}

// Each spin steps the value the dialog last exchanged with its controls;
// the step is the dialog's, so the notification is reported as handled.
void CGLGeneralPropertiesDialog::StepValue(NMHDR* notify, LRESULT* result, double& value, CSpinButtonCtrl& spin) {
    *result = 1;
    // The nonzero result set above keeps the control from moving its own position. The running
    // state is in value, not in the control.
    int position = SpinPosition(notify);
    SpinStepValue(value, position, &spin, 0.0, DBL_MAX, 0.01, 1.0);
}

// Shows the members in the boxes before the scene gets them, so a caller must have stepped and
// limited its value first.
void CGLGeneralPropertiesDialog::ApplyStep(const std::function<void(GLSceneWithPlotManager&)>& change) {
    UpdateData(FALSE);
    ChangeScene(change);
}

void CGLGeneralPropertiesDialog::OnFrameScalingSpin(NMHDR* notify, LRESULT* result) {
    StepValue(notify, result, frameScaling, frameScalingSpin);
    ApplyStep([this](GLSceneWithPlotManager& scene) { scene.SetRefFramesSize(frameScaling, 0); });
}

void CGLGeneralPropertiesDialog::OnFrameThicknessSpin(NMHDR* notify, LRESULT* result) {
    StepValue(notify, result, frameThickness, frameThicknessSpin);
    ApplyStep([this](GLSceneWithPlotManager& scene) { scene.SetRefFramesThickness(frameThickness); });
}

void CGLGeneralPropertiesDialog::OnGridSquaresSpin(NMHDR* notify, LRESULT* result) {
    *result = 1;
    int position = SpinPosition(notify);
    // A value typed above the spin's range is brought back within it.
    gridSquares = std::clamp(gridSquares, 0, 1000);
    // The limits repeat those of the clamp above, so the two have to be changed together.
    SpinStepValueInt(gridSquares, position, &gridSquaresSpin, 0, 1000, 1, 10);
    ApplyStep([this](GLSceneWithPlotManager& scene) { scene.SetGridNrSquares(gridSquares); });
}

void CGLGeneralPropertiesDialog::OnGridSizeSpin(NMHDR* notify, LRESULT* result) {
    StepValue(notify, result, gridSize, gridSizeSpin);
    ApplyStep([this](GLSceneWithPlotManager& scene) { scene.SetGridSize(gridSize, 0); });
}

void CGLGeneralPropertiesDialog::OnFogStartSpin(NMHDR* notify, LRESULT* result) {
    StepValue(notify, result, fogStart, fogStartSpin);
    // Keeps the start at or below the end: with both at 10, a step up is cut back to 10.
    fogStart = std::min(fogStart, fogEnd);
    ApplyStep([this](GLSceneWithPlotManager& scene) { scene.SetFogRange(fogStart, fogEnd); });
}

void CGLGeneralPropertiesDialog::OnFogEndSpin(NMHDR* notify, LRESULT* result) {
    StepValue(notify, result, fogEnd, fogEndSpin);
    // The mirror image of OnFogStartSpin: with both at 10, an end stepped below the start is
    // raised to 10 again.
    fogEnd = std::max(fogStart, fogEnd);
    ApplyStep([this](GLSceneWithPlotManager& scene) { scene.SetFogRange(fogStart, fogEnd); });
}

void CGLGeneralPropertiesDialog::OnMaxFPSSpin(NMHDR* notify, LRESULT* result) {
    *result = 1;
    // Reads the box first, so the step starts from the number typed there. Invalid input cancels
    // the step.
    if (!UpdateData(TRUE)) return;
    int position = SpinPosition(notify);
    // A typed 5000 becomes 1000 and -3 becomes 0 before the step is made.
    maxFPS = std::clamp(maxFPS, 0, 1000);
    SpinStepValueInt(maxFPS, position, &maxFPSSpin, 0, 1000, 1, 1);
    UpdateData(FALSE);
    // By now the box shows the new number; without a plot there is nothing to pass it on to.
    if (!plot) return;
    const unsigned int value = static_cast<unsigned int>(maxFPS);
    // The limit belongs to the plot, so the scene argument goes unused and ChangeScene serves for
    // its lock. It also means that the limit is not set while the plot has no scene. No redraw is
    // requested.
    ChangeScene([this, value](GLSceneWithPlotManager&) { plot->SetMaxFPS(value); }, false);
}

// ---- Closing ----

void CGLGeneralPropertiesDialog::OnOK() {
    // Invalid input keeps the dialog open and leaves the scene as it is.
    if (!UpdateData(TRUE)) return;
    const MyString name(imageFileName.GetString());
    // The values are written under a single lock, so the render threads don't meet a half-updated
    // scene. Wireframe, colour and grid plane are not among them because their own handlers have
    // already passed them on. The final false leaves out the redraw.
    ChangeScene(
        [&](GLSceneWithPlotManager& scene) {
            // The image is switched off while its name may change and gets its wanted state only
            // after that, so the order of these calls matters.
            scene.SetUseBackgroundImage(0);
            scene.SetRefFramesSize(frameScaling, 0);
            scene.SetRefFramesThickness(frameThickness);
            MyString current;
            scene.GetBackgroundImageName(current);
            // A name that hasn't changed is not set again.
            if (current.Compare(name) != 0) scene.SetBackgroundImageName(name);
            scene.SetUseBackgroundImage(useBackgroundImage);
            scene.SetShowFPS(showFPS == 1 ? 1 : 0);
            // The maximum is taken before the cast: -5 cast directly would become 4294967291,
            // whereas this gives 0, which the dialog's note describes as no maximum.
            plot->SetMaxFPS(static_cast<unsigned int>(std::max(maxFPS, 0)));
            scene.SetShowGrid(showGrid);
            scene.SetGridNrSquares(gridSquares);
            scene.SetGridSize(gridSize, 0);
        },
        false);
    // Outside the callback, so the flag is stored even when the plot has no scene.
    WriteSceneSettingsSetAsDefault(setAsDefault);
    EndDialog(IDOK);
}
