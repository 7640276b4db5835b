// The plot tree of a plot panel window: rebuilt from the plot manager after
// every change, keeping the selection and the expanded items.
#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "plot/Curve.h"
#include "plot/GraphPlot.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"
#include "plot/SimulatorPlotPanel.h"
#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/TreeItemDataHelper.h"
#include "plot/wxPlotWindow.h"
#include "plot/wxXmlResource.h"

namespace {


// A std::wstring cannot be built from a null pointer, so a MyString without text becomes an empty
// string here.
std::wstring Wide(const MyString& text) { return text.GetString() ? text.GetString() : L""; }

// Adds an image to the list without a mask; -1 when it does not load.
int AddImage(CImageList& list, const platform::Image& image) {
    CBitmap bitmap;
    if (!image.IsValid() || !image.ToBitmap(&bitmap)) return -1;
    // The list copies the pixels, so the local bitmap may go at the end of the function. The
    // result is the index of the new image, which tree items use to name their picture.
    return list.Add(&bitmap, static_cast<CBitmap*>(nullptr));
}

}  // namespace

// Reads back the pointer that AppendItem stored with the item. A null item gives null, so callers
// can pass the result of a search or of GetSelectedItem without a test of their own.
TreeItemDataHelper* SimulatorPlotPanel::ItemData(HTREEITEM item) const {
    if (!item || !tree.GetSafeHwnd()) return nullptr;
    return reinterpret_cast<TreeItemDataHelper*>(tree.GetItemData(item));
}

// The new item goes last below its parent and carries a heap-allocated TreeItemDataHelper, which
// ItemData finds again. The same image serves for the selected and the unselected state, so
// selecting an item does not change its picture.
HTREEITEM SimulatorPlotPanel::AppendItem(HTREEITEM parent, const std::wstring& text, int image, int kind, int id,
                                         int position, COLORREF colour) {
    auto* data = new TreeItemDataHelper{kind, id, position, text, colour};
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text.c_str(), image,
                                     image, 0, 0, reinterpret_cast<LPARAM>(data), parent, TVI_LAST);
    // A failed insertion leaves no item to hold the pointer, so the data is freed at once.
    if (!item) delete data;
    return item;
}

// The tree control has no text colour per item, so the colour is kept in the item's data. Without
// the repaint the old colour would stay on the screen until something else redrew the tree.
void SimulatorPlotPanel::SetItemTextColour(HTREEITEM item, COLORREF colour) {
    if (TreeItemDataHelper* data = ItemData(item)) {
        data->textColour = colour;
        tree.Invalidate();
    }
}

// Items without data count as black, the ordinary colour.
COLORREF SimulatorPlotPanel::GetItemTextColour(HTREEITEM item) const {
    TreeItemDataHelper* data = ItemData(item);
    return data ? data->textColour : TreeItemDataHelper::kBlack;
}

// The order of the three pictures is fixed: 0 for a window, 1 for a plot, 2 for a GL plot.
// AddPlotWindowItem and AddPlotItem pass these numbers directly, and the pictures made by
// CreateCurveImage follow from 3 on.
int SimulatorPlotPanel::CreateImageList() {
    // The curve pictures added since the last call go with the old list, which would otherwise
    // grow with each rebuild.
    treeImages.DeleteImageList();
    treeImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    for (const wchar_t* name : {L"Window.png", L"Plot.png", L"3Dplot.png"}) {
        // A picture that does not load is replaced by a white square to keep the numbering. Were
        // Plot.png skipped, 3Dplot.png would move from 2 to 1 and ordinary plots would show it.
        if (AddImage(treeImages, wxXmlResource::Get()->LoadBitmap(name)) < 0) {
            platform::Image blank;
            blank.Create(16, 16, RGB(255, 255, 255));
            AddImage(treeImages, blank);
        }
    }
    // The control holds only the handle of its image list, so the newly created list has to be set
    // again.
    if (tree.GetSafeHwnd()) tree.SetImageList(&treeImages, TVSIL_NORMAL);
    return 1;
}

// Recolours the red parts of a picture with the curve's colour. It works on a copy, so the base
// passed in keeps its own pixels.
platform::Image SimulatorPlotPanel::TintCurveImage(const platform::Image& base, COLORREF colour) {
    platform::Image image = base;
    int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            COLORREF p = image.GetPixel(x, y);
            int pr = GetRValue(p), pg = GetGValue(p), pb = GetBValue(p);
            // A pixel counts as red when its red value is above 128 and green or blue lies more
            // than 10 below it. (200, 60, 60) is replaced, as 60 < 190; white stays, as 255 is not
            // below 245; a dark (120, 0, 0) stays because of the first test. The alpha value is
            // kept, so soft edges remain soft.
            if (pr > 128 && (pg < pr - 10 || pb < pr - 10)) image.SetPixel(x, y, RGB(r, g, b), image.GetAlpha(x, y));
        }
    return image;
}

// Each call appends one more picture and returns its index, or -1 on failure. Without a curve the
// tint is black. The white square used when the picture does not load has no red pixels, so it
// stays white whatever the curve's colour.
int SimulatorPlotPanel::CreateCurveImage(const Curve* curve) {
    platform::Image base = wxXmlResource::Get()->LoadBitmap(L"PlotCurve.png");
    if (!base.IsValid()) base.Create(16, 16, RGB(255, 255, 255));
    return AddImage(treeImages, TintCurveImage(base, curve ? curve->GetLineColor() : RGB(0, 0, 0)));
}

// Searches depth first below start, which is not tested itself, and returns the first match in
// tree order. The kind is compared along with the id, so a plot and a curve with the same number
// are told apart; two curves of equal id in different plots are not, and the upper one wins.
HTREEITEM SimulatorPlotPanel::FindTreeItem(HTREEITEM start, int kind, int id) const {
    if (!tree.GetSafeHwnd()) return nullptr;
    for (HTREEITEM child = tree.GetChildItem(start); child; child = tree.GetNextSiblingItem(child)) {
        TreeItemDataHelper* data = ItemData(child);
        if (data && data->kind == kind && data->id == id) return child;
        if (HTREEITEM hit = FindTreeItem(child, kind, id)) return hit;
    }
    return nullptr;
}

// Compares the name kept in the item's data and reads the shown text only for an item without
// data. With topLevelOnly the search stops at the direct children; otherwise it takes in the whole
// branch.
bool SimulatorPlotPanel::HasItemNamed(HTREEITEM parent, const std::wstring& text, bool topLevelOnly) const {
    for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
        TreeItemDataHelper* data = ItemData(child);
        std::wstring name = data ? data->name : std::wstring(tree.GetItemText(child).GetString());
        if (name == text) return true;
        if (!topLevelOnly && HasItemNamed(child, text, false)) return true;
    }
    return false;
}

// Adds a plot with its curves and may give the plot a new title on the way. Null means that the
// manager or the plot was not found, or that the item could not be inserted.
HTREEITEM SimulatorPlotPanel::AddPlotItem(HTREEITEM parent, int plotId) {
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    if (!plot) return nullptr;
    MyString title;
    plot->GetTitle(title);
    std::wstring text = Wide(title);
    // The whole branch is searched, so the name of a curve under an earlier plot also counts as
    // taken. With "Speed" and "Speed(1)" already present, a further "Speed" tries n = 1, finds it
    // taken, and becomes "Speed(2)".
    if (HasItemNamed(parent, text, false)) {
        for (int n = 1;; ++n) {
            MyString candidate;
            candidate.Format(L"%ls(%d)", text.c_str(), n);
            if (!HasItemNamed(parent, Wide(candidate), false)) {
                text = Wide(candidate);
                // The new title is written back to the plot, so that the plot and its item agree;
                // LaterPlotTitled compares the two.
                plot->SetTitle(candidate);
                break;
            }
        }
    }
    // The place among the panel's plots of every kind, or -1 when the plot is in no panel.
    int position = -1;
    if (PlotPanel* panel = manager->GetPanelListing(plot))
        for (int i = 0; Plot* p = panel->GetNthPlotOfType(i, kAnyPlotType, 0); ++i)
            if (p == plot) {
                position = i;
                break;
            }
    COLORREF colour = plot->IsVisible() ? TreeItemDataHelper::kBlack : TreeItemDataHelper::kLightGrey;
    HTREEITEM item = AppendItem(parent, text, plot->AsGLPlot() ? 2 : 1, TreeItemDataHelper::kPlot, plotId, position, colour);
    if (!item) return nullptr;
    // Noted so that a later single change finds the item without a search through the tree.
    plotItemsById[plotId] = item;
    // Only graph plots get child items. The curves are counted up until GetCurve returns null.
    if (auto* graph = dynamic_cast<GraphPlot*>(plot->AsGraphPlot()))
        for (int i = 0; graph->GetCurve(i); ++i) AppendCurveItem(item, plotId, graph, i);
    return item;
}

// The index must name an existing curve, since the curve is used without a test; callers make sure
// of that. The same index picks the Y axis that goes into the displayed name and becomes the
// item's position.
HTREEITEM SimulatorPlotPanel::AppendCurveItem(HTREEITEM plotItem, int plotId, GraphPlot* graph, int index) {
    Curve* curve = graph->GetCurve(index);
    MyString name;
    curve->GetDisplayName(graph->GetYAxis(index), name, 1);
    const int image = CreateCurveImage(curve);
    HTREEITEM item = AppendItem(plotItem, Wide(name), image, TreeItemDataHelper::kCurve, curve->GetId(), index,
                                curve->IsDrawn() ? TreeItemDataHelper::kBlack : TreeItemDataHelper::kLightGrey);
    // The key holds the plot's id too, so curves with equal ids in two plots keep separate
    // entries.
    if (item) curveItemsById[{plotId, curve->GetId()}] = item;
    return item;
}

// A noted handle is returned only when the item's own data names the same plot. Null sends the
// callers back to a full rebuild.
HTREEITEM SimulatorPlotPanel::NotedPlotItem(int plotId) const {
    const auto found = plotItemsById.find(plotId);
    const TreeItemDataHelper* data = found != plotItemsById.end() ? ItemData(found->second) : nullptr;
    return data && data->kind == TreeItemDataHelper::kPlot && data->id == plotId ? found->second : nullptr;
}

// Besides kind and id, the item has to lie directly below the given plot item; otherwise the note
// does not count.
HTREEITEM SimulatorPlotPanel::NotedCurveItem(HTREEITEM plotItem, int plotId, int curveId) const {
    const auto found = curveItemsById.find({plotId, curveId});
    const TreeItemDataHelper* data = found != curveItemsById.end() ? ItemData(found->second) : nullptr;
    return data && data->kind == TreeItemDataHelper::kCurve && data->id == curveId &&
                   tree.GetParentItem(found->second) == plotItem
               ? found->second
               : nullptr;
}

// Tells whether a new curve name could make a rebuild retitle a plot further down in the same
// window. AddPlotItem checks each title against the items before it, so a curve "Speed" added
// above a plot "Speed" would turn that plot into "Speed(1)". A plot that cannot be looked up also
// gives true, which leads to a rebuild.
bool SimulatorPlotPanel::LaterPlotTitled(HTREEITEM plotItem, const std::wstring& text) const {
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    for (HTREEITEM next = tree.GetNextSiblingItem(plotItem); next; next = tree.GetNextSiblingItem(next)) {
        const TreeItemDataHelper* data = ItemData(next);
        Plot* plot = data && manager ? manager->GetPlotById(data->id) : nullptr;
        if (!plot) return true;
        MyString title;
        plot->GetTitle(title);
        // A title that is no longer the item's text is one a rebuild shows.
        if (data->name == text || Wide(title) != data->name) return true;
    }
    return false;
}

// Tries to change only the items concerned and rebuilds the tree when that is not possible. The
// rebuild is made with fromOwner set, so the callback is not told of it. The result is 0 when
// there is no tree window.
int SimulatorPlotPanel::UpdateTreeItems(int plotId, int curveId, PlotTreeChange change) {
    if (!tree.GetSafeHwnd()) return 0;
    // As a rebuild: the window's thread changes the items, one message in all.
    const DWORD owner = GetWindowThreadProcessId(tree.GetSafeHwnd(), nullptr);
    // The request can live on this stack because SendMessageW returns only after the window's
    // thread has handled it.
    TreeRequest request{nullptr, true, true, plotId, curveId, change};
    // The message is used only when the panel and the tree belong to one thread and this is
    // another. On the owning thread the work is done directly.
    if (GetSafeHwnd() && owner != GetCurrentThreadId() && GetWindowThreadProcessId(m_hWnd, nullptr) == owner)
        return static_cast<int>(SendMessageW(m_hWnd, TreeRequestMessage(), 0, reinterpret_cast<LPARAM>(&request)));
    return FollowTreeChange(plotId, curveId, change) ? 1 : BuildTree(nullptr, true);
}

// Applies one change to the existing items, and only where the result equals what a rebuild would
// show. False asks the caller for that rebuild, so each doubt about the state of the tree ends in
// false.
bool SimulatorPlotPanel::FollowTreeChange(int plotId, int curveId, PlotTreeChange change) {
    if (!tree.GetSafeHwnd() || change == PlotTreeChange::kPlotChanged) return false;
    if (change == PlotTreeChange::kPlotAdded) return FollowAddedPlot(plotId);
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    auto* graph = plot ? dynamic_cast<GraphPlot*>(plot->AsGraphPlot()) : nullptr;
    // The item is looked up only for graph plots, so a change to another kind of plot leads to a
    // rebuild.
    HTREEITEM plotItem = graph ? NotedPlotItem(plotId) : nullptr;
    if (!plotItem) return false;
    // A rebuild selects the first item of the selected item's kind and id,
    // which a curve of that id may be another time.
    const TreeItemDataHelper* selected = ItemData(tree.GetSelectedItem());
    if (selected && selected->kind == TreeItemDataHelper::kCurve && selected->id == curveId) return false;
    // A curve's name takes the Y axis of its place (GetYAxis): while every
    // curve has an axis of its own, one curve's change leaves the others'.
    const bool ownAxes = graph->GetNrOfYAxes() >= graph->GetNrOfCurves();
    const int index = graph->GetCurveIndex(curveId);
    Curve* curve = graph->GetCurve(index);
    HTREEITEM item = NotedCurveItem(plotItem, plotId, curveId);
    TreeItemDataHelper* data = ItemData(item);
    switch (change) {
        case PlotTreeChange::kCurveShown:
            // The item's position has to match the curve's present place; otherwise the tree is
            // out of step with the graph.
            if (!curve || !data || data->position != index) return false;
            SetItemTextColour(item, curve->IsDrawn() ? TreeItemDataHelper::kBlack : TreeItemDataHelper::kLightGrey);
            break;
        case PlotTreeChange::kCurveAdded: {
            // Only a curve at the last place can be followed: with three curves its index must be
            // 2. One put in between would shift the positions of the items after it.
            if (!curve || !ownAxes || index != graph->GetNrOfCurves() - 1) return false;
            MyString name;
            curve->GetDisplayName(graph->GetYAxis(index), name, 1);
            if (LaterPlotTitled(plotItem, Wide(name))) return false;
            if (data) {
                // The plot's first, empty curve took the variables.
                if (data->position != index) return false;
                data->name = Wide(name);
                tree.SetItemText(item, data->name.c_str());
                // The picture depends on the line colour, which may have changed with the
                // variables. It is appended to the list, and the former one stays there until
                // CreateImageList starts anew.
                const int image = CreateCurveImage(curve);
                tree.SetItemImage(item, image, image);
                SetItemTextColour(item, curve->IsDrawn() ? TreeItemDataHelper::kBlack : TreeItemDataHelper::kLightGrey);
                break;
            }
            // The new item goes last, after the item of the curve before.
            HTREEITEM before = index > 0 ? NotedCurveItem(plotItem, plotId, graph->GetCurve(index - 1)->GetId()) : nullptr;
            const TreeItemDataHelper* beforeData = ItemData(before);
            // A first curve needs a plot item without children. A later one needs the item of the
            // curve before it to hold the position just below and to have no sibling after it,
            // because AppendItem can only add at the end.
            const bool last = index == 0 ? !tree.GetChildItem(plotItem)
                                         : beforeData && beforeData->position == index - 1 && !tree.GetNextSiblingItem(before);
            if (!last || !AppendCurveItem(plotItem, plotId, graph, index)) return false;
            break;
        }
        case PlotTreeChange::kCurveRemoved: {
            // The curve must be gone from the graph while its item is still there. A selected item
            // is left to the rebuild, since deleting it would make the control choose another
            // selection by itself.
            if (curve || !data || !ownAxes || item == tree.GetSelectedItem()) return false;
            // The items after it stand for the curves after its place.
            const int position = data->position;
            std::vector<TreeItemDataHelper*> after;
            // The graph has already closed the gap, the items have not. When B goes from A, B, C,
            // D, position is 1; C is now curve 1 with item position 2, and D is curve 2 with item
            // position 3. Each item must be exactly one ahead, and nothing is changed until all
            // have been checked.
            for (int i = std::max(position, 0); Curve* next = graph->GetCurve(i); ++i) {
                TreeItemDataHelper* nextData = ItemData(NotedCurveItem(plotItem, plotId, next->GetId()));
                if (!nextData || nextData->position != i + 1) return false;
                after.push_back(nextData);
            }
            // A position equal to the number of curves is valid: it is the case of the last curve
            // removed, with no items after it.
            if (position < 0 || position > graph->GetNrOfCurves()) return false;
            // The handle ends with the item, so a drag must not go on holding it.
            if (draggedItem == item) draggedItem = nullptr;
            tree.DeleteItem(item);
            curveItemsById.erase({plotId, curveId});
            // The pointers are still valid, since only the removed curve's item was deleted. In
            // the example C goes from 2 to 1 and D from 3 to 2.
            for (TreeItemDataHelper* moved : after) --moved->position;
            break;
        }
        case PlotTreeChange::kPlotAdded:
        case PlotTreeChange::kPlotChanged: return false;
    }
    // BuildTree does the same, so the plot window is left alike whichever way the tree was
    // updated.
    if (plotWindow) plotWindow->ClearActivePlot();
    return true;
}

// Adds the item of a plot that is the last one of its panel. Any other situation gives false, and
// the caller rebuilds.
bool SimulatorPlotPanel::FollowAddedPlot(int plotId) {
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    Plot* plot = manager ? manager->GetPlotById(plotId) : nullptr;
    PlotPanel* panel = plot ? manager->GetPanelListing(plot) : nullptr;
    // A plot that already has an item is not new to the tree, so adding another would show it
    // twice.
    if (!panel || NotedPlotItem(plotId)) return false;
    const TreeItemDataHelper* selected = ItemData(tree.GetSelectedItem());
    // A rebuild would select the plot's new item again, which an appended item would not get.
    if (selected && selected->kind == TreeItemDataHelper::kPlot && selected->id == plotId) return false;
    // The plot is the last of its panel: its item goes after the item of the
    // plot before it, the last below the panel's window item.
    MyArray<int> ids;
    panel->GetPlotIds(ids, 0);
    const int count = ids.GetCount();
    if (count == 0 || ids[count - 1] != plotId) return false;
    HTREEITEM windowItem = nullptr;
    for (HTREEITEM item = tree.GetChildItem(plotWindowsItem); item && !windowItem; item = tree.GetNextSiblingItem(item)) {
        const TreeItemDataHelper* data = ItemData(item);
        if (data && data->kind == TreeItemDataHelper::kPlotWindow && data->id == panel->GetPlotPanelId()) windowItem = item;
    }
    if (!windowItem) return false;
    // For the ids 4, 7, 9 and the new plot 9 this is the item of plot 7. It must be a child of the
    // window item with nothing after it; for the only plot of a panel the window item must be
    // empty.
    HTREEITEM before = count > 1 ? NotedPlotItem(ids[count - 2]) : nullptr;
    const bool last = count == 1 ? !tree.GetChildItem(windowItem)
                                 : before && tree.GetParentItem(before) == windowItem && !tree.GetNextSiblingItem(before);
    // AddPlotItem titles the plot anew as a rebuild does, against the items
    // of its window before it.
    if (!last || !AddPlotItem(windowItem, plotId)) return false;
    if (plotWindow) plotWindow->ClearActivePlot();
    return true;
}

// Adds a panel and all its plots, and returns 1, or 0 when nothing was added. A hidden panel is
// grey; the visible panel that the plot window shows is bold.
int SimulatorPlotPanel::AddPlotWindowItem(HTREEITEM parent, PlotPanel* panel) {
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    if (!panel || !manager) return 0;
    MyString name;
    panel->GetName(name);
    int position = -1;
    for (int n = 0; PlotPanel* p = manager->GetNthPlotPanel(n, 0); ++n)
        if (p == panel) {
            position = n;
            break;
        }
    bool hidden = !panel->IsVisible();
    HTREEITEM item = AppendItem(parent, Wide(name), 0, TreeItemDataHelper::kPlotWindow, panel->GetPlotPanelId(),
                                position, hidden ? TreeItemDataHelper::kLightGrey : TreeItemDataHelper::kBlack);
    if (!item) return 0;
    if (!hidden && plotWindow && plotWindow->GetPlotPanelId() == panel->GetPlotPanelId())
        tree.SetItemState(item, TVIS_BOLD, TVIS_BOLD);
    // The panel's order decides who keeps a title: of two plots with the same one, the earlier
    // keeps it and the later gets a number.
    for (int i = 0; Plot* plot = panel->GetNthPlotOfType(i, kAnyPlotType, 0); ++i) AddPlotItem(item, plot->GetPlotId());
    return 1;
}

// The system gives one number per registered string, outside the ranges of WM_USER and WM_APP, so
// it does not collide with the messages of other controls. The static keeps it after the first
// call.
UINT SimulatorPlotPanel::TreeRequestMessage() {
    static const UINT message = RegisterWindowMessageW(L"Veltra.SimulatorPlotPanel.RebuildTree");
    return message;
}

int SimulatorPlotPanel::RebuildTree(int, MyArray<int>* plotIds, bool fromOwner) {
    if (!tree.GetSafeHwnd()) return 0;
    // From another thread every call on the tree would be a message to the
    // window's thread and a wait for its answer, hundreds for a tree of many
    // windows: the window's thread builds it, one message in all.
    const DWORD owner = GetWindowThreadProcessId(tree.GetSafeHwnd(), nullptr);
    if (GetSafeHwnd() && owner != GetCurrentThreadId() && GetWindowThreadProcessId(m_hWnd, nullptr) == owner) {
        TreeRequest request{plotIds, fromOwner};
        return static_cast<int>(SendMessageW(m_hWnd, TreeRequestMessage(), 0, reinterpret_cast<LPARAM>(&request)));
    }
    return BuildTree(plotIds, fromOwner);
}

// Empties the tree and fills it again from the plot manager. Selection and expansion are read
// first, as pairs of kind and id, because item handles end with DeleteAllItems.
int SimulatorPlotPanel::BuildTree(MyArray<int>* plotIds, bool fromOwner) {
    if (!tree.GetSafeHwnd()) return 0;
    if (plotWindow) plotWindow->ClearActivePlot();
    CreateImageList();
    std::pair<int, int> selected{0, -1};
    if (TreeItemDataHelper* data = ItemData(tree.GetSelectedItem())) selected = {data->kind, data->id};
    std::vector<std::pair<int, int>> expanded;
    // The lambda receives itself as an argument because it cannot call itself by name.
    auto remember = [&](auto&& self, HTREEITEM parent) -> void {
        for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
            // A collapsed item is skipped with everything below it, so expanded items under a
            // collapsed parent are not remembered.
            if (!(tree.GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED)) continue;
            if (TreeItemDataHelper* data = ItemData(child)) expanded.emplace_back(data->kind, data->id);
            self(self, child);
        }
    };
    remember(remember, TVI_ROOT);
    // The noted handles belong to the items about to be deleted.
    plotItemsById.clear();
    curveItemsById.clear();
    tree.DeleteAllItems();
    std::wstring title = g_languageToggle.GetMessageOr(L"IDS_PLOT_WINDOWS", L"Plot Windows");
    plotWindowsItem = AppendItem(TVI_ROOT, title, 0, TreeItemDataHelper::kPlotWindows, -1, -1, TreeItemDataHelper::kBlack);
    PlotManager* manager = GetPlotManager(plotManagerHandle);
    // Without a manager the tree keeps just its top item, and the callback is not called.
    if (!manager) return 0;
    for (int n = 0; PlotPanel* panel = manager->GetNthPlotPanel(n, 0); ++n) AddPlotWindowItem(plotWindowsItem, panel);
    int current = plotWindow ? plotWindow->GetPlotPanelId() : -1;
    // Null when the item selected before no longer exists; the selection then falls to the item of
    // the window on display.
    HTREEITEM selection = FindTreeItem(plotWindowsItem, selected.first, selected.second);
    HTREEITEM currentItem = current >= 0 ? FindTreeItem(plotWindowsItem, TreeItemDataHelper::kPlotWindow, current) : nullptr;
    if (currentItem) tree.Expand(currentItem, TVE_EXPAND);
    if (selection) {
        tree.SelectItem(selection);
        tree.Expand(selection, TVE_EXPAND);
        tree.EnsureVisible(selection);
    } else if (currentItem) {
        tree.SelectItem(currentItem);
        tree.EnsureVisible(currentItem);
    }
    if (!expanded.empty()) {
        auto apply = [&](auto&& self, HTREEITEM parent) -> void {
            for (HTREEITEM child = tree.GetChildItem(parent); child; child = tree.GetNextSiblingItem(child)) {
                if (TreeItemDataHelper* data = ItemData(child)) {
                    // The remembered state has the last word: an item expanded just above for the
                    // selection or the current window is collapsed again when it is not in the
                    // list. With an empty list, as on the first build, those expansions stay.
                    bool keep = std::find(expanded.begin(), expanded.end(), std::make_pair(data->kind, data->id)) !=
                                expanded.end();
                    // An item already in that state is left alone: each
                    // expansion has the tree measure its shown labels again.
                    const UINT state = tree.GetItemState(child, TVIS_EXPANDED | TVIS_EXPANDEDONCE);
                    const bool already = keep ? (state & (TVIS_EXPANDED | TVIS_EXPANDEDONCE)) ==
                                                    (TVIS_EXPANDED | TVIS_EXPANDEDONCE)
                                              : (state & TVIS_EXPANDED) == 0;
                    if (!already) tree.Expand(child, keep ? TVE_EXPAND : TVE_COLLAPSE);
                }
                self(self, child);
            }
        };
        apply(apply, plotWindowsItem);
    }
    // With fromOwner set the callback stays silent about the rebuild.
    if (callback && !fromOwner) callback->PlotWindowChanged(this, plotIds);
    return 1;
}
