// The B-spline network editor: a modeless dialog on a working copy of the
// library's description. The user names the network, sets its order and
// learning settings, adds and deletes inputs (one tab each) and divides each
// input's range into regions. OK checks the names, copies the edited
// description back and posts the ready message; Cancel and the close box
// keep the description and post nothing. Runs on the host's UI thread.
#pragma once

#include <memory>
#include <string>

#include "bspline/BSplineDescription.h"
#include "masks/MaskInterface.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/listctrl.h"

namespace bspline {

class CBSplineEditor : public CDialog {
public:
    enum { IDD = 129 };
    static constexpr int kInputsTab = 1000, kAddInput = 1001, kDeleteInput = 1002, kInputName = 1003,
                         kRegionList = 1004, kLower = 1005, kUpper = 1006, kSplines = 1007, kAddRegion = 1009,
                         kDeleteRegion = 1010, kSplitRegion = 1011, kOrder = 1012, kSplinesSpin = 1013,
                         kOrderSpin = 1014, kNetworkName = 1015, kLearningRate = 1016, kRegularization = 1017,
                         kRegularizationWidth = 1018, kLearningRateLabel = 1020, kWidthLabel = 1021,
                         kLoadWeights = 1022, kSaveWeights = 1023, kDiscrete = 1024, kLearnEachSample = 1025,
                         kLearnAfterSpline = 1026, kInputSelects = 1027;

    // Edits a copy of `description`, which OK replaces.
    explicit CBSplineEditor(CBSplineDescription* description, CWnd* parent = nullptr);
    ~CBSplineEditor() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;

    // Dialog to working copy: 0 when a control holds a value that does not
    // validate (nothing stored then).
    int Store();
    // Working copy to dialog, rebuilding the tabs (and then the list) or
    // the list.
    void Refresh(bool rebuildTabs, bool rebuildList);

    CBSplineDescription& Copy() { return *copy; }

protected:
    void OnAddInput();
    void OnDeleteInput();
    void OnAddRegion();
    void OnDeleteRegion();
    void OnSplitRegion();
    void OnRegularization();
    void OnStoreOnly();
    void OnTabChanged(NMHDR* header, LRESULT* result);
    // A region clicked or selected with the keys shows its bounds; what was
    // typed goes to the region left.
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void WriteRows();
    // The editor's own selection of a row (not followed as a person's).
    void SelectRow(int row);
    void EnableControls();

    CListCtrl regionList;
    CSpinButtonCtrl orderSpin, splinesSpin;
    CTabCtrl inputsTab;

    CBSplineDescription* description;            // the library's
    std::unique_ptr<CBSplineDescription> copy;   // the one edited
    CBSplineInput* currentInput = nullptr;
    CBSplineRegion* currentRegion = nullptr;
    int currentRegionIndex = -1;
    bool ownSelection = false;  // SelectRow at work
    int currentTab = -1;

    std::wstring inputName;
    double lower = 0.0;
    std::wstring networkName;
    int splines = 1;
    int order = 1;
    double upper = 100.0;
    double learningRate = 0.1;
    int regularization = 0;
    double regularizationWidth = 0.0;
    int loadWeights = 0;
    int saveWeights = 0;
    int discrete = 0;
    int learningMode = 0;
    int inputSelects = 0;
};

// The editor as the mask interface's: made on the description, opened as a
// modeless window without a parent.
std::unique_ptr<masks::MaskEditor> MakeBSplineMaskEditor(CBSplineDescription* description);

// Whether a name can stand in the generated submodel and read back from the
// description block: no single or double quote.
bool NetworkNameValid(const std::wstring& name);

// The message OK shows for the first input name it refuses (white space,
// then a name that cannot stand in the submodel's text, then one in use by
// the language, the submodel or an earlier input), with that input's index;
// empty, and -1, when every name stands.
std::wstring InputNameRefusal(const CBSplineDescription& description, int* input);

}  // namespace bspline
