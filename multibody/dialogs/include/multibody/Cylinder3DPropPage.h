// The page "Cylinder Properties" of the representation sheet: a cylinder's
// origin, shown sides, closed ends, radii, height and circle elements. The
// page reads and writes only a cylinder (kind 4); for an object of another
// kind it leaves the object alone.
//
//   origin            radios "Bottom" 0, "Center" 1   GLCylinder::CenterInOrigin
//   sides             radios "Outside" 0, "Inside" 1  GLCylinder::SideMode
//                     (disabled), "Inside and Outside" 2
//   upper, lower closed  checks                       UpperClosed, LowerClosed
//   radii, height     edits (numbers)                 UpperRadius, LowerRadius, Height
//   circle elements   edit (integer)                  Accuracy
//
// No value is checked against a range: the scene's limit on the triangles
// of one shape keeps a huge circle count from being built (the cylinder then
// draws nothing).
#pragma once

#include "platform/propsheet.h"

class CRepr3DSheet;

class CCylinder3DPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CCylinder3DPropPage)
public:
    enum { IDD = 11010 };
    enum Control {
        kOriginGroup = 11653,
        kBottom = 11097,
        kCenter = 11098,
        kSidesGroup = 11662,
        kOutside = 11663,
        kInside = 11664,
        kInsideAndOutside = 11665,
        kUpperClosed = 11095,
        kLowerClosed = 11096,
        kUpperRadiusLabel = 11100,
        kUpperRadius = 11101,
        kLowerRadiusLabel = 11102,
        kLowerRadius = 11103,
        kHeightLabel = 11104,
        kHeight = 11105,
        kCircleElementsLabel = 11093,
        kCircleElements = 11094,
    };

    // Height 1, radii 0.5, 16 circle elements, "Bottom", "Outside", both
    // ends closed, no sheet.
    CCylinder3DPropPage();

    // The sheet is remembered; the values of construction.
    void Reset(CRepr3DSheet* sheet);
    // The values of the sheet's object when it is a cylinder, then the
    // controls when the page's window exists.
    void LoadFromObject(CRepr3DSheet* sheet);
    // The values into the sheet's object when it is a cylinder, which then
    // builds its shape anew; then the framework's OK.
    void ApplyToObject();

    BOOL OnInitDialog() override;
    void OnOK() override;
    // The write, the editor redrawn, then the framework's Apply (which runs
    // OnOK: the values are written a second time).
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnChanged() { SetModified(TRUE); }

    int origin = 0;
    int sides = 0;
    int upperClosed = 1;
    int lowerClosed = 1;
    double upperRadius = 0.5;
    double lowerRadius = 0.5;
    double height = 1.0;
    int circleElements = 16;

private:
    void WriteValues();

    CRepr3DSheet* sheet = nullptr;

    DECLARE_MESSAGE_MAP()
};
