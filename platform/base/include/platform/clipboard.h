// The process-wide clipboard: one store of data blocks by format.
//
// Win32-shaped calls: a thread opens the clipboard (OpenClipboard), empties
// it to take it over (EmptyClipboard), hands it global memory blocks
// (SetClipboardData; the clipboard then owns and later frees them), reads
// blocks (GetClipboardData; the block stays the clipboard's) and closes it.
// While one thread has it open, OpenClipboard fails on every other thread.
//
// Text formats: CF_UNICODETEXT blocks hold wchar_t characters ending with a
// NUL character; CF_TEXT blocks hold code page 1252 bytes ending with a NUL
// byte. Asking for one of the two text formats when only the other is on the
// clipboard gives a converted copy (which the clipboard owns as well).
#pragma once

#include <string>
#include <string_view>

#include "platform/lasterror.h"
#include "platform/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_UNICODETEXT 13

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418
#endif

// TRUE when the calling thread now has the clipboard open (also when it had
// already); FALSE (ERROR_ACCESS_DENIED) while another thread has it open.
PLATFORM_API BOOL OpenClipboard(HWND newOwner);
// FALSE (ERROR_CLIPBOARD_NOT_OPEN) when the calling thread does not have it
// open.
PLATFORM_API BOOL CloseClipboard();
// Frees every block on the clipboard; the window given to OpenClipboard
// becomes its owner. Needs the clipboard open on this thread.
PLATFORM_API BOOL EmptyClipboard();
// Puts a global memory block on the clipboard under a format, replacing (and
// freeing) an earlier block of that format. The clipboard owns the block from
// then on. The block on success; NULL when the clipboard is not open on this
// thread (ERROR_CLIPBOARD_NOT_OPEN) or the handle is no global memory block
// (ERROR_INVALID_PARAMETER; the caller keeps it then).
PLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE block);
// The block of a format (converted between the two text formats when
// needed); NULL when there is none or the clipboard is not open on this
// thread.
PLATFORM_API HANDLE GetClipboardData(UINT format);
// Whether data of the format can be had (without opening the clipboard).
PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
// The window given to the OpenClipboard that last emptied the clipboard.
PLATFORM_API HWND GetClipboardOwner();
// The number of formats on the clipboard (converted text formats not
// counted).
PLATFORM_API int CountClipboardFormats();

namespace platform {

// Puts a text on the clipboard as CF_UNICODETEXT (open, empty, set, close).
// False when the clipboard is open on another thread or memory runs out.
PLATFORM_API bool SetClipboardText(std::wstring_view text);
// The clipboard's text (either text format); false when it holds none or is
// open on another thread.
PLATFORM_API bool GetClipboardText(std::wstring* text);

}  // namespace platform
