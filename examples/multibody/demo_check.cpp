// The demo's check of a generated double pendulum: the submodel text of the
// model file, evaluated with the end-to-end check's evaluator at the sample
// states of the reference (Lagrange's equations derived with sympy), gives
// the mass matrix and the rate of the momentum; prints the largest
// deviation |value - reference| / max(1, |reference|) of either.
//
// Usage: veltra-multibody-demo-check FILE.vmx REFERENCE.csv
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/TarskEvaluator.h"

namespace {

using testing_support::TarskEvaluator;
using testing_support::TarskMatrix;

// The text of the model file's Tarsk element: its CDATA sections joined.
bool SubmodelText(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string file = bytes.str();
    const size_t open = file.find("<Tarsk>");
    const size_t close = file.find("</Tarsk>", open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return false;
    text->clear();
    for (size_t at = file.find("<![CDATA[", open); at != std::string::npos && at < close;
         at = file.find("<![CDATA[", at)) {
        const size_t start = at + 9;
        const size_t end = file.find("]]>", start);
        if (end == std::string::npos || end > close) return false;
        text->append(file, start, end - start);
        at = end + 3;
    }
    return !text->empty();
}

// The rows of one kind ("double_pendulum_mass", ...) of the reference file.
std::vector<std::vector<double>> ReferenceRows(const std::string& path, const std::string& name) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first) || first != name) continue;
        std::vector<double> row;
        for (double x; fields >> x;) row.push_back(x);
        rows.push_back(row);
    }
    return rows;
}

double Deviation(double value, double reference) {
    return std::fabs(value - reference) / std::max(1.0, std::fabs(reference));
}

// The larger deviation; one that is no number (NaN) stays the largest, so
// that it fails the check.
double Larger(double largest, double deviation) {
    if (std::isnan(largest)) return largest;
    return std::isnan(deviation) || deviation > largest ? deviation : largest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: veltra-multibody-demo-check FILE.vmx REFERENCE.csv" << std::endl;
        return 2;
    }
    std::string text, error;
    TarskEvaluator evaluator;
    if (!SubmodelText(argv[1], &text) || !evaluator.Parse(text, &error)) {
        std::cerr << argv[1] << ": no submodel the evaluator reads" << (error.empty() ? "" : ": " + error) << std::endl;
        return 1;
    }
    const std::vector<std::string> angles = {"UpperRotation\\phi", "LowerRotation\\phi"};
    const int n = static_cast<int>(angles.size());
    std::vector<int> angleStates(angles.size(), -1);
    int momentumState = -1;
    for (int at = 0; const TarskEvaluator::State& state : evaluator.States()) {
        for (size_t i = 0; i < angles.size(); ++i)
            if (state.target == angles[i]) angleStates[i] = at;
        if (state.target == "P") momentumState = at;
        at += state.rows * state.columns;
    }
    if (momentumState < 0 || std::count(angleStates.begin(), angleStates.end(), -1) > 0) {
        std::cerr << argv[1] << ": the states are not the two angles and P" << std::endl;
        return 1;
    }
    const auto massRows = ReferenceRows(argv[2], "double_pendulum_mass");
    const auto forceRows = ReferenceRows(argv[2], "double_pendulum_force");
    if (massRows.empty() || massRows.size() != forceRows.size()) {
        std::cerr << argv[2] << ": no double pendulum samples" << std::endl;
        return 1;
    }

    std::map<std::string, TarskMatrix> inputs;
    for (const std::string& angle : angles) inputs[angle + "Initial"] = TarskMatrix(0.0);
    double largest = 0;
    for (size_t sample = 0; sample < massRows.size(); ++sample) {
        const std::vector<double>& mass = massRows[sample];
        const std::vector<double>& force = forceRows[sample];
        if (mass.size() != static_cast<size_t>(2 * n + n * n) || force.size() != static_cast<size_t>(3 * n)) {
            std::cerr << argv[2] << ": a sample of another size" << std::endl;
            return 1;
        }
        // At the sample's angles, at rest: the mass matrix.
        std::vector<double> states(static_cast<size_t>(evaluator.StateCount()), 0.0);
        for (int i = 0; i < n; ++i) states[static_cast<size_t>(angleStates[i])] = mass[static_cast<size_t>(i)];
        std::vector<double> rates;
        std::map<std::string, TarskMatrix> values;
        if (!evaluator.Rates(inputs, states, &rates, &values, &error)) {
            std::cerr << argv[1] << ": " << error << std::endl;
            return 1;
        }
        const TarskMatrix m = values["MassMatrix"];
        if (static_cast<int>(m.values.size()) != n * n) {
            std::cerr << argv[1] << ": no " << n << " x " << n << " MassMatrix" << std::endl;
            return 1;
        }
        for (int k = 0; k < n * n; ++k)
            largest = Larger(largest, Deviation(m.values[static_cast<size_t>(k)], mass[static_cast<size_t>(2 * n + k)]));
        // With the sample's rates, P = M v: the rate of P is dL/dq.
        for (int i = 0; i < n; ++i) states[static_cast<size_t>(angleStates[i])] = force[static_cast<size_t>(i)];
        for (int i = 0; i < n; ++i) {
            double p = 0;
            for (int j = 0; j < n; ++j) p += m(i, j) * force[static_cast<size_t>(n + j)];
            states[static_cast<size_t>(momentumState + i)] = p;
        }
        if (!evaluator.Rates(inputs, states, &rates, &values, &error)) {
            std::cerr << argv[1] << ": " << error << std::endl;
            return 1;
        }
        for (int i = 0; i < n; ++i)
            largest = Larger(largest, Deviation(rates[static_cast<size_t>(momentumState + i)],
                                                force[static_cast<size_t>(2 * n + i)]));
    }
    std::cout << "mass matrix and momentum rates at " << massRows.size()
              << " sample states: largest deviation from the sympy reference " << largest << std::endl;
    return largest <= 1e-9 ? 0 : 1;
}
