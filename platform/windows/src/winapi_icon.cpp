// Icons with pixels: icon resources (RT_ICON, image data such as PNG with
// transparency) decoded through the image class and drawn with their alpha.
// Icons loaded from resources are shared: loading the same icon again gives
// the same handle, and they live as long as the process. Also the drawing of
// icons and bitmaps on controls and captions (scaled, or greyed when disabled).
#include <cairo.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/detail/drawing_internal.h"
#include "platform/image.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"
#include "winapi_impl.h"

namespace {

struct IconData {
    cairo_surface_t* image = nullptr;  // ARGB, premultiplied
    ~IconData() {
        if (image) cairo_surface_destroy(image);
    }
};

struct IconTable {
    std::mutex mutex;  // guards both lists
    std::map<std::pair<HINSTANCE, std::wstring>, std::unique_ptr<IconData>> loaded;
    // Icons made from bitmaps, owned by their caller until DestroyIcon.
    std::vector<std::unique_ptr<IconData>> created;
};

IconTable& Icons() {
    static IconTable* table = new IconTable;  // icons outlive static destruction order
    return *table;
}

IconData* FindIcon(HICON icon) {
    for (auto& [key, data] : Icons().loaded) {
        if (reinterpret_cast<HICON>(data.get()) == icon) return data.get();
    }
    for (auto& data : Icons().created) {
        if (reinterpret_cast<HICON>(data.get()) == icon) return data.get();
    }
    return nullptr;
}

std::wstring KeyOf(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name));
    return name ? name : L"";
}

}  // namespace

HICON LoadIconW(HINSTANCE module, LPCWSTR name) {
    if (!name) return nullptr;
    std::lock_guard<std::mutex> lock(Icons().mutex);
    auto key = std::make_pair(module ? module : GetModuleHandleW(nullptr), KeyOf(name));  // null: the main program
    auto it = Icons().loaded.find(key);
    if (it != Icons().loaded.end()) return reinterpret_cast<HICON>(it->second.get());
    HRSRC r = FindResourceW(module, name, RT_ICON);
    if (!r) return nullptr;
    const void* bytes = LockResource(LoadResource(module, r));
    platform::Image image;
    if (!bytes || !image.LoadData(bytes, SizeofResource(module, r)) || !image.IsValid()) return nullptr;
    auto data = std::make_unique<IconData>();
    data->image = platform::drawing::ImageSurface(image);
    if (!data->image) return nullptr;
    HICON handle = reinterpret_cast<HICON>(data.get());
    Icons().loaded.emplace(key, std::move(data));
    return handle;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    auto* state = reinterpret_cast<platform::drawing::DcState*>(dc);
    if (!state) return FALSE;
    std::lock_guard<std::mutex> lock(Icons().mutex);
    IconData* d = FindIcon(icon);
    if (!d) return FALSE;  // a handle that only names an icon has no pixels
    platform::drawing::PaintImage(state, d->image, x, y, cairo_image_surface_get_width(d->image),
                                  cairo_image_surface_get_height(d->image));
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    std::lock_guard<std::mutex> lock(Icons().mutex);
    auto& created = Icons().created;
    for (auto it = created.begin(); it != created.end(); ++it) {
        if (reinterpret_cast<HICON>(it->get()) == icon) {
            created.erase(it);
            return TRUE;
        }
    }
    return FindIcon(icon) ? TRUE : FALSE;  // shared icons stay until the process ends
}

HICON CreateIconIndirect(const ICONINFO* info) {
    using platform::drawing::GdiKind;
    using platform::drawing::GdiObjectData;
    if (!info || !platform::drawing::IsLiveGdiData(info->hbmColor, GdiKind::Bitmap)) return nullptr;
    auto* colour = static_cast<const GdiObjectData*>(static_cast<const void*>(info->hbmColor));
    if (!colour->surface) return nullptr;
    const GdiObjectData* mask = nullptr;
    if (info->hbmMask) {
        if (!platform::drawing::IsLiveGdiData(info->hbmMask, GdiKind::Bitmap)) return nullptr;
        mask = static_cast<const GdiObjectData*>(static_cast<const void*>(info->hbmMask));
    }
    cairo_surface_t* source = colour->surface;
    cairo_surface_flush(source);
    const int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_surface_t* maskSurface = mask && mask->surface ? mask->surface : nullptr;
    if (maskSurface) cairo_surface_flush(maskSurface);
    const int mw = maskSurface ? cairo_image_surface_get_width(maskSurface) : 0;
    const int mh = maskSurface ? cairo_image_surface_get_height(maskSurface) : 0;
    const unsigned char* src = cairo_image_surface_get_data(source);
    const int srcStride = cairo_image_surface_get_stride(source);
    unsigned char* dst = cairo_image_surface_get_data(out);
    const int dstStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A white mask pixel lets the background through; black (or no
            // mask) keeps the colour pixel.
            bool transparent = false;
            if (maskSurface && x < mw && y < mh) {
                COLORREF m = platform::drawing::PixelAt(cairo_image_surface_get_data(maskSurface),
                                                        cairo_image_surface_get_stride(maskSurface), x, y);
                transparent = (m & 0xFFFFFF) == 0xFFFFFF;
            }
            uint32_t pixel;
            std::memcpy(&pixel, src + static_cast<ptrdiff_t>(y) * srcStride + 4 * x, 4);
            pixel = transparent ? 0u : (pixel | 0xFF000000u);
            std::memcpy(dst + static_cast<ptrdiff_t>(y) * dstStride + 4 * x, &pixel, 4);
        }
    }
    cairo_surface_mark_dirty(out);
    auto data = std::make_unique<IconData>();
    data->image = out;
    HICON handle = reinterpret_cast<HICON>(data.get());
    std::lock_guard<std::mutex> lock(Icons().mutex);
    Icons().created.push_back(std::move(data));
    return handle;
}

namespace {

// A greyed copy of an image (a disabled control's picture).
cairo_surface_t* Greyed(cairo_surface_t* source) {
    int w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    platform::drawing::GreyImage(out);
    return out;
}

// The pixels of an icon or bitmap handle with one reference taken; null without pixels.
cairo_surface_t* PixelsOf(HANDLE image, UINT type) {
    if (!image) return nullptr;
    if (type == IMAGE_ICON) {
        std::lock_guard<std::mutex> lock(Icons().mutex);
        IconData* d = FindIcon(reinterpret_cast<HICON>(image));
        return d ? cairo_surface_reference(d->image) : nullptr;
    }
    if (type != IMAGE_BITMAP || !platform::drawing::IsLiveGdiData(image, platform::drawing::GdiKind::Bitmap)) return nullptr;
    auto* data = static_cast<const platform::drawing::GdiObjectData*>(image);
    return data->surface ? cairo_surface_reference(data->surface) : nullptr;
}

}  // namespace

namespace platform::ui {

_cairo_surface* IconPixels(HICON icon) { return PixelsOf(icon, IMAGE_ICON); }

SIZE ImageSize(HANDLE image, UINT type) {
    cairo_surface_t* s = PixelsOf(image, type);
    if (!s) return SIZE{0, 0};
    SIZE size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

bool DrawImage(CDC& dc, HANDLE image, UINT type, int x, int y, int cx, int cy, bool greyed) {
    auto* state = reinterpret_cast<platform::drawing::DcState*>(dc.m_hDC);
    cairo_surface_t* s = state ? PixelsOf(image, type) : nullptr;
    if (!s) return false;
    if (greyed) {
        cairo_surface_t* g = Greyed(s);
        cairo_surface_destroy(s);
        if (!g) return false;
        s = g;
    }
    platform::drawing::StretchImage(state, s, x, y, cx, cy);
    cairo_surface_destroy(s);
    return true;
}

}  // namespace platform::ui

namespace platform {

SIZE IconSize(HICON icon) {
    std::lock_guard<std::mutex> lock(Icons().mutex);
    IconData* d = FindIcon(icon);
    if (!d) return SIZE{0, 0};
    return SIZE{cairo_image_surface_get_width(d->image), cairo_image_surface_get_height(d->image)};
}

// An icon with pixels from image data, shared per module and `key` as the
// icons of LoadIconW are (cursor.cpp makes cursor images with it); null when
// the data does not decode.
HICON IconFromImageData(HINSTANCE module, const std::wstring& key, const void* data, size_t size) {
    std::lock_guard<std::mutex> lock(Icons().mutex);
    auto id = std::make_pair(module ? module : GetModuleHandleW(nullptr), key);
    auto it = Icons().loaded.find(id);
    if (it != Icons().loaded.end()) return reinterpret_cast<HICON>(it->second.get());
    platform::Image image;
    if (!data || !image.LoadData(data, size) || !image.IsValid()) return nullptr;
    auto icon = std::make_unique<IconData>();
    icon->image = platform::drawing::ImageSurface(image);
    if (!icon->image) return nullptr;
    HICON handle = reinterpret_cast<HICON>(icon.get());
    Icons().loaded.emplace(id, std::move(icon));
    return handle;
}

}  // namespace platform
