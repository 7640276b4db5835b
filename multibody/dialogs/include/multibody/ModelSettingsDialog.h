// The dialog "Model Settings": gravity and how it enters the generated
// submodel, the reference frames and the grid of the 3D view, the angle
// unit, the power port type, the constraint solver's accuracy and the
// spring dampers generated for constraint joints.
//
// It works on a ModelSettings record filled from the model; OK writes the
// values into the record (an accuracy not above 0 leaves the record's) and
// the record into the model. The gravity vector is disabled while gravity
// is an input signal, the grid's values while the grid is hidden, the
// spring damper values while none are generated.
//
// Ranges: grid squares 0..100, spring and damper values 0..1e307.
#pragma once

#include "platform/dialog.h"

class ModelSettings;

class CModelSettingsDialog : public CDialog {
public:
    enum { IDD = 10145 };
    enum Control {
        kGravityGroup = 11090,
        kValueAndDirection = 11100,
        kGravityXLabel = 11094,
        kGravityYLabel = 11095,
        kGravityZLabel = 11096,
        kGravityX = 11097,
        kGravityY = 11098,
        kGravityZ = 11099,
        kGravityUnit = 11138,
        kHardCoded = 11091,
        kAsParameter = 11092,
        kAsInputSignal = 11093,
        kSpringDampersGroup = 1000,
        kGenerateSpringDampers = 1001,
        kRotationSpring = 1002,
        kRotationSpringLabel = 1003,
        kRotationDamper = 1004,
        kRotationDamperLabel = 1005,
        kTranslationSpring = 1006,
        kTranslationSpringLabel = 1007,
        kTranslationDamper = 1008,
        kTranslationDamperLabel = 1009,
        kReferenceFramesGroup = 11103,
        kFrameSizeLabel = 11101,
        kFrameSize = 11102,
        kFrameSizeUnit = 11104,
        kFrameThicknessLabel = 11111,
        kFrameThickness = 11105,
        kFrameThicknessUnit = 11112,
        kGridGroup = 11106,
        kShowGrid = 11037,
        kGridSquaresLabel = 11109,
        kGridSquares = 11110,
        kGridSizeLabel = 11107,
        kGridSize = 11108,
        kGridSizeUnit = 11113,
        kAngleGroup = 11011,
        kRadians = 11009,
        kDegrees = 11010,
        kGrads = 11012,
        kPowerPortGroup = 11046,
        kIconicDiagram = 11047,
        kBondGraph = 11048,
        kConstraintSolverGroup = 11207,
        kAccuracyLabel = 11208,
        kAccuracy = 11209,
        kHelp = 1014,
    };
    static constexpr int kMaxGridSquares = 100;
    static constexpr double kMaxSpringDamper = 1e307;

    CModelSettingsDialog(ModelSettings* settings, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Enables the gravity vector unless gravity is an input signal, the
    // grid's values with the grid shown, the spring damper values when they
    // are generated.
    void UpdateEnabling();
    // A gravity radio, "Show" or the generate check: the controls read, the
    // enabling applied, the controls written back.
    void OnEnablingClicked();
    void OnHelp();

    int gravityMode = 0;
    double gravity[3] = {0.0, 0.0, -9.81};
    double frameSize = 1.0;
    double frameThickness = 1.0;
    int angleUnit = 1;
    double gridSize = 1.0;
    int showGrid = 1;
    int gridSquares = 10;
    int powerPortType = 0;
    double accuracy = 0.00001;
    int generateSpringDampers = 1;
    double springDampers[4] = {100000.0, 100.0, 100000.0, 100.0};

private:
    // Every member but the angle unit from the record.
    void LoadFromSettings();

    ModelSettings* settings;

    DECLARE_MESSAGE_MAP()
};
