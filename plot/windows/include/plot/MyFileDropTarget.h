// The drop target of a plot window: files dropped on the window go, one by
// one in the order of the drop list, to the owner's callback
// (SimulatorPlotPanelCallback::OpenDroppedFile), which decides what each
// does. Any drag that carries files is accepted anywhere on the window.
#pragma once

#include <string>
#include <vector>

#include "platform/ole.h"

class wxPlotWindow;

class MyFileDropTarget : public COleDropTarget {
public:
    explicit MyFileDropTarget(wxPlotWindow* window) : window(window) {}

    // Hands each name to the callback; true (the drop accepted) always, and
    // nothing done without a window, an owner or a callback. The position is
    // not used.
    virtual bool OnDropFiles(int x, int y, const std::vector<std::wstring>& fileNames);

    DROPEFFECT OnDragEnter(CWnd* target, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* target, COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* target, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

private:
    wxPlotWindow* window;  // not owned; the window owns this target
};
