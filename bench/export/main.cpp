// Timing of the data files a run writes: two columns of output points (10^6
// by default) written by the model's data export as text records and as
// binary records, against numpy writing the same numbers with
// numpy.savetxt and ndarray.tofile (numpy_files.py, in Debian's python3).
// Each side writes a new file per round; printed are the median seconds of
// the rounds of each and the ratios ours / numpy's. The binary rounds are
// taken in turn with numpy's (numpy_files.py serving one tofile at a time),
// the ratio being the median of the rounds' ratios.
//
//   veltra-bench-export [points]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/ExportData.h"
#include "model/Variable.h"
#include "platform/process.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 3;
// Binary rounds are short (about 5 ms a side): more of them, in turn.
constexpr int kBinaryRounds = 9;

double Median(std::vector<double> values) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The two columns, computed before any timing (as numpy's are): time
// t = i / 1000 and y = sin(t) exp(-t / 500).
struct Columns {
    explicit Columns(long points) : t(points), y(points) {
        for (long i = 0; i < points; ++i) {
            t[i] = static_cast<double>(i) / 1000.0;
            y[i] = std::sin(t[i]) * std::exp(-t[i] / 500.0);
        }
    }
    std::vector<double> t, y;
};

// One export of the two columns as a run writes them: open, a record per
// output point from the values the variables hold then, close (which
// renames the file over its target). Each column is bound to a variable, as
// the columns of a model's run are (without a display unit: its factor 1).
double TimeExport(const std::string& path, bool text, const Columns& columns) {
    ExportData data(nullptr);
    data.SetDoWrite(1);
    data.SetWriteAsText(text ? 1 : 0);
    data.SetWriteFileName(MyString(std::wstring(path.begin(), path.end()).c_str()));
    data.AddExportVariable(MyString(L"y"));
    double t = 0.0, y = 0.0;
    Variable timeVariable(MyString(L"time"), 0, &t, kArithmeticReal, 'V', 1, L"");
    Variable yVariable(MyString(L"y"), 1, &y, kArithmeticReal, 'V', 1, L"");
    const auto start = Clock::now();
    if (!data.OpenForWriting(0)) return NAN;
    const MyArray<ExportVariable*>& entries = data.GetExportVariables();
    entries[0]->valuePointer = &t;
    entries[0]->variable = &timeVariable;
    entries[1]->valuePointer = &y;
    entries[1]->variable = &yVariable;
    for (size_t i = 0; i < columns.t.size(); ++i) {
        t = columns.t[i];
        y = columns.y[i];
        data.WriteOutputLine();
    }
    data.CloseOutput();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::remove(path.c_str());
    return seconds;
}

// numpy_files.py in its serving form: one tofile to a new file for each
// request, timed there.
class NumpyServer {
public:
    NumpyServer(const std::string& folder, long points) {
        platform::ProcessOptions options;
        options.arguments = {"/usr/bin/python3", "-I", VELTRA_NUMPY_SCRIPT, folder, std::to_string(points), "serve"};
        options.input = platform::ChildStream::Pipe;
        process = platform::Process::Start(options, &error);
        if (process && NextLine() != "ready") process.reset();
    }
    explicit operator bool() const { return process != nullptr; }
    const std::string& Error() const { return error; }
    // The seconds of one tofile; NaN when the server failed.
    double TimeToFile() {
        if (!process || !process->Write("tofile\n", 60000)) return NAN;
        const std::string line = NextLine();
        return line.rfind("tofile ", 0) == 0 ? std::atof(line.c_str() + 7) : NAN;
    }

private:
    std::string NextLine() {
        size_t end;
        while ((end = pending.find('\n')) == std::string::npos) {
            if (process->Pump(60000) != platform::Process::PumpResult::Data) {
                error += process->TakeErrorOutput();
                return {};
            }
            pending += process->TakeOutput();
            error += process->TakeErrorOutput();
        }
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        return line;
    }

    std::unique_ptr<platform::Process> process;
    std::string pending, error;
};

}  // namespace

int main(int argc, char** argv) {
    const long points = argc > 1 ? std::atol(argv[1]) : 1000000;
    char folderName[] = "/tmp/veltra-bench-export-XXXXXX";
    if (!mkdtemp(folderName)) return 1;
    const std::string folder = folderName;
    const Columns columns(points);
    // Each form in rounds of its own after one untimed file of that form, as
    // numpy_files.py times numpy's: a write of 16 MB takes its time from
    // what the page cache and the memory did just before (after seconds of
    // other work the same write can take five times as long), so both sides
    // write in the same state.
    std::vector<double> text, binary, tofiles, binaryRatios;
    TimeExport(folder + "/ours.txt", true, columns);
    for (int round = 0; round < kRounds; ++round) text.push_back(TimeExport(folder + "/ours.txt", true, columns));
    // The binary rounds in turn with numpy's, ours first in every other
    // round, so that both sides write under the same load of the machine.
    NumpyServer server(folder, points);
    if (!server) {
        std::fprintf(stderr, "numpy did not run: %s\n", server.Error().c_str());
        return 1;
    }
    TimeExport(folder + "/ours.bin", false, columns);
    server.TimeToFile();
    for (int round = 0; round < kBinaryRounds; ++round) {
        double ours, theirs;
        if (round % 2 == 0) {
            ours = TimeExport(folder + "/ours.bin", false, columns);
            theirs = server.TimeToFile();
        } else {
            theirs = server.TimeToFile();
            ours = TimeExport(folder + "/ours.bin", false, columns);
        }
        if (std::isnan(theirs)) {
            std::fprintf(stderr, "numpy did not run: %s\n", server.Error().c_str());
            return 1;
        }
        binary.push_back(ours);
        tofiles.push_back(theirs);
        binaryRatios.push_back(ours / theirs);
    }
    platform::ProcessOptions options;
    options.arguments = {"/usr/bin/python3", "-I", VELTRA_NUMPY_SCRIPT, folder, std::to_string(points),
                         std::to_string(kRounds)};
    const platform::ProcessResult result = platform::RunProcess(options, 600000);
    std::filesystem::remove_all(folder);
    std::map<std::string, std::vector<double>> numpy;
    std::istringstream lines(result.output);
    std::string name;
    double seconds = 0;
    while (lines >> name >> seconds) numpy[name].push_back(seconds);
    if (!result.Succeeded() || numpy["savetxt"].empty() || numpy["tofile_flushed"].empty()) {
        std::fprintf(stderr, "numpy did not run: %s%s\n", result.startError.c_str(), result.errorOutput.c_str());
        return 1;
    }
    const double ourText = Median(text), ourBinary = Median(binary);
    const double savetxt = Median(numpy["savetxt"]), tofile = Median(tofiles);
    std::printf("points %ld, two columns, median of %d rounds (binary: %d rounds in turn)\n", points, kRounds,
                kBinaryRounds);
    std::printf("text    ours %7.3f s  numpy.savetxt %7.3f s  ratio %.2f (target <= 0.5)\n", ourText, savetxt,
                ourText / savetxt);
    std::printf("binary  ours %7.4f s  ndarray.tofile %6.4f s  ratio %.2f (target <= 1.5)\n", ourBinary, tofile,
                Median(binaryRatios));
    // The export flushes its file to the disk before the rename; this column
    // does the same with numpy, so it shows what the writing itself costs.
    const double flushed = Median(numpy["tofile_flushed"]);
    std::printf("binary  ours %7.4f s  tofile, flushed %6.4f s  ratio %.2f (the same replacement on both sides)\n",
                ourBinary, flushed, ourBinary / flushed);
    return 0;
}
