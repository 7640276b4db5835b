/*
 * An MDI child frame that opens maximized the first time any such frame is activated, and shows
 * command prompts in its own message bar or else in the main frame's. Requests with ready text,
 * with id 0 or without a bar go up to the main frame.
 */
#include "multibody/ChildFrame.h"

#include "FramePrompts.h"

namespace {

// Set until the first child frame of the process is activated.
bool g_childFrameFirstActivation = true;

}  // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CChildFrame::OnSetMessageString)
END_MESSAGE_MAP()

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIChildWnd::PreCreateWindow(cs) ? TRUE : FALSE; }

void CChildFrame::ActivateFrame(int command) {
    if (g_childFrameFirstActivation) {
        g_childFrameFirstActivation = false;
        // Later activations keep the caller's command, so a window is not maximized against the
        // user's choice.
        command = SW_SHOWMAXIMIZED;
    }
    CMDIChildWnd::ActivateFrame(command);
}

bool CChildFrame::IsFirstActivation() { return g_childFrameFirstActivation; }
void CChildFrame::ResetFirstActivation() { g_childFrameFirstActivation = true; }

CWnd* CChildFrame::MessageBar() const {
    if (CWnd* own = GetMessageBar()) return own;
    CMDIFrameWnd* frame = GetMDIFrame();
    return frame ? frame->GetMessageBar() : nullptr;
}

LRESULT CChildFrame::OnSetMessageString(WPARAM id, LPARAM text) {
    CWnd* bar = MessageBar();
    if (!bar || text || id == 0) {
        if (CMDIFrameWnd* frame = GetMDIFrame()) return frame->SendMessage(WM_SETMESSAGESTRING, id, text);
        return CMDIChildWnd::OnSetMessageString(id, text);
    }
    std::wstring prompt;
    // An id without a prompt leaves the bar and the remembered ids unchanged.
    if (!multibody::CommandPromptText(static_cast<UINT>(id), &prompt)) return 0;
    multibody::ShowInMessageBar(bar, multibody::PromptPart(prompt));
    // Read before it is overwritten, because the message returns the previous id.
    const UINT previous = lastMessageId;
    lastMessageId = trackingId = static_cast<UINT>(id);
    return previous;
}
