// The rotation function library, loaded by path as the engine loads it,
// against scipy's rotations, matrix exponential and logarithm
// (tests/data/rotations.py), its Jacobians against central differences, and
// the quaternion convention against the rate equation of generated joints.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "eskarot/RigidMotions.h"
#include "foundation/Configuration.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "testing/TestData.h"

namespace {

using Function = int (*)(double*, int, double*, int, int);

class Eskarot : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        MyString folder;
        GetExecutableDirectory(folder);
        module = LoadLibraryW((std::wstring(folder.GetString()) + L"/Eskarot.so").c_str());
        ASSERT_NE(module, nullptr) << platform::LastModuleError();
    }
    static void TearDownTestSuite() {
        if (module) FreeLibrary(module);
        module = nullptr;
    }
    // Calls a function with the counts of the vectors given; the result
    // code, the outputs in `out`.
    static int Call(const char* name, std::vector<double> in, std::vector<double>& out) {
        auto f = reinterpret_cast<Function>(GetProcAddress(module, name));
        EXPECT_NE(f, nullptr) << name;
        return f(in.data(), static_cast<int>(in.size()), out.data(), static_cast<int>(out.size()), 1);
    }
    static std::vector<double> Must(const char* name, const std::vector<double>& in, size_t outputs) {
        std::vector<double> out(outputs, -99);
        EXPECT_EQ(Call(name, in, out), 0) << name;
        return out;
    }
    static std::string Message() {
        return reinterpret_cast<const char* (*)()>(GetProcAddress(module, "LastErrorMessage"))();
    }
    static HMODULE module;
};

HMODULE Eskarot::module = nullptr;

// The reference lines of one kind, as numbers (the sequence name of Euler
// lines goes to `names`).
std::vector<std::vector<double>> Reference(const std::string& kind, std::vector<std::string>* names = nullptr) {
    std::ifstream file(testing_support::TestDataFile(__FILE__, "rotations.txt"));
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string head;
        fields >> head;
        if (head != kind) continue;
        if (names) {
            std::string name;
            fields >> name;
            names->push_back(name);
        }
        std::vector<double> values;
        double v;
        while (fields >> v)
            values.push_back(v);
        rows.push_back(values);
    }
    return rows;
}

// A 4x4 row-major matrix from the twelve numbers of its first three rows.
std::vector<double> H(const double* rows) {
    std::vector<double> h(rows, rows + 12);
    h.insert(h.end(), {0, 0, 0, 1});
    return h;
}

std::vector<double> HFromRotation(const double* r) {
    return {r[0], r[1], r[2], 0, r[3], r[4], r[5], 0, r[6], r[7], r[8], 0, 0, 0, 0, 1};
}

double MaxDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::fabs(a[i] - b[i]));
    return d;
}

std::vector<double> Product(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> p(16, 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                p[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
    return p;
}

std::vector<std::vector<double>> RandomTransforms(int count) {
    std::mt19937 random(7);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> angle(0, 3.1);
    std::vector<std::vector<double>> transforms;
    for (int i = 0; i < count; ++i) {
        double twist[6];
        const double axis[3] = {normal(random), normal(random), normal(random)};
        const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
        const double a = angle(random);
        for (int k = 0; k < 3; ++k) {
            twist[k] = axis[k] / length * a;
            twist[3 + k] = 2 * normal(random);
        }
        std::vector<double> h(16);
        eskarot::ExpTwist(twist, h.data());
        transforms.push_back(h);
    }
    return transforms;
}

} // namespace

TEST_F(Eskarot, EulerSequencesMatchScipy) {
    std::vector<std::string> names;
    const auto rows = Reference("euler", &names);
    ASSERT_EQ(rows.size(), 75u);
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<double>& row = rows[r];
        SCOPED_TRACE(names[r] + " " + std::to_string(row[0]) + " " + std::to_string(row[1]) + " " +
                     std::to_string(row[2]));
        const std::vector<double> h = HFromRotation(&row[3]);
        if (names[r] == "XYZ") {
            EXPECT_LT(MaxDifference(Must("HMatrixFromEulXYZr", {row[0], row[1], row[2]}, 16), h), 1e-12);
        }
        const std::string function = "Eul" + names[r] + "rFromHMatrix";
        const std::vector<double> angles = Must(function.c_str(), h, 3);
        EXPECT_LT(MaxDifference(angles, {row[12], row[13], row[14]}), 1e-12);
    }
}

TEST_F(Eskarot, AnglesAtTheSingularityStillDescribeTheRotation) {
    for (double second : {M_PI / 2, -M_PI / 2}) {
        const std::vector<double> h = Must("HMatrixFromEulXYZr", {0.4, second, -0.7}, 16);
        const std::vector<double> angles = Must("EulXYZrFromHMatrix", h, 3);
        EXPECT_LT(MaxDifference(Must("HMatrixFromEulXYZr", angles, 16), h), 1e-12);
    }
}

// The rotation of a sequence about rotating axes ("XYZ": Rx(a) Ry(b) Rz(c)),
// built here from elementary rotations.
std::vector<double> SequenceRotation(const std::string& sequence, const double* angles) {
    std::vector<double> r = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int n = 0; n < 3; ++n) {
        const int axis = sequence[n] - 'X', p = (axis + 1) % 3, q = (axis + 2) % 3;
        const double c = std::cos(angles[n]), s = std::sin(angles[n]);
        std::vector<double> e(9, 0);
        e[axis * 3 + axis] = 1;
        e[p * 3 + p] = c;
        e[p * 3 + q] = -s;
        e[q * 3 + p] = s;
        e[q * 3 + q] = c;
        std::vector<double> product(9, 0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    product[i * 3 + j] += r[i * 3 + k] * e[k * 3 + j];
        r = product;
    }
    return r;
}

// Second angles within 1e-9 ... 1.8e-6 of +-pi/2: the first and third angle
// are each poorly fixed there, but together they rebuild scipy's rotation to
// rounding, and the second is scipy's.
TEST_F(Eskarot, AnglesNearTheSingularityRebuildTheRotation) {
    std::vector<std::string> names;
    const auto rows = Reference("lock", &names);
    ASSERT_EQ(rows.size(), 25u);
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<double>& row = rows[r];
        const std::vector<double> h = HFromRotation(&row[3]);
        const std::vector<double> angles = Must(("Eul" + names[r] + "rFromHMatrix").c_str(), h, 3);
        const std::vector<double> rebuilt = SequenceRotation(names[r], angles.data());
        EXPECT_LT(MaxDifference(rebuilt, {row.begin() + 3, row.end()}), 1e-14) << names[r] << " " << row[1];
        EXPECT_NEAR(angles[1], row[1], 1e-12) << names[r];
    }
}

TEST_F(Eskarot, ExponentialAndLogarithmMatchScipy) {
    for (const auto& row : Reference("exp")) {
        const std::vector<double> twist(row.begin(), row.begin() + 6);
        EXPECT_LT(MaxDifference(Must("exph", twist, 16), H(&row[6])), 1e-12);
    }
    for (const auto& row : Reference("log")) {
        const std::vector<double> twist = Must("logH", H(&row[0]), 6);
        const double angle = std::sqrt(row[12] * row[12] + row[13] * row[13] + row[14] * row[14]);
        // scipy's logarithm itself loses digits right at a half turn.
        EXPECT_LT(MaxDifference(twist, {row.begin() + 12, row.end()}), angle > 3.1 ? 1e-8 : 1e-12) << angle;
    }
    // exp(log(H)) = H and L2H(H2L(H)) = H.
    for (const auto& h : RandomTransforms(50)) {
        EXPECT_LT(MaxDifference(Must("exph", Must("logH", h, 6), 16), h), 1e-12);
        EXPECT_LT(MaxDifference(Must("L2H", Must("H2L", h, 8), 16), h), 1e-12);
    }
}

// Small angles, where 1 - cos cancels, and angles within 1e-5 ... 1e-11 of a
// half turn, where the trace alone fixes the angle poorly: exph against
// scipy's exponential, logH giving back the twist, both to rounding.
TEST_F(Eskarot, ExponentialAndLogarithmKeepTheirDigitsAtSmallAnglesAndHalfTurns) {
    const auto rows = Reference("edge");
    ASSERT_EQ(rows.size(), 12u);
    for (const auto& row : rows) {
        const std::vector<double> twist(row.begin(), row.begin() + 6);
        const std::vector<double> h = H(&row[6]);
        const double angle = std::sqrt(twist[0] * twist[0] + twist[1] * twist[1] + twist[2] * twist[2]);
        EXPECT_LT(MaxDifference(Must("exph", twist, 16), h), 1e-14) << angle;
        EXPECT_LT(MaxDifference(Must("logH", h, 6), twist), 1e-13) << angle;
        EXPECT_LT(MaxDifference(Must("exph", Must("logH", h, 6), 16), h), 1e-14) << angle;
    }
}

// Along a twist in H's reference frame: H becomes exph(e d) * H.
TEST_F(Eskarot, JacobiansAreTheDerivativesAlongTheTwist) {
    const double e = 1e-6;
    for (const auto& h : RandomTransforms(20)) {
        const std::vector<double> twist = Must("logH", h, 6);
        const std::vector<double> dual = Must("H2L", h, 8);
        const std::vector<double> jh = Must("JhT", twist, 36);
        const std::vector<double> jl = Must("JLT", dual, 48);
        for (int j = 0; j < 6; ++j) {
            std::vector<double> step(6, 0);
            step[j] = e;
            const std::vector<double> plus = Product(Must("exph", step, 16), h);
            step[j] = -e;
            const std::vector<double> minus = Product(Must("exph", step, 16), h);
            const std::vector<double> dh = Must("logH", plus, 6), dhMinus = Must("logH", minus, 6);
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(jh[i * 6 + j], (dh[i] - dhMinus[i]) / (2 * e), 1e-7) << i << "," << j;
            const std::vector<double> dl = Must("H2L", plus, 8), dlMinus = Must("H2L", minus, 8);
            for (int i = 0; i < 8; ++i)
                EXPECT_NEAR(jl[i * 6 + j], (dl[i] - dlMinus[i]) / (2 * e), 1e-7) << i << "," << j;
        }
    }
}

TEST_F(Eskarot, TheTwistJacobianFollowsStatesThatTurnMoreThanOnce) {
    // An integrated twist state (h' = JhT(h) v) winds on past a half turn:
    // moving h by J d must move exph(h) as exph(e d) does, at any angle away
    // from the whole turns, where J has its poles.
    const double e = 1e-6;
    const struct {
        double angle;
        double axis[3];
        double linear[3];
    } cases[] = {
        {4.0, {0, 0, 1}, {0.3, -1.2, 2.0}},  {9.0, {1, 2, -2}, {1.5, 0.2, -0.7}},
        {15.0, {-3, 1, 1}, {0, 0, 0}},       {20.0, {0.6, -0.8, 0}, {2.0, 1.0, -3.0}},
        {30.0, {1, 1, 1}, {-4.0, 0.5, 1.0}}, {70.0, {0, 1, 0}, {0.1, 0.1, 0.1}},
    };
    for (const auto& c : cases) {
        const double length = std::sqrt(c.axis[0] * c.axis[0] + c.axis[1] * c.axis[1] + c.axis[2] * c.axis[2]);
        std::vector<double> h(6);
        for (int k = 0; k < 3; ++k) {
            h[k] = c.axis[k] / length * c.angle;
            h[3 + k] = c.linear[k];
        }
        const std::vector<double> jh = Must("JhT", h, 36);
        const std::vector<double> at = Must("exph", h, 16);
        for (int j = 0; j < 6; ++j) {
            std::vector<double> step(6, 0), plus = h, minus = h;
            step[j] = e;
            const std::vector<double> moved = Product(Must("exph", step, 16), at);
            step[j] = -e;
            const std::vector<double> movedBack = Product(Must("exph", step, 16), at);
            for (int i = 0; i < 6; ++i) {
                plus[i] += e * jh[i * 6 + j];
                minus[i] -= e * jh[i * 6 + j];
            }
            const std::vector<double> statePlus = Must("exph", plus, 16), stateMinus = Must("exph", minus, 16);
            for (int k = 0; k < 12; ++k)
                EXPECT_NEAR((statePlus[k] - stateMinus[k]) / (2 * e), (moved[k] - movedBack[k]) / (2 * e), 1e-6)
                    << "angle " << c.angle << ", twist element " << j << ", H element " << k;
        }
    }
}

TEST_F(Eskarot, TheQuaternionFollowsTheJointsRateEquation) {
    // q' = 0.5 Omega(v) q integrated by scipy for a constant v: the matrix of
    // the end quaternion is exp(T [v]) times the matrix of the start one.
    for (const auto& row : Reference("quat")) {
        const std::vector<double> q0(row.begin(), row.begin() + 4), qT(row.begin() + 8, row.begin() + 12);
        const std::vector<double> expected = Product(HFromRotation(&row[12]), Must("HMatrixFromQuaternion", q0, 16));
        EXPECT_LT(MaxDifference(Must("HMatrixFromQuaternion", qT, 16), expected), 1e-9);
        // And back: the quaternion of the matrix, with w >= 0.
        const double sign = q0[3] < 0 ? -1 : 1;
        const std::vector<double> back = Must("QuaternionFromHMatrix", Must("HMatrixFromQuaternion", q0, 16), 4);
        EXPECT_LT(MaxDifference(back, {sign * q0[0], sign * q0[1], sign * q0[2], sign * q0[3]}), 1e-12);
    }
}

TEST_F(Eskarot, WrongCountsAreRefusedWithTheirText) {
    std::vector<double> out(16, 5);
    EXPECT_EQ(Call("logH", std::vector<double>(15, 0), out), 1);
    EXPECT_EQ(Message(), "logH expects 16 inputs and 6 outputs, not 15 and 16");
    EXPECT_EQ(out[0], 5); // nothing written
    std::vector<double> three(3);
    EXPECT_EQ(Call("HMatrixFromEulXYZr", {0, 0, 0}, three), 1);
    EXPECT_EQ(Message(), "HMatrixFromEulXYZr expects 3 inputs and 16 outputs, not 3 and 3");
    // The text belongs to the thread whose call was refused.
    std::string other = "unset";
    std::thread([&] { other = Message(); }).join();
    EXPECT_EQ(other, "");
}
