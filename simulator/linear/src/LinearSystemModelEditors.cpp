// The editors of a linear system model: opening one on the selected
// subsystem (one at a time, read-only for the derived closed-loop roles 4 to
// 7) and closing them.
#include <vector>

#include "base/SimulatorResources.h"
#include "linear/ABCDEditorDialog.h"
#include "linear/LinearSystemModel.h"
#include "linear/TransferFunctionEditorDialog.h"
#include "linear/ZerosPolesEditorDialog.h"
#include "model/SimulationLock.h"
#include "platform/winapi.h"

namespace {

bool IsReadOnlyRole(int index) { return index >= LoopTransferFunction && index <= CommandResponse; }

// A coefficient list without its leading zeros; the last coefficient stays.
void CopyCoefficients(const std::vector<double>& from, MyArray<double>& to) {
    size_t first = 0;
    while (first + 1 < from.size() && from[first] == 0.0) ++first;
    for (size_t i = first; i < from.size(); ++i) to.Add(from[i]);
}

}  // namespace

template <class Editor, class Fill>
int LinearSystemModel::OpenEditor(Editor*& field, HWND window, UINT message, Fill fill) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    SimulationLock lock;
    if (!TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return 0;
    const int readOnly = IsReadOnlyRole(selectedSubSystem) ? 1 : 0;
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system) return 0;
    CloseEditors();
    const double shownSampleTime = GetProposedSampleTime();
    const int plantDiscrete = IsPlantDiscrete();
    const double deadTime = system->GetDeadTime();
    auto* editor = new Editor(this);
    field = editor;
    fill(*editor, *system, readOnly, plantDiscrete, shownSampleTime, deadTime);
    editor->SetNotification(window, message);
    if (!editor->CreateIndirect(SimulatorDialogTemplate(Editor::IDD), nullptr)) {
        field = nullptr;
        delete editor;
        return 0;
    }
    editor->ShowWindow(SW_SHOW);
    return 1;
}

int LinearSystemModel::ABCDEditDialog(HWND window, UINT message) {
    return OpenEditor(abcdEditor, window, message,
                      [](CABCDEditorDialog& editor, LinearSystem& system, int readOnly, int discreteFlag,
                         double time, double deadTime) {
                          editor.SetData(system.GetA(), system.GetB(), system.GetC(), system.GetD(), readOnly,
                                         discreteFlag, time, deadTime);
                      });
}

int LinearSystemModel::TransferFunctionEditDialog(HWND window, UINT message) {
    return OpenEditor(transferFunctionEditor, window, message,
                      [](CTransferFunctionEditorDialog& editor, LinearSystem& system, int readOnly,
                         int discreteFlag, double time, double deadTime) {
                          const int order = system.GetOrder(1);
                          // Without a transfer function the editor keeps its defaults.
                          if (order < 0) return;
                          std::vector<double> num(order + 1, 0.0), den(order + 1, 0.0);
                          system.GetTransferPolynoms(num.data(), den.data(), order + 1);
                          MyArray<double> numerator, denominator;
                          CopyCoefficients(num, numerator);
                          CopyCoefficients(den, denominator);
                          editor.SetData(numerator, denominator, readOnly, discreteFlag, time, deadTime);
                      });
}

int LinearSystemModel::ZerosPolesEditDialog(HWND window, UINT message) {
    return OpenEditor(zerosPolesEditor, window, message,
                      [](CZerosPolesEditorDialog& editor, LinearSystem& system, int readOnly, int discreteFlag,
                         double time, double deadTime) {
                          editor.SetData(*system.GetZeros(), *system.GetPoles(), system.GetSystemGain(),
                                         system.GetRootLocusGain(), readOnly, discreteFlag, time, deadTime);
                      });
}

void LinearSystemModel::CloseEditors() {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    CLinearEditorDialog::Discard(abcdEditor);
    abcdEditor = nullptr;
    CLinearEditorDialog::Discard(transferFunctionEditor);
    transferFunctionEditor = nullptr;
    CLinearEditorDialog::Discard(zerosPolesEditor);
    zerosPolesEditor = nullptr;
}

void LinearSystemModel::CloseDialogs() {
    Model::CloseDialogs();
    CloseEditors();
}

CABCDEditorDialog* LinearSystemModel::GetABCDEditor() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return abcdEditor;
}

CTransferFunctionEditorDialog* LinearSystemModel::GetTransferFunctionEditor() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return transferFunctionEditor;
}

CZerosPolesEditorDialog* LinearSystemModel::GetZerosPolesEditor() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    return zerosPolesEditor;
}
