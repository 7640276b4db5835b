// The host's model stand-in.

#include "host/HostModel.h"

#include <algorithm>

#include "engine/SimulatorTable.h"
#include "host/HostExports.h"
#include "host/ModelTable.h"
#include "host/SimulationExports.h"
#include "model/Model.h"
#include "host/VariableExports.h"
#include "platform/messages.h"
#include "platform/winapi.h"
#include "platform/timing.h"

namespace host {

NotifyWindow::NotifyWindow() {
    handle = platform::RegisterWindowHandle([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        PostedMessage posted{message, wParam, lParam, {}};
        if (message == GetVeltraLogMessageId()) posted.text = GetLogMessage(static_cast<int>(wParam));
        std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(std::move(posted));
        if (messages.size() > kKept) {
            messages.pop_front();
            ++forgotten;
        }
        return 0;
    });
}

NotifyWindow::~NotifyWindow() {
    if (handle) platform::UnregisterWindow(handle);
}

void NotifyWindow::Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool NotifyWindow::WaitForMessages(size_t count, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        Pump();
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (forgotten + messages.size() >= count) return true;
        }
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - elapsed, QS_ALLINPUT);
    }
}

std::vector<PostedMessage> NotifyWindow::Messages() const {
    std::lock_guard<std::mutex> lock(mutex);
    return std::vector<PostedMessage>(messages.begin(), messages.end());
}

size_t NotifyWindow::Count() const {
    std::lock_guard<std::mutex> lock(mutex);
    return forgotten + messages.size();
}

bool NotifyWindow::Find(UINT message, size_t from, WPARAM& wParam, size_t* at) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (size_t i = from > forgotten ? from - forgotten : 0; i < messages.size(); ++i) {
        if (messages[i].message != message) continue;
        wParam = messages[i].wParam;
        if (at) *at = forgotten + i;
        return true;
    }
    return false;
}

void NotifyWindow::ClearMessages() {
    std::lock_guard<std::mutex> lock(mutex);
    messages.clear();
    forgotten = 0;
}

namespace {

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == HostWindow::kQuestion) return HostWindow::kAnswer;
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HostWindow::HostWindow(int width, int height) {
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = HostWindowProc;
        cls.lpszClassName = L"VeltraHostWindow";
        return ::RegisterClassW(&cls) != 0;
    }();
    (void)registered;
    handle = ::CreateWindowExW(0, L"VeltraHostWindow", L"host", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                               nullptr, nullptr, nullptr, nullptr);
}

HostWindow::~HostWindow() {
    if (handle && ::IsWindow(handle)) ::DestroyWindow(handle);
}

HostModel::HostModel(const wchar_t* name) {
    if (!simulator.Valid()) return;
    index = CreateModelWithSimulator(name, simulator.Index());
    if (index >= 0) SetModelNofityWindowHandle(index, notify.Handle());
}

HostModel::~HostModel() { ClearModel(); }

bool HostModel::Allocate(int independentStates, int dependentStates, int algebraicLoopVariables,
                         int constraintVariables) {
    if (ModelAllocateStatesAndRates(index, independentStates, dependentStates, algebraicLoopVariables,
                                    constraintVariables) != 1) {
        return false;
    }
    simulator.FetchVectors();
    return true;
}

double* HostModel::Declare(const wchar_t* name, char letter, double* storage, const wchar_t* unit,
                           int arithmeticType) {
    return AddVariable(index, name, letter, arithmeticType, storage, 0, unit, nullptr);
}

void HostModel::Declare(VariableStructure& record) { AddVariableStructure(index, &record); }

void HostModel::ClearModel() {
    if (index >= 0) ::ClearModel(index);
    index = -1;
}

void HostModel::Start() { StartSimulationWithHwnd(index, notify.Handle(), kRunEndMessage); }

void HostModel::Continue() { ContinueSimulationWithHwnd(index, notify.Handle(), kRunEndMessage); }

int HostModel::RunEndCode(WPARAM wParam) const {
    if (wParam == 0 && !SimulatorRunSucceeded(simulator.Index())) return kRunFailed;
    return static_cast<int>(wParam);
}

int HostModel::WaitForRunEnd(DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        notify.Pump();
        WPARAM code = 0;
        size_t at = 0;
        if (notify.Find(kRunEndMessage, endsFrom, code, &at)) {
            endsFrom = at + 1;
            return RunEndCode(code);
        }
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs) return -1;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(timeoutMs - elapsed, 50), QS_ALLINPUT);
    }
}

UINT HostModel::NextRequestMessage() {
    // Requests count through a range of their own, above the end message of
    // Start and Continue.
    static constexpr UINT kFirst = WM_APP + 0x1000;
    static constexpr UINT kRange = 0x1000;
    notify.Pump();
    requestMessage = requestMessage < kFirst || requestMessage + 1 >= kFirst + kRange ? kFirst : requestMessage + 1;
    requestFrom = notify.Count();
    return requestMessage;
}

int HostModel::WaitForRequestEnd(DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        notify.Pump();
        WPARAM code = 0;
        if (requestMessage && notify.Find(requestMessage, requestFrom, code)) return RunEndCode(code);
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs) return -1;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(timeoutMs - elapsed, 50), QS_ALLINPUT);
    }
}

int HostModel::Run(DWORD timeoutMs) {
    Start();
    return WaitForRunEnd(timeoutMs);
}

std::vector<std::wstring> HostModel::LogLines() const {
    std::vector<std::wstring> lines;
    for (const PostedMessage& posted : notify.Messages()) {
        if (posted.message == GetVeltraLogMessageId()) lines.push_back(posted.text);
    }
    return lines;
}

bool HostModel::WaitForLogLine(const std::wstring& part, int count, size_t from, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        notify.Pump();
        const std::vector<std::wstring> lines = LogLines();
        int found = 0;
        for (size_t i = from; i < lines.size(); ++i) found += lines[i].find(part) != std::wstring::npos ? 1 : 0;
        if (found >= count) return true;
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= timeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(timeoutMs - elapsed, 50), QS_ALLINPUT);
    }
}

bool HostModel::RequestPending() const {
    ModelHolder model = GetModelFromIndex(index);
    return model && model->RunHandlerPending();
}

int HostModel::RunState() const {
    ModelHolder model = GetModelFromIndex(index);
    return model ? model->GetRunState() : -1;
}

ModelBuilder::ModelBuilder(HostModel& model) : simulator(model.Simulator()), model(&model) {}

double* ModelBuilder::DeclareState(const wchar_t* name) { return model ? model->Declare(name, 's') : nullptr; }

double* ModelBuilder::DeclareRate(const wchar_t* name) { return model ? model->Declare(name, 'R') : nullptr; }

double* ModelBuilder::DeclareParameter(const wchar_t* name, double value) {
    return model ? model->Declare(name, 'P', Constant(value)) : nullptr;
}

double* ModelBuilder::DeclareVariable(const wchar_t* name) {
    return model ? model->Declare(name, 'V', Temporary()) : nullptr;
}

}  // namespace host
