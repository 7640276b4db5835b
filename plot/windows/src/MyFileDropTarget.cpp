/*
 * Accepts files dragged from the shell onto a plot window and hands each path to the window's
 * callback. While the drag moves, both hover handlers answer with the same effect, which depends
 * on CF_HDROP data and the Shift key. The drop then unpacks the path list and passes it through
 * OnDropFiles.
 */
#include "plot/MyFileDropTarget.h"

#include "plot/SimulatorPlotPanelCallback.h"
#include "plot/wxPlotWindow.h"

namespace {

// The effect a drag of files asks for: a move with Shift held, else a copy.
DROPEFFECT FileDropEffect(COleDataObject* data, DWORD keyState) {
    if (!data || !data->IsDataAvailable(CF_HDROP)) return DROPEFFECT_NONE;
    return (keyState & MK_SHIFT) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

}  // namespace

bool MyFileDropTarget::OnDropFiles(int, int, const std::vector<std::wstring>& fileNames) {
    SimulatorPlotPanelCallback* callback = window ? window->GetCallback() : nullptr;
    // With no window or callback the drop still counts as taken, so OnDrop answers TRUE.
    if (!callback) return true;
    for (const std::wstring& name : fileNames) callback->OpenDroppedFile(name.c_str());
    return true;
}

DROPEFFECT MyFileDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint) {
    return FileDropEffect(data, keyState);
}

DROPEFFECT MyFileDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint) {
    return FileDropEffect(data, keyState);
}

BOOL MyFileDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint point) {
    HGLOBAL block = data ? data->GetGlobalData(CF_HDROP) : nullptr;
    if (!block) return FALSE;
    std::vector<std::wstring> names;
    UINT count = DragQueryFileW(block, 0xFFFFFFFFu, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // The first query gives the length without the terminator, so the second passes one more:
        // 5 characters need room for 6.
        std::wstring name(DragQueryFileW(block, i, nullptr, 0), L'\0');
        DragQueryFileW(block, i, name.data(), static_cast<UINT>(name.size() + 1));
        names.push_back(std::move(name));
    }
    GlobalFree(block);
    return OnDropFiles(point.x, point.y, names) ? TRUE : FALSE;
}
