// The root locus: the paths of the roots of D + K N as the gain K grows,
// with adaptive gain steps, one branch per pole and the points where
// branches leave or reach the real axis.
#include <cmath>
#include <numbers>
#include <vector>

#include "LinearSystemImpl.h"
#include "linear/LinearSystem.h"

namespace {

// x reduced to (-m/2, m/2] by multiples of m.
double CenteredRemainder(double x, double m) { return std::remainder(x, m); }

// Leaving out the square root keeps the ranking of distances, but every threshold compared with
// the result must be squared too: 1 and 4 + 4i give 25, not 5.
double SquaredDistance(const Complex& a, const Complex& b) {
    double dr = a.re - b.re, di = a.im - b.im;
    return dr * dr + di * di;
}

// Gives each branch the nearest free root, nearest pairs first.
void MatchRootsToBranches(const std::vector<Complex>& previous, const std::vector<Complex>& roots,
                          std::vector<Complex>& current) {
    // Each round searches all free pairs for the closest one, so the order of the branches does
    // not decide who gets a root. With branches at 0 and 1 and roots at 0.9 and 5, the pair 1 and
    // 0.9 goes first (0.01) and 0 takes 5; going by index would have given 0.9 to the branch at 0.
    size_t q = previous.size();
    std::vector<char> branchDone(q, 0), rootTaken(roots.size(), 0);
    current.assign(q, Complex());
    for (size_t step = 0; step < q; ++step) {
        int bestBranch = -1, bestRoot = -1;
        double best = 0.0;
        for (size_t k = 0; k < q; ++k) {
            if (branchDone[k]) continue;
            for (size_t r = 0; r < roots.size(); ++r) {
                if (rootTaken[r]) continue;
                double d = SquaredDistance(previous[k], roots[r]);
                if (bestBranch < 0 || d < best) {
                    best = d;
                    bestBranch = (int)k;
                    bestRoot = (int)r;
                }
            }
        }
        // The roots ran out, so the remaining branches keep a default Complex. RunRootLocus avoids
        // this by checking the count before it calls.
        if (bestBranch < 0) break;
        branchDone[bestBranch] = rootTaken[bestRoot] = 1;
        current[bestBranch] = roots[bestRoot];
    }
}

void CollectRealAxisCrossings(const MyArray<MyArray<Complex*>*>& branches, MyArray<double>& crossings) {
    for (int b = 0; b < branches.GetCount(); ++b) {
        const MyArray<Complex*>& branch = *branches[b];
        for (int i = 1; i < branch.GetCount(); ++i) {
            // The test is for an imaginary part of exactly 0, and the crossing is the real part of
            // the later point. A branch at -1, -1.5, then -2 + 0.2i records -2, so the accuracy is
            // that of the gain step. Two branches that leave together each add an entry.
            bool onAxis = branch[i]->im == 0.0, wasOnAxis = branch[i - 1]->im == 0.0;
            if (onAxis != wasOnAxis) crossings.Add(branch[i]->re);
        }
    }
}

void DeleteBranches(MyArray<MyArray<Complex*>*>& branches) {
    for (int b = branches.GetCount() - 1; b >= 0; --b) {
        if (branches[b]) {
            branches[b]->DeleteAll();
            delete branches[b];
        }
    }
    branches.RemoveAll();
}

}  // namespace

// Leading coefficients that are only rounding residue are skipped, measured against the
// numerator's largest magnitude. For 1e-12, 2, 4 over 1, 3, 2 that magnitude is 4, the 1e-12 is
// passed over, and the result is 2 / 1 = 2.
double LinearSystem::GetAdjustedRootLocusGain() const {
    if (!numerator || !denominator) return 0.0;
    int nn = numerator->GetElementCount(), nd = denominator->GetElementCount();
    if (nn == 0 || nd == 0) {
        linear_impl::ShowMessage(L"No transfer function available");
        return 0.0;
    }
    double x = 0.0;
    for (int k = 0; k < nn; ++k) x = std::fmax(x, std::fabs(numerator->values[k]));
    int n = -1, m = -1;
    for (int k = 0; k < nn && n < 0; ++k) {
        if (std::fabs(numerator->values[k]) / x > 1e-8) n = k;
    }
    // An all-zero numerator ends here: the divisions above are 0/0, whose comparison is false, so
    // n stays -1.
    if (n < 0) return 0.0;
    for (int k = 0; k < nd && m < 0; ++k) {
        if (std::fabs(denominator->values[k]) / x > 1e-8) m = k;
    }
    // No denominator coefficient reaches 1e-8 of the numerator's largest:
    // take the leading non-zero one, so that the gain scale stays finite.
    double d = m >= 0 ? denominator->values[m] : linear_impl::FirstNonZero(denominator, false);
    if (d == 0.0) return 0.0;
    return numerator->values[n] / d;
}

void LinearSystem::GetRootMagnitudeRange(double& minMag, double& maxMag) const {
    maxMag = 0.0;
    minMag = 0.0;
    bool first = true;
    for (const MyArray<Complex*>* list : {&poles, &zeros}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            double v = std::hypot((*list)[i]->re, (*list)[i]->im);
            maxMag = std::fmax(maxMag, v);
            // The flag lets the first root set the minimum, which would otherwise stay at its
            // initial 0. A result of 0 thus means a root at the origin or no roots at all.
            if (first || v < minMag) minMag = v;
            first = false;
        }
    }
}

void LinearSystem::GetRootSpacing(double& minSq, double& maxSq) const {
    std::vector<Complex> roots;
    for (int i = 0; i < poles.GetCount(); ++i) roots.push_back(*poles[i]);
    for (int i = 0; i < zeros.GetCount(); ++i) roots.push_back(*zeros[i]);
    maxSq = 0.0;
    for (size_t i = 0; i < roots.size(); ++i) {
        for (size_t j = i + 1; j < roots.size(); ++j) maxSq = std::fmax(maxSq, SquaredDistance(roots[i], roots[j]));
    }
    minSq = 0.0;
    for (size_t i = 0; i < roots.size(); ++i) {
        for (size_t j = i + 1; j < roots.size(); ++j) {
            double d = SquaredDistance(roots[i], roots[j]);
            // Needs the final maxSq, hence the two passes. Coincident roots and pairs over 10000
            // times closer than the widest pair are ignored: for -1, -1.00001 and -10 the close
            // pair is dropped and minSq is about 81. It stays 0 when no pair qualifies.
            if (d > 0.0 && maxSq / d < 1e8 && (minSq == 0.0 || d < minSq)) minSq = d;
        }
    }
}

int LinearSystem::ClearRootLocusArray(MyArray<MyArray<Complex*>*>& branches, MyArray<double>& gains,
                                      MyArray<double>& crossings) {
    DeleteBranches(branches);
    gains.RemoveAll();
    crossings.RemoveAll();
    return 1;
}

int LinearSystem::CalculateRootLocus(MyArray<MyArray<Complex*>*>& branches, MyArray<double>& gains,
                                     MyArray<double>& crossings) {
    LinearSystem saved;
    // The reduction below changes this system, so the whole of it is saved and then restored
    // whatever RunRootLocus returns.
    saved.Copy(*this);
    ReduceSystem(1e-10);
    int result = RunRootLocus(branches, gains, crossings);
    Copy(saved);
    return result;
}

int LinearSystem::RunRootLocus(MyArray<MyArray<Complex*>*>& branches, MyArray<double>& gains,
                               MyArray<double>& crossings) const {
    // Only the branches are emptied here. The gains and crossings are appended to, so they must
    // arrive empty for gains[i] to belong to point i of each branch; ClearRootLocusArray empties
    // all three.
    DeleteBranches(branches);
    int q = poles.GetCount();
    if (q == 0 || !numerator || !denominator) return 0;
    int length = numerator->GetElementCount();
    // The polynomials are added index by index below, which lines up equal powers only at equal
    // lengths.
    if (denominator->GetElementCount() != length) return 0;
    std::vector<double> N(numerator->values, numerator->values + length);
    std::vector<double> Dn(denominator->values, denominator->values + length);

    // Cancelled pole-zero pairs stay where they are for every gain.
    std::vector<Complex> fixedRoots;
    if (q != transferOrder) {
        // Each zero can pair with one pole only, so a double pole over a single zero yields one
        // fixed root.
        std::vector<char> taken(zeros.GetCount(), 0);
        for (int i = 0; i < q; ++i) {
            for (int j = 0; j < zeros.GetCount(); ++j) {
                if (!taken[j] && *zeros[j] == *poles[i]) {
                    taken[j] = 1;
                    fixedRoots.push_back(*poles[i]);
                    break;
                }
            }
        }
    }

    std::vector<Complex> previous(q), current(q);
    for (int i = 0; i < q; ++i) {
        auto* branch = new MyArray<Complex*>;
        branch->SetGrowBy(1024);
        branch->Add(new Complex(*poles[i]));
        branches.Add(branch);
        previous[i] = *poles[i];
    }
    gains.Add(0.0);

    // Scales.
    double minMag = 0.0, maxMag = 0.0, minSq = 0.0, maxSq = 0.0;
    GetRootMagnitudeRange(minMag, maxMag);
    GetRootSpacing(minSq, maxSq);
    double gadj = GetAdjustedRootLocusGain();
    // Steps and limits scale with the root magnitudes and the adjusted gain. With magnitudes from
    // 1 to 10 and a gain of 2, dK is 1 / 100 / 2 = 0.005, kMax is 5000 / 2 = 2500, K starts at
    // 0.002 and dKmin is 0.00005.
    double dK = minMag;
    if (minMag == 0.0) dK = maxMag / 1e8;
    // With every root at the origin this is 0/0 and the comparison is false; the next line then
    // sets 0.01.
    if (maxMag / dK > 1e8) dK = maxMag / 1e8;
    dK = maxMag != 0.0 ? dK / 100 : 0.01;
    if (minSq == 0.0) minSq = maxMag / 1000;
    if (gadj != 0.0) dK /= std::fabs(gadj);
    double kMax = 500 * maxMag;
    if (kMax == 0.0) kMax = 10000 * dK;
    if (gadj != 0.0) kMax /= std::fabs(gadj);
    if (dK == 0.0) dK = maxMag / 10000;
    double K = gadj / 1000;
    if (K > 10000 * kMax) K = 9999 * kMax;
    const double dKmin = dK / 100;

    // One point per branch and one gain are added together, which keeps all these lists equally
    // long.
    auto append = [&](const std::vector<Complex>& points, double gain) {
        for (int k = 0; k < q; ++k) branches[k]->Add(new Complex(points[k]));
        gains.Add(gain);
    };
    auto finish = [&]() {
        CollectRealAxisCrossings(branches, crossings);
        return 1;
    };

    LinearSystem trial;
    std::vector<double> c(length), deltaSq(q), angle(q), previousAngle(q, 0.0);
    std::vector<Complex> roots;
    int G = 1, F = 0;
    for (;;) {
        for (int i = 0; i < length; ++i) c[i] = Dn[i] + K * N[i];
        // Failure keeps the curve once G exceeds 10; earlier it returns 0 and leaves the points so
        // far in the arrays.
        if (!trial.SetTransferPolynoms(N.data(), c.data(), length - 1, 0)) return G > 10 ? finish() : 0;
        roots = trial.GetPoleList();
        roots.insert(roots.end(), fixedRoots.begin(), fixedRoots.end());
        if ((int)roots.size() != q) return 0;
        MatchRootsToBranches(previous, roots, current);

        double J = 0.0;
        for (int k = 0; k < q; ++k) {
            double dr = current[k].re - previous[k].re, di = current[k].im - previous[k].im;
            deltaSq[k] = dr * dr + di * di;
            J = std::fmax(J, deltaSq[k]);
            // Straight up and straight down both give a quarter turn, which the remainder taken
            // below treats as the same direction.
            angle[k] = (dr == 0.0 && di != 0.0) ? std::numbers::pi / 2 : std::atan2(di, dr);
        }

        if (G == 1) {
            // Squared lengths: the first move may be at most about 1/32 of the smallest root
            // spacing.
            if (minSq > 0.0 && J > minSq / 1000) {
                // The first step moved too far: a ten times smaller gain.
                double smaller = K / 10;
                if (smaller == 0.0) return finish();
                K = (smaller - dK) + dK;
                F = 0;
                continue;
            }
            // This first point is not recorded yet; that waits until the next step is accepted.
            previous = current;
            previousAngle = angle;
            K += dK;
            G = 2;
            F = 0;
            continue;
        }

        double maxTurn = -1.0;
        bool smooth = true;
        for (int k = 0; k < q; ++k) {
            // Branches that moved less than a hundredth of the smallest spacing have no reliable
            // direction. If none moved further, maxTurn stays -1 and the step counts as straight.
            if (!(deltaSq[k] > minSq / 10000)) continue;
            // Turns count modulo 90 degrees, so a branch leaving the real axis at a right angle
            // does not force smaller steps; a turn of 92 degrees counts as 2.
            double turn = std::fabs(CenteredRemainder(angle[k] - previousAngle[k], std::numbers::pi / 2));
            maxTurn = std::fmax(maxTurn, turn);
            // The limit is 2 degrees. A sharper turn is still accepted once dK is down to dKmin,
            // or the retries would not end.
            if (turn > 0.03490658503) smooth = false;
        }
        double maxTurnDegrees = maxTurn * 180.0 / std::numbers::pi;
        if (!smooth && dK > dKmin) {
            // K - dK is always the last accepted gain, the one previous belongs to. Going back to
            // it before shrinking keeps that true: from K = 0.007 and dK = 0.005, a 12 degree turn
            // retries at 0.003.
            K -= dK;
            dK /= maxTurnDegrees > 10 ? 5 : 2;
            K += dK;
            F = 0;
            continue;
        }

        if (G == 2) {
            // The roots of the first gain, recorded with the gain they were computed at.
            append(previous, K - dK);
            G = 3;
        }
        bool escaped = false;
        for (int k = 0; k < q; ++k) {
            if (std::hypot(current[k].re, current[k].im) > 1e6 * maxMag) escaped = true;
        }
        // The point that escaped is not recorded. With every root at the origin the radius limit
        // is 0, so the gain must pass kMax as well.
        if (escaped && (maxMag > 0.0 || K > kMax)) return finish();
        append(current, K);
        ++G;
        previous = current;
        previousAngle = angle;

        // The step grows sixfold below 0.05 degrees, threefold below 0.5 and twofold below 1. Five
        // nearly straight steps beyond kMax are counted in F, and the next one ends the locus.
        if (maxTurnDegrees < 0.5) {
            dK *= 3;
            if (maxTurnDegrees < 0.05) {
                if (F >= 5) return finish();
                if (K > kMax) ++F;
                dK *= 2;
            }
        } else {
            F = 0;
            if (maxTurnDegrees < 1) dK *= 2;
        }
        K += dK;
        // Caps the locus at 999 gains, since G runs one ahead of the number recorded.
        if (G >= 1000) return finish();
    }
}
