// The exports over the shared mask interface: the document and the returned
// text are this library's; the one running wizard and the ready registration
// are the interface's.

#include "lumbrel/LumbrelExports.h"

#include <memory>

#include "foundation/MyString.h"
#include "lumbrel/Lumbrel.h"
#include "lumbrel/LumbrelApp.h"
#include "lumbrel/WendrixSheet.h"
#include "masks/MaskInterface.h"

namespace lumbrel {

namespace {

constexpr const wchar_t* kWizardCaption = L"Lumbrel";

constexpr const wchar_t* kIconText =
    L"icon bg bottom\n"
    L" figures\n"
    L"  group\n"
    L"   rectangle 272 96 304 128 fill 15132390;\n"
    L"   group\n"
    L"    group\n"
    L"     rectangle 283.3 105.1 296.8 122.5 color -1 fill 8454143;\n"
    L"     line 283.1 105.2 283.1 122.6;\n"
    L"     line 296.2 105.1 296.2 122.5;\n"
    L"     spline 283.5 121.7 286.4 119.5 290.2 112.5 292.7 108.3 296.2 106.7 color 16711680;\n"
    L"     line 296 106.7 302.1 106.7 color 16711680;\n"
    L"     line 277.2 121.8 284.1 121.8 color 16711680;\n"
    L"    end;\n"
    L"   end;\n"
    L"   line 277.1 101.8 277.1 126;\n"
    L"   line 273.7 122.5 302.6 122.5;\n"
    L"  end;\n"
    L" end;";

// Constructed in this order when the library is loaded, destroyed in reverse.
MyString g_returnText;
Lumbrel g_wizard;

// The wizard as the mask interface's editor: opening it runs the sheet
// modally over the document.
class WizardMaskEditor final : public masks::MaskEditor {
public:
    WizardMaskEditor() : sheet_(&g_wizard, kWizardCaption, nullptr, 0) {}
    bool Open() override {
        sheet_.DoModal();
        return true;
    }
    HWND Window() const override { return sheet_.GetSafeHwnd(); }
    int SelectFromText(const MyString&) override { return 0; }
    void CopyGeneratedText(MyString& text) override { text.Empty(); }

private:
    CWendrixSheet sheet_;
};

std::unique_ptr<masks::MaskEditor> MakeWizard() { return std::make_unique<WizardMaskEditor>(); }

MyString Decode(const char* text) {
    MyString wide;
    wide.AssignNarrow(text ? text : "");
    return wide;
}

const char* Return(const MyString& text) {
    g_returnText.Assign(text);
    return g_returnText.IsEmpty() ? "" : g_returnText.ToUtf8();
}

}  // namespace

Lumbrel& WizardDocument() { return g_wizard; }

const wchar_t* IconText() { return kIconText; }

void PostReadyMessage() { masks::PostReadyMessageToLiveWindow(); }

}  // namespace lumbrel

using lumbrel::TheApp;

VELTRA_C_EXPORT const char* GetTarskIconText() {
    TheApp();
    return lumbrel::Return(MyString(lumbrel::kIconText));
}

VELTRA_C_EXPORT const char* GetTarskTypeText() {
    TheApp();
    MyString text;
    lumbrel::g_wizard.WriteTypeText(&text);
    return lumbrel::Return(text);
}

VELTRA_C_EXPORT const char* GetTarskImplementationText() {
    TheApp();
    MyString text;
    lumbrel::g_wizard.WriteImplementationText(&text);
    return lumbrel::Return(text);
}

VELTRA_C_EXPORT const char* GetTarskHeadingText() {
    TheApp();
    return lumbrel::Return(MyString());
}

VELTRA_C_EXPORT void SetTarskTypeText(const char* text) {
    TheApp();
    lumbrel::g_wizard.ReadTypeText(lumbrel::Decode(text));
}

VELTRA_C_EXPORT void SetTarskImplementationText(const char* text) {
    TheApp();
    lumbrel::g_wizard.ReadImplementationText(lumbrel::Decode(text));
}

VELTRA_C_EXPORT void SetTarskHeadingText(const char*) { TheApp(); }

VELTRA_C_EXPORT void CloseEditor() { TheApp(); }

VELTRA_C_EXPORT void ShowEditor() {
    TheApp();
    masks::ShowEditor(&lumbrel::MakeWizard);
    // The sheet lives for one wizard; one from inside its loop leaves it.
    if (!masks::EditorShowing()) masks::CloseEditor();
}

VELTRA_C_EXPORT void RegisterReadyMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TheApp();
    masks::RegisterReadyMessage(window, message, wParam, lParam);
}
