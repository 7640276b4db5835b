// The properties of one region of the profile: its motion law, the law's
// parameters (for the laws that have them) and the values the region derives
// from them ("Region Info"). The dialog edits a working copy: another law is
// a new segment that takes over the region's times, levels and flags, and
// Apply or OK put the working segment into the document in the region's
// place.
#pragma once

#include "foundation/MyString.h"
#include "lumbrel/MotionLaws.h"
#include "lumbrel/ParameterGrid.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/dialog.h"

namespace lumbrel {

class CProfilePropsDialog;
class CProfileSettingsPage;
class Lumbrel;
class Wendrix;

// The parameter grid's callback: an ended edit applies the values without
// committing and shows what the law makes of them.
class CParamgridCallbackControl : public CCallbackGridControl {
public:
    void OnGridEdited() override;

    CProfilePropsDialog* dialog = nullptr;
};

class CProfilePropsDialog : public CDialog {
public:
    enum { IDD = 5002 };
    static constexpr int kApplyButton = 5055;
    static constexpr int kLawLabel = 5028;
    static constexpr int kLawCombo = 5026;
    static constexpr int kSetCombo = 5056;
    static constexpr int kNoParametersText = 5057;
    static constexpr int kParameterGrid = 5012;
    static constexpr int kInfoGroup = 5003;
    static constexpr int kInfoLabels = 5025;
    static constexpr int kInfoValues = 5027;
    // The picture of a law (none for Flat, index 0).
    static int PictureOf(int law);

    CProfilePropsDialog(Wendrix* region, Lumbrel* document, CProfileSettingsPage* page, CWnd* parent = nullptr);
    ~CProfilePropsDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // Takes the law chosen: a new working segment when it differs from the
    // working one's, then its picture, parameter sets, grid and region info.
    void RefreshFromLaw();
    void FillParameterGrid();
    // Gives the grid's values to the working segment; with `commit` the
    // segment goes into the document. 1 when the segment took the values.
    int ApplyParameters(int commit);

    Wendrix* GetWorkingRegion() const { return workingRegion; }
    ParameterGrid& GetGrid() { return grid; }

protected:
    void OnLawChanged();
    void OnParameterSetChanged();
    void OnApply();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowSummary();
    void ShowError(const MyString& text);

    CParamgridCallbackControl gridCallback;
    Wendrix* documentRegion;
    // Owned by the dialog while it differs from documentRegion.
    Wendrix* workingRegion;
    Lumbrel* document;
    CProfileSettingsPage* page;
    int parameterSet = -1;
    CComboBox setCombo;
    CComboBox lawCombo;
    MyString infoLabels;
    MyString infoValues;
    ParameterGrid grid;
    // The laws' pictures, shown while the dialog lives.
    CBitmap pictures[kMotionLawCount];
};

}  // namespace lumbrel
