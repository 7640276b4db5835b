// The representations of the selected subsystem's system: state space,
// transfer function, zeros, poles and gain, and the dead time. Every setter
// of a representation ends with the full refresh; the getters write into
// the caller's arrays only when they are large enough.
#include <vector>

#include "foundation/Geometry.h"
#include "linear/LinearSystemModel.h"

// Without a selected system nothing is set or refreshed and 0 is returned. Otherwise the refresh
// runs whatever the system's result is, and that result is handed back unchanged.
int LinearSystemModel::SetABCD(const double* a, const double* b, const double* c, const double* d, int n, int flag) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system) return 0;
    const int result = system->SetABCD(a, b, c, d, n, 1, 1, flag);
    RecalculateSubSystems(1);
    return result;
}

// The matrices bring their own dimensions, so unlike the array form this one takes no order.
int LinearSystemModel::SetABCD(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d, int flag) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system) return 0;
    const int result = system->SetABCD(a, b, c, d, flag);
    RecalculateSubSystems(1);
    return result;
}

// Each array comes with its own capacity, which the system receives along with it. With nothing
// selected the result is 0 and the arrays are not touched.
int LinearSystemModel::GetABCD(double* a, int aCapacity, double* b, int bCapacity, double* c, int cCapacity, double* d,
                               int dCapacity) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetABCD(a, aCapacity, b, bCapacity, c, cCapacity, d, dCapacity) : 0;
}

// The vector form needs no capacities. A result of 0 for a missing selection leaves the vectors
// with their former content, so callers must test it before using them.
int LinearSystemModel::GetABCD(std::vector<double>& a, std::vector<double>& b, std::vector<double>& c,
                               std::vector<double>& d) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetABCD(a, b, c, d) : 0;
}

// A missing selection gives -1, because 0 is a valid order: that of a pure gain.
int LinearSystemModel::GetOrder(int kind) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetOrder(kind) : -1;
}

// Both arrays hold order + 1 coefficients, highest power first, with the shorter polynomial padded
// by leading zeros. For 2 / (s + 3) the call takes {0, 2}, {1, 3} and order 1.
int LinearSystemModel::SetTransferPolynoms(const double* numerator, const double* denominator, int order, int flag) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system) return 0;
    const int result = system->SetTransferPolynoms(numerator, denominator, order, flag);
    RecalculateSubSystems(1);
    return result;
}

// One capacity serves both arrays, so each must have room for that many coefficients.
int LinearSystemModel::GetTransferPolynoms(double* numerator, double* denominator, int capacity) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetTransferPolynoms(numerator, denominator, capacity) : 0;
}

int LinearSystemModel::GetTransferPolynoms(std::vector<double>& numerator, std::vector<double>& denominator) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetTransferPolynoms(numerator, denominator) : 0;
}

// The real and imaginary parts are parallel arrays, so a pair of poles at -1 + 2i and -1 - 2i
// comes as poleRe = {-1, -1} and poleIm = {2, -2}. A count of 0 gives an empty list and its arrays
// are then not read.
int LinearSystemModel::SetPolesZeros(const double* poleRe, const double* poleIm, int poleCount, const double* zeroRe,
                                     const double* zeroIm, int zeroCount, double gain, int gainKind, int reserved) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    // The lists hold records of their own, freed on every way out.
    MyDeepDeleteArray<Complex*> poles, zeros;
    for (int i = 0; i < poleCount; ++i) poles.Add(new Complex(poleRe[i], poleIm[i]));
    for (int i = 0; i < zeroCount; ++i) zeros.Add(new Complex(zeroRe[i], zeroIm[i]));
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system) return 0;
    // The system takes the zeros first, while this method's parameters start with the poles;
    // swapping the two lists would still compile.
    const int result = system->SetZerosPoles(zeros, poles, gain, gainKind, reserved);
    RecalculateSubSystems(1);
    return result;
}

// The gains are written only after the lists have been delivered, so a result of 0 leaves both
// untouched. Either gain pointer may be null when the caller doesn't need that value.
int LinearSystemModel::GetZerosPoles(double* zeroPairs, int zeroCapacity, double* polePairs, int poleCapacity,
                                     double* systemGain, double* rootLocusGain) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system || !system->GetZerosPoles(zeroPairs, zeroCapacity, polePairs, poleCapacity)) return 0;
    if (systemGain) *systemGain = system->GetSystemGain();
    if (rootLocusGain) *rootLocusGain = system->GetRootLocusGain();
    return 1;
}

// All four outputs are assigned together or, without a selected system, not at all.
int LinearSystemModel::GetZerosPoles(std::vector<Complex>& zeros, std::vector<Complex>& poles, double& systemGain,
                                     double& rootLocusGain) const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    if (!system) return 0;
    zeros = system->GetZeroList();
    poles = system->GetPoleList();
    systemGain = system->GetSystemGain();
    rootLocusGain = system->GetRootLocusGain();
    return 1;
}

// A result of 0 means either no zeros or no selected system; GetOrder tells the two apart by its
// -1.
int LinearSystemModel::GetNrZeros() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetNrZeros() : 0;
}

int LinearSystemModel::GetNrPoles() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetNrPoles() : 0;
}

// Unlike the setters above, this one starts no refresh, so a caller that wants the plots to follow
// has to request it. A step-response model built earlier also keeps the dead time it copied.
void LinearSystemModel::SetDeadTime(double deadTime) {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    if (LinearSystem* system = GetSelectedLinearSystem()) system->SetDeadTime(deadTime);
}

// A missing selection reads as no delay, so callers can add the value to a time without testing
// it.
double LinearSystemModel::GetDeadTime() const {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    LinearSystem* system = GetSelectedLinearSystem();
    return system ? system->GetDeadTime() : 0.0;
}

// The reset goes through the subsystem object rather than its linear system, and no refresh is
// started here either.
void LinearSystemModel::ResetSelectedSystem() {
    std::lock_guard<std::recursive_mutex> guard(modelMutex);
    if (LinearSubSystem* selected = GetSelectedSubSystemObject()) selected->ResetSystem();
}
