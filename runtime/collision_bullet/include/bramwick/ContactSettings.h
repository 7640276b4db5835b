// The contact settings that a body of either collision library stores: six
// contact parameters, the Hunt-Crossley exponent and damping, the shear
// modulus, a flag and a spring constant, with the checks of their setters.
#pragma once

#include "foundation/MyMatrix.h"

namespace bramwick {

class ContactSettings {
public:
    // Six values: stores p0, p1, p2, p3, p3, p4 (the sixth value is not
    // stored). Callers rely on this form: one sliding coefficient serves
    // both tangents, as in the four-value friction form, and the fifth value
    // is the normal damping. False unless p holds exactly six elements.
    bool SetContactParameters(const MyMatrix& p);
    // Six values stored as given; false unless p holds exactly six.
    bool SetFrictionParameters(const MyMatrix& p);
    bool StoreSpringConstant(double value);
    // 0 <= n <= 2, else false and n is kept.
    bool SetHuntCrosselyN(double n);
    // a >= 0, else false and a is kept.
    bool SetHuntCrosselyAlpha(double a);
    // The shear modulus G in GPa from the given pairs of moduli in Pa.
    bool SetHuntCrosselyG(double g);
    bool SetMaterialKLambda(double k, double lambda);
    bool SetMaterialLambdaNu(double lambda, double nu);
    bool SetMaterialENu(double e, double nu);
    bool SetMaterialKNu(double k, double nu);
    bool SetMaterialKE(double k, double e);

    const double* ContactParameters() const { return contactParameters; }
    double GetHuntCrosselyN() const { return huntCrosselyN; }
    double GetHuntCrosselyAlpha() const { return huntCrosselyAlpha; }
    double GetShearModulus() const { return shearModulus; }

protected:
    double contactParameters[6] = {0, 0, 0, 0, 0, 0};
    double huntCrosselyN = 1.2;
    double huntCrosselyAlpha = 0.1;
    double shearModulus = 0.1; // GPa
    bool flag = false;
    double springConstant = 100000;
};

} // namespace bramwick
