// The vector arrow page of the object property sheet: the value whose length
// the arrow shows (a constant or a model variable), its offset and factor
// (length = (value + offset) x factor), and the arrow's shape: circle
// elements, shaft and head diameters and head height. One page serves a
// legacy arrow (single-precision numbers) and a GL arrow (radii, shown as
// diameters).
//
// Every edit is written at once under the model's simulation lock (taken
// also while a run is busy, after waiting for it); the value is made anew at
// every write, so a variable is bound afresh each time. A legacy arrow is
// brought up to date after every live write, a GL arrow's parts rebuilt only
// when a shape number changed. The sheet then applies the change.
#pragma once

#include "platform/cstring.h"
#include "scene_dialogs/D3DLiveObjectPage.h"

class D3DVectorArrow;
class GLVectorArrow;

class VELTRA_EXPORT CD3DVectorArrowPropertyPage : public CD3DLiveObjectPage {
public:
    enum { IDD = 200 };
    // The controls, row by row as the page shows them: the value (its
    // radio buttons, name, number and Choose), its offset and factor, then
    // the arrow's shape, each a label and its edit.
    enum Control {
        kScaleGroup = 1032, kVariableRadio = 1253, kValueRadio = 1254, kVariableName = 1255, kScaleNumber = 1256,
        kChooseVariable = 1257,
        kOffsetLabel = 1561, kOffset = 1259, kMultiplyLabel = 1559, kMultiplyFactor = 1258, kLengthExplanation = 1950,
        kAttributesGroup = 1560, kCircleElementsLabel = 1334, kCircleElements = 1333,
        kCylinderDiameterLabel = 1335, kCylinderDiameter = 1336, kConeDiameterLabel = 1337, kConeDiameter = 1338,
        kConeHeightLabel = 1339, kConeHeight = 1340, kHelpButton = 1023,
    };
    enum Source { kVariable = 0, kValue = 1 };
    static constexpr int kMinCircleElements = 3;
    static constexpr int kMaxCircleElements = 1000;

    CD3DVectorArrowPropertyPage();

    // The base set-up, then the load.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // Handlers.
    void OnEditChange();
    void OnChooseScaleVariable();
    void OnHelp();

    // The page's state, as the controls exchange it.
    int m_circleElements = 3;
    double m_coneHeight = 1.0;
    double m_coneDiameter = 0.5;
    double m_cylinderDiameter = 0.3;
    double m_multiplyFactor = 1.0;
    double m_scaleNumber = 1.0;
    int m_scaleSource = kValue;
    CString m_scaleName;
    double m_offset = 0.0;

private:
    void LoadLegacy() override;
    void LoadGL() override;
    // Under the simulation lock, taken also while a run is busy.
    void StoreLegacy(int live) override;
    void StoreGL(int live) override;
    // Enables the name box and the chooser for a variable, the number box
    // for a constant.
    void ShowControls() override;

    DECLARE_MESSAGE_MAP()
};
