// Timing of the motion-profile element's texts: a profile of n regions
// writes its implementation text, and a fresh document reads it back, for n
// doubling from 250. Prints the text's length and the seconds of the read;
// the read should grow with the text, not with the text times the regions.
//
//   veltra-bench-lumbrel-texts [largest n]   (default 2000)

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "foundation/MyString.h"
#include "lumbrel/Lumbrel.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 2000;
    std::printf("%8s %14s %10s %8s\n", "regions", "characters", "read", "regions");
    for (int n = 250; n <= largest; n *= 2) {
        lumbrel::Lumbrel written;
        while (written.GetRegionCount() < n)
            if (!written.InsertRegion(-1)) return 1;
        MyString text;
        if (!written.WriteImplementationText(&text)) return 1;
        lumbrel::Lumbrel read;
        const Clock::time_point start = Clock::now();
        read.ReadImplementationText(text);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%8d %14d %8.3f s %8d\n", n, text.GetLength(), seconds, read.GetRegionCount());
    }
    return 0;
}
