// Server tasks on platform threads.
#include "xrlServerTask.h"

#include "platform/thread.h"

xrlServerTask::xrlServerTask()
    : endedEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)), stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

xrlServerTask::~xrlServerTask() {
    CloseHandle(endedEvent);
    CloseHandle(stopEvent);
}

bool xrlServerTask::Start() {
    auto* holder = new std::shared_ptr<xrlServerTask>(shared_from_this());
    started = true;
    if (!AfxBeginThread(&xrlServerTask::Entry, holder)) {
        started = false;
        delete holder;
        return false;
    }
    return true;
}

unsigned int xrlServerTask::Entry(void* parameter) {
    auto* holder = static_cast<std::shared_ptr<xrlServerTask>*>(parameter);
    std::shared_ptr<xrlServerTask> self = std::move(*holder);
    delete holder;
    self->Run();
    self->Release();
    SetEvent(self->endedEvent);
    return 0;
}

bool xrlServerTask::Join(unsigned long timeoutMs) {
    if (!started) return true;
    return WaitForSingleObject(endedEvent, (DWORD)timeoutMs) == WAIT_OBJECT_0;
}

void xrlServerTask::RequestStop() {
    stopRequested = true;
    SetEvent(stopEvent);
}
