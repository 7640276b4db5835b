// The host's pixel blocks as device-independent bitmaps and PNG icon text,
// the image-file filter, and the model text and window pictures on the
// clipboard.
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/ModelCompatibility.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/memory.h"
#include "platform/paint.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "support/ImageExports.h"
#include "support/SupportFrame.h"

namespace {

// GetPasteBuffer and SetPasteBuffer both register this name. Registering the same name again gives
// the same format number, so the two must keep sharing this constant.
constexpr wchar_t kModelClipboardFormat[] = L"Veltra model";
// Bytes a model clipboard block has beyond its text (length with the two
// lowest bits cleared).
constexpr size_t kModelClipboardSlack = 104;
// The largest picture GetDIB makes (the pixels come without a size).
constexpr int64_t kMaxDibPixels = int64_t{1} << 28;

// The paste text is the host thread's; nothing here locks.
MyString& PasteText() {
    // A paste that yields no text leaves this string alone. Only a successful one replaces it, and
    // the pointer handed out earlier goes with it.
    static MyString text;
    return text;
}

// Writes the lowest byte first by shifting, so neither the alignment of the target nor the
// machine's byte order matters: 3780 (0x0EC4) in 4 bytes becomes C4 0E 00 00.
void PutLittleEndian(unsigned char* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The top-level window that holds the active window (the foreground window
// when this thread has none active).
HWND ActiveTopLevelWindow() {
    HWND window = GetActiveWindow();
    if (!window) window = GetForegroundWindow();
    // Only child windows are climbed. GetParent of a popup gives its owner, so without the style
    // test a dialog would be swapped for the window behind it.
    while (window && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) {
        HWND parent = GetParent(window);
        if (!parent) break;
        window = parent;
    }
    return window;
}

}  // namespace

const wchar_t* GetBitmapFileFilter() {
    return L"All Formats|*.bmp;*.jpg;*.jpeg;*.gif;*.tif;*.tga;*.png;*.ras;*.dib;*.pcx;*.wmf;*.ico;*.jp2;*.jpc;*.pgx;"
           L"*.pnm;*.svg|Windows Bitmap (*.bmp)|*.bmp|JPEG File Interchange (*.jpg,*.jpeg)|*.jpg;*.jpeg|CompuServe "
           L"Bitmap (*.gif)|*.gif|Tagged Image File Format (*.tif)|*.tif|Targa Bitamp (*.tga)|*.tga|CompuServe PNG "
           L"(*.png)|*.png|Scalable Vector Graphic (*.svg)|*.svg|Sun Raster (*.ras)|*.ras|Windows Device Independent "
           L"Bitmap (*.dib)|*.dib|PC PaintBrush (*.pcx)|*.pcx|Windows Metafile Format (*.wmf)|*.wmf|Windows Icon "
           L"File (*.ico)|*.ico|Other Formats (*.jp2,*.jpc,*.pgx,*.pnm)|*.jp2;*.jpc;*.pgx;*.pnm|All Files "
           L"(*.*)|*.*||";
}

HGLOBAL GetDIB(const unsigned char* pixels, int width, int height) {
    // The product is taken in 64 bits because 65536 x 65536 would overflow an int before the limit
    // could reject it.
    if (!pixels || width <= 0 || height <= 0 || static_cast<int64_t>(width) * height > kMaxDibPixels) return nullptr;
    constexpr size_t kHeader = 40;
    // Rounds the row up to a multiple of 4: width 3 has 9 bytes and takes 12, width 5 has 15 and
    // takes 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t imageBytes = stride * static_cast<size_t>(height);
    // The zeroed block supplies the row padding and the header fields not written below, among
    // them the compression field, where 0 means uncompressed.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHeader + imageBytes);
    if (!block) return nullptr;
    auto* out = static_cast<unsigned char*>(GlobalLock(block));
    if (!out) {
        GlobalFree(block);
        return nullptr;
    }
    PutLittleEndian(out, kHeader, 4);                                 // biSize
    PutLittleEndian(out + 4, static_cast<uint32_t>(width), 4);        // biWidth
    PutLittleEndian(out + 8, static_cast<uint32_t>(height), 4);       // biHeight: bottom-up
    PutLittleEndian(out + 12, 1, 2);                                  // biPlanes
    PutLittleEndian(out + 14, 24, 2);                                 // biBitCount
    PutLittleEndian(out + 20, static_cast<uint32_t>(imageBytes), 4);  // biSizeImage
    PutLittleEndian(out + 24, 3780, 4);                               // 96 pixels per inch
    PutLittleEndian(out + 28, 3780, 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        // Input row 0 lands in the last output row. In a 3 x 2 picture it goes to offset 40 + 1 *
        // 12 = 52, and row 1 goes to offset 40.
        unsigned char* to = out + kHeader + static_cast<size_t>(height - 1 - y) * stride;
        // Both layouts have blue, green, red in that order, so three bytes are copied as they
        // stand and the fourth is dropped.
        for (int x = 0; x < width; ++x) std::memcpy(to + 3 * static_cast<size_t>(x), from + 4 * static_cast<size_t>(x), 3);
    }
    GlobalUnlock(block);
    return block;
}

const wchar_t* GetPNGIconString(const unsigned char* pixels, int side, int bpp) {
    MyString& text = SupportResultText();
    if (!EncodeIconAsPngHex(pixels, side, bpp, text)) return nullptr;
    return text.GetString();
}

const wchar_t* GetPasteBuffer() {
    const UINT format = RegisterClipboardFormatW(kModelClipboardFormat);
    if (!format || !OpenClipboard(nullptr)) return nullptr;
    const wchar_t* result = nullptr;
    HANDLE block = IsClipboardFormatAvailable(format) ? GetClipboardData(format) : nullptr;
    if (block) {
        const size_t size = GlobalSize(block);
        const auto* bytes = static_cast<const char*>(GlobalLock(block));
        if (bytes) {
            // A block without a NUL is read to its end only.
            const void* nul = std::memchr(bytes, 0, size);
            const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - bytes) : size;
            if (length > 0) {
                // The text is converted into PasteText while the block is still locked, because
                // the block belongs to the clipboard and its bytes may not be used after the
                // unlock and close.
                PasteText() = MyString(platform::Utf8ToWide(std::string_view(bytes, length)).c_str());
                result = PasteText().GetString();
            }
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return result;
}

void SetPasteBuffer(const wchar_t* text) {
    if (!text || !*text) return;
    const UINT format = RegisterClipboardFormatW(kModelClipboardFormat);
    if (!format || !OpenClipboard(nullptr)) return;
    const std::string utf8 = platform::WideToUtf8(text);
    // Clearing the two lowest bits takes off at most 3 bytes, so the slack leaves room for the
    // NUL: a text of 5 bytes gets 4 + 104 = 108 and needs 6.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (utf8.size() & ~size_t{3}) + kModelClipboardSlack);
    if (block) {
        if (void* to = GlobalLock(block)) {
            std::memcpy(to, utf8.c_str(), utf8.size() + 1);
            GlobalUnlock(block);
            // Once SetClipboardData succeeds the system owns the block, so it is freed here only
            // on failure.
            if (!SetClipboardData(format, block)) GlobalFree(block);
        } else {
            GlobalFree(block);
        }
    }
    CloseClipboard();
}

void CopyScreenToClipboard() {
    HWND window = ActiveTopLevelWindow();
    if (!window) return;
    CBitmap picture;
    // The picture is made before the clipboard is opened and emptied, so a failed rendering leaves
    // the old contents in place.
    if (!platform::RenderWindow(window, &picture)) return;
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, static_cast<HBITMAP>(picture.GetSafeHandle()));
    CloseClipboard();
}
