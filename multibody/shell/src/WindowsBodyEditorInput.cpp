// The editing interface's input: the clipboard in the format that every
// running editor shares, the mouse captured while the left button is held,
// the keyboard read at each mouse move, and the view's window.
#include <string>

#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/clipboard.h"
#include "platform/memfile.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/ole.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "platform/winconst.h"
#include "scene/GLManager.h"
#include "scene/GLMouseEvent.h"
#include "scene/GLWindowAndDCWindows.h"

namespace {

// Passes the editor's input from Windows to the base interface. Copy and Paste carry the selection
// through selectionText: the base fills it before Copy encodes it for the clipboard, and Paste
// fills it from the clipboard before the base reads it. AttachWindow stores the view's window,
// which a left press then uses to capture the mouse. Mouse moves come without key state, so
// HandleMouseMove polls the keyboard and builds the event that the base expects.
bool KeyHeld(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// The UTF-16LE text of a block: up to its first NUL character or its end.
std::wstring BlockText(HGLOBAL block) {
    SIZE_T size = GlobalSize(block);
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    if (!bytes) return std::wstring();
    // The block can be larger than the text put into it, so its size alone does not end the text.
    // Bytes are tested in pairs, because one zero byte is normal in UTF-16: 41 00 42 00 00 00
    // stops at length 4 and gives "AB". An odd last byte is ignored.
    SIZE_T length = 0;
    while (length + 1 < size && (bytes[length] || bytes[length + 1])) length += 2;
    // Converted before the unlock, since the pointer is valid only while the block is locked.
    std::wstring text = platform::Utf16LEToWide(bytes, length);
    GlobalUnlock(block);
    return text;
}

}  // namespace

UINT WindowsBodyEditorInterface::ClipboardFormat() {
    // Registered by name, so every running editor has the same number.
    static const UINT format = RegisterClipboardFormatW(L"CFBodyEditor");
    return format;
}

int WindowsBodyEditorInterface::Copy() {
    if (!BodyEditorInterface::Copy()) return 0;
    UINT format = ClipboardFormat();
    if (!format) return 0;
    std::string bytes = platform::WideToUtf16LE(selectionText.Text());
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, 4096);
    if (!bytes.empty() && !file.Write(bytes.data(), static_cast<UINT>(bytes.size()))) return 0;
    HGLOBAL block = file.Detach();
    if (!block) return 0;
    // Not deleted here: SetClipboard hands the data source to the clipboard, and the source owns
    // the cached block from then on.
    auto* source = new COleDataSource();
    source->CacheGlobalData(static_cast<CLIPFORMAT>(format), block);
    source->SetClipboard();
    return 1;
}

int WindowsBodyEditorInterface::Paste() {
    UINT format = ClipboardFormat();
    COleDataObject data;
    if (!format || !data.AttachClipboard() || !data.IsDataAvailable(static_cast<CLIPFORMAT>(format))) return 0;
    HGLOBAL block = data.GetGlobalData(static_cast<CLIPFORMAT>(format));
    if (!block) return 0;
    std::wstring text = BlockText(block);
    // GetGlobalData leaves the block to its caller; BlockText has already copied the text out of
    // it.
    GlobalFree(block);
    selectionText.AssignWide(text.c_str());
    if (text.empty()) selectionText.Empty();
    return BodyEditorInterface::Paste();
}

int WindowsBodyEditorInterface::CanPaste() {
    UINT format = ClipboardFormat();
    COleDataObject data;
    return format && data.AttachClipboard() && data.IsDataAvailable(static_cast<CLIPFORMAT>(format)) ? 1 : 0;
}

int WindowsBodyEditorInterface::OnLeftButtonDown(const MyPoint& point, int ctrl, int shift) {
    int result = BodyEditorInterface::OnLeftButtonDown(point, ctrl, shift);
    // With the capture, moves and the button's release reach this window even when the pointer
    // leaves it.
    if (viewWindow) SetCapture(viewWindow);
    return result;
}

int WindowsBodyEditorInterface::OnLeftButtonUp(const MyPoint& point, int ctrl, int shift, int* connectionCreated) {
    ReleaseCapture();
    return BodyEditorInterface::OnLeftButtonUp(point, ctrl, shift, connectionCreated);
}

int WindowsBodyEditorInterface::HandleMouseMove(const MyPoint& point) {
    GLMouseEvent event;
    event.point = point;
    event.displacement = MyPoint(0, 0);
    event.dragModeA = 1;
    event.dragModeB = 1;
    event.noShift = KeyHeld(VK_SHIFT) ? 0 : 1;
    // The first match wins, in the order X, Y or C, Z: with X and Z both held the axis is 0, and
    // with none held it is -1.
    event.axis = KeyHeld('X') ? 0 : KeyHeld('Y') || KeyHeld('C') ? 1 : KeyHeld('Z') ? 2 : -1;
    event.control = KeyHeld(VK_CONTROL) ? 1 : 0;
    event.forceNavigation = KeyHeld('V') ? 1 : 0;
    return OnMouseMove(&event, point, KeyHeld(VK_CONTROL) ? 1 : 0, KeyHeld(VK_SHIFT) ? 1 : 0);
}

int WindowsBodyEditorInterface::AttachWindow(HWND window) {
    // Stored even when there is no manager and -1 is returned, so the mouse capture still has its
    // window.
    viewWindow = window;
    if (!glManager) return -1;
    // The window object registers itself with the manager.
    auto* made = new GLWindowAndDCWindows(glManager, window);
    int index = glManager->FindWindow(made);
    SetWindow(index);
    return index;
}
