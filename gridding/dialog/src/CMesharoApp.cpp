// The application object.
#include "gridding/CMesharoApp.h"

#include "gridding/CMesharoDlg.h"

// Shows one dialog from the stack and ends the program when it returns.
CMesharoApp::CMesharoApp() : CWinApp(L"Mesharo") {}

BOOL CMesharoApp::InitInstance() {
    CWinApp::InitInstance();
    CMesharoDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    // The dialog dies with this function, so the pointer to it must not stay.
    m_pMainWnd = nullptr;
    return FALSE;
}
