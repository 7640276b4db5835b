// The page of the plot properties sheet for a pole-zero plot: the thickness
// of its pole and zero symbols (1 to 10), optionally kept as the default of
// new pole-zero plots.
#pragma once

#include "platform/controls.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class CPlotPropertiesSheet;
class PoleZeroPlot;

class VELTRA_EXPORT CPoleZeroPage : public CPropertyPage {
    DECLARE_DYNCREATE(CPoleZeroPage)
public:
    enum { IDD = 210 };
    static constexpr int kThicknessLabel = 1963;
    static constexpr int kThicknessEdit = 1458;
    static constexpr int kThicknessSpin = 1594;
    static constexpr int kSetDefaultCheck = 1082;

    CPoleZeroPage();

    // The plot's thickness and the profile's "set as default" choice
    // ("DialogProps", "PoleZeroSetAsDefault"); nothing without a plot.
    void Load(CPlotPropertiesSheet* owningSheet, PoleZeroPlot* plot);
    // The page's thickness into the plot, the choice into the profile and,
    // when it is set, the thickness as the pole-zero plots' default.
    void Save(PoleZeroPlot* plot);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CPlotPropertiesSheet* sheet = nullptr;  // not owned
    int thickness = 1;
    int setAsDefault = 1;

private:
    CSpinButtonCtrl thicknessSpin;
};
