// One single-input single-output, linear, time-invariant system, kept in
// three representations at once: the state space (A, B, C, D), the transfer
// function (numerator and denominator, highest power first, both of
// transferOrder + 1 values, the shorter polynomial padded with leading
// zeros) and the zeros and poles. The representation a setter receives is
// the master; the other two are derived from it at once.
//
// Root lists: a root with a non-zero imaginary part is directly followed by
// its conjugate. Results are 1 on success and 0 on failure; a missing or
// inconsistent representation is first reported in a message box with a
// fixed English text (caption "Veltra Message", or "Veltra Error" when a
// numerical routine failed).
//
// A system is continuous while its sample time is 0 and discrete otherwise
// (-1: discrete without a known sample time). A discrete system with a
// positive sample time keeps a continuous-time equivalent made with the
// bilinear transformation, on which the continuous-time analyses run.
#pragma once

#include <vector>

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "foundation/MyMatrix.h"
#include "linear/Polynom.h"
#include "platform/export.h"

enum c2dTransformMethod { ForwardEuler = 0, BackwardDifference = 1, Tustin = 2, ZeroOrderHold = 3 };

class VELTRA_EXPORT LinearSystem {
public:
    LinearSystem();
    ~LinearSystem();
    LinearSystem(const LinearSystem&) = delete;
    LinearSystem& operator=(const LinearSystem&) = delete;

    // ---- Setters (the trailing flags have no effect) ----
    // A state space or transfer function with a value that is not a finite
    // number is refused ("Error obtaining Zeros and Poles from State-Space
    // system", "Incorrect transfer function") and the system does not change.
    // State space from row-major arrays: A n x n, B n x m, C p x n, D p x m.
    int SetABCD(const double* a, const double* b, const double* c, const double* d, int n, int m, int p,
                int flag = 0);
    int SetABCD(const MyMatrix& a, const MyMatrix& b, const MyMatrix& c, const MyMatrix& d, int flag = 0);
    // Transfer function from order + 1 values each, highest power first.
    int SetTransferPolynoms(const double* num, const double* den, int order, int flag = 0);
    // The same from two polynomials, aligned at the constant term.
    int SetTransferPolynoms(const Polynom& num, const Polynom& den, int flag = 0);
    // Zeros and poles with a gain. Gain kind 1: the ratio of the lowest-order
    // non-zero numerator and denominator coefficients; any other kind: the
    // factor of the monic zero polynomial. Every complex root must be
    // followed by its conjugate (relative tolerance 1e-9); a list that breaks
    // the rule is refused and the system does not change, as are a root or
    // gain that is not a finite number ("Incorrect transfer function").
    int SetZerosPoles(const MyArray<Complex*>& zeros, const MyArray<Complex*>& poles, double gain, int gainKind,
                      int flag = 0);
    // count zeros (zeroRe[i], zeroIm[i]) and count poles.
    int SetZerosPoles(const double* zeroRe, const double* zeroIm, const double* poleRe, const double* poleIm,
                      int count, double gain, int gainKind, int flag = 0);

    // ---- Getters ----
    // Copies A, B, C and D row-major into the arrays, each with room for the
    // given number of values; 0 when a matrix is missing (with a message) or
    // an array is too small (nothing written).
    int GetABCD(double* a, int aCapacity, double* b, int bCapacity, double* c, int cCapacity, double* d,
                int dCapacity) const;
    int GetABCD(std::vector<double>& a, std::vector<double>& b, std::vector<double>& c,
                std::vector<double>& d) const;
    MyMatrix* GetA() const { return matrixA; }
    MyMatrix* GetB() const { return matrixB; }
    MyMatrix* GetC() const { return matrixC; }
    MyMatrix* GetD() const { return matrixD; }
    // transferOrder + 1 values of each vector into arrays with room for
    // `capacity` values each; 0 when too small.
    int GetTransferPolynoms(double* num, double* den, int capacity) const;
    int GetTransferPolynoms(std::vector<double>& num, std::vector<double>& den) const;
    MyArray<Complex*>* GetZeros() { return &zeros; }
    MyArray<Complex*>* GetPoles() { return &poles; }
    // The roots as (re, im) pairs into arrays of the given capacities (in
    // doubles); 0 when one is too small (nothing written).
    int GetZerosPoles(double* zeroPairs, int zeroCapacity, double* polePairs, int poleCapacity) const;
    std::vector<Complex> GetZeroList() const;
    std::vector<Complex> GetPoleList() const;
    int GetNrZeros() const { return zeros.GetCount(); }
    int GetNrPoles() const { return poles.GetCount(); }
    int GetNrNumeratorCoefs() const;
    int GetNrDenominatorCoefs() const;
    // Kind 0 stateOrder, 1 transferOrder, 2 poleCount, any other 0.
    int GetOrder(int kind) const;
    int GetMatrixUnreducedOrder() const;
    int GetNrInputs() const { return -1; }
    int GetNrOutputs() const { return -1; }
    void SetNrInputs(int) {}
    void SetNrOutputs(int) {}
    void SetDeadTime(double value) { deadTime = value; }
    double GetDeadTime() const { return deadTime; }
    void SetTolerance(double value) { tolerance = value; }
    double GetTolerance() const { return tolerance; }
    double GetGain() const { return gain; }
    c2dTransformMethod GetTransformMethod() const { return transformMethod; }
    // Takes the source's representations, orders, gain, tolerance, sample
    // time and method (not its dead time or continuous equivalent).
    void Copy(const LinearSystem& source);

    // ---- Continuous and discrete time ----
    // Converts to sample time T with the method (T = 0: back to continuous
    // time with the remembered method). 0 only when the conversion back
    // failed; a conversion to discrete time that fails or is not supported
    // leaves the system continuous, as does a T that is negative (other than
    // -1) or not a finite number.
    int SetSampleTime(double T, c2dTransformMethod method);
    int IsDiscrete() const { return sampleTime != 0.0 ? 1 : 0; }
    double GetSampleTime() const { return sampleTime; }
    const LinearSystem* GetContinuousEquivalent() const { return continuousEquivalent; }

    // ---- Balancing and reduction ----
    // Balances the state space, derives the transfer function from a minimal
    // realization (a smaller one replaces the state space by its canonical
    // form) and the zeros and poles again.
    int BalanceABCD();
    // Cancels pole/zero pairs closer than the tolerance, snaps roots smaller
    // than it to 0 and rebuilds the transfer function and the state space.
    int ReduceSystem(double tolerance);

    // ---- Frequency response, gains, time-domain characteristics ----
    // Frequencies are in Hz unless the rad/s flag is non-zero; ranges are
    // decade exponents, and equal exponents ask for the automatic range.
    // The smallest and largest characteristic frequency (moduli of the
    // roots, those near 0 dropped); (0, 0) when there is none.
    void GetMinMaxFrequency(double& fMin, double& fMax, int radPerSec) const;
    // The automatic range as decade exponents.
    void DetermineFrequencyRange(double& fMin, double& fMax, int radPerSec) const;
    // The complex response on `count` points from 10^fMin to 10^fMax
    // (T > 0: the discrete response of sample time T). A grid point on a pole
    // is left out (count one less). After a non-finite value the grid is cut
    // short and count may become 0 or negative, which means no points.
    int GetRealImData(double* frequencies, double* re, double* im, double fMin, double fMax, int& count,
                      int radPerSec, double T) const;
    // Amplitude (dB with decibel 1) and unwrapped phase (degrees with degree 1).
    int GetAmplPhaseData(double* frequencies, double* amplitudes, double* phases, double fMin, double fMax,
                         int& count, int radPerSec, int decibel, int degree) const;
    // The phase in radians at a frequency in Hz from the roots, the sign of
    // the gain and the dead time, without jumps of 2 pi.
    double GetPhaseAtFrequency(double frequency) const;
    double GetSteadyStateGain() const;
    double GetSystemGain() const;
    double GetRootLocusGain() const;
    int GetSteadyStateInfinity() const;
    int GetMinimumDamping(double& decayRate) const;
    int GetSettlingTime(double& settlingTime) const;

    // ---- Root locus ----
    // The paths of the roots of D + K N for growing K: one branch per pole
    // (its first point the pole), one gain per point index, and the real
    // parts of the points where a branch leaves or reaches the real axis.
    // Deletes the branches the array held; appends to gains and crossings.
    int CalculateRootLocus(MyArray<MyArray<Complex*>*>& branches, MyArray<double>& gains,
                           MyArray<double>& crossings);
    // Deletes every point and branch and empties the three arrays; 1.
    static int ClearRootLocusArray(MyArray<MyArray<Complex*>*>& branches, MyArray<double>& gains,
                                   MyArray<double>& crossings);
    // The ratio of the leading coefficients, skipping those below 1e-8 of
    // the largest numerator coefficient.
    double GetAdjustedRootLocusGain() const;
    // Smallest and largest modulus over the poles and zeros.
    void GetRootMagnitudeRange(double& minMag, double& maxMag) const;
    // Largest squared distance between two roots, and the smallest positive
    // one within 1e8 of it (0 when none).
    void GetRootSpacing(double& minSq, double& maxSq) const;

    // ---- Analog filters (frequencies in rad/s, ripples in dB) ----
    // Type 1 low pass, 2 high pass, 3 band pass, 4 band stop (centre and
    // bandwidth), any other low pass.
    int ButterworthFilter(int order, double frequency, int type, double secondFrequency);
    int BesselFilter(int order, double frequency, int type, double secondFrequency);
    int Chebychev1Filter(int order, double frequency, int type, double secondFrequency, double ripple);
    int Chebychev2Filter(int order, double frequency, int type, double secondFrequency, double ripple);
    // Prototypes normalised to 1 rad/s with gain 1 at zero frequency. Bessel
    // takes orders up to 25; a Chebyshev ripple must be above 0 dB.
    int ButterworthNorm(int order);
    int BesselNorm(int order);
    int Chebychev1Norm(int order, double ripple);
    int Chebychev2Norm(int order, double ripple);
    int LowPass2LowPass(double frequency);
    int LowPass2HighPass(double frequency);
    int LowPass2BandPass(double centre, double bandwidth);
    int LowPass2BandStop(double centre, double bandwidth);
    // The filter num/den (order + 1 values each) in series with the system,
    // or in parallel (their outputs added).
    int ApplyFilterSerial(const double* num, const double* den, int order);
    int ApplyFilterParallel(const double* num, const double* den, int order);

    // ---- Eigenfrequency records ----
    // One record per real root and per complex pair, poles first, into seven
    // parallel arrays with room for `capacity` records each (0 when too
    // small). Frequencies in rad/s with radPerSec (else Hz), slopes in dB per
    // decade with decibel (else decades per decade), phase shifts in degrees
    // with degree (else radians).
    int GetEigenFrequencyData(int* count, double* frequencies, double* dampings, int* kinds, double* slopes,
                              double* phaseShifts, int* locations, int capacity, int radPerSec, int decibel,
                              int degree) const;
    // Replaces the zeros and poles by the records' roots and rebuilds the
    // transfer function (keeping the system gain, or the root-locus gain when
    // the system gain is 0 or huge) and the state space. A complex record
    // (kind 3 or 7) with damping of 1 or more, or not finite, is refused with
    // no change to the system.
    int SetEigenFrequencyData(const int* count, const double* frequencies, const double* dampings, const int* kinds,
                              const double* slopes, const double* phaseShifts, const int* locations, int radPerSec,
                              int decibel, int degree);

private:
    // Representations.
    void ClearRepresentations();
    void DeleteRoots();
    int ZerosPolesToTransfer(double gainValue, int gainKind);
    int TransferToStateSpace();
    int StateSpaceToZerosPoles();
    int BuildContinuousEquivalent();
    int SetABCDMatrices(MyMatrix* a, MyMatrix* b, MyMatrix* c, MyMatrix* d);
    int StateSpaceToTransfer(int rebuild);
    int RunRootLocus(MyArray<MyArray<Complex*>*>& branches, MyArray<double>& gains, MyArray<double>& crossings) const;
    int ApplyTransformation(int type, double frequency, double secondFrequency);
    const LinearSystem* Evaluator() const;

    // Continuous and discrete time.
    int ContinuousToDiscrete(double T, int method);
    int DiscreteToContinuous();
    int SubstituteTransfer(int method, double T, bool toDiscrete);
    int TustinToDiscrete(double T);
    int TustinToContinuous();

    int stateOrder = 0;
    int transferOrder = 0;
    int poleCount = 0;
    double gain = 1.0;
    MyMatrix* matrixA = nullptr;
    MyMatrix* matrixB = nullptr;
    MyMatrix* matrixC = nullptr;
    MyMatrix* matrixD = nullptr;
    MyMatrix* numerator = nullptr;
    MyMatrix* denominator = nullptr;
    MyArray<Complex*> zeros;
    MyArray<Complex*> poles;
    double deadTime = 0.0;
    double tolerance = 0.0;
    double sampleTime = 0.0;
    c2dTransformMethod transformMethod = Tustin;
    LinearSystem* continuousEquivalent = nullptr;
};
