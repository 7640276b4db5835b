// The library's two progress dialog slots.

#include "legacy_animation/ProgressDialogs.h"

#include <cmath>
#include <mutex>

#include "app/ProgressCancelDialog.h"

namespace {

// Guards the two slots (and which of them hold the static dialogs).
std::mutex& SlotMutex() {
    // A local static is built on the first call, and the language makes that safe for several
    // threads at once.
    static std::mutex mutex;
    return mutex;
}
CProgressCancelDialog* g_slots[2] = {nullptr, nullptr};

// The two dialogs kept for the library's whole life; never destroyed, so
// that no window is touched while the process ends.
CProgressCancelDialog& StaticDialog(int index) {
    // Both dialogs are constructed together on the first call, whichever index is asked for; their
    // windows come later, from CreateHidden.
    static CProgressCancelDialog* const dialogs[2] = {new CProgressCancelDialog(nullptr),
                                                      new CProgressCancelDialog(nullptr)};
    return *dialogs[index];
}

bool IsStatic(const CProgressCancelDialog* dialog) { return dialog == &StaticDialog(0) || dialog == &StaticDialog(1); }

// The caller must hold SlotMutex. The functions here use this instead of GetProgressDialog, since
// the mutex is not recursive and locking it twice would hang. An index other than 0 or 1 gives
// null.
CProgressCancelDialog* SlotLocked(int index) { return index == 0 || index == 1 ? g_slots[index] : nullptr; }

}  // namespace

void ShowProgressDialog(int index, int show) {
    std::lock_guard<std::mutex> guard(SlotMutex());
    CProgressCancelDialog* dialog = SlotLocked(index);
    if (!dialog) return;
    // Showing clears an earlier cancel, so a new run does not stop at once; hiding keeps the flag
    // readable.
    if (show) dialog->SetCancelled(0);
    dialog->ShowTopmost(show != 0);
}

void MoveProgressDialog(int index, int x, int y) {
    std::lock_guard<std::mutex> guard(SlotMutex());
    if (CProgressCancelDialog* dialog = SlotLocked(index)) dialog->MoveTo(x, y);
}

// Returns 1 to go on and 0 once the user has cancelled. An empty slot counts as going on, so work
// without a dialog is never stopped.
int SetProgressDialogPosition(int index, double fraction) {
    std::lock_guard<std::mutex> guard(SlotMutex());
    CProgressCancelDialog* dialog = SlotLocked(index);
    if (!dialog) return 1;
    if (dialog->IsCancelled()) return 0;
    double percent = fraction * 100.0;
    if (!std::isfinite(percent)) percent = 0.0;
    // Converting a double outside the range of int is undefined, hence the limits before the cast.
    // A fraction of 0.257 gives 25.7 and shows as 25.
    percent = std::fmin(std::fmax(percent, -1e9), 1e9);
    dialog->SetProgress(static_cast<int>(std::trunc(percent)));
    return 1;
}

int IsProgressDialogCancelled(int index) {
    std::lock_guard<std::mutex> guard(SlotMutex());
    CProgressCancelDialog* dialog = SlotLocked(index);
    return dialog ? dialog->IsCancelled() : 0;
}

void DestroyProgressDialogs() {
    CProgressCancelDialog* taken[2];
    {
        // The slots are emptied under the lock, but the windows are destroyed after it is
        // released: DestroyWindow runs message handlers, and one that calls back into these
        // functions must not meet a held mutex.
        std::lock_guard<std::mutex> guard(SlotMutex());
        for (int i = 0; i < 2; ++i) {
            taken[i] = g_slots[i];
            g_slots[i] = nullptr;
        }
    }
    for (CProgressCancelDialog* dialog : taken) {
        if (!dialog) continue;
        if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
        // A static dialog loses only its window, so UseStaticProgressDialogs can call CreateHidden
        // on it again.
        if (!IsStatic(dialog)) delete dialog;
    }
}

void FillProgressDialogs(int count) {
    std::lock_guard<std::mutex> guard(SlotMutex());
    // Filled slots keep their dialog, and a count above 2 fills just the two.
    for (int i = 0; i < count && i < 2; ++i) {
        if (g_slots[i]) continue;
        auto* dialog = new CProgressCancelDialog(nullptr);
        dialog->CreateHidden(nullptr);
        g_slots[i] = dialog;
    }
}

void UseStaticProgressDialogs() {
    std::lock_guard<std::mutex> guard(SlotMutex());
    // Slot 0 decides alone: if it is filled, slot 1 is not touched even when empty.
    if (g_slots[0]) return;
    for (int i = 0; i < 2; ++i) {
        StaticDialog(i).CreateHidden(nullptr);
        // A slot 1 that was filled keeps its dialog.
        if (!g_slots[i]) g_slots[i] = &StaticDialog(i);
    }
}

CProgressCancelDialog* GetProgressDialog(int index) {
    std::lock_guard<std::mutex> guard(SlotMutex());
    // The lock covers only the reading of the slot, so the pointer is good until
    // DestroyProgressDialogs runs.
    return SlotLocked(index);
}
