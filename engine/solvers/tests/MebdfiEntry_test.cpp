// The entry and the driver of the modified extended BDF solver: input checks
// with their exact message texts, the split of the workspace, the call modes
// that need no step, and the save and restore of the solver state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/FortranFormat.h"
#include "engine/Mebdfi.h"
#include "engine/MebdfiRoutines.h"
#include "testing/ProcessLocale.h"

namespace {

using Messages = std::vector<std::pair<int, std::string>>;

// Fills the residual argument of the call. The calls in this file are set up to return before a
// step is taken.
void NoResidual(void*, int*, double*, double*, double* delta, double*, int*, double*, int*) {
    delta[0] = 0.0;
}

// One integration's arguments, valid as made: n = 2, mf 22, itol 2.
struct Call {
    // The sink captures this, so a Call must stay where it was built. Messages are kept with their
    // unit in the order of arrival, and the tests compare both.
    Call() {
        context.sink = [this](int unit, const std::string& text) { messages.emplace_back(unit, text); };
        Size();
    }
    // Must be called again after lwork or liwork is changed, or the vectors no longer have the
    // lengths passed to the solver. It also clears everything written into the workspaces before,
    // and sets maxstp anew.
    void Size() {
        work.assign(lwork, 0.0);
        iwork.assign(liwork, 0);
        iwork[13] = 500;  // maxstp
    }
    // The arguments go in by pointer, so t0, h0, y0, mbnd, idid and the workspaces hold the
    // solver's results afterwards. A test that calls Run again must set idid first, because the
    // last call has overwritten it.
    int Run() {
        Mebdfi(context, &n, &t0, &h0, y0, yprime, &tout, &tend, &mf, &idid, &lout, &lwork,
               work.data(), &liwork, iwork.data(), mbnd, &maxder, &itol, rtol, atol, &rpar, &ipar,
               nullptr, &NoResidual, &ierr);
        return idid;
    }

    // The context lives as long as the Call, so state set by one Run, or written by a test, is
    // seen by the next one.
    MebdfiContext context;
    Messages messages;
    int n = 2;
    double t0 = 0.0, h0 = 1e-3, tout = 1.0, tend = 1.0;
    double y0[2] = {1.0, 2.0}, yprime[2] = {0.0, 0.0};
    int mf = 22, idid = 1, lout = 0;
    // These are the exact minimum lengths for n = 2: 64 + 2 + 8 = 74 reals and 2 + 14 = 16
    // integers. One element less in either is an error.
    int lwork = 32 * 2 + 2 + 2 * 2 * 2, liwork = 2 + 14;
    std::vector<double> work;
    std::vector<int> iwork;
    int mbnd[4] = {0, 0, 0, 0};
    int maxder = 7, itol = 2;
    double rtol[2] = {1e-6, 1e-6}, atol[2] = {1e-8, 1e-8};
    double rpar = 0.0;
    int ipar = 0, ierr = 0;
};

// The banner opens the messages about the number of equations and the workspace lengths. The texts
// of the later checks come without it.
const std::string kBanner = "\n\n ***** ERROR ***** INTEGRATION HALTED IN DRIVER\n\n";
const std::string kRtol = "\n\n ILLEGAL INPUT.. RTOL .LE. 0.\n\n";
const std::string kAtol = "\n\n ILLEGAL INPUT.. ATOL .LE. 0.\n\n";
const std::string kMaxder = "\n\n ILLEGAL VALUE FOR MAXDER\n\n";
const std::string kIndex = "\n\nBAD INPUT FOR NUMBER OF VARIABLES OF INDEX 1,2,3\n\n";

TEST(MebdfiEntry, FirstCallChecksWithTheirTexts) {
    // A case is one change to a valid Call, with the expected idid and the complete list of
    // messages in order.
    struct Case {
        const char* name;
        std::function<void(Call&)> change;
        int idid;
        Messages messages;
    };
    // A text listed several times must arrive that many times, so the checks go on after a failure
    // and repeat equal messages. A short real workspace gives -11, and if the integer one is short
    // too the result is -12 with both messages. The banded case needs 64 + 2 + 2 * 2 * 5 = 86
    // reals and is given 85, which shows that mbnd[3] takes the place of the column count.
    const std::vector<Case> cases = {
        {"no equations", [](Call& c) { c.n = 0; }, -4,
         {{0, kBanner + "   >>> ILLEGAL VALUE FOR NUMBER OF EQUATIONS <<< \n"
                        "                     WITH N =      0\n"}}},
        {"both workspaces short", [](Call& c) { c.lwork = 73; c.liwork = 15; c.Size(); }, -12,
         {{0, kBanner + "   >>> REAL WORKSPACE IS INSUFFICIENT <<< \n"
                        "       WORKSPACE MUST BE AT LEAST       74 ELEMENTS LONG\n"},
          {0, kBanner + "   >>> INTEGER WORKSPACE IS INSUFFICIENT <<< \n"
                        "       WORKSPACE MUST BE AT LEAST     16 ELEMENTS LONG\n"}}},
        {"real workspace one short", [](Call& c) { c.lwork = 73; c.Size(); }, -11,
         {{0, kBanner + "   >>> REAL WORKSPACE IS INSUFFICIENT <<< \n"
                        "       WORKSPACE MUST BE AT LEAST       74 ELEMENTS LONG\n"}}},
        // Exactly long enough: the driver's own check is what stops the call.
        {"workspace exact", [](Call& c) { c.maxder = 0; }, -4, {{0, kMaxder}}},
        {"banded workspace uses mbnd(4)",
         [](Call& c) { c.mf = 23; c.mbnd[3] = 5; c.lwork = 32 * 2 + 2 + 2 * 2 * 5 - 1; c.Size(); }, -11,
         {{0, kBanner + "   >>> REAL WORKSPACE IS INSUFFICIENT <<< \n"
                        "       WORKSPACE MUST BE AT LEAST       86 ELEMENTS LONG\n"}}},
        {"negative rtol and atol", [](Call& c) { c.rtol[0] = -1e-6; c.atol[0] = -1.0; }, -4,
         {{0, kRtol}, {0, kAtol}, {0, kRtol}, {0, kRtol}}},
        {"vector atol negative", [](Call& c) { c.itol = 3; c.atol[1] = -1.0; }, -4, {{0, kAtol}}},
        {"no positive tolerance", [](Call& c) { c.rtol[0] = 0.0; c.atol[0] = 0.0; }, -4,
         {{0, kRtol}, {0, kRtol}}},
        {"relative to ymax with zero rtol", [](Call& c) { c.itol = 1; c.rtol[0] = 0.0; }, -4, {{0, kRtol}}},
        {"wrong direction", [](Call& c) { c.h0 = -1e-3; }, -4,
         {{0, "\n\n ILLEGAL INPUT.. (T0-TOUT)*H .GE. 0.\n\n"}}},
        {"method flag", [](Call& c) { c.mf = 25; }, -4,
         {{0, "\n\n ILLEGAL INPUT.. METHOD FLAG, MF, =     25\n         ALLOWED VALUES ARE 21 OR 22\n"}}},
        {"itol", [](Call& c) { c.itol = 6; }, -4,
         {{0, kRtol}, {0, kRtol}, {0, "\n\n ILLEGAL VALUE FOR ITOL\n\n"}}},
        {"maxder", [](Call& c) { c.maxder = 8; }, -4, {{0, kMaxder}}},
        {"index sum", [](Call& c) { c.iwork[0] = 1; }, -4, {{0, kIndex}}},
        {"negative index count", [](Call& c) { c.iwork[0] = 3; c.iwork[1] = -1; }, -4, {{0, kIndex}}},
        // The index message ends the checks at once: maxder is reported before it.
        {"index message last", [](Call& c) { c.maxder = 0; c.iwork[2] = 5; }, -4, {{0, kMaxder}, {0, kIndex}}},
        {"illegal idid", [](Call& c) { c.idid = 7; c.lout = 3; }, -4,
         {{3, "\n\n ILLEGAL INPUT.. IDID =    7\n\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Call for each case keeps the context and the messages of one case out of the next.
        Call call;
        c.change(call);
        EXPECT_EQ(call.Run(), c.idid);
        EXPECT_EQ(call.messages, c.messages);
        // A refused call must leave the solution and the time as they were passed in.
        EXPECT_EQ(call.y0[0], 1.0);
        EXPECT_EQ(call.t0, 0.0);
    }
}

TEST(MebdfiEntry, SplitsTheWorkspaceAndFindsTheRoundoff) {
    Call call;
    // A deliberately wrong value, to show that the entry overwrites it for a full matrix.
    call.mbnd[3] = 99;
    call.maxder = 0;  // stops in the driver, after the split
    call.Run();
    EXPECT_EQ(call.mbnd[3], 2);  // a full matrix has n columns
    const int n = 2;
    // The positions count from 1 and start after two leading elements and a first section of 12 n.
    // For n = 2 they are 27, 51, 55, 57, 59, 61, 63, 65, 67 and 71. The last section begins at 71
    // and its n * n = 4 elements end at 74, exactly the length of the workspace.
    const int expected[10] = {12 * n + 3, 24 * n + 3, 26 * n + 3, 27 * n + 3, 28 * n + 3,
                              29 * n + 3, 30 * n + 3, 31 * n + 3, 32 * n + 3, 32 * n + 3 + n * n};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(call.context.intState.SECTIONSTART[k], expected[k]);
    // 2^-53 is half the distance from 1 to the next larger double. Its square root, about 1.05e-8,
    // is stored as epsjac.
    EXPECT_EQ(call.work[0], std::ldexp(1.0, -53));
    EXPECT_EQ(call.context.epsjac, std::sqrt(std::ldexp(1.0, -53)));
    // nind1 0 stands for all n.
    EXPECT_EQ(call.iwork[0], 2);
}

// A driver state after steps: T = 10, H = 0.25, order 1, history of the line
// y = (1 + t, 2 - t) (first differences 0.25 and -0.25).
void SetAfterSteps(Call& call) {
    // With maxder = 0 the call fails in the driver, but only after the workspace has been split,
    // so the state below can be filled in by hand. The message from that failure is cleared so
    // that tests see only their own.
    call.maxder = 0;
    call.Run();  // the split only
    call.messages.clear();
    call.maxder = 7;
    MebdfiRealState& rs = call.context.realState;
    rs.T = 10.0;
    rs.H = 0.25;
    call.context.intState.START = 1;
    // The history starts at the third element of work and is stored by columns of n = 2: first the
    // values at T = 10, which are 1 + 10 and 2 - 10, then the first differences over one step of
    // 0.25.
    double* history = call.work.data() + 2;
    history[0] = 11.0;
    history[1] = -8.0;
    history[2] = 0.25;
    history[3] = -0.25;
}

TEST(MebdfiDriver, NewStepTooSmallIsRefusedOnUnitSix) {
    Call call;
    SetAfterSteps(call);
    call.idid = -1;
    call.h0 = -0.1;  // the comparison is signed
    EXPECT_EQ(call.Run(), -7);
    // The message arrives on unit 6 although lout is 0, unlike the texts of the input checks.
    EXPECT_EQ(call.messages, (Messages{{6, "\n\nSTEPSIZE IS TOO SMALL\n"}}));
}

TEST(MebdfiDriver, NewStepPastToutInterpolatesAndReports) {
    Call call;
    SetAfterSteps(call);
    call.idid = -1;
    call.h0 = 0.5;
    // T = 10 already lies past this point: (10 - 9.5) * 0.5 is positive, so the call interpolates
    // instead of stepping.
    call.tout = 9.5;
    EXPECT_EQ(call.Run(), -5);
    EXPECT_EQ(call.messages,
              (Messages{{0, "\n\n IDID = -1 ON INPUT WITH (T-TOUT)*H .GE. 0.\n"
                            " T =  0.10000000E+02   TOUT =  0.95000000E+01   H =  0.50000000E+00\n"
                            " INTERPOLATION WAS DONE AS ON NORMAL RETURN.\n"
                            " DESIRED PARAMETER CHANGES WERE NOT MADE.\n"}}));
    // Interpolated with the step size the history refers to; the new step
    // size is not taken, as the message says.
    EXPECT_EQ(call.t0, 9.5);
    EXPECT_EQ(call.h0, 0.25);
    EXPECT_EQ(call.context.realState.H, 0.25);
    // The offset is (9.5 - 10) / 0.25 = -2 steps, giving 11 - 2 * 0.25 = 10.5 and -8 + 2 * 0.25 =
    // -7.5. With the new step of 0.5 the first value would wrongly be 10.75.
    EXPECT_NEAR(call.y0[0], 10.5, 1e-14);
    EXPECT_NEAR(call.y0[1], -7.5, 1e-14);
}

TEST(MebdfiDriver, ContinuationPastToutInterpolatesWithoutAStep) {
    Call call;
    SetAfterSteps(call);
    // Both modes can use the same state because interpolation leaves T and the history alone. The
    // offset is -0.4 steps, so the first value is 11 - 0.4 * 0.25 = 10.9.
    for (int mode : {0, 3}) {
        call.idid = mode;
        call.tout = 9.9;
        EXPECT_EQ(call.Run(), 0);
        EXPECT_EQ(call.t0, 9.9);
        EXPECT_EQ(call.h0, 0.25);
        EXPECT_NEAR(call.y0[0], 10.9, 1e-14);
        EXPECT_TRUE(call.messages.empty());
    }
    // Backward integration interpolates the same way.
    call.context.realState.H = -0.25;
    // With a negative step the previous point lies at 10.25, so the differences change sign. At
    // 10.1 the offset is again -0.4 steps, and 11 + 0.4 * 0.25 = 11.1.
    call.work[4] = -0.25;
    call.work[5] = 0.25;
    call.idid = 0;
    call.tout = 10.1;
    EXPECT_EQ(call.Run(), 0);
    EXPECT_NEAR(call.y0[0], 11.1, 1e-14);
}

TEST(MebdfiState, SaveAndRestoreRoundTripTheRecords) {
    // The arrays below are declared with these sizes, so a field added to a state record means
    // changing both.
    EXPECT_EQ(GetMebdfiIntStateSize(), 35);
    EXPECT_EQ(GetMebdfiRealStateSize(), 30);
    EXPECT_EQ(GetMebdfiFlagStateSize(), 4);
    MebdfiContext context;
    int ints[35];
    double reals[30];
    int flags[4];
    // Within each array every element gets a different value, so a field stored at the wrong
    // position shows up. Element 10, for example, must arrive in KFLAG as 110.
    for (int k = 0; k < 35; ++k) ints[k] = 100 + k;
    for (int k = 0; k < 30; ++k) reals[k] = 0.5 + k;
    for (int k = 0; k < 4; ++k) flags[k] = -k;
    // The restore derives the coefficients from this element, so it needs a real order instead of
    // the filler 116.
    ints[16] = 3;  // the order
    RestoreMebdfiState(context, ints, reals, flags);
    // Every element lands in its field.
    EXPECT_EQ(context.intState.SECTIONSTART[0], 100);
    EXPECT_EQ(context.intState.KFLAG, 110);
    EXPECT_EQ(context.intState.ORDER, 3);
    EXPECT_EQ(context.intState.RENEWJAC, 134);
    EXPECT_EQ(context.realState.T, 0.5);
    EXPECT_EQ(context.realState.GAMMA, 24.5);
    EXPECT_EQ(context.realState.TQ[4], 29.5);
    EXPECT_EQ(context.flagState.HFLOORHIT, -3);
    // The coefficients follow the restored order.
    EXPECT_EQ(context.el[0], 0.54545454545455);
    EXPECT_EQ(context.el[3], 0.18181818181818);
    EXPECT_EQ(context.elst[0], 0.76142131979695);
    EXPECT_EQ(context.elPrevious, context.el[0]);

    int ints2[35];
    double reals2[30];
    int flags2[4];
    SaveMebdfiState(context, ints2, reals2, flags2);
    EXPECT_EQ(std::vector<int>(ints2, ints2 + 35), std::vector<int>(ints, ints + 35));
    EXPECT_EQ(std::vector<double>(reals2, reals2 + 30), std::vector<double>(reals, reals + 30));
    EXPECT_EQ(std::vector<int>(flags2, flags2 + 4), std::vector<int>(flags, flags + 4));

    // Zeroed arrays give the initial state back.
    int zeroInts[35] = {};
    double zeroReals[30] = {};
    int zeroFlags[4] = {};
    RestoreMebdfiState(context, zeroInts, zeroReals, zeroFlags);
    SaveMebdfiState(context, ints2, reals2, flags2);
    EXPECT_EQ(std::vector<int>(ints2, ints2 + 35), std::vector<int>(35, 0));
    EXPECT_EQ(std::vector<double>(reals2, reals2 + 30), std::vector<double>(30, 0.0));
}

TEST(FortranFormat, EditDescriptors) {
    struct Case {
        double value;
        const char* e16_8;
    };
    // The mantissa lies between 0.1 and 1, so the printed exponent is one above the usual
    // scientific one: 1e100 prints with +101. A three-digit exponent drops the letter E to keep
    // the width. Rounding can carry over, as 0.999999999 becomes 0.10000000E+01.
    const Case cases[] = {
        {1.0, "  0.10000000E+01"},
        {0.0, "  0.00000000E+00"},
        {-2.5e-3, " -0.25000000E-02"},
        {0.999999999, "  0.10000000E+01"},
        {123456789.0, "  0.12345679E+09"},
        {1e100, "  0.10000000+101"},
        {-1e-101, " -0.10000000-100"},
        {-1e-100, " -0.10000000E-99"},
        {1e-99, "  0.10000000E-98"},
    };
    for (const Case& c : cases) EXPECT_EQ(FortranE(c.value, 16, 8), c.e16_8) << c.value;
    EXPECT_EQ(FortranE(1.0, 8, 2), "0.10E+01");
    // A number that doesn't fit its width is replaced by stars: even without the leading zero,
    // -.10E+01 needs eight characters.
    EXPECT_EQ(FortranE(-1.0, 7, 2), "*******");
    EXPECT_EQ(FortranI(7, 5), "    7");
    EXPECT_EQ(FortranI(-1234, 5), "-1234");
    EXPECT_EQ(FortranI(123456, 5), "*****");

    FortranRecordWriter out;
    // The value 3 in width 2 brings its own blank, which adds to the two from X to make three. The
    // closing EmptyRecords first ends the record with B and then adds an empty one.
    out.EmptyRecords(1).A("A").X(2).I(3, 2).EndRecord().A("B").EmptyRecords(1);
    EXPECT_EQ(out.Text(), "\nA   3\nB\n\n");
}

// The reals of a message are written with a point in every locale.
TEST(FortranFormat, RealsUnderEveryLocale) {
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // The German locale writes a decimal comma, which would show up in the texts below if the
        // formatting followed the process locale.
        testing_support::ProcessLocale set(locale);
        // A locale that isn't installed is recorded as a test property and passed over, so its
        // absence doesn't fail the test.
        if (!set.active()) {
            RecordProperty("skipped", set.missing());
            continue;
        }
        SCOPED_TRACE(locale);
        FortranRecordWriter out;
        out.ListDirected(10.0).ListDirected(-0.25).ListDirected(1.5e20);
        EXPECT_EQ(out.Text(), "  10. -0.25  1.5E+20\n");
        EXPECT_EQ(FortranE(-2.5e-3, 16, 8), " -0.25000000E-02");
    }
}

}  // namespace
