// The eleven laws without parameters, their coefficients and the catalogue.

#include "lumbrel/MotionLaws.h"

#include <cwchar>

#include "LawSampling.h"

namespace lumbrel {

void ProfileFlat::InitCoefficients(int) { SetCoefficients(1, 0, 0, 0, 0, 0); }

void ProfileRamp::InitCoefficients(int) { SetCoefficients(1, 1, kUnbounded, kUnbounded, kUnbounded, 0); }

int ProfileRamp::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Ramp(x); });
}

void ProfileTrapezoidal::InitCoefficients(int) { SetCoefficients(1, 2, 4, kUnbounded, kUnbounded, kUnbounded); }

int ProfileTrapezoidal::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Trapezoidal(x); });
}

void ProfileGenevaMechanism::InitCoefficients(int) { SetCoefficients(1, 2.4142135623730985, 8.493265948123, kUnbounded, kUnbounded, -118.524); }

int ProfileGenevaMechanism::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::GenevaMechanism(x); });
}

void ProfileSine::InitCoefficients(int) { SetCoefficients(1, 1.5707963267948966, 4.934802200544679, kUnbounded, kUnbounded, -15.503138340149908); }

int ProfileSine::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Sine(x); });
}

void ProfileCubic::InitCoefficients(int) { SetCoefficients(1, 2, 8, 32, 32, -32); }

int ProfileCubic::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Cubic(x); });
}

void ProfileCycloidal::InitCoefficients(int) { SetCoefficients(1, 2, 6.283185307179586, 39.47841760435743, 39.47841760435743, -39.47841760435743); }

int ProfileCycloidal::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Cycloidal(x); });
}

void ProfileStandardModifiedSine::InitCoefficients(int) { SetCoefficients(1, 1.7596033859537705, 5.52795707054409, 69.46635728872427, 69.46635728872427, -23.15545242957476); }

int ProfileStandardModifiedSine::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::StandardModifiedSine(x); });
}

void ProfileModifiedTrapezoidal::InitCoefficients(int) { SetCoefficients(1, 2, 4.888123762813258, 61.425974812367315, 61.425974812367315, -61.425974812367315); }

int ProfileModifiedTrapezoidal::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::ModifiedTrapezoidal(x); });
}

void ProfileModifiedSineWithConstantVelocity::InitCoefficients(int) { SetCoefficients(1, 1.2557636781522392, 9.207492413480612, 173.55714314504664, 173.55714314504664, 0); }

int ProfileModifiedSineWithConstantVelocity::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::ModifiedSineWithConstantVelocity(x); });
}

void ProfilePolynomial345::InitCoefficients(int) { SetCoefficients(1, 1.875, 5.773502691896258, 60, 60, -30); }

int ProfilePolynomial345::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Polynomial345(x); });
}
void ProfileFlat::SetStartLevel(double level) {
    StartLevel = level;
    StopLevel = level;
}

void ProfileFlat::SetStopLevel(double level) {
    StartLevel = level;
    StopLevel = level;
}

int ProfileFlat::AppendSamples(MyArray<double>* time, MyArray<double>* level, MyArray<double>* velocity,
                               MyArray<double>* acceleration) {
    if (time) {
        time->Add(StartTime);
        time->Add(StopTime);
    }
    if (level) {
        level->Add(StartLevel);
        level->Add(StartLevel);
    }
    if (velocity) {
        velocity->Add(0.0);
        velocity->Add(0.0);
    }
    if (acceleration) {
        acceleration->Add(0.0);
        acceleration->Add(0.0);
    }
    return 1;
}

namespace {

struct CatalogueEntry {
    const wchar_t* name;
    const wchar_t* functionName;
    Wendrix* (*create)();
};

template <class Law>
Wendrix* Create() {
    return new Law();
}

const CatalogueEntry kCatalogue[kMotionLawCount] = {
    {L"Flat", L"ProfileFlat", &Create<ProfileFlat>},
    {L"Ramp", L"ProfileRamp", &Create<ProfileRamp>},
    {L"Trapezoidal", L"ProfileTrapezoidal", &Create<ProfileTrapezoidal>},
    {L"Partial Trapezoidal", L"ProfilePartialTrapezoidal", &Create<ProfilePartialTrapezoidal>},
    {L"Geneva Mechanism", L"ProfileGenevaMechanism", &Create<ProfileGenevaMechanism>},
    {L"Sine", L"ProfileSine", &Create<ProfileSine>},
    {L"Cubic", L"ProfileCubic", &Create<ProfileCubic>},
    {L"Partial Cubic", L"ProfilePartialCubic", &Create<ProfilePartialCubic>},
    {L"Cycloidal", L"ProfileCycloidal", &Create<ProfileCycloidal>},
    {L"Standard Modified Sine", L"ProfileStandardModifiedSine", &Create<ProfileStandardModifiedSine>},
    {L"Modified Trapezoidal", L"ProfileModifiedTrapezoidal", &Create<ProfileModifiedTrapezoidal>},
    {L"Modified Sine With Constant Velocity (MSC50)", L"ProfileModifiedSineWithConstantVelocity",
     &Create<ProfileModifiedSineWithConstantVelocity>},
    {L"General Modified Sine With Constant Velocity (MSC%)", L"ProfileGeneralModifiedSineWithConstantVelocity",
     &Create<ProfileGeneralModifiedSineWithConstantVelocity>},
    {L"3-4-5 Polynomial", L"ProfilePolynomial345", &Create<ProfilePolynomial345>},
    {L"1-3-5-7-9 Polynomial", L"ProfilePolynomial13579", &Create<ProfilePolynomial13579>},
};

bool InCatalogue(int index) { return index >= 0 && index < kMotionLawCount; }

}  // namespace

const wchar_t* GetMotionLawName(int index) { return InCatalogue(index) ? kCatalogue[index].name : nullptr; }

const wchar_t* GetMotionLawFunctionName(int index) {
    return InCatalogue(index) ? kCatalogue[index].functionName : nullptr;
}

int FindMotionLawByName(const wchar_t* name) {
    if (!name) return -1;
    for (int i = 0; i < kMotionLawCount; ++i) {
        if (std::wcscmp(kCatalogue[i].name, name) == 0) return i;
    }
    return -1;
}

int FindMotionLawByFunctionName(const wchar_t* functionName) {
    if (!functionName) return -1;
    for (int i = 0; i < kMotionLawCount; ++i) {
        if (std::wcscmp(kCatalogue[i].functionName, functionName) == 0) return i;
    }
    return -1;
}

Wendrix* CreateMotionLaw(int index) { return InCatalogue(index) ? kCatalogue[index].create() : nullptr; }

}  // namespace lumbrel
