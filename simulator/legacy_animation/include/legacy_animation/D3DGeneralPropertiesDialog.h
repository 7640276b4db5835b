// The scene settings dialog of a legacy plot (template 162, "General 3D
// Properties"): render and texture quality, background colour and image,
// fog, frame scale, camera transition time and object movement.
//
// Most controls change the scene at once and redraw the plot; "Close" (OK)
// writes fog, frame scale, transition time, object movement and the image,
// and stores the settings as the defaults of new legacy scenes when "Set As
// Default" is on. Render type, texture quality and background colour are
// not written at OK: their controls already changed the scene. Escape keeps
// what the immediate controls did.
//
// Threads: it runs modally on the legacy 3D plot dialog's thread, whose
// command holds the model's simulation lock for the whole run, so it takes
// none of its own.
#pragma once

#include "app/ColorButton.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class D3DPlot;
class D3DScene;
class Model;

class VELTRA_EXPORT CD3DGeneralPropertiesDialog : public CDialog {
public:
    enum { IDD = 162 };
    static constexpr int kRenderTypeStatic = 1330;
    static constexpr int kFirstRenderRadio = 1325;   // to 1329: WireFrame .. Phong
    static constexpr int kTextureQualityStatic = 1440;
    static constexpr int kNearestPixelRadio = 1441;
    static constexpr int kInterpolateRadio = 1442;
    static constexpr int kBackgroundStatic = 1443;
    static constexpr int kBackgroundSwatch = 1289;
    static constexpr int kBackgroundColorButton = 1331;
    static constexpr int kImageFileStatic = 1436;
    static constexpr int kImageFileEdit = 1421;
    static constexpr int kBrowseButton = 1249;
    static constexpr int kApplyImageCheck = 1437;
    static constexpr int kFoggingStatic = 1439;
    static constexpr int kApplyFoggingCheck = 1438;
    static constexpr int kFogStartStatic = 1444;
    static constexpr int kFogStartEdit = 1423;
    static constexpr int kFogStartSpin = 1425;
    static constexpr int kFogEndStatic = 1445;
    static constexpr int kFogEndEdit = 1424;
    static constexpr int kFogEndSpin = 1426;
    static constexpr int kFogSwatch = 1290;
    static constexpr int kFogColorButton = 1332;
    static constexpr int kFramesStatic = 1446;
    static constexpr int kFrameScaleStatic = 1447;
    static constexpr int kFrameScaleEdit = 1427;
    static constexpr int kFrameScaleSpin = 1428;
    static constexpr int kCameraStatic = 1448;
    static constexpr int kTransitionStatic = 1449;
    static constexpr int kTransitionEdit = 1429;
    static constexpr int kTransitionUnit = 1450;
    static constexpr int kMovementStatic = 1552;
    static constexpr int kFirstMovementRadio = 1553;  // to 1555
    static constexpr int kSetDefaultCheck = 1082;
    static constexpr int kUseDefaultButton = 1184;
    static constexpr int kHelpButton = 1023;

    // The scene's render quality of each render-type radio.
    static constexpr unsigned int kRenderQualities[5] = {64, 128, 136, 137, 138};
    // The scene's object movement of each movement radio.
    static constexpr int kMovements[3] = {2, 1, 0};

    // Colours: the buttons' 0x00BBGGRR and the scene's 0xAARRGGBB (written
    // with alpha 255).
    static unsigned int SceneColor(COLORREF color);
    static COLORREF ButtonColor(unsigned int sceneColor);

    CD3DGeneralPropertiesDialog(Model* model, D3DPlot* plot, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Copies the scene's settings into the dialog and its controls.
    void LoadFromScene();

    Model* GetModel() const { return model; }
    D3DPlot* GetPlot() const { return plot; }

    COLORREF fogColor = 0;
    COLORREF backgroundColor = 0;
    int renderType = 3;
    int setAsDefault = 0;
    int textureQuality = 1;
    int applyBackgroundImage = 0;
    CString imageFileName;
    int applyFogging = 0;
    float fogEnd = 0.0f;
    float fogStart = 0.0f;
    int objectMovement = 0;
    float frameScale = 1.0f;
    float cameraTransitionTime = 2.0f;  // seconds

protected:
    void OnRenderType(UINT id);
    void OnTextureQuality(UINT id);
    void OnBackgroundColor();
    void OnApplyImage();
    void OnBrowse();
    void OnApplyFogging();
    void OnFogColor();
    void OnUseDefault();
    void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    D3DScene* Scene() const;
    void Redraw();

    D3DPlot* plot;
    Model* model;
    CSpinButtonCtrl frameScaleSpin;
    CColorButton fogColorButton;
    CSpinButtonCtrl fogStartSpin, fogEndSpin;
    CColorButton backgroundColorButton;
};
