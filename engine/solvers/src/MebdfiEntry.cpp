// The entry of the modified extended BDF solver: first-call checks, the split
// of the workspace, and the copies of the solver state in and out.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "engine/FortranFormat.h"
#include "engine/Mebdfi.h"
#include "engine/MebdfiRoutines.h"

extern "C" {
// LAPACK: machine parameters.
double dlamch_(const char* cmach, size_t cmachLength);
}

// SaveMebdfiState and RestoreMebdfiState copy these structs bytewise to and from plain arrays, so
// a size that differs from its constant must stop the build.
static_assert(std::is_standard_layout_v<MebdfiIntState> &&
              sizeof(MebdfiIntState) == kMebdfiIntStateSize * sizeof(int));
static_assert(std::is_standard_layout_v<MebdfiRealState> &&
              sizeof(MebdfiRealState) == kMebdfiRealStateSize * sizeof(double));
static_assert(std::is_standard_layout_v<MebdfiFlagState> &&
              sizeof(MebdfiFlagState) == kMebdfiFlagStateSize * sizeof(int));

void MebdfiWrite(MebdfiContext& context, int unit, const std::string& text) {
    // Without a sink the text goes to stderr, whatever the unit.
    if (context.sink) {
        context.sink(unit, text);
    } else {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

namespace {

// The entry's messages: two empty lines, the banner, an empty line, then
// the two lines of the condition.
void WriteEntryError(MebdfiContext& context, int unit, const std::string& what,
                     const std::string& detail) {
    FortranRecordWriter out;
    out.EmptyRecords(2)
        .A(" ***** ERROR ***** INTEGRATION HALTED IN DRIVER")
        .EmptyRecords(1)
        .A(what)
        .EndRecord()
        .A(detail);
    MebdfiWrite(context, unit, out.Text());
}

}  // namespace

// On a first call (idid 1) this lays out the workspace and checks its length; later calls go
// straight to the driver with the stored layout. The history, counters and pivots live in work and
// iwork, so the caller has to pass the same contents again on a continuation.
int Mebdfi(MebdfiContext& context, int* n, double* t0, double* h0, double* y0, double* yprime,
           double* tout, double* tend, int* mf, int* idid, int* lout, int* lwork, double* work,
           int* liwork, int* iwork, int* mbnd, int* maxder, int* itol, double* rtol, double* atol,
           double* rpar, int* ipar, MebdfiJacobian jacobian, MebdfiResidual residual, int* ierr) {
    int* start = context.intState.SECTIONSTART;
    if (*idid == 1) {
        const int nn = *n;
        if (nn < 1) {
            WriteEntryError(context, *lout, "   >>> ILLEGAL VALUE FOR NUMBER OF EQUATIONS <<< ",
                            "                     WITH N = " + FortranI(nn, 6));
            *idid = -4;
            return 0;
        }
        // A full matrix needs nn columns, and a sparse one takes no room in work. For mf 23 and
        // above the caller's own mbnd[3] is used.
        if (*mf < 23) mbnd[3] = context.sparse ? 0 : nn;
        const int columns = mbnd[3];
        // The starts count from 1 and follow two leading scalars and 12 * n entries for y. For n =
        // 3 with a full matrix they run 39, 75, 81, 84 and so on up to 99 for the first matrix and
        // 108 for its copy.
        start[0] = 12 * nn + 3;
        start[1] = 24 * nn + 3;
        start[2] = 26 * nn + 3;
        start[3] = 27 * nn + 3;
        start[4] = 28 * nn + 3;
        start[5] = 29 * nn + 3;
        start[6] = 30 * nn + 3;
        start[7] = 31 * nn + 3;
        start[8] = 32 * nn + 3;
        start[9] = 32 * nn + 3 + nn * columns;
        work[0] = dlamch_("E", 1);
        // The square root of the machine precision, about 1e-8 in double precision.
        context.epsjac = std::sqrt(work[0]);
        // Last start plus one matrix, less one because starts count from 1: for n = 3 and a full
        // matrix 108 + 9 - 1 = 116.
        const long required = static_cast<long>(start[9]) + static_cast<long>(nn) * columns - 1;
        if (*lwork < required) {
            *idid = -11;
            WriteEntryError(context, *lout, "   >>> REAL WORKSPACE IS INSUFFICIENT <<< ",
                            "       WORKSPACE MUST BE AT LEAST " + FortranI(required, 8) +
                                " ELEMENTS LONG");
        }
        // The pivots take n entries after the first 14. Both lengths are checked before returning,
        // so when both are short both messages appear and idid ends as -12.
        if (*liwork < nn + 14) {
            *idid = -12;
            WriteEntryError(context, *lout, "   >>> INTEGER WORKSPACE IS INSUFFICIENT <<< ",
                            "       WORKSPACE MUST BE AT LEAST " + FortranI(nn + 14, 6) +
                                " ELEMENTS LONG");
        }
        if (*idid < 0) return 0;
    }
    // Turns a 1-based start into a pointer: a start of 39 gives work + 38.
    auto section = [&](int k) { return work + start[k - 1] - 1; };
    // The leading iwork entries are handed over in place: three index counts, the order, the
    // counters and last the step limit, so the caller reads the statistics there after the call.
    MebdfiDriver(context, n, t0, h0, y0, yprime, tout, tend, mf, idid, lout, work + 2, section(1),
                 section(2), section(3), section(4), section(5), section(6), section(7), section(8),
                 section(9), section(10), iwork + 14, mbnd, iwork, iwork + 1, iwork + 2, maxder,
                 itol, rtol, atol, rpar, ipar, jacobian, residual, iwork + 3, iwork + 4, iwork + 5,
                 iwork + 6, iwork + 7, iwork + 8, iwork + 9, iwork + 10, iwork + 11, iwork + 12,
                 iwork + 13, work, work + 1, &context.epsjac, ierr);
    return 0;
}

int GetMebdfiIntStateSize() { return kMebdfiIntStateSize; }
int GetMebdfiRealStateSize() { return kMebdfiRealStateSize; }
int GetMebdfiFlagStateSize() { return kMebdfiFlagStateSize; }

void SaveMebdfiState(const MebdfiContext& context, int intState[35], double realState[30],
                     int flagState[4]) {
    // Only the three state structs are saved. The history arrays in work are not part of them and
    // have to be kept by the caller alongside.
    std::memcpy(intState, &context.intState, sizeof context.intState);
    std::memcpy(realState, &context.realState, sizeof context.realState);
    std::memcpy(flagState, &context.flagState, sizeof context.flagState);
}

void RestoreMebdfiState(MebdfiContext& context, const int intState[35], const double realState[30],
                        const int flagState[4]) {
    std::memcpy(&context.intState, intState, sizeof context.intState);
    std::memcpy(&context.realState, realState, sizeof context.realState);
    std::memcpy(&context.flagState, flagState, sizeof context.flagState);
    // The coefficient tables belong to the restored order: reload them, so a
    // set-back across an order change steps with its own coefficients. The
    // setting is not counted, and the error constants stay as restored.
    int order = context.intState.ORDER;
    // A state without a valid order has no tables to load, so the present ones stay.
    if (order >= 1 && order <= 7) {
        double tq[5];
        int count = 0;
        int highest = 0;
        MebdfiSetCoefficients(&order, context.el, context.elst, tq, &count, &highest);
        context.elPrevious = context.el[0];
    }
}
