// The sampling dialog of a linear system model: the sample time with which
// its systems are made discrete, typed as a time, a frequency in Hz or an
// angular frequency in rad/s (each field follows the others when it loses
// the focus), and the transformation method. Modal and topmost; OK refuses
// a sample time of 0 or less.
#pragma once

#include "linear/LinearSystem.h"
#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CSampleDialog : public CDialog {
public:
    enum { IDD = 212 };
    static constexpr int kMethodRadio1 = 1604;  // Tustin (Bilinear)
    static constexpr int kMethodRadio2 = 1605;  // Forward Euler
    static constexpr int kMethodRadio3 = 1606;  // Backward Difference
    static constexpr int kMethodRadio4 = 1607;  // Zero Order Hold, disabled
    static constexpr int kMethodGroup = 1608;
    static constexpr int kSampleTimeLabel = 1400;
    static constexpr int kSampleTimeEdit = 1458;
    static constexpr int kFrequencyLabel = 1508;
    static constexpr int kFrequencyEdit = 1143;
    static constexpr int kOmegaLabel = 1794;
    static constexpr int kOmegaEdit = 1146;
    static constexpr int kHelpButton = 1023;

    explicit CSampleDialog(CWnd* parent = nullptr);

    // Selects the radio button of a method; other values change nothing.
    void SetTransformMethod(c2dTransformMethod method);
    // The method of the selected button; Tustin for none.
    c2dTransformMethod GetTransformMethod() const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnFrequencyKillFocus();
    void OnSampleTimeKillFocus();
    void OnOmegaKillFocus();
    void OnHelp();

    double frequency = 10.0;  // Hz
    double sampleTime = 0.1;  // s
    int methodChoice = 0;     // radio button 0..3
    double omega = 62.831854820251465;  // rad/s

protected:
    DECLARE_MESSAGE_MAP()
};
