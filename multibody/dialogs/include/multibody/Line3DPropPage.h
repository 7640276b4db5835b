// The page "Line" of the representation sheet: a line drawn as a GL line of
// some thickness or as a cylinder of some radius, its circle elements and
// closed ends (cylinder only) and its two end points. The page reads and
// writes only a line (kind 12); for an object of another kind it leaves the
// object alone.
//
//   form            radios "Line" 0, "Cylinder" 1    GLLine::useCylinder
//   size            edit (number): the thickness     lineThickness,
//                   of a line, the radius of a       cylinderThickness
//                   cylinder
//   circle elements edit (integer), cylinder only    circleElements
//   upper, lower    checks, cylinder only            closed, lowerClosed
//   closed
//   start, end      "Position" buttons with their    the position and
//                   texts                            GetEndPosition
//
// The values are taken on OK and Apply; counts are stored as typed (the
// scene's limit on the triangles of one shape keeps a huge circle count
// from being built).
#pragma once

#include <string>

#include "platform/propsheet.h"
#include "scene/GLVector.h"

class CRepr3DSheet;

class CLine3DPropPage : public CPropertyPage {
    DECLARE_DYNCREATE(CLine3DPropPage)
public:
    enum { IDD = 11016 };
    enum Control {
        kRepresentationGroup = 1212,
        kLineRadio = 1016,
        kCylinderRadio = 1017,
        kSizeLabel = 1058,
        kSize = 1056,
        kCircleElementsLabel = 11093,
        kCircleElements = 11094,
        kUpperClosed = 11095,
        kLowerClosed = 11096,
        kStartGroup = 1018,
        kStartButton = 1020,
        kStartText = 1021,
        kEndGroup = 1019,
        kEndButton = 11038,
        kEndText = 11115,
    };

    // A line of thickness 1 (radius 0.1 as a cylinder, 15 circle elements,
    // both ends closed) from (0, 0, 0) to (0, 0, 1); no sheet.
    CLine3DPropPage();

    // The sheet is remembered.
    void SetSheet(CRepr3DSheet* sheet) { this->sheet = sheet; }
    // The texts of the two points from the values; the size goes to the
    // thickness or the radius by the form; with the window, the controls
    // are written and the cylinder's controls shown only for a cylinder.
    void UpdateTexts();

    BOOL OnInitDialog() override;
    // The values into the sheet's object when it is a line, which then
    // builds its shape anew.
    void OnOK() override;
    // The framework's Apply (which runs OnOK), then the editor redrawn.
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnFormClicked();
    void OnClosedClicked();
    void OnStartPosition() { EditPoint(startPoint); }
    void OnEndPosition() { EditPoint(endPoint); }

    int useCylinder = 0;
    double sizeValue = 1.0;
    double thickness = 1.0;
    double radius = 0.1;
    int circleElements = 15;
    int upperClosed = 1;
    int lowerClosed = 1;
    GLPosition startPoint;
    GLPosition endPoint;
    std::wstring startText;
    std::wstring endText;

private:
    // The values of the sheet's object when it is a line.
    void LoadFromObject();
    void WriteValues();
    void EditPoint(GLPosition& point);

    CRepr3DSheet* sheet = nullptr;

    DECLARE_MESSAGE_MAP()
};
