// A multilayer perceptron with one hidden layer: n inputs, h hidden neurons,
// m outputs, evaluated forward and trained by back-propagation with momentum.
//
// Weights: hidden neuron i owns the row of n + 1 weights from i(n + 1) (its
// input weights, then its threshold), output k the row of h + 1 weights from
// k(h + 1) (its hidden weights, then its threshold). A threshold acts on a
// constant input of -1. The weight files use this order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace dorrel {

// The largest number of weights a network may have.
inline constexpr long long kMaxDorrelWeights = 1LL << 22;

class DorrelNetwork {
public:
    // The initial weights are (1 - 2r / 32767) * fillScale with r from the
    // platform's generator reseeded with 0, hidden rows first, thresholds
    // last in each row; the previous weights start at 0.
    DorrelNetwork(int inputCount, int hiddenCount, int outputCount, int activationType, int outputType,
                  double learningRate, double momentum, double fillScale, double constant1, double constant2);

    // Forward pass: the sums and outputs.
    void Evaluate(const double* x);
    // One learning step: `second` holds m errors (error given) or m targets.
    void Learn(const double* x, const double* second);
    // One back-propagation step with the error vector.
    void Train(const double* x, const double* error);
    // The activation of a net input.
    double Activation(double v) const;

    // The weight file dialogs (DorrelNetworkWeights.cpp).
    void LoadWeights();
    void SaveWeights();

    int InputCount() const { return inputCount; }
    int HiddenCount() const { return hiddenCount; }
    int OutputCount() const { return outputCount; }
    const std::vector<double>& Outputs() const { return outputs; }
    std::vector<double>& HiddenWeights() { return hiddenWeights; }
    std::vector<double>& OutputWeights() { return outputWeights; }
    const std::vector<double>& HiddenDeltas() const { return hiddenDeltas; }
    const std::vector<double>& OutputDeltas() const { return outputDeltas; }
    const std::vector<double>& PreviousInputs() const { return previousInputs; }

    int readWeights = 0;
    int writeWeights = 1;
    int errorGiven = 1;

private:
    int inputCount;
    int hiddenCount;
    int outputCount;
    double momentum;
    double learningRate;
    int activationType;
    int outputType;
    double constant1;
    double constant2;
    std::vector<double> previousInputs;
    std::vector<double> outputs;
    std::vector<double> errors;
    std::vector<double> hiddenWeights;
    std::vector<double> previousHiddenWeights;
    std::vector<double> newHiddenWeights;
    std::vector<double> outputWeights;
    std::vector<double> previousOutputWeights;
    std::vector<double> newOutputWeights;
    std::vector<double> hiddenDeltas;
    std::vector<double> outputDeltas;
    std::vector<double> hiddenSums;
    std::vector<double> outputSums;
};

// The network of the vector of DorrelInit (n, h, m, activation, output type,
// learning rate, momentum, fill scale, constant1, constant2, read and write
// flags, optionally the error-given flag as element 12 of exactly 13), or
// null for fewer than 12 elements, n, h or m below 1, or weights past
// kMaxDorrelWeights.
DorrelNetwork* NewNetworkFromVector(const double* in, int nIn);

// The weight file: "%d\n" for n, h and m, then every hidden weight and every
// output weight "%.13lg\n", in the C locale.
std::string DorrelWeightFileText(DorrelNetwork& network);
// Reads the counts from a weight file; false when they do not read.
bool ReadDorrelWeightCounts(std::FILE* file, int* counts);
// Reads the weights after the counts; false, with every weight as it was,
// when the file ends or holds a word that is no number before the last one.
bool ReadDorrelWeights(std::FILE* file, DorrelNetwork& network);

}  // namespace dorrel
