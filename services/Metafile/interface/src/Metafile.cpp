// The application object and the conversion: the metafile's bytes from a
// file or the clipboard, its header, the display's pixels per millimetre,
// then the record walk through the translator.
#include <string>
#include <string_view>

#include "MetafileLibrary.h"
#include "metafile/EmfReader.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

class CMetafileApp : public CWinApp {
public:
    CMetafileApp() : CWinApp(nullptr, LibraryObject{}) {}
    BOOL InitInstance() override {
        CWinApp::InitInstance();
        return TRUE;
    }
};

CMetafileApp theApp;
const bool g_metafileAppStarted = theApp.InitInstance() != FALSE;

void ShowMetafileError(const std::wstring& text) {
    metafile::Library().message = text;
    MessageBox(nullptr, text.c_str(), L"error", MB_OK | MB_ICONWARNING);
}

// The clipboard, open while a conversion reads its block.
class OpenedClipboard {
public:
    bool Open() { return opened_ = OpenClipboard(nullptr) != FALSE; }
    // The EMF bytes on it; empty when there are none.
    std::string_view Bytes() {
        const UINT format = metafile::EmfClipboardFormat();
        block_ = format ? GetClipboardData(format) : nullptr;
        if (!block_) return {};
        const void* p = GlobalLock(block_);
        if (!p) {
            block_ = nullptr;
            return {};
        }
        return std::string_view(static_cast<const char*>(p), GlobalSize(block_));
    }
    ~OpenedClipboard() {
        if (block_) GlobalUnlock(block_);
        if (opened_) CloseClipboard();
    }

private:
    bool opened_ = false;
    HANDLE block_ = nullptr;
};

}  // namespace

namespace metafile {

MetafileLibrary& Library() {
    static MetafileLibrary library;
    return library;
}

unsigned EmfClipboardFormat() {
    static UINT format = 0;
    if (!format) format = RegisterClipboardFormatW(L"image/x-emf");
    return format;
}

int Convert(const std::wstring* path) {
    MetafileLibrary& library = Library();
    library.translator.Reset();
    std::string fileBytes;
    std::string_view bytes;
    OpenedClipboard clipboard;
    // The clipboard's metafile has no file name: messages name the clipboard.
    const std::wstring name = path ? *path : L"clipboard";
    if (path) {
        if (!platform::ReadWholeFile(platform::WideToFileName(*path), &fileBytes) || !LooksLikeEmf(fileBytes)) {
            ShowMetafileError(L"Could not open the metafile " + name);
            return 0;
        }
        bytes = fileBytes;
    } else {
        if (!clipboard.Open()) {
            ShowMetafileError(L"Could not open the clipboard");
            return 0;
        }
        bytes = clipboard.Bytes();
        if (bytes.data() == nullptr) {
            ShowMetafileError(L"Could not find metafile on the clipboard");
            return 0;
        }
    }
    EmfHeader header;
    if (!ReadEmfHeader(bytes, &header, nullptr)) {
        ShowMetafileError(L"Could not read header of metafile " + name);
        return 0;
    }
    // The display, measured by a DC of the screen's kind.
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const double pixelsPerMmX = double(screen.GetDeviceCaps(HORZRES)) / double(screen.GetDeviceCaps(HORZSIZE));
    const double pixelsPerMmY = double(screen.GetDeviceCaps(VERTRES)) / double(screen.GetDeviceCaps(VERTSIZE));
    library.translator.Start(header.bounds, header.frame, pixelsPerMmX, pixelsPerMmY);
    std::wstring reason;
    const bool walked = WalkEmfRecords(
        bytes,
        [&](const EmfRecord& record, std::wstring* refused) {
            return library.translator.HandleRecord(record.type, record.data, record.size, refused);
        },
        &reason);
    if (!walked) {
        ShowMetafileError(L"The metafile " + name + L" is damaged: " + reason);
        return 0;
    }
    return 1;
}

}  // namespace metafile
