// A question with the answers Yes, Yes To All, No, No To All and Cancel.
#pragma once

#include "foundation/MyString.h"
#include "platform/dialog.h"
#include "platform/export.h"

class VELTRA_EXPORT CYesNoToAllDialog : public CDialog {
public:
    enum { IDD = 251 };
    static constexpr int kMessage = 1778;
    static constexpr int kYes = 1776;
    static constexpr int kYesToAll = 1777;
    static constexpr int kNo = 1780;
    static constexpr int kNoToAll = 1781;
    // The results.
    enum { kResultYes = 6, kResultNo = 7, kResultYesToAll = 10, kResultNoToAll = 11, kResultCancel = 2 };

    CYesNoToAllDialog(const MyString& message, const MyString& title, CWnd* parent = nullptr);

    // Runs the dialog and gives the answer (kResultCancel when it was
    // closed without one).
    int GetResult();

    BOOL OnInitDialog() override;
    void OnCancel() override;

    int result = kResultYes;
    MyString title;
    MyString message;

protected:
    void Answer(int answer);
    void OnYes() { Answer(kResultYes); }
    void OnYesToAll() { Answer(kResultYesToAll); }
    void OnNo() { Answer(kResultNo); }
    void OnNoToAll() { Answer(kResultNoToAll); }
    DECLARE_MESSAGE_MAP()
};
