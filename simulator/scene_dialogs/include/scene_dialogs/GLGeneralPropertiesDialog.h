// The scene settings dialog of a GL plot (template 3003, "General 3D
// Properties"): background colour and image, wireframe, fog, the size and
// thickness of the reference frames, the grid, the frame-rate display and
// the plot's frame-rate limit.
//
// Most controls change the scene at once and redraw the plot; "Close" (OK)
// applies the image, frames, frame-rate and grid values and ends the dialog.
// Wireframe, background colour, fog and grid plane change only through
// their own controls. Escape keeps what the immediate controls did.
//
// Threads: it runs modally on the GL plot dialog's thread, whose command
// holds the model's simulation lock for the whole run, so it takes none of
// its own. Its reads and writes of the scene hold the scene's render-thread
// locks; the plot is redrawn after them through the model (which takes the
// lock again on this thread).
#pragma once

#include <functional>

#include "app/ColorButton.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"

class GLPlot;
class GLSceneWithPlotManager;
class Model;

class VELTRA_EXPORT CGLGeneralPropertiesDialog : public CDialog {
public:
    enum { IDD = 3003 };
    // Controls.
    static constexpr int kWireFrameCheck = 11035;       // IDC_WIRE_FRAME_CHECK
    static constexpr int kRenderTypeStatic = 11036;     // IDC_RENDER_TYPE_STATIC
    static constexpr int kSetDefaultCheck = 1082;       // IDC_SET_DEFAULT
    static constexpr int kGridPlaneRadio1 = 11111;      // IDC_GRID_PLANE_RADIO1 (YZ)
    static constexpr int kGridPlaneRadio2 = 11112;      // XZ
    static constexpr int kGridPlaneRadio3 = 11113;      // XY
    static constexpr int kApplyTextureCheck = 1437;     // IDC_APPLY_TEXTURE
    static constexpr int kImageFileStatic = 1436;       // IDC_IMAGE_FILENAME_STATIC
    static constexpr int kImageFileEdit = 1421;
    static constexpr int kApplyFoggingCheck = 1438;     // IDC_APPLY_FOGGING
    static constexpr int kFoggingStatic = 1439;         // IDC_FOGGING_STATIC
    static constexpr int kFogStartStatic = 1440;        // IDC_START_STATIC
    static constexpr int kFogStartEdit = 1423;
    static constexpr int kFogEndStatic = 1443;          // IDC_END_STATIC
    static constexpr int kFogEndEdit = 1424;
    static constexpr int kFramesStatic = 1444;          // IDC_FRAMES_STATIC
    static constexpr int kScalingStatic = 1039;         // IDC_SCALING_STATIC, as elsewhere
    static constexpr int kFrameScalingEdit = 1427;
    static constexpr int kThicknessStatic = 1446;       // IDC_THICKNESS_STATIC
    static constexpr int kFrameThicknessEdit = 1430;
    static constexpr int kGridStatic = 11105;           // IDC_GRID_STATIC
    static constexpr int kShowGridCheck = 11106;        // IDC_SHOW_GRID
    static constexpr int kGridSizeStatic = 11107;       // IDC_GRID_SIZE_STATIC
    static constexpr int kGridSizeEdit = 11108;
    static constexpr int kGridSquaresStatic = 11109;    // IDC_NR_GRID_SQUARES
    static constexpr int kGridSquaresEdit = 11110;
    static constexpr int kShowFPSCheck = 11038;
    static constexpr int kMaxFPSStatic = 11039;
    static constexpr int kMaxFPSEdit = 1434;
    static constexpr int kMaxFPSNote = 11040;
    static constexpr int kColorSwatch = 1289;           // IDC_STATIC_COLOR
    static constexpr int kChooseColorButton = 1331;     // IDC_SET_COLOR_BUT
    static constexpr int kBrowseButton = 1249;          // IDC_BROWSE_BUTTON
    static constexpr int kUseDefaultButton = 1184;      // IDC_USE_DEFAULT_BUT
    static constexpr int kHelpButton = 1023;            // IDC_HELP_BUTTON
    // Spins, each beside its edit.
    static constexpr int kFrameScalingSpin = 1428;
    static constexpr int kFrameThicknessSpin = 1431;
    static constexpr int kGridSquaresSpin = 1432;
    static constexpr int kGridSizeSpin = 1433;
    static constexpr int kFogStartSpin = 1425;
    static constexpr int kFogEndSpin = 1426;
    static constexpr int kMaxFPSSpin = 1435;

    // The grid squares that OK accepts (the spin stops at 1000).
    static constexpr int kMaxGridSquares = 1000000;

    CGLGeneralPropertiesDialog(Model* model, GLPlot* plot, CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Copies the scene's settings into the dialog and its controls.
    void ReadSceneSettings();

    Model* GetModel() const { return model; }
    GLPlot* GetPlot() const { return plot; }

    // The exchanged values.
    int wireframe = 0;
    int setAsDefault = 0;
    int gridPlane = 0;            // 0 YZ, 1 XZ, 2 XY
    int useBackgroundImage = 0;
    CString imageFileName;
    int fogging = 0;
    double fogStart = 0.0;
    double fogEnd = 0.0;
    double frameScaling = 1.0;
    double frameThickness = 1.0;
    double gridSize = 1.0;
    int showGrid = 0;
    int showFPS = 0;
    int gridSquares = 10;
    int maxFPS = 0;               // 0: no limit

protected:
    void OnGridPlane1();
    void OnGridPlane2();
    void OnGridPlane3();
    void OnChooseColor();
    void OnUseDefault();
    void OnApplyTexture();
    void OnWireFrame();
    void OnBrowse();
    void OnApplyFogging();
    void OnShowGrid();
    void OnHelpButton();
    void OnFrameScalingSpin(NMHDR* notify, LRESULT* result);
    void OnFrameThicknessSpin(NMHDR* notify, LRESULT* result);
    void OnGridSquaresSpin(NMHDR* notify, LRESULT* result);
    void OnGridSizeSpin(NMHDR* notify, LRESULT* result);
    void OnFogStartSpin(NMHDR* notify, LRESULT* result);
    void OnFogEndSpin(NMHDR* notify, LRESULT* result);
    void OnMaxFPSSpin(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    GLSceneWithPlotManager* Scene() const;
    // The squares, size and plane controls follow the show-grid box.
    void EnableGridControls();
    void SetGridPlane(int plane);
    // Runs the change with the scene's render threads held, then redraws
    // the plot (redraw false: no redraw). Nothing without a scene.
    void ChangeScene(const std::function<void(GLSceneWithPlotManager&)>& change, bool redraw = true);
    void Redraw();
    // The spin's step direction as the stepping rule's position (9, 10, 11).
    static int SpinPosition(const NMHDR* notify);
    // Steps a number of the spin table (0 and up, steps 0.01 to 1).
    void StepValue(NMHDR* notify, LRESULT* result, double& value, CSpinButtonCtrl& spin);
    // The stepped values go to the controls, then into the scene.
    void ApplyStep(const std::function<void(GLSceneWithPlotManager&)>& change);

    Model* model;
    GLPlot* plot;
    CColorButton backgroundColor;
    CSpinButtonCtrl frameScalingSpin, frameThicknessSpin, gridSquaresSpin, gridSizeSpin, fogStartSpin, fogEndSpin,
        maxFPSSpin;
};
