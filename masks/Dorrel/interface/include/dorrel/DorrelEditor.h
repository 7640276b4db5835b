// The multilayer perceptron editor: a modeless dialog on the library's
// description, and the small modal dialog that names a new input or output.
// OK validates the settings, writes them and the name lists into the
// description and posts the ready message; Cancel and the close box change
// nothing. Runs on the host's UI thread.
#pragma once

#include <memory>
#include <string>

#include "dorrel/DorrelDescription.h"
#include "masks/MaskInterface.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace dorrel {

// Whether a name can be an input or output: not empty, not starting with a
// digit, without white space and without a double quote (which would not
// read back from the description block).
bool SignalNameValid(const std::wstring& name);

class CEnterNameDialog : public CDialog {
public:
    enum { IDD = 130 };
    static constexpr int kLabel = 1021, kName = 1022;

    // mode 1: an input, 0: an output.
    explicit CEnterNameDialog(int mode, CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int mode;
    std::wstring label;
    std::wstring name;
};

class CDorrelEditor : public CDialog {
public:
    enum { IDD = 129 };
    static constexpr int kNetworkName = 1000, kHiddenCount = 1001, kHiddenSpin = 1002, kMomentum = 1003,
                         kLearningRate = 1004, kUnipolar = 1005, kBipolar = 1006, kLinear = 1007,
                         kNonLinear = 1008, kFillScale = 1009, kConstant1 = 1010, kConstant2 = 1011,
                         kInputs = 1013, kAddInput = 1014, kDeleteInput = 1015, kOutputs = 1016,
                         kAddOutput = 1017, kDeleteOutput = 1018, kConstant1Label = 1023,
                         kConstant2Label = 1024, kFormula = 1025, kReadWeights = 1026, kWriteWeights = 1027,
                         kDiscrete = 1028;

    explicit CDorrelEditor(DorrelDescription* description, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void OnAddInput();
    void OnAddOutput();
    void OnDeleteInput();
    void OnDeleteOutput();
    void OnActivationChanged();
    DECLARE_MESSAGE_MAP()

private:
    void EnableScale();
    void AddName(int mode, CListBox& list);
    // Why a name may not join the inputs (mode 1) or the outputs (mode 0):
    // 0 it may, 1 it breaks the name rule, 2 the lists, an output's error
    // port, the submodel or the language hold it already.
    int NameRefusal(int mode, const std::wstring& name);
    void Error(const wchar_t* text);

    DorrelDescription* description;
    CListBox outputsList;
    CListBox inputsList;
    CSpinButtonCtrl hiddenSpin;
    int activationType = -1;
    double constant1 = 0.0;
    double constant2 = 0.0;
    int hiddenCount = 0;
    double fillScale = 0.0;
    double learningRate = 0.0;
    double momentum = 0.0;
    std::wstring networkName;
    int outputType = -1;
    int readWeights = 0;
    int writeWeights = 0;
    int discrete = 0;
};

// The editor as the mask interface's: made on the description, opened as a
// modeless window without a parent.
std::unique_ptr<masks::MaskEditor> MakeDorrelMaskEditor(DorrelDescription* description);

}  // namespace dorrel
