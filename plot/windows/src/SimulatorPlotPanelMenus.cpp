// The context menus of the plot tree: the plot-windows item, a plot window,
// a plot and a curve. Each menu is built anew for the click from the plot
// manager's state (looked up by handle), popped up, and its command handed
// to that menu's own handler.
#include <initializer_list>

#include "foundation/LanguageToggle.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotMetaFile.h"
#include "plot/PlotPanel.h"
#include "plot/PlotPictures.h"
#include "plot/PlotWindowServices.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/TreeItemDataHelper.h"
#include "plot/wxPlotWindow.h"

namespace {

// Command ids of the menus.
enum : UINT {
    kRenamePlotWindow = 2210,
    kAddPlot = 2040,
    kAdd3DAnimation = 2050,
    kAddFFTPlot = 2055,
    kTileVertical = 2180,
    kTileHorizontal = 2190,
    kStripChart = 2200,
    kPlotWindowToFront = 2230,
    kHidePlotWindow = 2100,
    kShowPlotWindow = 2110,
    kDeletePlotWindow = 2120,
    kReorderPlots = 2130,
    kCopyScreen = 2132,
    kCopy150 = 2133,
    kCopy300 = 2134,
    kSaveScreen = 2142,
    kSave150 = 2143,
    kSave300 = 2144,
    kPrint = 2145,
    kSaveData = 2146,
    kResampleData = 2147,
    kFullScreen = 2159,
    kNewPlotWindow = 2240,
    kNew3DAnimationWindow = 2250,
    kRenamePlot = 2220,
    kPlotProperties = 2030,
    kHidePlot = 2060,
    kShowPlot = 2070,
    kDeletePlot = 2080,
    kMovePlotUp = 2150,
    kMovePlotDown = 2151,
    kNumericalValues = 2152,
    kFFTAnalysis = 2153,
    kZoomIn = 2154,
    kZoomOut = 2155,
    kZoomNormal = 2156,
    kAddCurve = 2157,
    kReorderCurves = 2158,
    kRenameCurve = 2170,
    kCurveProperties = 2171,
    kHideCurve = 2172,
    kShowCurve = 2173,
    kDeleteCurve = 2174,
    kMoveCurveUp = 2175,
    kMoveCurveDown = 2176,
    kCurveNumericalValues = 2177,
};

std::wstring Text(const wchar_t* key, const wchar_t* english) { return g_languageToggle.GetMessageOr(key, english); }

// A popup under construction: items in order, disabled (grey) or ticked.
class MenuBuilder {
public:
    explicit MenuBuilder(CMenu& menu) : menu(menu) {}
    void Item(UINT id, const wchar_t* key, const wchar_t* english, bool disabled = false, bool ticked = false) {
        menu.AppendMenu(MF_STRING | (disabled ? MF_GRAYED : 0) | (ticked ? MF_CHECKED : 0), id,
                        Text(key, english).c_str());
    }
    void Separator() { menu.AppendMenu(MF_SEPARATOR); }
    // The submenu is handed to the menu, which owns it from then on.
    void Submenu(CMenu& sub, const wchar_t* key, const wchar_t* english, bool disabled = false) {
        menu.AppendMenu(MF_POPUP | (disabled ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(sub.Detach()),
                        Text(key, english).c_str());
    }

private:
    CMenu& menu;
};

// The three resolutions of a copy or save submenu.
void ResolutionItems(CMenu& sub, UINT first) {
    sub.CreatePopupMenu();
    MenuBuilder items(sub);
    items.Item(first, L"IDS_PLOT_SCREEN_RESOLUTION", L"Screen Resolution");
    items.Item(first + 1, L"IDS_PLOT_150DPI", L"150 dpi");
    items.Item(first + 2, L"IDS_PLOT_300DPI", L"300 dpi");
}

bool Available(SimulatorPlotPanelCallback* callback, int typeCode) {
    return !callback || callback->IsActionAvailable(typeCode);
}

}  // namespace

UINT SimulatorPlotPanel::TrackMenu(CMenu& menu, CPoint point) {
    return static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
}

void SimulatorPlotPanel::ShowPlotWindowsMenu(CPoint point) {
    CMenu menu;
    menu.CreatePopupMenu();
    MenuBuilder items(menu);
    items.Item(kNewPlotWindow, L"IDS_NEW_PLOT_WINDOW", L"New Plot Window");
    items.Item(kNew3DAnimationWindow, L"IDS_NEW_3D_ANIMATION_WINDOW", L"New 3D Animation Window");
    if (const UINT id = TrackMenu(menu, point)) OnPlotWindowsMenu(id);
}

void SimulatorPlotPanel::ShowPlotWindowMenu(CPoint point, int panelId) {
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    PlotPanel* panel = manager ? manager->GetPlotPanelById(panelId) : nullptr;
    const bool shown = !panel || panel->IsVisible();
    const int tiling = panel ? panel->GetTiling() : -1;
    const bool busy = IsSimulationBusy();
    // The first plot window of the tree can be neither hidden nor deleted.
    const HTREEITEM selected = tree.GetSelectedItem();
    const bool first = selected && plotWindowsItem && tree.GetChildItem(plotWindowsItem) == selected;
    const bool severalPlots = panel && panel->GetNthPlotOfType(1, kAnyPlotType, 0) != nullptr;

    CMenu menu;
    menu.CreatePopupMenu();
    MenuBuilder items(menu);
    items.Item(kRenamePlotWindow, L"IDS_RENAME_STRING", L"Rename");
    items.Separator();
    const bool addPlot = Available(callback, kGraphPlotType), add3D = Available(callback, kGLPlotType),
               addFFT = Available(callback, kFFTPlotType);
    if (addPlot || add3D || addFFT) {
        CMenu sub;
        sub.CreatePopupMenu();
        MenuBuilder adds(sub);
        if (addPlot) adds.Item(kAddPlot, L"IDS_PLOT", L"Plot", busy);
        if (add3D) adds.Item(kAdd3DAnimation, L"IDS_3D_ANIMATION", L"3D Animation", busy);
        if (addFFT) adds.Item(kAddFFTPlot, L"IDS_FFT_PLOT", L"FFT Plot", busy);
        items.Submenu(sub, L"IDS_ADD_PLOT", L"Add Plot");
    }
    {
        CMenu sub;
        sub.CreatePopupMenu();
        MenuBuilder tiles(sub);
        tiles.Item(kTileVertical, L"IDS_TILE_VERTICAL", L"Tile Vertical", false, tiling == kTileColumns);
        tiles.Item(kTileHorizontal, L"IDS_TILE_HORIZONTAL", L"Tile Horizontal", false, tiling == kTileRows);
        tiles.Item(kStripChart, L"IDS_STRIP_CHART", L"Strip Chart", false, tiling == kTileStripChart);
        items.Submenu(sub, L"IDS_TILE_PLOTS", L"Tile Plots");
    }
    items.Separator();
    if (shown || !manager) {
        items.Item(kPlotWindowToFront, L"IDS_PLOT_WINDOW_TO_FRONT", L"Plot Window To Front");
        items.Item(kHidePlotWindow, L"IDS_PLOT_WINDOW_HIDE", L"Hide Plot Window", first);
    }
    if (!shown || !manager) items.Item(kShowPlotWindow, L"IDS_PLOT_WINDOW_SHOW", L"Show Plot Window");
    items.Item(kDeletePlotWindow, L"IDS_PLOT_WINDOW_DELETE", L"Delete Plot Window", first);
    if (severalPlots) {
        items.Separator();
        items.Item(kReorderPlots, L"IDS_PLOT_REORDER", L"Reorder Plots");
    }
    items.Separator();
    {
        CMenu copy, save;
        ResolutionItems(copy, kCopyScreen);
        ResolutionItems(save, kSaveScreen);
        items.Submenu(copy, L"IDS_COPY_TO_CLIPBOARD", L"Copy To Clipboard", !shown);
        items.Submenu(save, L"IDS_SAVE_AS_BITMAP", L"Save As Bitmap", !shown);
    }
    items.Item(kPrint, L"IDS_PLOT_PRINT", L"Print", !shown);
    items.Item(kSaveData, L"IDS_PLOT_SAVE_DATA_TO_FILE", L"Save Data To File");
    items.Separator();
    items.Item(kResampleData, L"IDS_PLOT_RESAMPLE_DATA", L"Resample Data");
    if (panel && panel->CanFullScreen()) {
        items.Separator();
        if (panel->IsFullScreen())
            items.Item(kFullScreen, L"IDS_PLOT_NORMAL_SCREEN", L"Normal Screen", !shown);
        else
            items.Item(kFullScreen, L"IDS_PLOT_FULL_SCREEN", L"Full Screen", !shown);
    }
    if (const UINT id = TrackMenu(menu, point)) OnPlotWindowMenu(id);
}

void SimulatorPlotPanel::ShowPlotMenu(CPoint point, int plotId) {
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    const bool shown = !plot || plot->IsVisible();
    const bool is3D = plot && plot->AsGLPlot();
    const bool plain = !plot || plot->IsPureGraphPlot();
    PlotPanel* panel = plot ? manager->GetPanelListing(plot) : nullptr;
    int persistent = 0;
    if (panel) {
        MyArray<Plot*> visible;
        panel->GetVisiblePlots(visible);
        for (int i = 0; i < visible.GetCount(); ++i) persistent += visible[i]->IsPersistent() ? 1 : 0;
    }
    // The only visible persistent plot of its window (or one in a hidden
    // window) cannot be hidden, deleted or pictured.
    const bool sole = (plot && persistent < 2 && plot->IsPersistent() && plot->IsVisible()) ||
                      (panel && !panel->IsVisible());
    const bool busy = IsSimulationBusy();

    CMenu menu;
    menu.CreatePopupMenu();
    MenuBuilder items(menu);
    items.Item(kRenamePlot, L"IDS_RENAME_STRING", L"Rename");
    items.Separator();
    items.Item(kPlotProperties, L"IDS_PLOT_PROPS_STRING", L"Plot Properties",
               busy || (is3D && !Available(callback, kGLPlotType)));
    items.Separator();
    if (shown || !manager) items.Item(kHidePlot, L"IDS_HIDE_PLOT", L"Hide Plot", sole || busy);
    if (!shown || !manager) items.Item(kShowPlot, L"IDS_SHOW_PLOT", L"Show Plot");
    items.Item(kDeletePlot, L"IDS_DELETE_PLOT", L"Delete Plot", sole || busy);
    items.Separator();
    items.Item(kMovePlotUp, L"IDS_MOVE_UP", L"Move Up", busy);
    items.Item(kMovePlotDown, L"IDS_MOVE_DOWN", L"Move Down", busy);
    items.Separator();
    {
        CMenu copy, save;
        ResolutionItems(copy, kCopyScreen);
        ResolutionItems(save, kSaveScreen);
        items.Submenu(copy, L"IDS_COPY_TO_CLIPBOARD", L"Copy To Clipboard", sole || busy);
        items.Submenu(save, L"IDS_SAVE_AS_BITMAP", L"Save As Bitmap", sole || busy);
    }
    items.Item(kPrint, L"IDS_PLOT_PRINT", L"Print", sole || busy);
    items.Separator();
    items.Item(kSaveData, L"IDS_PLOT_SAVE_DATA_TO_FILE", L"Save Data To File");
    items.Item(kResampleData, L"IDS_PLOT_RESAMPLE_DATA", L"Resample Data");
    if (!is3D) {
        items.Separator();
        items.Item(kNumericalValues, L"IDS_NUMERICAL_VALUES", L"Numerical Values", sole || busy);
        if (plain) items.Item(kFFTAnalysis, L"IDS_FFT_ANALYSIS", L"FFT Analysis", busy);
    } else {
        items.Separator();
        items.Item(kZoomIn, L"IDS_PLOT_ZOOM_IN", L"Zoom In", sole);
        items.Item(kZoomOut, L"IDS_PLOT_ZOOM_OUT", L"Zoom Out", sole);
        items.Item(kZoomNormal, L"IDS_PLOT_ZOOM_NORMAL", L"Zoom Normal", sole);
    }
    if (!plain || is3D) {
        items.Separator();
        if (!plain) items.Item(kAddCurve, L"IDS_ADD_CURVE", L"Add Curve");
        if (is3D) items.Item(kReorderCurves, L"IDS_CURVES_REORDER", L"Reorder Curves");
    }
    if (const UINT id = TrackMenu(menu, point)) OnPlotMenu(id);
}

void SimulatorPlotPanel::ShowCurveMenu(CPoint point, HTREEITEM item) {
    // Shown only for a curve of a graph plot that the manager still has.
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    const HTREEITEM parentItem = item ? tree.GetParentItem(item) : nullptr;
    TreeItemDataHelper* data = ItemData(item);
    TreeItemDataHelper* parent = ItemData(parentItem);
    Plot* plot = manager && data && parent ? manager->GetPlotById(parent->id) : nullptr;
    auto* graph = plot ? dynamic_cast<GraphPlot*>(plot->AsGraphPlot()) : nullptr;
    Curve* curve = graph ? graph->GetCurveById(data->id) : nullptr;
    if (!curve) return;
    CMenu menu;
    menu.CreatePopupMenu();
    MenuBuilder items(menu);
    items.Item(kRenameCurve, L"IDS_RENAME_STRING", L"Rename");
    items.Separator();
    items.Item(kCurveProperties, L"IDS_CURVE_PROPS_STRING", L"Curve Properties");
    items.Separator();
    if (curve->IsDrawn())
        items.Item(kHideCurve, L"IDS_HIDE_CURVE", L"Hide Curve");
    else
        items.Item(kShowCurve, L"IDS_SHOW_CURVE", L"Show Curve");
    items.Separator();
    items.Item(kMoveCurveUp, L"IDS_MOVE_UP", L"Move Up");
    items.Item(kMoveCurveDown, L"IDS_MOVE_DOWN", L"Move Down");
    items.Separator();
    items.Item(kCurveNumericalValues, L"IDS_NUMERICAL_VALUES", L"Numerical Values");
    items.Separator();
    items.Item(kDeleteCurve, L"IDS_DELETE_CURVE", L"Delete Curve");
    if (const UINT id = TrackMenu(menu, point)) OnCurveMenu(id);
}

// ---- Commands ----

namespace {

// The resolution of a copy or save command: screen, 150 or 300 dpi.
int ResolutionOf(UINT id, UINT first) { return id == first ? -1 : id == first + 1 ? 150 : 300; }

// The model's lock while it is idle, for as long as the object lives; the
// work runs also when it was not had.
class IdleLock {
public:
    explicit IdleLock(int modelIndex) {
        const PlotWindowServices& services = GetPlotWindowServices();
        if (services.LockSimulationWhenIdle) token = services.LockSimulationWhenIdle(modelIndex);
    }
    ~IdleLock() {
        const PlotWindowServices& services = GetPlotWindowServices();
        if (token && services.UnlockSimulation) services.UnlockSimulation(token);
    }
    IdleLock(const IdleLock&) = delete;
    IdleLock& operator=(const IdleLock&) = delete;
    bool Held() const { return token != nullptr; }

private:
    void* token = nullptr;
};

}  // namespace

TreeItemDataHelper* SimulatorPlotPanel::SelectedOfKind(int kind, HTREEITEM* item) {
    HTREEITEM selected = tree.GetSafeHwnd() ? tree.GetSelectedItem() : nullptr;
    TreeItemDataHelper* data = ItemData(selected);
    if (!data || data->kind != kind) return nullptr;
    if (item) *item = selected;
    return data;
}

void SimulatorPlotPanel::TellOwner(MyArray<int>* plotIds) {
    if (callback) callback->PlotWindowChanged(this, plotIds);
}

void SimulatorPlotPanel::OnPlotWindowsMenu(UINT id) {
    if (!SelectedOfKind(TreeItemDataHelper::kPlotWindows) || !GetPlotManager(plotManagerHandle)) return;
    const PlotWindowServices& services = GetPlotWindowServices();
    bool made = false;
    if (id == kNewPlotWindow && services.HostNewSimulationPlotWindow)
        made = services.HostNewSimulationPlotWindow(modelIndex) != -1;
    else if (id == kNew3DAnimationWindow && services.HostNew3DPlotWindow)
        made = services.HostNew3DPlotWindow(modelIndex) != 0;
    if (made) RebuildTree(0, nullptr, false);
}

void SimulatorPlotPanel::OnPlotWindowMenu(UINT id) {
    TreeItemDataHelper* data = SelectedOfKind(TreeItemDataHelper::kPlotWindow);
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    PlotPanel* panel = data && manager ? manager->GetPlotPanelById(data->id) : nullptr;
    if (!panel) return;
    const int panelId = data->id;
    const PlotWindowServices& services = GetPlotWindowServices();
    switch (id) {
        case kAddPlot: AddPlotToPanel(kGraphPlotType, panelId); break;
        case kAdd3DAnimation: AddPlotToPanel(kGLPlotType, panelId); break;
        case kAddFFTPlot: AddPlotToPanel(kFFTPlotType, panelId); break;
        case kHidePlotWindow:
            if (services.HostHidePlotPanel) services.HostHidePlotPanel(modelIndex, panelId);
            break;
        case kShowPlotWindow:
            if (services.HostShowPlotPanel) services.HostShowPlotPanel(modelIndex, panelId);
            break;
        case kDeletePlotWindow:
            if (services.HostDeletePlotPanel) services.HostDeletePlotPanel(modelIndex, panelId);
            break;
        case kReorderPlots: OrderPlots(panelId); break;
        case kCopyScreen:
        case kCopy150:
        case kCopy300: {
            IdleLock lock(modelIndex);
            PlotManagerCopyPlotWindowToClipboard(plotManagerHandle, panelId, nullptr, ResolutionOf(id, kCopyScreen));
            break;
        }
        case kSaveScreen:
        case kSave150:
        case kSave300: {
            IdleLock lock(modelIndex);
            PlotManagerWriteBitmap(plotManagerHandle, panelId, -1, nullptr, -1, -1, ResolutionOf(id, kSaveScreen));
            break;
        }
        case kPrint: {
            IdleLock lock(modelIndex);
            PlotManagerPrint(plotManagerHandle, panelId, -1, nullptr);
            break;
        }
        case kSaveData: {
            IdleLock lock(modelIndex);
            if (lock.Held() && services.WritePlotPointsToFile) services.WritePlotPointsToFile(modelIndex, panelId, 1);
            break;
        }
        case kResampleData:
            if (services.ResampleData) services.ResampleData(modelIndex);
            break;
        case kFullScreen:
            if (services.SetPlotPanelFullScreen) services.SetPlotPanelFullScreen(modelIndex, panelId, 0);
            break;
        case kTileVertical:
        case kTileHorizontal:
        case kStripChart:
            panel->ChooseTiling(id == kTileVertical ? kTileColumns : id == kTileHorizontal ? kTileRows : kTileStripChart, 1);
            if (plotWindow) plotWindow->Invalidate(TRUE);
            break;
        case kRenamePlotWindow:
            if (callback) callback->RenamePlotWindow(panelId, L"");
            break;
        case kPlotWindowToFront: ToFrontPlotPanel(panelId); break;
        default: break;
    }
}

void SimulatorPlotPanel::AddPlotToPanel(int typeCode, int panelId) {
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    if (!manager) return;
    int plotId = callback ? callback->CreatePlot(typeCode, panelId) : -1;
    if (plotId == -1) {
        Plot* made = typeCode == kGLPlotType   ? manager->CreateGLPlot(panelId)
                     : typeCode == kFFTPlotType ? static_cast<Plot*>(manager->CreateFFTPlot(panelId))
                                                : static_cast<Plot*>(manager->CreateGraphPlot(panelId));
        plotId = made ? made->GetPlotId() : -1;
    }
    if (plotId == -1) return;
    if (typeCode == kGLPlotType)
        if (Plot* plot = manager->GetPlotById(plotId); plot && plot->AsGLPlot()) plot->SetAutoRedraw(1);
    HTREEITEM windowItem = FindTreeItem(plotWindowsItem, TreeItemDataHelper::kPlotWindow, panelId);
    if (!windowItem) return;
    if (HTREEITEM item = AddPlotItem(windowItem, plotId)) {
        tree.SelectItem(item);
        UpdateReplayTools();
        RefreshWindows();
        TellOwner(nullptr);
    }
}

void SimulatorPlotPanel::OnPlotMenu(UINT id) {
    HTREEITEM item = nullptr;
    TreeItemDataHelper* data = SelectedOfKind(TreeItemDataHelper::kPlot, &item);
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    Plot* plot = data && manager ? manager->GetPlotById(data->id) : nullptr;
    if (!plot) return;
    const int plotId = data->id;
    TreeItemDataHelper* parentData = ItemData(tree.GetParentItem(item));
    PlotPanel* parentPanel = parentData && parentData->kind == TreeItemDataHelper::kPlotWindow
                                 ? manager->GetPlotPanelById(parentData->id)
                                 : nullptr;
    const PlotWindowServices& services = GetPlotWindowServices();
    switch (id) {
        case kPlotProperties:
            if (callback) callback->OpenPlotSpecsDialog(plotId, -1, 0);
            break;
        case kHidePlot:
        case kShowPlot: {
            const bool show = id == kShowPlot;
            plot->SetVisible(show ? 1 : 0);
            if (show && plot->AsGLPlot()) plot->SetAutoRedraw(1);
            SetItemTextColour(item, show ? TreeItemDataHelper::kBlack : TreeItemDataHelper::kLightGrey);
            UpdateReplayTools();
            RefreshWindows();
            if (!show && plotWindow) plotWindow->ClearActivePlot();
            PlotPanel* relaid = show ? manager->GetPanelListing(plot) : parentPanel;
            if (relaid) relaid->SetTiling(relaid->GetTiling(), 1);
            TellOwner(nullptr);
            break;
        }
        case kDeletePlot:
            if (callback && callback->IsSimulationBusy()) break;
            manager->DeletePlot(plot);
            tree.SelectItem(tree.GetParentItem(item));
            tree.DeleteItem(item);
            TellOwner(nullptr);
            if (plotWindow) plotWindow->ClearActivePlot();
            UpdateReplayTools();
            RefreshWindows();
            break;
        case kCopyScreen:
        case kCopy150:
        case kCopy300: {
            IdleLock lock(modelIndex);
            PlotManagerCopyPlotToClipboard(plotManagerHandle, plotId, nullptr, ResolutionOf(id, kCopyScreen));
            break;
        }
        case kSaveScreen:
        case kSave150:
        case kSave300: {
            IdleLock lock(modelIndex);
            PlotManagerWriteBitmap(plotManagerHandle, -1, plotId, nullptr, -1, -1, ResolutionOf(id, kSaveScreen));
            break;
        }
        case kPrint: {
            IdleLock lock(modelIndex);
            PlotManagerPrint(plotManagerHandle, -1, plotId, nullptr);
            break;
        }
        case kSaveData: {
            IdleLock lock(modelIndex);
            if (lock.Held() && services.WritePlotPointsToFile) services.WritePlotPointsToFile(modelIndex, plotId, 0);
            break;
        }
        case kResampleData:
            if (services.ResampleData) services.ResampleData(modelIndex);
            break;
        case kMovePlotUp:
            if (services.MovePlotUp) services.MovePlotUp(modelIndex, plotId);
            break;
        case kMovePlotDown:
            if (services.MovePlotDown) services.MovePlotDown(modelIndex, plotId);
            break;
        case kNumericalValues:
            if (services.DrawNumericalValuesCross) services.DrawNumericalValuesCross(modelIndex, plotId);
            break;
        case kFFTAnalysis: {
            IdleLock lock(modelIndex);
            if (lock.Held() && services.DoFastFourierAnalysis) services.DoFastFourierAnalysis(modelIndex, plotId);
            break;
        }
        case kZoomIn:
            if (services.ZoomInArea) services.ZoomInArea(modelIndex, plotId);
            break;
        case kZoomOut:
            if (services.ZoomOut) services.ZoomOut(modelIndex, plotId);
            break;
        case kZoomNormal:
            if (services.ZoomNormal) services.ZoomNormal(modelIndex, plotId);
            break;
        case kAddCurve:
            if (services.OpenPlotDialog) services.OpenPlotDialog(modelIndex, plotId, -1, 1);
            break;
        case kReorderCurves:
            if (services.ReOrderCurves) services.ReOrderCurves(modelIndex, plotId);
            break;
        case kRenamePlot:
            if (callback) callback->RenamePlot(plotId, L"");
            break;
        default: break;
    }
}

void SimulatorPlotPanel::OnCurveMenu(UINT id) {
    HTREEITEM item = nullptr;
    TreeItemDataHelper* data = SelectedOfKind(TreeItemDataHelper::kCurve, &item);
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    const HTREEITEM parentItem = item ? tree.GetParentItem(item) : nullptr;
    TreeItemDataHelper* parent = ItemData(parentItem);
    if (!data || !manager || !parent || parent->kind != TreeItemDataHelper::kPlot || parent->id == -1) return;
    Plot* plot = manager->GetPlotById(parent->id);
    auto* graph = plot ? dynamic_cast<GraphPlot*>(plot->AsGraphPlot()) : nullptr;
    Curve* curve = graph ? graph->GetCurveById(data->id) : nullptr;
    if (!curve) return;
    const int plotId = parent->id;
    const PlotWindowServices& services = GetPlotWindowServices();
    switch (id) {
        case kRenameCurve:
            if (callback) callback->RenameCurve(plotId, data->id, nullptr);
            break;
        case kCurveProperties:
            if (callback) callback->OpenPlotSpecsDialog(plotId, data->id, 0);
            break;
        case kHideCurve:
        case kShowCurve:
            curve->SetVisible(id == kShowCurve ? 1 : 0);
            SetItemTextColour(item, id == kShowCurve ? TreeItemDataHelper::kBlack : TreeItemDataHelper::kLightGrey);
            manager->RecalculatePlotData();
            RefreshWindows();
            TellOwner(nullptr);
            break;
        case kDeleteCurve: {
            if (callback && callback->IsSimulationBusy()) break;
            if (callback) callback->ClosePlotDialogs(plotId);
            graph->DeleteCurve(curve);
            tree.SelectItem(parentItem);
            tree.DeleteItem(item);
            TellOwner(nullptr);
            // The owner hears of the plot once more, with its id.
            MyArray<int> ids;
            ids.Add(plotId);
            RebuildTree(0, &ids, false);
            if (plotWindow) plotWindow->Invalidate(TRUE);
            break;
        }
        case kMoveCurveUp:
            if (services.MoveCurveUp) services.MoveCurveUp(modelIndex, plotId, data->position);
            break;
        case kMoveCurveDown:
            if (services.MoveCurveDown) services.MoveCurveDown(modelIndex, plotId, data->position);
            break;
        case kCurveNumericalValues:
            if (services.DrawNumericalValuesCross) services.DrawNumericalValuesCross(modelIndex, plotId);
            break;
        default: break;
    }
}
