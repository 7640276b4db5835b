#include "plot/HostFrameWrapper.h"

#include <vector>

#include "platform/winapi.h"

HostFrameWrapper::HostFrameWrapper(HWND host) : hostWindow(host) {
    if (!host || !::IsWindow(host)) return;
    frame = new CWnd;
    if (!frame->SubclassWindow(host)) {
        delete frame;
        frame = nullptr;
    }
}

HostFrameWrapper::~HostFrameWrapper() {
    bool hostAlive = hostWindow && ::IsWindow(hostWindow);
    if (frame && hostAlive) {
        std::vector<HWND> children;
        for (HWND child = ::GetWindow(hostWindow, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        for (HWND child : children)
            if (::IsWindow(child)) ::DestroyWindow(child);
    }
    if (attached && attached->GetSafeHwnd()) attached->DestroyWindow();
    delete attached;
    attached = nullptr;
    if (frame) {
        if (hostAlive && frame->GetSafeHwnd() == hostWindow) frame->UnsubclassWindow();
        else frame->Detach();
        delete frame;
        frame = nullptr;
    }
}

HostFrameWrapper* HostFrameWrapper::Attach(CWnd* window) {
    if (attached && attached != window) {
        if (attached->GetSafeHwnd()) attached->DestroyWindow();
        delete attached;
    }
    attached = window;
    if (frame && window && window->GetSafeHwnd() && window->GetParent() != frame) window->SetParent(frame);
    return this;
}

void HostFrameWrapper::SetBounds(int x, int y, int width, int height) {
    if (!attached || !attached->GetSafeHwnd()) return;
    // Sent even when the rectangle is unchanged, so the window lays itself out again.
    attached->MoveWindow(x, y, width, height, FALSE);
    attached->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    attached->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
