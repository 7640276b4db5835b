// The plot manager table behind the plot manager handles, and the
// numerical values window slot that clearing a manager closes.

#include "plot/PlotManagerTable.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

#include "platform/messages.h"
#include "platform/winapi.h"
#include "plot/NumValuesWindow.h"
#include "plot/PlotManager.h"

namespace {

struct ManagerTable {
    // The table's lock: exclusive for growth and clearing, shared for every
    // look-up.
    std::shared_mutex mutex;
    std::vector<PlotManagerRef> entries;
};

// Lives until the process ends: managers still registered then are not
// deleted, since their plots may use the process's other objects.
ManagerTable& Table() {
    static ManagerTable* table = new ManagerTable;
    return *table;
}

struct NumValuesSlot {
    std::mutex mutex;  // guards window
    NumValuesWindow* window = nullptr;
};

NumValuesSlot& Slot() {
    static NumValuesSlot* slot = new NumValuesSlot;
    return *slot;
}

bool IsShown(NumValuesWindow* window) {
    HWND handle = window ? window->GetValuesWindow() : nullptr;
    return handle && IsWindow(handle) && IsWindowVisible(handle) == 1;
}

void Destroy(NumValuesWindow* window) {
    if (!window) return;
    window->DestroyValuesWindow();
    delete window;
}

}  // namespace

NumValuesWindow* GetNumValuesWindow() {
    NumValuesSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.window;
}

void SetNumValuesWindow(NumValuesWindow* window) {
    NumValuesWindow* old = nullptr;
    {
        NumValuesSlot& slot = Slot();
        std::lock_guard<std::mutex> lock(slot.mutex);
        old = slot.window;
        slot.window = window;
    }
    if (old != window) Destroy(old);
}

int IsNumValuesWindowOpen() {
    NumValuesSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return IsShown(slot.window) ? 1 : 0;
}

void CloseNumValuesWindow(int onlyWhenOpen) {
    NumValuesWindow* closed = nullptr;
    {
        NumValuesSlot& slot = Slot();
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (!slot.window || (onlyWhenOpen && !IsShown(slot.window))) return;
        closed = slot.window;
        slot.window = nullptr;
    }
    Destroy(closed);
}

int CreatePlotManager(void) {
    PlotManagerRef manager;
    try {
        manager = std::make_shared<PlotManager>();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ManagerTable& table = Table();
    std::unique_lock<std::shared_mutex> lock(table.mutex);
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
    PlotManagerRef cleared;
    {
        ManagerTable& table = Table();
        std::unique_lock<std::shared_mutex> lock(table.mutex);
        if (handle < 0 || static_cast<size_t>(handle) >= table.entries.size()) return;
        cleared = std::move(table.entries[static_cast<size_t>(handle)]);
    }
    if (!cleared) return;
    // The window may show a plot of this manager; it is closed whichever
    // manager it shows.
    CloseNumValuesWindow(1);
    // The manager is deleted outside the table's lock (its destructor may
    // look up other managers), when the last user of a reference is done.
}

PlotManagerRef LockPlotManager(int handle) {
    ManagerTable& table = Table();
    std::shared_lock<std::shared_mutex> lock(table.mutex);
    if (handle < 0 || static_cast<size_t>(handle) >= table.entries.size()) return nullptr;
    return table.entries[static_cast<size_t>(handle)];
}

PlotManager* GetPlotManager(int handle) { return LockPlotManager(handle).get(); }

int GetPlotManagerTableCount(void) {
    ManagerTable& table = Table();
    std::shared_lock<std::shared_mutex> lock(table.mutex);
    return static_cast<int>(table.entries.size());
}
