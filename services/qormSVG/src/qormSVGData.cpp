#include "qormSVGData.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <gio/gio.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

#include "platform/files.h"

namespace qormsvg {

namespace {

constexpr double kDotsPerInch = 72.0;

// Appends what the SVG surface writes to a byte string.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

// The document's size in pixels before it is rounded to the own size, and
// where the drawing starts: its width and height in absolute units, else its
// view box (sizes in percent); the origin is then (0, 0). A document with
// neither is sized by the SVG library from the extent of what it draws, which
// may lie anywhere (a shape at (50, 50) gives a picture of the shape's size):
// then the size is that extent and the origin its top left corner, so the
// drawing fills the picture instead of lying outside it.
void ExactSize(RsvgHandle* document, double* width, double* height, double* originX, double* originY) {
    *originX = *originY = 0;
    gdouble w = 0, h = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(document, &w, &h) && w > 0 && h > 0) {
        *width = w;
        *height = h;
        return;
    }
    *width = GetWidth(document);
    *height = GetHeight(document);
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength lengthX{}, lengthY{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(document, &hasWidth, &lengthX, &hasHeight, &lengthY, &hasViewBox, &viewBox);
    if (hasViewBox) return;
    // The extent as the library measures it for the own size: in a unit
    // viewport. Used only where it is the own size the library reported.
    const RsvgRectangle unit{0.0, 0.0, 1.0, 1.0};
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    const bool measured = rsvg_handle_get_geometry_for_layer(document, nullptr, &unit, &ink, &logical, &error);
    if (error) g_error_free(error);
    if (!measured || !(ink.width > 0 && ink.height > 0) || std::abs(ink.width - *width) >= 1 ||
        std::abs(ink.height - *height) >= 1)
        return;
    *width = ink.width;
    *height = ink.height;
    *originX = ink.x;
    *originY = ink.y;
}

// Draws the document into the context so that it fills width x height, each
// dimension scaled on its own from the exact size: a picture whose size is
// no whole number of pixels (2 cm at 72 dots per inch is 56.69) reaches
// every edge of its own size rather than being fitted inside it with a
// transparent strip along two edges. False on any error of either library.
bool Draw(RsvgHandle* document, cairo_t* context, int width, int height) {
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) return false;
    double exactWidth = 0, exactHeight = 0, originX = 0, originY = 0;
    ExactSize(document, &exactWidth, &exactHeight, &originX, &originY);
    bool drawn = false;
    if (exactWidth > 0 && exactHeight > 0) {
        cairo_scale(context, width / exactWidth, height / exactHeight);
        cairo_translate(context, -originX, -originY);
        const RsvgRectangle viewport{0.0, 0.0, exactWidth, exactHeight};
        GError* error = nullptr;
        drawn = rsvg_handle_render_document(document, context, &viewport, &error);
        if (error) g_error_free(error);
    } else {
        drawn = rsvg_handle_render_cairo(document, context);  // a picture of no size draws nothing
    }
    if (!drawn) return false;
    cairo_fill(context);
    return cairo_status(context) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

RsvgHandle* ReadDocument(const char* fileName) {
    // Only a regular file (a link to one too): a pipe would keep the reader
    // waiting for a writer, a device such as /dev/zero reading for ever.
    if (!fileName || platform::StatusOfPath(fileName).kind != platform::FileStatus::kFile) return nullptr;
    GFile* file = g_file_new_for_path(fileName);
    GError* error = nullptr;
    RsvgHandle* document = rsvg_handle_new_from_gfile_sync(file, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(file);
    if (error) g_error_free(error);
    if (!document) return nullptr;
    rsvg_handle_set_dpi(document, kDotsPerInch);
    error = nullptr;
    rsvg_handle_close(document, &error);
    if (error) g_error_free(error);
    return document;
}

int GetWidth(RsvgHandle* document) {
    if (!document) return -1;
    RsvgDimensionData size{};
    rsvg_handle_get_dimensions(document, &size);
    return size.width;
}

int GetHeight(RsvgHandle* document) {
    if (!document) return -1;
    RsvgDimensionData size{};
    rsvg_handle_get_dimensions(document, &size);
    return size.height;
}

qormSVGData::qormSVGData(RsvgHandle* document, std::string fileName)
    : document_(document), fileName_(std::move(fileName)) {}

qormSVGData::~qormSVGData() {
    freeMemory();
    if (document_) g_object_unref(document_);
}

bool qormSVGData::allocateMemory(size_t size) {
    freeMemory();
    memory_ = static_cast<unsigned char*>(std::calloc(size, 1));
    return memory_ != nullptr;
}

void qormSVGData::freeMemory() {
    std::free(memory_);
    memory_ = nullptr;
    bitmap_ = qormSVGBitmap{};
}

bool qormSVGData::Render(int width, int height) {
    if (width <= 0 || height <= 0 || width > QORMSVG_MAX_SIDE || height > QORMSVG_MAX_SIDE ||
        static_cast<long long>(width) * height > QORMSVG_MAX_PIXELS)
        return false;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (stride <= 0 || !allocateMemory(static_cast<size_t>(stride) * static_cast<size_t>(height))) {
        freeMemory();
        return false;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(memory_, CAIRO_FORMAT_ARGB32, width, height, stride);
    bool drawn = false;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_t* context = cairo_create(surface);
        // The picture fills the requested size exactly, each dimension
        // scaled on its own.
        drawn = Draw(document_, context, width, height);
        cairo_destroy(context);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
    if (!drawn) {
        freeMemory();
        return false;
    }
    bitmap_ = qormSVGBitmap{width, height, stride, memory_};
    return true;
}

bool WriteSvg(RsvgHandle* document, std::string* bytes) {
    bytes->clear();
    const int width = GetWidth(document), height = GetHeight(document);
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendBytes, bytes, width, height);
    bool drawn = false;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_t* context = cairo_create(surface);
        drawn = Draw(document, context, width, height);
        cairo_destroy(context);
        // Finishing writes the rest of the output; a write that failed shows
        // in the surface's status.
        cairo_surface_finish(surface);
        drawn = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    }
    cairo_surface_destroy(surface);
    return drawn;
}

}  // namespace qormsvg
