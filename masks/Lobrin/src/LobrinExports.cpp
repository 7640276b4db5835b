// The cam generator's exports over the shared generator library state and
// mask interface.

#include "lobrin/LobrinExports.h"

#include "foundation/MyString.h"
#include "lobrin/SignalGeneratorApp.h"
#include "lobrin/SignalGeneratorDescription.h"
#include "lobrin/SignalGeneratorEditor.h"
#include "masks/GeneratorLibrary.h"

namespace lobrin {
namespace {

// The wizard takes the motion-profile generator's caption: the cam wizard
// has none of its own.
using CamLibrary = masks::GeneratorLibrary<CSignalGeneratorDescription, CSignalGeneratorEditor>;

// The application first, then the description.
CSignalGeneratorDescription& EnterCam() {
    // The returned application object is not used here; the call makes sure it exists before the
    // description is asked for.
    TheApp();
    return LibraryDescription();
}

}  // namespace

CSignalGeneratorDescription& LibraryDescription() { return CamLibrary::GetDescription(); }

CSignalGeneratorEditor* LibraryEditor() { return CamLibrary::GetSheet(); }

// Its address goes to the application object's constructor, so it has to stay a plain function
// without parameters or result.
void ReleaseEditorAndDescription() { CamLibrary::Release(); }

void PostReadyMessage() { masks::PostReadyMessage(); }

}  // namespace lobrin

using namespace lobrin;

VELTRA_C_EXPORT void SetTarskTypeText(const char* text) { EnterCam().SetTypeText(text); }

VELTRA_C_EXPORT const char* GetTarskTypeText() {
    MyString text;
    // The local string ends with this call, so the host's pointer has to come from
    // CamLibrary::Return and not from the string's own buffer.
    return CamLibrary::Return(EnterCam().GetTypeText(text));
}

// The wizard's settings change with this call, because the description reads the settings block as
// soon as it has the text.
VELTRA_C_EXPORT void SetTarskImplementationText(const char* text) { EnterCam().SetImplementationText(text); }

VELTRA_C_EXPORT const char* GetTarskImplementationText() {
    MyString text;
    return CamLibrary::Return(EnterCam().GetImplementationText(text));
}

VELTRA_C_EXPORT void SetTarskHeadingText(const char* text) { EnterCam().SetHeadingText(text); }

// The result depends on the choice made on the summary page: the heading while "Go Down" shows the
// wizard, else the empty text.
VELTRA_C_EXPORT const char* GetTarskHeadingText() {
    MyString text;
    return CamLibrary::Return(EnterCam().GetHeadingText(text));
}

VELTRA_C_EXPORT const char* GetTarskIconText() {
    MyString icon;
    EnterCam().GetIconText(icon);
    return CamLibrary::Return(icon);
}

// Needs the application only, no description; the message registered here is the one meant for
// PostReadyMessage, which the summary page calls on Finish.
VELTRA_C_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TheApp();
    masks::RegisterReadyMessage(window, message, wParam, lParam);
}

VELTRA_C_EXPORT int ShowEditor() {
    // Called for its effect: application and description are there before the sheet is shown.
    EnterCam();
    return CamLibrary::Show();
}

VELTRA_C_EXPORT void CloseEditor() {
    TheApp();
    CamLibrary::Close();
}
