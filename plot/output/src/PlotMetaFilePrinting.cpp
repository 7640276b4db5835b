// Printing a plot or a plot window: the print dialog, then the plots drawn
// into a metafile made for the chosen printer and played on one page.
#include <string>

#include "PlotPicturesImpl.h"
#include "platform/commdlg.h"
#include "platform/dc.h"
#include "platform/winapi.h"
#include "platform/wnd.h"
#include "plot/Plot.h"
#include "plot/PlotManager.h"
#include "plot/PlotManagerTable.h"
#include "plot/PlotMetaFile.h"
#include "plot/PlotPanel.h"

namespace {

// The window a print job is made for: the one given, else the panel's
// (panel id 0 names none), else the plot's.
HWND PrintWindow(PlotManager& manager, int panelId, int plotId, HWND window) {
    if (window) return window;
    if (panelId != 0)
        if (PlotPanel* panel = manager.GetPlotPanelById(panelId)) window = panel->GetWindowHandle();
    if (!window)
        if (Plot* plot = manager.GetPlotById(plotId)) window = plot->GetWindowHandle();
    return window;
}

void Print(int handle, int panelId, int plotId, HWND window) {
    {
        PlotManagerRef manager = LockPlotManager(handle);
        if (!manager) return;
        window = PrintWindow(*manager, panelId, plotId, window);
    }
    if (!window || !IsWindow(window)) return;
    // Panel id 0 is no panel: the plot of the id is printed.
    if (panelId == 0) panelId = -1;

    CPrintDialog dialog(FALSE,
                        PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                            PD_NOSELECTION,
                        CWnd::FromHandle(window));
    if (dialog.DoModal() != IDOK) return;
    HDC printer = dialog.GetPrinterDC();
    if (!printer) return;
    CDC page;
    if (!page.Attach(printer)) {
        DeleteDC(printer);
        return;
    }
    // Printing here writes the document at once; no abort procedure is
    // needed to keep the thread's windows answering meanwhile.
    CMetaFileDC metafile;
    RECT picture{}, frame{};
    if (PlotManagerRenderToMetaFile(handle, panelId, plotId, -1, 0, window, &metafile, &picture, &frame,
                                    &page, 1, nullptr, -1, -1, 1.0, 1.0)) {
        DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), kPlotPictureDescription, nullptr, nullptr, 0};
        page.StartDoc(&info);
        page.StartPage();
        if (HENHMETAFILE drawn = metafile.CloseEnhanced()) {
            page.PlayMetaFile(drawn, &picture);
            DeleteEnhMetaFile(drawn);
        }
        page.EndPage();
        page.EndDoc();
    }
    page.Detach();
    DeleteDC(printer);
}

} // namespace

void PlotManagerPrint(int handle, int panelId, int plotId, HWND window) {
    try {
        Print(handle, panelId, plotId, window);
    } catch (...) {
        plot_output::LogFault("Printing plots");
    }
}

void PlotPrintFromWindowHandleWithPlotManager(int handle, int plotId, HWND window) {
    PlotManagerPrint(handle, -1, plotId, window);
}
