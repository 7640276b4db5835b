// Message reporting: the process-wide callback, its default, and the
// simulator's error and warning state.

#include "engine/SimulatorMessages.h"

#include <atomic>

#include "engine/Simulator.h"
#include "platform/msgbox.h"

namespace {

// The process-wide callback. Atomic, so that simulators on several threads
// may read it while the host sets it; no lock.
std::atomic<SimulatorMessageCallback> g_messageCallback{&ShowSimulatorMessage};

} // namespace

int ShowSimulatorMessage(int, int kind, const wchar_t* text) {
    if (kind == kSimulatorLog) return 0;
    UINT type = MB_OK | MB_TOPMOST;
    const wchar_t* title;
    if (kind == kSimulatorError) {
        type |= MB_ICONERROR;
        title = L"Veltra Simulator Error";
    } else if (kind == kSimulatorWarning) {
        type |= MB_ICONWARNING;
        title = L"Veltra Simulator Warning";
    } else {
        type |= MB_ICONINFORMATION;
        title = L"Veltra Message";
    }
    return MessageBox(nullptr, text ? text : L"", title, type);
}

SimulatorMessageCallback GetSimulatorMessageCallback() {
    return g_messageCallback.load();
}

void SetSimulatorMessageCallback(SimulatorMessageCallback callback) {
    g_messageCallback.store(callback ? callback : &ShowSimulatorMessage);
}

void Simulator::SetMessageCallback(int context, SimulatorMessageCallback callback) {
    SetSimulatorMessageCallback(callback);
    messageContext = context;
}

void Simulator::LogMessage(const wchar_t* text) {
    GetSimulatorMessageCallback()(messageContext, kSimulatorLog, text);
}

void Simulator::ReportWarning(const wchar_t* text, int line) {
    GetSimulatorMessageCallback()(messageContext, kSimulatorWarning, text);
    if (line >= 0 && text) warningText.AppendWide(text);
}

void Simulator::ReportError(const wchar_t* text, int line) {
    GetSimulatorMessageCallback()(messageContext, kSimulatorError, text);
    if (line >= 0) {
        if (text) errorText.AppendWide(text);
        SetErrorLine(line);
    }
}

void Simulator::ReportErrorLines(const wchar_t* const* texts) {
    if (!texts || !texts[0]) return;
    MyString all;
    for (int i = 0; texts[i]; ++i) {
        all.AppendWide(texts[i]);
        all.AppendWide(L"\r\n");
    }
    GetSimulatorMessageCallback()(messageContext, kSimulatorError, all.GetString());
}
