// The numerical values window: the values of every curve of a graph plot at
// one sample, shown as a marker on the plot. A point of the plot selects
// the nearest sample of any curve (that curve and its run become the
// selection); the scroll bar, ScrollTo and the searches move along the
// selected curve's run. The window looks its plot up again by manager
// handle and plot id for every update, so a deleted plot or manager makes
// updates do nothing.
//
// The marker (a pencil whose tip is on the sample, and a dot at the same
// run and sample on every other curve) is drawn straight onto the plot's
// window; the pixels under it are saved first and put back before it moves.
// A background saved before the plot was painted again is dropped, never
// put back: it would paint old pixels over the new plot. After each drawing
// of the plot (its end-draw callback) the marker is saved and drawn anew.
//
// Threads: the window lives on the thread that made it; a run appends to
// the curves on the model thread under the simulation lock, and the plot is
// drawn (with the end-draw callback) under that lock too. Every entry of the
// window that reads the plot holds the simulation lock with the drawing
// time-out and changes nothing when it is not had. The marker's state has a
// mutex of its own, always taken after the simulation lock.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/MyScrollBar.h"
#include "foundation/Geometry.h"
#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/dc.h"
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
    // The window's big icon, the list's image, the marker and its mask.
    static constexpr UINT kIcon = 117;
    static constexpr UINT kListImage = 119;
    static constexpr UINT kMarkerImage = 130;
    static constexpr UINT kMarkerMask = 131;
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
    // Takes the marker away and selects the sample nearest to the point
    // (over the curves and runs of the sub-plot there), lists the values
    // there and draws the marker on it. With no sample near, nothing is
    // selected: the list empties and nothing is drawn. `show` is kept for
    // the interface; the selection is always made.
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
    // id and run (-1 for none), whether the marker is on the plot's window,
    // where its tip and the dots are; the list's rows (name, type, Y text,
    // X text).
    int GetPosition() const;
    int GetCurrentCurveId() const { return currentCurve.load(); }
    int GetCurrentRun() const { return currentRun.load(); }
    bool HasMarker();
    MyPoint GetMarkerPosition();
    std::vector<MyPoint> GetMarkPoints();
    std::vector<std::vector<std::wstring>> GetRows() const;
    CToolTipCtrl& GetToolTips() { return toolTips; }

    // After the plot has been drawn into its window: the marker again.
    void OnPlotDrawn(CDC* dc);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Every message of the window passes the tool-tip control first.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnFindButton();
    void OnHelpButton();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    // A row clicked or selected with the keys selects its curve at the same
    // sample and run.
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void SelectCurveOfRow(int row);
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
    // The marker machinery, under markerMutex. The marker's place from the
    // selection (none when the selected curve has no point there; the mark
    // points from the other curves); the pixels under marker and dots saved;
    // the marker drawn; the pixels put back (unless the plot was painted
    // since they were saved), the dots forgotten.
    void UpdateMarkerPositionLocked();
    void SaveBackgroundLocked(CDC* dc);
    void DrawMarkerLocked(CDC* dc);
    void RestoreBackgroundLocked(CDC* dc);
    // Restore, then, when a curve and a run are selected, place, save and
    // draw again: after every change of the selection.
    void RemoveMarker(CDC* dc);
    void PlaceMarker(CDC* dc);
    // The plot whose curves are listed and searched: the half under the
    // marker of a plot drawn in two halves (the gain and phase of a Bode or
    // spectrum plot), else the graph plot itself; null when it is gone.
    GraphPlot* ShownPlot();
    // Shows a sample of the selected curve: list, scroll bar, marker.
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
    // The selection; also read by the end-draw callback on the drawing
    // thread (both under the simulation lock).
    std::atomic<int> currentCurve{-1};
    std::atomic<int> currentRun{-1};
    std::atomic<int> position{0};  // the sample shown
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

    HICON icon = nullptr;
    CImageList images;
    CToolTipCtrl toolTips;
    CBitmap markerImage;
    CBitmap markerMask;
    MyPoint markerSize{25, 25};
    MyPoint markerOffset{0, 25};  // the image's corner lies at position - offset

    mutable std::mutex markerMutex;  // guards the marker's state below
    MyPoint markerPosition;
    std::vector<MyPoint> markPoints;
    CBitmap markerBackground;
    std::vector<std::unique_ptr<CBitmap>> dotBackgrounds;
    bool backgroundSaved = false;
    unsigned backgroundPaintCount = 0;  // the plot's window paints when saved
};
