// What the metafile, picture, clipboard and print outputs of plots share.
#pragma once

#include <string>

#include "platform/dc.h"

namespace platform {
class Image;
}

namespace plot_output {

// Writes the fault being handled (inside a catch block) to the platform log.
void LogFault(const char* operation);
// The pixels per inch of a window (the screen's when it gives no DC).
void WindowResolution(HWND window, int* x, int* y);
// A size or coordinate computed in doubles, truncated towards zero and held
// within +-2^30 (NaN gives 0), so that no request overflows an int.
int Truncated(double value);
// The screen's horizontal pixels per inch.
int ScreenResolution();

// The clipboard for a copy: opened for the window and emptied. A window
// that is gone or a clipboard that cannot be opened or emptied shows its
// message box and gives false (the clipboard closed again).
bool OpenClipboardForCopy(HWND window);
// Puts a metafile on the clipboard (which owns it from then on) or an
// image as a device-independent bitmap; a refusal shows its message box.
bool PutMetaFileOnClipboard(HENHMETAFILE metafile);
bool PutImageOnClipboard(const platform::Image& image);

// A name of a series of files: the name's folder and title, the number n + 1
// as two digits, then its extension.
std::wstring SeriesFileName(const wchar_t* name, int n);
// Asks for the name of a file to save with the save dialog (answered by the
// UI driver); false when cancelled. `filterIndex` receives the chosen
// filter (1-based).
bool AskSaveName(const wchar_t* filter, const wchar_t* defaultExtension, bool overwritePrompt,
                 std::wstring* name, int* filterIndex = nullptr);

} // namespace plot_output
