// Printing a window's picture through the support library.
//
// PrintInitialize lets the user choose a printer in one print dialog kept
// across jobs (deleted by SupportTerminate) and starts a job, the document
// "Veltra 4.6 model" (a printer's documents are PDF files). GetPrinterDC
// starts a page and places a rectangle of a window on it: the rectangle in
// 0.01 mm on the screen (x * 100 * HORZSIZE / HORZRES of the window's DC,
// likewise down, truncated), widened by 10 on every side, keeps its size
// when it fits on the page and is otherwise scaled to the page's width or
// height, whichever its aspect ratio meets first. The placement record is
// four int32 (origin x, origin y, width, height in printer pixels; the
// origin is always 0, 0), owned by the library. The host draws on the
// printer's DC itself. Every export runs on the host's user-interface thread.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/types.h"

// 0 when cancelled or no printer DC came; else 1 (2 when the dialog asks for
// the selection only). A job still running is ended first once the new one
// has its printer.
VELTRA_C_EXPORT int PrintInitialize();
// The printer's DC with a new page and *placement set to the placement
// record; null without a job, a window or the window's DC.
VELTRA_C_EXPORT HDC GetPrinterDC(HWND window, int x, int y, int width, int height, int32_t** placement);
// A further page placed alike (the record is not rewritten): 1, or 0
// without a job.
VELTRA_C_EXPORT int PageInitialize();
// Ends the page and lets go of the window's DC: the end-page result, or 0
// (nothing done) without a page.
VELTRA_C_EXPORT int TerminatePrinterDC();
// Ends the job's document and deletes its printer DC.
VELTRA_C_EXPORT void PrintTerminate();
