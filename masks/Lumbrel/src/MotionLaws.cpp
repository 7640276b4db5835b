// The eleven laws without parameters, their coefficients (the mask libraries'
// law factors) and the catalogue.

#include "lumbrel/MotionLaws.h"

#include <cwchar>

#include "LawSampling.h"

namespace lumbrel {

// Flat is the one law in this file with its coefficients written out; the others take theirs from
// masks::FixedLawFactors. The parameter set number is ignored here, as in the other fixed laws.
void ProfileFlat::InitCoefficients(int) { SetCoefficients(1, 0, 0, 0, 0, 0); }

// FixedLawFactors returns a pointer that is dereferenced at once, so the id passed must be one it
// has an entry for. The same holds for the other fixed laws below.
void ProfileRamp::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kRamp)); }

// The pattern of all the fixed laws: the lambda gives the motion at one normalized position x, and
// AppendLawSamples does the stepping and fills the arrays. The function called here and the id in
// InitCoefficients must belong to the same law. Nothing checks that they match, and a mix would
// give samples of one curve and coefficients of another.
int ProfileRamp::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Ramp(x); });
}

void ProfileTrapezoidal::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kTrapezoidal)); }

int ProfileTrapezoidal::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Trapezoidal(x); });
}

void ProfileGenevaMechanism::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kGenevaMechanism)); }

int ProfileGenevaMechanism::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::GenevaMechanism(x); });
}

void ProfileSine::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kSine)); }

int ProfileSine::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Sine(x); });
}

void ProfileCubic::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kCubic)); }

int ProfileCubic::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Cubic(x); });
}

void ProfileCycloidal::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kCycloidal)); }

int ProfileCycloidal::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Cycloidal(x); });
}

void ProfileStandardModifiedSine::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kModSine)); }

int ProfileStandardModifiedSine::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::StandardModifiedSine(x); });
}

void ProfileModifiedTrapezoidal::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kModTrapezoidal)); }

int ProfileModifiedTrapezoidal::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::ModifiedTrapezoidal(x); });
}

void ProfileModifiedSineWithConstantVelocity::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::kModSineConstVelocity)); }

int ProfileModifiedSineWithConstantVelocity::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::ModifiedSineWithConstantVelocity(x); });
}

void ProfilePolynomial345::InitCoefficients(int) { SetCoefficients(*masks::FixedLawFactors(masks::k345Polynomial)); }

int ProfilePolynomial345::AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                MyArray<double>* d2f) {
    return AppendLawSamples(count, u, f, df, d2f, [](double x) { return caddel::Polynomial345(x); });
}
// Both setters of Flat write both levels, so the two can't differ and the last call wins:
// SetStartLevel(3) followed by SetStopLevel(5) leaves both at 5.
void ProfileFlat::SetStartLevel(double level) {
    StartLevel = level;
    StopLevel = level;
}

void ProfileFlat::SetStopLevel(double level) {
    StartLevel = level;
    StopLevel = level;
}

// A constant level needs just its two end points, so Flat appends these itself and does no
// normalized sampling. With times 0 and 2 and level 5 it adds 0, 2 to time, 5, 5 to level and 0, 0
// to the derivatives. Each array that is passed grows by the same two entries, which keeps row k
// the same sample in all of them; WriteTableFile reads them by that index. A null array is
// skipped.
int ProfileFlat::AppendSamples(MyArray<double>* time, MyArray<double>* level, MyArray<double>* velocity,
                               MyArray<double>* acceleration) {
    if (time) {
        time->Add(StartTime);
        time->Add(StopTime);
    }
    if (level) {
        level->Add(StartLevel);
        // StartLevel serves for the end point too, which is right only as long as the setters keep
        // the two levels equal.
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

// One law of the catalogue: two texts it can be found by and the function that makes a new segment
// of it.
struct CatalogueEntry {
    const wchar_t* name;
    const wchar_t* functionName;
    Wendrix* (*create)();
};

// Gives each law a plain function of one common type, so that its address fits in the table. The
// law is made with its default constructor, and the caller owns the object.
template <class Law>
Wendrix* Create() {
    return new Law();
}

// An entry's position is its law's index, and the dialog's combo box texts and pictures in
// ProfilePropsDialog.cpp use the same numbering. Moving an entry here alone would make the dialog
// create another law than the one picked. The array has a fixed size, so a list that is too short
// still compiles, but leaves null names that the searches below would pass to wcscmp.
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

// Refuses the -1 that the searches return for an unknown name, so their result can go straight
// into the functions below.
bool InCatalogue(int index) { return index >= 0 && index < kMotionLawCount; }

}  // namespace

const wchar_t* GetMotionLawName(int index) { return InCatalogue(index) ? kCatalogue[index].name : nullptr; }

const wchar_t* GetMotionLawFunctionName(int index) {
    return InCatalogue(index) ? kCatalogue[index].functionName : nullptr;
}

// The match is exact, case included: "Ramp" gives 1, but "ramp" gives -1. The dialog has its own
// search for names in any case.
int FindMotionLawByName(const wchar_t* name) {
    if (!name) return -1;
    for (int i = 0; i < kMotionLawCount; ++i) {
        if (std::wcscmp(kCatalogue[i].name, name) == 0) return i;
    }
    return -1;
}

// Searches the second text of the entries, again with case: "ProfileRamp" gives 1, while "Ramp" is
// found only by the search above.
int FindMotionLawByFunctionName(const wchar_t* functionName) {
    if (!functionName) return -1;
    for (int i = 0; i < kMotionLawCount; ++i) {
        if (std::wcscmp(kCatalogue[i].functionName, functionName) == 0) return i;
    }
    return -1;
}

// Returns a new object that the caller must delete or hand over, or null for an index outside the
// catalogue.
Wendrix* CreateMotionLaw(int index) { return InCatalogue(index) ? kCatalogue[index].create() : nullptr; }

}  // namespace lumbrel
