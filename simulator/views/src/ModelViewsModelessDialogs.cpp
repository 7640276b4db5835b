// The model's modeless dialogs: the parameter editor, the variables dialog
// and the plot properties sheet. Requested from any thread, made, brought
// forward and destroyed on the model's thread, which owns their windows (its
// handlers of their messages call these); closed before the model is
// cleared (ModelDialogs::CloseAll).

#include <memory>

#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "dialogs/ModelDlg.h"
#include "dialogs/ParInitsDlg.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "platform/cursor.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "plot/GraphPlot.h"
#include "plot/PlotManagerTable.h"
#include "properties/PlotPropertiesSheet.h"
#include "views/ModelViews.h"

namespace {

// The open messages of each kind of modeless dialog.
const ModelMessage kOpenMessages[kModelessDialogCount] = {
    ModelMessage::OpenParameterEditorDialog, ModelMessage::VariablesDialog, ModelMessage::PlotSpecsDialog};

// A modeless dialog of a kind with the desktop window as parent, over the
// tree (not owned) or the plot, opened at the start path; its window
// created, not yet shown. Null when none was made.
CWnd* MakeModelessDialog(Model& model, int kind, TModel* tree, const MyString& startPath, Plot* plot) {
    CWnd* desktop = CWnd::GetDesktopWindow();
    if (kind == kParameterEditorDialog) {
        auto editor = std::make_unique<CParInitsDlg>(&model, tree, 0, desktop);
        editor->SetStartPath(startPath);
        if (editor->CreateIndirect(SimulatorDialogTemplate(CParInitsDlg::IDD), desktop)) return editor.release();
    } else if (kind == kVariablesDialog) {
        auto variables = std::make_unique<CModelDlg>(&model, tree, desktop);
        variables->SetStartPath(startPath);
        if (variables->CreateIndirect(SimulatorDialogTemplate(CModelDlg::IDD), desktop)) return variables.release();
    } else if (kind == kPlotPropertiesSheet) {
        auto sheet = std::make_unique<CPlotPropertiesSheet>(
            SimulatorMessage(L"IDS_PLOT_PROPS_STRING", L"Plot Properties").c_str(), desktop, 0);
        sheet->SetPlot(plot, model.GetModelIndex());
        sheet->SetModel(&model);
        if (sheet->Create(desktop)) return sheet.release();
    }
    return nullptr;
}

}  // namespace

int ModelViews::RequestModelessDialog(int kind, const MyString* start) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    if (start) {
        std::lock_guard<std::mutex> guard(dialogMutex);
        dialogStartPath.Assign(*start);
    }
    return model.PostWithRetries(ModelMessageId(kOpenMessages[kind]), 0, 0, 0) ? 1 : 0;
}

int ModelViews::RequestParameterEditor(const MyString& start) { return RequestModelessDialog(kParameterEditorDialog, &start); }

int ModelViews::RequestVariablesDialog(const MyString& start) { return RequestModelessDialog(kVariablesDialog, &start); }

HWND ModelViews::GetModelessDialogWindow(int kind) const {
    if (kind < 0 || kind >= kModelessDialogCount) return nullptr;
    std::lock_guard<std::mutex> guard(dialogMutex);
    return modelessWindows[kind];
}

bool ModelViews::HasModelessDialog(int kind) const {
    if (kind < 0 || kind >= kModelessDialogCount) return false;
    std::lock_guard<std::mutex> guard(dialogMutex);
    return modelessDialogs[kind] != nullptr;
}

void ModelViews::DiscardModelessDialog(int kind) {
    CWnd* dialog = nullptr;
    TModel* tree = nullptr;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        dialog = modelessDialogs[kind];
        tree = dialogTrees[kind];
        dialogPlots[kind] = nullptr;
        if (!dialog) modelessWindows[kind] = nullptr;
    }
    if (!dialog) return;
    // The window's handle is given out until the window is gone, so a
    // caller that sees none finds no window either.
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        modelessWindows[kind] = nullptr;
    }
    delete dialog;
    delete tree;
    std::lock_guard<std::mutex> guard(dialogMutex);
    modelessDialogs[kind] = nullptr;
    dialogTrees[kind] = nullptr;
}

void ModelViews::DiscardModelessDialogs() {
    for (int kind = 0; kind < kModelessDialogCount; ++kind) DiscardModelessDialog(kind);
}

void ModelViews::OpenModelessDialog(int kind, Plot* plot, int curve, int chooseVariable) {
    if (kind < 0 || kind >= kModelessDialogCount) return;
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) {
        if (kind == kPlotPropertiesSheet) model.Dialogs().RefuseDialogOperation();
        return;
    }
    // The plot travelled as a pointer: it is used only while the model's
    // plot manager still holds it (a clearing may have deleted it since).
    if (kind == kPlotPropertiesSheet && !model.Dialogs().HoldsPlot(plot)) return;
    auto selectCurve = [&](CWnd* sheet) {
        if (kind != kPlotPropertiesSheet || curve < 0) return;
        static_cast<CPlotPropertiesSheet*>(sheet)->SelectCurve(curve, chooseVariable);
    };
    const HWND open = GetModelessDialogWindow(kind);
    if (open && ::IsWindow(open) && ::IsWindowVisible(open)) {
        ::SetForegroundWindow(open);
        CWnd* sheet = nullptr;
        {
            std::lock_guard<std::mutex> guard(dialogMutex);
            sheet = modelessDialogs[kind];
        }
        if (sheet) selectCurve(sheet);
        return;
    }
    // One the user hid or destroyed is made anew.
    DiscardModelessDialog(kind);
    std::unique_ptr<TModel> tree;
    MyString start;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        start.Assign(dialogStartPath);
    }
    if (kind == kParameterEditorDialog || kind == kVariablesDialog) {
        // The variables dialog shows all lists, the parameter editor the
        // parameters, initial values and constants.
        CWaitCursor wait;
        tree.reset(model.Variables().CreateVariableTree(kind == kVariablesDialog ? 1 : 0, 1));
        if (!tree) return;
    } else if (!plot) {
        return;
    }
    CWnd* dialog = MakeModelessDialog(model, kind, tree.get(), start, plot);
    if (!dialog) return;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        modelessDialogs[kind] = dialog;
        modelessWindows[kind] = dialog->GetSafeHwnd();
        dialogTrees[kind] = tree.release();
        dialogPlots[kind] = plot;
    }
    dialog->SetForegroundWindow();
    dialog->ShowWindow(SW_SHOW);
    selectCurve(dialog);
}

int ModelViews::ClosePlotPropertiesFor(int plotId) {
    Plot* shown = nullptr;
    {
        std::lock_guard<std::mutex> guard(dialogMutex);
        if (!modelessDialogs[kPlotPropertiesSheet]) return 0;
        shown = dialogPlots[kPlotPropertiesSheet];
    }
    if (plotId != -1) {
        GraphPlot* graph = PlotManagerGetGraphPlot(model.GetPlotManagerIndex(), plotId);
        if (!graph || static_cast<Plot*>(graph) != shown) return 0;
    }
    return model.PostThreadMessage(ModelMessageId(ModelMessage::ClosePlotSpecsDialog), 0, 0) ? 1 : 0;
}

void ModelViews::CloseModelessDialog(int kind) {
    if (kind < 0 || kind >= kModelessDialogCount) return;
    // While the model is cleared its dialogs close whatever the run state.
    if (!model.Dialogs().IsClosing()) {
        SimulationLock lock;
        if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return;
        DiscardModelessDialog(kind);
        return;
    }
    DiscardModelessDialog(kind);
}

void ModelViews::UpdateOpenDialogs(bool send) {
    for (int kind : {kParameterEditorDialog, kVariablesDialog}) {
        const HWND window = GetModelessDialogWindow(kind);
        if (!window || !::IsWindow(window) || !::IsWindowVisible(window)) continue;
        if (send) {
            ::SendMessageW(window, ModelMessageId(ModelMessage::UpdateDialog), 0, 0);
            continue;
        }
        CWnd* dialog = nullptr;
        {
            std::lock_guard<std::mutex> guard(dialogMutex);
            dialog = modelessDialogs[kind];
        }
        if (!dialog) continue;
        if (kind == kParameterEditorDialog) static_cast<CParInitsDlg*>(dialog)->RefreshValues(true);
        if (kind == kVariablesDialog) static_cast<CModelDlg*>(dialog)->RefreshValues();
    }
}

int ModelViews::IsOpenDialogMessage(MSG* msg) {
    if (!msg) return 0;
    for (int kind : {kParameterEditorDialog, kVariablesDialog, kPlotPropertiesSheet}) {
        const HWND window = GetModelessDialogWindow(kind);
        if (window && ::IsWindow(window) && ::IsWindowVisible(window) && ::IsDialogMessageW(window, msg)) return 1;
    }
    const HWND playback = GetPlaybackDialogWindow();
    if (playback && ::IsWindow(playback) && ::IsWindowVisible(playback) && ::IsDialogMessageW(playback, msg)) return 1;
    return 0;
}
