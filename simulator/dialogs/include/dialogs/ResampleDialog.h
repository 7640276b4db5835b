// The resample dialog: the time range of the stored runs, whether an
// equidistant grid is made and with which sample time (or frequency or
// angular frequency, kept in step), and whether the result replaces the
// newest run or is added as a new one. OK checks the range and the sample
// time.
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CResampleDialog : public CDialog {
public:
    enum { IDD = 211 };
    static constexpr int kStart = 1459, kFinish = 1460, kFullRange = 1603, kResample = 1602;
    static constexpr int kSampleTimeLabel = 1400, kSampleTime = 1458, kFrequencyLabel = 1508, kFrequency = 1143;
    static constexpr int kOmegaLabel = 1794, kOmega = 1146, kReplaceRun = 1599, kAddRun = 1600, kHelp = 1023;
    // Two pi with pi in single precision, as the three sampling fields use it.
    static constexpr double kTwoPi = 6.2831854820251465;

    explicit CResampleDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The range of the stored runs and the one chosen; the grid's sample
    // time, frequency and angular frequency; whether a grid is made and
    // where the result goes (0 replaces the newest run, 1 adds a run).
    double lowestStart = 0.0, highestFinish = 100.0;
    double startTime = 0.0, finishTime = 100.0;
    double sampleTime = 0.01, frequency = 100.0, omega = 628.3185482025146;
    int resample = 1, dataOutput = 1;

protected:
    void OnKillFocusFrequency();
    void OnKillFocusSampleTime();
    void OnKillFocusOmega();
    void OnResample();
    void OnFullRange();
    void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    void FromSampleTime();
    void EnableSampling();
};
