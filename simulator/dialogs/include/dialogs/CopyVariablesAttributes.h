// The copy options of the variable chooser and the parameters editor: which
// attributes of the chosen variables go to the clipboard and what separates
// the columns. The choice is kept in the profile section "DialogProps".
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CCopyVariablesAttributes : public CDialog {
public:
    enum { IDD = 209 };
    // The controls, row by row as the dialog shows them.
    static constexpr int kName = 1581;
    static constexpr int kValue = 1038, kValueWithUnit = 1589, kAllowPrefix = 1593;
    static constexpr int kUnit = 1584, kQuantity = 1583, kDescription = 1465, kArithmeticType = 1587, kKind = 1586;
    static constexpr int kBinaryDump = 1594;
    static constexpr int kSeparationGroup = 1592, kSeparationTab = 1590, kSeparationComma = 1591;
    static constexpr int kHelpButton = 1023;

    explicit CCopyVariablesAttributes(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // 0 or 1 each; separation 0 is a tab, 1 a comma. The binary dump is
    // always 0 when the dialog closes.
    int name = 1;
    int value = 1, valueWithUnit = 1, allowPrefix = 1;
    int unit = 1, quantity = 1, description = 1, arithmeticType = 1, kind = 1;
    int binaryDump = 0;
    int separation = 0;

protected:
    void OnHelp();
    DECLARE_MESSAGE_MAP()
};
