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
#include "scene_dialogs/D3DLiveObjectPage.h"

class D3DLine;
class GLLine;

class VELTRA_EXPORT CD3DLinePropertyPage : public CD3DLiveObjectPage {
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

    // The tabs and the drawing form of a legacy line, then the load.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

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

private:
    void ChooseVariable(int coordinate);
    // The tab selected when a load starts; the load shows its point.
    void BeforeLoad() override;
    void LoadLegacy() override;
    void LoadGL() override;
    // A write goes to the point the rows showed at the last load; outside a
    // run only (the lock when idle).
    void StoreLegacy(int live) override;
    void StoreGL(int live) override;
    // The enabled name, number and chooser controls of each row, and for a
    // GL line the controls of its drawing form.
    void ShowControls() override;

    int selectedTab = kStartTab;

    DECLARE_MESSAGE_MAP()
};
