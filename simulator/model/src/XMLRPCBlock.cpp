// The stored host XML-RPC callback and the one way of calling it.

#include "model/XMLRPCBlock.h"

#include <atomic>
#include <cwchar>

namespace {
std::atomic<XMLRPCCallback> g_callback{nullptr};
}

XMLRPCCallback StoreXMLRPCBlock(XMLRPCCallback callback) {
    g_callback.store(callback);
    return callback;
}

XMLRPCCallback GetXMLRPCBlock() { return g_callback.load(); }

int SendHostRequest(int modelIndex, const wchar_t* methodCall, wchar_t* reply, int capacity) {
    const XMLRPCCallback callback = g_callback.load();
    if (!callback || !methodCall || !reply || capacity <= 0) return 0;
    const size_t size = static_cast<size_t>(capacity);
    std::wmemset(reply, L'\0', size);
    const int result = callback(modelIndex, methodCall, reply, capacity);
    if (!std::wmemchr(reply, L'\0', size)) {
        // The host wrote up to the end: nothing of it is read.
        reply[0] = L'\0';
        return 0;
    }
    return result;
}
