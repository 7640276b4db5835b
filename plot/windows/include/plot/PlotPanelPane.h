// A plain child window of a plot panel window that holds some of its
// controls. It passes what its controls tell their parent (commands,
// notifications, scroll messages) on to the window that acts on them, so the
// plot panel window handles its controls wherever they sit.
#pragma once

#include <functional>

#include "platform/wnd.h"

class PlotPanelPane : public CWnd {
public:
    PlotPanelPane() = default;
    // Creates the pane as a child of `parent`; `target` receives the
    // controls' messages (null: the parent).
    BOOL CreatePane(CWnd* parent, UINT id, CWnd* target, DWORD style = WS_CHILD | WS_VISIBLE);
    CWnd* GetTarget() const { return target; }
    // Called after the pane's size changed, to lay its controls out.
    void SetSizeHandler(std::function<void()> handler) { onSize = std::move(handler); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd* target = nullptr;  // not owned
    std::function<void()> onSize;
};
