// Times what a model imports from outside files, for doubling sizes: a data
// file of n columns (a column-name CSV of two rows, each column a new
// variable of the model) read as the host's import reads it, and a units file
// of n units (with n / 8 quantities) loaded into a table. Printed per n: the
// times and the growth from the previous n (about 2 is linear, 4 quadratic).
//
//   veltra-bench-imports [largest n] [columns|units]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/QuantitiesAndUnits.h"
#include "host/DecayModel.h"
#include "model/ExportData.h"
#include "model/Model.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

MyString Wide(const std::string& path) { return MyString(platform::Utf8ToWide(path).c_str()); }

double ImportColumns(const std::string& folder, int n) {
    std::string text = "time";
    for (int c = 1; c < n; ++c) text += ";c" + std::to_string(c);
    text += "\r\n";
    for (int row = 0; row < 2; ++row) {
        text += std::to_string(row);
        for (int c = 1; c < n; ++c) text += ";" + std::to_string(c + row);
        text += "\r\n";
    }
    const std::string path = folder + "/columns.csv";
    if (!platform::WriteFileAtomic(path, text)) std::exit(1);
    host::DecayModel decay(0.5, 1.0, L"imports");
    if (!decay.ok) std::exit(1);
    ExportData import(&decay.model());
    import.SetReadFileName(Wide(path));
    const auto start = Clock::now();
    if (import.ReadData() != 1) std::exit(1);
    return Seconds(start);
}

double LoadUnits(const std::string& folder, int n) {
    const int quantities = n / 8 + 1;
    std::string text = "[Domains]\nD\n[Quantities]\n";
    for (int q = 0; q < quantities; ++q) text += "Q" + std::to_string(q) + "\n";
    text += "[Units]\n";
    for (int u = 0; u < n; ++u) text += "u" + std::to_string(u) + "\n";
    for (int u = 0; u < n; ++u)
        text += "[u" + std::to_string(u) + "]\nquantity=Q" + std::to_string(u % quantities) + "\nsymbol=s" +
                std::to_string(u) + "\nmultiplication=2\n";
    const std::string path = folder + "/units.ini";
    if (!platform::WriteFileAtomic(path, text)) std::exit(1);
    QuantitiesAndUnits table(Wide(path));
    const auto start = Clock::now();
    if (table.Load([](const std::wstring&) {}) != 1 || table.GetUnitCount() != n) std::exit(1);
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 32000;
    const std::string only = argc > 2 ? argv[2] : "";
    const std::string folder = platform::CreateTemporaryFolder("bench-imports");
    if (folder.empty()) return 1;
    double lastColumns = 0, lastUnits = 0;
    for (int n = 1000; n <= largest; n *= 2) {
        const double columns = only == "units" ? 0 : ImportColumns(folder, n);
        const double units = only == "columns" ? 0 : LoadUnits(folder, n);
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
        std::printf("n %6d: columns %8.4f s", n, columns);
        if (lastColumns > 0) std::printf(" x%.1f", columns / lastColumns);
        std::printf("    units %8.4f s", units);
        if (lastUnits > 0) std::printf(" x%.1f", units / lastUnits);
        std::printf("\n");
        lastColumns = columns;
        lastUnits = units;
    }
    platform::RemoveFolderTree(folder);
    return 0;
}
