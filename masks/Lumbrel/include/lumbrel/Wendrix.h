// One region of a motion profile: its time interval and levels, the six
// normalised coefficients of its motion law and the values derived from them
// for the region information, its settings in XML and text form, its samples
// and the names by which the generated submodel calls the law at run time.
//
// 1e300 stands for an unbounded coefficient or derived value; a coefficient
// above 1e250 counts as unbounded. The coefficients and derived values stay 0
// until ComputeDerived runs (through GetSummary or SetParameters).
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "foundation/SettingsTable.h"
#include "masks/MotionLawFactors.h"

class XMLDocument;
class XMLSection;

namespace lumbrel {

inline constexpr double kUnbounded = 1e300;
inline constexpr double kUnboundedLimit = 1e250;
// The normalised samples that AppendSamples asks of a law.
inline constexpr int kSegmentSampleCount = 1000;

class Wendrix {
public:
    virtual ~Wendrix() = default;
    Wendrix(const Wendrix&) = delete;
    Wendrix& operator=(const Wendrix&) = delete;

    // Sets the six coefficients for a parameter set.
    virtual void InitCoefficients(int parameterSet);
    // The derived values from the coefficients as they stand; 1. A law sets
    // its coefficients first; one whose parameters it tests may answer 0
    // with the failure text in message (the derived values then unchanged).
    virtual int ComputeDerived(int parameterSet, MyString* message);
    virtual int IsValid(int) = 0;
    // Appends the six settings as "Name value" lines; 1.
    virtual int WriteSettingsText(MyString* text);
    // Accepts any text and changes nothing; 1.
    virtual int ReadSettingsText(MyString* text);
    // Appends the six settings as XML elements at the depth (read, not
    // changed); 1.
    virtual int WriteSettings(MyString* xml, int* depth);
    // Reads the six settings from the section's children; a missing or
    // non-numeric element leaves its field. 1.
    virtual int ReadSettings(XMLDocument* document, XMLSection* section);

    virtual const wchar_t* GetName() { return name.Text(); }
    virtual double GetStartTime() { return StartTime; }
    virtual void SetStartTime(double t) { StartTime = t; }
    virtual double GetStopTime() { return StopTime; }
    virtual void SetStopTime(double t) { StopTime = t; }
    virtual int GetStartTimeFromPrevious() { return StartTimeFromPrevious; }
    // Stores the flag; a set flag also takes the time as StartTime.
    virtual void SetStartTimeFromPrevious(int flag, double time);
    virtual double GetStartLevel() { return StartLevel; }
    virtual void SetStartLevel(double level) { StartLevel = level; }
    virtual double GetStopLevel() { return StopLevel; }
    virtual void SetStopLevel(double level) { StopLevel = level; }
    virtual void ShiftTime(double offset);
    virtual void ShiftLevel(double offset);
    virtual int GetStartLevelFromPrevious() { return StartLevelFromPrevious; }
    // Stores the flag; a set flag also takes the level as StartLevel.
    virtual void SetStartLevelFromPrevious(int flag, double level);

    // Appends kSegmentSampleCount samples of time and level (and velocity and
    // acceleration when those arrays are given) behind what the arrays hold;
    // each array grows at most once. The arrays need a grow step other than
    // 0. Answers 1.
    virtual int AppendSamples(MyArray<double>* time, MyArray<double>* level, MyArray<double>* velocity,
                              MyArray<double>* acceleration);
    // Appends count samples of the normalised law on u = i / count: u, f and,
    // when given, f' and f''. Answers 1. The base appends nothing.
    virtual int AppendNormalizedSamples(int count, MyArray<double>* u, MyArray<double>* f, MyArray<double>* df,
                                        MyArray<double>* d2f);

    // Appends the names of the law's parameter sets (new strings owned by the
    // array); none for a law without parameters.
    virtual void GetParameterSets(MyArray<MyString*>* names);
    // Appends the parameter names and values of a set: percent parameters in
    // percent unless raw is set.
    virtual void GetParameterRows(int parameterSet, MyArray<MyString*>* rows, MyArray<double>* values, int raw);
    virtual int CheckParameters(int parameterSet, MyString* message);
    // Stores the values (percent unless raw) and answers whether they are
    // valid; a law without parameters accepts only an empty array.
    virtual int SetParameters(int parameterSet, MyArray<double>* values, MyString* message, int raw);
    // The region information: labels and values, one row per line.
    virtual void GetSummary(int parameterSet, MyString* labels, MyString* values);
    // The run-time input's name and array size ("dllInput" and empty here).
    virtual void GetDllInputName(MyString* inputName, MyString* arraySize);
    // The name of the run-time law function.
    virtual void GetDllFunctionName(MyString* functionName) = 0;
    // The run-time input's value ("normalizedRegionTime" here).
    virtual void GetDllInputExpression(MyString* expression);

    // Sets the four values at once without any test.
    void SetRegion(double startTime, double stopTime, double startLevel, double stopLevel);

    // Read access to the coefficients and derived values.
    double GetPositionFactor() const { return positionFactor; }
    double GetVelocityFactor() const { return velocityFactor; }
    double GetAccelerationFactor() const { return accelerationFactor; }
    double GetJerkFactor() const { return jerkFactor; }
    double GetInitialJerkFactor() const { return initialJerkFactor; }
    double GetCrossoverJerkFactor() const { return crossoverJerkFactor; }
    double GetMaximumPosition() const { return maximumPosition; }
    double GetMaximumVelocity() const { return maximumVelocity; }
    double GetMaximumAcceleration() const { return maximumAcceleration; }
    double GetMaxJerk() const { return maxJerk; }
    double GetRiseTime() const { return riseTime; }
    double GetInitialJerk() const { return initialJerk; }
    double GetCrossoverJerk() const { return crossoverJerk; }

protected:
    explicit Wendrix(const wchar_t* lawName) : name(lawName) {}

    // The region's settings, declared once for the text form's "key value"
    // lines and the XML form's elements.
    static const SettingsTable<Wendrix>& RegionSettings();

    // The six coefficients at once.
    void SetCoefficients(double position, double velocity, double acceleration, double jerk, double initial,
                         double crossover);
    // The six coefficients of the mask libraries' law factors.
    void SetCoefficients(const masks::LawFactors& f);
    // The derived values from the coefficients as they stand.
    void ComputeDerivedValues();

    MyString name;
    double StartTime = 0;
    double StopTime = 1.0;
    int StartTimeFromPrevious = 1;
    double StartLevel = 0;
    double StopLevel = 0;
    int StartLevelFromPrevious = 1;
    double positionFactor = 0;
    double velocityFactor = 0;
    double accelerationFactor = 0;
    double jerkFactor = 0;
    double initialJerkFactor = 0;
    double crossoverJerkFactor = 0;
    double maximumPosition = 0;
    double maximumVelocity = 0;
    double maximumAcceleration = 0;
    double maxJerk = 0;
    double riseTime = 0;
    double initialJerk = 0;
    double crossoverJerk = 0;
};

// Copies the six common settings (times, levels and the two flags) of one
// segment into another through their XML form, as a region that changes its
// law keeps them.
void CopyCommonSettings(Wendrix* from, Wendrix* to);

}  // namespace lumbrel
