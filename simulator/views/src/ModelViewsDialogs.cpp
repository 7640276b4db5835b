// The model's modal dialogs: breakpoints, code generation, the
// frequency-response and power-spectral-density analyses, data import, the
// run properties and the multiple run's wizard and results. Each runs on the calling thread
// while the model is idle and holds the simulation lock through its modal
// loop, so no run starts while it is up; the lock is re-entrant, so what
// the dialog asks of the model from inside its loop takes it again at once.

#include "app/FileFilters.h"
#include "base/SimulatorLanguage.h"
#include "dialogs/FreqResponseDialog.h"
#include "dialogs/PowerSpectralDensityDialog.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "multirun/MulrunResultsAnalysisDialog.h"
#include "multirun/MultipleRunResultsDialog.h"
#include "multirun/MultipleRunWizardSheet.h"
#include "platform/commdlg.h"
#include "properties/RunPropertiesSheet.h"
#include "views/BreakPointsDialog.h"
#include "views/CodeGenerationDialog.h"
#include "views/ModelViews.h"

int ModelViews::BreakPointsDialog() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    model.BreakPoints().LoadPendingBreakPoints();
    CBreakPointsDialog dialog(&model, nullptr);
    if (dialog.DoModal() == IDOK) model.Experiment().SetDirty();
    return 1;
}

int ModelViews::ShowCodeGenerationDialog(int kind, const wchar_t* submodelName) {
    if (kind < 0 || kind > 2) kind = 0;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    CodeGenerator* generator = model.GetCodeGenerator(kind);
    if (!generator || !generator->LoadTargets()) {
        const std::wstring text =
            kind == kCCodeGenerator
                ? SimulatorMessage(L"IDS_ERROR_READING_TARGET_INIT_FILE", L"Error reading target initialization file")
                : SimulatorMessage(L"IDS_ERROR_READING_TARGET_INIT_MATLAB_FILE",
                                   L"Error reading Matlab target initialization file");
        model.GetLog().LogError(text.c_str());
        return 0;
    }
    CCodeGenerationDialog dialog(&model, generator, submodelName);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int ModelViews::FrequencyResponsePlotDialog() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    // The dialog's probe operations take the lock again on this thread.
    CFreqResponseDialog dialog(&model);
    dialog.DoModal();
    return 1;
}

int ModelViews::PowerSpectralDensityPlotDialog() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    CPowerSpectralDensityDialog dialog(&model);
    dialog.DoModal();
    return 1;
}

int ModelViews::ImportDataDialog() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    CFileDialog dialog(TRUE, L"*.csv", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetDataFileFilter());
    if (dialog.DoModal() != IDOK) return 1;
    ExportData import(&model);
    import.SetReadFileName(MyString(dialog.GetPathName().GetString()));
    import.ReadData();
    return 1;
}

int ModelViews::RunPropertiesDialog() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    int endless = model.GetEndlessSimulation();
    const int ok = ShowRunProperties(model.GetSimulatorIndex(), &endless, model.GetModelIndex());
    model.SetEndlessSimulation(endless);
    if (ok) {
        model.Experiment().SetDirty();
        model.SetRunIdle();
    }
    return 1;
}

int ModelViews::MultipleRunWizard(int start) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    RunMultipleRunWizard(&model, start);
    return 1;
}

int ModelViews::MultipleRunResults() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    RunMultipleRunResultsDialog(&model);
    return 1;
}

int ModelViews::MultipleRunAnalysisResults() {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    RunMultipleRunAnalysisDialog(&model);
    return 1;
}
