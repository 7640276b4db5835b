// Remembered places of the editor's dialogs. For now a dialog opens where the
// system places it and nothing is stored.
#include "multibody/DialogPosition.h"

void SaveDialogPosition(const wchar_t*, const wchar_t*, const RECT&) {}

void RestoreDialogPosition(CWnd*, const wchar_t*, const wchar_t*, const RECT&) {}
