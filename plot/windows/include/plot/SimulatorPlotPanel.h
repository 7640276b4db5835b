// The plot panel window: the window the library puts into a host window for
// one plot panel of a model's plot manager. On the left a splitter holds the
// plot tree; on the right the plot window shows the panel, over the replay
// row of 3D animations (tools, position slider, time text, speed box). The
// panel owns no plot: it looks the plot manager up by handle at every use and
// asks its owner to act through the callback, and the model's replay and
// host functions through the installed PlotWindowServices.
#pragma once

#include "foundation/MyArray.h"
#include "platform/bars.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/listctrl.h"
#include "platform/menu.h"
#include "platform/treectrl.h"
#include "platform/wnd.h"
#include "plot/PlotPanelPane.h"
#include "plot/PlotPanelSplitter.h"
#include "plot/ReplaySpeedBox.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

class Curve;
class GraphPlot;
class PlotTreeDropTarget;
class PlotPanel;
class SimulatorPlotPanelCallback;
struct TreeItemDataHelper;
class wxPlotWindow;

// How a plot or one curve of a graph plot changed, for the plot trees to
// follow: a curve added, removed, shown or hidden; a plot added (the last of
// its panel); any other change of a plot (the trees are rebuilt).
enum class PlotTreeChange : int { kCurveAdded, kCurveRemoved, kCurveShown, kPlotAdded, kPlotChanged };

class SimulatorPlotPanel : public CWnd {
public:
    // Control ids.
    enum : UINT {
        kPanelId = 10003,
        kTreeId = 10020,
        kRightPaneId = 10022,
        kSplitterId = 10023,
        kToolbarPaneId = 10033,
        kToolbarId = 10024,
        kSliderPaneId = 10002,
        kSliderId = 10026,
        kTimeTextId = 10034,
        kSpeedBoxId = 10032,
        kToBeginTool = 10025,
        kStepBackTool = 10028,
        kPlayTool = 10027,
        kStopTool = 10000,
        kStepForwardTool = 10029,
        kToEndTool = 10001,
        kNextCameraTool = 10030,
        kLoopAnimationTool = 10031,
    };
    static constexpr int kSashPosition = 150;
    static constexpr int kMinimumPaneSize = 20;
    static constexpr int kReplayRowHeight = 32;

    // An uncreated panel (Create makes the window and its controls).
    SimulatorPlotPanel() = default;
    // Deletes the callback when it owns it.
    ~SimulatorPlotPanel() override;

    // Creates the window as a child of `parent` and builds its controls.
    BOOL Create(CWnd* parent, UINT id = kPanelId, DWORD style = WS_CHILD | WS_VISIBLE);

    // The owner's callback (null for none); with `owns` the panel deletes it.
    // A callback it owned before is deleted.
    void SetCallback(SimulatorPlotPanelCallback* callback, bool owns);
    SimulatorPlotPanelCallback* GetCallback() const { return callback; }

    // Set while UpdateReplayControls or one of the plot window's guarded
    // handlers runs.
    bool IsUpdating() const { return updating; }
    void SetUpdating(bool value) { updating = value; }

    void SetPlotManagerHandle(int handle);
    int GetPlotManagerHandle() const { return plotManagerHandle; }
    // Passed to the plot window, which switches the panel it shows.
    void SetPlotPanelId(int panelId);
    void SetModelIndex(int index) { modelIndex = index; }
    int GetModelIndex() const { return modelIndex; }

    // The replay tools, then the plot window's X axes; true when an axis
    // changed. Without `drawNow` the plot window is drawn when it next paints.
    bool RefreshPlots(int unused, MyArray<int>* plotIds, bool drawNow = true);
    // Shows the replay row only for a visible 3D animation plot and enables
    // its tools by the model's replay clock; returns 1.
    int UpdateReplayTools();
    // Shows a replay state in the slider, the time text and (unless
    // `keepSpeed`) the speed box; returns 1. Called on another thread than
    // the window's, it posts the state to the window's thread.
    int UpdateReplayControls(double time, double start, double end, double speed, bool keepSpeed);
    // Asks the host to show (when hidden) and bring to the front the window
    // of a plot panel; 0 without a host callback.
    int ToFrontPlotPanel(int panelId);
    bool IsSimulationBusy();

    // Opens the plot-order dialog of a plot panel through the model; 1 when
    // there was a model to ask, else 0.
    virtual int OrderPlots(int panelId);

    // The tool image of a toolbar resource name ("media/24/Video-play.png"),
    // compared exactly; an invalid image for any other name.
    static platform::Image GetBitmapResource(const wchar_t* name);

    // The plot tree: every plot window (plot panel) of the manager, its plots
    // and the curves of its graph plots, rebuilt as a whole; the selection
    // and the expanded items are kept. 0 without a plot manager. The owner
    // is told (PlotWindowChanged) unless `fromOwner`. Called on another
    // thread than the window's, it has the window's thread rebuild the tree
    // and waits for it.
    int RebuildTree(int unused, MyArray<int>* plotIds, bool fromOwner);
    // The tree follows a plot's or one curve's change in place, as a rebuild
    // would show it, without making the other items again: an added curve's
    // item is appended below its plot's item (the item of a plot's first,
    // empty curve takes its new name), a removed curve's item goes and those
    // after it take their new positions, a shown or hidden curve's text
    // takes its colour, an added plot's item is appended with its curves
    // below its window's item (titled anew as a rebuild titles it). The
    // other items, the selection and the expanded items stay. A change that
    // the items cannot follow so is shown by a rebuild (fromOwner true): any
    // other change of a plot, the items not as the plot manager has them,
    // the selected item one of that kind and id, a later plot of the window
    // titled as the new curve (a rebuild titles it anew), or names that the
    // plot's Y axes change. 0 without a plot manager. Called on another
    // thread than the window's, it has the window's thread do it and waits.
    int UpdateTreeItems(int plotId, int curveId, PlotTreeChange change);
    // Appends a plot window's item with its plots; 0 without panel or manager.
    int AddPlotWindowItem(HTREEITEM parent, PlotPanel* panel);
    // Appends a plot's item with its curves, its title made unique among the
    // items below `parent`; null without such a plot.
    HTREEITEM AddPlotItem(HTREEITEM parent, int plotId);
    // The first item below `start` (depth first) of that kind and id.
    HTREEITEM FindTreeItem(HTREEITEM start, int kind, int id) const;
    // Whether an item below `parent` bears the text (its data's name, else
    // its label), compared exactly.
    bool HasItemNamed(HTREEITEM parent, const std::wstring& text, bool topLevelOnly) const;
    int CreateImageList();
    // Adds the curve's image (the curve picture in its line colour).
    int CreateCurveImage(const Curve* curve);
    // The curve picture's strong reds replaced by `colour`.
    static platform::Image TintCurveImage(const platform::Image& base, COLORREF colour);
    TreeItemDataHelper* ItemData(HTREEITEM item) const;
    COLORREF GetItemTextColour(HTREEITEM item) const;
    void SetItemTextColour(HTREEITEM item, COLORREF colour);
    CImageList* GetTreeImages() { return &treeImages; }

    // Tree drags. The begin rule: a curve may always be dragged; a plot when
    // another persistent plot stays visible in its panel. Remembers the item
    // (cleared when refused).
    bool BeginDrag(HTREEITEM item);
    HTREEITEM GetDraggedItem() const { return draggedItem; }
    // A drop on `target`: the dragged curve or plot is moved by the owner
    // (MoveCurve, MovePlot); the tree itself is not changed.
    void EndDrag(HTREEITEM target);
    // A drop at a point of the tree (the item under it).
    void DropOnTree(CPoint point);
    // Activation (double click, Enter): brings a plot window to the front,
    // shows a hidden plot or curve, or opens the properties; false for an
    // item that passes it on.
    bool ActivateItem(HTREEITEM item);
    // A right click: the item is selected and its kind's menu pops up.
    bool RightClickItem(HTREEITEM item);
    // The keyboard's menu request (Shift+F10, the Menu key): the selected
    // item's menu pops up at its label; false without a selected item that
    // has a menu.
    bool MenuOfSelectedItem();

    wxPlotWindow* GetPlotWindow() const { return plotWindow; }
    CTreeCtrl* GetTree() { return tree.GetSafeHwnd() ? &tree : nullptr; }
    CToolBar* GetToolBar() { return toolBar.GetSafeHwnd() ? &toolBar : nullptr; }
    bool IsReplayRowShown() const { return replayShown; }
    int IsPlaying() const { return playing; }
    HTREEITEM GetPlotWindowsItem() const { return plotWindowsItem; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct ReplayState;
    // A rebuild asked from another thread, or with `curveChange` a curve's
    // change to follow.
    struct TreeRequest {
        MyArray<int>* plotIds;
        bool fromOwner;
        bool curveChange = false;
        int plotId = -1;
        int curveId = -1;
        PlotTreeChange change = PlotTreeChange::kCurveAdded;
    };

    void CreateControls();
    void LayOut();
    void LayOutRightPane();
    void ApplyReplayControls(double time, double start, double end, double speed, bool keepSpeed);
    int BuildTree(MyArray<int>* plotIds, bool fromOwner);
    // UpdateTreeItems on the window's thread; false when only a rebuild
    // shows the change.
    bool FollowTreeChange(int plotId, int curveId, PlotTreeChange change);
    // An added plot's item with its curves, appended below its window's item
    // when the plot is the last of its panel; false otherwise.
    bool FollowAddedPlot(int plotId);
    // The item noted for a plot, or for a curve of it below `plotItem`,
    // while it still stands for it; null otherwise.
    HTREEITEM NotedPlotItem(int plotId) const;
    HTREEITEM NotedCurveItem(HTREEITEM plotItem, int plotId, int curveId) const;
    // A curve's item appended below its plot's item, with its name, image
    // and colour, and noted.
    HTREEITEM AppendCurveItem(HTREEITEM plotItem, int plotId, GraphPlot* graph, int index);
    // Whether a plot after `plotItem` in its plot window is titled `text`
    // (a rebuild titles it anew), or its item does not show its title.
    bool LaterPlotTitled(HTREEITEM plotItem, const std::wstring& text) const;
    static UINT TreeRequestMessage();
    bool HandleCommand(UINT id, UINT code);
    void OnNextCameraTool();
    void OnLoopAnimationTool();
    void OnSpeedSelected();
    void OnSpeedEntered();
    bool OnKeyDown(UINT key);
    LRESULT OnToolTipText(NMHDR* header);
    // Tree notifications; false for those passed on.
    bool OnTreeNotify(NMHDR* header, LRESULT* result);
    // Applies the begin rule and runs the drag loop.
    void RunTreeDrag(HTREEITEM item);
    // The tree and the plot window repainted with their backgrounds erased.
    void RefreshWindows();
    // The context menus of the tree's items, built anew for each click from
    // the plot manager's state; the chosen command goes to the menu's own
    // handler. ShowItemMenu pops up the menu of the item's kind at `point`
    // (screen).
    void ShowItemMenu(HTREEITEM item, CPoint point);
    void ShowPlotWindowsMenu(CPoint point);
    void ShowPlotWindowMenu(CPoint point, int panelId);
    void ShowPlotMenu(CPoint point, int plotId);
    void ShowCurveMenu(CPoint point, HTREEITEM item);
    // Pops the menu up at the point; the chosen command, 0 when none.
    UINT TrackMenu(CMenu& menu, CPoint point);
    void OnPlotWindowsMenu(UINT id);
    void OnPlotWindowMenu(UINT id);
    void OnPlotMenu(UINT id);
    void OnCurveMenu(UINT id);
    // The selection's data when it is of the kind (and its item); null
    // otherwise.
    TreeItemDataHelper* SelectedOfKind(int kind, HTREEITEM* item = nullptr);
    // The owner hears that the plot window changed.
    void TellOwner(MyArray<int>* plotIds);
    // A plot of the kind added to the panel (by the owner, else here), its
    // item appended below the panel's item and selected.
    void AddPlotToPanel(int typeCode, int panelId);
    HTREEITEM AppendItem(HTREEITEM parent, const std::wstring& text, int image, int kind, int id, int position,
                         COLORREF colour);

    int plotManagerHandle = -1;
    int modelIndex = -1;
    SimulatorPlotPanelCallback* callback = nullptr;
    bool ownsCallback = false;
    int playing = 0;
    bool updating = false;  // re-entrancy guard on the window's thread, not a lock
    bool replayShown = true;
    HTREEITEM plotWindowsItem = TVI_ROOT;
    HTREEITEM draggedItem = nullptr;
    // The items of plots (by plot id) and of curves (by plot and curve id),
    // noted as they are appended, so that a curve's change finds its items
    // without a search; an entry counts only while its item still bears
    // that kind and id (items also go by the tree's own commands).
    std::unordered_map<int, HTREEITEM> plotItemsById;
    std::map<std::pair<int, int>, HTREEITEM> curveItemsById;

    PlotPanelSplitter splitter;
    CTreeCtrl tree;
    CImageList treeImages;  // the tree's images: window, plot, 3D plot, then one per curve item
    PlotTreeDropTarget* treeDropTarget = nullptr;  // owned
    PlotPanelPane rightPane;
    wxPlotWindow* plotWindow = nullptr;  // owned
    PlotPanelPane toolbarPane;
    CToolBar toolBar;
    CImageList toolImages;
    PlotPanelPane sliderPane;
    CSliderCtrl slider;
    CStatic timeText;
    ReplaySpeedBox speedBox;
};
