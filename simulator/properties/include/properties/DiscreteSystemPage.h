// The page of one discrete system in the run properties, and its advanced
// settings dialog.
//
// In standard mode the page edits the sampling interval, shown three ways
// (interval, frequency, angular frequency, linked with single-precision pi);
// in advanced mode the dialog edits the event source, start offset, fixed and
// random sample delays and the hold delay. Both bind the system's timing
// settings by their keys (DiscreteSystem::SettingRows). The page keeps the
// advanced values accepted in the dialog and writes them, with its own
// values, only when the run properties are confirmed.
#pragma once

#include <memory>
#include <string>

#include "platform/dc.h"
#include "platform/export.h"
#include "properties/SettingsPage.h"

class DiscreteSystem;

class VELTRA_EXPORT CAdvancedDiscreteSystem : public CSettingsDialog {
public:
    enum { IDD = 213 };
    static constexpr int kFixedDelay = 1459;
    static constexpr int kStartOffset = 1458;
    static constexpr int kUseVariableDelay = 1610;
    static constexpr int kDeviationLabel = 1620;
    static constexpr int kDeviation = 1463;
    static constexpr int kMaximumLabel = 1071;  // IDC_MAX_STATIC, as elsewhere
    static constexpr int kMaximum = 1461;
    static constexpr int kMeanLabel = 1075;  // IDC_MEAN_STATIC, as elsewhere
    static constexpr int kMean = 1462;
    static constexpr int kMinimumLabel = 1070;  // IDC_MIN_STATIC, as elsewhere
    static constexpr int kMinimum = 1460;
    static constexpr int kUniform = 1611;
    static constexpr int kGauss = 1612;
    static constexpr int kGlobalTime = 1613;
    static constexpr int kPreviousEvent = 1614;
    static constexpr int kError = 1615;
    static constexpr int kWarning = 1616;
    static constexpr int kNothing = 1617;
    static constexpr int kHoldDelay = 1464;
    static constexpr int kSampleTimeLabel = 1400;  // IDC_SAMPLE_TIME_STATIC, as elsewhere
    static constexpr int kSampleTime = 1713;
    static constexpr int kGlobalPicture = 1711;
    static constexpr int kPreviousPicture = 1712;
    static constexpr int kHelp = 1023;

    CAdvancedDiscreteSystem(CWnd* parent, DiscreteSystem* system);

    // Copies every value of another dialog object and stops loading from
    // the system.
    void CopyFrom(const CAdvancedDiscreteSystem& other);
    // The checks in order: the first that fails shows its message and
    // answers false.
    bool Check();
    // The values into the system (the sample time through its setter).
    void ApplyToSystem();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void UpdateEnabled() override;
    // A button of the enable and show rules: the values taken, the rules
    // applied, the values shown.
    void OnRuleClicked();

    DECLARE_MESSAGE_MAP()

private:
    DiscreteSystem* system; // not owned
    bool loadFromSystem = true;
    CBitmap globalPicture, previousPicture;
};

class VELTRA_EXPORT CDiscreteSystemPage : public CSettingsPage {
public:
    enum { IDD = 145 };
    static constexpr int kInterval = 1138;
    static constexpr int kFrequency = 1143;
    static constexpr int kName = 1145;
    static constexpr int kOmega = 1146;
    static constexpr int kStandard = 1715;
    static constexpr int kAdvanced = 1716;
    static constexpr int kTimingGroup = 1717;
    static constexpr int kIntervalLabel = 1718;
    static constexpr int kFrequencyLabel = 1508;
    static constexpr int kOmegaLabel = 1509;
    static constexpr int kAdvancedSettings = 1609;
    static constexpr int kHelp = 1023;

    CDiscreteSystemPage();
    ~CDiscreteSystemPage() override;

    // The system edited: its sample time, and the mode its delays ask for.
    void SetDiscreteSystem(DiscreteSystem* system);
    // The page into its system (called after the sheet was confirmed): the
    // sample time, and the accepted advanced values (advanced mode) or the
    // standard timing (standard mode).
    void ApplyToSystem();

    bool IsAdvanced() const { return GetValue(L"StandardMode") == 0.0; }
    CAdvancedDiscreteSystem* GetAdvancedSettings() const { return advanced.get(); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    void OnIntervalLeft();
    void OnFrequencyLeft();
    void OnOmegaLeft();
    void OnAdvancedSettings();

    DECLARE_MESSAGE_MAP()

private:
    // The other two values from the one given.
    void FromInterval();
    void FromFrequency();
    void FromOmega();

    DiscreteSystem* system = nullptr; // not owned
    std::unique_ptr<CAdvancedDiscreteSystem> advanced;
    std::wstring name;
};

// The timing values' link: pi in single precision.
constexpr double kSinglePrecisionTwoPi = 6.2831854820251465;
