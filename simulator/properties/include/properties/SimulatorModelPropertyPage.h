// The "Simulator" page of the model properties: how a run starts with the
// model's variables (set to NaN, set to zero, or kept: the model property
// "VazOviProps"/"ClearVarsAtStart") and whether the simulator calculates
// the hold instructions while a run initialises. Written only when the
// sheet is confirmed.
#pragma once

#include "foundation/MyString.h"
#include "platform/export.h"
#include "platform/propsheet.h"

class Model;

class VELTRA_EXPORT CSimulatorModelPropertyPage : public CPropertyPage {
public:
    enum { IDD = 267 };
    enum Control {
        kHelp = 1023,
        kInitialize = 1365,
        kHold = 1366,
        kRestoreDefault = 1515,
        kZero = 1825,
        kNaN = 1826,
        kOnLabel = 1827,
    };

    CSimulatorModelPropertyPage();

    // The model edited (not owned); the page's title from the language.
    void SetModel(Model* edited);
    const MyString& GetTitle() const { return title; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void OnInitializeCheck();
    void OnRestoreDefault();
    void OnHelp();
    DECLARE_MESSAGE_MAP()

private:
    // The fill radios and their label are enabled exactly while the
    // variables are initialised.
    void UpdateEnabled();

    Model* model = nullptr;  // not owned
    MyString title;
    int initialize = 1;
    int hold = 1;
    int fill = 1;  // 0 zero, 1 NaN
};
