// The editor's about box (template 251): the program's picture (static
// control 2007), its name and an OK button. A click on the picture with
// Ctrl and Alt held starts the hidden block game and sets the click counter
// to 0; any other click on it counts the counter down.
//
// Threads: the user-interface thread only.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = 251 };
    static constexpr int kPicture = 2007;

    explicit CAboutDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    int GetClickCounter() const { return clickCounter; }

protected:
    void OnPictureClicked();

    int clickCounter = 0;

    DECLARE_MESSAGE_MAP()
};
