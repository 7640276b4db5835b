// The page "Spring Properties" of the representation sheet: a spring-shaped
// scene object's type, its tube or spiral form, its sizing and mesh
// settings and, in a part the sheet switches off, its start and end poses.
// The page reads and writes only a spring (kind 13); every apply writes
// straight into the sheet's object, holding the render threads of its
// scene, and the object builds its mesh anew.
//
//   type            radios "Straight" 0, "Dual Quaternion" 1, "Twist" 2     SpringType
//   representation  radios "Tube" 0, "Spiral" 1                             SpringRepresentation
//   checks          "Dynamic Sizing", "Upper Side Closed",                  DynamicSizing, Closed,
//                   "Lower Side Closed"                                     ClosedCopy
//   numbers         wire radius, radius at rest, turns, segments, circle    SetWireRadius, RestRadius,
//                   elements (a count the scene cannot build is refused     NrTurns, SetSpringAccuracy,
//                   by the object and the reload shows the kept one)        SetCircleElements
#pragma once

#include "platform/controls.h"
#include "platform/propsheet.h"

class CRepr3DSheet;
class GLSpring;

class CSpring3DPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CSpring3DPropPage)
public:
    enum { IDD = 11018 };
    enum Control {
        kStraight = 1055,
        kDualQuaternion = 1056,
        kTwist = 1057,
        kTube = 11045,
        kSpiral = 11046,
        kDynamicSizing = 1015,
        kUpperClosed = 11095,
        kLowerClosed = 11096,
        kWireRadius = 11107,
        kRestRadius = 11109,
        kTurns = 11105,
        kSegments = 11098,
        kCircleElements = 11094,
        kPositionText = 11114,
        kOrientationText = 11115,
        kPoseTab = 1338,
        kPosition = 11122,
        kOrientation = 11120,
    };

    CSpring3DPropPage();

    // The sheet whose object the page edits (the sheet sets itself).
    void SetSheet(CRepr3DSheet* owner) { sheet = owner; }
    // 0 hides the tab, the pose buttons and texts at the next load.
    void SetShowPositionControls(int show) { showPositionControls = show; }
    // The values of the sheet's spring into the page and its controls;
    // nothing before the page's window exists.
    void LoadFromObject();
    // The controls into the sheet's spring, which then builds its mesh
    // anew, and the editor redrawn; nothing when a field does not read.
    void ApplyToObject();

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;

    int springType = 1;
    int representation = 1;
    int dynamicSizing = 1;
    int upperClosed = 1;
    int lowerClosed = 1;
    double wireRadius = 0.05;
    double restRadius = 0.3;
    int turns = 5;
    int segments = 100;
    int circleElements = 15;
    std::wstring positionText;
    std::wstring orientationText;
    int showPositionControls = 1;
    int angleUnit = 1;

protected:
    void OnChoice();
    void OnPosition();
    void OnOrientation();
    void OnTabChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    GLSpring* SheetSpring() const;
    // The model's angle unit through the sheet's editing interface; the
    // page's own without one.
    int AngleUnit() const;

    CRepr3DSheet* sheet = nullptr;
    CTabCtrl tabs;
};
