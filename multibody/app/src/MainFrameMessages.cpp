// The main frame's translated prompts and tooltips, and the hand-over of a
// second start of the editor.
#include "multibody/MainFrame.h"

#include <string>

#include "FramePrompts.h"
#include "multibody/FileNewForHost.h"
#include "platform/app.h"

LRESULT CMainFrame::OnSetMessageString(WPARAM id, LPARAM text) {
    CWnd* bar = GetMessageBar();
    if (!bar) return 0;
    if (text || id == 0) return CMDIFrameWnd::OnSetMessageString(id, text);
    std::wstring prompt;
    if (multibody::CommandPromptText(static_cast<UINT>(id), &prompt))
        multibody::ShowInMessageBar(bar, multibody::PromptPart(prompt));
    lastMessageId = trackingId = static_cast<UINT>(id);
    return 0;
}

BOOL CMainFrame::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    if (!header) return FALSE;
    std::wstring text;
    if (!multibody::CommandPromptText(static_cast<UINT>(header->idFrom), &text))
        return CMDIFrameWnd::OnToolTipText(static_cast<UINT>(header->idFrom), header, result);
    if (!platform::SetToolTipText(header, multibody::TipPart(text).c_str())) return FALSE;
    if (result) *result = 0;
    return TRUE;
}

LRESULT CMainFrame::OnHandOver(WPARAM code, LPARAM) {
    CWinApp* app = AfxGetApp();
    if (code != kHandOverCode || !app) return 0;
    const std::wstring action = app->GetProfileString(L"Commandline", L"Action", L"");
    const std::wstring path = app->GetProfileString(L"Commandline", L"LoadModel", L"");
    app->WriteProfileString(L"Commandline", L"Action", L"");
    app->WriteProfileString(L"Commandline", L"LoadModel", L"");
    if (action == L"FileNew") {
        multibody::FileNewForHostScope forHost;
        SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    } else if (action == L"FileOpen") {
        POSITION position = app->GetFirstDocTemplatePosition();
        if (CDocTemplate* first = position ? app->GetNextDocTemplate(position) : nullptr)
            first->OpenDocumentFile(path.c_str(), TRUE);
    }
    return 0;
}
