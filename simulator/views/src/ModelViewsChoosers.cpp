// The model's choosers: the variable chooser, the submodel chooser, the
// parameter editor in choose mode and the plot chooser. Each runs on the
// calling thread while the model is idle and holds the simulation lock
// through its modal loop, so no run starts while it is up; the lock is
// re-entrant, so what the dialog asks of the model from inside its loop
// takes it again at once.

#include <memory>

#include "dialogs/ModelChooseDialog.h"
#include "dialogs/ModelDlg.h"
#include "dialogs/ParInitsDlg.h"
#include "dialogs/PlotChooseDialog.h"
#include "model/Model.h"
#include "model/SelectedVariable.h"
#include "model/SimulationLock.h"
#include "model/TModel.h"
#include "platform/cursor.h"
#include "views/ModelViews.h"

int ModelViews::ChooseVariables(const MyString& start, MyArray<SelectedVariable*>& picks, int withParameters,
                                int singleSelection) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    std::unique_ptr<TModel> tree;
    {
        CWaitCursor wait;
        tree.reset(model.Variables().CreateVariableTree(1, withParameters));
    }
    if (!tree) return 0;
    // In pick mode: top-most, a double click on a row confirms.
    CModelDlg dialog(&model, tree.get());
    dialog.SetStartPath(start);
    dialog.SetMultipleSelection(singleSelection ? 0 : 1);
    dialog.confirmOnDoubleClick = 1;
    if (dialog.DoModal() != IDOK) return 0;
    for (const auto& pick : dialog.GetResult()) {
        auto* record = new SelectedVariable(*pick);
        if (picks.Add(record) < 0) delete record;
    }
    return 1;
}

int ModelViews::PopupVariablesDialog(const MyString& start, MyString& name, double** value, int* rows, int* columns,
                                     int withParameters) {
    MyDeepDeleteArray<SelectedVariable*> picks;
    if (!ChooseVariables(start, picks, withParameters, 0) || picks.GetCount() != 1) return 0;
    const SelectedVariable& pick = *picks[0];
    name.Assign(pick.name);
    if (value) *value = pick.value;
    if (rows) *rows = pick.rows;
    if (columns) *columns = pick.columns;
    return 1;
}

int ModelViews::ChooseModelName(const MyString& start, MyString& chosen, const MyString& explanation) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    std::unique_ptr<TModel> tree;
    {
        CWaitCursor wait;
        tree.reset(model.Variables().CreateVariableTree(1, 1));
    }
    if (!tree) return 0;
    CModelChooseDialog dialog(tree.get());
    dialog.SetPreselectedPath(start.GetString() ? start.GetString() : L"");
    dialog.description = explanation.Text();
    dialog.SetModel(&model);
    if (dialog.DoModal() != IDOK) return 0;
    chosen.Assign(dialog.GetChosenPath());
    return 1;
}

int ModelViews::ChooseParsInitsOnName(const MyString& start, MyString& chosen, int* a, int* b, int* c) {
    SimulationLock lock;
    if (!model.TryLockWhenIdle(SIMULATION_LOCK_SOURCE, lock)) return model.Dialogs().RefuseDialogOperation();
    // Over a tree of its own of the parameters, initial values and constants.
    std::unique_ptr<TModel> tree;
    {
        CWaitCursor wait;
        tree.reset(model.Variables().CreateVariableTree(0, 1));
    }
    if (!tree) return 0;
    CParInitsDlg editor(&model, tree.get(), 1);
    editor.SetStartPath(start);
    if (editor.DoModal() != IDOK || editor.GetChosenName().IsEmpty()) return 0;
    model.Experiment().SetDirty();
    chosen.Assign(editor.GetChosenName());
    if (a) *a = 0;
    if (b) *b = editor.GetChosenRows();
    if (c) *c = editor.GetChosenColumns();
    return 1;
}

Plot* ModelViews::ChoosePlot(const MyArray<Plot*>&) {
    CPlotChooseDialog dialog;
    dialog.SetModel(&model);
    return dialog.DoModal() == IDOK ? dialog.GetChosenPlot() : nullptr;
}
