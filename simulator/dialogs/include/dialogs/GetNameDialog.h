// The "Get Name" dialog: one name typed in under a prompt. The caller sets
// the prompt, the initial name and (when not empty) the caption, runs it
// modally and, after OK, reads the name; it checks the name itself.
#pragma once

#include "platform/dialog.h"
#include "platform/export.h"

class MyString;

class VELTRA_EXPORT CGetNameDialog : public CDialog {
public:
    enum { IDD = 187 };
    static constexpr int kNameEdit = 1460;
    static constexpr int kDescriptionStatic = 1461;

    explicit CGetNameDialog(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    CString prompt;   // static 1461
    CString name;     // edit 1460
    CString caption;  // the window's title when not empty
};

// The dialog run modally with the prompt, the name and (when not null and
// not empty) the caption: 1 with the edited name on OK, else 0 with the name
// left alone.
VELTRA_EXPORT int AskNameInDialog(const MyString& prompt, MyString& name, const wchar_t* caption);
