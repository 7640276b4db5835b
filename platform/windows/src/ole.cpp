// Data sources, data objects, drop targets and the drag loop.
#include "platform/ole.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/docview.h"
#include "platform/log.h"
#include "platform/menu.h"
#include "platform/uidriver.h"
#include "uidriver_desktop.h"

// Moves data as global memory blocks through the clipboard or a drag. A data source keeps one
// block per format and either hands them to the clipboard or offers copies to a drag, which the
// acting UI driver steers through a callback. The callback leads to Carry, which finds the target
// registered for the window or its nearest ancestor, wraps the offer in a data object and calls
// the handlers in the order enter, scroll, over, then leave or drop. Targets pass these calls on
// to the window's view, if it is one. The map of targets is shared and has its own lock.
BOOL AfxOleInit() { return TRUE; }

namespace platform {

DataOffer::~DataOffer() = default;

namespace {

// A copy of a whole global memory block; null when it is none.
HGLOBAL CopyOf(HGLOBAL block) {
    void* from = GlobalLock(block);
    if (!from) return nullptr;
    SIZE_T size = GlobalSize(block);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (void* to = copy ? GlobalLock(copy) : nullptr) {
        if (size) std::memcpy(to, from, size);
        GlobalUnlock(copy);
    }
    GlobalUnlock(block);
    return copy;
}

// The clipboard as data on offer, read whenever asked. It lives as long as
// the process; references are not counted.
class ClipboardOffer : public DataOffer {
public:
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    std::vector<CLIPFORMAT> Formats() override {
        std::vector<CLIPFORMAT> formats;
        // Format ids arrive as UINT but CLIPFORMAT holds 16 bits; a larger id is left out, since
        // the cast would turn 0x1000D into 0xD, another format.
        for (UINT f : ClipboardFormats())
            if (f <= 0xFFFF) formats.push_back(static_cast<CLIPFORMAT>(f));
        return formats;
    }
    HGLOBAL CopyBlock(CLIPFORMAT format) override { return CopyClipboardBlock(format); }
};

ClipboardOffer& TheClipboard() {
    // Created on first use and never deleted, so it can still be reached while static objects are
    // destroyed at exit. COleDataObject also compares against this one address to recognise the
    // clipboard.
    static auto* offer = new ClipboardOffer;
    return *offer;
}

// Drop targets by window. The lock guards the map; it is never held while a
// target's handlers run.
std::mutex& TargetsLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::unordered_map<HWND, COleDropTarget*>& Targets() {
    static auto* targets = new std::unordered_map<HWND, COleDropTarget*>;
    return *targets;
}

COleDropTarget* TargetOf(HWND window) {
    // The lock ends with this function, so the target's handlers can register or revoke targets;
    // one thread can't lock a std::mutex twice.
    std::lock_guard<std::mutex> lock(TargetsLock());
    auto it = Targets().find(window);
    return it == Targets().end() ? nullptr : it->second;
}

// Holds the modifier keys of a drag's key state down (GetKeyState sees
// them) and puts them back afterwards.
class ModifierKeys {
public:
    explicit ModifierKeys(DWORD keyState) {
        const std::pair<DWORD, int> keys[] = {{MK_SHIFT, VK_SHIFT}, {MK_CONTROL, VK_CONTROL}, {MK_ALT, VK_MENU}};
        for (auto [flag, key] : keys) {
            // GetKeyState is negative while a key is down. A key that is down already is neither
            // pressed nor remembered, so the destructor leaves it down: with Shift and Control in
            // keyState and Control held, just Shift is pressed and later released.
            if (!(keyState & flag) || GetKeyState(key) < 0) continue;
            SetKeyDown(key, true);
            pressed_.push_back(key);
        }
    }
    ~ModifierKeys() {
        for (int key : pressed_) SetKeyDown(key, false);
    }
    ModifierKeys(const ModifierKeys&) = delete;
    ModifierKeys& operator=(const ModifierKeys&) = delete;

private:
    std::vector<int> pressed_;
};

CView* ViewOf(CWnd* window) { return dynamic_cast<CView*>(window); }

}  // namespace

}  // namespace platform

// ---- COleDataSource ----

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC formatEtc) {
    // A refused block is not stored, so it stays with the caller. An accepted one belongs to this
    // object, which frees it in Empty or on replacement, or passes it to the clipboard.
    if (!block || (formatEtc && !(formatEtc->tymed & TYMED_HGLOBAL))) return;
    // The list stays sorted by format without duplicates: caching 13, 1 and then 13 again leaves
    // 1, 13, with the second block for 13.
    auto it = std::lower_bound(blocks_.begin(), blocks_.end(), format,
                               [](const auto& entry, CLIPFORMAT f) { return entry.first < f; });
    if (it != blocks_.end() && it->first == format) {
        // Caching the same handle twice must not free it, or the entry would keep a dead block.
        if (it->second != block) GlobalFree(it->second);
        it->second = block;
        return;
    }
    blocks_.insert(it, {format, block});
}

void COleDataSource::Empty() {
    for (auto& entry : blocks_) GlobalFree(entry.second);
    blocks_.clear();
}

BOOL COleDataSource::SetClipboard() {
    bool ok = OpenClipboard(nullptr) != FALSE;
    if (ok) {
        bool emptied = EmptyClipboard() != FALSE;
        ok = emptied;
        for (auto& entry : blocks_) {
            // The clipboard owns what it takes; a refused block stays ours and is freed below.
            if (emptied && SetClipboardData(entry.first, entry.second)) entry.second = nullptr;
            else ok = false;
        }
        CloseClipboard();
    }
    if (!ok) platform::Log(platform::LogLevel::Warning, L"data source: the clipboard did not take the data");
    // Entries given to the clipboard leave the list first, so Empty frees just the blocks that are
    // still this object's.
    std::erase_if(blocks_, [](const auto& entry) { return entry.second == nullptr; });
    Empty();
    // Drops a reference on success and failure alike. It may be the last and delete this object,
    // so nothing after it may touch a member; the result is read from a local.
    Release();
    return ok ? TRUE : FALSE;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD allowedEffects, LPCRECT) {
    platform::DragRequest request;
    for (CLIPFORMAT f : Formats()) request.formats.push_back(f);
    request.allowedEffects = allowedEffects;
    platform::UiDriver* driver = platform::ui::ActingDriver();
    if (!driver) {
        platform::Log(platform::LogLevel::Warning, L"drag of " + std::to_wstring(request.formats.size()) +
                                                       L" format(s) cancelled: no UI driver is installed");
        return DROPEFFECT_NONE;
    }
    request.data = this;
    request.carry = [this, allowedEffects](HWND window, POINT point, DWORD keyState, bool drop) -> DWORD {
        return platform::user::DropData(window, point, this, keyState, allowedEffects, drop);
    };
    AddRef();  // the source lives until the drag is over, whatever the target does
    DWORD effect = driver->OnDragDrop(request);
    Release();
    return effect & allowedEffects;
}

ULONG COleDataSource::AddRef() { return ++references_; }

ULONG COleDataSource::Release() {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

std::vector<CLIPFORMAT> COleDataSource::Formats() {
    std::vector<CLIPFORMAT> formats;
    for (const auto& entry : blocks_) formats.push_back(entry.first);
    return formats;
}

HGLOBAL COleDataSource::CopyBlock(CLIPFORMAT format) {
    for (const auto& entry : blocks_)
        if (entry.first == format) return platform::CopyOf(entry.second);
    return nullptr;
}

// ---- COleDataObject ----

COleDataObject::~COleDataObject() { Release(); }

void COleDataObject::Attach(LPDATAOBJECT data, BOOL autoRelease) {
    Release();
    data_ = data;
    autoRelease_ = autoRelease != FALSE;
    formats_.clear();
    nextFormat_ = 0;
}

LPDATAOBJECT COleDataObject::Detach() {
    LPDATAOBJECT data = data_;
    data_ = nullptr;
    autoRelease_ = false;
    return data;
}

void COleDataObject::Release() {
    // Detach clears autoRelease_, so the flag is read beforehand. The pointer is null by the time
    // the data's Release runs, and a second call does nothing.
    bool release = autoRelease_;
    if (LPDATAOBJECT data = Detach(); data && release) data->Release();
}

BOOL COleDataObject::AttachClipboard() {
    Attach(&platform::TheClipboard(), FALSE);
    return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, LPFORMATETC formatEtc) {
    if (!data_ || (formatEtc && !(formatEtc->tymed & TYMED_HGLOBAL))) return FALSE;
    if (data_ == &platform::TheClipboard()) return IsClipboardFormatAvailable(format);
    std::vector<CLIPFORMAT> formats = data_->Formats();
    return std::find(formats.begin(), formats.end(), format) != formats.end() ? TRUE : FALSE;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, LPFORMATETC formatEtc) {
    if (!data_ || (formatEtc && !(formatEtc->tymed & TYMED_HGLOBAL))) return nullptr;
    return data_->CopyBlock(format);
}

void COleDataObject::BeginEnumFormats() {
    formats_ = data_ ? data_->Formats() : std::vector<CLIPFORMAT>();
    nextFormat_ = 0;
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC formatEtc) {
    if (!formatEtc || nextFormat_ >= formats_.size()) return FALSE;
    *formatEtc = FORMATETC{formats_[nextFormat_++], nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return TRUE;
}

// ---- COleDropTarget ----

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* window) {
    HWND hwnd = window ? window->GetSafeHwnd() : nullptr;
    if (!hwnd || !IsWindow(hwnd) || m_hWnd) return FALSE;
    std::lock_guard<std::mutex> lock(platform::TargetsLock());
    // emplace leaves an existing entry alone: the first target of a window stays, and m_hWnd
    // remains null for the refused one.
    if (!platform::Targets().emplace(hwnd, this).second) return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    std::lock_guard<std::mutex> lock(platform::TargetsLock());
    // An unregistered target looks up null, which Register never stores, so a repeated call or the
    // destructor's changes nothing.
    auto it = platform::Targets().find(m_hWnd);
    if (it != platform::Targets().end() && it->second == this) platform::Targets().erase(it);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    CView* view = platform::ViewOf(window);
    return view ? view->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    CView* view = platform::ViewOf(window);
    return view ? view->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* window) {
    if (CView* view = platform::ViewOf(window)) view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
    CView* view = platform::ViewOf(window);
    return view ? view->OnDrop(data, effect, point) : FALSE;
}

// An answer of -1 means the drop was not handled here, and Carry then falls back to OnDrop;
// DROPEFFECT_NONE would end the drop instead.
DROPEFFECT COleDropTarget::OnDropEx(CWnd* window, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                    CPoint point) {
    CView* view = platform::ViewOf(window);
    return view ? view->OnDropEx(data, dropDefault, dropList, point) : static_cast<DROPEFFECT>(-1);
}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd* window, DWORD keyState, CPoint point) {
    CView* view = platform::ViewOf(window);
    return view ? view->OnDragScroll(keyState, point) : DROPEFFECT_NONE;
}

// ---- CView's drop defaults ----

DWORD CView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DWORD CView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
void CView::OnDragLeave() {}
BOOL CView::OnDrop(COleDataObject*, DWORD, CPoint) { return FALSE; }
DWORD CView::OnDropEx(COleDataObject*, DWORD, DWORD, CPoint) { return static_cast<DWORD>(-1); }
DWORD CView::OnDragScroll(DWORD, CPoint) { return DROPEFFECT_NONE; }

// ---- carrying data over a window ----

namespace platform::user {

namespace {

// DropData's course; `over` gives the effect of a drag that is not dropped.
DROPEFFECT Carry(HWND window, POINT point, LPDATAOBJECT data, DWORD keyState, DWORD allowed, bool drop, bool over) {
    if (!data || !IsWindow(window)) return DROPEFFECT_NONE;
    // The target of the window, else of its nearest ancestor; the point in
    // that window's client area.
    COleDropTarget* target = nullptr;
    HWND at = window;
    POINT screen = point;
    // The point goes through screen coordinates, because the target may be an ancestor with
    // another client origin.
    ClientToScreen(window, &screen);
    // The climb ends at the first window without WS_CHILD, since GetParent of a popup gives its
    // owner, which must not take the drop.
    for (; at; at = (GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD) ? GetParent(at) : nullptr)
        if ((target = platform::TargetOf(at))) break;
    if (!target) return DROPEFFECT_NONE;
    POINT client = screen;
    ScreenToClient(at, &client);
    CWnd* wnd = CWnd::FromHandle(at);
    CPoint p(client);
    COleDataObject object;
    // Matches the release that object's destructor makes through autoRelease, on each return path
    // below.
    data->AddRef();
    object.Attach(data, TRUE);
    platform::ModifierKeys keys(keyState);
    // What the target answers is held to the effects the source allows.
    auto allowedOnly = [allowed](DROPEFFECT effect) { return effect & (allowed | DROPEFFECT_SCROLL); };
    // The answer is discarded; the effect comes from OnDragScroll or OnDragOver.
    allowedOnly(target->OnDragEnter(wnd, &object, keyState, p));
    // DROPEFFECT_SCROLL survives the mask so it can be tested: a scrolling target isn't asked
    // OnDragOver. The bit is then removed, as it is no effect to report.
    DROPEFFECT effect = allowedOnly(target->OnDragScroll(wnd, keyState, p));
    if (!(effect & DROPEFFECT_SCROLL)) effect = allowedOnly(target->OnDragOver(wnd, &object, keyState, p));
    effect &= ~DROPEFFECT_SCROLL;
    if (!drop) {
        target->OnDragLeave(wnd);
        return over ? effect & allowed : DROPEFFECT_NONE;
    }
    DROPEFFECT chosen = target->OnDropEx(wnd, &object, effect, allowed, p);
    // The -1 is tested before masking, since -1 & allowed would read as all the allowed effects.
    if (chosen != static_cast<DROPEFFECT>(-1)) return chosen & allowed;
    // With copy (1) allowed and move (2) answered, effect is 0: OnDropEx has still been asked, but
    // OnDrop isn't, and the target hears a leave instead.
    if (effect == DROPEFFECT_NONE) {
        target->OnDragLeave(wnd);
        return DROPEFFECT_NONE;
    }
    return target->OnDrop(wnd, &object, effect, p) ? effect : DROPEFFECT_NONE;
}

}  // namespace

DROPEFFECT DropData(HWND window, POINT point, LPDATAOBJECT data, DWORD keyState, DWORD allowed, bool drop) {
    return Carry(window, point, data, keyState, allowed, drop, false);
}

}  // namespace platform::user

namespace platform::ui {

DWORD DragOverEffect(HWND window, POINT screen, platform::DataOffer* data, DWORD keyState, DWORD allowed) {
    // Carry expects client coordinates of window and turns them back into screen ones itself. Each
    // query that finds a target is a whole round from enter to leave.
    POINT client = screen;
    ScreenToClient(window, &client);
    return platform::user::Carry(window, client, data, keyState, allowed, false, true);
}

}  // namespace platform::ui
