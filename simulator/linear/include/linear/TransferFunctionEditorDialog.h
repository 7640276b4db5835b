// The transfer-function editor of a linear system model's selected
// subsystem: the numerator and denominator coefficients (highest power
// first) as text, the steady-state, root-locus and system gains that follow
// from them, and the time fields of the editors.
#pragma once

#include "foundation/MyArray.h"
#include "linear/LinearEditorDialog.h"

class VELTRA_EXPORT CTransferFunctionEditorDialog : public CLinearEditorDialog {
public:
    enum { IDD = 174 };
    static constexpr int kNumeratorEdit = 1394;
    static constexpr int kDenominatorEdit = 1395;
    static constexpr int kNumeratorLabel = 1398;
    static constexpr int kDenominatorLabel = 1399;
    static constexpr int kSteadyStateLabel = 1406;
    static constexpr int kSteadyStateGain = 1402;
    static constexpr int kRootLocusLabel = 1401;
    static constexpr int kRootLocusGain = 1403;
    static constexpr int kSystemGainLabel = 1404;
    static constexpr int kSystemGain = 1405;
    static constexpr int kApplyButton = 1391;

    explicit CTransferFunctionEditorDialog(LinearSystemModel* owner, CWnd* parent = nullptr);

    // Copies of the coefficient lists and the time settings.
    void SetData(const MyArray<double>& numeratorValues, const MyArray<double>& denominatorValues, int readOnlyFlag,
                 int discreteFlag, double sampleTimeValue, double deadTimeValue);
    // The texts parsed into the lists (leading zeros dropped); 1 when both
    // hold a value and the sample time fits, messages shown when asked.
    int Validate(int showMessages);
    // 1 when applied or nothing was to be applied, 0 when something failed.
    int Apply();
    // The texts and the three gains from the lists, written to the controls.
    void UpdateGains();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnApply();
    void OnCoefficientsFocus();

    const MyArray<double>& GetNumerator() const { return numerator; }
    const MyArray<double>& GetDenominator() const { return denominator; }

    CString numeratorText, denominatorText;
    CString rootLocusGainText, steadyStateGainText, systemGainText;

protected:
    void AfterTimeSpin() override { Apply(); }
    const wchar_t* HelpTopic() const override {
        return L"Toolboxes/Frequency_Domain_Toolbox/Linear_System_Editor/Editor/Transfer_Functions.htm";
    }
    DECLARE_MESSAGE_MAP()

private:
    MyArray<double> numerator;
    MyArray<double> denominator;
};
