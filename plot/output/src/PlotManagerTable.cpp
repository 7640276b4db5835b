// The plot manager table behind the plot manager handles, and the
// numerical values window slot that clearing a manager closes.

#include "plot/PlotManagerTable.h"

#include <mutex>
#include <new>

#include "PlotManagerTableImpl.h"
#include "platform/messages.h"
#include "platform/winapi.h"
#include "plot/NumValuesWindow.h"
#include "plot/PlotKindsGraph.h"
#include "plot/PlotManager.h"

// Lives until the process ends: managers still registered then are not
// deleted, since their plots may use the process's other objects.
PlotManagerHandleTable& PlotManagers() {
    static PlotManagerHandleTable* table = new PlotManagerHandleTable;
    return *table;
}

namespace {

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
    // The managers of the table make graph plots by their type codes.
    RegisterGraphPlotKinds();
    PlotManagerRef manager;
    try {
        manager = std::make_shared<PlotManager>();
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return PlotManagers().InsertLowest(manager);
}

namespace {

// After a manager left the table: the window may show a plot of it, so it
// is closed whichever manager it shows. The manager is deleted outside the
// table's lock (its destructor may look up other managers), when the last
// user of a reference is done.
void Cleared(const PlotManagerRef& cleared) {
    if (cleared) CloseNumValuesWindow(1);
}

}  // namespace

void ClearPlotManager(int handle) { Cleared(PlotManagers().Clear(handle)); }

int ClearPlotManagerIf(int handle, const PlotManager* manager) {
    PlotManagerRef cleared = PlotManagers().ClearIf(handle, manager);
    Cleared(cleared);
    return cleared ? 1 : 0;
}

PlotManagerRef LockPlotManager(int handle) { return PlotManagers().Get(handle); }

PlotManager* GetPlotManager(int handle) { return LockPlotManager(handle).get(); }

int GetPlotManagerTableCount(void) { return PlotManagers().Count(); }
