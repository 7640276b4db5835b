// The network vector that a B-spline submodel hands to BSplineInit.

#include <memory>
#include <vector>

#include "bspline/BSplineNetwork.h"
#include "engine/ModelCall.h"

namespace bspline {

namespace {

// Reads the vector from element `at` on, counting what is left before every
// read.
struct NetworkVectorReader {
    const double* in;
    int count;
    int at;

    bool Has(int n) const { return count - at >= n; }
    double Next() { return in[at++]; }
};

}  // namespace

bool SetUpFromVector(CBSplineNetwork& network, const double* in, int nIn) {
    if (!in || nIn < 8) return false;
    const int n = TruncatedIndex(in[0]);
    const int k = TruncatedIndex(in[1]);
    const double rate = in[2];
    const int online = TruncatedIndex(in[3]);
    const int regularization = TruncatedIndex(in[4]);
    const double width = in[5];
    const int load = in[6] != 0.0;
    const int save = in[7] != 0.0;
    if (n < 1 || k < 1 || k > kMaxOrder) return false;
    // The windows of the regularised rule are divided by the width.
    if (regularization == 1 && online != 1 && !(width > 0.0)) return false;

    // Each input takes at least four elements, so n is bounded by the vector.
    NetworkVectorReader reader{in, nIn, 8};
    std::vector<std::unique_ptr<CBspInput>> inputs;
    long long weightCount = 1, combinations = 1;
    for (int i = 0; i < n; ++i) {
        if (!reader.Has(2)) return false;
        const int m = TruncatedIndex(reader.Next());
        const double lower = reader.Next();
        if (m < 1) return false;
        auto input = std::make_unique<CBspInput>(lower, k);
        double previous = lower;
        long long splinesSum = 0;
        for (int r = 0; r < m; ++r) {
            if (!reader.Has(2)) return false;
            const int splines = TruncatedIndex(reader.Next());
            const double upper = reader.Next();
            if (splines < 1) return false;
            splinesSum += splines;
            if (splinesSum + k - 1 > kMaxWeights) return false;
            input->AddRegion(splines, previous, upper);
            previous = upper;
        }
        weightCount *= splinesSum + k - 1;
        combinations *= k;
        if (weightCount > kMaxWeights || combinations > kMaxActiveCombinations) return false;
        inputs.push_back(std::move(input));
    }
    for (auto& input : inputs)
        network.AddInput(input.release());
    if (reader.Has(1)) network.SetName(TextOfSlot(in + reader.at));
    network.SetLoadWeights(load);
    network.SetSaveWeights(save);
    if (!network.Setup(rate, k, online, regularization)) return false;
    if (regularization == 1) network.InitRegularization(width);
    return true;
}

}  // namespace bspline
