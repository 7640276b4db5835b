// The break condition dialog: edits the condition of one breakpoint in
// place (the break variable, the operator, and a compare variable or a
// value in the break variable's display unit). OK writes the fields into
// the breakpoint, Cancel leaves it untouched.
//
// Run modally from the breakpoints dialog, whose opener holds the simulation
// lock; the variable look-ups take that re-entrant lock again.
#pragma once

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/export.h"

class CBreakPoint;
class Model;

class VELTRA_EXPORT CConditionDialog : public CDialog {
public:
    enum { IDD = 147 };
    static constexpr int kVariable1Label = 1872;
    static constexpr int kVariable1Edit = 1164;
    static constexpr int kVariable1Button = 1165;
    static constexpr int kConditionLabel = 1873;
    static constexpr int kConditionCombo = 1167;
    static constexpr int kVariable2Radio = 1171;
    static constexpr int kValueRadio = 1172;
    static constexpr int kVariable2Edit = 1169;
    static constexpr int kVariable2Button = 1170;
    static constexpr int kValueEdit = 1168;
    static constexpr int kUnitLabel = 1533;
    static constexpr int kHelpButton = 1124;

    CConditionDialog(Model* model, CBreakPoint* breakPoint, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    void OnVar2Radio();
    void OnValueRadio();
    void OnVar1Button();
    void OnVar2Button();
    void OnHelpButton() {}

    DECLARE_MESSAGE_MAP()

private:
    void LoadFromBreakPoint();
    // The compare variable's edit and button with Variable 2, the value
    // edit with Value.
    void EnableControls();
    // The unit label from the variable of the Variable 1 text.
    void UnitOfVariable1();
    // A pick of one variable in the chooser, started at `start`; false when
    // the chooser failed or a whole matrix was picked (which is refused with
    // a warning).
    bool PickVariable(const MyString& start, MyString& picked);

    Model* model;
    CBreakPoint* breakPoint;
    MyString variable1;
    double value = 0.0;
    MyString variable2;
    int conditionIndex = -1;
    int compareWith = 0;  // 0: Variable 2, 1: Value
    MyString unit;
};
