// The scripted UI driver of the tests: answers modal dialogs, message boxes,
// menus and common dialogs from a script and records what it saw.
#include "testing/ScriptedUiDriver.h"

#include <algorithm>

#include "platform/msgbox.h"
#include "platform/wnd.h"

namespace platform {

namespace {

// Plays a prepared script against the UI that a program opens. The builder calls append
// expectations to one queue, and the callbacks take them from its front through one shared
// position, so scripted kinds of UI have to appear in the scripted order. UI that does not match
// is noted as a problem and gets a cancelling or default answer, which lets the program run on.
// Shell opens and cursor changes are only logged. A dialog lasts longer than one callback: it
// stays in a running list while its steps are played. One non-recursive mutex guards all of this
// and is released while a step or a drop target runs.
std::wstring ButtonName(int id) {
    switch (id) {
        case IDOK: return L"OK";
        case IDCANCEL: return L"Cancel";
        case IDABORT: return L"Abort";
        case IDRETRY: return L"Retry";
        case IDIGNORE: return L"Ignore";
        case IDYES: return L"Yes";
        case IDNO: return L"No";
        default: return L"?";
    }
}

}  // namespace

// The steps are kept until the dialog has its first idle turn. An empty list means that the dialog
// is closed on that very turn and noted as a problem. Like the other builders it returns the
// driver, so that expectations can be chained.
ScriptedUiDriver& ScriptedUiDriver::Dialog(std::wstring caption, std::vector<Step> steps) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::Dialog;
    e.caption = std::move(caption);
    e.steps = std::move(steps);
    script_.push_back(std::move(e));
    return *this;
}

// The answer is a button id such as IDYES. It is compared with the buttons of the box only when
// the box appears.
ScriptedUiDriver& ScriptedUiDriver::MessageBox(int answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::MessageBox;
    e.answer = answer;
    script_.push_back(std::move(e));
    return *this;
}

// Command 0 scripts a menu that is dismissed with nothing chosen.
ScriptedUiDriver& ScriptedUiDriver::Menu(UINT command) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::Menu;
    e.answer = static_cast<int>(command);
    script_.push_back(std::move(e));
    return *this;
}

// The filter index travels in the answer field, from which OnFileDialog hands it back.
ScriptedUiDriver& ScriptedUiDriver::File(std::wstring path, int filterIndex) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::FileDialog;
    e.paths.push_back(std::move(path));
    e.answer = filterIndex;
    script_.push_back(std::move(e));
    return *this;
}

// An empty list has the same effect as CancelFile, because OnFileDialog accepts only an
// expectation with a path.
ScriptedUiDriver& ScriptedUiDriver::Files(std::vector<std::wstring> paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::FileDialog;
    e.paths = std::move(paths);
    e.answer = 1;
    script_.push_back(std::move(e));
    return *this;
}

// A scripted cancel takes its own place in the order and is not a problem; only the cleared ok
// flag tells it from an accepted dialog.
ScriptedUiDriver& ScriptedUiDriver::CancelFile() {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::FileDialog;
    e.ok = false;
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::Folder(std::wstring path) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::FolderDialog;
    e.paths.push_back(std::move(path));
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::CancelFolder() {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::FolderDialog;
    e.ok = false;
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::Color(COLORREF color) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::ColorDialog;
    e.color = color;
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::CancelColor() {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::ColorDialog;
    e.ok = false;
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::Font(LOGFONTW font, COLORREF color) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::FontDialog;
    e.font = font;
    e.color = color;
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::CancelFont() {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::FontDialog;
    e.ok = false;
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::Print(PrintSetup setup) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::PrintDialog;
    e.print = std::move(setup);
    script_.push_back(std::move(e));
    return *this;
}

ScriptedUiDriver& ScriptedUiDriver::Drop(HWND window, POINT point, DWORD keyState) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::DragDrop;
    e.window = window;
    e.point = point;
    e.keyState = keyState;
    script_.push_back(std::move(e));
    return *this;
}

// Without a window the target is never called; the drag just ends with no effect.
ScriptedUiDriver& ScriptedUiDriver::CancelDrag(HWND over, POINT point, DWORD keyState) {
    std::lock_guard<std::mutex> lock(mutex_);
    Expectation e;
    e.kind = UiEvent::Kind::DragDrop;
    e.ok = false;
    e.window = over;
    e.point = point;
    e.keyState = keyState;
    script_.push_back(std::move(e));
    return *this;
}

// Hands out a copy made under the lock, so the caller can walk it while the driver goes on
// recording.
std::vector<UiEvent> ScriptedUiDriver::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<std::wstring> ScriptedUiDriver::Problems() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return problems_;
}

// An expectation counts as used as soon as it is taken, so a dialog counts from its first idle
// turn, before its steps have run. An empty script is finished from the start.
bool ScriptedUiDriver::Finished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return position_ == script_.size();
}

// The caller must hold the mutex. On a mismatch the position stays where it is: if the script
// starts with a dialog and a popup menu comes first, the menu is noted as a problem and the dialog
// can still match afterwards.
bool ScriptedUiDriver::Take(UiEvent::Kind kind, const std::wstring& what, Expectation* out) {
    if (position_ >= script_.size()) {
        problems_.push_back(L"unexpected " + what);
        return false;
    }
    if (script_[position_].kind != kind) {
        problems_.push_back(L"expected something else than " + what);
        return false;
    }
    *out = script_[position_++];
    return true;
}

// The caller must hold the mutex; locking it here again would be undefined for a std::mutex.
void ScriptedUiDriver::Record(UiEvent event) { events_.push_back(std::move(event)); }

// Finds the script of this dialog by its handle, or matches a new dialog with the next
// expectation, then plays one step. The first turn does both. With two ordinary steps that leave
// the dialog open, turns one and two run them and turn three closes it with a problem.
ModalAction ScriptedUiDriver::OnModalIdle(HWND dialog) {
    // Step has no default constructor, so a step that does nothing holds the place until the real
    // one is copied in.
    Step step([](HWND) {});
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.dialog == dialog; });
        if (it == running_.end()) {
            UiEvent seen = DescribeDialog(dialog);
            Expectation e;
            bool ok = Take(UiEvent::Kind::Dialog, L"dialog \"" + seen.caption + L"\"", &e);
            // A wrong caption still uses up the expectation, so the script goes on with the entry
            // after it.
            if (ok && !e.caption.empty() && e.caption != seen.caption) {
                problems_.push_back(L"expected dialog \"" + e.caption + L"\", saw \"" + seen.caption + L"\"");
                ok = false;
            }
            // Recorded before any step runs, so boxes and dialogs opened by the steps come later
            // in the events.
            Record(seen);
            if (!ok) return ModalAction::Close;
            running_.push_back(Running{dialog, std::move(e.steps), 0});
            it = running_.end() - 1;
        }
        if (it->next >= it->steps.size()) {
            problems_.push_back(L"dialog \"" + WindowText(dialog) + L"\" still open after its steps");
            running_.erase(it);
            return ModalAction::Close;
        }
        // The step is copied and the index advanced before the lock is released. A nested dialog
        // may add to the running list meanwhile, which can invalidate the iterator, and a further
        // turn of this dialog must find the following step.
        step = it->steps[it->next++];
        if (step.wait) return ModalAction::Wait;
    }
    // The step runs without the lock: it may open nested dialogs and boxes.
    if (step.action) step.action(dialog);
    std::lock_guard<std::mutex> lock(mutex_);
    // The step may have closed this dialog or others. Their entries must go, since Windows can
    // reuse a handle and a new dialog would then continue an old script.
    std::erase_if(running_, [](const Running& r) { return !IsWindow(r.dialog); });
    return ModalAction::Again;
}

// Returns the scripted answer only if the box has that button. For a scripted IDCANCEL on a box
// with just Yes and No, the expectation is used up, a problem is noted and the default button is
// returned.
int ScriptedUiDriver::OnMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::MessageBox;
    e.window = owner;
    e.caption = caption;
    e.text = text;
    for (int b : MessageBoxButtons(type)) e.buttons.push_back(ButtonName(b));
    Expectation x;
    std::vector<int> allowed = MessageBoxButtons(type);
    if (Take(UiEvent::Kind::MessageBox, L"message box \"" + text + L"\"", &x) &&
        std::find(allowed.begin(), allowed.end(), x.answer) != allowed.end()) {
        e.answer = x.answer;
    } else {
        if (x.kind == UiEvent::Kind::MessageBox && x.answer)
            problems_.push_back(L"answer " + ButtonName(x.answer) + L" is not a button of \"" + text + L"\"");
        e.answer = MessageBoxDefaultButton(type);
    }
    Record(e);
    return e.answer;
}

// Returns the scripted command, or 0 for nothing chosen. The menu is described in full before the
// choice, so the event shows its items even when the command is refused.
UINT ScriptedUiDriver::OnPopupMenu(HWND owner, HMENU menu) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::Menu;
    e.window = owner;
    e.menu = DescribeMenu(menu);
    Expectation x;
    if (Take(UiEvent::Kind::Menu, L"popup menu", &x)) e.answer = x.answer;
    // Only an enabled item of the menu can be chosen.
    std::function<bool(const std::vector<MenuItemInfo>&)> enabled = [&](const std::vector<MenuItemInfo>& items) {
        for (const auto& i : items) {
            // A greyed submenu hides its whole content: an enabled item inside it does not count
            // as reachable.
            if (i.flags & MF_POPUP) {
                if (!(i.flags & (MF_GRAYED | MF_DISABLED)) && enabled(i.submenu)) return true;
            } else if (i.id == static_cast<UINT>(e.answer) && !(i.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR))) {
                return true;
            }
        }
        return false;
    };
    if (e.answer && !enabled(e.menu)) {
        problems_.push_back(L"menu command " + std::to_wstring(e.answer) + L" is not an enabled item");
        e.answer = 0;
    }
    Record(e);
    return static_cast<UINT>(e.answer);
}

// The answer is left untouched on a cancel or a mismatch. The event keeps the title as its caption
// and the filter as its text.
bool ScriptedUiDriver::OnFileDialog(HWND owner, const FileDialogRequest& request, FileDialogAnswer* answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::FileDialog;
    e.window = owner;
    e.caption = request.title;
    e.text = request.filter;
    Expectation x;
    bool ok = Take(UiEvent::Kind::FileDialog, L"file dialog", &x) && x.ok && !x.paths.empty();
    if (ok && answer) {
        answer->paths = x.paths;
        answer->filterIndex = x.answer;
    }
    e.answer = ok ? 1 : 0;
    Record(e);
    return ok;
}

// Does not consult the script, so an open request neither needs an expectation nor shifts the
// position.
bool ScriptedUiDriver::OnShellOpen(const std::wstring& verb, const std::wstring& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::ShellOpen;
    e.caption = verb;
    e.text = file;
    e.answer = 1;
    Record(e);
    return true;
}

bool ScriptedUiDriver::OnFolderDialog(HWND owner, const std::wstring& title, const std::wstring& initial,
                                      std::wstring* chosen) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::FolderDialog;
    e.window = owner;
    e.caption = title;
    e.text = initial;
    Expectation x;
    bool ok = Take(UiEvent::Kind::FolderDialog, L"folder dialog", &x) && x.ok && !x.paths.empty();
    if (ok && chosen) *chosen = x.paths.front();
    e.answer = ok ? 1 : 0;
    Record(e);
    return ok;
}

bool ScriptedUiDriver::OnColorDialog(HWND owner, COLORREF, COLORREF* chosen) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::ColorDialog;
    e.window = owner;
    Expectation x;
    bool ok = Take(UiEvent::Kind::ColorDialog, L"colour dialog", &x) && x.ok;
    if (ok && chosen) *chosen = x.color;
    e.answer = ok ? 1 : 0;
    Record(e);
    return ok;
}

bool ScriptedUiDriver::OnFontDialog(HWND owner, const LOGFONTW&, LOGFONTW* chosen, COLORREF* color) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::FontDialog;
    e.window = owner;
    Expectation x;
    bool ok = Take(UiEvent::Kind::FontDialog, L"font dialog", &x) && x.ok;
    if (ok && chosen) *chosen = x.font;
    if (ok && color) *color = x.color;
    e.answer = ok ? 1 : 0;
    Record(e);
    return ok;
}

void ScriptedUiDriver::OnCursorChanged(HCURSOR cursor) {
    std::lock_guard<std::mutex> lock(mutex_);
    cursors_.push_back(cursor);
}

std::vector<HCURSOR> ScriptedUiDriver::Cursors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cursors_;
}

bool ScriptedUiDriver::OnPrintDialog(HWND owner, PrintSetup* setup) {
    std::lock_guard<std::mutex> lock(mutex_);
    UiEvent e;
    e.kind = UiEvent::Kind::PrintDialog;
    e.window = owner;
    Expectation x;
    bool ok = Take(UiEvent::Kind::PrintDialog, L"print dialog", &x) && x.ok;
    if (ok && setup) *setup = x.print;
    e.answer = ok ? 1 : 0;
    Record(e);
    return ok;
}

// Takes the expectation under the lock, carries the data to the target without it, then locks
// again to record. Events that the target causes therefore come before the drag's own event.
DWORD ScriptedUiDriver::OnDragDrop(const DragRequest& request) {
    Expectation x;
    bool expected;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        expected = Take(UiEvent::Kind::DragDrop, L"drag", &x);
    }
    // The data is carried without the lock: the target may open boxes and dialogs.
    DWORD effect = 0;
    if (expected && x.window && request.carry) effect = request.carry(x.window, x.point, x.keyState, x.ok);
    // A cancelled drag reports no effect, whatever the target returned while the data hovered over
    // it.
    if (!x.ok) effect = 0;
    UiEvent e;
    e.kind = UiEvent::Kind::DragDrop;
    e.window = expected ? x.window : nullptr;
    e.formats = request.formats;
    e.answer = static_cast<int>(effect);
    std::lock_guard<std::mutex> lock(mutex_);
    Record(e);
    return effect;
}

}  // namespace platform
