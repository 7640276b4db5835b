// Printer DCs (documents of pages written as PDF files), enhanced metafiles
// (cairo recording surfaces, written as SVG files) and the double-buffer DC.
#include <cairo-pdf.h>
#include <cairo-script-interpreter.h>
#include <cairo-script.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/random.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <string_view>

#include "platform/detail/drawing_internal.h"
#include "platform/files.h"
#include "platform/lasterror.h"
#include "platform/log.h"
#include "platform/text.h"

using platform::drawing::DcState;
using platform::drawing::SurfaceKind;

namespace platform::drawing {

struct PrinterJob {
    double widthPt = 0, heightPt = 0;
    std::wstring outputFile;  // the printer's file (may be empty)
    std::string target;       // the file of the document being printed
    std::string bytes;        // the PDF so far
    bool inDoc = false;
    int pages = 0;
    int jobs = 0;
    int copies = 1;  // each page is put this many times, one after the other
    std::wstring lastFile;
};

struct MetafileData {
    RECT frame{0, 0, 0, 0};  // 0.01 mm
    bool hasFrame = false;
    std::wstring file;
    std::wstring description;
};

}  // namespace platform::drawing

namespace {

using platform::drawing::MetafileData;
using platform::drawing::PrinterJob;
using platform::drawing::StateOf;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A recording surface to measure on while no page is open.
cairo_surface_t* Scratch() { return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr); }

// A closed metafile.
struct EnhMetafile {
    cairo_surface_t* recording;  // one reference owned
    RECT picture;                // device pixels of the reference device
    RECT frame;                  // 0.01 mm
    int dpi;
    std::wstring description;
};

// Live metafile handles; guarded by MetafilesLock().
std::mutex& MetafilesLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::set<EnhMetafile*>& Metafiles() {
    static auto* s = new std::set<EnhMetafile*>;
    return *s;
}

EnhMetafile* FindMetafile(HENHMETAFILE h) {
    std::lock_guard<std::mutex> lock(MetafilesLock());
    auto* m = reinterpret_cast<EnhMetafile*>(h);
    return Metafiles().count(m) ? m : nullptr;
}

HENHMETAFILE Register(EnhMetafile* m) {
    std::lock_guard<std::mutex> lock(MetafilesLock());
    Metafiles().insert(m);
    return reinterpret_cast<HENHMETAFILE>(m);
}

// ---- metafile files ----
//
// A metafile file is an SVG picture that any viewer shows. So that this
// layer can play it back exactly, the SVG carries the recording as a cairo
// script in a metadata element, with the picture's rectangles, its
// resolution and a seal of the script:
//   <metadata id="drawing-replay" picture="l t r b" frame="l t r b" dpi="n"
//             size="bytes" check="hex">base64 of the script</metadata>
//
// The script language can loop and write files, so a script is played only
// when its seal proves that this user's installation wrote it: the seal is
// an HMAC-SHA256 under a random key kept in the configuration folder. A file
// from anywhere else still shows in any SVG viewer but is not played back.

const char kReplayTag[] = "<metadata id=\"drawing-replay\"";

std::string Base64(const std::string& in) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << 16;
        if (i + 1 < in.size()) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[i + 1])) << 8;
        if (i + 2 < in.size()) v |= static_cast<unsigned char>(in[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < in.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? digits[v & 63] : '=';
    }
    return out;
}

// False for anything but whole groups of base64 digits.
bool FromBase64(std::string_view in, std::string* out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (in.size() % 4) return false;
    out->clear();
    out->reserve(in.size() / 4 * 3);
    for (size_t i = 0; i < in.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = in[i + static_cast<size_t>(k)];
            if (c == '=' && i + 4 == in.size() && k >= 2) {
                v[k] = 0, ++pad;
                continue;
            }
            if (pad || (v[k] = value(c)) < 0) return false;
        }
        uint32_t w = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                     (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out->push_back(static_cast<char>((w >> 16) & 0xff));
        if (pad < 2) out->push_back(static_cast<char>((w >> 8) & 0xff));
        if (pad < 1) out->push_back(static_cast<char>(w & 0xff));
    }
    return true;
}

// FNV-1a, 64 bits: catches a damaged script before it is played.
// The key that seals metafile scripts: 32 random bytes in the configuration
// folder, created on first use (mode 0600; linked into place so two
// processes agree on one key). Empty when it cannot be had.
std::string SealKey() {
    static std::mutex keyLock;  // guards key
    static std::string key;
    std::lock_guard<std::mutex> guard(keyLock);
    if (!key.empty()) return key;
    const std::string path = platform::ConfigurationFolder() + "/metafile-seal.key";
    std::string bytes;
    if (!platform::ReadWholeFile(path, &bytes) || bytes.size() != 32) {
        unsigned char fresh[32];
        if (getrandom(fresh, sizeof fresh, 0) != static_cast<ssize_t>(sizeof fresh)) return std::string();
        std::string tmpl = path + ".XXXXXX";
        int fd = mkstemp(tmpl.data());
        if (fd < 0) return std::string();
        bool written = write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) && fsync(fd) == 0;
        close(fd);
        // link() fails when another process put its key in place first; a
        // damaged key file is replaced.
        if (written && link(tmpl.c_str(), path.c_str()) != 0) {
            std::string other;
            if (!platform::ReadWholeFile(path, &other) || other.size() != 32) rename(tmpl.c_str(), path.c_str());
        }
        unlink(tmpl.c_str());
        if (!platform::ReadWholeFile(path, &bytes) || bytes.size() != 32) return std::string();
    }
    key = bytes;
    return key;
}

// The seal of a script as lower-case hex, or an empty text without a key.
std::string Seal(const std::string& script) {
    const std::string key = SealKey();
    if (key.empty()) return std::string();
    gchar* hex = g_compute_hmac_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(key.data()), key.size(),
                                         reinterpret_cast<const guchar*>(script.data()), script.size());
    std::string out = hex ? hex : "";
    g_free(hex);
    return out;
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

// The picture as a cairo script: a recording of the picture's rectangle
// moved to the origin (the player needs a size and starts at 0, 0).
bool RecordingScript(const EnhMetafile& m, std::string* script) {
    cairo_rectangle_t extents{0, 0, static_cast<double>(std::max<LONG>(1, m.picture.right - m.picture.left)),
                              static_cast<double>(std::max<LONG>(1, m.picture.bottom - m.picture.top))};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(recording);
    cairo_set_source_surface(cr, m.recording, -m.picture.left, -m.picture.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_device_t* device = cairo_script_create_for_stream(Append, script);
    cairo_status_t st = cairo_script_from_recording_surface(device, recording);
    cairo_device_finish(device);
    cairo_device_destroy(device);
    cairo_surface_destroy(recording);
    return st == CAIRO_STATUS_SUCCESS;
}

// Writes the picture as an SVG file (atomically), at its size on paper: the
// reference device's pixels become points at its resolution.
bool WriteSvg(const EnhMetafile& m, const std::wstring& file) {
    std::string bytes;
    double w = std::max<LONG>(1, m.picture.right - m.picture.left), h = std::max<LONG>(1, m.picture.bottom - m.picture.top);
    double points = 72.0 / std::max(1, m.dpi);
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(Append, &bytes, w * points, h * points);
    cairo_t* cr = cairo_create(svg);
    cairo_scale(cr, points, points);
    cairo_set_source_surface(cr, m.recording, -m.picture.left, -m.picture.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_finish(svg);
    bool ok = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(svg);
    std::string script;
    if (!ok || !RecordingScript(m, &script)) return false;
    size_t open = bytes.find("<svg");
    size_t end = open == std::string::npos ? open : bytes.find('>', open);
    if (end == std::string::npos) return false;
    const std::string check = Seal(script);
    std::string replay = std::string("\n") + kReplayTag + " picture=\"" + RectText(m.picture) + "\" frame=\"" +
                         RectText(m.frame) + "\" dpi=\"" + std::to_string(m.dpi) + "\" size=\"" +
                         std::to_string(script.size()) + "\" check=\"" + check + "\">" + Base64(script) + "</metadata>";
    bytes.insert(end + 1, replay);
    return platform::WriteFileAtomic(platform::WideToFileName(file), bytes);
}

// The value of an attribute inside the tag text; false when missing.
bool Attribute(std::string_view tag, const char* name, std::string* value) {
    std::string key = std::string(" ") + name + "=\"";
    size_t at = tag.find(key);
    if (at == std::string_view::npos) return false;
    at += key.size();
    size_t close = tag.find('"', at);
    if (close == std::string_view::npos) return false;
    *value = std::string(tag.substr(at, close - at));
    return true;
}

// Whole decimal numbers, each within +-2^30; false for anything else.
bool Numbers(const std::string& text, LONG* out, int count) {
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        size_t start = pos;
        if (pos < text.size() && text[pos] == '-') ++pos;
        size_t digits = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - digits < 10) ++pos;
        if (pos == digits || (pos < text.size() && text[pos] != ' ')) return false;
        long long v = std::stoll(text.substr(start, pos - start));
        if (v > (1ll << 30) || v < -(1ll << 30)) return false;
        out[i] = static_cast<LONG>(v);
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos == text.size();
}

// Surfaces the script interpreter makes: the first is the picture.
struct ReplayTarget {
    cairo_surface_t* first = nullptr;  // one reference owned
};

cairo_surface_t* ReplaySurface(void* closure, cairo_content_t content, double width, double height, long) {
    auto* target = static_cast<ReplayTarget*>(closure);
    if (!target->first) {
        cairo_surface_t* s = cairo_recording_surface_create(content, nullptr);
        target->first = cairo_surface_reference(s);
        return s;
    }
    // Later surfaces are the sources the drawing uses (brush patterns).
    if (!(width >= 1 && height >= 1 && width <= 16384 && height <= 16384)) width = height = 1;
    cairo_rectangle_t extents{0, 0, std::ceil(width), std::ceil(height)};
    return cairo_recording_surface_create(content, &extents);
}

// Reads a metafile file written by WriteSvg; null with the reason in `error`.
EnhMetafile* ReadSvg(const std::string& bytes, std::string* error) {
    size_t at = bytes.find(kReplayTag);
    if (at == std::string::npos) {
        *error = "the file holds no drawing of this system";
        return nullptr;
    }
    size_t tagEnd = bytes.find('>', at);
    size_t close = tagEnd == std::string::npos ? tagEnd : bytes.find("</metadata>", tagEnd);
    if (close == std::string::npos) {
        *error = "the drawing is cut short";
        return nullptr;
    }
    std::string_view tag(bytes.data() + at, tagEnd - at);
    std::string picture, frame, dpiText, sizeText, check;
    RECT p{}, f{};
    LONG dpi = 0, size = 0;
    if (!Attribute(tag, "picture", &picture) || !Attribute(tag, "frame", &frame) || !Attribute(tag, "dpi", &dpiText) ||
        !Attribute(tag, "size", &sizeText) || !Attribute(tag, "check", &check) ||
        !Numbers(picture, &p.left, 4) || !Numbers(frame, &f.left, 4) || !Numbers(dpiText, &dpi, 1) ||
        !Numbers(sizeText, &size, 1) || dpi < 1 || dpi > 100000 || size < 0 ||
        static_cast<int64_t>(p.right) - p.left < 0 || static_cast<int64_t>(p.right) - p.left > (1 << 24) ||
        static_cast<int64_t>(p.bottom) - p.top < 0 || static_cast<int64_t>(p.bottom) - p.top > (1 << 24)) {
        *error = "the drawing's description is damaged";
        return nullptr;
    }
    std::string script;
    if (!FromBase64(std::string_view(bytes).substr(tagEnd + 1, close - tagEnd - 1), &script) ||
        script.size() != static_cast<size_t>(size)) {
        *error = "the drawing is damaged";
        return nullptr;
    }
    const std::string expected = Seal(script);
    if (expected.empty() || check != expected) {
        *error = "the drawing was not written by this installation or is damaged";
        return nullptr;
    }
    platform::drawing::g_playedMetafileFiles.store(true);
    ReplayTarget target;
    cairo_script_interpreter_hooks_t hooks{};
    hooks.closure = &target;
    hooks.surface_create = ReplaySurface;
    cairo_script_interpreter_t* csi = cairo_script_interpreter_create();
    cairo_script_interpreter_install_hooks(csi, &hooks);
    cairo_status_t st = cairo_script_interpreter_feed_string(csi, script.data(), static_cast<int>(script.size()));
    // Finishing drops the names the script defined: a surface it kept under a
    // name holds the interpreter alive (each of its surfaces refers to it), so
    // without this every played drawing stays in memory with the interpreter.
    cairo_script_interpreter_finish(csi);
    cairo_status_t done = cairo_script_interpreter_destroy(csi);
    if (st != CAIRO_STATUS_SUCCESS || done != CAIRO_STATUS_SUCCESS || !target.first) {
        if (target.first) cairo_surface_destroy(target.first);
        *error = "the drawing cannot be played";
        return nullptr;
    }
    auto* m = new EnhMetafile;
    m->recording = target.first;
    m->picture = RECT{0, 0, p.right - p.left, p.bottom - p.top};  // the script starts at the origin
    m->frame = f;
    m->dpi = dpi;
    return m;
}

std::string SafeName(const std::wstring& name) {
    std::string s = platform::WideToUtf8(name.empty() ? L"document" : name);
    for (auto& c : s)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return s;
}

}  // namespace

namespace platform::drawing {

std::atomic<bool> g_playedMetafileFiles{false};

void FreePrinterJob(DcState* s) {
    delete s->job;
    s->job = nullptr;
}

void FreeMetafileRecording(DcState* s) {
    delete s->metafile;
    s->metafile = nullptr;
}

bool PlayRecording(DcState* s, HENHMETAFILE h, const RECT& bounds) {
    EnhMetafile* m = FindMetafile(h);
    if (!m) return false;
    RECT d = DeviceRect(s, bounds.left, bounds.top, bounds.right, bounds.bottom);
    double pw = m->picture.right - m->picture.left, ph = m->picture.bottom - m->picture.top;
    if (pw <= 0 || ph <= 0 || d.right <= d.left || d.bottom <= d.top) return true;
    cairo_save(s->cr);
    AddRectangle(s, d.left, d.top, d.right - d.left, d.bottom - d.top);
    cairo_clip(s->cr);
    cairo_translate(s->cr, d.left, d.top);
    cairo_scale(s->cr, (d.right - d.left) / pw, (d.bottom - d.top) / ph);
    cairo_translate(s->cr, -m->picture.left, -m->picture.top);
    cairo_set_source_surface(s->cr, m->recording, 0, 0);
    cairo_paint(s->cr);
    cairo_restore(s->cr);
    return true;
}

}  // namespace platform::drawing

// ---- printer DCs ----

namespace platform {

HDC CreatePrinterDC(int paperWidthMm, int paperHeightMm, bool landscape, const std::wstring& outputFile, int dpi) {
    if (paperWidthMm <= 0 || paperHeightMm <= 0 || dpi <= 0) return nullptr;
    if (landscape) std::swap(paperWidthMm, paperHeightMm);
    cairo_surface_t* scratch = Scratch();
    cairo_surface_t* one = platform::drawing::NewImage(1, 1, RGB(255, 255, 255));
    DcState* s = platform::drawing::NewDcState(one, POINT{0, 0}, RECT{0, 0, 0, 0});
    cairo_surface_destroy(one);
    SIZE page{static_cast<LONG>(std::lround(paperWidthMm / 25.4 * dpi)), static_cast<LONG>(std::lround(paperHeightMm / 25.4 * dpi))};
    platform::drawing::SetSurface(s, scratch, SurfaceKind::Printer, dpi, page);
    cairo_surface_destroy(scratch);
    s->printing = true;
    s->job = new PrinterJob;
    s->job->widthPt = paperWidthMm / 25.4 * 72.0;
    s->job->heightPt = paperHeightMm / 25.4 * 72.0;
    s->job->outputFile = outputFile;
    return reinterpret_cast<HDC>(s);
}

bool SetPrinterCopies(HDC printer, int copies) {
    DcState* s = StateOf(printer);
    if (!s || !s->job || copies < 1) return false;
    s->job->copies = copies;
    return true;
}

std::wstring PrintedFile(HDC printer) {
    DcState* s = StateOf(printer);
    return s && s->job ? s->job->lastFile : std::wstring();
}

bool MetaFileFrame(HENHMETAFILE metafile, RECT* frame, int* dpi) {
    EnhMetafile* m = FindMetafile(metafile);
    if (!m) return false;
    if (frame) *frame = m->frame;
    if (dpi) *dpi = m->dpi;
    return true;
}

}  // namespace platform

int StartDocW(HDC dc, const DOCINFOW* info) {
    DcState* s = StateOf(dc);
    if (!s || !s->job || s->job->inDoc) return -1;
    PrinterJob& job = *s->job;
    std::wstring file = info && info->lpszOutput && *info->lpszOutput ? info->lpszOutput : job.outputFile;
    std::string target;
    if (!file.empty()) {
        target = platform::WideToFileName(file);
    } else {
        std::string folder = platform::RuntimeFolder() + "/printed";
        if (!platform::CreateFolders(folder, true)) {
            platform::Log(platform::LogLevel::Warning, "printing: the folder " + folder + " cannot be made");
            return -1;
        }
        target = folder + "/" + SafeName(info && info->lpszDocName ? info->lpszDocName : L"") + ".pdf";
    }
    job.bytes.clear();
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(Append, &job.bytes, job.widthPt, job.heightPt);
    if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pdf);
        return -1;
    }
    if (info && info->lpszDocName)
        cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, platform::WideToUtf8(info->lpszDocName).c_str());
    platform::drawing::SetSurface(s, pdf, SurfaceKind::Printer, s->dpi, s->deviceSize);
    cairo_surface_destroy(pdf);
    job.target = target;
    job.inDoc = true;
    job.pages = 0;
    return ++job.jobs;
}

int StartPage(HDC dc) {
    DcState* s = StateOf(dc);
    return s && s->job && s->job->inDoc ? 1 : -1;
}

int EndPage(HDC dc) {
    DcState* s = StateOf(dc);
    if (!s || !s->job || !s->job->inDoc) return -1;
    // A copied page keeps its drawing for the next one.
    for (int copy = 1; copy < s->job->copies; ++copy) cairo_copy_page(s->cr);
    cairo_show_page(s->cr);
    ++s->job->pages;
    return 1;
}

namespace {

// Ends the document: the PDF is finished and, unless abandoned, written.
int FinishDoc(DcState* s, bool keep) {
    PrinterJob& job = *s->job;
    cairo_surface_finish(s->surface);
    bool ok = cairo_surface_status(s->surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_t* scratch = Scratch();
    platform::drawing::SetSurface(s, scratch, SurfaceKind::Printer, s->dpi, s->deviceSize);
    cairo_surface_destroy(scratch);
    job.inDoc = false;
    if (!keep) {
        job.bytes.clear();
        return 1;
    }
    std::string why = ok ? std::string() : std::string("the document could not be made");
    ok = ok && platform::WriteFileAtomic(job.target, job.bytes, &why);
    job.bytes.clear();
    if (!ok) {
        // The job's pages are lost: say so, and name no printed file.
        job.lastFile.clear();
        platform::Log(platform::LogLevel::Warning, "printing: " + job.target + " was not written: " + why);
        return -1;
    }
    job.lastFile = platform::FileNameToWide(job.target);
    return 1;
}

}  // namespace

int EndDoc(HDC dc) {
    DcState* s = StateOf(dc);
    if (!s || !s->job || !s->job->inDoc) return -1;
    return FinishDoc(s, true);
}

int AbortDoc(HDC dc) {
    DcState* s = StateOf(dc);
    if (!s || !s->job || !s->job->inDoc) return -1;
    return FinishDoc(s, false);
}

BOOL DeleteDC(HDC dc) {
    DcState* s = StateOf(dc);
    if (!s) return FALSE;
    if (s->job && s->job->inDoc) FinishDoc(s, false);
    platform::drawing::FreeDcState(s);
    return TRUE;
}

int CDC::StartDoc(const DOCINFOW* info) { return StartDocW(m_hDC, info); }
int CDC::StartDoc(LPCWSTR documentName) {
    DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), documentName, nullptr, nullptr, 0};
    return StartDocW(m_hDC, &info);
}
int CDC::StartPage() { return ::StartPage(m_hDC); }
int CDC::EndPage() { return ::EndPage(m_hDC); }
int CDC::EndDoc() { return ::EndDoc(m_hDC); }
int CDC::AbortDoc() { return ::AbortDoc(m_hDC); }

// ---- metafiles ----

HDC CreateEnhMetaFileW(HDC reference, LPCWSTR file, const RECT* frame, LPCWSTR description) {
    DcState* ref = StateOf(reference);
    int dpi = ref ? ref->dpi : 96;
    cairo_surface_t* recording;
    SIZE size{1 << 24, 1 << 24};
    bool cutFarLeft = false;
    if (frame && frame->right > frame->left && frame->bottom > frame->top) {
        // In doubles: a wide frame times the resolution passes 2^31.
        const double d = dpi;
        cairo_rectangle_t extents{frame->left * d / 2540.0, frame->top * d / 2540.0,
                                  (static_cast<double>(frame->right) - frame->left) * d / 2540.0,
                                  (static_cast<double>(frame->bottom) - frame->top) * d / 2540.0};
        // Drawing addresses device pixels within +-2^23 (cairo's fixed
        // point); a larger picture could only be drawn wrongly.
        const double reach = 1 << 23;
        if (!(extents.x > -reach && extents.y > -reach && extents.x + extents.width < reach &&
              extents.y + extents.height < reach)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Rectangles far left of a picture that starts near the origin are
        // cut (AddRectangle): nothing of them shows.
        cutFarLeft = extents.x > platform::drawing::kMetafileLeftmost + 1024;
        recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
        size = SIZE{static_cast<LONG>(std::ceil(extents.x + extents.width)), static_cast<LONG>(std::ceil(extents.y + extents.height))};
    } else {
        recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    }
    cairo_surface_t* one = platform::drawing::NewImage(1, 1, RGB(255, 255, 255));
    DcState* s = platform::drawing::NewDcState(one, POINT{0, 0}, RECT{0, 0, 0, 0});
    cairo_surface_destroy(one);
    platform::drawing::SetSurface(s, recording, SurfaceKind::Metafile, dpi, size);
    cairo_surface_destroy(recording);
    s->printing = ref && ref->printing;
    s->cutFarLeft = cutFarLeft;
    s->metafile = new MetafileData;
    if (frame) s->metafile->frame = *frame, s->metafile->hasFrame = true;
    if (file) s->metafile->file = file;
    if (description) s->metafile->description = description;
    return reinterpret_cast<HDC>(s);
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
    DcState* s = StateOf(dc);
    if (!s || !s->metafile) return nullptr;
    auto* m = new EnhMetafile;
    m->recording = cairo_surface_reference(s->surface);
    m->dpi = s->dpi;
    m->description = s->metafile->description;
    cairo_surface_flush(s->surface);
    if (s->metafile->hasFrame) {
        const RECT& f = s->metafile->frame;
        m->frame = f;
        const double d = m->dpi;
        m->picture = RECT{static_cast<LONG>(std::lround(f.left * d / 2540.0)), static_cast<LONG>(std::lround(f.top * d / 2540.0)),
                          static_cast<LONG>(std::lround(f.right * d / 2540.0)), static_cast<LONG>(std::lround(f.bottom * d / 2540.0))};
    } else {
        // Without a frame the picture is what was drawn.
        double x, y, w, h;
        cairo_recording_surface_ink_extents(s->surface, &x, &y, &w, &h);
        m->picture = RECT{static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y)), static_cast<LONG>(std::ceil(x + w)),
                          static_cast<LONG>(std::ceil(y + h))};
        m->frame = RECT{static_cast<LONG>(m->picture.left * 2540.0 / m->dpi), static_cast<LONG>(m->picture.top * 2540.0 / m->dpi),
                        static_cast<LONG>(m->picture.right * 2540.0 / m->dpi), static_cast<LONG>(m->picture.bottom * 2540.0 / m->dpi)};
    }
    std::wstring file = s->metafile->file;
    platform::drawing::FreeDcState(s);
    if (!file.empty() && !WriteSvg(*m, file)) {
        cairo_surface_destroy(m->recording);
        delete m;
        return nullptr;
    }
    return Register(m);
}

BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* bounds) {
    DcState* s = StateOf(dc);
    if (!s || !bounds) return FALSE;
    return platform::drawing::PlayRecording(s, metafile, *bounds) ? TRUE : FALSE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
    auto* m = reinterpret_cast<EnhMetafile*>(metafile);
    {
        std::lock_guard<std::mutex> lock(MetafilesLock());
        if (!Metafiles().erase(m)) return FALSE;
    }
    cairo_surface_destroy(m->recording);
    delete m;
    return TRUE;
}

HENHMETAFILE CopyEnhMetaFileW(HENHMETAFILE metafile, LPCWSTR file) {
    EnhMetafile* m = FindMetafile(metafile);
    if (!m) return nullptr;
    if (file && *file && !WriteSvg(*m, file)) return nullptr;
    auto* copy = new EnhMetafile(*m);
    cairo_surface_reference(copy->recording);
    return Register(copy);
}

HENHMETAFILE GetEnhMetaFileW(LPCWSTR file) {
    std::string bytes;
    if (!file || !platform::ReadWholeFile(platform::WideToFileName(file), &bytes)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    std::string why;
    EnhMetafile* m = ReadSvg(bytes, &why);
    if (!m) {
        platform::Log(platform::LogLevel::Warning, "metafile " + platform::WideToUtf8(file) + ": " + why);
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return Register(m);
}

BOOL CDC::PlayMetaFile(HENHMETAFILE metafile, LPCRECT bounds) { return PlayEnhMetaFile(m_hDC, metafile, bounds); }

BOOL CMetaFileDC::CreateEnhanced(CDC* reference, LPCWSTR file, LPCRECT frame, LPCWSTR description) {
    if (m_hDC) return FALSE;
    HDC dc = CreateEnhMetaFileW(reference ? reference->GetSafeHdc() : nullptr, file, frame, description);
    if (!dc) return FALSE;
    m_hDC = m_hAttribDC = dc;
    owns_ = true;
    return TRUE;
}

HENHMETAFILE CMetaFileDC::CloseEnhanced() {
    HDC dc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    owns_ = false;
    return CloseEnhMetaFile(dc);
}

// ---- double buffering ----

CMemDC::CMemDC(CDC* dc, const RECT* rect) : target_(dc) {
    if (!dc || !dc->GetSafeHdc()) return;
    if (rect) rect_ = *rect;
    else dc->GetClipBox(&rect_);
    DcState* t = dc->State();
    if (dc->IsPrinting() || t->kind != SurfaceKind::Image) {
        Attach(dc->GetSafeHdc());  // drawn on directly
        return;
    }
    RECT d = platform::drawing::DeviceRect(t, rect_.left, rect_.top, rect_.right, rect_.bottom);
    if (d.right <= d.left || d.bottom <= d.top) {
        Attach(dc->GetSafeHdc());
        return;
    }
    CreateCompatibleDC(dc);
    bitmap_.CreateCompatibleBitmap(dc, d.right - d.left, d.bottom - d.top);
    oldBitmap_ = SelectObject(&bitmap_);
    DcState* s = State();
    s->mapping = t->mapping;
    s->mapping.viewportOrg.x -= d.left;
    s->mapping.viewportOrg.y -= d.top;
    SetTextColor(dc->GetTextColor());
    SetBkColor(dc->GetBkColor());
    SetBkMode(dc->GetBkMode());
    SelectObject(dc->GetCurrentFont());
    FillSolidRect(&rect_, dc->GetBkColor());
    memory_ = true;
}

CMemDC::~CMemDC() {
    if (!memory_) {
        Detach();
        return;
    }
    target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, SRCCOPY);
    DeleteDC();
}
