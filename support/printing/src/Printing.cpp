// The print job of the host's window pictures: the kept print dialog, the
// printer's DC, the window's DC of the page and the placement of the
// picture.
#include <cstdint>

#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/winapi.h"
#include "support/PrintExports.h"
#include "support/SupportFrame.h"

namespace {

// The print state is the host thread's; nothing here locks.
struct PrintState {
    HDC printer = nullptr;  // set exactly while a job runs
    bool pageOpen = false;
    HWND window = nullptr;
    HDC windowDc = nullptr;
    RECT picture{0, 0, 0, 0};  // 0.01 mm on the screen
    int32_t placement[4] = {0, 0, 0, 0};
};

PrintState& Print() {
    static PrintState state;
    return state;
}

// The print dialog, made by the first PrintInitialize and deleted by the
// release step; that also runs as the library unloads, after the other
// statics are gone, so the dialog is a plain pointer.
CPrintDialog* g_printDialog = nullptr;

void ReleasePrintDialog() {
    delete g_printDialog;
    g_printDialog = nullptr;
}

const bool g_printReleaseRegistered = [] {
    RegisterSupportReleaseStep(SupportReleaseStep::PrintDialog, &ReleasePrintDialog);
    return true;
}();

void ForgetWindow() {
    PrintState& state = Print();
    if (state.windowDc) ReleaseDC(state.window, state.windowDc);
    state.window = nullptr;
    state.windowDc = nullptr;
}

// Width and height in printer pixels of the picture: its own size when it
// fits on the page, else scaled to fill the page's width or height.
void PlaceOnPrinter(HDC printer, const RECT& picture, int32_t* width, int32_t* height) {
    const double pageWidthMm = GetDeviceCaps(printer, HORZSIZE), pageHeightMm = GetDeviceCaps(printer, VERTSIZE);
    const double pixelsAcross = GetDeviceCaps(printer, HORZRES), pixelsDown = GetDeviceCaps(printer, VERTRES);
    const double w = static_cast<double>(picture.right) - picture.left;
    const double h = static_cast<double>(picture.bottom) - picture.top;
    double across = 0, down = 0;
    if (pageWidthMm * 100 < w || pageHeightMm * 100 < h) {
        const double aspect = w / h;
        if (aspect > pixelsAcross / pixelsDown) {
            across = pixelsAcross;
            down = pixelsAcross / aspect;
        } else {
            down = pixelsDown;
            across = pixelsDown * aspect;
        }
    } else if (pageWidthMm > 0 && pageHeightMm > 0) {
        across = pixelsAcross * w / (pageWidthMm * 100);
        down = pixelsDown * h / (pageHeightMm * 100);
    }
    auto truncate = [](double v) {
        return v > -2147483648.0 && v < 2147483647.0 ? static_cast<int32_t>(v) : int32_t{0};  // NaN gives 0
    };
    *width = truncate(across);
    *height = truncate(down);
}

// Screen pixels to 0.01 mm with a DC's size and resolution, truncated.
LONG ToHundredthsMm(int64_t pixels, int sizeMm, int resolution) {
    if (resolution <= 0) return 0;
    return static_cast<LONG>(pixels * 100 * sizeMm / resolution);
}

}  // namespace

int PrintInitialize() {
    PrintState& state = Print();
    if (!g_printDialog)
        g_printDialog = new CPrintDialog(
            FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE,
            nullptr);
    if (g_printDialog->DoModal() != IDOK) return 0;
    HDC printer = g_printDialog->GetPrinterDC();
    if (!printer) return 0;
    if (state.printer) PrintTerminate();
    state.printer = printer;
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = L"Veltra 4.6 model";
    StartDocW(printer, &info);
    return (g_printDialog->m_pd.Flags & PD_SELECTION) ? 2 : 1;
}

HDC GetPrinterDC(HWND window, int x, int y, int width, int height, int32_t** placement) {
    PrintState& state = Print();
    if (!state.printer) return nullptr;
    ForgetWindow();
    HDC dc = window ? GetDC(window) : nullptr;
    if (!dc) return nullptr;
    state.window = window;
    state.windowDc = dc;
    const int horizontalMm = GetDeviceCaps(dc, HORZSIZE), horizontalPixels = GetDeviceCaps(dc, HORZRES);
    const int verticalMm = GetDeviceCaps(dc, VERTSIZE), verticalPixels = GetDeviceCaps(dc, VERTRES);
    const int64_t right = static_cast<int64_t>(x) + width, bottom = static_cast<int64_t>(y) + height;
    state.picture = RECT{ToHundredthsMm(x, horizontalMm, horizontalPixels) - 10,
                         ToHundredthsMm(y, verticalMm, verticalPixels) - 10,
                         ToHundredthsMm(right, horizontalMm, horizontalPixels) + 10,
                         ToHundredthsMm(bottom, verticalMm, verticalPixels) + 10};
    state.placement[0] = 0;
    state.placement[1] = 0;
    PlaceOnPrinter(state.printer, state.picture, &state.placement[2], &state.placement[3]);
    StartPage(state.printer);
    state.pageOpen = true;
    if (placement) *placement = state.placement;
    return state.printer;
}

int PageInitialize() {
    PrintState& state = Print();
    if (!state.printer) return 0;
    int32_t width = 0, height = 0;
    PlaceOnPrinter(state.printer, state.picture, &width, &height);
    StartPage(state.printer);
    state.pageOpen = true;
    return 1;
}

int TerminatePrinterDC() {
    PrintState& state = Print();
    if (!state.printer || !state.pageOpen) return 0;
    const int result = EndPage(state.printer);
    state.pageOpen = false;
    ForgetWindow();
    return result;
}

void PrintTerminate() {
    PrintState& state = Print();
    if (!state.printer) return;
    if (state.pageOpen) EndPage(state.printer);
    state.pageOpen = false;
    ForgetWindow();
    EndDoc(state.printer);
    DeleteDC(state.printer);
    state.printer = nullptr;
}
