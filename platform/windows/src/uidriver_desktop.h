// The person at the desktop as the UI driver (uidriver_desktop.cpp) and what
// its dialogs and the menu window share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dlgres.h"
#include "platform/uidriver.h"

namespace platform::ui {

// The driver that acts: the installed one, else the person when windows show
// on a display, else null (nothing waits for a person).
UiDriver* ActingDriver();

// A dialog template built in memory: items in tab order, their texts kept
// with it. Lives as long as the dialog made from it.
class BuiltTemplate {
public:
    static constexpr WORD kFontPoints = 8;
    static constexpr LPCWSTR kFontFace = L"MS Sans Serif";

    void Add(UINT id, LPCWSTR className, DWORD style, int x, int y, int cx, int cy, const std::wstring& caption);
    // The template of a centred modal frame of the size given (dialog units).
    const DialogTemplate* Finish(const std::wstring& caption, int cx, int cy);

private:
    LPCWSTR Keep(const std::wstring& text);
    std::vector<std::unique_ptr<std::wstring>> texts_;
    std::vector<DialogItemTemplate> items_;
    DialogTemplate tmpl_{};
};

// The size in dialog units that a text takes in the dialogs' font, wrapped
// at `maxWidthPixels`.
SIZE MeasureDialogText(const std::wstring& text, int maxWidthPixels);

// Whether a person at the desktop acts (windows show on a display).
bool PersonDrives();

// Runs the menu loop of a popup menu in a menu window at the screen point
// `x`, `y` placed as TPM_* `flags` say (menu_window.cpp); the command
// chosen, 0 when dismissed.
UINT RunPopupMenu(HMENU menu, HWND owner, int x, int y, UINT flags);

// Runs the menu loop of a window's menu bar (menu_window.cpp): bar item
// `item` opened (the popup's first item highlighted when `keyboard`), or for
// -1 the bar in keyboard mode; a chosen command is posted to the window as
// WM_COMMAND.
void TrackMenuBar(HWND window, int item, bool keyboard);
// The keys of the menu bar from a window's default procedure: Alt+`letter`
// (0 for Alt alone or F10) asks the window's top-level window for the bar
// (WM_SYSCOMMAND SC_KEYMENU); KeyMenuCommand answers that request. Both do
// nothing while a UI driver acts or no person is at the desktop.
void KeyMenu(HWND hwnd, wchar_t letter);
void KeyMenuCommand(HWND window, wchar_t letter);

}  // namespace platform::ui
