// The motion laws as fragments of model-language text, shared by the profile
// generators: for each law its hidden declarations, its constant lines, the
// lines that lead a part's chain and its chain of tests on the normalised
// time u with the position, velocity and acceleration line of each branch.
//
// A chain with the tests T1 ... Tk and the branches B1 ... Bk+1 (the last
// taken when no test holds) is laid out from one tab of indentation:
//
//   <tab>if T1 then
//   <tab><tab>B1
//   <tab>else
//   <tab><tab>if T2 then
//   ...
//   <k+1 tabs>Bk+1
//   <k tabs>end;  ...  <tab>end;
//
// Every line ends with a single line feed; the texts are ASCII.
#pragma once

#include <span>

#include "foundation/MyString.h"

namespace masks {

// How a law's equations are laid out.
enum class LawTextForm {
    SeparateParts,  // one chain per output, each under its comment line
    CommonChain,    // one chain whose branches hold the lines of every output
    Ramp,           // a position line and a velocity chain, no acceleration
};

// The outputs a chain's branches write, in this order.
enum LawOutputs : unsigned {
    kLawPosition = 1,
    kLawVelocity = 2,
    kLawAcceleration = 4,
};

// The position, velocity and acceleration line of a branch (null: none).
struct LawBranch {
    const char* position = nullptr;
    const char* velocity = nullptr;
    const char* acceleration = nullptr;
};

// A test of a chain and the branch it chooses; the chain's last entry has
// no test: its branch is taken when no test holds.
struct LawTest {
    const char* test;
    LawBranch branch;
};

struct MotionLawText {
    LawTextForm form;
    std::span<const char* const> declarations;  // written with two leading spaces
    std::span<const char* const> constants;     // written with one tab
    LawBranch leading;                          // the line before each part's chain
    std::span<const LawTest> chain;
};

// The laws by code, as the motion-profile generator numbers them.
enum MotionLawCode : int {
    kRamp = 0,
    kTrapezoidal = 1,
    kPartialTrapezoidal = 2,
    kGenevaMechanism = 3,
    kSine = 4,
    kCubic = 5,
    kPartialCubic = 6,
    kCycloidal = 7,
    kModSine = 8,
    kModTrapezoidal = 9,
    kModSineConstVelocity = 10,
    kGenModSineConstVelocity = 11,
    k345Polynomial = 12,
    k13579Polynomial = 13,
};
inline constexpr int kMotionLawTextCount = 14;

// The laws' names in the generators' profile lists, by code.
inline constexpr const wchar_t* kLawListNames[kMotionLawTextCount] = {
    L"Ramp",
    L"Trapezoidal",
    L"Partial Trapezoidal",
    L"Geneva Mechanism",
    L"Sine",
    L"Cubic",
    L"Partial Cubic",
    L"Cycloidal",
    L"Standard Modified Sine",
    L"Modified Trapezoidal",
    L"Modified Sine with Constant Velocity (MSC50)",
    L"General Modified Sine with Constant Velcocity (MSC%)",
    L"3-4-5 Polynomial",
    L"1-3-5-7-9 Polynomial",
};

// The laws' names in the generators' summaries, where the two sine laws
// with constant velocity are worded apart from the lists.
inline constexpr const wchar_t* LawSummaryName(int code) {
    switch (code) {
        case kModSineConstVelocity: return L"Modified Sine Constant Velocity (MSC50)";
        case kGenModSineConstVelocity: return L"General Modified Sine With Constant Velocity (MSC%)";
        default: return code >= 0 && code < kMotionLawTextCount ? kLawListNames[code] : nullptr;
    }
}
// The law of a code; null outside the table.
const MotionLawText* MotionLawTextOf(int code);

// Appends the chain laid out from one tab; each branch holds the lines of
// the outputs named that it has.
void AppendLawChain(MyString& text, std::span<const LawTest> chain, unsigned outputs);

// Appends the indentation, the line and a line feed.
void AppendLawLine(MyString& text, const char* indent, const char* line);
// Appends a line of the generated texts made from a wide format with one
// "%.13lg" value and, where the format has a "%s" after it, the unit.
void AppendValueLine(MyString& text, const wchar_t* format, double value, const wchar_t* unit = L"");

}  // namespace masks
