// The restarted GMRES module and its dense driver: systems against stored
// numpy solutions, restarts, the iteration limit, the special right-hand
// sides, warm starts, the message records, and two solvers at once.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Gmres.h"
#include "engine/GmresSolver.h"

namespace {

// One reference system: a holds the n * n matrix row by row, b the right-hand side and x the
// expected solution. The condition number cond widens the tolerance on the forward error.
struct System {
    std::string name;
    int n = 0;
    double cond = 0.0;
    int iterations = 0;
    std::vector<double> a, b, x;
};

// Reads records that each start with the word "system". The single words read between the number
// blocks are labels and are dropped. If the file can't be opened the list stays empty, which the
// size check in the first test reports.
std::vector<System> Systems() {
    std::ifstream in(std::string(VELTRA_TEST_DATA_DIR) + "/gmres_reference.txt");
    std::vector<System> systems;
    std::string word;
    while (in >> word) {
        if (word != "system") continue;
        System s;
        in >> s.name >> s.n >> s.cond >> s.iterations;
        s.a.resize(s.n * s.n);
        for (double& v : s.a) in >> v;
        in >> word;
        s.b.resize(s.n);
        for (double& v : s.b) in >> v;
        in >> word;
        s.x.resize(s.n);
        for (double& v : s.x) in >> v;
        systems.push_back(s);
    }
    return systems;
}

// A solver over its own copies of a system.
struct Problem {
    // The solver is given raw pointers into this object's vectors, and the sink captures this. A
    // Problem must therefore not be copied or moved, and tests may change the vectors' contents
    // but not their sizes, since a reallocation would leave the solver with stale pointers.
    explicit Problem(const System& s)
        : a(s.a), b(s.b), x(s.n, 0.0), guess(s.n, 0.0),
          solver(a.data(), b.data(), x.data(), guess.data(), s.n) {
        solver.SetSink([this](int unit, const std::string& text) {
            records += std::to_string(unit) + ":" + text;
        });
    }
    // These vectors must stay declared before solver: members are built in declaration order, and
    // the solver's constructor takes their data pointers.
    std::vector<double> a, b, x, guess;
    GmresSolver solver;
    std::string records;
};

TEST(GmresSolver, SolvesTheTableOfSystemsWithEachScheme) {
    const auto systems = Systems();
    ASSERT_EQ(systems.size(), 3u);
    for (const System& s : systems) {
        for (int scheme = 0; scheme <= 3; ++scheme) {
            SCOPED_TRACE(s.name);
            SCOPED_TRACE(scheme);
            Problem p(s);
            p.solver.SetTolerance(1e-13);
            p.solver.SetOrthogonalization(scheme);
            ASSERT_TRUE(p.solver.Solve()) << p.solver.GetErrorText();
            EXPECT_STREQ(p.solver.GetErrorText(), "");
            EXPECT_LE(p.solver.BackwardError(), 1e-13);
            // The forward error is bounded by the condition number times the
            // backward error (with room for rounding).
            double scale = 0.0;
            for (double v : s.x) scale = std::max(scale, std::fabs(v));
            // With cond = 100 and scale = 2 the allowed error is 10 * 100 * 1e-13 * 2 + 1e-14,
            // about 2e-10. The last term keeps the bound above zero when the solution is tiny.
            for (int i = 0; i < s.n; ++i) {
                EXPECT_NEAR(p.x[i], s.x[i], 10.0 * s.cond * 1e-13 * scale + 1e-14) << i;
            }
            if (s.name == "three-eigenvalues") {
                // In exact arithmetic GMRES needs no more steps than the degree of the matrix's
                // minimal polynomial, which is three for a diagonalizable matrix with three
                // distinct eigenvalues.
                EXPECT_LE(p.solver.Iterations(), 3);
            } else if (s.name == "nonsymmetric") {
                // Without a restart GMRES ends after at most n steps in exact arithmetic.
                EXPECT_LE(p.solver.Iterations(), s.n);
            }
        }
    }
}

// Drives the module directly over a dense column-major matrix.
struct Module {
    Module(const System& s, int restart, int limit) : s(s), m(restart) {
        n = nLocal = s.n;
        GmresSetDefaults(ic, rc);
        ic[1] = 6;
        ic[3] = 0;
        ic[6] = limit;
        rc[0] = 1e-12;
        // For n = 4 and m = 2 this gives 2 * 11 + 24 + 1 = 47. The vector gets one element more
        // than the length reported to the driver.
        lwork = m * (n + m + 5) + 6 * n + 1;
        work.assign(lwork + 1, 0.0);
        // The right-hand side goes into the second block of n elements. The first block starts at
        // zero and holds the solution after Run.
        for (int i = 0; i < n; ++i) work[n + i] = s.b[i];
    }
    // Reverse communication: GmresDrive returns whenever it needs a product or dot products, the
    // loop writes the result into work where the request says, and calls it again. The state
    // between calls lives in state, work and the argument arrays, so these must not be touched in
    // between. The return value is info[0].
    int Run() {
        const GmresSink sink = [this](int unit, const std::string& text) {
            records += std::to_string(unit) + ":" + text;
        };
        for (int legs = 0; legs < 100000; ++legs) {
            GmresDrive(state, sink, &n, &nLocal, &m, &lwork, work.data(), request, ic, rc, info, be);
            // Request positions count from 1, so base is shifted by one element: base[request[1]]
            // is work[request[1] - 1].
            double* base = work.data() - 1;
            if (request[0] == GmresRequestMatVec) {
                for (int i = 0; i < n; ++i) {
                    double sum = 0.0;
                    // Element (i, j) is read from a[i * n + j], so the matrix is stored row by
                    // row.
                    for (int j = 0; j < n; ++j) sum += s.a[i * n + j] * base[request[1] + j];
                    base[request[3] + i] = sum;
                }
            } else if (request[0] == GmresRequestDotProducts) {
                // One request can ask for several dot products: request[4] consecutive vectors of
                // length n, each multiplied with the same vector at request[2].
                for (int k = 0; k < request[4]; ++k) {
                    double sum = 0.0;
                    for (int i = 0; i < n; ++i) {
                        sum += base[request[1] + k * n + i] * base[request[2] + i];
                    }
                    base[request[3] + k] = sum;
                }
            } else if (request[0] == GmresRequestDone) {
                return info[0];
            }
        }
        // Reached when the driver hasn't finished after 100000 calls, so a driver that never ends
        // fails the test instead of hanging it.
        return -100;
    }
    const System& s;
    int n, nLocal, m, lwork;
    int ic[8], request[5] = {}, info[3] = {};
    double rc[5], be[2] = {};
    std::vector<double> work;
    GmresIterationState state;
    std::string records;
};

TEST(GmresModule, RestartsAndStillConverges) {
    const auto systems = Systems();
    for (int strategy : {1, 0}) {
        SCOPED_TRACE(strategy);
        Module module(systems[0], 2, 200);
        module.ic[7] = strategy;
        // Strategy 0 is run with n more workspace elements. Both lwork and the vector must grow,
        // and resize keeps the right-hand side already stored in work.
        if (strategy == 0) {
            module.lwork += module.n;
            module.work.resize(module.lwork + 1);
        }
        EXPECT_EQ(module.Run(), 0) << module.records;
        // The basis size is 2, so an iteration count above 2 proves that at least one restart took
        // place.
        EXPECT_GT(module.info[1], 2);  // more than one cycle
        for (int i = 0; i < module.n; ++i) EXPECT_NEAR(module.work[i], systems[0].x[i], 1e-10);
    }
}

TEST(GmresModule, IterationLimitGivesNoConvergenceWithItsRecords) {
    const auto systems = Systems();
    // The basis of 6 is larger than the limit of 2, so the limit is reached before any restart.
    Module module(systems[0], 6, 2);
    EXPECT_EQ(module.Run(), -4);
    EXPECT_EQ(module.info[1], 2);
    EXPECT_NE(module.records.find("6:\n  WARNING GMRES : \n        No convergence after \n"),
              std::string::npos)
        << module.records;
    EXPECT_NE(module.records.find(" iterations \n\n"), std::string::npos);

    Problem p(systems[0]);
    p.solver.SetMaxIterations(2);
    // The value 7 is a marker: it must still be there afterwards, because a failed solve leaves x
    // unchanged.
    p.x.assign(p.x.size(), 7.0);
    EXPECT_FALSE(p.solver.Solve());
    EXPECT_STREQ(p.solver.GetErrorText(), "No convergence");
    EXPECT_EQ(p.x, std::vector<double>(p.x.size(), 7.0));
}

TEST(GmresSolver, NullRightHandSideAndExactGuess) {
    const auto systems = Systems();
    Problem zero(systems[0]);
    zero.b.assign(zero.b.size(), 0.0);
    // A nonzero guess shows that the zero solution comes from the right-hand side and not from the
    // starting vector.
    zero.guess.assign(zero.guess.size(), 3.0);
    EXPECT_TRUE(zero.solver.Solve());
    EXPECT_EQ(zero.x, std::vector<double>(zero.x.size(), 0.0));
    EXPECT_NE(zero.records.find("6:\n  WARNING GMRES : \n        Null right hand side\n"
                                "        solution set to zero\n\n"),
              std::string::npos)
        << zero.records;

    // A guess that solves the system exactly (a diagonal one) is kept.
    System diagonal{"diagonal", 2, 1.0, 0, {2.0, 0.0, 0.0, 4.0}, {2.0, 8.0}, {1.0, 2.0}};
    // The residual is 2 - 2 * 1 = 0 and 8 - 4 * 2 = 0, without any rounding, so no iteration is
    // needed and x equals the guess exactly.
    Problem exact(diagonal);
    exact.guess = {1.0, 2.0};
    EXPECT_TRUE(exact.solver.Solve());
    EXPECT_EQ(exact.x, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(exact.solver.Iterations(), 0);
    EXPECT_NE(exact.records.find("        Intial residual is zero\n        initial guess is solution\n"),
              std::string::npos);
}

TEST(GmresSolver, WarmStartTakesFewerIterationsAndWarnsOnce) {
    // A diagonally dominant 40 x 40 system.
    System big{"big", 40, 1.0, 0, {}, {}, {}};
    for (int i = 0; i < 40; ++i) {
        // The sine terms give a full matrix without symmetry that is the same in each run, with
        // entries of at most 0.3 in size added to the diagonal of 4.
        for (int j = 0; j < 40; ++j) big.a.push_back((i == j ? 4.0 : 0.0) + 0.3 * std::sin(0.37 * i * i + 1.3 * j + 0.11 * i * j));
        big.b.push_back(1.0 + i);
    }
    big.x.assign(40, 0.0);
    Problem p(big);
    p.solver.SetTolerance(1e-12);
    ASSERT_TRUE(p.solver.Solve());
    const int cold = p.solver.Iterations();
    // A nearby right-hand side, started from the previous solution.
    p.guess = p.x;
    p.b[0] += 1e-3;
    ASSERT_TRUE(p.solver.Solve());
    EXPECT_LT(p.solver.Iterations(), cold);
    // The module's workspace warning reached the sink once in two solves.
    size_t count = 0;
    // Searching again from at + 1 counts each occurrence in the records of both solves.
    for (size_t at = p.records.find("optimal value"); at != std::string::npos;
         at = p.records.find("optimal value", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    EXPECT_NE(p.records.find("6:\n  WARNING GMRES : \n        For M =           40 optimal value \n"
                             "        for LWORK =          3601\n\n"),
              std::string::npos)
        << p.records;
}

TEST(GmresSolver, BadInputTexts) {
    std::vector<double> none;
    // The size is valid here, so the missing arrays alone must make Initialize fail.
    GmresSolver empty(nullptr, nullptr, nullptr, nullptr, 3);
    EXPECT_FALSE(empty.Initialize());
    EXPECT_STREQ(empty.GetErrorText(), "Matrices or vectors not given in initializing Solver");

    double a = 1.0, b = 1.0, x = 0.0, guess = 0.0;
    // Here the arrays are given and only the size is bad. The sink must receive the module's
    // record as well as the solver keeping its own error text.
    GmresSolver zero(&a, &b, &x, &guess, 0);
    std::string records;
    zero.SetSink([&](int unit, const std::string& text) { records += std::to_string(unit) + ":" + text; });
    EXPECT_FALSE(zero.Solve());
    EXPECT_STREQ(zero.GetErrorText(), "Bad value of n");
    EXPECT_EQ(records, "6:\n  ERROR GMRES : \n      N < 1 \n\n");
    // Initialised again after a failure, with a good size it solves.
    GmresSolver one(&a, &b, &x, &guess, 1);
    EXPECT_TRUE(one.Solve());
    EXPECT_EQ(x, 1.0);
}

TEST(GmresSolver, TwoSolversAtOnce) {
    const auto systems = Systems();
    // Each thread builds its own Problem and only reads the shared system, so interference could
    // come only from state shared between solvers. The outcome goes through ok, which the main
    // thread reads after the join.
    auto solveMany = [&](const System& s, bool* ok) {
        Problem p(s);
        *ok = true;
        for (int k = 0; k < 200; ++k) {
            // The guess is set back to zero so that each of the 200 solves starts from the same
            // point.
            p.guess.assign(p.guess.size(), 0.0);
            if (!p.solver.Solve()) *ok = false;
            for (int i = 0; i < s.n; ++i) {
                // The tolerance is relative for large values and absolute near zero: an expected 3
                // allows an error of 4e-6.
                if (std::fabs(p.x[i] - s.x[i]) > 1e-6 * (1.0 + std::fabs(s.x[i]))) *ok = false;
            }
        }
    };
    bool ok1 = false, ok2 = false;
    // std::thread copies its arguments, so std::cref is needed to pass the system by reference.
    // The list of systems outlives both threads because they are joined below.
    std::thread first(solveMany, std::cref(systems[0]), &ok1);
    std::thread second(solveMany, std::cref(systems[1]), &ok2);
    first.join();
    second.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
}

}  // namespace
