#include "plot/HostFrameWrapper.h"

#include <vector>

#include "platform/winapi.h"

namespace {

// Whether `window` lies inside `frame` (a descendant of it).
bool Inside(HWND frame, HWND window) { return frame && window && ::IsChild(frame, window); }

bool TakesFocus(HWND window) { return window && ::IsWindow(window) && ::IsWindowVisible(window) && ::IsWindowEnabled(window); }

// The frame that stands for the host window keeps the keyboard inside, as a
// toolkit's frame does: when it is activated, or given the focus itself, the
// focus goes to the window in it that had it when the frame was deactivated,
// else to the attached window (which hands it to its first control).
class WrapperFrame : public CWnd {
public:
    explicit WrapperFrame(const HostFrameWrapper& wrapper) : wrapper_(wrapper) {}

    void PassFocus() {
        if (Inside(m_hWnd, ::GetFocus())) return;
        HWND target = Inside(m_hWnd, last_) && TakesFocus(last_) ? last_ : nullptr;
        if (!target) {
            CWnd* attached = wrapper_.GetAttachedWindow();
            HWND window = attached ? attached->GetSafeHwnd() : nullptr;
            if (Inside(m_hWnd, window) && TakesFocus(window)) target = window;
        }
        if (target) ::SetFocus(target);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && Inside(m_hWnd, ::GetFocus())) last_ = ::GetFocus();
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if ((message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) || message == WM_SETFOCUS)
            PassFocus();
        return result;
    }

private:
    const HostFrameWrapper& wrapper_;
    HWND last_ = nullptr;
};

}  // namespace

HostFrameWrapper::HostFrameWrapper(HWND host) : hostWindow(host) {
    if (!host || !::IsWindow(host)) return;
    frame = new WrapperFrame(*this);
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
    // A host window that is active already (it was shown before the window
    // came into it) gives the new window the keyboard at once.
    if (frame && ::GetActiveWindow() == hostWindow) static_cast<WrapperFrame*>(frame)->PassFocus();
    return this;
}

void HostFrameWrapper::SetBounds(int x, int y, int width, int height) {
    if (!attached || !attached->GetSafeHwnd()) return;
    // Sent even when the rectangle is unchanged, so the window lays itself out again.
    attached->MoveWindow(x, y, width, height, FALSE);
    attached->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    attached->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
