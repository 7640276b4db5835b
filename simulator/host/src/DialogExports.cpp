// The exports that open the dialogs of a model.

#include "host/DialogExports.h"

#include "base/SimulatorLanguage.h"
#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/Model.h"
#include "platform/msgbox.h"

const wchar_t* PopupVariablesDialog(int index, const wchar_t* name) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        MyString picked;
        double* value = nullptr;
        int rows = 0, columns = 0;
        if (!model.PopupVariablesDialog(MyString(name), picked, &value, &rows, &columns, 1)) return nullptr;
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
    WithModel(index, [&](Model& model) { model.BreakPointsDialog(); });
}

void ExperimentToClipboardFromWindowHandle(int index, HWND window) {
    WithModel(index, [&](Model& model) { model.ExperimentToClipboard(window); });
}
