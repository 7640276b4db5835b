// The state-space editor of a linear system model's selected subsystem:
// A, B, C and D as text (rows on lines or after ';', values between blanks,
// tabs or commas, one bracket allowed at each end), the discrete flag with
// its sample time and the dead time. Apply, OK and the time spins validate
// the texts and write the system into the model.
#pragma once

#include <memory>
#include <vector>

#include "foundation/MyMatrix.h"
#include "linear/LinearEditorDialog.h"

class VELTRA_EXPORT CABCDEditorDialog : public CLinearEditorDialog {
public:
    enum { IDD = 173 };
    static constexpr int kAEdit = 1385;
    static constexpr int kBEdit = 1386;
    static constexpr int kCEdit = 1387;
    static constexpr int kDEdit = 1388;
    static constexpr int kALabel = 1389;
    static constexpr int kBLabel = 1390;
    static constexpr int kCLabel = 1391;
    static constexpr int kDLabel = 1392;
    static constexpr int kApplyButton = 1393;

    explicit CABCDEditorDialog(LinearSystemModel* owner, CWnd* parent = nullptr);

    // Copies of the matrices (a null one becomes an empty 0 x 0 matrix) and
    // the time settings.
    void SetData(const MyMatrix* a, const MyMatrix* b, const MyMatrix* c, const MyMatrix* d, int readOnlyFlag,
                 int discreteFlag, double sampleTimeValue, double deadTimeValue);
    // 1 when the four texts give matrices of consistent sizes and the time
    // settings are valid; each failure shows its message.
    int Validate();
    void Apply();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The text conversions. ParseMatrix replaces the matrix by the text's
    // (an empty 0 x 0 one when it fails, with its message); false then.
    bool ParseMatrix(std::unique_ptr<MyMatrix>& matrix, const CString& text, const wchar_t* name);
    // The values of a row appended; their number, -1 when a token is no
    // number.
    static int ParseRow(const std::wstring& row, std::vector<double>& values);
    static bool IsBlankRow(const std::wstring& row);
    static CString FormatMatrix(const MyMatrix* matrix);
    void UpdateMatrixTexts();

    const MyMatrix* GetA() const { return a.get(); }
    const MyMatrix* GetB() const { return b.get(); }
    const MyMatrix* GetC() const { return c.get(); }
    const MyMatrix* GetD() const { return d.get(); }

    CString textA, textB, textC, textD;

protected:
    void AfterTimeSpin() override { Apply(); }
    const wchar_t* HelpTopic() const override {
        return L"Toolboxes/Frequency_Domain_Toolbox/Linear_System_Editor/Editor/State_Space_Models.htm";
    }
    DECLARE_MESSAGE_MAP()

private:
    // Apply's steps after the window and read-only tests; false when it
    // stopped before the system was set.
    bool ApplyValidated();

    std::unique_ptr<MyMatrix> a, b, c, d;
};
