// The exports over the shared mask interface: the description and the
// returned text are this library's; the one editor, its one running
// ShowEditor and the ready registration are the interface's.

#include "wendrix/WendrixExports.h"

#include <memory>

#include "foundation/MyString.h"
#include "masks/MaskInterface.h"
#include "wendrix/SignalGeneratorApp.h"
#include "wendrix/SignalGeneratorDescription.h"
#include "wendrix/SignalGeneratorEditor.h"

namespace wendrix {
namespace {

constexpr const wchar_t* kWizardCaption = L"Lumbrel";

CSignalGeneratorDescription* g_description = nullptr;
// The text of the last Get call; its UTF-8 copy is what the call returns.
MyString g_returnText;
// A CloseEditor that came while the wizard ran.
bool g_closeRequested = false;

// The wizard as the mask interface's editor: opening it runs the sheet
// modally, and its modal result is the result of ShowEditor.
class WizardMaskEditor final : public masks::MaskEditor {
public:
    explicit WizardMaskEditor(CSignalGeneratorDescription& description) : sheet_(kWizardCaption, nullptr, 0) {
        sheet_.SetDescription(&description);
    }
    bool Open() override {
        result_ = static_cast<int>(sheet_.DoModal());
        return true;
    }
    HWND Window() const override { return sheet_.GetSafeHwnd(); }
    int SelectFromText(const MyString&) override { return result_; }
    void CopyGeneratedText(MyString& text) override {
        CSignalGeneratorDescription* description = sheet_.GetDescription();
        text.AssignWide(description ? description->ImplementationText.Text() : L"");
    }
    CSignalGeneratorEditor& Sheet() { return sheet_; }

private:
    CSignalGeneratorEditor sheet_;
    int result_ = 0;
};

// Made by the interface once the earlier editor is gone: the description
// takes the block and the type text's values again before the sheet is made.
std::unique_ptr<masks::MaskEditor> MakeWizard() {
    CSignalGeneratorDescription& description = LibraryDescription();
    description.PrepareForEditor();
    return std::make_unique<WizardMaskEditor>(description);
}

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
    g_returnText.AssignWide(text ? text : L"");
    return g_returnText.ToUtf8();
}

}  // namespace

CSignalGeneratorDescription& LibraryDescription() {
    if (!g_description) g_description = new CSignalGeneratorDescription();
    return *g_description;
}

CSignalGeneratorEditor* LibraryEditor() {
    auto* editor = dynamic_cast<WizardMaskEditor*>(masks::CurrentEditor());
    return editor ? &editor->Sheet() : nullptr;
}

void ReleaseEditorAndDescription() {
    g_closeRequested = false;
    masks::CloseEditor();
    delete g_description;
    g_description = nullptr;
}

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
    const int result = masks::ShowEditor(&MakeWizard);
    if (g_closeRequested && !masks::EditorShowing()) ReleaseEditorAndDescription();
    return result;
}

VELTRA_C_EXPORT void CloseEditor() {
    TheApp();
    // The running wizard edits the description: both go once it has ended.
    if (masks::EditorShowing()) {
        g_closeRequested = true;
        return;
    }
    ReleaseEditorAndDescription();
}
