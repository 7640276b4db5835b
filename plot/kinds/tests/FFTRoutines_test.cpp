// The FFT routines against numpy's transforms (fft_references.txt, made by
// data/make_fft_references.py): lengths of every radix and odd primes up to
// 37, the half-length recombination against rfft / 2, SLICOT's windows
// against their formulas, the refused prime factor 41, and the resampling
// positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "plot/FFTRoutines.h"
#include "testing/LogCapture.h"
#include "testing/TestData.h"

namespace {

// The rows of a name by their leading length (and kind for windows).
std::map<std::vector<int>, std::vector<double>> ByKey(const testing_support::NamedRows& rows, const std::string& name,
                                                      int keys) {
    // The first keys columns of a row, cut to int, become its map key and the rest its data. For
    // keys = 2, a row 1 8 0.5 0.6 is stored as {1, 8} -> {0.5, 0.6}. A later row with the same key
    // replaces the earlier one.
    std::map<std::vector<int>, std::vector<double>> out;
    auto it = rows.find(name);
    // An unknown name gives an empty map, over which a test's loop would pass without checking a
    // value. The tests therefore assert the number of entries first.
    if (it == rows.end()) return out;
    for (const std::vector<double>& row : it->second) {
        std::vector<int> key(row.begin(), row.begin() + keys);
        out[key] = std::vector<double>(row.begin() + keys, row.end());
    }
    return out;
}

const testing_support::NamedRows& References() {
    // Read on the first call and then shared by the tests, so the returned reference stays valid
    // between them.
    static const testing_support::NamedRows rows =
        testing_support::ReadNamedRows(testing_support::TestDataFile(__FILE__, "fft_references.txt"));
    return rows;
}

// Relative to the largest magnitude of the reference.
void ExpectClose(const std::vector<double>& expectedRe, const std::vector<double>& expectedIm, const double* re,
                 const double* im, const std::string& what) {
    double largest = 0;
    for (size_t k = 0; k < expectedRe.size(); ++k)
        largest = std::max(largest, std::hypot(expectedRe[k], expectedIm[k]));
    // The floor of 1.0 keeps the tolerance at 1e-12 or more when the reference is tiny or all
    // zero, where a purely relative bound would demand exact equality.
    double tolerance = 1e-12 * std::max(largest, 1.0);
    for (size_t k = 0; k < expectedRe.size(); ++k) {
        // A failing ASSERT returns from this helper only; the calling test goes on with its next
        // length.
        ASSERT_NEAR(expectedRe[k], re[k], tolerance) << what << " re " << k;
        ASSERT_NEAR(expectedIm[k], im[k], tolerance) << what << " im " << k;
    }
}

}  // namespace

TEST(FFTRoutines, TransformsEqualNumpysForEveryRadix) {
    auto inRe = ByKey(References(), "in_re", 1), inIm = ByKey(References(), "in_im", 1);
    auto outRe = ByKey(References(), "out_re", 1), outIm = ByKey(References(), "out_im", 1);
    ASSERT_EQ(14u, inRe.size());
    for (auto& [key, re] : inRe) {
        int n = key[0];
        const std::vector<double>& im = inIm[key];
        std::vector<double> yRe(n), yIm(n);
        // An input without an imaginary part is passed as a null pointer, which has to give the
        // same result as an array of zeros.
        bool real = std::all_of(im.begin(), im.end(), [](double v) { return v == 0; });
        ASSERT_EQ(1, ComputeFFT(n, 1, re.data(), real ? nullptr : im.data(), yRe.data(), yIm.data())) << n;
        ExpectClose(outRe[key], outIm[key], yRe.data(), yIm.data(), "n = " + std::to_string(n));
        // The inputs stay as they were.
        EXPECT_EQ(inRe[key], re);
    }
}

TEST(FFTRoutines, SmallTransformsAndLengths) {
    // A unit impulse gives all ones; a constant n at 0; a cosine of bin f
    // n/2 at f and n - f.
    for (int n : {1, 3, 8, 10, 12, 37}) {
        std::vector<double> x(n, 0.0), c(n, 1.0), cosine(n), re(n), im(n);
        x[0] = 1;
        ASSERT_EQ(1, ComputeFFT(n, 0, x.data(), nullptr, re.data(), im.data()));
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(1, re[k], 1e-12) << n;
            EXPECT_NEAR(0, im[k], 1e-12) << n;
        }
        ComputeFFT(n, 0, c.data(), nullptr, re.data(), im.data());
        for (int k = 0; k < n; ++k) EXPECT_NEAR(k == 0 ? n : 0, re[k], 1e-12) << n;
        // A length of 1 has no bin 1, and at 2 the bins 1 and n - 1 would be the same one. From 4
        // on they are distinct: n = 8 reads 4 at bins 1 and 7.
        if (n < 4) continue;
        for (int m = 0; m < n; ++m) cosine[m] = std::cos(2 * M_PI * 1 * m / n);
        ComputeFFT(n, 0, cosine.data(), nullptr, re.data(), im.data());
        for (int k = 0; k < n; ++k) EXPECT_NEAR(k == 1 || k == n - 1 ? n / 2.0 : 0, re[k], 1e-12) << n;
    }
    // The 7 is a marker: a length of 0 has to return 0 without writing to the outputs.
    double one = 1, out = 7;
    EXPECT_EQ(0, ComputeFFT(0, 0, &one, nullptr, &out, &out));
    EXPECT_EQ(7, out);

    // 1 is reported as no power of two although it is 2^0. 0x80000000 has only the top bit set and
    // would be negative as a signed int, hence the unsigned n.
    struct Case {
        unsigned n;
        int power;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {6, 0}, {1024, 1}, {0x80000000u, 1}, {3, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.power, IsPowerOfTwo(c.n)) << c.n;
}

TEST(FFTRoutines, APrimeFactorAbove37IsRefusedAndLogged) {
    // The factor is refused alone, beside a small radix (82 = 2 * 41), squared, and after several
    // twos (344 = 8 * 43).
    for (int n : {41, 82, 41 * 41, 43 * 8}) {
        testing_support::LogCapture log;
        std::vector<double> x(n, 1.0), re(n), im(n);
        EXPECT_EQ(0, ComputeFFT(n, 0, x.data(), nullptr, re.data(), im.data())) << n;
        std::vector<std::wstring> texts = log.texts();
        ASSERT_EQ(2u, texts.size());
        int largest = n % 43 == 0 ? 43 : 41;
        // Both factors are below 100, so the expected number follows four padding spaces. The text
        // is compared in full, spaces and leading line break included.
        EXPECT_EQ(L"\nPrime factor of FFT length too large : " + std::wstring(largest < 100 ? L"    " : L"") +
                      std::to_wstring(largest),
                  texts[0]);
        EXPECT_EQ(L"\nPlease modify the value of maxPrimeFactor in mixfft", texts[1]);
    }
}

TEST(FFTRoutines, HalfLengthRecombinationEqualsHalfTheRealTransform) {
    auto input = ByKey(References(), "real_in", 1);
    auto halfRe = ByKey(References(), "half_re", 1), halfIm = ByKey(References(), "half_im", 1);
    ASSERT_EQ(3u, input.size());
    for (auto& [key, x] : input) {
        // N real values are packed into m = N / 2 complex ones, even samples as real and odd
        // samples as imaginary parts, so N has to be even.
        int m = key[0] / 2;
        std::vector<double> zr(m), zi(m), yr(m), yi(m);
        for (int k = 0; k < m; ++k) {
            zr[k] = x[2 * k];
            zi[k] = x[2 * k + 1];
        }
        ASSERT_EQ(1, ComputeFFT(m, 0, zr.data(), zi.data(), yr.data(), yi.data()));
        MyArray<double> re, im;
        for (int k = 0; k < m; ++k) {
            re.Add(yr[k]);
            im.Add(yi[k]);
        }
        // The arrays are overwritten in place and keep their m entries: bins 0 to m - 1, without
        // the one at N / 2.
        CombineHalfLengthSpectrum(re, im);
        ASSERT_EQ(m, re.GetCount());
        ExpectClose(halfRe[key], halfIm[key], re.GetData(), im.GetData(), "N = " + std::to_string(key[0]));
    }
    // (1, 1, 1, 1): X = (4, 0), so (2, 0) and (0, 0).
    MyArray<double> re, im;
    // Packed, the four ones are z = (1 + i, 1 + i), whose transform (2 + 2i, 0) is entered here
    // directly.
    re.Add(2);
    re.Add(0);
    im.Add(2);
    im.Add(0);
    CombineHalfLengthSpectrum(re, im);
    EXPECT_DOUBLE_EQ(2, re[0]);
    EXPECT_DOUBLE_EQ(0, re[1]);
    EXPECT_DOUBLE_EQ(0, im[0]);
    EXPECT_DOUBLE_EQ(0, im[1]);
}

TEST(FFTRoutines, WindowsEqualTheOneSidedFormulas) {
    auto windows = ByKey(References(), "window", 2);
    ASSERT_EQ(9u, windows.size());
    for (auto& [key, expected] : windows) {
        MyArray<double> values;
        // Applied to ones, the window leaves its own factors in the array, ready to compare with
        // the formula.
        for (size_t i = 0; i < expected.size(); ++i) values.Add(1.0);
        ASSERT_EQ(1, ApplyAntiAliasWindow(values, key[0])) << key[0];
        ASSERT_EQ(static_cast<int>(expected.size()), values.GetCount());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], values[static_cast<int>(i)], 1e-12) << key[0] << " " << key[1] << " " << i;
    }
    // One value is too short for a window, two are enough. Kinds 4 and -1 are refused, and after
    // all the calls the pair still reads 3 and 4.
    MyArray<double> one;
    one.Add(3);
    EXPECT_EQ(0, ApplyAntiAliasWindow(one, 0));
    MyArray<double> two;
    two.Add(3);
    two.Add(4);
    EXPECT_EQ(1, ApplyAntiAliasWindow(two, 0));
    EXPECT_EQ(0, ApplyAntiAliasWindow(two, 4));
    EXPECT_EQ(0, ApplyAntiAliasWindow(two, -1));
    EXPECT_EQ(3, two[0]);
    EXPECT_EQ(4, two[1]);
}

TEST(FFTRoutines, ResamplePositions) {
    // Positions are fractional indices into times, taken at n evenly spaced moments from the first
    // time to the last. For {0, 1, 3} and n = 4 the moments are 0, 1, 2, 3; moment 2 lies halfway
    // between index 1 and index 2, so 1.5. In {0, 0, 1} the repeated time must not cause a
    // division by its zero step: moment 0 reads index 0 and moment 0.5 reads 1.5. A single time
    // yields no positions.
    struct Case {
        std::vector<double> times;
        int n;
        std::vector<double> positions;
    } cases[] = {
        {{0, 1, 3}, 4, {0, 1, 1.5, 2}},
        {{0, 0, 1}, 3, {0, 1.5, 2}},
        {{0, 0.5, 1, 1.5, 2}, 5, {0, 1, 2, 3, 4}},
        {{5}, 3, {}},
    };
    for (const Case& c : cases) {
        MyArray<double> times, positions;
        for (double t : c.times) times.Add(t);
        ComputeResamplePositions(c.n, times, positions);
        ASSERT_EQ(static_cast<int>(c.positions.size()), positions.GetCount());
        for (size_t j = 0; j < c.positions.size(); ++j)
            EXPECT_NEAR(c.positions[j], positions[static_cast<int>(j)], 1e-12) << j;
    }
}
