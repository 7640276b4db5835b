// Icons with pixels: icon resources (RT_ICON, image data such as PNG with
// transparency) decoded through the image class and drawn with their alpha.
// Icons loaded from resources are shared: loading the same icon again gives
// the same handle, and they live as long as the process.
#include <cairo.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "drawing_internal.h"
#include "platform/image.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

struct IconData {
    cairo_surface_t* image = nullptr;  // ARGB, premultiplied
    ~IconData() {
        if (image) cairo_surface_destroy(image);
    }
};

struct IconTable {
    std::mutex mutex;
    std::map<std::pair<HINSTANCE, std::wstring>, std::unique_ptr<IconData>> loaded;
};

IconTable& Icons() {
    static IconTable* table = new IconTable;  // icons outlive static destruction order
    return *table;
}

IconData* Find(HICON icon) {
    for (auto& [key, data] : Icons().loaded) {
        if (reinterpret_cast<HICON>(data.get()) == icon) return data.get();
    }
    return nullptr;
}

std::wstring KeyOf(LPCWSTR name) {
    if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name));
    return name ? name : L"";
}

cairo_surface_t* SurfaceOf(const platform::Image& image) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width(), image.Height());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    unsigned char* out = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            COLORREF c = image.GetPixel(x, y);
            uint32_t a = image.GetAlpha(x, y);
            uint32_t r = GetRValue(c) * a / 255, g = GetGValue(c) * a / 255, b = GetBValue(c) * a / 255;
            uint32_t v = (a << 24) | (r << 16) | (g << 8) | b;
            std::memcpy(out + static_cast<ptrdiff_t>(y) * stride + 4 * x, &v, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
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
    data->image = SurfaceOf(image);
    if (!data->image) return nullptr;
    HICON handle = reinterpret_cast<HICON>(data.get());
    Icons().loaded.emplace(key, std::move(data));
    return handle;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    auto* state = reinterpret_cast<platform::drawing::DcState*>(dc);
    if (!state) return FALSE;
    std::lock_guard<std::mutex> lock(Icons().mutex);
    IconData* d = Find(icon);
    if (!d) return FALSE;  // a handle that only names an icon has no pixels
    platform::drawing::PaintImage(state, d->image, x, y, cairo_image_surface_get_width(d->image),
                                  cairo_image_surface_get_height(d->image));
    return TRUE;
}

BOOL DestroyIcon(HICON icon) {
    std::lock_guard<std::mutex> lock(Icons().mutex);
    return Find(icon) ? TRUE : FALSE;  // shared icons stay until the process ends
}

namespace platform {

SIZE IconSize(HICON icon) {
    std::lock_guard<std::mutex> lock(Icons().mutex);
    IconData* d = Find(icon);
    if (!d) return SIZE{0, 0};
    return SIZE{cairo_image_surface_get_width(d->image), cairo_image_surface_get_height(d->image)};
}

}  // namespace platform
