// The breakpoints dialog: lists the breakpoints of one model and lets the
// user add, delete and edit them. It works on copies: OK hands the copies
// to the model in place of its breakpoints, Cancel (or closing the window)
// drops them. Import replaces the model's breakpoints by those of an
// experiment file at once and shows them afresh.
//
// Run modally by Model::BreakPointsDialog, which holds the simulation lock
// through the modal loop; the dialog takes no lock of its own.
#pragma once

#include "foundation/MyArray.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/export.h"
#include "platform/listctrl.h"

class CBreakPoint;
class Model;
struct NMHDR;

class VELTRA_EXPORT CBreakPointsDialog : public CDialog {
public:
    enum { IDD = 146 };
    static constexpr int kBreakPointsLabel = 1153;
    static constexpr int kBreakPointsList = 1152;
    static constexpr int kActiveCheck = 1155;
    static constexpr int kSetConditionButton = 1154;
    static constexpr int kSkipLabel = 1160;
    static constexpr int kSkipEdit = 1156;
    static constexpr int kSkipSpin = 1161;
    static constexpr int kWhenOnceRadio = 1158;
    static constexpr int kWhenAlwaysRadio = 1159;
    static constexpr int kWhenGroup = 1157;
    static constexpr int kHelpButton = 1023;
    static constexpr int kDeleteButton = 1162;
    static constexpr int kAddButton = 1163;
    static constexpr int kImportButton = 1440;
    static constexpr int kExplanationLabel = 1870;
    static constexpr int kNoteLabel = 1871;
    // The list's columns.
    enum { kConditionColumn, kActiveColumn, kSkipColumn, kWhenColumn };

    CBreakPointsDialog(Model* model, CWnd* parent = nullptr);
    ~CBreakPointsDialog() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // The condition text of a list row: the break variable's name (or "No
    // break variable"), the operator and the compare variable or value in
    // the break variable's display unit; "after" and the skip number for
    // an after-count breakpoint, "?????" without a condition.
    static void ConditionText(const CBreakPoint& breakPoint, MyString& out);

    // The working copies and the remembered selection (tests read them).
    int GetCopyCount() const { return breakPoints.GetCount(); }
    int GetSelected() const { return selected; }

protected:
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    void OnClickBreakpointsList(NMHDR* header, LRESULT* result);
    void OnBreakpointsItemChanged(NMHDR* header, LRESULT* result);
    void OnAddButton();
    void OnDeleteButton();
    void OnSetConditionButton();
    void OnFieldChanged();
    void OnHelpButton();
    void OnImportButton();

    DECLARE_MESSAGE_MAP()

private:
    // Rebuilds (or, without `rebuild`, refreshes) the rows from the copies,
    // loads the selected copy's fields into the controls and enables the
    // controls that need a selection.
    void UpdateList(bool rebuild);
    // Copies the model's breakpoints afresh; the first becomes selected.
    void LoadFromModel();
    // Reads the controls into the selected copy; false when they do not read.
    bool StoreFields();
    void DeleteCopies();
    // The first row in the selected state, -1 for none.
    int FirstSelectedRow() const;

    Model* model;
    MyArray<CBreakPoint*> breakPoints;
    int selected = -1;
    CSpinButtonCtrl skipSpin;
    CListCtrl breakPointsList;
    int activeValue = 0;
    int skipTimes = 0;
    int whenValue = 0;
};
