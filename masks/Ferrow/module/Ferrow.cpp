// The exports of Ferrow.so, the data-from-file mask library, over the shared
// mask interface: texts cross as UTF-8 both ways; the one editor and the
// ready registration are the interface's; the description is this
// library's, made by the first export that needs it and kept until unload.

#include <memory>

#include "ferrow/FerrowDescription.h"
#include "ferrow/FerrowDialog.h"
#include "foundation/MyString.h"
#include "masks/GeneratorLibrary.h"
#include "masks/MaskInterface.h"
#include "platform/app.h"
#include "platform/export.h"

using ferrow::CFerrowDescription;

namespace {

CFerrowDescription* g_description = nullptr;
MyString g_returnText;

// Closes the editor, then deletes the description (at unload).
void ReleaseFerrow() {
    masks::CloseEditor();
    delete g_description;
    g_description = nullptr;
    g_returnText.Empty();
}

// The application object: its exit releases the library's state.
class CFerrowApp : public CWinApp {
public:
    CFerrowApp() : CWinApp(L"Ferrow") {}
    BOOL InitInstance() override { return CWinApp::InitInstance(); }
    int ExitInstance() override {
        ReleaseFerrow();
        return CWinApp::ExitInstance();
    }
};

CFerrowApp& TheApp() { return masks::GeneratorAppInstance<CFerrowApp>(); }

// The application first, then the description.
CFerrowDescription& Enter() {
    TheApp();
    if (!g_description) g_description = new CFerrowDescription;
    return *g_description;
}

const char* Return() { return g_returnText.ToUtf8(); }

// The editor on the library's description, opened modeless.
std::unique_ptr<masks::MaskEditor> MakeFerrowEditor() { return ferrow::MakeFerrowMaskEditor(&Enter()); }

}  // namespace

extern "C" {

VELTRA_EXPORT void SetTarskIconText(const char* text) { masks::SetIconText(text); }

VELTRA_EXPORT const char* GetTarskIconText() {
    g_returnText.Empty();
    Enter().WriteIconText(g_returnText);
    if (g_returnText.IsEmpty()) g_returnText.Assign(masks::IconText());
    return Return();
}

VELTRA_EXPORT void SetModelFilename(const char* name) { Enter().modelFileName.Assign(MyString(name, 1)); }

VELTRA_EXPORT void SetTarskImplementationText(const char* text) {
    Enter().implementationText.Assign(MyString(text, 1));
}

VELTRA_EXPORT const char* GetTarskImplementationText() {
    g_returnText.Empty();
    Enter().WriteImplementationText(g_returnText);
    return Return();
}

VELTRA_EXPORT void SetTarskTypeText(const char* text) { Enter().typeText.Assign(MyString(text, 1)); }

VELTRA_EXPORT const char* GetTarskTypeText() {
    Enter().WriteTypeText(g_returnText);
    return Return();
}

VELTRA_EXPORT void ShowEditor() {
    Enter();
    masks::ShowEditor(&MakeFerrowEditor);
}

VELTRA_EXPORT void CloseEditor() { masks::CloseEditor(); }

VELTRA_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    masks::RegisterReadyMessage(window, message, wParam, lParam);
}

}  // extern "C"
