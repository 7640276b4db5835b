// The scripted UI driver of the tests: a UiDriver that follows a script of
// expected UI (dialogs with the steps a person takes in them, message-box
// answers, menu commands, common-dialog answers, drops) in order of
// appearance, and records what it saw. See platform/uidriver.h for an example.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/uidriver.h"

namespace platform {

// A driver that follows a script of expected UI, in order of appearance.
class ScriptedUiDriver : public UiDriver {
public:
    struct Step {
        std::function<void(HWND)> action;
        bool wait = false;
        template <class F>
        Step(F f) : action(std::move(f)) {}
        Step(std::nullptr_t, bool waitForMessages) : wait(waitForMessages) {}
    };
    // A step that lets the loop wait for messages from other threads.
    static Step WaitForMessages() { return Step(nullptr, true); }

    // Expects a modal dialog or sheet; an empty caption accepts any. Its steps
    // run one per idle turn of the dialog's loop; when they are used up and
    // the dialog is still open it is cancelled (and noted as a problem).
    ScriptedUiDriver& Dialog(std::wstring caption, std::vector<Step> steps);
    ScriptedUiDriver& MessageBox(int answer);
    ScriptedUiDriver& Menu(UINT command);
    ScriptedUiDriver& File(std::wstring path, int filterIndex = 1);
    ScriptedUiDriver& Files(std::vector<std::wstring> paths);
    ScriptedUiDriver& CancelFile();
    ScriptedUiDriver& Folder(std::wstring path);
    ScriptedUiDriver& CancelFolder();
    ScriptedUiDriver& Color(COLORREF color);
    ScriptedUiDriver& CancelColor();
    ScriptedUiDriver& Font(LOGFONTW font, COLORREF color = 0);
    ScriptedUiDriver& CancelFont();
    ScriptedUiDriver& Print(PrintSetup setup);
    // A drag ends by dropping the data on `window` at its client point
    // `point` with the keys and buttons `keyState` (MK_*).
    ScriptedUiDriver& Drop(HWND window, POINT point, DWORD keyState = MK_LBUTTON);
    // A drag is cancelled (Escape); with a window, after the data hovered
    // over it at `point`.
    ScriptedUiDriver& CancelDrag(HWND over = nullptr, POINT point = POINT{0, 0}, DWORD keyState = MK_LBUTTON);

    // What it saw, in order.
    std::vector<UiEvent> Events() const;
    // Unexpected UI, mismatched captions, dialogs left open by their script.
    std::vector<std::wstring> Problems() const;
    // Whether every expectation has been used.
    bool Finished() const;

    ModalAction OnModalIdle(HWND dialog) override;
    int OnMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) override;
    UINT OnPopupMenu(HWND owner, HMENU menu) override;
    bool OnFileDialog(HWND owner, const FileDialogRequest& request, FileDialogAnswer* answer) override;
    bool OnFolderDialog(HWND owner, const std::wstring& title, const std::wstring& initial,
                        std::wstring* chosen) override;
    bool OnColorDialog(HWND owner, COLORREF initial, COLORREF* chosen) override;
    bool OnFontDialog(HWND owner, const LOGFONTW& initial, LOGFONTW* chosen, COLORREF* color) override;
    bool OnPrintDialog(HWND owner, PrintSetup* setup) override;
    DWORD OnDragDrop(const DragRequest& request) override;
    // Takes every open request and records it (caption: the verb, text: the
    // file); nothing is opened.
    bool OnShellOpen(const std::wstring& verb, const std::wstring& file) override;
    void OnCursorChanged(HCURSOR cursor) override;
    // The cursors it saw shown, in order of the changes.
    std::vector<HCURSOR> Cursors() const;

private:
    struct Expectation {
        UiEvent::Kind kind;
        std::wstring caption;
        std::vector<Step> steps;
        int answer = 0;
        bool ok = true;
        std::vector<std::wstring> paths;
        COLORREF color = 0;
        LOGFONTW font{};
        PrintSetup print;
        HWND window = nullptr;  // where a drag goes
        POINT point{0, 0};
        DWORD keyState = 0;
    };
    struct Running {
        HWND dialog;
        std::vector<Step> steps;
        size_t next = 0;
    };
    // Takes the next expectation when it is of `kind`; notes a problem otherwise.
    bool Take(UiEvent::Kind kind, const std::wstring& what, Expectation* out);
    void Record(UiEvent event);

    mutable std::mutex mutex_;  // guards the members below (never held while a step runs)
    std::vector<Expectation> script_;
    size_t position_ = 0;
    std::vector<Running> running_;
    std::vector<UiEvent> events_;
    std::vector<std::wstring> problems_;
    std::vector<HCURSOR> cursors_;
};

}  // namespace platform
