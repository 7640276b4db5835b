// The line page of the object property sheet: the start and the end point of
// a legacy or a GL line, each coordinate a constant or a model variable, and
// the line's thickness and circle elements; a GL line may also be drawn as a
// cylinder, with a thickness of its own. A tab switches the three coordinate
// rows between the start (the object's own position) and the end point.
//
// Every change of a control is written at once, but only while no run is
// busy (a run's changes would be overwritten otherwise); the page then asks
// the sheet to apply and reads the line back. A write goes to the point the
// rows showed before a tab change, so values typed on one tab land there.
//
// A legacy line has no drawing form: "As Line" is hidden and the cylinder
// thickness, which lies over the line thickness, is never shown.
#pragma once

#include "platform/controls.h"
#include "platform/cstring.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DLine;
class GLLine;

class VELTRA_EXPORT CD3DLinePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 167 };
    // The controls, row by row as the page shows them: the tab, a row per
    // coordinate (its group, the two radio buttons, the name, the value and
    // Choose), the drawing form and the line's numbers.
    enum Control {
        kPositionTab = 1338,
        kXGroup = 1203, kXVariableRadio = 1197, kXValueRadio = 1196, kXName = 1199, kXValue = 1198, kXChoose = 1200,
        kYGroup = 1204, kYVariableRadio = 1206, kYValueRadio = 1207, kYName = 1208, kYValue = 1210, kYChoose = 1209,
        kZGroup = 1205, kZVariableRadio = 1201, kZValueRadio = 1212, kZName = 1213, kZValue = 1215, kZChoose = 1214,
        kAsLineRadio = 3077, kAsCylinderRadio = 3078,
        kLineThicknessLabel = 1058, kLineThickness = 1056, kCylinderThicknessLabel = 1059, kCylinderThickness = 1057,
        kCircleElementsLabel = 1334, kCircleElements = 1333, kHelpButton = 1023,
    };
    enum Kind { kVariable = 0, kValue = 1 };
    enum Shape { kAsLine = 0, kAsCylinder = 1 };
    enum Tab { kStartTab = 0, kEndTab = 1 };
    static constexpr int kMinCircleElements = 3;
    static constexpr int kMaxCircleElements = 3600;
    static constexpr double kMaxThickness = 100000.0;

    CD3DLinePropertyPage();

    // Bind the page to a line; an object of another kind binds nothing.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* line, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* line, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The page into the line (the point the rows showed at the last load)
    // while no run is busy; with `live` the line is brought up to date and
    // the sheet applies. False, nothing written, when a box is refused or
    // the lock was not had. The controls are read first unless the members
    // were just shown in them.
    bool ApplyToObject(int live, bool readControls = true);
    // The line into the page: the point of the selected tab, the thickness,
    // circle elements and drawing form; nothing without the lock.
    void UpdateFromObject();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers.
    void OnEdited();
    void OnTabChanged(NMHDR* header, LRESULT* result);
    void OnChooseX() { ChooseVariable(0); }
    void OnChooseY() { ChooseVariable(1); }
    void OnChooseZ() { ChooseVariable(2); }
    void OnHelp();

    // The page's state, as the controls exchange it.
    CTabCtrl m_tabs;
    int m_kind[3] = {kValue, kValue, kValue};
    double m_value[3] = {0.0, 0.0, 0.0};
    CString m_name[3];
    int m_shape = kAsLine;
    int m_circleElements = 0;
    double m_lineThickness = 1.0;
    double m_cylinderThickness = 0.5;
    // The point the rows show: set by each load, used by the next write.
    int m_tabIndex = kStartTab;

    D3DLine* GetLegacyLine() const { return legacyLine; }
    GLLine* GetGLLine() const { return glLine; }

private:
    void ChooseVariable(int coordinate);
    // The enabled name, number and chooser controls of each row, and for a
    // GL line the controls of its drawing form.
    void ShowControls();
    // The reads and writes of the two kinds (the caller holds the locks).
    void ReadLegacyLine();
    void ReadGLLine();
    void WriteLegacyLine(int live);
    void WriteGLLine(int live);

    D3DLine* legacyLine = nullptr;
    GLLine* glLine = nullptr;

    DECLARE_MESSAGE_MAP()
};
