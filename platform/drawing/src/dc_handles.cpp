// Drawing objects by handle: fonts made and deleted through free calls, the
// stock objects' handles, and selecting handles into DCs.
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>

#include "platform/dc.h"
#include "platform/detail/drawing_internal.h"

using platform::drawing::DcState;
using platform::drawing::GdiKind;
using platform::drawing::GdiObjectData;
using platform::drawing::StateOf;

namespace {

// The objects behind handles made by the free calls. HandleObjectsLock()
// guards HandleObjects().
std::mutex& HandleObjectsLock() {
    // Allocated once and not deleted, so the lock still exists for a call made while static
    // objects are being destroyed at exit.
    static auto* m = new std::mutex;
    return *m;
}
std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>& HandleObjects() {
    static auto* objects = new std::map<HGDIOBJ, std::unique_ptr<CGdiObject>>;
    return *objects;
}

// These are the indexes StockObject() answers. An index added there has to be added here too, or
// SelectObject and DeleteObject will not recognise that object's handle.
constexpr int kStockObjectIndexes[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH,    DKGRAY_BRUSH, BLACK_BRUSH,
                                       NULL_BRUSH,  WHITE_PEN,    BLACK_PEN,     NULL_PEN,     ANSI_VAR_FONT,
                                       SYSTEM_FONT, DEFAULT_GUI_FONT};

CGdiObject* StockObjectOfHandle(HGDIOBJ handle) {
    for (int index : kStockObjectIndexes) {
        CGdiObject* stock = platform::drawing::StockObject(index);
        if (stock && stock->m_hObject == handle) return stock;
    }
    return nullptr;
}

// The object behind a handle of the free calls or a stock handle; null for
// any other.
CGdiObject* ObjectOfHandle(HGDIOBJ handle) {
    // The map is searched first and its lock is released before the stock objects are tried. The
    // pointer returned stays owned by the map or by the stock table, and one from the map is valid
    // until DeleteObject is called on its handle.
    if (!handle) return nullptr;
    {
        std::lock_guard<std::mutex> lock(HandleObjectsLock());
        auto found = HandleObjects().find(handle);
        if (found != HandleObjects().end()) return found->second.get();
    }
    return StockObjectOfHandle(handle);
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* font) {
    auto object = std::make_unique<CFont>();
    if (!font || !object->CreateFontIndirect(font)) return nullptr;
    // Read before the move below, which leaves `object` empty. The handle is the address of the
    // font's data, so it serves as the map key while the CFont in the map keeps that data alive.
    HGDIOBJ handle = object->m_hObject;
    std::lock_guard<std::mutex> lock(HandleObjectsLock());
    HandleObjects()[handle] = std::move(object);
    return static_cast<HFONT>(handle);
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // The flags arrive as DWORDs and only the low byte is kept, so 1 stays 1 but 256 becomes 0.
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed record, so a long name is cut
    // and still ends in a null.
    if (faceName) std::wcsncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

HGDIOBJ GetStockObject(int index) {
    CGdiObject* stock = platform::drawing::StockObject(index);
    return stock ? stock->m_hObject : nullptr;
}

int GetObjectW(HGDIOBJ object, int size, void* out) {
    // The handle is checked against the live set before it is read as data, so a stale or foreign
    // value gives 0. Pens, brushes and bitmaps also give 0.
    if (!object || !platform::drawing::IsLiveGdiData(object, GdiKind::Font)) return 0;
    const auto* data = static_cast<const GdiObjectData*>(object);
    constexpr int kRecord = static_cast<int>(sizeof(LOGFONTW));
    // Tested before the size, so a caller can pass a null buffer with size 0 to learn how large
    // the record is.
    if (!out) return kRecord;
    if (size <= 0) return 0;
    // A short buffer gets the leading part of the record: with size 10, ten bytes are copied and
    // 10 is returned.
    const int bytes = size < kRecord ? size : kRecord;
    std::memcpy(out, &data->font, static_cast<size_t>(bytes));
    return bytes;
}

// The DC keeps a plain pointer to the object, so a handle must stay undeleted while it is
// selected. A handle that belongs to a CFont, CPen or CBrush made directly is not found here
// unless it is a stock one. Null is returned on failure, but also when nothing of that kind was
// selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DcState* s = StateOf(dc);
    CGdiObject* o = ObjectOfHandle(object);
    if (!s || !o) return nullptr;
    if (auto* font = dynamic_cast<CFont*>(o)) {
        CFont* old = s->font;
        s->font = font;
        return old ? old->m_hObject : nullptr;
    }
    if (auto* pen = dynamic_cast<CPen*>(o)) {
        CPen* old = s->pen;
        s->pen = pen;
        return old ? old->m_hObject : nullptr;
    }
    if (auto* brush = dynamic_cast<CBrush*>(o)) {
        CBrush* old = s->brush;
        s->brush = brush;
        return old ? old->m_hObject : nullptr;
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object) return FALSE;
    std::unique_ptr<CGdiObject> owned;
    {
        std::lock_guard<std::mutex> lock(HandleObjectsLock());
        auto found = HandleObjects().find(object);
        if (found != HandleObjects().end()) {
            // Only ownership moves out under the lock. The object is destroyed when `owned` goes
            // out of scope, after the lock is released, so its destructor can take the live set's
            // lock without both being held.
            owned = std::move(found->second);
            HandleObjects().erase(found);
        }
    }
    if (owned) return TRUE;  // deleted with its object
    // Deleting a stock handle reports success but leaves the object alone, since the whole process
    // shares it.
    return StockObjectOfHandle(object) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC dc, int index) {
    CDC* cdc = dc ? CDC::FromHandle(dc) : nullptr;
    return cdc ? cdc->GetDeviceCaps(index) : 0;
}
