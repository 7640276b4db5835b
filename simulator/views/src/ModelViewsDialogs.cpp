// The model's modal dialogs of the views. Each runs on the calling thread
// while the model is idle and holds the simulation lock through its modal
// loop, so no run starts while it is up; the lock is re-entrant, so what
// the dialog asks of the model from inside its loop takes it again at once.

#include "model/Model.h"
#include "model/SimulationLock.h"
#include "views/BreakPointsDialog.h"
#include "views/ModelViews.h"

int ModelViews::BreakPointsDialog() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.RefuseDialogOperation();
    model.LoadPendingBreakPoints();
    CBreakPointsDialog dialog(&model, nullptr);
    if (dialog.DoModal() == IDOK) model.SetExperimentDirty();
    return 1;
}
