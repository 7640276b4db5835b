// The perceptron's files: the description block at the start of an
// implementation text (a block written from what was read reads into a
// fresh description that writes the same block again), and the same bytes
// read as a ".dorrel" weight file for a 2, 3, 1 network, which keeps every
// weight when the file does not read whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "dorrel/DorrelDescription.h"
#include "dorrel/DorrelNetwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    dorrel::DorrelDescription read;
    read.ReadDescription(text);
    std::ostringstream first;
    read.WriteDescription(first);
    dorrel::DorrelDescription again;
    again.ReadDescription(first.str());
    std::ostringstream second;
    again.WriteDescription(second);
    if (first.str() != second.str()) std::abort();

    const std::string path = fuzz_support::WriteInputFile("input.dorrel", data, size);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 0;
    int counts[3];
    dorrel::DorrelNetwork network(2, 3, 1, 0, 0, 0.1, 0, 1, 1, 1);
    // A weight file that does not read whole leaves every weight as it was.
    const std::vector<double> hidden = network.HiddenWeights(), output = network.OutputWeights();
    if (dorrel::ReadDorrelWeightCounts(file, counts) && !dorrel::ReadDorrelWeights(file, network) &&
        (network.HiddenWeights() != hidden || network.OutputWeights() != output))
        std::abort();
    std::fclose(file);
    return 0;
}
