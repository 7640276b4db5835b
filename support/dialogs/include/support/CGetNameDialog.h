// The "Get Name" dialog (resource 187): one line of text under a prompt.
#pragma once

#include "platform/dialog.h"

class CGetNameDialog : public CDialog {
public:
    explicit CGetNameDialog(CWnd* parent = nullptr);

    CString m_prompt;  // control 1461
    CString m_name;    // control 1460: the initial text, the answer after OK
    CString m_title;   // the caption when not empty
    int m_positionFlags = SWP_NOZORDER;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    HICON bigIcon_ = nullptr;
};
