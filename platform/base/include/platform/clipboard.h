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
//
// Images: CF_DIB blocks hold a device-independent bitmap (a bitmap info
// header, colour masks or palette, then the rows of pixels); the clipboard
// checks every size in such a block and refuses a damaged one. CF_BITMAP
// takes a bitmap handle of the drawing layer: the clipboard keeps a copy of
// its pixels, and the caller keeps (and frees) its bitmap. CF_ENHMETAFILE
// takes a metafile handle: the clipboard owns the metafile from then on and
// deletes it when it is emptied. Asking for CF_DIB when only CF_BITMAP is
// there, or the other way round, gives a converted copy owned by the
// clipboard (GetClipboardData(CF_BITMAP) gives a bitmap handle, which a
// CBitmap may Attach and must Detach again).
//
// Registered formats: RegisterClipboardFormat gives one number per name
// (compared without case), the same in every process of the user. The names
// share the table and the numbers (0xC000..0xFFFF) of registered window
// messages. The clipboard keeps blocks of registered formats like any other
// block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/lasterror.h"
#include "platform/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14

#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13
#endif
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
// (ERROR_INVALID_PARAMETER; the caller keeps it then). CF_BITMAP and
// CF_ENHMETAFILE take a bitmap or metafile handle instead (see above; any
// other handle: ERROR_INVALID_PARAMETER). A damaged CF_DIB block is refused
// with ERROR_INVALID_DATA and the reason written to the platform log; the
// caller keeps the block.
PLATFORM_API HANDLE SetClipboardData(UINT format, HANDLE block);
// The block or handle of a format (converted between the two text formats,
// and between CF_DIB and CF_BITMAP, when needed); NULL when there is none or
// the clipboard is not open on this thread.
PLATFORM_API HANDLE GetClipboardData(UINT format);
// Whether data of the format can be had (without opening the clipboard):
// while another program has the desktop's clipboard, whether it offers it.
PLATFORM_API BOOL IsClipboardFormatAvailable(UINT format);
// The window given to the OpenClipboard that last emptied the clipboard.
PLATFORM_API HWND GetClipboardOwner();
// The number of formats on the clipboard (converted formats not counted).
PLATFORM_API int CountClipboardFormats();
// The formats on the clipboard one after the other, in ascending order: the
// first for 0, then the one after `format`; 0 after the last (last error
// NO_ERROR) or when the clipboard is not open on this thread
// (ERROR_CLIPBOARD_NOT_OPEN). Converted formats are not listed.
PLATFORM_API UINT EnumClipboardFormats(UINT format);

// The number of a named format (see above); 0 for a null or empty name
// (ERROR_INVALID_PARAMETER) or when the table cannot be written.
PLATFORM_API UINT RegisterClipboardFormatW(LPCWSTR name);
inline UINT RegisterClipboardFormat(LPCWSTR name) { return RegisterClipboardFormatW(name); }
// The name of a registered format as the shared table keeps it (folded to
// lower case), cut to `max` - 1 characters and ended with a NUL; the number
// of characters copied. 0 for a predefined or unknown format, or no buffer
// (ERROR_INVALID_PARAMETER).
PLATFORM_API int GetClipboardFormatNameW(UINT format, LPWSTR name, int max);
inline int GetClipboardFormatName(UINT format, LPWSTR name, int max) { return GetClipboardFormatNameW(format, name, max); }

namespace platform {

// Puts a text on the clipboard as CF_UNICODETEXT (open, empty, set, close).
// False when the clipboard is open on another thread or memory runs out.
PLATFORM_API bool SetClipboardText(std::wstring_view text);
// The clipboard's text (either text format); false when it holds none or is
// open on another thread.
PLATFORM_API bool GetClipboardText(std::wstring* text);

// Reading without opening the clipboard (for data objects attached to it).
// The formats on it, ascending (converted formats not listed).
PLATFORM_API std::vector<UINT> ClipboardFormats();
// A copy of the block of a format (converted between the text formats and
// from CF_BITMAP to CF_DIB when needed) that the caller frees; null when
// there is none or the format holds a handle (CF_BITMAP, CF_ENHMETAFILE).
PLATFORM_API HGLOBAL CopyClipboardBlock(UINT format);

}  // namespace platform
