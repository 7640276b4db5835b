// The plot manager table behind the plot manager handles.

#include "plot/PlotManagerTable.h"

#include <memory>
#include <mutex>
#include <vector>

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
