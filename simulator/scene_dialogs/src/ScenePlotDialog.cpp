// What the 3D plot dialogs share: the hidden window and the posted requests.

#include "scene_dialogs/ScenePlotDialog.h"

#include "base/SimulatorResources.h"
#include "platform/messages.h"
#include "platform/winapi.h"

namespace {

// The id the message map reads as it dispatches (filled before any dialog
// has a window).
UINT g_pickObject = 0;

}  // namespace

// Windows gives the same id for the same string to every caller in the session, so sender and
// receiver agree without a shared constant. The static keeps it after the first call.
UINT PickObjectMessage() {
    static const UINT id = ::RegisterWindowMessageW(L"PickObject");
    return id;
}

UINT Move3DObjectNewMessage() {
    static const UINT id = ::RegisterWindowMessageW(L"Move3DObjectNew");
    return id;
}

UINT Move3DObjectMessage() {
    static const UINT id = ::RegisterWindowMessageW(L"Move3DObject");
    return id;
}

// x goes to the low word and y to the high word, 16 bits each. Point (10, -5) becomes 0xFFFB000A,
// so a reader must take the words as signed.
LPARAM PackScenePoint(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

BEGIN_MESSAGE_MAP(CScenePlotDialog, CDialog)
    ON_REGISTERED_MESSAGE(g_pickObject, &CScenePlotDialog::OnPickObject)
END_MESSAGE_MAP()

CScenePlotDialog::CScenePlotDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
    m_lpDialogTemplate = SimulatorDialogTemplate(templateId);
    // This must come before the window exists, since the map compares incoming messages with this
    // variable.
    g_pickObject = PickObjectMessage();
}

int CScenePlotDialog::CreateHidden(CWnd* parent) {
    if (GetSafeHwnd()) return 1;
    if (!m_lpDialogTemplate) return 0;
    return CreateIndirect(m_lpDialogTemplate, parent) && GetSafeHwnd() ? 1 : 0;
}

void CScenePlotDialog::PostPickObject(WPARAM wParam, LPARAM lParam) {
    // Posting returns without waiting for the dialog; with no window the request is dropped.
    if (HWND window = GetSafeHwnd()) ::PostMessageW(window, PickObjectMessage(), wParam, lParam);
}

void CScenePlotDialog::PostSceneMove(UINT message, int x, int y, int flag1, int flag2) {
    HWND window = GetSafeHwnd();
    if (!window) return;
    // Any nonzero flag counts as one bit: flags 5 and 0 give 1, 0 and 7 give 2, both set give 3.
    const WPARAM flags = (flag1 != 0 ? 1 : 0) + (flag2 != 0 ? 2 : 0);
    ::PostMessageW(window, message, flags, PackScenePoint(x, y));
}

LRESULT CScenePlotDialog::OnPickObject(WPARAM, LPARAM) {
    pickCount.fetch_add(1);
    return 0;
}

LRESULT CScenePlotDialog::OnSceneMove(WPARAM wParam, LPARAM lParam) {
    lastSceneMoveFlags.store(wParam);
    lastSceneMove.store(lParam);
    // The count rises last, so a reader that sees it change finds this move's values, or newer
    // ones, already stored.
    sceneMoveCount.fetch_add(1);
    return 0;
}
