// Drags between this process and other programs on the desktop (XDND,
// version 5).
//
// Drops from others: every top-level X window is XdndAware. The display
// thread keeps what an entered drag offers (its source and types) and hands
// its positions and its drop to the window's owner thread, which asks the
// drop target under the point (XdndStatus answers with its effect) and, at
// the drop, takes the data from the XdndSelection (text/uri-list as
// CF_HDROP, the text types as CF_UNICODETEXT; the clipboard's bounded fetch),
// drops it and answers XdndFinished.
//
// Drags to others: while a drag of the process is over no window of its
// own, the drag loop hands the pointer here: the XdndAware window under it
// gets XdndEnter (the types of the data, prepared once), XdndPosition at
// every move and, at the drop, XdndDrop when it accepted (else XdndLeave);
// the display thread answers its requests for the data from the prepared
// bytes and takes XdndStatus and XdndFinished. The drop waits at most 2 s
// for the target's status and 10 s for it to finish.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "display_impl.h"
#include "platform/detail/display_calls.h"
#include "platform/display.h"
#include "platform/detail/selection_codec.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/ole.h"
#include "platform/text.h"
#include "platform/winapi.h"

namespace platform::display {

namespace {

using XGuard = std::lock_guard<XMutex>;
using Clock = std::chrono::steady_clock;

constexpr long kVersion = 5;
constexpr size_t kMostTypes = 1024;
// The waits for another program's answers to a drag (SetDragAnswerWaits).
std::atomic<unsigned> g_statusWaitMs{2000};
std::atomic<unsigned> g_finishWaitMs{10000};

struct DndAtoms {
    Atom aware, enter, position, status, leave, drop, finished, selection, typeList;
    Atom copy, move, link;
    Atom uriList, textPlain, textPlainUtf8, utf8, targets;
};
DndAtoms g_dnd{};
// The window of the process's own drags: it owns XdndSelection and takes
// the targets' answers. Made when the connection opens.
Window g_source = 0;

std::mutex& DndLock() {
    static auto* m = new std::mutex;
    return *m;
}

// A drag of another program over one of our windows; by top-level X window,
// guarded by DndLock().
struct Incoming {
    Window source = 0;
    std::vector<Atom> types;
    POINT at{0, 0};  // the last position, in the platform's coordinates
    Atom action = None;
};
std::map<Window, Incoming>& Incomings() {
    static auto* m = new std::map<Window, Incoming>;
    return *m;
}

// The process's drag over another program; guarded by DndLock().
struct Outgoing {
    bool prepared = false;
    std::vector<std::pair<Atom, std::string>> data;  // by type
    Window target = 0;
    bool statusSeen = false, accepted = false;
    Atom action = None;
    bool finished = false, finishedOk = false;
    Atom finishedAction = None;
};
Outgoing g_out;
std::condition_variable& OutgoingChanged() {
    static auto* cv = new std::condition_variable;
    return *cv;
}

// The kinds of a record of a drag from another program.
struct DndRecord : InputRecord {
    bool drop = false;
    Window xwindow = 0;
    Window source = 0;
    std::vector<Atom> types;
    Atom action = None;
};

DWORD EffectOfAction(Atom action) {
    if (action == g_dnd.move) return DROPEFFECT_MOVE;
    if (action == g_dnd.link) return DROPEFFECT_LINK;
    if (action == g_dnd.copy) return DROPEFFECT_COPY;
    return action == None ? DROPEFFECT_NONE : DROPEFFECT_COPY;  // ask, private: a copy
}

Atom ActionOfEffect(DWORD effect) {
    if (effect & DROPEFFECT_COPY) return g_dnd.copy;
    if (effect & DROPEFFECT_MOVE) return g_dnd.move;
    if (effect & DROPEFFECT_LINK) return g_dnd.link;
    return None;
}

void SendClient(Display* display, Window to, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.display = display;
    e.xclient.window = to;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    e.xclient.data.l[2] = l2;
    e.xclient.data.l[3] = l3;
    e.xclient.data.l[4] = l4;
    XSendEvent(display, to, False, NoEventMask, &e);
}

bool Offers(const std::vector<Atom>& types, Atom type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The formats of a drag's types: files from a uri-list, text from the text types.
std::vector<CLIPFORMAT> FormatsOf(const std::vector<Atom>& types) {
    std::vector<CLIPFORMAT> formats;
    if (Offers(types, g_dnd.uriList)) formats.push_back(CF_HDROP);
    if (Offers(types, g_dnd.utf8) || Offers(types, g_dnd.textPlainUtf8) || Offers(types, g_dnd.textPlain))
        formats.push_back(CF_UNICODETEXT);
    std::sort(formats.begin(), formats.end());
    return formats;
}

// What a drag of another program offers while it moves: its formats, no data
// yet (targets look at the formats only).
class FormatsOffer : public platform::DataOffer {
public:
    explicit FormatsOffer(std::vector<CLIPFORMAT> formats) : formats_(std::move(formats)) {}
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    std::vector<CLIPFORMAT> Formats() override { return formats_; }
    HGLOBAL CopyBlock(CLIPFORMAT) override { return nullptr; }

private:
    ULONG references_ = 1;
    std::vector<CLIPFORMAT> formats_;
};

HGLOBAL TextBlock(const std::wstring& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!block) return nullptr;
    if (auto* p = static_cast<wchar_t*>(GlobalLock(block))) {
        std::copy(text.begin(), text.end(), p);
        p[text.size()] = L'\0';
        GlobalUnlock(block);
    }
    return block;
}

// The data of another program's drop, taken from the XdndSelection.
COleDataSource* TakeDropData(Display* display, const std::vector<Atom>& types, Time time) {
    auto* data = new COleDataSource;
    Atom type = None;
    std::string bytes, why;
    if (Offers(types, g_dnd.uriList) && FetchSelection(display, g_dnd.selection, g_dnd.uriList, time, &type, &bytes)) {
        std::vector<std::string> paths;
        if (DecodeUriList(bytes, &paths, &why)) {
            std::vector<std::wstring> names;
            for (const std::string& path : paths) names.push_back(FileNameToWide(path));
            if (HGLOBAL block = platform::MakeDropFiles(names)) data->CacheGlobalData(CF_HDROP, block);
        } else {
            Log(LogLevel::Warning, "drop: the files of another program are refused: " + why);
        }
    }
    const Atom text = Offers(types, g_dnd.utf8)            ? g_dnd.utf8
                      : Offers(types, g_dnd.textPlainUtf8) ? g_dnd.textPlainUtf8
                      : Offers(types, g_dnd.textPlain)     ? g_dnd.textPlain
                                                           : None;
    if (text != None && FetchSelection(display, g_dnd.selection, text, time, &type, &bytes)) {
        std::wstring decoded;
        // Plain text of unknown encoding is read as UTF-8, damaged text refused.
        if (DecodeSelectionText(text == g_dnd.textPlainUtf8 ? "text/plain;charset=utf-8" : "UTF8_STRING", bytes,
                                &decoded, &why)) {
            if (HGLOBAL block = TextBlock(decoded)) data->CacheGlobalData(CF_UNICODETEXT, block);
        } else {
            Log(LogLevel::Warning, "drop: the text of another program is refused: " + why);
        }
    }
    return data;
}

// The bytes our drag offers, by type: files as a uri-list, text as UTF-8.
std::vector<std::pair<Atom, std::string>> PrepareData(platform::DataOffer* offer) {
    std::vector<std::pair<Atom, std::string>> data;
    const std::vector<CLIPFORMAT> formats = offer->Formats();
    auto has = [&](CLIPFORMAT f) { return std::find(formats.begin(), formats.end(), f) != formats.end(); };
    if (has(CF_HDROP)) {
        if (HGLOBAL block = offer->CopyBlock(CF_HDROP)) {
            std::vector<std::string> paths;
            const UINT n = DragQueryFileW(static_cast<HDROP>(block), 0xFFFFFFFFu, nullptr, 0);
            for (UINT i = 0; i < n; ++i) {
                std::wstring name(DragQueryFileW(static_cast<HDROP>(block), i, nullptr, 0) + 1, L'\0');
                name.resize(DragQueryFileW(static_cast<HDROP>(block), i, name.data(), static_cast<UINT>(name.size())));
                paths.push_back(WideToFileName(name));
            }
            GlobalFree(block);
            if (!paths.empty()) data.emplace_back(g_dnd.uriList, EncodeUriList(paths));
        }
    }
    if (has(CF_UNICODETEXT)) {
        if (HGLOBAL block = offer->CopyBlock(CF_UNICODETEXT)) {
            const auto* chars = static_cast<const wchar_t*>(GlobalLock(block));
            const std::wstring text = chars ? std::wstring(chars, wcsnlen(chars, GlobalSize(block) / sizeof(wchar_t)))
                                            : std::wstring();
            GlobalUnlock(block);
            GlobalFree(block);
            const std::string bytes = EncodeSelectionText(text);
            for (Atom type : {g_dnd.utf8, g_dnd.textPlainUtf8, g_dnd.textPlain}) data.emplace_back(type, bytes);
        }
    }
    return data;
}

// The XdndAware window under a point of the screen (screen pixels) and its
// version; 0 for none or one of ours. XLock() held.
Window AwareWindowAt(Display* display, int x, int y, long* version) {
    const Window root = DefaultRootWindow(display);
    Window at = root;
    for (int depth = 0; depth < 16; ++depth) {
        int wx = 0, wy = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, root, at, x, y, &wx, &wy, &child) || child == None) return 0;
        at = child;
        {
            std::lock_guard<std::mutex> t(TableLock());
            if (XWindows().count(at)) return 0;
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, at, g_dnd.aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                               &value) == Success &&
            value && type == XA_ATOM && format == 32 && count == 1) {
            const long v = static_cast<long>(*reinterpret_cast<unsigned long*>(value));
            XFree(value);
            if (v < 3) return 0;  // older versions are not spoken
            *version = std::min(v, kVersion);
            return at;
        }
        if (value) XFree(value);
    }
    return 0;
}

void LeaveLocked(Display* display) {
    if (g_out.target) SendClient(display, g_out.target, g_dnd.leave, static_cast<long>(g_source), 0, 0, 0, 0);
    g_out.target = 0;
    g_out.statusSeen = g_out.accepted = false;
}

DWORD StatusEffectLocked(DWORD allowed) {
    return g_out.accepted ? (EffectOfAction(g_out.action) & allowed) : DROPEFFECT_NONE;
}

// The drag loop's pointer over other programs (phase: 0 a move, 1 the drop,
// 2 back over our windows or the drag ended). On the dragging thread.
DWORD ForeignDrag(platform::DataOffer* offer, DWORD allowed, POINT screen, int phase) {
    Display* display = OpenConnection();
    if (!display || !g_source || !offer) return DROPEFFECT_NONE;
    const int s = PictureScale();
    bool prepared;
    {
        std::lock_guard<std::mutex> lock(DndLock());
        prepared = g_out.prepared;
    }
    // The data is read once, before any lock is taken.
    std::vector<std::pair<Atom, std::string>> data;
    if (!prepared && phase != 2) data = PrepareData(offer);
    std::unique_lock<XMutex> xl(XLock());
    std::unique_lock<std::mutex> lock(DndLock());
    if (phase == 2) {
        LeaveLocked(display);
        g_out = Outgoing{};
        XFlush(display);
        return DROPEFFECT_NONE;
    }
    if (!g_out.prepared) {
        g_out.data = std::move(data);
        g_out.prepared = true;
    }
    // Waits for the display thread, which takes the answers under XLock(), to
    // make `done` true; false when the time ran out. The locks are taken
    // again in their order.
    auto waitUntil = [&](Clock::time_point deadline, auto done) {
        XFlush(display);
        xl.unlock();
        OutgoingChanged().wait_until(lock, deadline, done);
        lock.unlock();
        xl.lock();
        lock.lock();
        return done();
    };
    long version = kVersion;
    const Window target = AwareWindowAt(display, screen.x * s, screen.y * s, &version);
    if (target != g_out.target) {
        LeaveLocked(display);
        if (target && !g_out.data.empty()) {
            std::vector<Atom> types;
            for (const auto& [type, bytes] : g_out.data) types.push_back(type);
            XChangeProperty(display, g_source, g_dnd.typeList, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(types.data()), static_cast<int>(types.size()));
            XSetSelectionOwner(display, g_dnd.selection, g_source, CurrentTime);
            const bool more = types.size() > 3;
            types.resize(std::max<size_t>(types.size(), 3), None);
            SendClient(display, target, g_dnd.enter, static_cast<long>(g_source), (version << 24) | (more ? 1 : 0),
                       static_cast<long>(types[0]), static_cast<long>(types[1]), static_cast<long>(types[2]));
            g_out.target = target;
        }
    }
    if (!g_out.target) {
        XFlush(display);
        return DROPEFFECT_NONE;
    }
    if (phase == 0) {
        SendClient(display, g_out.target, g_dnd.position, static_cast<long>(g_source), 0,
                   (static_cast<long>(screen.x * s) << 16) | ((screen.y * s) & 0xFFFF), CurrentTime,
                   static_cast<long>(ActionOfEffect(allowed)));
        XFlush(display);
        return StatusEffectLocked(allowed);
    }
    // The drop: the target's answer to the last position decides.
    const Window dropTarget = g_out.target;
    if (!g_out.statusSeen)
        waitUntil(Clock::now() + std::chrono::milliseconds(g_statusWaitMs.load()), [&] { return g_out.statusSeen || g_out.target != dropTarget; });
    if (!g_out.accepted || g_out.target != dropTarget) {
        LeaveLocked(display);
        g_out = Outgoing{};
        XFlush(display);
        return DROPEFFECT_NONE;
    }
    const DWORD statusEffect = StatusEffectLocked(allowed);
    g_out.finished = false;
    SendClient(display, dropTarget, g_dnd.drop, static_cast<long>(g_source), 0, CurrentTime, 0, 0);
    DWORD effect = DROPEFFECT_NONE;
    const unsigned finishWait = g_finishWaitMs.load();
    if (!waitUntil(Clock::now() + std::chrono::milliseconds(finishWait), [&] { return g_out.finished; }))
        Log(LogLevel::Warning, "drag: the program the data was dropped on did not finish within " +
                                   std::to_string((finishWait + 999) / 1000) + " s");
    else if (g_out.finishedOk)
        effect = (g_out.finishedAction != None ? EffectOfAction(g_out.finishedAction) : statusEffect) & allowed;
    g_out = Outgoing{};
    return effect;
}

// Answers a target's request for our drag's data. XLock() held.
void AnswerRequest(Display* display, const XSelectionRequestEvent& r) {
    XEvent reply = SelectionReply(display, r);
    const Atom property = r.property == None ? r.target : r.property;
    {
        std::lock_guard<std::mutex> lock(DndLock());
        if (r.target == g_dnd.targets) {
            std::vector<Atom> types{g_dnd.targets};
            for (const auto& [type, bytes] : g_out.data) types.push_back(type);
            XChangeProperty(display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(types.data()), static_cast<int>(types.size()));
            reply.xselection.property = property;
        }
        for (const auto& [type, bytes] : g_out.data)
            if (type == r.target && bytes.size() < (size_t(1) << 30)) {
                XChangeProperty(display, r.requestor, property, type, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
                reply.xselection.property = property;
                break;
            }
    }
    XSendEvent(display, r.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

// The types another program's XdndEnter offers: three in the message, or
// the source's XdndTypeList (at most kMostTypes of them). XLock() held.
std::vector<Atom> EnteredTypes(Display* display, const XClientMessageEvent& e) {
    std::vector<Atom> types;
    if (e.data.l[1] & 1) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, static_cast<Window>(e.data.l[0]), g_dnd.typeList, 0,
                               static_cast<long>(kMostTypes), False, XA_ATOM, &type, &format, &count, &after,
                               &value) == Success &&
            value && type == XA_ATOM && format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(value);
            for (unsigned long i = 0; i < count; ++i) types.push_back(static_cast<Atom>(items[i]));
        }
        if (value) XFree(value);
    } else {
        for (int i = 2; i <= 4; ++i)
            if (e.data.l[i]) types.push_back(static_cast<Atom>(e.data.l[i]));
    }
    return types;
}

// Hands a record of a drag from another program to the window's owner.
void PostDnd(Window xwindow, const Incoming& in, bool drop, unsigned long time) {
    HWND top = nullptr;
    DWORD owner = 0;
    {
        std::lock_guard<std::mutex> t(TableLock());
        auto it = XWindows().find(xwindow);
        if (it == XWindows().end()) return;
        top = it->second.hwnd, owner = it->second.ownerThread;
    }
    auto r = std::make_unique<DndRecord>();
    r->kind = RecordKind::Dnd;
    r->window = top;
    r->drop = drop;
    r->xwindow = xwindow;
    r->source = in.source;
    r->types = in.types;
    r->action = in.action;
    r->root = in.at;
    r->time = time;
    platform::detail::PostRawInput(owner, std::move(r));
}

}  // namespace

void InitDragAndDrop(Display* display) {
    const char* names[] = {"XdndAware",  "XdndEnter",      "XdndPosition",   "XdndStatus",     "XdndLeave",
                           "XdndDrop",   "XdndFinished",   "XdndSelection",  "XdndTypeList",   "XdndActionCopy",
                           "XdndActionMove", "XdndActionLink", "text/uri-list", "text/plain",
                           "text/plain;charset=utf-8", "UTF8_STRING", "TARGETS"};
    Atom a[17];
    XInternAtoms(display, const_cast<char**>(names), 17, False, a);
    g_dnd = DndAtoms{a[0], a[1], a[2],  a[3],  a[4],  a[5],  a[6],  a[7], a[8],
                     a[9], a[10], a[11], a[12], a[13], a[14], a[15], a[16]};
    g_source = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, 0,
                             nullptr);
}

void MarkDropAware(Display* display, Window window) {
    long version = kVersion;
    XChangeProperty(display, window, g_dnd.aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&version),
                    1);
}

bool HandleDndEvent(Display* display, XEvent& event) {
    if (event.type == SelectionRequest && event.xselectionrequest.selection == g_dnd.selection &&
        event.xselectionrequest.owner == g_source) {
        AnswerRequest(display, event.xselectionrequest);
        return true;
    }
    if (event.type != ClientMessage || event.xclient.format != 32) return false;
    const XClientMessageEvent& e = event.xclient;
    const Atom type = e.message_type;
    if (e.window == g_source && (type == g_dnd.status || type == g_dnd.finished)) {
        std::lock_guard<std::mutex> lock(DndLock());
        if (static_cast<Window>(e.data.l[0]) != g_out.target) return true;  // an old target's
        if (type == g_dnd.status) {
            g_out.statusSeen = true;
            g_out.accepted = (e.data.l[1] & 1) != 0;
            g_out.action = static_cast<Atom>(e.data.l[4]);
        } else {
            g_out.finished = true;
            g_out.finishedOk = (e.data.l[1] & 1) != 0;
            g_out.finishedAction = static_cast<Atom>(e.data.l[2]);
        }
        OutgoingChanged().notify_all();
        return true;
    }
    if (type != g_dnd.enter && type != g_dnd.position && type != g_dnd.leave && type != g_dnd.drop) return false;
    {
        std::lock_guard<std::mutex> t(TableLock());
        if (!XWindows().count(e.window)) return true;
    }
    const Window source = static_cast<Window>(e.data.l[0]);
    if (type == g_dnd.enter) {
        Incoming in;
        in.source = source;
        in.types = EnteredTypes(display, e);
        std::lock_guard<std::mutex> lock(DndLock());
        Incomings()[e.window] = std::move(in);
        return true;
    }
    std::unique_lock<std::mutex> lock(DndLock());
    auto it = Incomings().find(e.window);
    if (it == Incomings().end() || it->second.source != source) return true;  // no drag entered from there
    if (type == g_dnd.leave) {
        Incomings().erase(it);
        return true;
    }
    if (type == g_dnd.position) {
        const long at = e.data.l[2];
        it->second.at = FromScreen(static_cast<int>((at >> 16) & 0xFFFF), static_cast<int>(at & 0xFFFF));
        it->second.action = static_cast<Atom>(e.data.l[4]);
        const Incoming in = it->second;
        lock.unlock();
        PostDnd(e.window, in, false, static_cast<unsigned long>(e.data.l[3]));
        return true;
    }
    const Incoming in = it->second;
    Incomings().erase(it);
    lock.unlock();
    PostDnd(e.window, in, true, static_cast<unsigned long>(e.data.l[2]));
    return true;
}

void CookDnd(InputRecord& record) {
    auto& r = static_cast<DndRecord&>(record);
    Display* display = OpenConnection();
    if (!display || !IsWindow(r.window)) return;
    HWND under = platform::ui::WindowAtPoint(r.window, r.root);
    const DWORD allowed = EffectOfAction(r.action) ? EffectOfAction(r.action) : DROPEFFECT_COPY;
    DWORD effect = DROPEFFECT_NONE;
    if (!r.drop) {
        if (under) {
            auto* offer = new FormatsOffer(FormatsOf(r.types));
            effect = platform::ui::DragOverEffect(under, r.root, offer, MK_LBUTTON, allowed);
            offer->Release();
        }
        XGuard x(XLock());
        // Positions keep coming (bit 1, an empty rectangle) so that each is asked.
        SendClient(display, r.source, g_dnd.status, static_cast<long>(r.xwindow), (effect ? 1 : 0) | 2, 0, 0,
                   static_cast<long>(ActionOfEffect(effect)));
        XFlush(display);
        return;
    }
    if (under) {
        COleDataSource* data = TakeDropData(display, r.types, static_cast<Time>(r.time));
        POINT client = r.root;
        ScreenToClient(under, &client);
        if (!data->Formats().empty())
            effect = platform::user::DropData(under, client, data, MK_LBUTTON, allowed, true);
        data->InternalRelease();
    }
    XGuard x(XLock());
    SendClient(display, r.source, g_dnd.finished, static_cast<long>(r.xwindow), effect ? 1 : 0,
               static_cast<long>(ActionOfEffect(effect)), 0, 0);
    XFlush(display);
}

DWORD ForeignDragCall(platform::DataOffer* offer, DWORD allowed, POINT screen, int phase) {
    return ForeignDrag(offer, allowed, screen, phase);
}

}  // namespace platform::display

namespace platform {

void SetDragAnswerWaits(unsigned statusMilliseconds, unsigned finishMilliseconds) {
    display::g_statusWaitMs.store(statusMilliseconds);
    display::g_finishWaitMs.store(finishMilliseconds);
}

}  // namespace platform
