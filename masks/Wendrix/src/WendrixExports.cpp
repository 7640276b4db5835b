// The exports over the shared mask interface: the description and the
// returned text are this library's; the one editor, its one running
// ShowEditor and the ready registration are the interface's.

#include "wendrix/WendrixExports.h"

#include "foundation/MyString.h"
#include "masks/GeneratorLibrary.h"
#include "wendrix/SignalGeneratorApp.h"
#include "wendrix/SignalGeneratorDescription.h"
#include "wendrix/SignalGeneratorEditor.h"

namespace wendrix {
namespace {

using Library = masks::GeneratorLibrary<CSignalGeneratorDescription, CSignalGeneratorEditor>;

// The application first, then the description.
CSignalGeneratorDescription& Enter() {
    TheApp();
    return LibraryDescription();
}

// A narrow text handed in as the wide text the description stores.
MyString Decode(const char* text) {
    MyString wide;
    wide.AssignNarrow(text ? text : "");
    return wide;
}

const char* Return(const wchar_t* text) {
    MyString returned;
    returned.AssignWide(text ? text : L"");
    return Library::Return(returned);
}

}  // namespace

CSignalGeneratorDescription& LibraryDescription() { return Library::GetDescription(); }

CSignalGeneratorEditor* LibraryEditor() { return Library::GetSheet(); }

void ReleaseEditorAndDescription() { Library::Release(); }

void PostReadyMessage() { masks::PostReadyMessage(); }

}  // namespace wendrix

using namespace wendrix;

VELTRA_C_EXPORT void SetTarskTypeText(const char* text) { Enter().SetTypeText(Decode(text).Text()); }

VELTRA_C_EXPORT const char* GetTarskTypeText() { return Return(Enter().GetTypeText()); }

VELTRA_C_EXPORT void SetTarskImplementationText(const char* text) {
    Enter().SetImplementationText(Decode(text).Text());
}

VELTRA_C_EXPORT const char* GetTarskImplementationText() { return Return(Enter().GetImplementationText()); }

VELTRA_C_EXPORT void SetTarskHeadingText(const char* text) { Enter().SetHeadingText(Decode(text).Text()); }

VELTRA_C_EXPORT const char* GetTarskHeadingText() { return Return(Enter().GetHeadingText()); }

VELTRA_C_EXPORT const char* GetTarskIconText() {
    MyString icon;
    Enter().GetIconText(icon);
    return Return(icon.Text());
}

VELTRA_C_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TheApp();
    masks::RegisterReadyMessage(window, message, wParam, lParam);
}

VELTRA_C_EXPORT int ShowEditor() {
    Enter();
    return Library::Show();
}

VELTRA_C_EXPORT void CloseEditor() {
    TheApp();
    Library::Close();
}
