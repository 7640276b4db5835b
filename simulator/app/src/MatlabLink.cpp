// The MATLAB link's command, until the link itself is built.

#include "app/MatlabLink.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex sinkMutex;
std::function<int(const char*)>& Sink() {
    static std::function<int(const char*)> sink;
    return sink;
}

}  // namespace

int MatlabExecuteCommand(const char* command) {
    std::function<int(const char*)> sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex);
        sink = Sink();
    }
    if (sink) return sink(command ? command : "");
    std::fprintf(stderr, "MATLAB command not run (no MATLAB link): %s\n", command ? command : "");
    return 0;
}

void SetMatlabCommandSink(std::function<int(const char*)> sink) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    Sink() = std::move(sink);
}
