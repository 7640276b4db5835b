// The numerical values window: the values of every curve of a graph plot at
// one sample, shown as a cross over the plot. A point of the plot selects
// the nearest sample of any curve (that curve and its run become the
// selection); the scroll bar, ScrollTo and the searches move along the
// selected curve's run. The window looks its plot up again by manager
// handle and plot id for every update, so a deleted plot or manager makes
// updates do nothing.
//
// The cross is drawn by inverting pixels of the plot's window. The window
// notes how often the plot had been painted into its window when it drew
// the cross: once the plot has been painted again the cross is gone with
// the old picture, so it is not inverted away, and after each drawing of
// the plot (its end-draw callback) the cross is drawn anew.
//
// Used from the window threads; the end-draw callback may come from the
// thread drawing the plot, so the cross's state has a lock of its own.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/MyScrollBar.h"
#include "foundation/Geometry.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/listctrl.h"
#include "platform/types.h"
#include "plot/NumValuesWindow.h"

class Model;
class GraphPlotEndDrawCallback;

class VELTRA_EXPORT CNumValuesDlg : public CDialog, public NumValuesWindow {
public:
    enum { IDD = 116 };
    static constexpr int kValueList = 1083;
    static constexpr int kFindLabel = 1092;
    static constexpr int kFindKind = 1084;
    static constexpr int kFindButton = 1093;
    static constexpr int kRunNumber = 1075;
    static constexpr int kRunNumberSpin = 1076;
    static constexpr int kRunNumberLabel = 1077;
    static constexpr int kSamples = 1114;
    static constexpr int kHelpButton = 1023;
    static constexpr int kMark = 1813;
    // The list's popup menu (resource 210) and its commands.
    static constexpr UINT kListMenu = 210;
    static constexpr UINT kCopyXValue = 32811;
    static constexpr UINT kCopyYValue = 32812;
    // The list's columns; the five differences to the marked sample are
    // there while a sample is marked.
    enum Column {
        kNameColumn,
        kTypeColumn,
        kYColumn,
        kXColumn,
        kDXColumn,
        kDYColumn,
        kSlopeColumn,
        kXPercentColumn,
        kYPercentColumn
    };
    // The searches of the find box, in its order.
    enum FindKind {
        kGlobalMaximum,
        kGlobalMinimum,
        kNextLocalMaximum,
        kNextLocalMinimum,
        kPreviousLocalMaximum,
        kPreviousLocalMinimum,
        kNextZeroCrossing,
        kPreviousZeroCrossing
    };

    CNumValuesDlg(int plotManager, int plotId, HWND plotWindow, CWnd* parent);
    ~CNumValuesDlg() override;
    CNumValuesDlg(const CNumValuesDlg&) = delete;
    CNumValuesDlg& operator=(const CNumValuesDlg&) = delete;

    // Makes the (hidden) window from dialog template 116, captioned
    // "Numerical Values", without parent; false when it could not be made.
    bool Create();
    void SetModel(Model* value) { model = value; }
    Model* GetModel() const { return model; }

    GraphPlot* GetGraphPlot() override;
    // Removes the cross where it was; with show 1 selects the sample nearest
    // to the point (over all curves and runs of the plot), lists the values
    // there and draws the cross on it. With no sample near, the current
    // selection (if any) is shown again.
    void DrawCross(CDC* dc, const MyPoint& point, int show) override;
    // Moves the selection along the selected curve to a sample (held in the
    // curve's run), lists its values and moves the cross.
    void ScrollTo(int position) override;
    HWND GetValuesWindow() const override { return m_hWnd; }
    HWND GetPlotWindow() const override { return plotWindow; }
    // Removes the cross and destroys the window (the object stays).
    void DestroyValuesWindow() override;

    // Marks the current sample of the selected run (mark 1; the Mark box
    // does this too): the list shows each value's difference to the marked
    // one, the slope between them and each value in percent of the marked
    // one. Mark 0 removes the differences. False when nothing is selected.
    bool Mark(int mark);
    bool HasDifferences() const { return differencesShown; }

    // Searches the selected curve's run from the current sample; the found
    // sample becomes the selection. False when nothing was found.
    bool Find(FindKind kind);

    // What is shown: the sample (the scroll position), the selected curve's
    // id and run (-1 for none), whether the cross is on the plot's window
    // and where; the list's rows (name, type, Y text, X text).
    int GetPosition() const;
    int GetCurrentCurveId() const { return currentCurve; }
    int GetCurrentRun() const { return currentRun; }
    bool HasCross();
    MyPoint GetCrossPoint();
    std::vector<std::vector<std::wstring>> GetRows() const;

    // After the plot has been drawn into its window: the cross again.
    void OnPlotDrawn(CDC* dc);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnFindButton();
    void OnHelpButton();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    // A click on a row selects its curve at the same sample and run.
    void OnListClick(NMHDR* header, LRESULT* result);
    // A run number typed (1 the oldest run) selects that run at the same
    // sample.
    void OnRunNumberChange();
    void OnSize(UINT type, int cx, int cy);
    void OnMarkClicked();
    // A right click on a row selects it and its curve and opens the copy
    // menu; the copy commands put the row's X or Y value ("%.15lg", scaled,
    // without unit) on the clipboard.
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void OnCopyXValue();
    void OnCopyYValue();

    DECLARE_MESSAGE_MAP()

private:
    // The cross off the window when it is still there (under crossMutex).
    void RemoveCrossLocked(CDC* dc);
    // The cross at the selected sample (under crossMutex).
    void DrawCrossAtSelectionLocked(CDC* dc);
    // Shows a sample of the selected curve: list, scroll bar, cross.
    void ShowSample(int index);
    void FillValuesList(int index);
    // The length of the selected curve's run, 0 when none.
    int SelectedRunLength();
    // Another curve or run at the current sample; when it has no point there
    // the selection stays as it was. False then.
    bool Reselect(int curveId, int run);
    // The number of runs of the first curve's X data (0 without).
    int RunCount();
    void LayOut(int width, int height);
    void ShowDifferences(bool show);
    void CopyValue(bool x);
    // The window's place in the application profile ("DialogProps"), in
    // ten-thousandths of the screen's width and height: read when the window
    // is made (a place off the screen is not taken), written when it goes.
    void RestorePlacement();
    void SavePlacement();

    int plotManager;
    int plotId;
    HWND plotWindow;
    Model* model = nullptr;
    std::unique_ptr<GraphPlotEndDrawCallback> endDraw;
    int currentCurve = -1;
    int currentRun = -1;
    int position = 0;  // the sample shown while the window has no scroll bar
    bool differencesShown = false;
    // The values of each row as copied: X and Y text, empty when missing.
    std::vector<std::pair<std::wstring, std::wstring>> rowValues;
    GraphPlot* markedPlot = nullptr;  // where the reference sample was set
    int markedRun = -1;
    int markedSample = -1;
    bool busy = false;
    CListCtrl list;
    CMyScrollBar samples;
    CComboBox findKind;
    CSpinButtonCtrl runSpin;

    mutable std::mutex crossMutex;  // guards the cross's state below
    bool crossShown = false;
    unsigned crossPaintCount = 0;  // the plot's window paint count when drawn
    MyPoint crossPoint;
    MyRect crossArea;
};
