// The MATLAB link's command and matrices, until the link itself is built.

#include "app/MatlabLink.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex sinkMutex;
std::function<int(const char*)>& Sink() {
    static std::function<int(const char*)> sink;
    return sink;
}

MatlabMatrixBridge& Bridge() {
    static MatlabMatrixBridge bridge;
    return bridge;
}

MatlabMatrixBridge CurrentBridge() {
    std::lock_guard<std::mutex> lock(sinkMutex);
    return Bridge();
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

bool MatlabSendMatrix(const char* name, const double* values, int rows, int columns) {
    const MatlabMatrixBridge bridge = CurrentBridge();
    if (bridge.send) return values && rows > 0 && columns > 0 && bridge.send(name ? name : "", values, rows, columns);
    std::fprintf(stderr, "MATLAB matrix not sent (no MATLAB link): %s\n", name ? name : "");
    return false;
}

bool MatlabGetMatrix(const char* name, double* values, int rows, int columns, int element, HWND) {
    const MatlabMatrixBridge bridge = CurrentBridge();
    if (bridge.get) return values && rows > 0 && columns > 0 && bridge.get(name ? name : "", values, rows, columns, element);
    std::fprintf(stderr, "MATLAB matrix not read (no MATLAB link): %s\n", name ? name : "");
    return false;
}

void SetMatlabMatrixBridge(MatlabMatrixBridge bridge) {
    std::lock_guard<std::mutex> lock(sinkMutex);
    Bridge() = std::move(bridge);
}
