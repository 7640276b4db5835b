// The stored contact settings of a body.
#include "bramwick/ContactSettings.h"

namespace bramwick {

bool ContactSettings::SetContactParameters(const MyMatrix& p) {
    if (p.GetElementCount() != 6) return false;
    const double* v = p.values;
    const double stored[6] = {v[0], v[1], v[2], v[3], v[3], v[4]};
    for (int k = 0; k < 6; ++k)
        contactParameters[k] = stored[k];
    return true;
}

bool ContactSettings::SetFrictionParameters(const MyMatrix& p) {
    if (p.GetElementCount() != 6) return false;
    for (int k = 0; k < 6; ++k)
        contactParameters[k] = p.values[k];
    return true;
}

bool ContactSettings::StoreSpringConstant(double value) {
    springConstant = value;
    return true;
}

bool ContactSettings::SetHuntCrosselyN(double n) {
    if (n > 2 || n < 0) return false;
    huntCrosselyN = n;
    return true;
}

bool ContactSettings::SetHuntCrosselyAlpha(double a) {
    if (a < 0) return false;
    huntCrosselyAlpha = a;
    return true;
}

bool ContactSettings::SetHuntCrosselyG(double g) {
    shearModulus = g * 1e-9;
    return true;
}

bool ContactSettings::SetMaterialKLambda(double k, double lambda) {
    return SetHuntCrosselyG(1.5 * (k - lambda));
}

bool ContactSettings::SetMaterialLambdaNu(double lambda, double nu) {
    return SetHuntCrosselyG(lambda * (1 - 2 * nu) / (2 * nu));
}

bool ContactSettings::SetMaterialENu(double e, double nu) {
    return SetHuntCrosselyG(e / (2 * (1 + nu)));
}

bool ContactSettings::SetMaterialKNu(double k, double nu) {
    return SetHuntCrosselyG(1.5 * k * (1 - 2 * nu) / (1 + nu));
}

bool ContactSettings::SetMaterialKE(double k, double e) {
    return SetHuntCrosselyG(3 * k * e / (9 * k - e));
}

} // namespace bramwick
