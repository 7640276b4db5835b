// The exports that open the dialogs of a model.

#include "experiments/ExperimentFile.h"
#include "host/DialogExports.h"

#include "base/SimulatorLanguage.h"
#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "platform/msgbox.h"
#include "views/ModelViews.h"

const wchar_t* PopupVariablesDialog(int index, const wchar_t* name) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        MyString picked;
        double* value = nullptr;
        int rows = 0, columns = 0;
        if (!model.Windows().PopupVariablesDialog(MyString(name), picked, &value, &rows, &columns, 1)) return nullptr;
        if (rows > 0 && columns > 0) {
            const std::wstring text = SimulatorMessage(L"CannotSelectCompleteMatrices",
                                                       L"Cannot select complete matrices or vectors");
            const std::wstring caption = SimulatorMessage(L"IDS_VELTRA_ERROR_STRING", L"Veltra Error");
            ::MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK);
            return nullptr;
        }
        return ReturnName(picked);
    });
}

void BreakPointsDialog(int index) {
    WithViews(index, [](ModelViews& views) { views.BreakPointsDialog(); });
}

void ExperimentToClipboardFromWindowHandle(int index, HWND window) {
    WithModel(index, [&](Model& model) { ExperimentFile(model).ExperimentToClipboard(window); });
}

int ModelCheckForDialogMessage(int index, HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD time, int x,
                               int y) {
    return WithViews(index, 0, [&](ModelViews& views) {
        MSG msg{};
        msg.hwnd = window;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        msg.time = time;
        msg.pt.x = x;
        msg.pt.y = y;
        return views.IsOpenDialogMessage(&msg);
    });
}

const wchar_t* ShowHierarchyOnName(int index, const wchar_t* name) {
    return WithViews(index, static_cast<const wchar_t*>(nullptr), [&](ModelViews& views) -> const wchar_t* {
        return views.RequestVariablesDialog(MyString(name)) ? ReturnName(L"") : nullptr;
    });
}

const wchar_t* ShowHierarchy(int index) { return ShowHierarchyOnName(index, L""); }

const wchar_t* ChooseModelName(int index, const wchar_t* name, const wchar_t* explanation) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        MyString chosen;
        if (!model.Windows().ChooseModelName(MyString(name), chosen, MyString(explanation))) return nullptr;
        return ReturnName(chosen);
    });
}

void SimSpecsDialog(int index) {
    WithViews(index, [](ModelViews& views) { views.RunPropertiesDialog(); });
}

void MultipleRunDialog(int index, int start) {
    WithViews(index, [&](ModelViews& views) { views.MultipleRunWizard(start); });
}

void MultipleRunResultsDialog(int index) {
    WithViews(index, [](ModelViews& views) { views.MultipleRunResults(); });
}

// The three data dialogs ask for a data file and import it, whatever their
// flags.
void ExportDataDialog(int index) {
    WithViews(index, [](ModelViews& views) { views.ImportDataDialog(); });
}

void ImportDataDialog(int index) {
    WithViews(index, [](ModelViews& views) { views.ImportDataDialog(); });
}

void ImportExportDataDialog(int index) {
    WithViews(index, [](ModelViews& views) { views.ImportDataDialog(); });
}

void RTOperatorDialog(int index) {
    WithModel(index, [&](Model&) {
        ::MessageBox(nullptr, L"The dialog has been left out of the code", L"Veltra Message", MB_OK);
    });
}
