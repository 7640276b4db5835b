// Opening a file or folder with the desktop's handler. The request goes to
// the UI driver (UiDriver::OnShellOpen) with the file as one argument, never
// as a command line, so a name with blanks or quotes stays one name.
#pragma once

#include <string>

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

namespace platform {

// The help viewer's address of a topic of a help file kept in the "Help"
// folder beside the folder of the module that holds `anchor` (any address
// of its code or data): "<module folder>/../Help/<file>::/<topic>", every
// character of the topic that `flatten` holds (null: none) turned into "_".
PLATFORM_API std::wstring HelpTopicAddress(const void* anchor, const wchar_t* file, const wchar_t* topic,
                                           const wchar_t* flatten);

}  // namespace platform

// What the desktop knows of a file: its type's name and its icon.
struct SHFILEINFOW {
    HICON hIcon = nullptr;
    int iIcon = 0;
    DWORD dwAttributes = 0;
    WCHAR szDisplayName[MAX_PATH] = {};
    WCHAR szTypeName[80] = {};
};
#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_USEFILEATTRIBUTES 0x000000010
#define SHGFI_ICON 0x000000100
#define SHGFI_DISPLAYNAME 0x000000200
#define SHGFI_TYPENAME 0x000000400

// Fills what `flags` asks for: SHGFI_TYPENAME the type's name ("File Folder"
// for a folder, "<EXTENSION> File" for a file with an extension, else "File"),
// SHGFI_DISPLAYNAME the file-name part of the path. The desktop's file-type
// registry is not consulted and no icon is given (hIcon stays null, so
// callers show an icon of their own). With SHGFI_USEFILEATTRIBUTES the path
// need not exist (FILE_ATTRIBUTE_DIRECTORY in `attributes` names a folder);
// otherwise a missing path gives 0. Non-zero on success.
PLATFORM_API DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize, UINT flags);
