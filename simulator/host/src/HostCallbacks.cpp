// The exports through which the host sets up the library's ways back to it:
// the notify window, the message ids, the log ring texts and the callbacks.

#include "base/SimulatorApp.h"
#include "base/SimulatorLanguage.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "host/ReturnBuffers.h"
#include "model/XMLRPCBlock.h"
#include "model/LogRing.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "platform/messages.h"
#include "platform/msgbox.h"
#include "platform/winapi.h"

UINT GetNotifyParametersChangedMessageId(void) { return ModelMessageId(ModelMessage::NotifyParametersChanged); }

UINT GetProgressIndicatorMessageId(void) { return ModelMessageId(ModelMessage::ProgressIndicator); }

UINT GetVeltraLogMessageId(void) { return ModelMessageId(ModelMessage::LogVeltraMessage); }

const wchar_t* GetLogMessage(int slot) { return ReturnText(GetLogMessageText(slot)); }

void* SetLogBlock(void* block) {
    SetHostLogBlock(block);
    return block;
}

void* SetXMLRPCBlock(void* callback) {
    return reinterpret_cast<void*>(StoreXMLRPCBlock(reinterpret_cast<XMLRPCCallback>(callback)));
}

void SetModelNofityWindowHandle(int index, HWND window) {
    WithModel(index, [&](Model& model) { model.SetNotifyWindow(window); });
}

// The first use of the library starts it (which selects the language too).
void LanguageChanged(void) {
    StartSimulatorApp();
    SelectLanguageFromRegistry();
}

void ChangedSubmodelName(int index, const wchar_t* oldName, const wchar_t* newName) {
    WithModel(index, [&](Model& model) {
        model.ChangedSubmodelName(MyString(oldName ? oldName : L""), MyString(newName ? newName : L""));
    });
}

int MyMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) {
    if (owner && ::IsWindow(owner)) {
        int result = ::MessageBox(owner, text, caption, type);
        if (result != 0) return result;
    }
    return ::MessageBox(nullptr, text, caption, type);
}

BOOL MySetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return ::SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}
