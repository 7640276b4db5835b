// The page "Sphere Properties" of the representation sheet: the sides a
// sphere shows, its accuracy and, with "Advanced", the ranges of longitude
// (theta) and latitude (phi) it is cut to. The page reads and writes only a
// sphere (kind 8); for an object of another kind it leaves the object alone.
//
//   show side  radios "Outside" 0, "Inside" 1,        GLSphere::SideMode
//              "Inside and Outside" 2
//   accuracy   edit (integer)                          Accuracy
//   advanced   check                                   SphereAdvanced
//   theta 1, 2 edits (numbers), shown with "Advanced"  Theta1, Theta2
//   phi 1, 2   edits (numbers), shown with "Advanced"  Phi1, Phi2
//
// The angles are shown in the angle unit of the object's scene (radians
// without a scene) and stored in radians. With "Advanced" a range whose
// first angle is above its second is refused when the page is left or the
// sheet is confirmed: the message shows, the sheet stays on the page and
// nothing is stored. Counts are stored as typed (the scene's limit on the
// triangles of one shape keeps a huge accuracy from being built).
#pragma once

#include <string>

#include "platform/propsheet.h"

class CRepr3DSheet;

class Sphere3DPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(Sphere3DPropPage)
public:
    enum { IDD = 11014 };
    enum Control {
        kShowSideGroup = 11666,
        kOutside = 11663,
        kInside = 11664,
        kInsideAndOutside = 11665,
        kAccuracyLabel = 11093,
        kAccuracy = 11094,
        kAdvanced = 11185,
        kAnglesGroup = 11186,
        kAllAnglesLabel = 11195,
        kUnitText = 11026,
        kTheta1Label = 11187,
        kTheta1 = 11189,
        kTheta2Label = 11188,
        kTheta2 = 11190,
        kPhi1Label = 11191,
        kPhi1 = 11193,
        kPhi2Label = 11192,
        kPhi2 = 11194,
    };

    // Outside, accuracy 30, not advanced, theta 0..360 and phi -90..90
    // degrees; no sheet.
    Sphere3DPropPage();

    void SetSheet(CRepr3DSheet* sheet) { this->sheet = sheet; }
    // The angle fields shown or hidden by "Advanced", the values into the
    // controls (when the window exists).
    void Refresh();

    BOOL OnInitDialog() override;
    // Reads the controls; with "Advanced", a refused range is shown and
    // keeps the page.
    BOOL OnKillActive() override;
    // The values into the sheet's object when it is a sphere and the ranges
    // hold, which then builds its shape anew.
    void OnOK() override;
    // The framework's Apply (which runs OnOK), then the editor redrawn.
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnAdvancedClicked();
    void OnChanged() { SetModified(TRUE); }

    // The unit the angles are shown in: the object's scene's, radians
    // without one.
    int AngleUnit() const;

    int showSide = 0;
    int accuracy = 30;
    int advanced = 0;
    double theta1 = 0.0;
    double theta2 = 360.0;
    double phi1 = -90.0;
    double phi2 = 90.0;
    std::wstring unitText;

private:
    // Whether a range is refused (never without "Advanced"), with its
    // message.
    bool RangeRefused(std::wstring& message) const;
    void ShowAngleFields();

    CRepr3DSheet* sheet = nullptr;

    DECLARE_MESSAGE_MAP()
};
