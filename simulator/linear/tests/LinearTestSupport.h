// Helpers shared by the linear-system tests: message boxes seen through the
// UI driver, and comparisons of vectors and root sets with a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/Geometry.h"
#include "platform/uidriver.h"
#include "testing/ScriptedUiDriver.h"

namespace linear_test {

// Installs a UI driver for the test's lifetime; every message box is
// answered with its default button and recorded.
class MessageWatch {
public:
    MessageWatch() : scope_(&driver_) {}
    // "caption: text" of every box shown so far.
    std::vector<std::wstring> Boxes() const {
        std::vector<std::wstring> out;
        for (const platform::UiEvent& e : driver_.Events()) {
            if (e.kind == platform::UiEvent::Kind::MessageBox) out.push_back(e.caption + L": " + e.text);
        }
        return out;
    }

private:
    platform::ScriptedUiDriver driver_;
    platform::UiDriverScope scope_;
};

// |actual - expected| <= tolerance * max(1, largest |expected|), element by element.
inline void ExpectVectorNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                             const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    double scale = 1.0;
    for (double x : expected) scale = std::max(scale, std::fabs(x));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance * scale) << what << " [" << i << "]";
}

// Every expected root is matched by a different actual root within
// tolerance * max(1, |expected root|).
inline void ExpectRootSet(const std::vector<Complex>& actual, const std::vector<double>& re,
                          const std::vector<double>& im, double tolerance, const std::string& what) {
    ASSERT_EQ(actual.size(), re.size()) << what;
    std::vector<bool> taken(actual.size(), false);
    for (size_t k = 0; k < re.size(); ++k) {
        double scale = std::max(1.0, std::hypot(re[k], im[k]));
        bool found = false;
        for (size_t j = 0; j < actual.size() && !found; ++j) {
            if (taken[j]) continue;
            if (std::hypot(actual[j].re - re[k], actual[j].im - im[k]) <= tolerance * scale) taken[j] = found = true;
        }
        EXPECT_TRUE(found) << what << ": no root near " << re[k] << " + " << im[k] << "i";
    }
}

// Complex roots directly followed by their exact conjugates.
inline void ExpectConjugatesAdjacent(const std::vector<Complex>& roots, const std::string& what) {
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].im == 0.0) continue;
        ASSERT_LT(i + 1, roots.size()) << what;
        EXPECT_EQ(roots[i + 1].re, roots[i].re) << what;
        EXPECT_EQ(roots[i + 1].im, -roots[i].im) << what;
        ++i;
    }
}

}  // namespace linear_test
