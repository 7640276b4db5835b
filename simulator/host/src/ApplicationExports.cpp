// The exports for the host as a whole.

#include "host/ApplicationExports.h"

#include <atomic>
#include <cstdint>

#include "app/ConstantsTable.h"
#include "base/QuantitiesAndUnits.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "host/SharedGuiLibrary.h"
#include "model/Model.h"
#include "model/ModelWindows.h"
#include "platform/messages.h"
#include "platform/winapi.h"
#include "views/ModelViews.h"

void ModelStartMatlab(int index) {
    WithModel(index, [](Model& model) { model.StartMatlab(); });
}

int ActivateWindow(HWND window) {
    if (!window || !::IsWindow(window)) return 1;
    ::SendMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0);
    ::SetActiveWindow(window);
    ::SetForegroundWindow(window);
    return 1;
}

void ShowAboutBox(void) {
    auto about = reinterpret_cast<int32_t (*)(HWND)>(SharedGuiEntry(kSharedGuiAboutBox));
    if (about) about(nullptr);
}

void AboutToDie(void) {}

void PrintTraceFlag(void) {}

int ChooseParsInits(int index) { return ShowParsInitsOnName(index, nullptr); }

int ShowParsInitsOnName(int index, const wchar_t* name) {
    WithViews(index, [&](ModelViews& views) { views.RequestParameterEditor(MyString(name ? name : L"")); });
    return 0;
}

const wchar_t* ChooseParsInitsOnName(int index, const wchar_t* name) {
    return WithModel(index, static_cast<const wchar_t*>(nullptr), [&](Model& model) -> const wchar_t* {
        MyString chosen;
        int a = 0, b = 0, c = 0;
        if (!model.Windows().ChooseParsInitsOnName(MyString(name ? name : L""), chosen, &a, &b, &c)) return nullptr;
        return ReturnName(chosen);
    });
}

int ChooseVariableOfModel(int index, MyString& name, int* row, void*, int* column, int* third) {
    return WithModel(index, 0, [&](Model& model) {
        MyString picked;
        double* value = nullptr;
        int rows = 0, columns = 0;
        if (!model.Windows().PopupVariablesDialog(name, picked, &value, &rows, &columns, 1)) return 0;
        name.Assign(picked);
        if (row) *row = rows;
        if (column) *column = columns;
        if (third) *third = 0;
        return 1;
    });
}

void LibraryExitCleanup(void) {
    static std::atomic<bool> done{false};
    if (done.exchange(true)) return;
    // A model still open would go on using the shared tables after they are
    // freed: each is ended as ClearModel ends it, waiting for its thread.
    const int count = GetModelTableCount();
    for (int index = 0; index < count; ++index) ClearModel(index);
    ReleaseConstantsTable();
    ReleaseSharedQuantitiesAndUnits();
}
