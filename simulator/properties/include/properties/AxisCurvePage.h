// The axis and curve page of the plot properties sheet: one axis of a graph
// plot and the curves drawn against it. On the X-axis page (axis kind 1)
// the X axis of the first curve; on a Y-axis page (kind 2) one tab per
// curve with its appearance, its Y variable and axis and, from the second
// curve on, an X variable of its own, with curves added by choosing
// variables and deleted. The page edits CurveProps records only; the sheet
// carries them into the plot (ApplyToPlot) under its lock. A chosen
// variable's value pointer points into the model's storage, so the records
// live only while their sheet is open (the model closes the sheet before it
// is cleared).
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/colorpicker.h"
#include "platform/controls.h"
#include "platform/export.h"
#include "platform/propsheet.h"
#include "properties/CurveProps.h"
#include "properties/LineStyleComboBox.h"

class CPlotPropertiesSheet;
class GraphPlot;

class VELTRA_EXPORT CAxisCurvePage : public CPropertyPage {
    DECLARE_DYNCREATE(CAxisCurvePage)
public:
    enum { IDD = 140 };
    enum Control {
        kAddCurve = 1011,
        kChooseVariable = 1012,
        kDeleteCurve = 1013,
        kChooseXVariable = 1014,
        kTabs = 1021,
        kYHelp = 1023,
        kVariableStatic = 1024,
        kVariableEdit = 1025,
        kLabelStatic = 1026,
        kLabelEdit = 1027,
        kManualScaling = 1028,
        kPostScaling = 1029,
        kAutoScaling = 1030,
        kEdgeScaling = 1031,
        kFromStatic = 1032,
        kToStatic = 1033,
        kFromEdit = 1034,
        kFromSpin = 1035,
        kToEdit = 1036,
        kToSpin = 1037,
        kShowValues = 1038,
        kScalingGroup = 1039,
        kSeparateX = 1040,
        kLineStyle = 1050,
        kLineStyleText = 1052,
        kLineGroup = 1055,
        kThicknessEdit = 1056,
        kThicknessSpin = 1057,
        kThicknessStatic = 1058,
        kZeroOrder = 1059,
        kFirstOrder = 1060,
        kOrderGroup = 1061,
        kTickStyleText = 1062,
        kPixelStatic = 1063,
        kPixelEdit = 1064,
        kPixelSpin = 1065,
        kTickGroup = 1068,
        kSeparateXName = 1096,
        kSharedYAxes = 1109,
        kStripCharts = 1110,
        kXHelp = 1122,
        kShowUnit = 1537,
        kTickStyle = 1621,
        kLineColor = 1815,
        kTickColor = 1816,
    };
    // The colours new curves take, in this order, while one is free.
    static const COLORREF kNewCurveColors[18];

    CAxisCurvePage();
    ~CAxisCurvePage() override;
    CAxisCurvePage(const CAxisCurvePage&) = delete;
    CAxisCurvePage& operator=(const CAxisCurvePage&) = delete;

    // Binds the page: records built from the plot, the title (the axis
    // kind's when none is given).
    void SetPlot(CPlotPropertiesSheet* sheet, GraphPlot* plot, int axisKind, const wchar_t* title);
    // Selects and shows the tab of the curve with that id.
    void SelectCurve(int curveId);
    // Carries the records into the plots they were built for: new ones,
    // then kept ones, then deleted ones.
    void ApplyToPlot(GraphPlot* plot);
    // The records of an X-axis page and of a curve page.
    void CreateXAxisProps(GraphPlot* plot);
    void CreateCurveProps(GraphPlot* plot);
    // On the X-axis page: the curve controls hidden, the scaling group moved
    // up into their place.
    void ArrangeXAxisLayout();
    // The controls' values into the selected tab's record, and back.
    void StoreCurveProps();
    void ShowCurveProps();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

    void OnAddCurve();
    void OnChooseVariable();
    void OnChooseXVariable();
    void OnDeleteCurve();
    void OnLineStyleChange();
    void OnTickStyleChange();
    void OnRangeSetFocus();
    void OnAxisOptionClicked();
    void OnShowValues();
    void OnHelp();
    void OnTabSelChange(NMHDR* header, LRESULT* result);
    void OnTabSelChanging(NMHDR* header, LRESULT* result);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);

    MyArray<CurveProps*> m_curveProps;  // owned
    GraphPlot* m_graphPlot = nullptr;    // not owned
    int m_axisKind = CurveProps::kYAxis;
    int m_perCurve = 1;
    int m_tabsBuilt = 0;
    CPlotPropertiesSheet* m_sheet = nullptr;  // not owned
    COXColorPickerButton m_lineColorButton;
    COXColorPickerButton m_tickColorButton;
    CSpinButtonCtrl m_pixelThresholdSpin;
    CSpinButtonCtrl m_maximumSpin;
    CSpinButtonCtrl m_thicknessSpin;
    CSpinButtonCtrl m_minimumSpin;
    CLineStyleComboBox m_lineStyleCombo;
    CTabCtrl m_tabs;
    int m_thickness = 1;
    int m_lineStyle = 0;
    int m_lineOrder = 1;
    CString m_label;
    CString m_variableName;
    double m_minimum = 0.0;
    int m_scaling = 1;
    double m_maximum = 10.0;
    int m_showValues = 1;
    int m_sharedYAxes = 0;
    int m_showUnit = 0;
    int m_tickStyle = CurveProps::kNoTicks;
    int m_pixelThreshold = 10;
    int m_separateX = 0;
    CString m_separateXName;
    int m_stripCharted = 0;
    MyString m_variableNameText;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The record behind the selected tab, or null; its tab index in `tab`.
    CurveProps* SelectedRecord(int* tab = nullptr);
    // The record that holds the range: the first tab's with shared Y axes
    // (not strip charted), else `record`.
    CurveProps* RangeRecord(CurveProps* record);
    void DeleteRecords();
    // A free colour of the sequence, else a random one away from the plot
    // area's background.
    COLORREF NewCurveColor() const;
    // The message boxes of a page without a sheet or model; true when one
    // was shown.
    bool RefuseWithoutModel(const wchar_t* caption);
    void EnableControl(int id, BOOL enable);
    void ShowControl(int id, BOOL show);
    void InsertTab(int position, const MyString& text, int record);
    void SetTabText(int tab, const wchar_t* text);

    std::wstring title_;  // the tab text the page's title points to
};
