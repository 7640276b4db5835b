// The step routine of the modified extended BDF solver. Until its stages are
// in place it takes no step and reports that the requested accuracy cannot be
// handled (kflag -2), leaving t and the history as they were.
#include "engine/Mebdfi.h"

int MebdfiStep(MebdfiContext&, double*, double*, double*, int*, int* kflag, int*, int*, int*,
               int*, int*, double*, double*, double*, double*, double*, int*, double*, double*,
               double*, double*, double*, double*, double*, double*, double*, double*, int*, int*,
               int*, int*, double*, double*, double*, int*, MebdfiJacobian, MebdfiResidual, int*,
               int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, double*, double*,
               double*, int*) {
    *kflag = -2;
    return 0;
}
