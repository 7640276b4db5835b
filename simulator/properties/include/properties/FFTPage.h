// The FFT settings page of the plot properties sheet: the options with
// which an FFT plot computes and draws its spectra. The page edits its
// values only; the sheet stores them into the plot (ApplyToPlot) on OK.
#pragma once

#include "platform/export.h"
#include "platform/propsheet.h"

class CPlotPropertiesSheet;
class FFTPlot;

class VELTRA_EXPORT CFFTPage : public CPropertyPage {
public:
    enum { IDD = 11022 };
    enum Control {
        kMethodGroup = 1057,
        kHelpButton = 1124,
        kCompensateMean = 1469,
        kIntegrateResult = 1471,
        kPairWise = 1472,
        kFrequencyGroup = 1508,
        kHertz = 1509,
        kRadPerSec = 1510,
        kWindowList = 1549,
        kOutputGroup = 1743,
        kAmplitudeAndPhase = 1800,
        kFrequencySpectrum = 1801,
        kPowerSpectralDensity = 1802,
        kAccurate = 1803,
        kPlotGroup = 1930,
        kFilterGroup = 1931,
        kWindowLabel = 1932,
        kShowPeaks = 3032,
    };

    CFFTPage();

    // The plot's settings into the page's values: flags as 0 or 1, the
    // indexes as they are.
    void SetPlot(CPlotPropertiesSheet* sheet, FFTPlot* plot);
    // The page's values into the plot: a flag is on only when exactly 1.
    void ApplyToPlot(FFTPlot* plot);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnHelp();

    CPlotPropertiesSheet* m_sheet = nullptr;  // not owned
    int m_pairWise = 0;
    int m_showPeaks = 0;
    int m_frequency = 0;
    int m_compensateMean = 0;
    int m_integrate = 0;
    int m_window = 0;
    int m_accurate = 0;
    int m_output = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
