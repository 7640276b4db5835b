// Plots on the clipboard: opening it for a copy, metafiles and bitmaps
// handed to it, and the copy of what a window shows.
#include <cstring>
#include <string>

#include "PlotPicturesImpl.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/image.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/paint.h"
#include "platform/winapi.h"
#include "plot/PlotPictures.h"
#include "plot/PlotText.h"

namespace {

// The box is modal, so the caller goes on only after the user has answered it.
void Message(const wchar_t* key, const wchar_t* english) {
    AfxMessageBox(PlotMessage(key, english).c_str(), MB_OK);
}

// One text for each way a copy can fail after the clipboard is open: no picture, no memory, or a
// handle the clipboard turned down.
void RefusedMessage() {
    Message(L"UnableToSetClipboardData", L"Unable to set Clipboard data");
}

} // namespace

namespace plot_output {

// A true result leaves the clipboard open, and the caller must close it. After false there is
// nothing to close.
bool OpenClipboardForCopy(HWND window) {
    if (!window || !IsWindow(window) || !OpenClipboard(window)) {
        Message(L"CannotOpenClipboard", L"Cannot open the Clipboard");
        return false;
    }
    // Emptying also makes the window the clipboard's owner, which has to happen before data is
    // set.
    if (!EmptyClipboard()) {
        Message(L"CannotEmptyClipboard", L"Cannot empty the Clipboard");
        CloseClipboard();
        return false;
    }
    return true;
}

// On false the metafile still belongs to the caller, who has to delete it. The clipboard stays
// open either way.
bool PutMetaFileOnClipboard(HENHMETAFILE metafile) {
    if (SetClipboardData(CF_ENHMETAFILE, metafile)) return true;
    RefusedMessage();
    return false;
}

bool PutImageOnClipboard(const platform::Image& image) {
    std::string dib;
    HGLOBAL block = nullptr;
    // The clipboard takes only movable global memory for a DIB. If encoding fails, block stays
    // null and the copy ends in the refusal message.
    if (image.EncodeDib(&dib)) block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    if (block) {
        if (void* data = GlobalLock(block)) {
            std::memcpy(data, dib.data(), dib.size());
            // The block must be unlocked before it is handed over. Once SetClipboardData succeeds
            // the system owns it, hence the return that skips GlobalFree.
            GlobalUnlock(block);
            if (SetClipboardData(CF_DIB, block)) return true;
        }
        GlobalFree(block); // the clipboard refused it: still ours
    }
    RefusedMessage();
    return false;
}

} // namespace plot_output

// A panel copy passes -1 as the plot id. The plot copy below passes -1 as the panel id instead.
void PlotManagerCopyPlotWindowToClipboard(int handle, int panelId, HWND window, int dpi) {
    PlotManagerExportPicture(handle, panelId, -1, window, dpi, 1, nullptr);
}

void PlotManagerCopyPlotToClipboard(int handle, int plotId, HWND window, int dpi) {
    PlotManagerExportPicture(handle, -1, plotId, window, dpi, 1, nullptr);
}

void CopyContentsOfWindowToClipBoard(HWND window) {
    try {
        if (!plot_output::OpenClipboardForCopy(window)) return;
        // The window painted anew; its client area cut out of the picture.
        CBitmap whole, client;
        RECT frame{}, area{};
        POINT origin{0, 0};
        GetWindowRect(window, &frame);
        GetClientRect(window, &area);
        // Gives the client area's top-left corner in screen coordinates, the same system as frame.
        // With the frame at (100, 50) and the client corner at (108, 81), the copy starts at (8,
        // 31) in the window's picture.
        ClientToScreen(window, &origin);
        bool made = false;
        // A window with an empty client area, such as a minimised one, has nothing to cut out and
        // ends in the refusal message.
        if (platform::RenderWindow(window, &whole) && area.right > 0 && area.bottom > 0) {
            CDC source, target;
            if (source.CreateCompatibleDC(nullptr) && target.CreateCompatibleDC(nullptr) &&
                client.CreateBitmap(area.right, area.bottom)) {
                CBitmap* oldSource = source.SelectObject(&whole);
                CBitmap* oldTarget = target.SelectObject(&client);
                made = target.BitBlt(0, 0, area.right, area.bottom, &source, origin.x - frame.left,
                                     origin.y - frame.top, SRCCOPY) != FALSE;
                // Both bitmaps are deselected before the DCs go, and client must not be selected
                // in a DC when it is passed to the clipboard.
                target.SelectObject(oldTarget);
                source.SelectObject(oldSource);
            }
        }
        // The clipboard keeps a copy of the bitmap's pixels.
        if (!made || !SetClipboardData(CF_BITMAP, static_cast<HBITMAP>(client))) RefusedMessage();
        CloseClipboard();
    } catch (...) {
        // An exception skips the normal close. Left open, the clipboard would be blocked for other
        // programs.
        CloseClipboard();
        plot_output::LogFault("Copying a window to the clipboard");
    }
}
