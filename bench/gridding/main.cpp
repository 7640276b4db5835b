// Timing of the cell-gridding program's port list for doubling sizes: a
// submodel of n signal inputs and n signal outputs has its ports read, n
// connections made by name (as File > Open makes those of a settings file)
// and a gridded model of 10 cells written (which collects the free ports).
// Prints the seconds of each step and the growth of the connections from
// the previous n (about 2 is linear, 4 quadratic).
//
//   veltra-bench-gridding-ports [largest n] [smallest n]   (defaults 32000, 1000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gridding/GriddedModel.h"
#include "gridding/ModelPortList.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 32000;
    const int smallest = argc > 2 ? std::atoi(argv[2]) : 1000;
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "veltra-bench-gridding.vm";
    std::printf("%8s %10s %10s %7s %10s\n", "n", "parse", "connect", "growth", "generate");
    double last = 0;
    for (int n = smallest; n <= largest; n *= 2) {
        std::wstring text = L"Cell 0 0\n type Cell\n  ports\n";
        for (int i = 0; i < n; ++i)
            text += L"   signal in u" + std::to_wstring(i) + L";\n   signal out y" + std::to_wstring(i) + L";\n";
        text += L" end;\n implementation eq\n  equations\n implementation_end;\n";
        const MyString description(text.c_str());

        auto start = Clock::now();
        ModelPortList ports;
        ports.ParsePorts(description);
        const double parse = Seconds(start);

        start = Clock::now();
        for (int i = 0; i < n; ++i)
            ports.AddConnectionByNames((L"y" + std::to_wstring(i)).c_str(), (L"u" + std::to_wstring(i)).c_str());
        const double connect = Seconds(start);
        if (ports.GetPortCount() != 2 * n || ports.GetConnectionCount() != n) return 1;

        GriddedModelInput input;
        input.baseName.AssignWide(L"Chain");
        input.modelName.AssignWide(L"Cell");
        input.description = description;
        input.cellCount = 10;
        input.ports = &ports;
        start = Clock::now();
        if (!GenerateGriddedModel(out.wstring().c_str(), input)) return 1;
        const double generate = Seconds(start);

        std::printf("%8d %8.3f s %8.3f s %7s %8.3f s\n", n, parse, connect,
                    last > 0 ? ("x" + std::to_string(connect / last).substr(0, 4)).c_str() : "", generate);
        last = connect;
    }
    std::filesystem::remove(out);
    return 0;
}
