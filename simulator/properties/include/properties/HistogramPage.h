// The "Histogram" page of the plot properties sheet: the number of bars,
// the bar and frame colours and whether they become the defaults of new
// histograms. The sheet fills it from the histogram it edits and writes it
// back when the user applies.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"
#include "platform/propsheet.h"
#include "app/ColorButton.h"

class CPropertySheet;
class Histogram;

class VELTRA_EXPORT CHistogramPage : public CPropertyPage {
public:
    enum { IDD = 176 };
    enum Control {
        kBarsLabel = 1411,
        kBars = 1412,
        kBarsSpin = 1413,
        kColorGroup = 1261,
        kBarLabel = 1892,
        kBarColorButton = 1414,
        kBarSwatchFrame = 1416,
        kBarSwatch = 1415,
        kFrameLabel = 1040,
        kFrameColorButton = 1417,
        kFrameSwatchFrame = 1418,
        kFrameSwatch = 1419,
        kSetAsDefault = 1082,
        kHelpButton = 1124,
    };
    // The number of bars a histogram may have.
    static constexpr int kMinimumBars = 1;
    static constexpr int kMaximumBars = 100000;

    CHistogramPage();

    // The histogram's colours and number of bars into the page, and the
    // stored Set As Default choice ("DialogProps", "HistogramSetAsDefault").
    // Nothing with a null histogram.
    void SetHistogram(CPropertySheet* owner, Histogram* histogram);
    // Reads the controls, then (with a histogram) writes the colours and the
    // number of bars into it, stores the choice and, when it is ticked, the
    // histogram's settings as the defaults of new histograms.
    void ApplyToHistogram(Histogram* histogram);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnBarColor();
    void OnFrameColor();
    void OnHelp();

    CPropertySheet* m_owner = nullptr;  // not owned
    CColorButton m_frameColorButton;
    CColorButton m_barColorButton;
    CSpinButtonCtrl m_spin;
    int m_numberOfBars = 0;
    int m_setAsDefault = 1;

protected:
    DECLARE_MESSAGE_MAP()
};
