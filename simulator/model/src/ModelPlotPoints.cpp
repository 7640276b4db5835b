// The stored points of what a plot, a plot panel or every stored variable
// shows, written as a table file by the plot manager.

#include "model/ExportData.h"
#include "model/Model.h"
#include "model/ModelPlots.h"
#include "platform/commdlg.h"
#include "platform/cursor.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotPanel.h"

// Turns a request into a table file in three steps, each handing on to the next: the mode and id
// become a list of plot ids, the ids become variable names, and the names go to the plot manager
// with the file name. An empty id list stands for every stored variable, which is how a mode other
// than 0 or 1 exports everything. Only the last step takes the simulation lock, and each step
// returns 0 when it cannot go on.
int ModelPlots::WritePlotPointsToFile(const MyString& fileName, int id, int mode, int overwrite) {
    MyArray<int> ids;
    if (mode == 0) {
        ids.Add(id);
    } else if (mode == 1) {
        PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
        PlotPanel* panel = manager ? manager->GetPlotPanelById(id) : nullptr;
        if (!panel) return 0;
        for (int n = 0;; ++n) {
            Plot* plot = panel->GetNthPlotOfType(n, kAnyPlotType, 0);
            if (!plot) break;
            ids.Add(plot->GetPlotId());
        }
    }
    return WritePlotPointsOfPlots(fileName, ids, overwrite);
}

// The array owns the collected names and deletes them on return, so the writer must be done with
// them by then. An id without a plot is skipped.
int ModelPlots::WritePlotPointsOfPlots(const MyString& fileName, const MyArray<int>& plotIds, int overwrite) {
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
    if (!manager) return 0;
    MyDeepDeleteArray<MyString*> names;
    if (plotIds.GetCount() > 0) {
        for (int i = 0; i < plotIds.GetCount(); ++i)
            if (Plot* plot = manager->GetPlotById(plotIds[i])) plot->CollectVariableNames(names);
    } else {
        for (int i = 0; i < manager->GetVariableCount(); ++i)
            if (VariableData* data = manager->GetVariableData(i))
                if (data->GetName()) names.Add(new MyString(data->GetName()));
    }
    return WriteVariablePointsToFile(fileName, names, overwrite);
}

int ModelPlots::WriteVariablePointsToFile(const MyString& fileName, const MyArray<MyString*>& names, int overwrite) {
    SimulationLock lock;
    // The wait is bounded: a run that keeps the lock too long makes the export return 0 before a
    // dialog appears.
    if (!lock.Lock(SIMULATION_LOCK_SOURCE, kLockTimeoutDraw)) return 0;
    MyString name(fileName);
    if (name.IsEmpty()) {
        // The dialog runs with the lock held: no run changes the points meanwhile.
        CFileDialog dialog(FALSE, L"csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetDataFileFilter());
        if (dialog.DoModal() != IDOK) return 0;
        name.AssignWide(dialog.GetPathName().GetString());
    }
    // Looked up only after the dialog has closed, so no manager pointer is held while the dialog
    // handles messages. A cancelled dialog returns 0, just as a failed write does.
    PlotManager* manager = GetPlotManager(model.GetPlotManagerIndex());
    if (!manager) return 0;
    CWaitCursor wait;
    return manager->WriteDataFile(name, names, overwrite) ? 1 : 0;
}
