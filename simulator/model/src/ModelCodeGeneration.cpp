// The code-generation dialogs of a model and its analysis dialogs.

#include "base/SimulatorLanguage.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerationDialog.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "model/ModelServices.h"
#include "model/SimulationLock.h"
#include "platform/msgbox.h"

// Runs the model's modal dialogs under the simulation lock, taken only when the model is idle;
// otherwise the request is refused and the refusal's 0 is returned. Code generation also needs its
// generator's targets loaded before the dialog is built, and returns 1 only when the user confirms
// with OK. The two plot dialogs are optional services looked up at the call.
int Model::ShowCodeGenerationDialog(int kind, const wchar_t* submodelName) {
    if (kind < 0 || kind > 2) kind = 0;
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseDialogOperation();
    CodeGenerator* generator = GetCodeGenerator(kind);
    if (!generator || !generator->LoadTargets()) {
        const std::wstring text =
            kind == kCCodeGenerator
                ? SimulatorMessage(L"IDS_ERROR_READING_TARGET_INIT_FILE", L"Error reading target initialization file")
                : SimulatorMessage(L"IDS_ERROR_READING_TARGET_INIT_MATLAB_FILE",
                                   L"Error reading Matlab target initialization file");
        // A missing generator and unreadable targets end in the same message, chosen by kind.
        LogError(text.c_str());
        return 0;
    }
    CCodeGenerationDialog dialog(this, generator, submodelName);
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int Model::FrequencyResponsePlotDialog() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseDialogOperation();
    // The dialog's probe operations take the lock again on this thread.
    if (auto dialog = GetModelServices().frequencyResponseDialog) dialog(this);
    return 1;
}

int Model::PowerSpectralDensityPlotDialog() {
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return RefuseDialogOperation();
    // Without a registered dialog nothing opens, and the result is still 1.
    if (auto dialog = GetModelServices().powerSpectralDensityDialog) dialog(this);
    return 1;
}
