// The scene settings dialog of a legacy plot.

#include "legacy_animation/D3DGeneralPropertiesDialog.h"

#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "model/Model.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "scene_dialogs/SceneSettings.h"

namespace {

using GS = CD3DGeneralPropertiesDialog;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

const platform::DialogItemTemplate kSettingsItems[] = {
    {GS::kRenderTypeStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 124, 72, L"Render Type"},
    {GS::kFirstRenderRadio, nullptr, WC_BUTTON, kFirstRadio, 0, 14, 19, 100, 10, L"WireFrame"},
    {GS::kFirstRenderRadio + 1, nullptr, WC_BUTTON, kRadio, 0, 14, 31, 100, 10, L"UnLit Flat"},
    {GS::kFirstRenderRadio + 2, nullptr, WC_BUTTON, kRadio, 0, 14, 43, 100, 10, L"Flat"},
    {GS::kFirstRenderRadio + 3, nullptr, WC_BUTTON, kRadio, 0, 14, 55, 100, 10, L"Gouraud"},
    {GS::kFirstRenderRadio + 4, nullptr, WC_BUTTON, kRadio | WS_DISABLED, 0, 14, 67, 100, 10, L"Phong"},
    {GS::kTextureQualityStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 137, 7, 124, 38, L"Texture Quality"},
    {GS::kNearestPixelRadio, nullptr, WC_BUTTON, kFirstRadio, 0, 144, 19, 110, 10, L"Choose Nearest Pixel"},
    {GS::kInterpolateRadio, nullptr, WC_BUTTON, kRadio, 0, 144, 31, 110, 10, L"Interpolate 4 Pixels"},
    {GS::kBackgroundStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 137, 48, 124, 31, L"Background"},
    {GS::kBackgroundSwatch, nullptr, WC_BUTTON, BS_OWNERDRAW, 0, 144, 59, 30, 14, L""},
    {GS::kBackgroundColorButton, nullptr, WC_BUTTON, kPush, 0, 180, 59, 74, 14, L"&Choose Color"},
    {GS::kImageFileStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 83, 254, 30, L"Image Filename"},
    {GS::kImageFileEdit, nullptr, WC_EDIT, kEdit, 0, 14, 95, 150, 12, L""},
    {GS::kBrowseButton, nullptr, WC_BUTTON, kPush, 0, 168, 94, 40, 14, L"&Browse"},
    {GS::kApplyImageCheck, nullptr, WC_BUTTON, kCheck, 0, 214, 96, 40, 10, L"Apply"},
    {GS::kFoggingStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 117, 124, 74, L"Fogging"},
    {GS::kApplyFoggingCheck, nullptr, WC_BUTTON, kCheck, 0, 14, 128, 60, 10, L"Apply"},
    {GS::kFogStartStatic, nullptr, WC_STATIC, SS_LEFT, 0, 14, 143, 26, 8, L"Start:"},
    {GS::kFogStartEdit, nullptr, WC_EDIT, kEdit, 0, 44, 141, 66, 12, L""},
    {GS::kFogStartSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 110, 141, 10, 12, L""},
    {GS::kFogEndStatic, nullptr, WC_STATIC, SS_LEFT, 0, 14, 159, 26, 8, L"End:"},
    {GS::kFogEndEdit, nullptr, WC_EDIT, kEdit, 0, 44, 157, 66, 12, L""},
    {GS::kFogEndSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 110, 157, 10, 12, L""},
    {GS::kFogSwatch, nullptr, WC_BUTTON, BS_OWNERDRAW, 0, 14, 173, 30, 14, L""},
    {GS::kFogColorButton, nullptr, WC_BUTTON, kPush, 0, 50, 173, 74, 14, L"&Choose Color"},
    {GS::kFramesStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 137, 117, 124, 30, L"Frames"},
    {GS::kFrameScaleStatic, nullptr, WC_STATIC, SS_LEFT, 0, 144, 131, 36, 8, L"Scale:"},
    {GS::kFrameScaleEdit, nullptr, WC_EDIT, kEdit, 0, 184, 129, 60, 12, L""},
    {GS::kFrameScaleSpin, nullptr, UPDOWN_CLASS, kSpin, 0, 244, 129, 10, 12, L""},
    {GS::kCameraStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 137, 150, 124, 41, L"Camera"},
    {GS::kTransitionStatic, nullptr, WC_STATIC, SS_LEFT, 0, 144, 164, 64, 8, L"Transition Time:"},
    {GS::kTransitionEdit, nullptr, WC_EDIT, kEdit, 0, 210, 162, 30, 12, L""},
    {GS::kTransitionUnit, nullptr, WC_STATIC, SS_LEFT, 0, 243, 164, 16, 8, L"{s}"},
    {GS::kMovementStatic, nullptr, WC_BUTTON, BS_GROUPBOX, 0, 7, 195, 254, 36, L"Object Movement"},
    {GS::kFirstMovementRadio, nullptr, WC_BUTTON, kFirstRadio, 0, 14, 206, 110, 10, L"Relative To Camera"},
    {GS::kFirstMovementRadio + 1, nullptr, WC_BUTTON, kRadio, 0, 130, 206, 120, 10, L"Relative To Parent Frame"},
    {GS::kFirstMovementRadio + 2, nullptr, WC_BUTTON, kRadio | WS_DISABLED, 0, 14, 218, 200, 10,
     L"Absolute (Relative To Main Frame)"},
    {GS::kSetDefaultCheck, nullptr, WC_BUTTON, kCheck | WS_GROUP, 0, 7, 236, 90, 10, L"Set As &Default"},
    {GS::kUseDefaultButton, nullptr, WC_BUTTON, kPush, 0, 7, 250, 60, 14, L"&Use Default"},
    {GS::kHelpButton, nullptr, WC_BUTTON, kPush, 0, 150, 250, 50, 14, L"Help"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 207, 250, 54, 14, L"&Close"},
};
const platform::DialogTemplate kSettingsDialog = {
    GS::IDD, L"IDD_D3D_GENERAL_PROP_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 268, 271,
    L"General 3D Properties", 8, L"MS Sans Serif", PLATFORM_ITEMS(kSettingsItems)};
const platform::ResourceEntry kSettingsResources[] = {PLATFORM_DIALOG(kSettingsDialog)};
PLATFORM_MODULE_RESOURCES(kSettingsResources);

}  // namespace

BEGIN_MESSAGE_MAP(CD3DGeneralPropertiesDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, CD3DGeneralPropertiesDialog::kFirstRenderRadio,
                     CD3DGeneralPropertiesDialog::kFirstRenderRadio + 4, &CD3DGeneralPropertiesDialog::OnRenderType)
    ON_CONTROL_RANGE(BN_CLICKED, CD3DGeneralPropertiesDialog::kNearestPixelRadio,
                     CD3DGeneralPropertiesDialog::kInterpolateRadio, &CD3DGeneralPropertiesDialog::OnTextureQuality)
    ON_BN_CLICKED(CD3DGeneralPropertiesDialog::kBackgroundColorButton, &CD3DGeneralPropertiesDialog::OnBackgroundColor)
    ON_BN_CLICKED(CD3DGeneralPropertiesDialog::kApplyImageCheck, &CD3DGeneralPropertiesDialog::OnApplyImage)
    ON_BN_CLICKED(CD3DGeneralPropertiesDialog::kBrowseButton, &CD3DGeneralPropertiesDialog::OnBrowse)
    ON_BN_CLICKED(CD3DGeneralPropertiesDialog::kApplyFoggingCheck, &CD3DGeneralPropertiesDialog::OnApplyFogging)
    ON_BN_CLICKED(CD3DGeneralPropertiesDialog::kFogColorButton, &CD3DGeneralPropertiesDialog::OnFogColor)
    ON_BN_CLICKED(CD3DGeneralPropertiesDialog::kUseDefaultButton, &CD3DGeneralPropertiesDialog::OnUseDefault)
    ON_BN_CLICKED(CD3DGeneralPropertiesDialog::kHelpButton, &CD3DGeneralPropertiesDialog::OnHelpButton)
END_MESSAGE_MAP()

unsigned int CD3DGeneralPropertiesDialog::SceneColor(COLORREF color) {
    return 0xFF000000u | (static_cast<unsigned int>(GetRValue(color)) << 16) |
           (static_cast<unsigned int>(GetGValue(color)) << 8) | GetBValue(color);
}

COLORREF CD3DGeneralPropertiesDialog::ButtonColor(unsigned int sceneColor) {
    return RGB((sceneColor >> 16) & 0xFF, (sceneColor >> 8) & 0xFF, sceneColor & 0xFF);
}

CD3DGeneralPropertiesDialog::CD3DGeneralPropertiesDialog(Model* model, D3DPlot* plot, CWnd* parent)
    : CDialog(IDD, parent), plot(plot), model(model) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
}

D3DScene* CD3DGeneralPropertiesDialog::Scene() const { return plot ? plot->GetScene() : nullptr; }

void CD3DGeneralPropertiesDialog::Redraw() {
    if (plot) plot->DrawToWindow(1);
}

void CD3DGeneralPropertiesDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Radio(dx, kFirstRenderRadio, renderType);
    DDX_Check(dx, kSetDefaultCheck, setAsDefault);
    DDX_Radio(dx, kNearestPixelRadio, textureQuality);
    DDX_Check(dx, kApplyImageCheck, applyBackgroundImage);
    DDX_Text(dx, kImageFileEdit, imageFileName);
    DDX_Check(dx, kApplyFoggingCheck, applyFogging);
    DDX_Text(dx, kFogEndEdit, fogEnd);
    DDX_Text(dx, kFogStartEdit, fogStart);
    DDX_Radio(dx, kFirstMovementRadio, objectMovement);
    DDX_Text(dx, kFrameScaleEdit, frameScale);
    DDX_Text(dx, kTransitionEdit, cameraTransitionTime);
    DDX_Control(dx, kFrameScaleSpin, frameScaleSpin);
    DDX_Control(dx, kFogSwatch, fogColorButton);
    DDX_Control(dx, kFogStartSpin, fogStartSpin);
    DDX_Control(dx, kFogEndSpin, fogEndSpin);
    DDX_Control(dx, kBackgroundSwatch, backgroundColorButton);
}

BOOL CD3DGeneralPropertiesDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    struct Pair {
        CSpinButtonCtrl* spin;
        int edit;
    } pairs[] = {{&fogStartSpin, kFogStartEdit}, {&fogEndSpin, kFogEndEdit}, {&frameScaleSpin, kFrameScaleEdit}};
    for (const Pair& pair : pairs) {
        pair.spin->SetBuddy(GetDlgItem(pair.edit));
        pair.spin->SetRange32(0, 32767);
    }
    LoadFromScene();
    setAsDefault = ReadSceneSettingsSetAsDefault();
    UpdateData(FALSE);
    return TRUE;
}

void CD3DGeneralPropertiesDialog::LoadFromScene() {
    if (D3DScene* scene = Scene()) {
        // A code outside the table, and a texture quality other than 0 or 1,
        // leave their radio as it was.
        for (int i = 0; i < 5; ++i)
            if (scene->GetRenderQuality() == kRenderQualities[i]) renderType = i;
        if (scene->GetTextureQuality() == 0 || scene->GetTextureQuality() == 1) textureQuality = scene->GetTextureQuality();
        backgroundColor = ButtonColor(scene->GetBackgroundColor());
        backgroundColorButton.m_color = backgroundColor;
        if (backgroundColorButton.GetSafeHwnd()) backgroundColorButton.Invalidate(TRUE);
        const MyString& image = scene->GetBackgroundImageName();
        imageFileName = image.GetString() ? image.GetString() : L"";
        applyBackgroundImage = scene->GetApplyBackgroundImage();
        applyFogging = scene->GetEnableFogging();
        scene->GetFogParams(fogStart, fogEnd);
        fogColor = ButtonColor(scene->GetFoggingColor());
        fogColorButton.m_color = fogColor;
        if (fogColorButton.GetSafeHwnd()) fogColorButton.Invalidate(TRUE);
        frameScale = scene->GetFrameScale();
        cameraTransitionTime = scene->GetCameraTransitionTime();
        // Absolute movement shows, and is stored at OK, as relative to the
        // parent frame.
        const int movement = scene->GetObjectMovement();
        objectMovement = movement == 0 || movement == 1 ? 1 : 0;
    }
    UpdateData(FALSE);
}

// ---- Immediate controls ----

void CD3DGeneralPropertiesDialog::OnRenderType(UINT) {
    UpdateData(TRUE);
    D3DScene* scene = Scene();
    if (!scene || renderType < 0 || renderType > 4) return;
    scene->SetRenderQuality(kRenderQualities[renderType]);
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnTextureQuality(UINT) {
    UpdateData(TRUE);
    D3DScene* scene = Scene();
    if (!scene) return;
    scene->SetTextureQuality(textureQuality == 0 ? 0 : 1);
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnBackgroundColor() {
    UpdateData(TRUE);
    backgroundColorButton.m_color = backgroundColor;
    if (!backgroundColorButton.PickColor()) return;
    backgroundColor = backgroundColorButton.m_color;
    if (D3DScene* scene = Scene()) scene->SetBackgroundColor(SceneColor(backgroundColor));
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnApplyImage() {
    UpdateData(TRUE);
    D3DScene* scene = Scene();
    if (!scene) return;
    scene->SetApplyBackgroundImage(applyBackgroundImage);
    scene->SetBackgroundImageFile(MyString(imageFileName.GetString()));
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnBrowse() {
    UpdateData(TRUE);
    MyString experiment;
    if (model) model->GetExperimentDirectory(experiment);
    MyString name(imageFileName.GetString());
    if (!ChooseSceneBackgroundImage(this, experiment, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, name)) return;
    imageFileName = name.GetString() ? name.GetString() : L"";
    if (!imageFileName.IsEmpty()) applyBackgroundImage = 1;
    UpdateData(FALSE);
    D3DScene* scene = Scene();
    if (!scene) return;
    scene->SetApplyBackgroundImage(applyBackgroundImage);
    scene->SetBackgroundImageFile(name);
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnApplyFogging() {
    UpdateData(TRUE);
    D3DScene* scene = Scene();
    if (!scene) return;
    scene->SetEnableFogging(applyFogging);
    scene->SetFogParams(fogStart, fogEnd);
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnFogColor() {
    UpdateData(TRUE);
    fogColorButton.m_color = fogColor;
    if (!fogColorButton.PickColor()) return;
    fogColor = fogColorButton.m_color;
    if (D3DScene* scene = Scene()) {
        scene->SetFoggingColor(SceneColor(fogColor));
        scene->SetFogParams(fogStart, fogEnd);
    }
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnUseDefault() {
    UpdateData(TRUE);
    if (D3DScene* scene = Scene()) scene->LoadDefaults();
    LoadFromScene();
    Redraw();
}

void CD3DGeneralPropertiesDialog::OnHelpButton() { ShowSceneSettingsHelp(); }

// ---- Closing ----

void CD3DGeneralPropertiesDialog::OnOK() {
    // A number that does not read keeps its last value here; the values
    // are written all the same, and the base's exchange keeps the dialog
    // open until every number reads.
    UpdateData(TRUE);
    if (D3DScene* scene = Scene()) {
        scene->SetApplyBackgroundImage(0);
        scene->SetEnableFogging(applyFogging);
        scene->SetFogParams(fogStart, fogEnd);
        scene->SetFrameScale(frameScale);
        scene->SetCameraTransitionTime(cameraTransitionTime);
        if (objectMovement >= 0 && objectMovement <= 2) scene->SetObjectMovement(kMovements[objectMovement]);
        const MyString name(imageFileName.GetString());
        if (scene->GetBackgroundImageName().Compare(name) != 0) scene->SetBackgroundImageFile(name);
        scene->SetApplyBackgroundImage(applyBackgroundImage);
        if (setAsDefault) scene->SaveDefaults();
    }
    WriteSceneSettingsSetAsDefault(setAsDefault);
    CDialog::OnOK();
}
