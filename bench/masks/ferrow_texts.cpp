// Timing of the data-from-file element's texts: an element of n output
// columns writes its type and implementation texts, and a fresh description
// reads them back, for n doubling from 1000. Prints the seconds of a read;
// they should grow with n, not with its square.
//
//   veltra-bench-ferrow-texts [largest n]   (default 8000)

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "ferrow/FerrowDescription.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 8000;
    std::printf("%8s %10s %12s\n", "columns", "read", "columns read");
    for (int n = 1000; n <= largest; n *= 2) {
        ferrow::CFerrowDescription written;
        written.dataFileName.AssignWide(L"data.csv");
        for (int i = 0; i < n; ++i) {
            auto* entry = new ferrow::tableEntry;
            entry->columnName.Format(L"y%d", i);
            entry->modelName.Format(L"y%d", i);
            entry->used = 1;
            entry->isVariable = 0;
            written.AddColumn(entry);
        }
        ferrow::CFerrowDescription read;
        written.WriteTypeText(read.typeText);
        written.WriteImplementationText(read.implementationText);
        const Clock::time_point start = Clock::now();
        read.ParseImplementationText();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%8d %8.3f s %12d\n", n, seconds, read.columns.GetCount());
    }
    return 0;
}
