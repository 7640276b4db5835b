// The stability figures that the linear-system analysis hands to the Bode
// halves, the Nichols and the Nyquist plot (gain, phase and stability
// margins, peak responses), and their drawing as black dots with labels
// placed where they overlap nothing drawn before.
#pragma once

#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "platform/dc.h"

class GraphPlot;

// The plain records, allocated singly and owned by the list holding them.
// Fields a plot leaves unset are never read by that plot.
struct gainMargin {
    double margin;
    double gain;
    double phase;
    double frequency;
};

struct phaseMargin {
    double margin;
    double phase;
    double gain;
    double real;
    double imaginary;
    double frequency;
};

struct stabilityMargin {
    double margin;
    double phase;
    double gain;
    double real;
    double imaginary;
    double frequency;
};

struct peakResponse {
    double peak;
    double phase;
    double frequency;
};

// The four lists, the label font and the dot-and-label drawing. Owned by
// the plot that shows the figures; no lock (callers hold the model's
// simulation lock).
class MarginMarks {
public:
    MarginMarks();
    ~MarginMarks();
    MarginMarks(const MarginMarks&) = delete;
    MarginMarks& operator=(const MarginMarks&) = delete;

    // Each appends one record; a record that cannot be stored is dropped.
    void AddGainMargin(double margin, double gain, double phase, double frequency);
    void AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary, double frequency);
    // Margin, then the third argument as the phase and the second as the gain.
    void AddStabilityMargin(double margin, double gain, double phase, double frequency);
    void AddStabilityPoint(double margin, double real, double imaginary, double frequency);
    void AddPeakResponse(double peak, double phase, double frequency);
    // Deletes every record of the four lists.
    void Clear();
    // Largest peak first (equal peaks keep no defined order).
    void SortPeakResponses();

    // Rebuilds the label font for the devices at scale 1.0.
    void PrepareFont(GraphPlot* plot, CDC* dc, CDC* referenceDC);
    CFont* GetFont() const { return font; }
    const LOGFONTW& GetFontDescription() const { return fontDescription; }

    MyArray<gainMargin*> gainMargins;
    MyArray<phaseMargin*> phaseMargins;
    MyArray<stabilityMargin*> stabilityMargins;
    MyArray<peakResponse*> peakResponses;

private:
    LOGFONTW fontDescription{};
    CFont* font = nullptr;  // owned; null until the first PrepareFont
};
