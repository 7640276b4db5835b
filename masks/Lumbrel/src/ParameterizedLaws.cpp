// The four laws with parameters: their coefficients (the mask libraries' law
// factors), parameter rows, tests and run-time input.

#include <cmath>
#include <cwchar>
#include <string>

#include "LawSampling.h"
#include "lumbrel/LumbrelMessages.h"
#include "lumbrel/MotionLaws.h"

namespace lumbrel {

namespace {

// Assigns the text of a message key.
void SetMessage(MyString* message, const wchar_t* key, const wchar_t* english) {
    if (message) message->AssignWide(LumbrelMessage(key, english).c_str());
}

// The same for a text whose "%%" stands for one "%".
void SetPercentMessage(MyString* message, const wchar_t* key, const wchar_t* english) {
    // These texts are written like printf formats but pass through no formatter here, so the
    // doubled signs are reduced by hand: "50%%" is shown as "50%".
    if (!message) return;
    message->AssignWide(LumbrelMessage(key, english).c_str());
    message->Replace(L"%%", L"%");
}

// The value of a percent parameter as the user sees it, and back.
double Shown(double fraction, int raw) { return raw ? fraction : fraction * 100; }
// With raw set, both directions leave the number alone. Without it, a stored 0.25 is shown as 25,
// and a typed 25 is stored as 0.25.
double Stored(double value, int raw) { return raw ? value : value / 100; }

// Either list may be null when the caller wants only the other. The name is a new string that the
// caller has to delete.
void AddRow(MyArray<MyString*>* rows, MyArray<double>* values, const wchar_t* name, double value) {
    if (rows) rows->Add(new MyString(name));
    if (values) values->Add(value);
}

// A null array counts as empty, so the count tests in SetParameters refuse it before any element
// is read.
int ValueCount(const MyArray<double>* values) { return values ? values->GetCount() : 0; }

}  // namespace

// ---- shared by the four laws

int ParameterizedLaw::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                              MyArray<double>* d2f) {
    // The lambda reads the parameters through this at each sample, so the curve follows their
    // current values, even when the coefficients haven't been computed again.
    return AppendLawSamples(count, u, f, df, d2f, [this](double x) { return Evaluate(x); });
}

// These laws have a single parameter set, so its index is 0, the one index for which
// GetParameterRows gives rows. The caller deletes the string.
void ParameterizedLaw::GetParameterSets(MyArray<MyString*>* names) {
    if (names) names->Add(new MyString(ParameterSetName()));
}

// The extra element is for the normalized time, which comes before the parameters: a law with one
// parameter gives "[2]", one with two gives "[3]". The size must stay in step with the list that
// GetDllInputExpression builds.
void ParameterizedLaw::GetDllInputName(MyString* inputName, MyString* arraySize) {
    // InputValues gets no size, so a law with more than two values would need a larger array both
    // here and in GetDllInputExpression.
    double values[2];
    const int count = InputValues(values);
    if (inputName) inputName->AssignWide(InputName());
    if (arraySize) arraySize->Format(L"[%d]", count + 1);
}

// Builds the run-time input as a list, time first. Partial Cubic with CV 0.5 and CA 0.2 gives
// "[normalizedRegionTime; 0.5; 0.2]". The numbers are the stored fractions, not the percents that
// the user sees.
void ParameterizedLaw::GetDllInputExpression(MyString* expression) {
    if (!expression) return;
    double values[2];
    const int count = InputValues(values);
    expression->AssignWide(L"[normalizedRegionTime");
    MyString number;
    for (int i = 0; i < count; ++i) {
        number.Format(L"; %.15lg", values[i]);
        expression->Append(number);
    }
    expression->AppendWide(L"]");
}

// ---- Partial Trapezoidal

void ProfilePartialTrapezoidal::InitCoefficients(int) { SetCoefficients(masks::PartialTrapezoidalFactors(CV)); }

// The test comes first, so that refused parameters don't reach the coefficients or the derived
// values, which then keep their earlier state.
int ProfilePartialTrapezoidal::ComputeDerived(int parameterSet, MyString* message) {
    if (!CheckParameters(parameterSet, message)) return 0;
    InitCoefficients(parameterSet);
    ComputeDerivedValues();
    return 1;
}

void ProfilePartialTrapezoidal::GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values,
                                                 int raw) {
    if (parameterSet != 0) return;
    AddRow(rows, values, L"CV(%)", Shown(CV, raw));
}

// Accepts 0 <= CV < 1. A CV of exactly 0 passes here, while Partial Cubic refuses it.
int ProfilePartialTrapezoidal::CheckParameters(int, MyString* message) {
    if (CV < 0) {
        SetMessage(message, L"CVLargerThan0", L"CV should be larger than 0%.");
        return 0;
    }
    if (CV >= 1) {
        SetMessage(message, L"CVSmallerThan100", L"CV should be smaller than 100%.");
        return 0;
    }
    return 1;
}

int ProfilePartialTrapezoidal::SetParameters(int parameterSet, MyArray<double>* values, MyString* message, int raw) {
    if (ValueCount(values) != 1) return 0;
    // CV is stored before it is tested, so a refused value stays in the object although the call
    // returns 0. The dialog's CopyOfRegion relies on this to copy parameters whether they are
    // valid or not.
    CV = Stored((*values)[0], raw);
    return ComputeDerived(parameterSet, message);
}

// Since SetParameters can leave a refused CV behind, sampling has to cope with one. The negated
// comparison also catches NaN, for which CV >= 1 would be false.
caddel::Motion ProfilePartialTrapezoidal::Evaluate(double u) const {
    // Without room for acceleration the region stays where it starts.
    if (!(CV < 1)) return caddel::kRest;
    return caddel::PartialTrapezoidal(u, CV);
}

// Returns how many values it wrote. GetDllInputName and GetDllInputExpression use that count and
// ignore the rest of the array.
int ProfilePartialTrapezoidal::InputValues(double values[2]) const {
    values[0] = CV;
    return 1;
}

// ---- Partial Cubic

void ProfilePartialCubic::InitCoefficients(int) { SetCoefficients(masks::PartialCubicFactors(CV, CA)); }

// The order of the rows is the order in which SetParameters reads its values. The dialog collects
// them row by row, so a swap in one place would exchange CV and CA.
void ProfilePartialCubic::GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values,
                                           int raw) {
    if (parameterSet != 0) return;
    AddRow(rows, values, L"CV(%)", Shown(CV, raw));
    AddRow(rows, values, L"CA(%)", Shown(CA, raw));
}

// Each value is first tested alone and then both together, so the combined messages appear only
// for values that are each between 0 and 1.
int ProfilePartialCubic::CheckParameters(int, MyString* message) {
    if (CV <= 0) {
        SetMessage(message, L"CVLargerThan0", L"CV should be larger than 0%.");
        return 0;
    }
    if (CV >= 1) {
        SetMessage(message, L"CVSmallerThan100", L"CV should be smaller than 100%.");
        return 0;
    }
    if (CA <= 0) {
        SetMessage(message, L"CALargerThan0", L"CA should be larger than 0%.");
        return 0;
    }
    if (CA >= 1) {
        SetMessage(message, L"CASmallerThan100", L"CA should be smaller than 100%.");
        return 0;
    }
    // This is CV + 2*CA < 1 solved for CA, so that the message can name the limit for the CV
    // given. With CV 0.4 and CA 0.35 the limit is 0.5 - 0.2 = 0.3, and the text says 30%.
    if (CA >= 0.5 - 0.5 * CV) {
        SetFormattedMessage(message, L"CASmallerThanFormat", L"CA should be smaller than %g%%\nCV+2*CA < 100%%.",
                            (0.5 - 0.5 * CV) * 100);
        return 0;
    }
    if (CV >= 1 - 2 * CA) {
        SetFormattedMessage(message, L"CVSmallerThanFormat", L"CV should be smaller than %g%%\nCV+2*CA < 100%%.",
                            (1 - 2 * CA) * 100);
        return 0;
    }
    return 1;
}

// Needs exactly two values, CV then CA. Typed values of 50 and 20 become 0.5 and 0.2 and pass, as
// CA stays below 0.25. Both are stored before the test, so a refused pair remains in the object
// while its coefficients stay as they were.
int ProfilePartialCubic::SetParameters(int parameterSet, MyArray<double>* values, MyString* message, int raw) {
    if (ValueCount(values) != 2) return 0;
    CV = Stored((*values)[0], raw);
    CA = Stored((*values)[1], raw);
    if (!CheckParameters(parameterSet, message)) return 0;
    ComputeDerived(parameterSet, message);
    return 1;
}

caddel::Motion ProfilePartialCubic::Evaluate(double u) const {
    return caddel::PartialCubic(u, CV, CA);
}

int ProfilePartialCubic::InputValues(double values[2]) const {
    values[0] = CV;
    values[1] = CA;
    return 2;
}

// ---- General Modified Sine With Constant Velocity

void ProfileGeneralModifiedSineWithConstantVelocity::InitCoefficients(int) {
    SetCoefficients(masks::GenModSineFactors(alpha, n));
}

void ProfileGeneralModifiedSineWithConstantVelocity::GetParameterRows(int parameterSet, MyArray<MyString*>* rows,
                                                                      MyArray<double>* values, int raw) {
    if (parameterSet != 0) return;
    AddRow(rows, values, L"alpha(%)", Shown(alpha, raw));
    AddRow(rows, values, L"n(%)", Shown(n, raw));
}

// Tests both ranges before comparing the two, so the last message means that each value is fine
// alone but their order is wrong, as with alpha 30% and n 20%. Equal values are refused too.
int ProfileGeneralModifiedSineWithConstantVelocity::CheckParameters(int, MyString* message) {
    if (alpha <= 0) {
        SetPercentMessage(message, L"AlphaLargerThan0", L"Alpha should be larger than 0%%.\n(0%% < alpha < n < 50%%).");
        return 0;
    }
    if (alpha >= 0.5) {
        SetPercentMessage(message, L"AlphaSmallerThan50",
                          L"Alpha should be smaller than 50%%.\n(0%% < alpha < n < 50%%).");
        return 0;
    }
    if (n <= 0) {
        SetPercentMessage(message, L"nLargerThan0", L"n should be larger than 0%%.\n(0%% < alpha < n < 50%%).");
        return 0;
    }
    if (n >= 0.5) {
        SetPercentMessage(message, L"nSmallerThan50", L"n should be smaller than 50%%.\n(0%% < alpha < n < 50%%).");
        return 0;
    }
    if (alpha >= n) {
        SetPercentMessage(message, L"AlphaSmallerThann", L"Alpha should be smaller than n.\n(0%% < alpha < n < 50%%).");
        return 0;
    }
    return 1;
}

int ProfileGeneralModifiedSineWithConstantVelocity::SetParameters(int parameterSet, MyArray<double>* values,
                                                                  MyString* message, int raw) {
    if (ValueCount(values) != 2) return 0;
    // As in the other laws, the values are stored before the test, and only accepted ones go on to
    // the coefficients.
    alpha = Stored((*values)[0], raw);
    n = Stored((*values)[1], raw);
    if (!CheckParameters(parameterSet, message)) return 0;
    InitCoefficients(parameterSet);
    ComputeDerivedValues();
    return 1;
}

caddel::Motion ProfileGeneralModifiedSineWithConstantVelocity::Evaluate(double u) const {
    return caddel::GeneralModifiedSineWithConstantVelocity(u, alpha, n);
}

// Alpha comes before n, as in the rows and in SetParameters.
int ProfileGeneralModifiedSineWithConstantVelocity::InputValues(double values[2]) const {
    values[0] = alpha;
    values[1] = n;
    return 2;
}

// ---- 1-3-5-7-9 Polynomial

void ProfilePolynomial13579::InitCoefficients(int) { SetCoefficients(masks::Polynomial13579Factors(BB, BM)); }

// BB and BM are plain numbers, not percents, so raw makes no difference and the row names carry no
// "(%)".
void ProfilePolynomial13579::GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values,
                                              int) {
    if (parameterSet != 0) return;
    AddRow(rows, values, L"BB", BB);
    AddRow(rows, values, L"BM", BM);
}

// No range is tested and the message is never filled: the call fails only for another set than 0
// or a count other than two. A failed call changes nothing, as the test comes before the values
// are stored.
int ProfilePolynomial13579::SetParameters(int parameterSet, MyArray<double>* values, MyString*, int) {
    if (parameterSet != 0 || ValueCount(values) != 2) return 0;
    BB = (*values)[0];
    BM = (*values)[1];
    InitCoefficients(parameterSet);
    ComputeDerivedValues();
    return 1;
}

caddel::Motion ProfilePolynomial13579::Evaluate(double u) const {
    return caddel::Polynomial13579(u, BB, BM);
}

int ProfilePolynomial13579::InputValues(double values[2]) const {
    values[0] = BB;
    values[1] = BM;
    return 2;
}

}  // namespace lumbrel
