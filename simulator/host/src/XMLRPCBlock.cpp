// The stored host XML-RPC callback.

#include "host/XMLRPCBlock.h"

#include <atomic>

namespace {
// Atomic, so one thread may store the callback while another reads it; null until the first store.
std::atomic<XMLRPCCallback> g_callback{nullptr};
}

XMLRPCCallback StoreXMLRPCBlock(XMLRPCCallback callback) {
    g_callback.store(callback);
    return callback;
}

XMLRPCCallback GetXMLRPCBlock() { return g_callback.load(); }
