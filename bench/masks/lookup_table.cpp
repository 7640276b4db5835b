// Timing of 2D table lookups: a table file of n rows and 10 columns is read
// and looked up 200 000 times at points that move slowly through its upper
// rows, for n doubling from 1000. Prints the microseconds per lookup; they
// should grow with log n, not with n.
//
//   veltra-bench-lookup-table [largest n]   (default 256000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/MyString.h"
#include "ostwin/LookupTable.h"
#include "platform/files.h"
#include "platform/sync.h"

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 256000;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("veltra-bench-lookup-table-" + std::to_string(GetCurrentProcessId()) + ".txt");
    std::printf("%8s %14s\n", "rows", "per lookup");
    for (int n = 1000; n <= largest; n *= 2) {
        std::string text;
        for (int j = 0; j < 10; ++j) text += std::to_string(j) + (j < 9 ? " " : "\n");
        for (int i = 0; i < n; ++i) {
            text += std::to_string(i);
            for (int j = 0; j < 10; ++j) text += " " + std::to_string(i + j);
            text += "\n";
        }
        if (!platform::WriteFileAtomic(path.string(), text)) return 1;
        MyString name;
        name.AssignNarrow(path.string().c_str());
        CLookupTable table(name, MyString());
        if (!table.Read()) return 1;
        constexpr int kLookups = 200000;
        double sum = 0, value = 0;
        const Clock::time_point start = Clock::now();
        for (int s = 0; s < kLookups; ++s) {
            if (table.Lookup(0.9 * n + 1e-3 * s, 4.5, &value)) sum += value;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("%8d %11.3f us   (sum %.6g)\n", n, seconds / kLookups * 1e6, sum);
    }
    std::filesystem::remove(path);
    return 0;
}
