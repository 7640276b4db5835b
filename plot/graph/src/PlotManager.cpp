// The plot manager: creating, finding and deleting plots and panels, ids,
// runs of the logged variables, drawing.
#include "plot/PlotManager.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <cwchar>

#include "plot/GraphPlot.h"
#include "plot/PlotKinds.h"
#include "SmallestFreeId.h"

namespace {

// A plot read without an id gets a panel of its own with its manager.
void GiveOwnPanel(Plot* plot) {
    // The callback is given only a plot, so the manager is reached through it. If the panel cannot
    // be made, CreatePlotPanel returns -1, GetPlotPanelById turns every negative id into null, and
    // the plot is left as it was.
    PlotManager* manager = plot->GetManager();
    PlotPanel* own = manager ? manager->GetPlotPanelById(manager->CreatePlotPanel()) : nullptr;
    if (!own) return;
    plot->SetPlotPanel(own);
    manager->AddPlot(plot, own);
}

}  // namespace

PlotManager::PlotManager() {
    // The maker is a free function that finds its manager through the plot, so setting it again
    // for another manager changes nothing and it keeps no pointer to this object.
    SetPlotOwnPanelMaker(&GiveOwnPanel);
    // Variables are let go of from the front as often as from the end.
    variableData.SetRemovalsMoveShorterSide(true);
}

PlotManager::~PlotManager() {
    // With the sequences gone, the panel deletions below skip their id upkeep, which would serve
    // nothing at this point.
    EndIdSequences();
    // The panels let go of their plots before the plots are deleted, because DeletePanelAt later
    // asks each panel for the plots it lists and would otherwise meet deleted ones.
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) plotPanels[i]->DetachAllPlots();
    for (int i = 0; i < plots.GetCount(); ++i) {
        delete plots[i];
        plots[i] = nullptr;
    }
    plots.RemoveAll();
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) DeletePlotPanel(plotPanels[i]->GetPlotPanelId());
    for (int i = 0; i < plotPanels.GetCount(); ++i) delete plotPanels[i];  // panels with a negative id
    plotPanels.RemoveAll();
    // Variables are released rather than deleted here. Entries are used without a null test, here
    // and in the run methods, so unlike plots and plotPanels this list must not hold null slots.
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->Release();
    variableData.RemoveAll();
}

void PlotManager::RecalculatePlotData() {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->RecalculateData();
}

void PlotManager::RecalculateAxisRanges() {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->RecalculateAxisRanges();
}

// Every plot is asked, even after one has refused. The result is 1 only if none returned 0, so it
// is also 1 when there are no plots.
int PlotManager::ToggleCurveDistribution() {
    int all = 1;
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && !plots[i]->ToggleCurveDistribution(0)) all = 0;
    return all;
}

// ---- ids -------------------------------------------------------------------

// The ids in use, marked once; Next gives the smallest free one and takes
// it, Take and Free follow ids set or given back meanwhile. An id far past
// the marks (a file may give any number) is kept aside instead of marks up
// to it, so the marks grow with the ids in use, not with their values.
struct PlotManager::IdSequence {
    // The id getter is passed in as a member pointer, so one constructor serves both plots and
    // panels.
    template <class T>
    IdSequence(const MyArray<T*>& list, int (T::*idOf)() const) {
        // With n entries the smallest free id is at most n + 1, so n + 2 marks cover indexes 0 to
        // n + 1. Three plots give five marks, and even with ids 1, 2 and 3 in use the free id 4
        // has a mark.
        taken.assign((size_t)list.GetCount() + 2, false);
        for (int i = 0; i < list.GetCount(); ++i)
            if (list[i]) Take((list[i]->*idOf)());
    }
    bool IsTaken(int id) const { return ((size_t)id < taken.size() && taken[(size_t)id]) || far.count(id) > 0; }
    // Every id from 1 up to just below next is taken, so the search resumes where it stopped
    // instead of starting at 1. With 1, 2 and 4 in use it gives 3, then 5.
    int Next() {
        while (IsTaken(next)) ++next;
        Take(next);
        return next;
    }
    void Take(int id) {
        // Ids below 1 are never marked: -1 stands for a plot without an id, and numbering starts
        // at 1.
        if (id < 1) return;
        if ((size_t)id >= taken.size()) {
            // With 2 marks the limit is 2 * 2 + 1024 = 1028, so id 1028 still extends the marks
            // while 1029 goes into far.
            if ((size_t)id > 2 * taken.size() + 1024) {
                far.insert(id);
                return;
            }
            // Growing to at least twice the size keeps a long series of rising ids from copying
            // the marks at each step.
            taken.resize(std::max((size_t)id + 1, 2 * taken.size()), false);
        }
        taken[(size_t)id] = true;
    }
    void Free(int id) {
        if (id < 1) return;
        // Both places are cleared, because an id put into far stays there even when the marks
        // later grow past its value.
        far.erase(id);
        if ((size_t)id < taken.size()) taken[(size_t)id] = false;
        // Moving next back keeps the promise of the smallest free id. If next is 6 and id 2 is
        // given back, the following call gives 2 and then skips the taken ids again.
        if (id < next) next = id;
    }
    std::vector<bool> taken;
    std::unordered_set<int> far;
    int next = 1;
};

// The marks are a snapshot of the lists at this moment. An earlier pair is dropped first, so a
// second call starts from fresh marks and leaks nothing.
void PlotManager::BeginIdSequences() {
    EndIdSequences();
    plotIds = new IdSequence(plots, &Plot::GetPlotId);
    panelIds = new IdSequence(plotPanels, &PlotPanel::GetPlotPanelId);
}

// The null pointers send NewPlotId and NewPlotPanelId back to working from the lists, and make a
// repeated call harmless.
void PlotManager::EndIdSequences() {
    delete plotIds;
    delete panelIds;
    plotIds = nullptr;
    panelIds = nullptr;
}

int PlotManager::NewPlotId() const {
    // While a sequence is active the id is taken as soon as it is returned, so two calls in a row
    // give different ids. The method can be const because only the object behind the pointer
    // changes.
    return plotIds ? plotIds->Next() : SmallestFreeId(plots, &Plot::GetPlotId, 1);
}

int PlotManager::NewPlotPanelId() const {
    return panelIds ? panelIds->Next() : SmallestFreeId(plotPanels, &PlotPanel::GetPlotPanelId, 1);
}

// ---- creating --------------------------------------------------------------

Plot* PlotManager::MakePlot(int typeCode, bool withCurve) {
    PlotCreator creator = FindPlotCreator(typeCode);
    if (!creator) return nullptr;
    Plot* plot = creator(this);
    // The caller gets either a plot with its curve or null. A kind that is not a graph plot cannot
    // take a curve and is dropped; a plain delete is enough, as the plot is not in the manager's
    // list yet.
    if (plot && withCurve) {
        GraphPlot* graph = ToGraphPlot(plot);
        if (!graph || graph->AddCurve() < 0) {
            delete plot;
            return nullptr;
        }
    }
    return plot;
}

GraphPlot* PlotManager::CreateGraphPlot(int panelId) {
    Plot* made = MakePlot(kGraphPlotType, false);
    GraphPlot* plot = ToGraphPlot(made);
    if (!plot) {
        delete made;
        return nullptr;
    }
    PlotPanel* panel = GetPlotPanelById(panelId);
    // This lookup has to come before AddNewPlot, or the panel's last graph plot could be the new
    // plot itself.
    if (panel) {
        // A new plot of a panel looks like the panel's last graph plot.
        if (GraphPlot* last = ToGraphPlot(panel->GetLastPlot(kGraphPlotType, 0))) plot->CopySettings(last);
    }
    // An unknown or negative panel id is no error: the plot is then kept without a panel. On
    // failure AddNewPlot has already deleted the plot, so null is returned.
    return AddNewPlot(plot, panel) ? plot : nullptr;
}

Plot* PlotManager::CreateInPanel(int typeCode, int panelId) {
    Plot* plot = MakePlot(typeCode, false);
    return plot && AddNewPlot(plot, GetPlotPanelById(panelId)) ? plot : nullptr;
}

Plot* PlotManager::CreateAlone(int typeCode) {
    Plot* plot = MakePlot(typeCode, false);
    return plot && AddNewPlot(plot, nullptr) ? plot : nullptr;
}

Plot* PlotManager::CreateBodePlot(int panelId) { return CreateInPanel(kBodePlotType, panelId); }
Plot* PlotManager::CreateFFTPlot(int panelId) { return CreateInPanel(kFFTPlotType, panelId); }
Plot* PlotManager::CreateGLPlot(int panelId) { return CreateInPanel(kGLPlotType, panelId); }
Plot* PlotManager::CreateD3DPlot(int panelId) { return CreateInPanel(kD3DPlotType, panelId); }
Plot* PlotManager::CreateStepResponsePlot() { return CreateAlone(kStepResponsePlotType); }
Plot* PlotManager::CreateBodeGainPlot() { return CreateAlone(kBodeGainPlotType); }
Plot* PlotManager::CreateBodePhasePlot() { return CreateAlone(kBodePhasePlotType); }
Plot* PlotManager::CreateNyquistPlot() { return CreateAlone(kNyquistPlotType); }
Plot* PlotManager::CreateNicholsPlot() { return CreateAlone(kNicholsPlotType); }
Plot* PlotManager::CreatePoleZeroPlot() { return CreateAlone(kPoleZeroPlotType); }
Plot* PlotManager::CreateHistogram() { return CreateAlone(kHistogramType); }

Plot* PlotManager::CreatePlotOfType(const wchar_t* keyword) {
    int code = PlotTypeOfKeyword(keyword);
    if (code < 0) return nullptr;
    // Id -1 matches no panel, so a graph plot made by keyword starts without a panel, just as the
    // kinds made by CreateAlone do.
    if (code == kGraphPlotType) return CreateGraphPlot(-1);
    return CreateAlone(code);
}

PlotPanel* PlotManager::MakePlotPanel() {
    int id = NewPlotPanelId();
    MyString name;
    // The name is built from the id, so the panel with id 3 is called "Window 3".
    name.Format(L"Window %d", id);
    PlotPanel* panel = new PlotPanel(this, name.GetString());
    panel->SetPlotPanelId(id);
    if (plotPanels.Add(panel) < 0) {
        // The id was taken when it was handed out. Giving it back lets the next panel have it
        // instead of leaving a gap.
        if (panelIds) panelIds->Free(id);
        delete panel;
        return nullptr;
    }
    return panel;
}

int PlotManager::CreatePlotPanel() {
    PlotPanel* panel = MakePlotPanel();
    return panel ? panel->GetPlotPanelId() : -1;
}

PlotPanel* PlotManager::MakePlotPanelWithPlot(int typeCode) {
    PlotPanel* panel = MakePlotPanel();
    if (!panel) return nullptr;
    // Codes 5, 6, 13 and unknown codes give an empty panel.
    if (typeCode < 0 || typeCode > 12 || typeCode == kBodeGainPlotType || typeCode == kBodePhasePlotType)
        return panel;
    // These four kinds get a first curve here, while their own Create methods go through
    // CreateAlone and add none.
    bool withCurve = typeCode == kStepResponsePlotType || typeCode == kNicholsPlotType ||
                     typeCode == kNyquistPlotType || typeCode == kPoleZeroPlotType;
    // If the plot cannot be made or kept, the panel is still returned, only empty, so a non-null
    // result does not prove that it holds a plot.
    if (Plot* plot = MakePlot(typeCode, withCurve)) AddNewPlot(plot, panel);
    return panel;
}

int PlotManager::CreatePlotPanelWithPlot(int typeCode) {
    PlotPanel* panel = MakePlotPanelWithPlot(typeCode);
    return panel ? panel->GetPlotPanelId() : -1;
}

void PlotManager::AddPlot(Plot* plot, PlotPanel* panel) {
    if (!plot) return;
    // A plot must stand in the list only once, because the destructor and DeleteAllPlots delete
    // every entry. A plot already known is therefore just handed to the panel.
    if (plots.Find(plot) >= 0) {
        if (panel) panel->AddPlot(plot);
        return;
    }
    AddNewPlot(plot, panel);
}

// Takes ownership in both outcomes: on 0 the plot has been deleted and the caller must not touch
// it again.
int PlotManager::AddNewPlot(Plot* plot, PlotPanel* panel) {
    if (plots.Add(plot) < 0) {
        // A plot that cannot be kept is not kept.
        delete plot;
        return 0;
    }
    // Only -1 asks for a new id; a plot that already carries another id, such as one that was
    // read, keeps it.
    if (plot->GetPlotId() == -1) plot->SetPlotId(NewPlotId());
    if (panel) panel->AddPlot(plot);
    return 1;
}

// The pointers go into sets first, so each panel and the plot list are gone through once for the
// whole batch instead of once per deleted plot. Nulls and repeated entries in the arguments do no
// harm.
void PlotManager::DeletePlotsAndPanels(const MyArray<Plot*>& doomedPlots, const MyArray<PlotPanel*>& doomedPanels) {
    std::unordered_set<const Plot*> plotSet;
    for (int i = 0; i < doomedPlots.GetCount(); ++i)
        if (doomedPlots[i]) plotSet.insert(doomedPlots[i]);
    if (!plotSet.empty()) {
        const auto doomed = [&](const Plot* plot) { return plotSet.count(plot) > 0; };
        // The panels drop the doomed plots while these still exist; after the loop below they
        // would be listing deleted objects.
        for (int i = 0; i < plotPanels.GetCount(); ++i)
            if (plotPanels[i]) plotPanels[i]->RemovePlotsWhere(doomed);
        for (int i = 0; i < plots.GetCount(); ++i) {
            Plot* plot = plots[i];
            if (!plot || !plotSet.count(plot)) continue;
            if (plotIds) plotIds->Free(plot->GetPlotId());
            plots[i] = nullptr;
            delete plot;
        }
    }
    std::unordered_set<const PlotPanel*> panelSet;
    for (int i = 0; i < doomedPanels.GetCount(); ++i)
        if (doomedPanels[i]) panelSet.insert(doomedPanels[i]);
    // DeletePanelAt empties slot i without moving the others, so the loop can go on. It also
    // deletes the panel's plots that no other panel lists. Erasing each match ends the loop as
    // soon as all are found.
    for (int i = 0; i < plotPanels.GetCount() && !panelSet.empty(); ++i)
        if (plotPanels[i] && panelSet.erase(plotPanels[i])) DeletePanelAt(i);
}

void PlotManager::DiscardNewPlot(Plot* plot) {
    // The short way holds only for the plot in the last slot. Any other plot goes through
    // DeletePlot, which searches the list and asks every panel.
    const int last = plots.GetCount() - 1;
    if (last < 0 || plots[last] != plot) {
        DeletePlot(plot);
        return;
    }
    // Only its own panel (if any) lists a plot just added.
    if (PlotPanel* panel = plot->GetPlotPanel()) panel->RemovePlot(plot);
    if (plotIds) plotIds->Free(plot->GetPlotId());
    plots[last] = nullptr;
    delete plot;
}

void PlotManager::AddPlotToPanel(int plotId, int panelId) {
    Plot* plot = GetPlotById(plotId);
    if (!plot) return;
    // The plot is already in the list, so with a negative or unknown panel id AddPlot changes
    // nothing.
    AddPlot(plot, panelId < 0 ? nullptr : GetPlotPanelById(panelId));
}

// ---- deleting --------------------------------------------------------------

void PlotManager::DestroyPlotAt(int index) {
    // The slot is set to null and not removed, so the indexes of other plots stay valid for
    // callers in the middle of a loop. This is why loops over plots test for null.
    Plot* plot = plots[index];
    // Every panel lets go of it: a specification may list one plot in
    // several panels.
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) plotPanels[i]->RemovePlot(plot);
    if (plotIds) plotIds->Free(plot->GetPlotId());
    plots[index] = nullptr;
    delete plot;
}

// Returns 1 for null, as there is nothing to delete, and 0 for a plot that is not in the list,
// which is then left alone.
int PlotManager::DeletePlot(Plot* plot) {
    if (!plot) return 1;
    int index = plots.Find(plot);
    if (index < 0) return 0;
    DestroyPlotAt(index);
    return 1;
}

int PlotManager::DeletePlotById(int plotId) {
    if (Plot* plot = GetPlotById(plotId)) DeletePlot(plot);
    return 1;
}

int PlotManager::DeletePlotPanel(int panelId) {
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i] && plotPanels[i]->GetPlotPanelId() == panelId) return DeletePanelAt(i);
    return 0;
}

int PlotManager::DeletePanelAt(int index) {
    if (index < 0 || index >= plotPanels.GetCount() || !plotPanels[index]) return 0;
    PlotPanel* panel = plotPanels[index];
    // The plots are noted before the panel is deleted, since the panel is the only source of this
    // list.
    MyArray<Plot*> listed;
    for (int n = 0;; ++n) {
        Plot* plot = panel->GetNthPlotOfType(n, kAnyPlotType, 0);
        if (!plot) break;
        listed.Add(plot);
    }
    // The slot is emptied first, so the search below for other panels that list a plot cannot come
    // upon this one.
    plotPanels[index] = nullptr;
    if (panelIds) panelIds->Free(panel->GetPlotPanelId());
    delete panel;
    for (int k = 0; k < listed.GetCount(); ++k) {
        Plot* plot = listed[k];
        bool elsewhere = false;
        for (int i = 0; i < plotPanels.GetCount() && !elsewhere; ++i)
            if (plotPanels[i] && plotPanels[i]->ContainsPlotId(plot->GetPlotId())) elsewhere = true;
        // A plot shared by two panels outlives the first deletion and goes with the second.
        if (elsewhere) continue;
        int at = plots.Find(plot);
        if (at >= 0) DestroyPlotAt(at);
    }
    return 1;
}

int PlotManager::DeleteAllPlots() {
    // The panels stay, without plots. Unlike DestroyPlotAt, this also empties the list itself, so
    // old slot indexes no longer hold.
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) plotPanels[i]->DetachAllPlots();
    for (int i = 0; i < plots.GetCount(); ++i) {
        delete plots[i];
        plots[i] = nullptr;
    }
    plots.RemoveAll();
    return 1;
}

int PlotManager::DeleteAllPlotPanels() {
    // Plots listed by these panels are deleted with them; plots that stand in no panel remain.
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) DeletePlotPanel(plotPanels[i]->GetPlotPanelId());
    for (int i = 0; i < plotPanels.GetCount(); ++i) delete plotPanels[i];  // panels with a negative id
    plotPanels.RemoveAll();
    return 1;
}

int PlotManager::ReleasePlotPanelWindow(int panelId, int hide) {
    PlotPanel* panel = GetPlotPanelById(panelId);
    if (!panel) return 0;
    // Read before the handle is cleared. With hide set, the result is 1 only if there was a window
    // to let go of; without it, any existing panel gives 1.
    bool hadWindow = panel->GetWindowHandle() != nullptr;
    panel->SetWindowHandle(nullptr);
    if (!hide) return 1;
    if (!hadWindow) return 0;
    panel->SetVisible(0);
    return 1;
}

// ---- finding ---------------------------------------------------------------

Plot* PlotManager::GetPlotById(int id) const {
    if (id < 0) return nullptr;
    // When an index is set it alone decides, and a plot missing from it is not looked for in the
    // list. The cast is unchecked, so plotIndex must point to exactly this map type.
    if (plotIndex) {
        const auto& index = *static_cast<const std::unordered_map<int, Plot*>*>(plotIndex);
        const auto found = index.find(id);
        return found == index.end() ? nullptr : found->second;
    }
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i] && plots[i]->GetPlotId() == id) return plots[i];
    return nullptr;
}

int PlotManager::GetPlotIdOf(const Plot* plot) const { return plot ? plot->GetPlotId() : -1; }

namespace {

// The n-th (from 0) non-null entry that passes the test, or null.
template <class T, class Test>
T* NthWhere(const MyArray<T*>& items, int n, Test passes) {
    if (n < 0) return nullptr;
    for (int i = 0; i < items.GetCount(); ++i) {
        if (!items[i] || !passes(items[i])) continue;
        // Only passing entries count n down. For null, A, B with both passing and n = 1, A lowers
        // n to 0 and B is returned.
        if (n-- == 0) return items[i];
    }
    return nullptr;
}

Plot* NthOfCode(const MyArray<Plot*>& plots, int n, int code) {
    return NthWhere(plots, n, [code](const Plot* p) { return p->GetTypeCode() == code; });
}

}  // namespace

Plot* PlotManager::GetNthPlot(int n, int persistentOnly) const {
    return NthWhere(plots, n, [persistentOnly](const Plot* p) { return !persistentOnly || p->IsPersistent(); });
}

Plot* PlotManager::GetNthGraphPlot(int n, int persistentOnly) const {
    return NthWhere(plots, n, [persistentOnly](const Plot* p) {
        return p->GetTypeCode() == kGraphPlotType && (!persistentOnly || p->IsPersistent());
    });
}

Plot* PlotManager::GetNthD3DPlot(int n) const { return NthOfCode(plots, n, kD3DPlotType); }

Plot* PlotManager::GetNthGLPlot(int n) const { return NthOfCode(plots, n, kGLPlotType); }

// Matches are appended and out is not cleared. Only persistent plots count, and a plot that names
// a panel is left out if that panel does not list it.
int PlotManager::GetPlotsOfType(MyArray<Plot*>& out, int typeCode) const {
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (!plot || !plot->IsPersistent()) continue;
        if (typeCode != kAnyPlotType && plot->GetTypeCode() != typeCode) continue;
        PlotPanel* panel = plot->GetPlotPanel();
        if (!panel || panel->ContainsPlot(plot)) out.Add(plot);
    }
    return 1;
}

PlotPanel* PlotManager::GetPlotPanelById(int id) const {
    if (id < 0) return nullptr;
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i] && plotPanels[i]->GetPlotPanelId() == id) return plotPanels[i];
    return nullptr;
}

// Compares the id from GetLoadedId, not the panel's current id; the first match wins.
PlotPanel* PlotManager::GetPlotPanelByReadId(int id) const {
    if (id < 0) return nullptr;
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i] && plotPanels[i]->GetLoadedId() == id) return plotPanels[i];
    return nullptr;
}

int PlotManager::GetPlotPanelIdOf(const PlotPanel* panel) const { return panel ? panel->GetPlotPanelId() : -1; }

PlotPanel* PlotManager::GetNthPlotPanel(int n, int visibleOnly) const {
    return NthWhere(plotPanels, n, [visibleOnly](const PlotPanel* p) { return !visibleOnly || p->IsVisible(); });
}

// Counts as GetNthPlotPanel does, so with the same visibleOnly the result leads back to the same
// panel. With a hidden panel before it, the first visible one is 0 if visibleOnly is set and 1 if
// not; a hidden panel then gives -1.
int PlotManager::GetPlotPanelIndex(const PlotPanel* panel, int visibleOnly) const {
    if (!panel) return -1;
    int n = 0;
    for (int i = 0; i < plotPanels.GetCount(); ++i) {
        if (!plotPanels[i] || (visibleOnly && !plotPanels[i]->IsVisible())) continue;
        if (plotPanels[i] == panel) return n;
        ++n;
    }
    return -1;
}

void PlotManager::GetPlotPanelIds(MyArray<int>& out) const {
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i] && plotPanels[i]->GetPlotPanelId() >= 0) out.Add(plotPanels[i]->GetPlotPanelId());
}

int PlotManager::PlotPanelContainsGLPlot(int panelId) const {
    PlotPanel* panel = GetPlotPanelById(panelId);
    return panel ? panel->ContainsGLPlot() : 0;
}

// ---- runs, drawing and other operations on all plots --------------------------

void PlotManager::CreateNewRun() {
    // The variables start the run before any plot is told of it.
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->StartNewRun();
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->OnNewRun();
}

void PlotManager::ClearLastRun() {
    // The stored values change first and the plots are recalculated afterwards, here and in the
    // methods below; the other way round they would work from the old runs.
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->RemoveNewestRun();
    RecalculatePlotData();
}

void PlotManager::ClearPreviousRuns() {
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->ClearPreviousRuns();
    RecalculatePlotData();
}

void PlotManager::ClearAllRuns() {
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->ClearAllRuns();
    RecalculatePlotData();
}

void PlotManager::ClearRunsFromNthRun(int n) {
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->RemoveRunsFrom(n);
    RecalculatePlotData();
}

void PlotManager::KeepLastPointOfNewestRun() {
    for (int i = 0; i < variableData.GetCount(); ++i) variableData[i]->KeepOnlyLastValue();
    RecalculatePlotData();
}

int PlotManager::SwapRuns(int i, int j) {
    for (int k = 0; k < variableData.GetCount(); ++k) variableData[k]->SwapRuns(i, j);
    return 0;
}

void PlotManager::Draw() {
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        // A plot with a panel is left to that panel's Draw in the second loop, so it is not drawn
        // to a window of its own as well.
        if (plot && !plot->GetPlotPanel() && plot->IsVisible()) plot->DrawGuarded([&] { plot->DrawToWindow(1); });
    }
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) plotPanels[i]->Draw();
}

void PlotManager::DrawNon3DPlots() {
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (plot && !plot->GetPlotPanel() && plot->IsVisible() && plot->GetTypeCode() != kGLPlotType)
            plot->DrawGuarded([&] { plot->DrawToWindow(1); });
    }
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) plotPanels[i]->DrawNon3DPlots();
}

void PlotManager::DrawLastPoints(int count) {
    for (int i = 0; i < plotPanels.GetCount(); ++i)
        if (plotPanels[i]) plotPanels[i]->DrawLastPoints(count);
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (plot && !plot->GetPlotPanel() && plot->IsVisible())
            plot->DrawGuarded([&] { plot->DrawLastPointsToWindow(count); });
    }
}

int PlotManager::SetPlaybackPosition(int position, int count) {
    // All visible plots are asked, with or without a panel. The lambda records success through the
    // captured variable, so any is 1 as soon as one plot answers 1; hidden plots do not get the
    // position.
    int any = 0;
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (plot && plot->IsVisible())
            plot->DrawGuarded([&] {
                if (plot->SetPlaybackPosition(position, count) == 1) any = 1;
            });
    }
    return any;
}

int PlotManager::SetPlaybackPositionAndTime(int position, int count, double time) {
    int any = 0;
    for (int i = 0; i < plots.GetCount(); ++i) {
        Plot* plot = plots[i];
        if (plot && plot->IsVisible())
            plot->DrawGuarded([&] {
                if (plot->SetPlaybackPositionAndTime(position, count, time) == 1) any = 1;
            });
    }
    return any;
}

void PlotManager::ModelFileRenamed(const MyString& newFile, const MyString& oldFile) {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->ModelFileRenamed(newFile.GetString(), oldFile.GetString());
}

void PlotManager::WriteSpecifications(MyArray<MyString*>& lines) {
    int last = plots.GetCount() - 1;
    for (int i = 0; i < plots.GetCount(); ++i) {
        if (!plots[i] || !plots[i]->IsPersistent()) continue;
        plots[i]->WriteSpecifications(lines);
        // The empty line depends on the slot, not on what follows: every written plot gets one
        // unless it stands in the last slot.
        if (i != last) {
            MyString* separator = new MyString();
            // The list takes over the separator only if it could be added; otherwise it must be
            // deleted here.
            if (lines.Add(separator) < 0) delete separator;
        }
    }
}

// Plots that are not persistent are asked too, unlike in WriteSpecifications, and the result is 1
// even if no name was added.
int PlotManager::CollectReferencedFiles(MyArray<MyString*>& names) {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->CollectReferencedFiles(names);
    return 1;
}

void PlotManager::ApplyVariableValue(const MyString& name, double value) {
    for (int i = 0; i < plots.GetCount(); ++i)
        if (plots[i]) plots[i]->ApplyVariableValue(name, value);
}
