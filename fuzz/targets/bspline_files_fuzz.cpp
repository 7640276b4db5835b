// The B-spline network's files: the description block at the start of an
// implementation text (a block written from what was read reads into a fresh
// description that writes the same block again), and the same bytes read as
// a weight file of 11 weights.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "bspline/BSplineDescription.h"
#include "bspline/WeightFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    bspline::CBSplineDescription read;
    read.ReadDescription(text);
    std::ostringstream first;
    read.WriteDescription(first);
    bspline::CBSplineDescription again;
    again.ReadDescription(first.str());
    std::ostringstream second;
    again.WriteDescription(second);
    if (first.str() != second.str()) std::abort();

    double weights[11];
    const int count = bspline::ReadWeightFile(fuzz_support::WriteInputFile("input.wgt", data, size), weights, 11);
    if (count < 0 || count > 11) std::abort();
    return 0;
}
