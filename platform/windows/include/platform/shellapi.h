// Opening a file or folder with the desktop's handler. The request goes to
// the UI driver (UiDriver::OnShellOpen) with the file as one argument, never
// as a command line, so a name with blanks or quotes stays one name.
#pragma once

#include "platform/types.h"
#include "platform/winconst.h"

// Results of ShellExecuteW at or below 32 are failures.
#define SE_ERR_FNF 2
#define SE_ERR_NOASSOC 31

// Asks for `file` to be opened with `verb` (null: "open"); `parameters`,
// `folder` and `show` are not used. A value above 32 when the request was
// taken; SE_ERR_FNF for no file, SE_ERR_NOASSOC when nothing took it
// (without a UI driver the request is logged).
PLATFORM_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR folder,
                                     INT show);
