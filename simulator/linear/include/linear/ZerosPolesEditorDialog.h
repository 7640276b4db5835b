// The zeros/poles editor of a linear system model's selected subsystem: the
// zeros and the poles on two tabs, one row per real root or conjugate pair,
// the selected root's real and imaginary part in two edits, the gain given
// as the system gain or the root-locus gain, and the time fields of the
// editors. Applying hands the roots to the model, which refuses complex
// roots without their conjugates; the gains are then read back.
#pragma once

#include "app/ThemeListCtrl.h"
#include "foundation/Geometry.h"
#include "foundation/MyArray.h"
#include "linear/LinearEditorDialog.h"

class VELTRA_EXPORT CZerosPolesEditorDialog : public CLinearEditorDialog {
public:
    enum { IDD = 172 };
    static constexpr int kTabs = 1369;
    static constexpr int kPolesList = 1370;
    static constexpr int kZerosList = 1371;
    static constexpr int kAddButton = 1372;
    static constexpr int kDeleteButton = 1373;
    static constexpr int kRealEdit = 1375;
    static constexpr int kImaginaryEdit = 1376;
    static constexpr int kPlusMinusLabel = 1377;
    static constexpr int kTimesILabel = 1378;
    static constexpr int kRealLabel = 1379;
    static constexpr int kImaginaryLabel = 1380;
    static constexpr int kSystemGainEdit = 1381;
    static constexpr int kRootLocusGainEdit = 1382;
    static constexpr int kApplyButton = 1391;
    static constexpr int kSystemGainRadio = 1419;
    static constexpr int kRootLocusGainRadio = 1420;
    static constexpr int kSystemGainSpin = 1472;
    static constexpr int kRootLocusGainSpin = 1473;
    static constexpr int kRealSpin = 1483;
    static constexpr int kImaginarySpin = 1484;

    explicit CZerosPolesEditorDialog(LinearSystemModel* owner, CWnd* parent = nullptr);
    ~CZerosPolesEditorDialog() override;

    // The roots (a conjugate pair as two neighbours, shown as one row), the
    // gains (the root-locus gain chosen) and the time settings.
    void SetData(const MyArray<Complex*>& zeroList, const MyArray<Complex*>& poleList, double systemGainValue,
                 double rootLocusGainValue, int readOnlyFlag, int discreteFlag, double sampleTimeValue,
                 double deadTimeValue);
    // The edits into the selected root; 1 or 0 (messages when asked).
    int StoreEdits(int showMessages);
    // The lists (rebuilt when asked) and the fields of the selected root; the
    // real part gets the focus unless the keys are moving through a list.
    void Refresh(int rebuild, bool focusRealEdit = true);
    // Every shown root with a pair as (re, +|im|), (re, -|im|); the gain
    // kind (1: the system gain is given) and the sample time to apply.
    void GetRoots(MyArray<Complex*>& zeroList, MyArray<Complex*>& poleList, double& gain, int& gainKind,
                  double& sampleTimeToApply) const;
    int Apply();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnApply() { Apply(); }
    void OnAdd();
    void OnDelete();
    void OnZerosClick(NMHDR* header, LRESULT* result);
    void OnPolesClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnTabChange(NMHDR* header, LRESULT* result);
    void OnGainChoice();
    void OnEditFocus();
    void OnRealSpin(NMHDR* header, LRESULT* result);
    void OnImaginarySpin(NMHDR* header, LRESULT* result);
    void OnGainSpin(NMHDR* header, LRESULT* result);
    void OnDiscreteClicked() override;

    const MyArray<Complex*>& GetZeros() const { return zeros; }
    const MyArray<Complex*>& GetPoles() const { return poles; }
    int GetSelectedRow() const { return selectedRow; }

    int currentTab = 0;  // 0 zeros, 1 poles
    double imaginaryPart = 0.0;
    double realPart = 0.0;
    double rootLocusGain = 1.0;
    int gainChoice = 1;  // 0 the system gain is given, 1 the root-locus gain
    double systemGain = 1.0;

protected:
    void AfterTimeSpin() override { Apply(); }
    const wchar_t* HelpTopic() const override {
        return L"Toolboxes/Frequency_Domain_Toolbox/Linear_System_Editor/Editor/Zeros_and_Poles.htm";
    }
    DECLARE_MESSAGE_MAP()

private:
    MyArray<Complex*>& CurrentRoots() { return currentTab == 0 ? zeros : poles; }
    CThemeListCtrl& CurrentList() { return currentTab == 0 ? zerosList : polesList; }
    void FillList(CThemeListCtrl& list, const MyArray<Complex*>& roots);
    // Renumbers the Number column of a list.
    void Renumber(CThemeListCtrl& list, const MyArray<Complex*>& roots);
    void ListClick(CThemeListCtrl& list, NMHDR* header);
    // A spin's step of the real or imaginary part, then the edits stored.
    void StepRootPart(NMHDR* header, double& part, CSpinButtonCtrl& spin);
    void WriteSystemGain();
    bool ReadSystemGain();

    MyArray<Complex*> zeros;  // owns its roots
    MyArray<Complex*> poles;  // owns its roots
    int selectedRow = -1;
    bool refillingLists = false;  // the lists' own selection while they are refilled
    CThemeListCtrl zerosList;
    CThemeListCtrl polesList;
    CTabCtrl tabs;
    CSpinButtonCtrl realSpin, imaginarySpin, systemGainSpin, rootLocusGainSpin;
};
