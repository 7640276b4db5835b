// One axis of a graph plot: the range shown, linear or logarithmic scale,
// how the range follows the data (the scaling mode), the label, the stored
// range saved with the plot, and the zoom history.
//
// Positions handed to and returned by an axis are relative: 0 at the
// minimum, 1 at the maximum, in decades on a logarithmic axis. Operations
// that a logarithmic axis with a bound <= 0 or a zero span cannot do leave
// the axis unchanged (zoom requests still record the unchanged range, so
// the matching zoom out returns to it). No lock: callers hold the model's
// simulation lock.
#pragma once

#include <atomic>
#include <iosfwd>
#include <string>

#include "foundation/MyArray.h"
#include "foundation/MyString.h"

class XMLSection;
template <class Owner> class SettingsTable;

// One remembered range.
struct zoomStruct {
    double minimum;
    double maximum;
};

// Scaling modes, as the plot property page stores them.
enum AxisScaling {
    Manual = 0,        // only explicit bounds, zoom and pan change the range
    Post = 1,          // a fit sets a 1-2-5 range around the data
    Automatic = 2,     // as Post, but a fit only widens
    ClipToBounds = 3,  // a fit sets the exact data extent
};

class Axis {
public:
    // The largest bound a fit gives (a tenth of the largest double), so
    // that every span of two bounds is finite.
    static constexpr double kFitLimit = 1.7976931348623158e307;

    Axis();
    explicit Axis(const wchar_t* label);
    Axis(const Axis&) = delete;
    Axis& operator=(const Axis&) = delete;
    virtual ~Axis();

    double GetMinimum() const { return minimum; }
    double GetMaximum() const { return maximum; }
    // Clamped to +-1e300 (a non-finite minimum becomes -1e300, maximum
    // +1e300); the other bound moves to keep the minimal span. Empties the
    // stacks and stores the range.
    void SetMinimum(double value);
    void SetMaximum(double value);
    int GetLinear() const { return linear; }
    // A change resets the range (without restore) and forgets the data extent.
    void SetLinear(int value);
    // A count, over all axes, of what may give an axis a linear flag it did
    // not have: a new axis, a change of the flag, a copy and the readers.
    // While it stands still the axes of a plot keep the flags they had.
    static unsigned long long LinearChanges() { return linearChanges.load(std::memory_order_relaxed); }
    int GetScaling() const { return scaling; }
    void SetScaling(int value) { scaling = value; }
    int GetScalingMode() const { return scaling; }
    void SetScalingMode(int value) { scaling = value; }
    void SetRestoreRange(int value) { restoreRange = value; }
    int GetRestoreRange() const { return restoreRange; }
    const wchar_t* GetLabel() const { return label.GetString(); }
    void SetLabel(const wchar_t* text) { label.AssignWide(text); }
    double GetMinimalSpan() const { return minimalSpan; }
    void SetMinimalSpan(double value);
    void EnforceMinimalSpan();
    // With restore the stored range becomes the range; the stacks are emptied.
    void ResetRange(int restore);

    void ZoomTo(double from, double to);
    void ZoomIn(double at);
    void ZoomOut();
    void Pan(double fraction);
    void RememberRange();
    void DistributeToBand(double from, double to);
    void FitRange(double low, double high);
    void FitValue(double value);
    void Refit();
    // Appends the relative positions of the major ticks, one step beyond
    // each end included; 1.
    int GetTickPositions(MyArray<double>& out) const;
    void CopyFrom(const Axis& other, int withZoomStack);

    virtual void WriteText(std::ostream& out);
    virtual void ReadText(std::istream& in);
    // Whether the line can begin an axis's text: a key line of the axis.
    static bool StartsText(const std::string& line);
    virtual int WriteXML(MyString& out, int& depth);
    virtual int ReadXML(XMLSection* section);

    double GetStoredMinimum() const { return storedMinimum; }
    double GetStoredMaximum() const { return storedMaximum; }
    double GetDataMinimum() const { return dataMinimum; }
    double GetDataMaximum() const { return dataMaximum; }
    int GetDataValid() const { return dataValid; }
    void SetDataValid(int value) { dataValid = value; }
    int GetReplaceable() const { return replaceable; }
    int GetZoomDepth() const { return zoomStack.GetCount(); }
    int GetZoomOutDepth() const { return zoomOutStack.GetCount(); }

private:
    void SetRange(double low, double high) {
        minimum = low;
        maximum = high;
    }
    void StoreRange() {
        storedMinimum = minimum;
        storedMaximum = maximum;
    }
    void ClearStacks();
    // A push that cannot grow leaves the stack as it was.
    static void Push(MyArray<zoomStruct>& stack, double low, double high);
    static bool Pop(MyArray<zoomStruct>& stack, zoomStruct& out);
    // Zero span, or a logarithmic axis with a bound <= 0.
    bool CannotScale() const;
    // Keeps a zoomed range within the doubles: positive and finite on a
    // logarithmic axis, finite on a linear one.
    void KeepWithinDoubles(double& low, double& high) const;
    // The keys of both stored forms (AxisPersistence.cpp).
    static const SettingsTable<Axis>& Settings();
    // The value at a relative position.
    double ValueAt(double position) const;

    static void CountLinearChange() { linearChanges.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<unsigned long long> linearChanges{1};

    int linear = 1;
    double minimum = 0.0;
    double maximum = 10.0;
    double minimalSpan = 0.0;
    int restoreRange = 1;
    double dataMinimum = 0.0;
    double dataMaximum = 0.0;
    int dataValid = 0;
    MyArray<zoomStruct> zoomStack;     // newest at index 0
    MyArray<zoomStruct> zoomOutStack;  // newest at index 0
    double storedMinimum = 0.0;
    double storedMaximum = 10.0;
    int scaling = Post;
    int replaceable = 1;
    MyString label;
};
