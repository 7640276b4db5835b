// The experiment file's name and the queries of a model's plots by kind.

#include "app/FileFilters.h"
#include "model/Model.h"
#include "platform/commdlg.h"
#include "model/SimulationLock.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"

void Model::SetExperimentName(const MyString& fileName) {
    // The plot titles showing the name follow, also when it stays the same.
    PlotManagerModelFileRenamed(GetPlotManagerIndex(), fileName, GetExperimentFileName());
    SetExperimentFileName(fileName);
}

int Model::GetNthPlotIdOfKind(int n, int kind) {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    std::shared_ptr<PlotManager> manager = HeldPlotManager();
    if (!manager) return -1;
    Plot* plot = kind == 2 ? manager->GetNthGLPlot(n) : manager->GetNthD3DPlot(n);
    return plot ? manager->GetPlotIdOf(plot) : -1;
}

int Model::ImportExperiment() {
    const MyString remembered = GetExperimentFileName();
    CFileDialog dialog(TRUE, L"*.vmx", nullptr, OFN_HIDEREADONLY, GetExperimentFileFilter());
    if (dialog.DoModal() != IDOK) return -1;
    const int result = OpenExperimentFile(MyString(dialog.GetPathName().GetString()), 1, 1);
    // The imported settings and values join the model's own experiment,
    // which keeps its file.
    SetExperimentName(remembered);
    return result > 0 ? result : -1;
}
