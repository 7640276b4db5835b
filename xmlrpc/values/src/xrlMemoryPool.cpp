// The pool of memory that readers of messages take from.
#include "xmlrpc/xrlMemoryPool.h"

#include "xmlrpc/XRLFunctions.h"

namespace {

// The charge of the message being read on this thread.
thread_local xrlMemoryCharge* currentCharge = nullptr;

}  // namespace

bool xrlMemoryPool::Take(uint64_t bytes) {
    const uint64_t limit = limit_.load();
    uint64_t used = used_.load();
    do {
        // A limit of 0 means unlimited. Testing bytes first keeps limit - bytes from wrapping:
        // with limit 100 and 70 used, 40 more fails because 70 > 60. A failed exchange reloads
        // used and the test runs again.
        if (limit != 0 && (bytes > limit || used > limit - bytes)) return false;
    } while (!used_.compare_exchange_weak(used, used + bytes));
    return true;
}

void xrlMemoryPool::Give(uint64_t bytes) { used_.fetch_sub(bytes); }

// The first charge on a thread owns the account; one made inside it adds nothing and gives nothing
// back.
xrlMemoryCharge::xrlMemoryCharge(xrlMemoryPool* pool) : pool_(pool), owner_(currentCharge == nullptr) {
    if (owner_) currentCharge = this;
}

xrlMemoryCharge::~xrlMemoryCharge() {
    if (!owner_) return;
    if (pool_ && taken_) pool_->Give(taken_);
    currentCharge = nullptr;
}

bool xrlChargeMemory(uint64_t bytes) {
    xrlMemoryCharge* charge = currentCharge;
    if (!charge || !charge->pool_) return true;
    if (!charge->pool_->Take(bytes)) {
        XRLFunctions::xrlLog(XRL_LOG_ERROR,
                             L"A message needs %llu bytes more than the %llu bytes that messages being read may take",
                             (unsigned long long)bytes, (unsigned long long)charge->pool_->Limit());
        return false;
    }
    // Counted after Take succeeded, so the destructor returns exactly what was taken.
    charge->taken_ += bytes;
    return true;
}
