// Printer DCs (documents of pages written as PDF files), enhanced metafiles
// (cairo recording surfaces, written as SVG files) and the double-buffer DC.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <mutex>
#include <set>

#include "drawing_internal.h"
#include "platform/files.h"
#include "platform/text.h"

using platform::drawing::DcState;
using platform::drawing::SurfaceKind;

namespace platform::drawing {

// Runs printing, metafiles and buffered drawing on one kind of DC state by changing the cairo
// surface beneath it. A printer DC holds a scratch recording between documents; StartDocW puts a
// PDF surface there whose output collects in the job's bytes, and FinishDoc saves or drops them
// and puts a scratch back. A metafile DC records until CloseEnhMetaFile turns it into a handle,
// kept in a set that is guarded by a lock. CMemDC draws into a bitmap and copies it to its target
// when destroyed, or draws on the target directly.
struct PrinterJob {
    double widthPt = 0, heightPt = 0;
    std::wstring outputFile;  // the printer's file (may be empty)
    std::string target;       // the file of the document being printed
    std::string bytes;        // the PDF so far
    bool inDoc = false;
    int pages = 0;
    int jobs = 0;
    std::wstring lastFile;
};

// Holds what was asked for when the metafile DC was created; CloseEnhMetaFile carries over what
// the closed metafile needs. The frame counts when hasFrame is set.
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

DcState* St(HDC dc) { return reinterpret_cast<DcState*>(dc); }

// closure is the std::string given when the surface was made. It has to stay at the same address
// until that surface is finished, as the last of the output arrives then.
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
    // Allocated and left in place for the life of the process, so it is still usable while other
    // statics are destroyed at exit.
    static auto* m = new std::mutex;
    return *m;
}
std::set<EnhMetafile*>& Metafiles() {
    static auto* s = new std::set<EnhMetafile*>;
    return *s;
}

// Compares the address with the registered ones without reading through it, so a null or
// unregistered handle gives nullptr rather than a bad access.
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

// Writes the picture as an SVG file (atomically).
bool WriteSvg(const EnhMetafile& m, const std::wstring& file) {
    std::string bytes;
    double w = std::max<LONG>(1, m.picture.right - m.picture.left), h = std::max<LONG>(1, m.picture.bottom - m.picture.top);
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(Append, &bytes, w, h);
    cairo_t* cr = cairo_create(svg);
    // Moves the picture's corner to the file's origin: with left 20, a mark at x 25 lands at 5.
    cairo_set_source_surface(cr, m.recording, -m.picture.left, -m.picture.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Finishing sends the rest of the SVG through Append, so it must come before the status test
    // and the use of bytes.
    cairo_surface_finish(svg);
    bool ok = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(svg);
    return ok && platform::WriteFileAtomic(platform::WideToUtf8(file), bytes);
}

std::string SafeName(const std::wstring& name) {
    std::string s = platform::WideToUtf8(name.empty() ? L"document" : name);
    // Keeps the name a single path component: a/b becomes a_b. Going byte by byte works because
    // these ASCII characters do not occur inside longer UTF-8 sequences.
    for (auto& c : s)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return s;
}

}  // namespace

namespace platform::drawing {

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
    // Nothing to draw counts as success, and leaving here keeps the scale below from dividing by
    // zero. False is kept for an unknown handle.
    if (pw <= 0 || ph <= 0 || d.right <= d.left || d.bottom <= d.top) return true;
    cairo_save(s->cr);
    cairo_rectangle(s->cr, d.left, d.top, d.right - d.left, d.bottom - d.top);
    cairo_clip(s->cr);
    // Cairo applies the last of these transforms first: corner to origin, then scale, then move
    // into place. A picture from 100 to 300 played into 50 to 150 has scale 0.5, so x 200 goes to
    // 100, then 50, then 100.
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
    // A width of 210 mm at 600 dpi is 210 / 25.4 * 600 = 4960.6, so 4961 pixels; the job below
    // keeps the same width as 595.3 points for the PDF.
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

std::wstring PrintedFile(HDC printer) {
    DcState* s = St(printer);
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
    DcState* s = St(dc);
    if (!s || !s->job || s->job->inDoc) return -1;
    PrinterJob& job = *s->job;
    // A file named in info comes first, then the printer's own; with neither, a PDF named after
    // the document goes into the printed folder.
    std::wstring file = info && info->lpszOutput && *info->lpszOutput ? info->lpszOutput : job.outputFile;
    std::string target;
    if (!file.empty()) {
        target = platform::WideToUtf8(file);
    } else {
        std::string folder = platform::RuntimeFolder() + "/printed";
        if (!platform::CreateFolders(folder, true)) return -1;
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
    // The job is marked open once the PDF surface is in place; the failures above return with
    // inDoc still false, so another start can be tried.
    job.target = target;
    job.inDoc = true;
    job.pages = 0;
    return ++job.jobs;
}

int StartPage(HDC dc) {
    DcState* s = St(dc);
    // There is nothing to open: a cairo PDF page begins by itself, after the surface is made or
    // after the last cairo_show_page.
    return s && s->job && s->job->inDoc ? 1 : -1;
}

int EndPage(HDC dc) {
    DcState* s = St(dc);
    if (!s || !s->job || !s->job->inDoc) return -1;
    cairo_show_page(s->cr);
    ++s->job->pages;
    return 1;
}

namespace {

// Ends the document: the PDF is finished and, unless abandoned, written.
int FinishDoc(DcState* s, bool keep) {
    PrinterJob& job = *s->job;
    // Must come before SetSurface replaces the surface and before the bytes are saved, because the
    // end of the PDF is written to job.bytes at this point.
    cairo_surface_finish(s->surface);
    bool ok = cairo_surface_status(s->surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_t* scratch = Scratch();
    platform::drawing::SetSurface(s, scratch, SurfaceKind::Printer, s->dpi, s->deviceSize);
    cairo_surface_destroy(scratch);
    // Cleared before the write, so a file that cannot be written ends the document as well and
    // leaves the DC ready for the next StartDocW.
    job.inDoc = false;
    if (!keep) {
        job.bytes.clear();
        return 1;
    }
    ok = ok && platform::WriteFileAtomic(job.target, job.bytes);
    job.bytes.clear();
    if (!ok) return -1;
    // Set after a successful write, so a failed or abandoned document leaves the name of the one
    // before.
    job.lastFile = platform::Utf8ToWide(job.target);
    return 1;
}

}  // namespace

int EndDoc(HDC dc) {
    DcState* s = St(dc);
    if (!s || !s->job || !s->job->inDoc) return -1;
    return FinishDoc(s, true);
}

int AbortDoc(HDC dc) {
    DcState* s = St(dc);
    if (!s || !s->job || !s->job->inDoc) return -1;
    return FinishDoc(s, false);
}

BOOL DeleteDC(HDC dc) {
    DcState* s = St(dc);
    if (!s) return FALSE;
    // An open document is abandoned, not saved. Finishing it needs the job's buffer, hence it
    // comes before the state is freed.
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
    DcState* ref = St(reference);
    int dpi = ref ? ref->dpi : 96;
    cairo_surface_t* recording;
    SIZE size{1 << 24, 1 << 24};
    if (frame && frame->right > frame->left && frame->bottom > frame->top) {
        // Hundredths of a millimetre become pixels: 5080 at 96 dpi is 192. A frame without area
        // gives an unbounded recording instead, and size keeps its large value.
        cairo_rectangle_t extents{frame->left * dpi / 2540.0, frame->top * dpi / 2540.0,
                                  (frame->right - frame->left) * dpi / 2540.0, (frame->bottom - frame->top) * dpi / 2540.0};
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
    s->metafile = new MetafileData;
    if (frame) s->metafile->frame = *frame, s->metafile->hasFrame = true;
    if (file) s->metafile->file = file;
    if (description) s->metafile->description = description;
    return reinterpret_cast<HDC>(s);
}

HENHMETAFILE CloseEnhMetaFile(HDC dc) {
    DcState* s = St(dc);
    if (!s || !s->metafile) return nullptr;
    auto* m = new EnhMetafile;
    // This reference keeps the recording alive after FreeDcState releases the DC.
    m->recording = cairo_surface_reference(s->surface);
    m->dpi = s->dpi;
    m->description = s->metafile->description;
    cairo_surface_flush(s->surface);
    if (s->metafile->hasFrame) {
        const RECT& f = s->metafile->frame;
        m->frame = f;
        m->picture = RECT{static_cast<LONG>(std::lround(f.left * m->dpi / 2540.0)), static_cast<LONG>(std::lround(f.top * m->dpi / 2540.0)),
                          static_cast<LONG>(std::lround(f.right * m->dpi / 2540.0)), static_cast<LONG>(std::lround(f.bottom * m->dpi / 2540.0))};
    } else {
        // Without a frame the picture is what was drawn.
        double x, y, w, h;
        cairo_recording_surface_ink_extents(s->surface, &x, &y, &w, &h);
        // Rounded outwards so that partly covered pixels stay in: ink from 10.4 to 15.6 gives 10
        // to 16.
        m->picture = RECT{static_cast<LONG>(std::floor(x)), static_cast<LONG>(std::floor(y)), static_cast<LONG>(std::ceil(x + w)),
                          static_cast<LONG>(std::ceil(y + h))};
        m->frame = RECT{static_cast<LONG>(m->picture.left * 2540.0 / m->dpi), static_cast<LONG>(m->picture.top * 2540.0 / m->dpi),
                        static_cast<LONG>(m->picture.right * 2540.0 / m->dpi), static_cast<LONG>(m->picture.bottom * 2540.0 / m->dpi)};
    }
    // Copied out because s and its metafile data may not be touched after FreeDcState. The DC is
    // gone from there on, even when the SVG cannot be written and null is returned.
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
    DcState* s = St(dc);
    if (!s || !bounds) return FALSE;
    return platform::drawing::PlayRecording(s, metafile, *bounds) ? TRUE : FALSE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) {
    auto* m = reinterpret_cast<EnhMetafile*>(metafile);
    {
        std::lock_guard<std::mutex> lock(MetafilesLock());
        // Taking the handle out of the set comes first: a repeated delete or an unknown handle
        // finds nothing and returns before m is read.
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
    // The copied struct holds the same recording pointer, so it needs a reference of its own;
    // original and copy can then be deleted in either order.
    cairo_surface_reference(copy->recording);
    return Register(copy);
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
    // Cleared first because CloseEnhMetaFile frees the DC, and this object must not go on holding
    // it.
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
    // Printers and metafiles are drawn on directly, so what they record is not turned into a
    // bitmap.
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
    // Lets callers use the target's logical coordinates: with d.left 40, a point at device x 100
    // on the target lands at 60 in the buffer.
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
    // The same logical rectangle serves source and target because their mappings differ just by
    // the shift made in the constructor. The copy has to happen while the buffer's DC still
    // exists.
    target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, SRCCOPY);
    DeleteDC();
}
