// The mask-library exports of the motor mask library.

#include "masks/MaskInterface.h"
#include "platform/export.h"
#include "torvane/MotorMaskEditor.h"
#include "torvane/TorvaneApp.h"

// Plain C entry points through which a host sets the element's texts, registers a ready message,
// shows the editor and fetches the full text; the work itself is done in masks.
VELTRA_C_EXPORT void SetTarskTypeText(const char* text) { masks::SetTypeText(text); }
VELTRA_C_EXPORT void SetTarskIconText(const char* text) { masks::SetIconText(text); }
VELTRA_C_EXPORT void SetTarskHeadingText(const char* text) { masks::SetHeadingText(text); }
VELTRA_C_EXPORT void SetTarskImplementationText(const char* text) { masks::SetImplementationText(text); }
VELTRA_C_EXPORT int ShowEditor() {
    // Comes first, so it has run before masks::ShowEditor receives the factory.
    torvane::TorvaneApp();
    return masks::ShowEditor(&torvane::CreateMotorEditor);
}
VELTRA_C_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    masks::RegisterReadyMessage(window, message, wParam, lParam);
}
VELTRA_C_EXPORT const char* GetFullTarskText() { return masks::GetFullText(); }
// Returns masks::EmptyHeadingText(), whatever SetTarskHeadingText was given.
VELTRA_C_EXPORT const char* GetTarskHeadingText() { return masks::EmptyHeadingText(); }
VELTRA_C_EXPORT void CloseEditor() { masks::CloseEditor(); }
