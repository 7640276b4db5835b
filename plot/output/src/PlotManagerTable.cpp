// The plot manager table behind the plot manager handles.

#include "plot/PlotManagerTable.h"

#include <memory>
#include <mutex>
#include <vector>

#include "plot/Curve.h"
#include "plot/CurveData.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManager.h"

namespace {

struct ManagerTable {
    std::mutex mutex;  // guards entries
    std::vector<std::unique_ptr<PlotManager>> entries;
};

// Lives until the process ends: managers still registered then are not
// deleted, since their plots may use the process's other objects.
ManagerTable& Table() {
    static ManagerTable* table = new ManagerTable;
    return *table;
}

}  // namespace

int CreatePlotManager(void) {
    std::unique_ptr<PlotManager> manager;
    try {
        manager = std::make_unique<PlotManager>();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ManagerTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (size_t i = 0; i < table.entries.size(); ++i) {
        if (!table.entries[i]) {
            table.entries[i] = std::move(manager);
            return static_cast<int>(i);
        }
    }
    try {
        table.entries.push_back(std::move(manager));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return static_cast<int>(table.entries.size() - 1);
}

void ClearPlotManager(int handle) {
    std::unique_ptr<PlotManager> cleared;
    {
        ManagerTable& table = Table();
        std::lock_guard<std::mutex> lock(table.mutex);
        if (handle < 0 || static_cast<size_t>(handle) >= table.entries.size()) return;
        cleared = std::move(table.entries[static_cast<size_t>(handle)]);
    }
    // Deleted outside the table's lock: a manager's destructor may look up
    // other managers.
}

PlotManager* GetPlotManager(int handle) {
    ManagerTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (handle < 0 || static_cast<size_t>(handle) >= table.entries.size()) return nullptr;
    return table.entries[static_cast<size_t>(handle)].get();
}

void PlotManagerCreateNewRun(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->CreateNewRun();
}

void PlotManagerClearLastRun(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->ClearLastRun();
}

void PlotManagerClearPreviousRuns(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->ClearPreviousRuns();
}

void PlotManagerClearAllRuns(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->ClearAllRuns();
}

void PlotManagerRecalculateAxisRanges(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->RecalculateAxisRanges();
}

void PlotManagerToggleCurveDistribution(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->ToggleCurveDistribution();
}

void PlotManagerStoreOutputPoint(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->AddCurrentValues();
}

void PlotManagerDrawLastPoints(int handle, int count) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->DrawLastPoints(count);
}

void PlotManagerRecalculatePlotData(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->RecalculatePlotData();
}

void PlotManagerDrawAll(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->Draw();
}

void PlotManagerDrawNon3DPlots(int handle) {
    if (PlotManager* manager = GetPlotManager(handle)) manager->DrawNon3DPlots();
}

void PlotManagerClearNewestRun(int handle) {
    PlotManager* manager = GetPlotManager(handle);
    if (!manager) return;
    for (int i = 0; i < manager->GetVariableCount(); ++i) {
        if (VariableData* data = manager->GetVariableData(i)) data->ClearNewestRun();
    }
}

void PlotManagerApplyVariableValue(int handle, const wchar_t* name, double value) {
    PlotManager* manager = GetPlotManager(handle);
    if (!manager || !name) return;
    manager->ApplyVariableValue(MyString(name), value);
}

int PlotManagerCreatePlotPanelWithPlot(int handle, int typeCode) {
    PlotManager* manager = GetPlotManager(handle);
    return manager ? manager->CreatePlotPanelWithPlot(typeCode) : -1;
}

namespace {

GraphPlot* NthGraphPlot(int handle, int n) {
    PlotManager* manager = GetPlotManager(handle);
    return manager ? static_cast<GraphPlot*>(manager->GetNthGraphPlot(n, 0)) : nullptr;
}

}  // namespace

int PlotManagerGetGraphPlotCurveCount(int handle, int n) {
    GraphPlot* plot = NthGraphPlot(handle, n);
    return plot ? plot->GetNrOfCurves() : -1;
}

int PlotManagerGetCurveVariableName(int handle, int n, int curve, int role, wchar_t* out, int size) {
    if (!out || size < 1) return 0;
    out[0] = L'\0';
    GraphPlot* plot = NthGraphPlot(handle, n);
    Curve* found = plot ? plot->GetCurve(curve) : nullptr;
    if (!found) return 0;
    CurveData* data = role == 0 ? found->GetXData() : role == 1 ? found->GetYData() : role == 2 ? found->GetZData() : nullptr;
    MyString name;
    if (!data || !data->GetName(name) || !name.GetString()) return 0;
    const wchar_t* text = name.GetString();
    int i = 0;
    for (; text[i] && i < size - 1; ++i) out[i] = text[i];
    out[i] = L'\0';
    return 1;
}

double* PlotManagerGetVariableDataPointer(int handle, const wchar_t* name) {
    PlotManager* manager = GetPlotManager(handle);
    VariableData* data = manager && name ? manager->FindVariableData(name) : nullptr;
    return data ? data->GetValuePointer() : nullptr;
}

int PlotManagerGetVariableDataRunCount(int handle, const wchar_t* name) {
    PlotManager* manager = GetPlotManager(handle);
    VariableData* data = manager && name ? manager->FindVariableData(name) : nullptr;
    return data ? data->GetRunCount() : -1;
}
