// The layout kit: rules per control edge, resolved axis by axis, and the
// hook on the container window that applies them on WM_SIZE and answers
// WM_GETMINMAXINFO.
#include "platform/layoutmanager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "platform/winapi.h"

namespace {

// Rule slots: the low and high edge of each axis.
enum Edge { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };
constexpr int kSideOfEdge[4] = {OX_LMS_TOP, OX_LMS_BOTTOM, OX_LMS_LEFT, OX_LMS_RIGHT};

struct Hook {
    WNDPROC previous = nullptr;
    COXLayoutManager* manager = nullptr;  // null: passes messages through
};

// The hooked containers; guarded by HooksLock (windows of several threads
// may have managers).
std::map<HWND, Hook>& Hooks() {
    static auto* hooks = new std::map<HWND, Hook>;
    return *hooks;
}
std::mutex& HooksLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

LRESULT CALLBACK LayoutProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

bool FindHook(HWND hwnd, Hook* out) {
    std::lock_guard<std::mutex> lock(HooksLock());
    auto it = Hooks().find(hwnd);
    if (it == Hooks().end()) return false;
    *out = it->second;
    return true;
}

// Removes the hook when it is the window's procedure; otherwise a procedure
// put in after it still calls it, so it stays and passes messages through.
void Unhook(HWND hwnd) {
    std::lock_guard<std::mutex> lock(HooksLock());
    auto it = Hooks().find(hwnd);
    if (it == Hooks().end()) return;
    if (!IsWindow(hwnd)) {
        Hooks().erase(it);
    } else if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == &LayoutProc) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
        Hooks().erase(it);
    } else {
        it->second.manager = nullptr;
    }
}

LRESULT CALLBACK LayoutProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Hook hook;
    if (!FindHook(hwnd, &hook)) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        if (hook.manager) hook.manager->Detach();
        {
            std::lock_guard<std::mutex> lock(HooksLock());
            Hooks().erase(hwnd);
        }
        return CallWindowProcW(hook.previous, hwnd, message, wParam, lParam);
    }
    LRESULT result = CallWindowProcW(hook.previous, hwnd, message, wParam, lParam);
    if (!FindHook(hwnd, &hook) || !hook.manager) return result;
    if (message == WM_SIZE && wParam != SIZE_MINIMIZED) {
        hook.manager->OnSize(LOWORD(lParam), HIWORD(lParam));
    } else if (message == WM_WINDOWPOSCHANGING && lParam) {
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        const CSize minimum = hook.manager->GetMinTrackSize();
        if (!(position->flags & SWP_NOSIZE)) {
            position->cx = std::max<int>(position->cx, minimum.cx);
            position->cy = std::max<int>(position->cy, minimum.cy);
        }
    } else if (message == WM_GETMINMAXINFO && lParam) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const CSize minimum = hook.manager->GetMinTrackSize();
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minimum.cx);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minimum.cy);
    }
    return result;
}

// A control's rectangle in its container's client coordinates.
bool ChildRect(HWND container, UINT id, RECT* rect) {
    HWND child = GetDlgItem(container, static_cast<int>(id));
    if (!child || !GetWindowRect(child, rect)) return false;
    MapWindowPoints(nullptr, container, reinterpret_cast<LPPOINT>(rect), 2);
    return true;
}

LONG& Low(RECT& r, int axis) { return axis == 0 ? r.top : r.left; }
LONG& High(RECT& r, int axis) { return axis == 0 ? r.bottom : r.right; }

}  // namespace

COXLayoutManager::COXLayoutManager(CWnd* container) {
    if (container) Attach(container);
}

COXLayoutManager::~COXLayoutManager() { Detach(); }

BOOL COXLayoutManager::Attach(CWnd* container) { return Attach(container ? container->GetSafeHwnd() : nullptr); }

BOOL COXLayoutManager::Attach(HWND container) {
    if (!container || !IsWindow(container)) return FALSE;
    if (container == container_) return TRUE;
    Detach();
    std::lock_guard<std::mutex> lock(HooksLock());
    auto it = Hooks().find(container);
    if (it != Hooks().end()) {
        if (it->second.manager) return FALSE;
        it->second.manager = this;  // the pass-through hook left by an earlier manager
    } else {
        Hook hook;
        hook.manager = this;
        hook.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(container, GWLP_WNDPROC));
        Hooks()[container] = hook;
        SetWindowLongPtrW(container, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LayoutProc));
    }
    container_ = container;
    return TRUE;
}

void COXLayoutManager::Detach() {
    if (!container_) return;
    HWND container = container_;
    container_ = nullptr;
    Unhook(container);
}

COXLayoutManager::Child* COXLayoutManager::Find(UINT childId) {
    for (Child& c : children_)
        if (c.id == childId) return &c;
    return nullptr;
}

const COXLayoutManager::Child* COXLayoutManager::Find(UINT childId) const {
    for (const Child& c : children_)
        if (c.id == childId) return &c;
    return nullptr;
}

BOOL COXLayoutManager::SetConstraint(UINT childId, int sides, int type, int offset, UINT referenceId) {
    if (childId == 0 || childId == referenceId || (sides & OX_LMS_ANY) == 0 || (sides & ~OX_LMS_ANY) != 0) return FALSE;
    if (type != OX_LMT_SAME && type != OX_LMT_OPPOSITE && type != OX_LMT_POSITION) return FALSE;
    Child* child = Find(childId);
    if (!child) {
        children_.push_back(Child{childId, {}});
        child = &children_.back();
    }
    for (int edge = 0; edge < 4; ++edge)
        if (sides & kSideOfEdge[edge]) child->rules[edge] = Rule{type, offset, referenceId};
    return TRUE;
}

BOOL COXLayoutManager::RemoveConstraint(UINT childId, int sides) {
    Child* child = Find(childId);
    if (!child) return FALSE;
    for (int edge = 0; edge < 4; ++edge)
        if (sides & kSideOfEdge[edge]) child->rules[edge] = Rule{};
    if (std::all_of(std::begin(child->rules), std::end(child->rules), [](const Rule& r) { return r.type == 0; }))
        std::erase_if(children_, [childId](const Child& c) { return c.id == childId; });
    return TRUE;
}

void COXLayoutManager::RemoveAllChildren() { children_.clear(); }

BOOL COXLayoutManager::IsChild(UINT childId) const { return Find(childId) != nullptr; }

bool COXLayoutManager::Compute(int cx, int cy, std::vector<RECT>* rects, std::vector<bool>* placed) const {
    const size_t n = children_.size();
    std::vector<RECT> current(n, RECT{0, 0, 0, 0});
    std::vector<bool> present(n, false);
    for (size_t i = 0; i < n; ++i) present[i] = ChildRect(container_, children_[i].id, &current[i]);
    *rects = current;
    placed->assign(n, true);
    bool complete = true;
    const RECT client{0, 0, cx, cy};

    for (int axis = 0; axis < 2; ++axis) {
        // 0 not yet, 1 in progress, 2 placed, 3 cannot be placed.
        std::vector<int> state(n, 0);
        auto index = [&](UINT id) -> int {
            for (size_t i = 0; i < n; ++i)
                if (children_[i].id == id) return static_cast<int>(i);
            return -1;
        };
        // Resolves child i on this axis, its references first.
        std::function<bool(size_t)> resolve = [&](size_t i) -> bool {
            if (state[i] == 2) return true;
            if (state[i] != 0 || !present[i]) {
                state[i] = 3;
                return false;
            }
            state[i] = 1;
            const Rule& lowRule = children_[i].rules[axis == 0 ? kTop : kLeft];
            const Rule& highRule = children_[i].rules[axis == 0 ? kBottom : kRight];
            LONG values[2] = {0, 0};
            const Rule* rules[2] = {&lowRule, &highRule};
            for (int k = 0; k < 2; ++k) {
                const Rule& rule = *rules[k];
                if (rule.type == 0) continue;
                RECT reference = client;
                if (rule.reference != 0) {
                    const int j = index(rule.reference);
                    if (j >= 0) {
                        if (!resolve(static_cast<size_t>(j))) {
                            state[i] = 3;
                            return false;
                        }
                        reference = (*rects)[static_cast<size_t>(j)];
                    } else if (!ChildRect(container_, rule.reference, &reference)) {
                        state[i] = 3;
                        return false;
                    }
                }
                const LONG low = Low(reference, axis), high = High(reference, axis);
                switch (rule.type) {
                    case OX_LMT_SAME: values[k] = (k == 0 ? low : high) + rule.offset; break;
                    case OX_LMT_OPPOSITE: values[k] = (k == 0 ? high : low) + rule.offset; break;
                    default:
                        values[k] = low + static_cast<LONG>(std::lround((high - low) * static_cast<double>(rule.offset) / 100.0));
                        break;
                }
            }
            RECT& out = (*rects)[i];
            const LONG size = High(current[i], axis) - Low(current[i], axis);
            if (lowRule.type && highRule.type) {
                Low(out, axis) = values[0];
                High(out, axis) = std::max(values[0], values[1]);
            } else if (lowRule.type) {
                Low(out, axis) = values[0];
                High(out, axis) = values[0] + size;
            } else if (highRule.type) {
                High(out, axis) = values[1];
                Low(out, axis) = values[1] - size;
            }
            state[i] = 2;
            return true;
        };
        for (size_t i = 0; i < n; ++i) {
            if (!resolve(i)) {
                complete = false;
                (*placed)[i] = false;
                Low((*rects)[i], axis) = Low(current[i], axis);
                High((*rects)[i], axis) = High(current[i], axis);
            }
        }
    }
    return complete;
}

BOOL COXLayoutManager::OnSize(int cx, int cy) {
    if (!container_) return FALSE;
    std::vector<RECT> rects;
    std::vector<bool> placed;
    const bool complete = Compute(cx, cy, &rects, &placed);
    for (size_t i = 0; i < children_.size(); ++i) {
        if (!placed[i]) continue;
        RECT now{};
        if (!ChildRect(container_, children_[i].id, &now)) continue;
        const RECT& r = rects[i];
        if (r.left == now.left && r.top == now.top && r.right == now.right && r.bottom == now.bottom) continue;
        SetWindowPos(GetDlgItem(container_, static_cast<int>(children_[i].id)), nullptr, r.left, r.top,
                     r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(container_, nullptr, TRUE);
    return complete ? TRUE : FALSE;
}

BOOL COXLayoutManager::RedrawLayout() {
    RECT client{};
    if (!container_ || !GetClientRect(container_, &client)) return FALSE;
    return OnSize(client.right - client.left, client.bottom - client.top);
}

BOOL COXLayoutManager::GetLayoutRect(UINT childId, int cx, int cy, RECT* rect) const {
    if (!container_ || !rect) return FALSE;
    std::vector<RECT> rects;
    std::vector<bool> placed;
    Compute(cx, cy, &rects, &placed);
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].id != childId) continue;
        *rect = rects[i];
        return placed[i] ? TRUE : FALSE;
    }
    return FALSE;
}

CSize COXLayoutManager::GetFittingSize() const {
    RECT window{}, client{};
    if (!container_ || !GetWindowRect(container_, &window) || !GetClientRect(container_, &client)) return CSize(0, 0);
    const int frameX = (window.right - window.left) - client.right, frameY = (window.bottom - window.top) - client.bottom;
    // Every control: its managed index (-1: none) and its place now.
    std::vector<HWND> controls;
    for (HWND child = GetWindow(container_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) controls.push_back(child);
    const size_t n = controls.size();
    std::vector<int> managed(n, -1);
    std::vector<RECT> now(n, RECT{0, 0, 0, 0});
    for (size_t i = 0; i < n; ++i) {
        const UINT id = static_cast<UINT>(GetDlgCtrlID(controls[i]));
        for (size_t k = 0; k < children_.size(); ++k)
            if (children_[k].id == id) managed[i] = static_cast<int>(k);
        GetWindowRect(controls[i], &now[i]);
        MapWindowPoints(nullptr, container_, reinterpret_cast<LPPOINT>(&now[i]), 2);
    }
    auto placesAt = [&](int cx, int cy) {
        std::vector<RECT> rects, out = now;
        std::vector<bool> placed;
        Compute(cx, cy, &rects, &placed);
        for (size_t i = 0; i < n; ++i)
            if (managed[i] >= 0 && placed[static_cast<size_t>(managed[i])]) out[i] = rects[static_cast<size_t>(managed[i])];
        return out;
    };
    const std::vector<RECT> start = placesAt(client.right, client.bottom);
    auto apart = [](const RECT& a, const RECT& b, int axis) {
        return axis == 1 ? (a.right <= b.left || b.right <= a.left) : (a.bottom <= b.top || b.bottom <= a.top);
    };
    auto within = [](RECT a, RECT b, int axis) { return Low(a, axis) >= Low(b, axis) && High(a, axis) <= High(b, axis); };
    // axis 1: x (left, right), 0: y (top, bottom), as Low and High.
    auto fits = [&](int size, int axis) {
        const std::vector<RECT> at = axis == 1 ? placesAt(size, client.bottom) : placesAt(client.right, size);
        const LONG extent = axis == 1 ? client.right : client.bottom;
        for (size_t i = 0; i < n; ++i) {
            RECT a = at[i], a0 = start[i];
            if (Low(a0, axis) >= 0 && High(a0, axis) <= extent && (Low(a, axis) < 0 || High(a, axis) > size)) return false;
            for (size_t j = 0; j < n; ++j) {
                if (j == i) continue;
                if (j > i && apart(start[i], start[j], axis) && !apart(at[i], at[j], axis)) return false;
                if (within(start[i], start[j], axis) && !within(at[i], at[j], axis)) return false;
            }
        }
        return true;
    };
    int width = client.right, height = client.bottom;
    while (width > 0 && fits(width - 1, 1)) --width;
    while (height > 0 && fits(height - 1, 0)) --height;
    return CSize(width + frameX, height + frameY);
}
