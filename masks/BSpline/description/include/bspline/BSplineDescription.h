// The mask's description of a B-spline network element: its name, order,
// learning settings and inputs with their regions. It travels with the
// element as a comment block at the very start of the implementation text:
//
//   /*
//   NetworkName	"BSplineNetwork"
//   NetworkOrder	1
//   LearningRate	0.1
//   ... one line per header setting (kHeaderRows) ...
//   InputNumber	1
//   InputName	"Input1"
//   RegionNumber	1
//   Lower	0
//   Upper	100
//   NumberOfSplines	10
//   RegionEnd
//   InputEnd
//   NetworkEnd
//   */
//
// Numbers with 13 significant digits in the C locale, names in UTF-8
// between double quotes. The reader takes the header lines in any order
// until a line of another keyword, then the inputs and regions in the order
// written; a value that does not read leaves its field, a block cut short
// leaves what it did not reach, and no value is checked (the network and the
// editor check them).
#pragma once

#include <iosfwd>
#include <string_view>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

namespace bspline {

struct CBSplineRegion {
    // Below 1 becomes 1.
    void SetNrOfSplines(int n) { splines = n < 1 ? 1 : n; }
    // A lower bound above the upper one drags the upper one along, and an
    // upper bound below the lower one the lower one.
    void SetLower(double x) {
        lower = x;
        if (x > upper) upper = x;
    }
    void SetUpper(double x) {
        upper = x;
        if (x < lower) lower = x;
    }

    int splines = 10;
    double lower = 0.0;
    double upper = 100.0;
};

class CBSplineInput {
public:
    CBSplineInput();
    explicit CBSplineInput(const wchar_t* name);  // with one region of 10 splines on [0, 100]
    CBSplineInput(const CBSplineInput& other);
    CBSplineInput& operator=(const CBSplineInput& other);
    ~CBSplineInput();

    // Appends a region; the input owns it.
    void AddRegion(CBSplineRegion* region);
    int GetNrOfRegions() const { return regions.GetCount(); }
    CBSplineRegion& GetRegion(int i) { return *regions[i]; }
    const CBSplineRegion& GetRegion(int i) const { return *regions[i]; }
    void DeleteRegions() { regions.DeleteAll(); }
    // The region's position; -1 when it is not one of this input's.
    int IndexOf(const CBSplineRegion* region) const;

    // The editor's operations on the regions, which keep them adjacent.
    // Appends a region after the last one, as wide as it (never below its
    // upper bound) with its number of splines; without regions one of 100
    // splines on [0, 100]. The new region's index, -1 when none was added.
    int AppendRegion();
    // A region between two others goes into its predecessor, which reaches
    // up to the successor; the first or the last one is removed.
    void DeleteRegion(CBSplineRegion* region);
    // Splits at the midpoint, each half with half the splines (at least 1);
    // the upper half goes right after the region. Its index, or -1.
    int SplitRegion(CBSplineRegion* region);
    // After the region's bounds changed: each following region starts where
    // its predecessor ends, each preceding one ends where its successor
    // starts (each region's bounds kept in order).
    void AlignRegions(CBSplineRegion* region);

    MyString name;

private:
    void CopyRegions(const CBSplineInput& other);
    MyArray<CBSplineRegion*> regions;  // owned
};

class CBSplineDescription {
public:
    // "BSplineNetwork", order 1, one input.
    CBSplineDescription();
    // Inputs named Input1, Input2 ... each with one region of 10 splines on
    // [0, 100].
    CBSplineDescription(const wchar_t* name, int order, int inputs);
    // Copies every field and the inputs with their regions.
    CBSplineDescription(const CBSplineDescription& other);
    CBSplineDescription& operator=(const CBSplineDescription& other);
    ~CBSplineDescription();

    // Appends an input; the description owns it.
    void AddInput(CBSplineInput* input);
    int GetNrOfInputs() const { return inputs.GetCount(); }
    CBSplineInput& GetInput(int i) { return *inputs[i]; }
    const CBSplineInput& GetInput(int i) const { return *inputs[i]; }
    void DeleteInputs() { inputs.DeleteAll(); }
    // Appends an input named "Input<count>" with one region of 10 splines on
    // [0, 100]; its index, -1 when none was added.
    int NewInput();
    // Deletes an input of this description.
    void DeleteInput(CBSplineInput* input);

    // The description block, lines ended by a line feed.
    void WriteDescription(std::ostream& out);
    // Reads the block at the start of a narrow (UTF-8) implementation text:
    // the inputs are replaced, and every header value found is taken.
    void ReadDescription(std::string_view text);

    MyString name;
    MyString typeText;
    MyString implementationText;
    int order = 1;
    double learningRate = 0.1;
    int onlineLearning = 1;
    int regularization = 0;
    double regularizationWidth = 0.0;
    int loadWeights = 0;
    int saveWeights = 0;
    int discrete = 0;
    int inputSelectLearn = 0;

private:
    void CopyFrom(const CBSplineDescription& other);
    MyArray<CBSplineInput*> inputs;  // owned
};

}  // namespace bspline
