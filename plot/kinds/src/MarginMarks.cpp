/*
 * Keeps heap-allocated records of gain, phase and stability margins and peak responses, together
 * with the font for their labels. The Add methods copy their arguments into a new record, which
 * the lists own until Clear or the destructor deletes it. Record pointers are therefore invalid
 * after Clear, and a font pointer after the next PrepareFont.
 */
#include "plot/MarginMarks.h"

#include <algorithm>
#include <cwchar>

#include "plot/GraphPlot.h"

namespace {

template <typename Record>
void AppendRecord(MyArray<Record*>& list, const Record& value) {
    Record* record = new Record(value);
    // A negative index means the list did not take the pointer, so the record is freed here.
    if (list.Add(record) < 0) delete record;
}

template <typename Record>
void DeleteAll(MyArray<Record*>& list) {
    for (int i = list.GetCount() - 1; i >= 0; --i) delete list[i];
    list.RemoveAll();
}

}  // namespace

MarginMarks::MarginMarks() {
    gainMargins.SetGrowBy(1);
    phaseMargins.SetGrowBy(1);
    stabilityMargins.SetGrowBy(1);
    peakResponses.SetGrowBy(1);
    fontDescription.lfHeight = 10;
    fontDescription.lfWeight = 400;
    fontDescription.lfQuality = 4;
    fontDescription.lfPitchAndFamily = 0x22;
    std::wcscpy(fontDescription.lfFaceName, L"Arial");
}

MarginMarks::~MarginMarks() {
    Clear();
    delete font;
}

void MarginMarks::AddGainMargin(double margin, double gain, double phase, double frequency) {
    AppendRecord(gainMargins, gainMargin{margin, gain, phase, frequency});
}

void MarginMarks::AddPhaseMargin(double margin, double phase, double gain, double real, double imaginary,
                                 double frequency) {
    AppendRecord(phaseMargins, phaseMargin{margin, phase, gain, real, imaginary, frequency});
}

void MarginMarks::AddStabilityMargin(double margin, double gain, double phase, double frequency) {
    // The record holds phase before gain, the reverse of the parameter order. Real and imaginary
    // stay 0 here, while AddStabilityPoint fills those two and leaves phase and gain 0.
    AppendRecord(stabilityMargins, stabilityMargin{margin, phase, gain, 0.0, 0.0, frequency});
}

void MarginMarks::AddStabilityPoint(double margin, double real, double imaginary, double frequency) {
    AppendRecord(stabilityMargins, stabilityMargin{margin, 0.0, 0.0, real, imaginary, frequency});
}

void MarginMarks::AddPeakResponse(double peak, double phase, double frequency) {
    AppendRecord(peakResponses, peakResponse{peak, phase, frequency});
}

void MarginMarks::Clear() {
    DeleteAll(gainMargins);
    DeleteAll(phaseMargins);
    DeleteAll(stabilityMargins);
    DeleteAll(peakResponses);
}

void MarginMarks::SortPeakResponses() {
    int n = peakResponses.GetCount();
    if (n < 2) return;
    peakResponse** first = &peakResponses[0];
    std::sort(first, first + n, [](const peakResponse* a, const peakResponse* b) { return a->peak > b->peak; });
}

void MarginMarks::PrepareFont(GraphPlot* plot, CDC* dc, CDC* referenceDC) {
    // The old font must not be selected into a device context at this point. With a null plot the
    // new CFont has no handle, which the drawing code tests with GetSafeHandle.
    delete font;
    font = new CFont();
    if (plot) plot->CreateScaledFont(dc, referenceDC, font, &fontDescription, 1.0, 0);
}
