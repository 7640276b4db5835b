// Formula coefficients and error constants of the modified extended BDF
// solver. The coefficients are the decimal literals of the published method,
// not exact fractions.
#include <algorithm>

#include "engine/MebdfiRoutines.h"

namespace {

// el(1), el(3), el(4), ... for orders 1 .. 7.
const double kEl[7][7] = {
    {1.0},
    {0.66666666666667, 0.33333333333333},
    {0.54545454545455, 0.45454545454545, 0.18181818181818},
    {0.48, 0.52, 0.28, 0.12},
    {0.43795620437956, 0.562043795620436, 0.343065693430656, 0.197080291970802,
     0.0875912408759123},
    {0.40816326530612, 0.591836734693874, 0.387755102040813, 0.251700680272107,
     0.149659863945577, 0.0680272108843534},
    {0.385674931129476, 0.614325068870521, 0.421487603305783, 0.29292929292929,
     0.196510560146923, 0.119375573921028, 0.055096418732782},
};

// elst(1), elst(3), elst(4), ... for orders 1 .. 7.
const double kElst[7][8] = {
    {1.5, -0.5},
    {0.95652173913043, 0.21739130434782, -0.17391304347826},
    {0.76142131979695, 0.32994923857868, 0.086294416243654, -0.091370558375634},
    {0.65733706517393, 0.40023990403838, 0.15793682526989, 0.044382247101159, -0.057576969212315},
    {0.59119243917152, 0.44902473356122, 0.2137542730746, 0.0904216100274815, 0.026409276761177,
     -0.040217172732757},
    {0.54475876041119, 0.48525549636077, 0.25789750131312, 0.131337385258, 0.057677396763462,
     0.017258197643881, -0.030014256771967},
    {0.50999746293734, 0.51345839935281, 0.29364346131937, 0.16664672120553, 0.088013735242353,
     0.039571794884069, 0.012039080338722, -0.023455862290154},
};

// The error constants c(0 .. 8); tq(k) of order q is c(q - 2 + k).
const double kErrorConstant[9] = {1.0, 2.0, 4.5, 7.333, 10.42, 13.7, 17.15, 20.74, 24.46};

}  // namespace

int MebdfiSetCoefficients(int* q, double* el, double* elst, double* tq, int* ncoefset,
                          int* maxOrderUsed) {
    *maxOrderUsed = std::max(*maxOrderUsed, *q);
    *ncoefset = *ncoefset + 1;
    const bool known = *q >= 1 && *q <= 7;
    const int order = known ? *q : 1;
    el[0] = kEl[order - 1][0];
    for (int j = 1; j < order; ++j) el[j + 1] = kEl[order - 1][j];
    elst[0] = kElst[order - 1][0];
    for (int j = 1; j <= order; ++j) elst[j + 1] = kElst[order - 1][j];
    // An order outside 1 .. 7 keeps the error constants it had.
    if (!known) return 0;
    tq[0] = kErrorConstant[order - 1];
    tq[1] = kErrorConstant[order];
    tq[2] = kErrorConstant[order + 1];
    tq[3] = 0.5 * tq[1] / order;
    if (order != 1) tq[4] = kErrorConstant[order - 2];
    return 0;
}

int MebdfiErrorBounds(int* n, double* tq, double* edn, double* e, double* eup, double* bnd,
                      double* eddn) {
    const double nu = static_cast<double>(*n);
    *edn = tq[0] * tq[0] * nu;
    *e = tq[1] * tq[1] * nu;
    *eup = tq[2] * tq[2] * nu;
    *bnd = tq[3] * tq[3] * nu * 0.5;
    *eddn = tq[4] * tq[4] * nu;
    return 0;
}
