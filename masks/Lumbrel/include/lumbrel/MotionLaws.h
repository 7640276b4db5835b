// The fifteen motion laws of a region, in the catalogue's index order, and
// the catalogue that creates them by index and by run-time function name.
//
// Each law's shape is the law of the motion-law run-time library (so the
// preview and the simulation follow one formula); each class adds its
// display name, its run-time function name, its normalised coefficients and,
// for four laws, its parameters with their tests.
#pragma once

#include "caddel/MotionLaws.h"
#include "lumbrel/Wendrix.h"

namespace lumbrel {

class ProfileFlat : public Wendrix {
public:
    ProfileFlat() : Wendrix(L"Flat") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileFlat"); }
    // Either setter sets both levels: a flat region holds its level.
    void SetStartLevel(double level) override;
    void SetStopLevel(double level) override;
    // Two points: the start and the stop time, both at the start level.
    int AppendSamples(MyArray<double>* time, MyArray<double>* level, MyArray<double>* velocity,
                      MyArray<double>* acceleration) override;
};

class ProfileRamp : public Wendrix {
public:
    ProfileRamp() : Wendrix(L"Ramp") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileRamp"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileTrapezoidal : public Wendrix {
public:
    ProfileTrapezoidal() : Wendrix(L"Trapezoidal") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileTrapezoidal"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileGenevaMechanism : public Wendrix {
public:
    ProfileGenevaMechanism() : Wendrix(L"Geneva Mechanism") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileGenevaMechanism"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileSine : public Wendrix {
public:
    ProfileSine() : Wendrix(L"Sine") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileSine"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileCubic : public Wendrix {
public:
    ProfileCubic() : Wendrix(L"Cubic") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileCubic"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileCycloidal : public Wendrix {
public:
    ProfileCycloidal() : Wendrix(L"Cycloidal") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileCycloidal"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileStandardModifiedSine : public Wendrix {
public:
    ProfileStandardModifiedSine() : Wendrix(L"Standard Modified Sine") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileStandardModifiedSine"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileModifiedTrapezoidal : public Wendrix {
public:
    ProfileModifiedTrapezoidal() : Wendrix(L"Modified Trapezoidal") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileModifiedTrapezoidal"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfileModifiedSineWithConstantVelocity : public Wendrix {
public:
    ProfileModifiedSineWithConstantVelocity() : Wendrix(L"Modified Sine With Constant Velocity (MSC50)") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfileModifiedSineWithConstantVelocity"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

class ProfilePolynomial345 : public Wendrix {
public:
    ProfilePolynomial345() : Wendrix(L"3-4-5 Polynomial") {}
    void InitCoefficients(int parameterSet) override;
    int IsValid(int) override { return 1; }
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfilePolynomial345"); }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
};

// The parameter operations that the four laws with parameters share; each
// has one parameter set, number 0.
class ParameterizedLaw : public Wendrix {
public:
    int IsValid(int) override { return 1; }
    int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) override;
    void GetParameterSets(MyArray<MyString*>* names) override;
    void GetDllInputName(MyString* inputName, MyString* arraySize) override;
    void GetDllInputExpression(MyString* expression) override;

protected:
    explicit ParameterizedLaw(const wchar_t* lawName) : Wendrix(lawName) {}
    // The law's normalised position, velocity and acceleration at u.
    virtual caddel::Motion Evaluate(double u) const = 0;
    // The parameter set's name and the run-time input's name and stored
    // values, in the run-time order.
    virtual const wchar_t* ParameterSetName() const = 0;
    virtual const wchar_t* InputName() const = 0;
    virtual int InputValues(double values[2]) const = 0;
};

// Constant acceleration, constant velocity for the fraction CV of the time,
// constant deceleration; CV >= 1 leaves the region at its start level.
class ProfilePartialTrapezoidal : public ParameterizedLaw {
public:
    ProfilePartialTrapezoidal() : ParameterizedLaw(L"Partial Trapezoidal") {}
    void InitCoefficients(int parameterSet) override;
    // Tests the parameter first: answers 0 with its message when it fails.
    int ComputeDerived(int parameterSet, MyString* message) override;
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfilePartialTrapezoidal"); }
    void GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values, int raw) override;
    int CheckParameters(int parameterSet, MyString* message) override;
    int SetParameters(int parameterSet, MyArray<double>* values, MyString* message, int raw) override;
    double GetCV() const { return CV; }

protected:
    caddel::Motion Evaluate(double u) const override;
    const wchar_t* ParameterSetName() const override { return L"CV(%)"; }
    const wchar_t* InputName() const override { return L"dllInputPartialTrapezoidal"; }
    int InputValues(double values[2]) const override;

    double CV = 0.2;
};

// Jerk-limited seven phases: CV at constant velocity, CA in each phase of
// constant acceleration.
class ProfilePartialCubic : public ParameterizedLaw {
public:
    ProfilePartialCubic() : ParameterizedLaw(L"Partial Cubic") {}
    void InitCoefficients(int parameterSet) override;
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfilePartialCubic"); }
    void GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values, int raw) override;
    int CheckParameters(int parameterSet, MyString* message) override;
    int SetParameters(int parameterSet, MyArray<double>* values, MyString* message, int raw) override;
    double GetCV() const { return CV; }
    double GetCA() const { return CA; }

protected:
    caddel::Motion Evaluate(double u) const override;
    const wchar_t* ParameterSetName() const override { return L"CV(%) & CA(%)"; }
    const wchar_t* InputName() const override { return L"dllInputPartialCubic"; }
    int InputValues(double values[2]) const override;

    double CV = 0.2;
    double CA = 0.2;
};

// Modified sine with constant velocity: the acceleration rises as a quarter
// sine until alpha and falls as a quarter cosine until n.
class ProfileGeneralModifiedSineWithConstantVelocity : public ParameterizedLaw {
public:
    ProfileGeneralModifiedSineWithConstantVelocity()
        : ParameterizedLaw(L"General Modified Sine With Constant Velocity (MSC%)") {}
    void InitCoefficients(int parameterSet) override;
    void GetDllFunctionName(MyString* functionName) override {
        functionName->AssignWide(L"ProfileGeneralModifiedSineWithConstantVelocity");
    }
    void GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values, int raw) override;
    int CheckParameters(int parameterSet, MyString* message) override;
    int SetParameters(int parameterSet, MyArray<double>* values, MyString* message, int raw) override;
    double GetAlpha() const { return alpha; }
    double GetN() const { return n; }

protected:
    caddel::Motion Evaluate(double u) const override;
    const wchar_t* ParameterSetName() const override { return L"alpha(%) & n(%)"; }
    const wchar_t* InputName() const override { return L"dllInputGeneralModifiedSineWithConstantVelocity"; }
    int InputValues(double values[2]) const override;

    double n = 0.3;
    double alpha = 0.1;
};

// Odd polynomial of degree 9 about the middle with the jerk BB at both ends
// and BM at the middle.
class ProfilePolynomial13579 : public ParameterizedLaw {
public:
    ProfilePolynomial13579() : ParameterizedLaw(L"1-3-5-7-9 Polynomial") {}
    void InitCoefficients(int parameterSet) override;
    void GetDllFunctionName(MyString* functionName) override { functionName->AssignWide(L"ProfilePolynomial13579"); }
    void GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values, int raw) override;
    int SetParameters(int parameterSet, MyArray<double>* values, MyString* message, int raw) override;
    double GetBB() const { return BB; }
    double GetBM() const { return BM; }

protected:
    caddel::Motion Evaluate(double u) const override;
    const wchar_t* ParameterSetName() const override { return L"BB & BM"; }
    const wchar_t* InputName() const override { return L"dllInputPolynomial13579"; }
    int InputValues(double values[2]) const override;

    double BB = 0;
    double BM = 0;
};

// The catalogue in index order: 0 Flat, 1 Ramp, 2 Trapezoidal, 3 Partial
// Trapezoidal, 4 Geneva Mechanism, 5 Sine, 6 Cubic, 7 Partial Cubic,
// 8 Cycloidal, 9 Standard Modified Sine, 10 Modified Trapezoidal, 11 MSC50,
// 12 General MSC, 13 3-4-5 Polynomial, 14 1-3-5-7-9 Polynomial.
inline constexpr int kMotionLawCount = 15;
// The display name of a law; null outside the catalogue.
const wchar_t* GetMotionLawName(int index);
// The run-time function name of a law; null outside the catalogue.
const wchar_t* GetMotionLawFunctionName(int index);
// The index of a display name or a run-time function name; -1 for none.
int FindMotionLawByName(const wchar_t* name);
int FindMotionLawByFunctionName(const wchar_t* functionName);
// A new law of the index (the caller owns it); null outside the catalogue.
Wendrix* CreateMotionLaw(int index);

}  // namespace lumbrel
