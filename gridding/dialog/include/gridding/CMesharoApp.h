// The application object of the cell-gridding program: it runs the main
// dialog modally as its main window; the program ends when it closes.
#pragma once

#include "platform/app.h"

class CMesharoApp : public CWinApp {
public:
    CMesharoApp();
    // Runs the dialog; FALSE, so no message loop follows.
    BOOL InitInstance() override;
};
