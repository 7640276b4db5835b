// The memory that the messages read from outside may take: a bound on the
// values of one message and a pool shared by everything a server reads at
// once (all its connections), from which each reader takes an estimate of
// what it builds before it builds it.
#pragma once

#include <atomic>
#include <cstdint>

// A number of bytes that readers on any thread take from and give back.
class xrlMemoryPool {
public:
    explicit xrlMemoryPool(uint64_t limit = 0) : limit_(limit) {}
    xrlMemoryPool(const xrlMemoryPool&) = delete;
    xrlMemoryPool& operator=(const xrlMemoryPool&) = delete;

    // 0: no limit.
    void SetLimit(uint64_t bytes) { limit_.store(bytes); }
    uint64_t Limit() const { return limit_.load(); }
    uint64_t Used() const { return used_.load(); }
    // False, with nothing taken, when the pool has not that much left.
    bool Take(uint64_t bytes);
    void Give(uint64_t bytes);

private:
    std::atomic<uint64_t> limit_;
    std::atomic<uint64_t> used_{0};
};

// While it lives, what the message readers on this thread build is taken
// from the pool (ChargeMemory); everything taken is given back when it ends.
// Without one, readers take nothing and are bounded only by the limits of a
// message. Charges do not nest: an inner one changes nothing.
class xrlMemoryCharge {
public:
    explicit xrlMemoryCharge(xrlMemoryPool* pool);
    ~xrlMemoryCharge();
    xrlMemoryCharge(const xrlMemoryCharge&) = delete;
    xrlMemoryCharge& operator=(const xrlMemoryCharge&) = delete;

    uint64_t Taken() const { return taken_; }

private:
    friend bool xrlChargeMemory(uint64_t bytes);
    xrlMemoryPool* pool_;
    uint64_t taken_ = 0;
    bool owner_;
};

// Takes the bytes from the pool of this thread's charge: false (logged) when
// the pool has not that much left; true without a charge.
bool xrlChargeMemory(uint64_t bytes);

// Estimates of what readers build, in bytes (upper bounds): a node of the
// XML tree, one value of the binary form, and what each byte of an XML text
// may become (its UTF-8 text in the tree and the wide text of a value).
constexpr uint64_t kXrlXmlNodeCost = 320;
constexpr uint64_t kXrlValueCost = 160;
constexpr uint64_t kXrlXmlByteCost = 12;
// What each byte of an HTTP body takes while it is read: its bytes and what
// reading them makes.
constexpr uint64_t kXrlBodyByteCost = 5;
// The pool a server gives the messages it reads when its settings name none,
// in multiples of the message size limit: a message of that size fits alone,
// its body and its XML text taking what their estimates say, with a part to
// spare for its values.
constexpr uint64_t kXrlDefaultReadMemoryShare = kXrlBodyByteCost + kXrlXmlByteCost + 1;
