// Image lists: images of one size cut from bitmaps, drawn into device contexts.
#include <cairo.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/detail/drawing_internal.h"
#include "platform/listctrl.h"
#include "platform/resources.h"
#include "winapi_impl.h"

namespace {

// Owns the surfaces in images and releases them when destroyed. All of them are ARGB32 and cx by
// cy pixels, which drawing relies on as it passes the list's size and not the surface's. Do not
// copy this struct: both copies would release the same references.
struct ImageListData {
    // Both stay above zero: ImageList_Create refuses other sizes, and AddSlices divides by cx.
    int cx = 16, cy = 16;
    UINT flags = 0;
    COLORREF bk = CLR_NONE;
    std::vector<cairo_surface_t*> images;  // ARGB images, one reference each

    ~ImageListData() {
        for (auto* s : images) cairo_surface_destroy(s);
    }
};

// Every image list of the process and the temporary wrappers; guarded by the
// mutex. They live as long as the process.
struct ImageLists {
    // Not recursive: code that holds it must not call a function here that locks it again, such as
    // ImageList_Destroy or, through it, the destructor of a CImageList that still has a handle.
    std::mutex mutex;
    // The key is the address of the data it maps to.
    std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListData>> lists;
    // Wrappers that FromHandle made, at most one for a handle; ImageList_Destroy removes them with
    // their list.
    std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>> temps;
};
// Allocated and never freed, so that a CImageList with static lifetime can still find the tables
// when its destructor runs at exit.
ImageLists& Lists() {
    static auto* l = new ImageLists;
    return *l;
}

// The caller holds the mutex, and keeps it while using the result. Handles are looked up and not
// dereferenced, so null or an unknown one gives null.
ImageListData* FindImageList(HIMAGELIST h) {
    auto it = Lists().lists.find(h);
    return it == Lists().lists.end() ? nullptr : it->second.get();
}

// Cuts a bitmap into images; pixels of the mask colour become transparent.
int AddSlices(ImageListData* d, cairo_surface_t* src, bool useMask, COLORREF mask) {
    // The caller holds the mutex. A -1 stands for a missing list or bitmap, and nothing has been
    // added then.
    if (!d || !src) return -1;
    // Drawing still pending on the bitmap must reach its memory before the pixels are read
    // directly.
    cairo_surface_flush(src);
    int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    int stride = cairo_image_surface_get_stride(src);
    const unsigned char* data = cairo_image_surface_get_data(src);
    int first = static_cast<int>(d->images.size());
    // A remainder at the right is dropped: 50 pixels at cx 16 give 3 images and leave 2 pixels
    // out. A bitmap narrower than cx still gives one image.
    int count = std::max(1, w / d->cx);
    // The bit mask picks the colour depth out of the flags and leaves out ILC_MASK. Both
    // conditions are needed: without an alpha channel in the source, its top byte is no
    // transparency.
    const bool keepAlpha =
        (d->flags & 0x00FEu) == ILC_COLOR32 && cairo_image_surface_get_format(src) == CAIRO_FORMAT_ARGB32;
    for (int k = 0; k < count; ++k) {
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d->cx, d->cy);
        unsigned char* out = cairo_image_surface_get_data(img);
        int ostride = cairo_image_surface_get_stride(img);
        for (int y = 0; y < d->cy; ++y) {
            for (int x = 0; x < d->cx; ++x) {
                int sx = k * d->cx + x;
                uint32_t px = 0;
                // Pixels beyond the bitmap's edge keep 0, which ends up transparent if alpha is
                // kept and otherwise opaque black, unless black is the mask colour.
                if (sx < w && y < h) std::memcpy(&px, data + static_cast<ptrdiff_t>(y) * stride + 4 * sx, 4);
                // Cairo keeps red in bits 16 to 23, a COLORREF in the low byte, so the channels
                // are reordered before the comparison with mask: 0x00FF8000 becomes 0x000080FF.
                COLORREF c = RGB((px >> 16) & 0xff, (px >> 8) & 0xff, px & 0xff);
                // A 32-bit list keeps the bitmap's own transparency (alpha strips).
                uint32_t v = (useMask && c == mask) ? 0u : keepAlpha ? px : (0xFF000000u | (px & 0x00FFFFFFu));
                std::memcpy(out + static_cast<ptrdiff_t>(y) * ostride + 4 * x, &v, 4);
            }
        }
        cairo_surface_mark_dirty(img);
        // The list takes over the reference that the create call returned.
        d->images.push_back(img);
    }
    // The index of the first new image; the others follow it in order from left to right.
    return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0) return nullptr;
    auto d = std::make_unique<ImageListData>();
    d->cx = cx, d->cy = cy, d->flags = flags;
    // Taken before the move, which leaves d null. The data itself stays where it is, so the
    // address remains a valid handle.
    HIMAGELIST h = reinterpret_cast<HIMAGELIST>(d.get());
    std::lock_guard<std::mutex> lock(Lists().mutex);
    Lists().lists.emplace(h, std::move(d));
    return h;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    auto t = Lists().temps.find(list);
    if (t != Lists().temps.end()) {
        // Erasing the wrapper runs its destructor, which would call back into this function and
        // lock the mutex a second time; with a null handle it does nothing.
        t->second->m_hImageList = nullptr;
        Lists().temps.erase(t);
    }
    return Lists().lists.erase(list) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(list);
    return d ? static_cast<int>(d->images.size()) : 0;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
    auto* state = reinterpret_cast<platform::drawing::DcState*>(dc);
    // Held until the painting is done, so that another thread cannot destroy the surface
    // meanwhile.
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(list);
    if (!d || !state || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
    platform::drawing::PaintImage(state, d->images[static_cast<size_t>(index)], x, y, d->cx, d->cy);
    return TRUE;
}

// The list goes with the object, however it got there; call Detach first to keep it.
CImageList::~CImageList() { DeleteImageList(); }

// Repeated calls give the same wrapper while the list exists. The table owns it: callers must not
// delete it, nor use it after the list is destroyed.
CImageList* CImageList::FromHandle(HIMAGELIST list) {
    if (!list) return nullptr;
    std::lock_guard<std::mutex> lock(Lists().mutex);
    if (!FindImageList(list)) return nullptr;
    auto& slot = Lists().temps[list];
    if (!slot) {
        slot = std::make_unique<CImageList>();
        slot->m_hImageList = list;
    }
    return slot.get();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (m_hImageList) return FALSE;
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask) {
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId)) return FALSE;
    // The bitmap's height becomes the image height and cx the width: a strip of 64 by 16 with cx
    // 16 makes four images of 16 by 16.
    CSize size = bitmap.GetSize();
    if (!Create(cx, size.cy, ILC_COLOR24 | ILC_MASK, 0, grow)) return FALSE;
    return Add(&bitmap, mask) >= 0;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    // The handle is copied and cleared first because this object may itself be a wrapper from the
    // table, which ImageList_Destroy deletes; no member may be touched after that call.
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return ImageList_Destroy(h);
}

// Takes over ownership: the destructor will destroy the attached list. An object that already
// holds a list refuses.
BOOL CImageList::Attach(HIMAGELIST list) {
    if (m_hImageList || !list) return FALSE;
    m_hImageList = list;
    return TRUE;
}

// The list stays alive and the caller now has to destroy it.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

int CImageList::Add(CBitmap* bitmap, CBitmap*) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    return AddSlices(FindImageList(m_hImageList), bitmap ? bitmap->Surface() : nullptr, false, 0);
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    return AddSlices(FindImageList(m_hImageList), bitmap ? bitmap->Surface() : nullptr, true, mask);
}

int CImageList::Add(HICON icon) {
    // The icon's pixels scaled to the list's size; a handle without pixels
    // gives an empty (transparent) image, which keeps the indices right.
    cairo_surface_t* pixels = platform::ui::IconPixels(icon);
    // Locked after the icon's pixels are fetched, so the two steps do not nest. From here on each
    // path has to release pixels when it is not null.
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(m_hImageList);
    if (!d) {
        if (pixels) cairo_surface_destroy(pixels);
        return -1;
    }
    // A new surface is fully transparent, which is the whole image when there are no pixels.
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d->cx, d->cy);
    if (pixels) {
        const int width = cairo_image_surface_get_width(pixels);
        const int height = cairo_image_surface_get_height(pixels);
        if (width > 0 && height > 0) {
            cairo_t* cr = cairo_create(image);
            // The scale comes before the source is set, because the pattern takes the
            // transformation in force at that moment. A 32 by 32 icon in a 16 by 16 list is scaled
            // by 0.5.
            cairo_scale(cr, static_cast<double>(d->cx) / width, static_cast<double>(d->cy) / height);
            cairo_set_source_surface(cr, pixels, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        cairo_surface_destroy(pixels);
    }
    d->images.push_back(image);
    return static_cast<int>(d->images.size()) - 1;
}

BOOL CImageList::Replace(int index, CBitmap* bitmap, CBitmap*) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(m_hImageList);
    if (!d || !bitmap || index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
    // Cutting into a temporary list with the same size and flags treats the bitmap as Add would,
    // and leaves the old image in place if that fails.
    ImageListData temp;
    temp.cx = d->cx, temp.cy = d->cy, temp.flags = d->flags;
    if (AddSlices(&temp, bitmap->Surface(), false, 0) < 0) return FALSE;
    cairo_surface_destroy(d->images[static_cast<size_t>(index)]);
    d->images[static_cast<size_t>(index)] = temp.images.front();
    // The first slice now belongs to d, so it leaves temp before the destructor releases what
    // remains. A bitmap 48 wide at cx 16 gives three slices: one is used, two are released.
    temp.images.erase(temp.images.begin());
    return TRUE;
}

BOOL CImageList::Remove(int index) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(m_hImageList);
    if (!d) return FALSE;
    // An index of -1 empties the list but keeps it usable. Removing a single image moves those
    // behind it down by one, so indices stored elsewhere change their meaning.
    if (index == -1) {
        for (auto* s : d->images) cairo_surface_destroy(s);
        d->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(d->images.size())) return FALSE;
    cairo_surface_destroy(d->images[static_cast<size_t>(index)]);
    d->images.erase(d->images.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

// Shrinking releases images from the end; growing appends transparent ones that Replace can fill
// later. Images below the new count keep their index.
BOOL CImageList::SetImageCount(UINT count) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(m_hImageList);
    if (!d) return FALSE;
    while (d->images.size() > count) {
        cairo_surface_destroy(d->images.back());
        d->images.pop_back();
    }
    while (d->images.size() < count) d->images.push_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, d->cx, d->cy));
    return TRUE;
}

// Either pointer may be null if that size is not wanted; for an unknown list neither is written.
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(list);
    if (!d) return FALSE;
    if (cx) *cx = d->cx;
    if (cy) *cy = d->cy;
    return TRUE;
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }

COLORREF CImageList::SetBkColor(COLORREF color) {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(m_hImageList);
    if (!d) return CLR_NONE;
    COLORREF old = d->bk;
    d->bk = color;
    return old;
}

COLORREF CImageList::GetBkColor() const {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    ImageListData* d = FindImageList(m_hImageList);
    return d ? d->bk : CLR_NONE;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style) const {
    return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, point.x, point.y, style) : FALSE;
}
