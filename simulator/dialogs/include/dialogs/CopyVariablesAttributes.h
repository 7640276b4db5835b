// The copy options of the variable chooser and the parameters editor: which
// attributes of the chosen variables go to the clipboard and what separates
// the columns. The choice is kept in the profile section "DialogProps".
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CCopyVariablesAttributes : public CDialog {
public:
    enum { IDD = 209 };
    static constexpr int kDescription = 1465;
    static constexpr int kArithmeticType = 1587;
    static constexpr int kKind = 1586;
    static constexpr int kName = 1581;
    static constexpr int kQuantity = 1583;
    static constexpr int kUnit = 1584;
    static constexpr int kValue = 1038;
    static constexpr int kSeparationTab = 1590;
    static constexpr int kSeparationComma = 1591;
    static constexpr int kValueWithUnit = 1589;
    static constexpr int kAllowPrefix = 1593;
    static constexpr int kBinaryDump = 1594;
    static constexpr int kSeparationGroup = 1592;
    static constexpr int kHelpButton = 1023;

    explicit CCopyVariablesAttributes(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    // 0 or 1 each; separation 0 is a tab, 1 a comma. The binary dump is
    // always 0 when the dialog closes.
    int description = 1;
    int arithmeticType = 1;
    int kind = 1;
    int name = 1;
    int quantity = 1;
    int unit = 1;
    int value = 1;
    int separation = 0;
    int valueWithUnit = 1;
    int allowPrefix = 1;
    int binaryDump = 0;

protected:
    void OnHelp();
    DECLARE_MESSAGE_MAP()
};
