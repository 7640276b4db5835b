// The clipboard on the desktop: the X selection CLIPBOARD.
//
// EmptyClipboard makes the process the selection's owner, for a hidden window
// of the connection; the display thread answers other programs' requests from
// the process's clipboard store (TARGETS, UTF8_STRING and the other text
// types, STRING as Latin-1, a picture (CF_DIB, CF_BITMAP) as image/png,
// registered formats by their names with the block's bytes; data larger than
// one request of the server goes in pieces, as an incremental transfer). When another
// program owns the selection, opening the clipboard asks it for its targets,
// then for its text, its picture (image/png, taken as CF_DIB) and the
// registered formats it offers by their names: each request waits at most
// 2 s for an answer (and as long between the pieces of an incremental
// transfer), 64 MB are taken in all, and damaged data is refused; what came
// then replaces the store's contents. Whether a format is available, asked
// without opening the clipboard, is answered from such a program's targets.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "display_impl.h"
#include "platform/clipboard.h"
#include "platform/detail/clipboard_desktop.h"
#include "platform/detail/selection_codec.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/text.h"

namespace platform::display {

namespace {

using XGuard = std::lock_guard<XMutex>;

constexpr auto kAnswerWait = std::chrono::seconds(2);

// Atoms and the hidden window; written once when the connection opens.
struct SelectionAtoms {
    Atom clipboard, targets, utf8, text, plainUtf8, incr, property, png;
};
SelectionAtoms g_selection{};
Window g_hidden = 0;

// The fetch in progress (one at a time, FetchLock()); its fields are
// guarded by RequestLock(), which the display thread takes under XLock().
struct Request {
    bool active = false;
    bool incremental = false;
    bool done = false;
    bool ok = false;
    Atom type = None;
    std::string bytes;
    std::chrono::steady_clock::time_point lastPiece;
};
std::mutex& FetchLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::mutex& RequestLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::condition_variable& RequestDone() {
    static auto* cv = new std::condition_variable;
    return *cv;
}
Request g_request;

// Whether the process owns the selection; guarded by RequestLock().
bool g_owner = false;

void Finish(bool ok) {
    g_request.done = true;
    g_request.ok = ok;
    RequestDone().notify_all();
}

// Reads the whole property of the hidden window (and deletes it): bytes, or
// a list of atoms as 32-bit words; false when it is missing, of another form
// or larger than the limit. XLock() held.
bool ReadProperty(Display* display, Atom* type, std::string* bytes) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, g_hidden, g_selection.property, 0, static_cast<long>(kMaxSelectionBytes / 4), True,
                           AnyPropertyType, &actual, &format, &count, &after, &data) != Success)
        return false;
    bool ok = after == 0 && (format == 8 || (format == 32 && actual == XA_ATOM) || actual == g_selection.incr);
    if (ok && format == 8 && data) bytes->assign(reinterpret_cast<const char*>(data), count);
    if (ok && format == 32 && data) {
        // Xlib hands 32-bit items as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        bytes->clear();
        for (unsigned long i = 0; i < count; ++i) {
            const auto word = static_cast<uint32_t>(items[i]);
            bytes->append(reinterpret_cast<const char*>(&word), sizeof word);
        }
    }
    *type = actual;
    if (data) XFree(data);
    return ok;
}

// The most bytes one answer carries (the server's request size bounds it).
size_t AnswerLimit(Display* display) {
    return static_cast<size_t>(XExtendedMaxRequestSize(display) ? XExtendedMaxRequestSize(display)
                                                                : XMaxRequestSize(display)) * 4 - 1024;
}

// Answers larger than one request go incrementally: the requestor gets the
// INCR property with the size, and each time it deletes the property the
// next piece follows, then an empty one. A transfer the requestor leaves
// alone for a while is dropped. Display thread, XLock() held.
constexpr size_t kPieceBytes = size_t(1) << 20;
constexpr auto kPieceWait = std::chrono::seconds(10);

struct Outgoing {
    Window requestor;
    Atom property;
    Atom type;
    std::string bytes;
    size_t sent = 0;
    std::chrono::steady_clock::time_point lastPiece;
};
std::vector<Outgoing>& Outgoings() {
    static auto* transfers = new std::vector<Outgoing>;
    return *transfers;
}

// Puts `bytes` of `type` in the requestor's property: at once when they fit
// one request, else by an incremental transfer.
void Put(Display* display, Window requestor, Atom property, Atom type, std::string bytes) {
    auto& transfers = Outgoings();
    const auto now = std::chrono::steady_clock::now();
    transfers.erase(std::remove_if(transfers.begin(), transfers.end(),
                                   [&](const Outgoing& t) {
                                       return (t.requestor == requestor && t.property == property) ||
                                              now - t.lastPiece > kPieceWait;
                                   }),
                    transfers.end());
    if (bytes.size() <= AnswerLimit(display)) {
        XChangeProperty(display, requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
        return;
    }
    // The deletions of the property come as PropertyNotify events of the
    // requestor's window; what else the process hears of it stays.
    XWindowAttributes attributes{};
    const long heard = XGetWindowAttributes(display, requestor, &attributes) ? attributes.your_event_mask : 0;
    XSelectInput(display, requestor, heard | PropertyChangeMask);
    const long size = static_cast<long>(std::min<size_t>(bytes.size(), 0x7FFFFFFF));
    XChangeProperty(display, requestor, property, g_selection.incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    transfers.push_back(Outgoing{requestor, property, type, std::move(bytes), 0, now});
}

// The requestor of an incremental transfer took a piece (deleted the
// property): the next one follows, an empty one ends it.
bool NextPiece(Display* display, const XPropertyEvent& e) {
    if (e.state != PropertyDelete) return false;
    auto& transfers = Outgoings();
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const Outgoing& t) {
        return t.requestor == e.window && t.property == e.atom;
    });
    if (it == transfers.end()) return false;
    const size_t n = std::min(kPieceBytes, it->bytes.size() - it->sent);
    XChangeProperty(display, it->requestor, it->property, it->type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(it->bytes.data() + it->sent), static_cast<int>(n));
    XFlush(display);
    it->sent += n;
    it->lastPiece = std::chrono::steady_clock::now();
    if (n == 0) transfers.erase(it);
    return true;
}

// The name of a registered clipboard format (UTF-8), empty for the others.
std::string RegisteredName(UINT format) {
    if (format < 0xC000) return std::string();
    wchar_t name[256] = {};
    const int n = GetClipboardFormatNameW(format, name, 256);
    return n > 0 ? WideToUtf8(std::wstring(name, static_cast<size_t>(n))) : std::string();
}

// The registered format on the clipboard whose name is the atom's (names
// compared without case, as formats are registered); 0 for none.
UINT RegisteredFormatOf(Display* display, Atom target) {
    char* atomName = XGetAtomName(display, target);
    if (!atomName) return 0;
    const std::wstring wanted = Utf8ToWide(atomName);
    XFree(atomName);
    for (UINT format : platform::ClipboardFormats()) {
        const std::string name = RegisteredName(format);
        if (!name.empty() && EqualsNoCase(Utf8ToWide(name), wanted)) return format;
    }
    return 0;
}

// A PNG picture of a device-independent bitmap of 24 or 32 bits a pixel
// (BI_RGB; 32 bits also BI_BITFIELDS in the usual order), rows bottom-up
// unless the height is negative; false for other bitmaps. The clipboard
// checked the block's sizes when it took it; they are checked again here.
bool DibToPng(const unsigned char* data, size_t size, std::string* png) {
    auto u16 = [&](size_t at) { return static_cast<unsigned>(data[at] | (data[at + 1] << 8)); };
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) |
                                     (static_cast<uint32_t>(data[at + 3]) << 24));
    };
    if (size < 40) return false;
    const uint32_t header = u32(0);
    const int32_t width = static_cast<int32_t>(u32(4)), height = static_cast<int32_t>(u32(8));
    const unsigned bits = u16(14);
    const uint32_t compression = u32(16);
    if (header < 40 || header > size || width <= 0 || height == 0 || height == INT32_MIN) return false;
    if (!((bits == 24 && compression == 0) || (bits == 32 && (compression == 0 || compression == 3)))) return false;
    const size_t rows = static_cast<size_t>(height < 0 ? -static_cast<int64_t>(height) : height);
    const size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) & ~size_t(3);
    const size_t pixels = header + (compression == 3 && header == 40 ? 12 : 0);
    if (rows > (size - std::min(size, pixels)) / std::max<size_t>(1, stride) || pixels > size) return false;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(rows));
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    unsigned char* out = cairo_image_surface_get_data(image);
    const int outStride = cairo_image_surface_get_stride(image);
    for (size_t y = 0; y < rows; ++y) {
        const unsigned char* row = data + pixels + (height < 0 ? y : rows - 1 - y) * stride;
        auto* target = reinterpret_cast<uint32_t*>(out + y * static_cast<size_t>(outStride));
        for (int32_t x = 0; x < width; ++x) {
            const unsigned char* p = row + static_cast<size_t>(x) * bits / 8;
            target[x] = 0xFF000000u | (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
        }
    }
    cairo_surface_mark_dirty(image);
    png->clear();
    const cairo_status_t status = cairo_surface_write_to_png_stream(
        image,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
            return CAIRO_STATUS_SUCCESS;
        },
        png);
    cairo_surface_destroy(image);
    return status == CAIRO_STATUS_SUCCESS;
}

// The clipboard's picture as PNG (a metafile alone drawn at its size);
// false when it has none that converts.
bool ClipboardPng(std::string* png) {
    HGLOBAL block = platform::CopyClipboardBlock(CF_DIB);
    if (!block) {
        std::string dib;
        return platform::detail::ClipboardMetafileDib(&dib) &&
               DibToPng(reinterpret_cast<const unsigned char*>(dib.data()), dib.size(), png);
    }
    const auto* data = static_cast<const unsigned char*>(GlobalLock(block));
    const bool ok = data && DibToPng(data, GlobalSize(block), png);
    GlobalUnlock(block);
    GlobalFree(block);
    return ok;
}

// Answers one request of another program for the process's clipboard.
void Answer(Display* display, const XSelectionRequestEvent& r) {
    XEvent reply = SelectionReply(display, r);
    Atom property = r.property == None ? r.target : r.property;
    bool owner;
    {
        std::lock_guard<std::mutex> lock(RequestLock());
        owner = g_owner;
    }
    if (owner && r.selection == g_selection.clipboard) {
        UINT registered = 0;
        if (r.target == g_selection.targets) {
            // Text goes by the text targets, a picture as PNG, registered
            // formats by their names: only what the store holds is offered.
            const std::vector<UINT> formats = platform::ClipboardFormats();
            auto holds = [&](UINT format) { return std::find(formats.begin(), formats.end(), format) != formats.end(); };
            std::vector<Atom> targets = {g_selection.targets};
            if (holds(CF_UNICODETEXT) || holds(CF_TEXT))
                targets.insert(targets.end(), {g_selection.utf8, g_selection.plainUtf8, g_selection.text, XA_STRING});
            if (holds(CF_DIB) || holds(CF_BITMAP) || holds(CF_ENHMETAFILE)) targets.push_back(g_selection.png);
            for (UINT format : platform::ClipboardFormats()) {
                const std::string name = RegisteredName(format);
                if (!name.empty()) targets.push_back(XInternAtom(display, name.c_str(), False));
            }
            XChangeProperty(display, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(targets.data()), static_cast<int>(targets.size()));
            reply.xselection.property = property;
        } else if (r.target == g_selection.png) {
            std::string png;
            if (ClipboardPng(&png)) {
                Put(display, r.requestor, property, g_selection.png, std::move(png));
                reply.xselection.property = property;
            }
        } else if ((registered = RegisteredFormatOf(display, r.target)) != 0) {
            // The block's bytes as they are.
            if (HGLOBAL block = platform::CopyClipboardBlock(registered)) {
                const auto* data = static_cast<const char*>(GlobalLock(block));
                if (data) {
                    Put(display, r.requestor, property, r.target, std::string(data, GlobalSize(block)));
                    reply.xselection.property = property;
                }
                GlobalUnlock(block);
                GlobalFree(block);
            }
        } else if (r.target == g_selection.utf8 || r.target == g_selection.plainUtf8 || r.target == g_selection.text ||
                   r.target == XA_STRING) {
            std::wstring text;
            bool have = false;
            if (HGLOBAL block = platform::CopyClipboardBlock(CF_UNICODETEXT)) {
                const auto* chars = static_cast<const wchar_t*>(GlobalLock(block));
                size_t n = GlobalSize(block) / sizeof(wchar_t);
                if (chars) text.assign(chars, wcsnlen(chars, n));
                GlobalUnlock(block);
                GlobalFree(block);
                have = chars != nullptr;
            }
            std::string bytes;
            if (r.target == XA_STRING) {
                // Latin-1, LF line ends; what it cannot hold becomes '?'.
                for (size_t i = 0; i < text.size(); ++i) {
                    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
                    bytes.push_back(text[i] < 256 ? static_cast<char>(text[i]) : '?');
                }
            } else {
                bytes = EncodeSelectionText(text);
            }
            if (have) {
                Atom type = r.target == XA_STRING ? XA_STRING : r.target == g_selection.text ? g_selection.utf8 : r.target;
                Put(display, r.requestor, property, type, std::move(bytes));
                reply.xselection.property = property;
            }
        }
    }
    XSendEvent(display, r.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

void Taken() {
    Display* display = OpenConnection();
    if (!display || !g_hidden) return;
    XGuard x(XLock());
    XSetSelectionOwner(display, g_selection.clipboard, g_hidden, CurrentTime);
    bool owner = XGetSelectionOwner(display, g_selection.clipboard) == g_hidden;
    std::lock_guard<std::mutex> lock(RequestLock());
    g_owner = owner;
}

// Asks the selection's owner for `target` and waits for the answer: at most
// 2 s, and as long between the pieces of an incremental transfer. FetchLock()
// held, no other lock.
bool Fetch(Display* display, Atom target, Atom* type, std::string* bytes, Atom selection = None,
           Time time = CurrentTime) {
    {
        XGuard x(XLock());
        {
            std::lock_guard<std::mutex> lock(RequestLock());
            g_request = Request{};
            g_request.active = true;
            g_request.lastPiece = std::chrono::steady_clock::now();
        }
        XDeleteProperty(display, g_hidden, g_selection.property);
        XConvertSelection(display, selection == None ? g_selection.clipboard : selection, target, g_selection.property,
                          g_hidden, time);
        XFlush(display);
    }
    std::unique_lock<std::mutex> lock(RequestLock());
    while (!g_request.done) {
        auto deadline = g_request.lastPiece + kAnswerWait;
        if (RequestDone().wait_until(lock, deadline) == std::cv_status::timeout && !g_request.done &&
            std::chrono::steady_clock::now() >= g_request.lastPiece + kAnswerWait) {
            Log(LogLevel::Warning, "clipboard: the program that has the clipboard did not answer within 2 s");
            g_request = Request{};
            return false;
        }
    }
    Request got = std::move(g_request);
    g_request = Request{};
    lock.unlock();
    if (!got.ok) return false;
    *type = got.type;
    *bytes = std::move(got.bytes);
    return true;
}

// The name of an atom, empty when it has none. XLock() taken.
std::string AtomName(Display* display, Atom atom) {
    XGuard x(XLock());
    char* name = XGetAtomName(display, atom);
    std::string result = name ? name : "";
    if (name) XFree(name);
    return result;
}

// The most targets of another program that are looked at.
constexpr size_t kMostTargets = 1024;

// Whether another program has the clipboard. FetchLock() held.
bool ForeignOwner(Display* display) {
    XGuard x(XLock());
    // The server knows who owns it now (our SelectionClear may still be on
    // its way).
    Window owner = XGetSelectionOwner(display, g_selection.clipboard);
    {
        std::lock_guard<std::mutex> lock(RequestLock());
        g_owner = owner == g_hidden;
    }
    return owner != None && owner != g_hidden;
}

// The targets another program's clipboard lists (each once, the first
// kMostTargets); false when it does not list them. FetchLock() held.
bool ForeignTargets(Display* display, std::vector<Atom>* targets) {
    Atom type = None;
    std::string bytes;
    if (!Fetch(display, g_selection.targets, &type, &bytes) || type != XA_ATOM) return false;
    for (size_t at = 0; at + 4 <= bytes.size() && targets->size() < kMostTargets; at += 4) {
        uint32_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (word != None && std::find(targets->begin(), targets->end(), Atom(word)) == targets->end())
            targets->push_back(word);
    }
    return true;
}

// The registered format of a target other than the text and picture ones,
// by its name; 0 for none.
UINT RegisteredTargetFormat(Display* display, Atom target) {
    if (target == g_selection.targets || target == g_selection.utf8 || target == g_selection.plainUtf8 ||
        target == g_selection.text || target == XA_STRING || target == g_selection.png)
        return 0;
    const std::string name = AtomName(display, target);
    return name.empty() ? 0 : platform::detail::RegisteredFormatNamed(Utf8ToWide(name));
}

// The formats another program's clipboard offers, from its targets alone:
// what ForeignData would ask it for.
bool ForeignFormats(std::vector<UINT>* formats) {
    Display* display = OpenConnection();
    if (!display || !g_hidden) return false;
    std::lock_guard<std::mutex> fetch(FetchLock());
    std::vector<Atom> targets;
    if (!ForeignOwner(display) || !ForeignTargets(display, &targets)) return false;
    for (Atom target : targets) {
        if (target == g_selection.utf8 || target == g_selection.plainUtf8 || target == XA_STRING) {
            formats->push_back(CF_UNICODETEXT);
        } else if (target == g_selection.png) {
            formats->push_back(CF_DIB);
        } else if (const UINT format = RegisteredTargetFormat(display, target)) {
            formats->push_back(format);
        }
    }
    return true;
}

// Another program's clipboard: the targets it lists, then its text (UTF-8
// first), its picture (image/png, as CF_DIB) and the registered formats it
// offers by their names, each asked for in turn; 64 MB in all.
bool ForeignData(platform::detail::ForeignClipboard* out) {
    Display* display = OpenConnection();
    if (!display || !g_hidden) return false;
    std::lock_guard<std::mutex> fetch(FetchLock());
    if (!ForeignOwner(display)) return false;
    Atom type = None;
    std::string bytes;
    std::vector<Atom> targets;
    // An owner that does not list its targets is asked for its text.
    if (!ForeignTargets(display, &targets)) targets = {g_selection.utf8};
    auto offered = [&](Atom a) { return std::find(targets.begin(), targets.end(), a) != targets.end(); };
    size_t total = 0;
    auto fits = [&](size_t size) {
        if (total + size > kMaxSelectionBytes) {
            Log(LogLevel::Warning, "clipboard: another program's data is larger than 64 MB; the rest is refused");
            return false;
        }
        total += size;
        return true;
    };
    const Atom textTarget = offered(g_selection.utf8)        ? g_selection.utf8
                            : offered(g_selection.plainUtf8) ? g_selection.plainUtf8
                            : offered(XA_STRING)             ? XA_STRING
                                                             : None;
    if (textTarget != None && Fetch(display, textTarget, &type, &bytes) && fits(bytes.size())) {
        std::string why, typeName = AtomName(display, type);
        if (typeName.empty()) typeName = "UTF8_STRING";
        if (DecodeSelectionText(typeName, bytes, &out->text, &why)) out->hasText = true;
        else Log(LogLevel::Warning, "clipboard: the text of another program is refused: " + why);
    }
    if (offered(g_selection.png) && Fetch(display, g_selection.png, &type, &bytes) && fits(bytes.size())) {
        std::string dib, why;
        if (DecodeSelectionPng(bytes, &dib, &why)) out->blocks.emplace_back(CF_DIB, std::move(dib));
        else Log(LogLevel::Warning, "clipboard: the picture of another program is refused: " + why);
    }
    for (Atom target : targets) {
        const UINT format = RegisteredTargetFormat(display, target);
        if (!format) continue;
        if (!Fetch(display, target, &type, &bytes)) continue;
        if (!fits(bytes.size())) break;
        out->blocks.emplace_back(format, std::move(bytes));
    }
    return out->hasText || !out->blocks.empty();
}

}  // namespace

XEvent SelectionReply(Display* display, const XSelectionRequestEvent& r) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    reply.xselection.property = None;
    return reply;
}

bool FetchSelection(Display* display, Atom selection, Atom target, Time time, Atom* type, std::string* bytes) {
    if (!g_hidden) return false;
    std::lock_guard<std::mutex> fetch(FetchLock());
    return Fetch(display, target, type, bytes, selection, time);
}

void InitClipboard(Display* display) {
    g_selection.clipboard = XInternAtom(display, "CLIPBOARD", False);
    g_selection.targets = XInternAtom(display, "TARGETS", False);
    g_selection.png = XInternAtom(display, "image/png", False);
    g_selection.utf8 = XInternAtom(display, "UTF8_STRING", False);
    g_selection.text = XInternAtom(display, "TEXT", False);
    g_selection.plainUtf8 = XInternAtom(display, "text/plain;charset=utf-8", False);
    g_selection.incr = XInternAtom(display, "INCR", False);
    g_selection.property = XInternAtom(display, "VELTRA_SELECTION", False);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    g_hidden = XCreateWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                             CWEventMask, &attributes);
    platform::detail::ClipboardDesktopCalls calls{};
    calls.taken = &Taken;
    calls.foreignData = &ForeignData;
    calls.foreignFormats = &ForeignFormats;
    platform::detail::SetClipboardDesktopCalls(calls);
}

bool HandleSelectionEvent(Display* display, XEvent& e) {
    switch (e.type) {
        case SelectionRequest:
            Answer(display, e.xselectionrequest);
            return true;
        case SelectionClear:
            if (e.xselectionclear.window != g_hidden) return false;
            {
                std::lock_guard<std::mutex> lock(RequestLock());
                g_owner = false;
            }
            return true;
        case SelectionNotify: {
            if (e.xselection.requestor != g_hidden) return false;
            std::lock_guard<std::mutex> lock(RequestLock());
            if (!g_request.active || g_request.done) return true;
            if (e.xselection.property == None) {
                Finish(false);
                return true;
            }
            Atom type = None;
            std::string bytes;
            bool ok = ReadProperty(display, &type, &bytes);
            if (ok && type == g_selection.incr) {
                // Reading (and deleting) the INCR property asked for the pieces.
                g_request.incremental = true;
                g_request.lastPiece = std::chrono::steady_clock::now();
                return true;
            }
            g_request.type = type;
            g_request.bytes = std::move(bytes);
            Finish(ok);
            return true;
        }
        case PropertyNotify: {
            if (NextPiece(display, e.xproperty)) return true;
            if (e.xproperty.window != g_hidden || e.xproperty.atom != g_selection.property ||
                e.xproperty.state != PropertyNewValue)
                return e.xproperty.window == g_hidden;
            std::lock_guard<std::mutex> lock(RequestLock());
            if (!g_request.active || !g_request.incremental || g_request.done) return true;
            Atom type = None;
            std::string piece;
            if (!ReadProperty(display, &type, &piece)) {
                Finish(false);
                return true;
            }
            if (piece.empty()) {
                Finish(true);
                return true;
            }
            g_request.type = type;
            if (g_request.bytes.size() + piece.size() > kMaxSelectionBytes) {
                Log(LogLevel::Warning, "clipboard: another program's data is larger than 64 MB; it is refused");
                Finish(false);
                return true;
            }
            g_request.bytes += piece;
            g_request.lastPiece = std::chrono::steady_clock::now();
            return true;
        }
        default: return false;
    }
}

}  // namespace platform::display
