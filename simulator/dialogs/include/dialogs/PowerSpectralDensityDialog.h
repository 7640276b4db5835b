// The dynamic error budgeting dialog of a model: its input noises and
// outputs, the spectrum settings of the selected input noise, the Bode plot
// of the selected transfer, and on two tab controls the input and output
// spectra (PSD, CPS) and their sigma values. It edits the model's
// power-spectral-density analysis in place; the opener holds the model's
// simulation lock while it runs.
#pragma once

#include <string>
#include <vector>

#include "app/ThemeListCtrl.h"
#include "foundation/MyString.h"
#include "platform/ui.h"
#include "plot/MyPlotCtrl.h"

class CPowerSpectralDensityDialog;
class Model;
class PSDAnalysis;
class PlotManager;

// The plot controls' mouse callback: a still left click (down and up within
// 2 pixels) refreshes the dialog.
class PlotCtrlComForPowerSpectralDensity : public MyPlotCtrlComm {
public:
    void Bind(CPowerSpectralDensityDialog* value) { dialog = value; }
    int OnLButtonClick(UINT flags, int x, int y) override;
    int OnLButtonUp(UINT flags, int x, int y) override;

private:
    int downX = 0;
    int downY = 0;
    CPowerSpectralDensityDialog* dialog = nullptr;
};

class CPowerSpectralDensityDialog : public CDialog {
public:
    enum { IDD = 3013 };
    enum : int {
        kInputList = 1728,
        kOutputList = 1729,
        kAddInput = 1744,
        kAddOutput = 1745,
        kDeleteInput = 1746,
        kDeleteOutput = 1747,
        kSpecifyLabel = 3089,
        kSourceFile = 3080,
        kSourceFlat = 3081,
        kFileTime = 3082,
        kFileFrequency = 3083,
        kFileNameLabel = 3084,
        kFileName = 3085,
        kBrowse = 3031,
        kDistributionNormal = 3086,
        kDistributionFlat = 3088,
        kFlatValue = 3091,
        kFlatValueLabel = 3092,
        kFromFrequency = 3093,
        kFromFrequencyLabel = 3094,
        kToFrequency = 3095,
        kToFrequencyLabel = 3096,
        kUpdate = 3099,
        kInputsGroup = 3078,
        kOutputsGroup = 3079,
        kLinearSystemPlot = 5013,
        kShowAllOutputs = 3039,
        kClosedLoop = 3040,
        kInputTabs = 3097,
        kInputPSDPlot = 5011,
        kInputCPSPlot = 5016,
        kInputSigmas = 3109,
        kOutputTabs = 3098,
        kOutputPSDPlot = 5014,
        kOutputCPSPlot = 5017,
        kOutputSigmas = 3110,
        kHelpButton = 1023,
    };

    explicit CPowerSpectralDensityDialog(Model* model, CWnd* parent = nullptr);
    ~CPowerSpectralDensityDialog() override;

    // Refreshes lists, settings controls, views and spectra (-1: the lists'
    // selections).
    void UpdateDialog(int selectedInput = -1, int selectedOutput = -1);
    int IsUpdating() const { return updating; }
    PlotManager* GetPlotManager() const { return plotManager; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnAddInput();
    void OnDeleteInput();
    void OnAddOutput();
    void OnDeleteOutput();
    void OnSettingChanged();
    void OnShowAllOutputs();
    void OnUpdateButton();
    void OnBrowse();
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnTabChanged(NMHDR* header, LRESULT* result);
    void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    // The controls into the selected transfer's input.
    void StoreSettings();
    void SetUpPlots();
    void ComputeSpectra(std::vector<double>& inputSigmas, std::vector<double>& outputSigmas);
    void FillList(CThemeListCtrl& list, const std::vector<MyString>& texts);
    int SelectedRow(CThemeListCtrl& list) const;
    MyString RowText(CThemeListCtrl& list, int row) const;
    // Of the three views of a tab control, the page's is shown.
    void ShowPage(int page, const int views[3]);

    Model* model;
    PlotManager* plotManager = nullptr;  // owned
    PlotCtrlComForPowerSpectralDensity callbacks[5];
    int updating = 0;
    std::wstring lastProblem;
    // The transfer the settings controls were filled from.
    MyString shownInput;
    MyString shownOutput;

    CThemeListCtrl inputList;
    CThemeListCtrl outputList;
    CThemeListCtrl inputSigmaList;
    CThemeListCtrl outputSigmaList;
    MyPlotCtrl linearSystemPlot;
    MyPlotCtrl inputPSDPlot;
    MyPlotCtrl inputCPSPlot;
    MyPlotCtrl outputPSDPlot;
    MyPlotCtrl outputCPSPlot;
    CTabCtrl inputTabs;
    CTabCtrl outputTabs;

    // The values the controls exchange.
    std::wstring fileName;
    int distributionKind = 1;
    int source = 1;
    int fileKind = 1;
    int showAllOutputs = 1;
    int closedLoop = 1;
    double flatValue = 0.0;
    double fromFrequency = 0.0;
    double toFrequency = 0.0;
};
