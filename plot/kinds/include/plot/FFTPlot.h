// The spectrum of logged signals. Curves are put into the plot as into a
// time plot (an X variable, normally time, and a signal); every
// recalculation transforms the newest run of each signal and shows, in the
// gain and phase halves inherited from the Bode plot, its amplitude and
// phase over frequency, its amplitude spectrum or its power spectral
// density. The results are logged variables of the plot manager named
// after the signal (S\fft_Bode, S\fft_phase, ...) and the frequencies
// after the time variable (X\frequency_fft_Bode, ...).
#pragma once

#include "foundation/MyArray.h"
#include "plot/BodePlot.h"

class CurveData;

class FFTPlot : public BodePlot {
public:
    // One spectrum peak: the result value, the phase at the same bin and the
    // bin's index in the result arrays.
    struct peakResponseStruct {
        double gain;
        double phase;
        int index;
    };

    explicit FFTPlot(PlotManager* manager);
    ~FFTPlot() override;

    // Rebuilds the spectra of the newest runs; 1 when the halves were filled.
    void RecalculateData() override;
    int Recalculate();
    // A spectrum is not drawn point by point while a run logs values.
    int DrawLastPoints(int, CDC*) override { return 1; }
    int WriteXML(MyString& out, int& depth) override;
    int ReadXML(XMLSection* section, double version) override;
    // The plot's own signal curves (not the gain half's).
    MyArray<Curve*>& GetCurves() override { return GraphPlot::GetCurves(); }
    Curve* GetFirstCurve() const override { return GraphPlot::GetFirstCurve(); }
    // Also remove the result curves derived from the signal(s).
    void RemoveCurve(int id) override;
    void RemoveAllCurves() override;

    int GetCompensateMeanValue() const { return compensateMeanValue; }
    void SetCompensateMeanValue(int value) { compensateMeanValue = value != 0; }
    int GetIntegrateResult() const { return integrateResult; }
    void SetIntegrateResult(int value) { integrateResult = value != 0; }
    int GetFrequencyType() const { return frequencyType; }
    void SetFrequencyType(int value);
    int GetAntiAliasWindow() const { return antiAliasWindow; }
    void SetAntiAliasWindow(int value);
    int GetFFTType() const { return fftType; }
    void SetFFTType(int value);
    int GetMethodAccurate() const { return methodAccurate; }
    void SetMethodAccurate(int value) { methodAccurate = value != 0; }
    int GetShowPeaks() const { return showPeaks; }
    void SetShowPeaks(int value) { showPeaks = value != 0; }
    int GetPairWiseSubtract() const { return pairWiseSubtract; }
    void SetPairWiseSubtract(int value) { pairWiseSubtract = value != 0; }
    int GetSampleType() const { return sampleType; }

    // The number of points transformed for a reference run of `count`
    // values: the largest power of two not above it.
    static int NumberOfPoints(int count);
    // Appends a peak for every strict local maximum.
    static void FindPeaks(const MyArray<double>& values, MyArray<peakResponseStruct*>& peaks);
    // Combines the half's curves pair by pair into transfer functions
    // (mode 1 gain, 0 phase); always 1.
    static int ApplyPairWiseTransferFunction(GraphPlot* half, int mode);
    // Deletes the half's curves whose variables all derive from the names.
    static void RemoveDerivedCurves(GraphPlot* half, const MyArray<MyString*>& names);

private:
    // The transform's keys of the XML form, after the Bode plot's.
    static const SettingsTable<FFTPlot>& XmlSettings();
    // 1 done, 0 failed, 2 skipped (a signal too short for the transform).
    int ComputeSignalSpectrum(Axis* labelSource, int position, int& gainCurve, GraphPlot* gainHalf, int& phaseCurve,
                              GraphPlot* phaseHalf, int n, CurveData* signal, const MyArray<double>& positions,
                              const MyArray<double>& frequencies, double dt, double span, int window, int type);
    // The id of the result curve for a variable name in a half: the curve
    // already showing it, else the one at the position (made when missing),
    // bound to the name and its Y axis labelled.
    static int ResultCurve(GraphPlot* half, int position, const MyString& name, const MyString& label);

    int sampleType = 1;
    bool logarithmicPhaseY = false;
    bool compensateMeanValue = true;
    bool integrateResult = false;
    int frequencyType = 0;
    int antiAliasWindow = 0;
    int fftType = 0;
    bool methodAccurate = false;
    bool showPeaks = false;
    bool pairWiseSubtract = false;
};
