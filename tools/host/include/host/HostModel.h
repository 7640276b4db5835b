// A model of the simulator library as the host holds one: a simulator, the
// model made with it, and a notify window on the calling thread that records
// what the library posts to it.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "host/HostSimulator.h"
#include "model/VariableStructure.h"
#include "platform/messages.h"
#include "platform/types.h"

namespace host {

// One message that reached the notify window; for "LogVeltraMessage" also
// the ring slot's text, fetched when the message arrived (as the host does).
struct PostedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::wstring text;
};

// A window owned by the thread that makes it; it records the messages that
// reach it while that thread pumps its queue. It keeps the newest kKept of
// them, so that a host serving scripts for a long time does not grow with
// every run; counts and positions go on counting the forgotten ones.
class NotifyWindow {
public:
    static constexpr size_t kKept = 16384;

    NotifyWindow();
    ~NotifyWindow();
    NotifyWindow(const NotifyWindow&) = delete;
    NotifyWindow& operator=(const NotifyWindow&) = delete;

    HWND Handle() const { return handle; }
    // Handles the messages waiting in the calling thread's queue.
    void Pump();
    // Pumps until at least `count` messages are recorded or the time-out
    // passes; whether they came.
    bool WaitForMessages(size_t count, DWORD timeoutMs);
    // The messages kept, oldest first.
    std::vector<PostedMessage> Messages() const;
    // Forgets the messages and starts the count again.
    void ClearMessages();
    // The number of messages recorded so far, the forgotten ones included.
    size_t Count() const;
    // Whether a kept message of that number was recorded at or after
    // position `from`; the first such one's wParam (and position) then.
    bool Find(UINT message, size_t from, WPARAM& wParam, size_t* at = nullptr) const;

private:
    mutable std::mutex mutex;  // guards messages and forgotten
    std::deque<PostedMessage> messages;
    size_t forgotten = 0;  // recorded before the first kept one
    HWND handle = nullptr;
};

// A window of the host, made on the calling thread, that the library may
// show a plot panel in (RegisterWindowHandleForPlotPanel). It answers
// kQuestion with kAnswer, so a test sees that it still handles its own
// messages; it is destroyed with the object unless it went before.
class HostWindow {
public:
    static constexpr UINT kQuestion = WM_APP + 0x32;
    static constexpr LRESULT kAnswer = 4711;
    explicit HostWindow(int width = 640, int height = 420);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND Handle() const { return handle; }

private:
    HWND handle = nullptr;
};

class HostModel {
public:
    // A simulator and a model made with it (CreateModelWithSimulator), whose
    // notify window is this object's.
    explicit HostModel(const wchar_t* name = L"model");
    // Clears the model, then the simulator.
    ~HostModel();
    HostModel(const HostModel&) = delete;
    HostModel& operator=(const HostModel&) = delete;

    int Index() const { return index; }
    bool Valid() const { return index >= 0; }
    HostSimulator& Simulator() { return simulator; }
    NotifyWindow& Notify() { return notify; }
    // The host's declaration. The model sizes the simulator's vectors
    // (ModelAllocateStatesAndRates), which the simulator's addresses then
    // follow; true when done.
    bool Allocate(int independentStates, int dependentStates = 0, int algebraicLoopVariables = 0,
                  int constraintVariables = 0);
    // Declares a variable (AddVariable): the storage it uses, null when none.
    double* Declare(const wchar_t* name, char letter, double* storage = nullptr, const wchar_t* unit = nullptr,
                    int arithmeticType = 0);
    // Declares a variable from a record (AddVariableStructure).
    void Declare(VariableStructure& record);
    // Clears the model now (ClearModel); later calls do nothing.
    void ClearModel();

    // The run as the host makes it: StartSimulationWithHwnd (or the
    // continuation) to the notify window with kRunEndMessage.
    static constexpr UINT kRunEndMessage = WM_APP + 0x31;
    void Start();
    void Continue();
    // What the host makes of an end message: its wParam, 1 stopped and 0
    // finished, except that a run the simulator says did not succeed (it
    // could not start, or it ended on an error; the log says why) ended with
    // 0 has failed: kRunFailed.
    static constexpr int kRunFailed = 2;
    int RunEndCode(WPARAM wParam) const;
    // Pumps the notify window until an end message has arrived after the
    // last one taken; its code (0 finished, 1 stopped, kRunFailed), -1 when
    // none came within the time-out.
    int WaitForRunEnd(DWORD timeoutMs = 30000);
    // A request's own end message: each run, continuation or step the host
    // asks for with it is reported with a message of its own, so that the
    // end of an earlier request (a run started and not waited for, whose end
    // may still be on its way) is never taken for a later one's. The wait
    // then looks at the messages that come after this call.
    UINT NextRequestMessage();
    // Pumps the notify window until the message of the last request came;
    // its code (0 finished, 1 stopped, kRunFailed), -1 when it did not come
    // within the time-out.
    int WaitForRequestEnd(DWORD timeoutMs);
    // Whether the model's thread has a run request still to handle or is
    // handling one; once it has none, every end it reports has been posted.
    bool RequestPending() const;
    // Start, then wait.
    int Run(DWORD timeoutMs = 30000);
    // The texts of the log messages that reached the notify window.
    std::vector<std::wstring> LogLines() const;
    // Pumps the notify window until `count` log lines from the `from`-th on
    // contain the text (the log reaches it only as the calling thread
    // pumps); whether they came within the time-out.
    bool WaitForLogLine(const std::wstring& part, int count = 1, size_t from = 0, DWORD timeoutMs = 30000);
    // The model's run state.
    int RunState() const;

private:
    HostSimulator simulator;
    NotifyWindow notify;
    int index = -1;
    size_t endsFrom = 0;  // the position after the last run end taken
    UINT requestMessage = 0;
    size_t requestFrom = 0;  // the messages recorded before the request
};

}  // namespace host
