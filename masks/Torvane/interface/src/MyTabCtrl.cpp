// The page container and the editor window's resizing rules.

#include "torvane/MyTabCtrl.h"

#include "platform/winapi.h"

BOOL MyTabCtrl::SetActivePageIndex(int index) {
    const BOOL result = COXTabViewContainer::SetActivePageIndex(index);
    const int id = GetDlgCtrlID();
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner) owner = ::GetParent(m_hWnd);
    if (id != 0 && owner && m_hWnd && ::IsWindow(m_hWnd) && ::IsWindowVisible(owner)) {
        NMHDR header{};
        header.hwndFrom = m_hWnd;
        header.idFrom = static_cast<UINT_PTR>(id);
        header.code = static_cast<UINT>(kPageChanged);
        ::SendMessageW(owner, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&header));
    }
    return result;
}

namespace torvane {
namespace {

struct GeneralDialogRule {
    UINT control;
    int side;
    int type;
    int offset;
    UINT reference;  // 0: the window
};

// OK 1, Cancel 2, the page area 1007, the motor list 1008, the status 1010.
const GeneralDialogRule kGeneralDialogRules[] = {
    {2, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0},
    {2, OX_LMS_BOTTOM, OX_LMT_SAME, -10, 0},
    {1, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, 2},
    {1, OX_LMS_BOTTOM, OX_LMT_SAME, -10, 0},
    {1010, OX_LMS_RIGHT, OX_LMT_OPPOSITE, -5, 1},
    {1010, OX_LMS_LEFT, OX_LMT_SAME, 10, 0},
    {1010, OX_LMS_BOTTOM, OX_LMT_SAME, -10, 0},
    {1007, OX_LMS_LEFT, OX_LMT_SAME, 10, 0},
    {1007, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0},
    {1007, OX_LMS_TOP, OX_LMT_POSITION, 20, 0},
    {1007, OX_LMS_BOTTOM, OX_LMT_OPPOSITE, -10, 1},
    {1008, OX_LMS_LEFT, OX_LMT_SAME, 10, 0},
    {1008, OX_LMS_RIGHT, OX_LMT_SAME, -10, 0},
    {1008, OX_LMS_TOP, OX_LMT_SAME, 10, 0},
    {1008, OX_LMS_BOTTOM, OX_LMT_POSITION, 20, 0},
};

}  // namespace

void InstallGeneralDialogLayout(COXLayoutManager& layout) {
    for (const GeneralDialogRule& rule : kGeneralDialogRules)
        layout.SetConstraint(rule.control, rule.side, rule.type, rule.offset, rule.reference);
}

}  // namespace torvane
