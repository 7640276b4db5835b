// Timing of undo buffers with long histories, for doubling history lengths
// n: a buffer is filled to its size limit with about n snapshots (each
// counting limit / n + 1 characters), then takes n more, each of which drops
// the oldest,
// and at last one snapshot as large as the limit, which drops all the
// others. Prints the seconds of both steps and their growth from the
// previous n (about 2 is linear, 4 quadratic).
//
//   veltra-bench-undo-history [largest n]   (default 256000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/UndoBuffer.h"

namespace {

using Clock = std::chrono::steady_clock;
using Buffer = UndoBuffer<int>;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void Add(Buffer& buffer, int data, size_t size) {
    auto entry = std::make_unique<UndoBufferEntry<int>>(data, L"Edit");
    entry->size = size;
    buffer.Add(std::move(entry));
}

}  // namespace

int main(int argc, char** argv) {
    const long largest = argc > 1 ? std::atol(argv[1]) : 256000;
    std::printf("%8s %12s %7s %12s %7s\n", "n", "n more (s)", "growth", "one big (s)", "growth");
    double lastMore = 0, lastBig = 0;
    for (long n = 16000; n <= largest; n *= 2) {
        Buffer buffer;
        const size_t size = Buffer::kSizeLimit / static_cast<size_t>(n) + 1;
        for (long i = 0; i < n; ++i) Add(buffer, static_cast<int>(i), size);
        auto start = Clock::now();
        for (long i = 0; i < n; ++i) Add(buffer, static_cast<int>(n + i), size);
        const double more = Seconds(start);
        if (buffer.entries.size() > static_cast<size_t>(n) || buffer.totalSize > Buffer::kSizeLimit) return 1;
        start = Clock::now();
        Add(buffer, -1, Buffer::kSizeLimit);
        const double big = Seconds(start);
        if (buffer.entries.size() != 1) return 1;
        std::printf("%8ld %12.4f %7.1f %12.4f %7.1f\n", n, more, lastMore > 0 ? more / lastMore : 0.0, big,
                    lastBig > 0 ? big / lastBig : 0.0);
        lastMore = more;
        lastBig = big;
    }
    return 0;
}
