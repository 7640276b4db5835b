// Message boxes. Every box goes through one replaceable hook: the UI driver
// installs it to show the box or to answer it in place of a user. Without a
// hook a box never waits: it takes its default button and the question and
// answer go to the platform log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

// Button sets (the low four bits of the type).
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u

// Icons.
#define MB_ICONHAND 0x00000010u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK

// Default button: the first, second or third button of the set.
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u

// Modality and placement.
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

// Results: the button chosen.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

namespace platform {

// Shows or answers a box and returns the id of the chosen button (0 when the
// box could not be shown). Runs on the thread that asked for the box.
using MessageBoxHook =
    std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)>;

// Installs the hook (an empty function removes it) and returns the previous one.
PLATFORM_API MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// The button ids of a type's button set in the order shown, e.g. IDYES, IDNO
// for MB_YESNO; empty for a type with an unknown button set.
PLATFORM_API std::vector<int> MessageBoxButtons(UINT type);

// The id of the default button: the n-th button of the set for
// MB_DEFBUTTONn, the first when the set has fewer buttons; 0 for an unknown
// button set.
PLATFORM_API int MessageBoxDefaultButton(UINT type);

// Writes a box and the button that answered it to the platform log
// ("message box: caption: text -> OK"): every box answered without a hook,
// and every box the person at the desktop answered, so that a program's
// boxes can be followed on its standard error.
PLATFORM_API void LogMessageBoxAnswer(const std::wstring& caption, const std::wstring& text, int answer);

}  // namespace platform

// Shows a box with a text and a caption (a null caption reads "Error").
// Returns the id of the chosen button, 0 for a type with an unknown button set.
PLATFORM_API int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// A box without owner whose caption is the program's name.
PLATFORM_API int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
