// The frequency response dialog of a model: pairs of an input and an output
// probe, each with its linearisation and frequency-range settings, edited
// as working copies of the model's records and merged into them on OK
// (Cancel keeps the records). Probes added or deleted here change the
// model at once. The opener holds the model's simulation lock while the
// dialog runs.
#pragma once

#include <vector>

#include "app/ThemeListCtrl.h"
#include "foundation/MyString.h"
#include "platform/ui.h"

class LinearizationInfoObject;
class Model;

class CFreqResponseDialog : public CDialog {
public:
    enum { IDD = 248 };
    enum : int {
        kInputList = 1728,
        kOutputList = 1729,
        kAddResponse = 1730,
        kResponses = 1731,
        kDeleteResponse = 1733,
        kSymbolic = 1734,
        kNumeric = 1735,
        kAtStart = 1736,
        kUseAbsTol = 1738,
        kAbsTolLabel = 1739,
        kMinLabel = 1740,
        kLinearSystemEditor = 1741,
        kBodeResponse = 1742,
        kOutputGroup = 1743,
        kAddInputProbe = 1744,
        kAddOutputProbe = 1745,
        kDeleteInputProbe = 1746,
        kDeleteOutputProbe = 1747,
        kSelectedCombination = 1748,
        kMaxLabel = 1749,
        kAtCurrentTime = 1750,
        kAutoRange = 1796,
        kTypeGroup = 1797,
        kSettingsGroup = 1798,
        kHz = 1799,
        kRadPerSecond = 1800,
        kAbsTol = 1458,
        kRelTol = 1459,
        kMinFrequency = 1460,
        kMaxFrequency = 1461,
        kRelTolLabel = 1032,
        kSelectedLabel = 1989,
        kResponsesLabel = 1990,
        kRangeGroup = 1991,
        kClosedLoop = 3040,
        kHelpButton = 1023,
    };

    explicit CFreqResponseDialog(Model* model, CWnd* parent = nullptr);
    ~CFreqResponseDialog() override;

    int GetWorkingCopyCount() const { return static_cast<int>(workingCopies.size()); }
    int GetCurrentIndex() const { return currentIndex; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnAddFrequencyResponse();
    void OnDeleteResponse();
    void OnSettingChanged();
    void OnAddInputProbe();
    void OnAddOutputProbe();
    void OnDeleteInputProbe();
    void OnDeleteOutputProbe();
    void OnClickInputList(NMHDR* header, LRESULT* result);
    void OnClickOutputList(NMHDR* header, LRESULT* result);
    void OnProbeItemChanged(NMHDR* header, LRESULT* result);
    void OnHelpButton();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The line of a copy ("input -> output", "Input?" for a missing name),
    // appended; its index.
    int AddResponseLine(const LinearizationInfoObject& info);
    // Both probe lists anew from the model, selecting the wanted names (the
    // first item when none matches).
    void FillProbeLists(const MyString& wantedInput, const MyString& wantedOutput);
    void FillProbeList(CThemeListCtrl& list, int entryList, int image, const MyString& wanted);
    // The controls from the current copy, enabled as it asks.
    void RefreshControls();
    // The chosen pair of probes and the buttons that need one.
    void ShowProbeChoice();
    // The controls into the current copy; false when the dialog must not go
    // on (a value that does not read, a bad range).
    bool StoreCurrentResponse();
    void AddProbe(bool input);
    void DeleteProbe(bool input);
    void ClickProbeList(CThemeListCtrl& list, const NMHDR* header);
    MyString SelectedText(CThemeListCtrl& list) const;
    void FreeWorkingCopies();
    void Warn(const wchar_t* key, const wchar_t* english);

    Model* model;
    std::vector<LinearizationInfoObject*> workingCopies;  // owned, unregistered
    int currentIndex = -1;
    CThemeListCtrl inputList;
    CThemeListCtrl outputList;
    CListBox responses;
    CImageList images;
    HICON icon = nullptr;

    // The values the controls exchange.
    MyString selectedCombination;
    int typeIndex = 0;  // 0 symbolic, 1 numeric
    int timeIndex = 0;  // 0 at the start, 1 at the current time
    int closedLoop = 0;
    double absoluteTolerance = 0.0;
    double relativeTolerance = 0.001;
    int useAbsTolIfNecessary = 0;
    int outputIndex = 0;  // 0 linear system editor, 1 Bode response
    int autoRange = 1;
    int unitIndex = 1;  // 0 Hz, 1 rad/s
    double minFrequency = 0.1;
    double maxFrequency = 100000.0;
};
