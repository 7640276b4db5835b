// The prefix name dialog: asks for the name of the submodel in the host's
// model, whose variables a scenery file addresses as "name\variable". The
// caller presets `name` before the modal run and reads it after IDOK.
#pragma once

#include <string>

#include "platform/dialog.h"

class CNameDialog : public CDialog {
public:
    enum { IDD = 10144 };
    static constexpr int kExplanation = 11127;
    static constexpr int kName = 11089;

    explicit CNameDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    std::wstring name;  // empty after construction; OK strips the blanks at both ends
};
