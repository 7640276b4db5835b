// The perceptron: initial weights, evaluation and training.

#include "dorrel/DorrelNetwork.h"

#include <cmath>

#include "engine/ModelCall.h"
#include "platform/crt.h"

namespace dorrel {

// Builds a two-layer perceptron and trains it in place. Evaluate leaves its sums and outputs in
// members and Train works from those, so an Evaluate has to come before the Train that corrects
// it. In error mode a caller alternates Learn and Evaluate, and the inputs kept by one Train
// belong to the sums that the next one uses. Learn picks the source of the error, and
// NewNetworkFromVector checks a model's numbers before anything is allocated.
DorrelNetwork::DorrelNetwork(int n, int h, int m, int activation, int output, double rate, double alpha,
                             double fillScale, double c1, double c2)
    : inputCount(n), hiddenCount(h), outputCount(m), momentum(alpha), learningRate(rate),
      activationType(activation), outputType(output), constant1(c1), constant2(c2), previousInputs(n, 0.0),
      outputs(m, 0.0), errors(m, 0.0), hiddenWeights(size_t(h) * (n + 1), 0.0),
      previousHiddenWeights(hiddenWeights.size(), 0.0), newHiddenWeights(hiddenWeights.size(), 0.0),
      outputWeights(size_t(m) * (h + 1), 0.0), previousOutputWeights(outputWeights.size(), 0.0),
      newOutputWeights(outputWeights.size(), 0.0), hiddenDeltas(h, 0.0), outputDeltas(m, 0.0), hiddenSums(h, 0.0),
      outputSums(m, 0.0) {
    // The platform's generator, whose state is the calling thread's: every
    // network starts from the same sequence.
    platform::SRand(0);
    // The draw r = 0 gives +fillScale and the largest draw gives -fillScale. Changing the order of
    // these loops would hand each weight a different draw.
    for (double& w : hiddenWeights)
        w = (1 - 2.0 * platform::Rand() / PLATFORM_RAND_MAX) * fillScale;
    for (double& w : outputWeights)
        w = (1 - 2.0 * platform::Rand() / PLATFORM_RAND_MAX) * fillScale;
}

double DorrelNetwork::Activation(double v) const {
    if (activationType == 0) return 1 / (1 + std::exp(-v));
    return constant2 * std::tanh(constant1 * v);
}

void DorrelNetwork::Evaluate(const double* x) {
    const int n = inputCount, h = hiddenCount;
    for (int i = 0; i < h; ++i) {
        const double* row = &hiddenWeights[size_t(i) * (n + 1)];
        double sum = 0;
        for (int j = 0; j < n; ++j)
            sum += row[j] * x[j];
        // The threshold is subtracted: weights 1 and 2 with threshold 0.5 on inputs 3 and 1 give 5
        // - 0.5 = 4.5.
        hiddenSums[i] = sum - row[n];
    }
    for (int k = 0; k < outputCount; ++k) {
        const double* row = &outputWeights[size_t(k) * (h + 1)];
        double sum = 0;
        for (int i = 0; i < h; ++i)
            sum += Activation(hiddenSums[i]) * row[i];
        outputSums[k] = sum - row[h];
        outputs[k] = outputType == 0 ? outputSums[k] : Activation(outputSums[k]);
    }
}

// In error mode nothing is evaluated here: the error belongs to the outputs of the last Evaluate.
// Any flag but 1 means targets.
void DorrelNetwork::Learn(const double* x, const double* second) {
    if (errorGiven == 1) {
        Train(x, second);
        return;
    }
    Evaluate(x);
    for (int k = 0; k < outputCount; ++k)
        errors[k] = second[k] - outputs[k];
    Train(x, errors.data());
}

void DorrelNetwork::Train(const double* x, const double* e) {
    const int n = inputCount, h = hiddenCount, m = outputCount;
    const double c1 = constant1, c2 = constant2;
    for (int k = 0; k < m; ++k) {
        const double y = outputs[k];
        if (outputType == 0)
            outputDeltas[k] = e[k];
        else if (activationType == 0)
            outputDeltas[k] = e[k] * y * (1 - y);
        else
            outputDeltas[k] = e[k] * c1 * (y + c2) * (1 - (y + c2) / (2 * c2));
    }
    // Uses the output weights from before this step, so it must run before they are replaced.
    for (int i = 0; i < h; ++i) {
        double s = 0;
        for (int k = 0; k < m; ++k)
            s += outputDeltas[k] * outputWeights[size_t(k) * (h + 1) + i];
        const double H = Activation(hiddenSums[i]);
        if (activationType == 0)
            hiddenDeltas[i] = (1 - H) * H * s;
        else
            hiddenDeltas[i] = c1 * (c2 + H) * (1 - (c2 + H) / (2 * c2)) * s;
    }
    const double eta = learningRate, alpha = momentum;
    for (int k = 0; k < m; ++k) {
        for (int i = 0; i <= h; ++i) {
            const size_t at = size_t(k) * (h + 1) + i;
            const double W = outputWeights[at], previous = previousOutputWeights[at];
            // A threshold's input is -1, hence the sign: eta 0.1, delta 0.5 and hidden output 0.8
            // move the weight by 0.04 and the threshold by -0.05.
            const double step = i < h ? eta * outputDeltas[k] * Activation(hiddenSums[i]) : -eta * outputDeltas[k];
            newOutputWeights[at] = W + step + alpha * (W - previous);
        }
    }
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j <= n; ++j) {
            const size_t at = size_t(i) * (n + 1) + j;
            const double W = hiddenWeights[at], previous = previousHiddenWeights[at];
            const double step = j < n ? eta * hiddenDeltas[i] * previousInputs[j] : -eta * hiddenDeltas[i];
            newHiddenWeights[at] = W + step + alpha * (W - previous);
        }
    }
    // The old weights are saved before they are overwritten; in the other order W - previous would
    // be 0 and momentum would have no effect.
    previousOutputWeights = outputWeights;
    outputWeights = newOutputWeights;
    previousHiddenWeights = hiddenWeights;
    hiddenWeights = newHiddenWeights;
    for (int j = 0; j < n; ++j)
        previousInputs[j] = x[j];
}

// The caller owns the returned network and must delete it.
DorrelNetwork* NewNetworkFromVector(const double* in, int nIn) {
    if (!in || nIn < 12) return nullptr;
    const int n = TruncatedIndex(in[0]), h = TruncatedIndex(in[1]), m = TruncatedIndex(in[2]);
    if (n < 1 || h < 1 || m < 1) return nullptr;
    // Computed in 64 bits, as an int product could overflow before the limit is tested. For 2, 5,
    // 1 it is 5 * 3 + 1 * 6 = 21.
    const long long weights = (long long)h * (n + 1LL) + (long long)m * (h + 1LL);
    if (weights > kMaxDorrelWeights) return nullptr;
    auto* network = new DorrelNetwork(n, h, m, TruncatedIndex(in[3]) == 1 ? 1 : 0, TruncatedIndex(in[4]) == 1 ? 1 : 0,
                                      in[5], in[6], in[7], in[8], in[9]);
    network->readWeights = TruncatedIndex(in[10]);
    network->writeWeights = TruncatedIndex(in[11]);
    // With any other length the flag keeps its default of 1, error mode.
    if (nIn == 13) network->errorGiven = TruncatedIndex(in[12]);
    return network;
}

}  // namespace dorrel
