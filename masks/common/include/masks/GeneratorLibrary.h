// What the profile generators' libraries share around their own description
// and wizard: the application object and the wizard as the mask interface's
// editor.
#pragma once

#include <memory>
#include <string>

#include "masks/MaskInterface.h"
#include "platform/app.h"

namespace masks {

// A generator's application object: registry key "Veltra", profile name
// "version " and the library's version ("4.0" unless told); on exit it runs
// the library's release (the editor and the description). The library reads
// and writes no values of its own there.
class GeneratorApp : public CWinApp {
public:
    GeneratorApp(LPCWSTR appName, void (*release)(), LPCWSTR version = L"4.0");
    ~GeneratorApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    void (*release_)();
    std::wstring version_;
    std::wstring profileName_;
};

// The library's application object, made and initialised on its first use
// and exited when its static storage ends (the library is unloaded or the
// program ends). Made after every static of the library that it needs, it is
// destroyed before them, so the editor and the mask interface's state still
// exist when it closes them.
template <class App>
App& GeneratorAppInstance() {
    struct Holder {
        Holder() { app.InitInstance(); }
        ~Holder() { app.ExitInstance(); }
        App app;
    };
    static Holder holder;
    return holder.app;
}

// A generator's wizard sheet as the mask interface's editor: opening it runs
// the sheet modally and its modal result is the result of ShowEditor; the
// generated text is the description's implementation text.
template <class Sheet, class Description>
class GeneratorWizardEditor final : public MaskEditor {
public:
    GeneratorWizardEditor(LPCWSTR caption, Description& description) : sheet_(caption, nullptr, 0) {
        sheet_.SetDescription(&description);
    }
    bool Open() override {
        result_ = static_cast<int>(sheet_.DoModal());
        return true;
    }
    HWND Window() const override { return sheet_.GetSafeHwnd(); }
    int SelectFromText(const MyString&) override { return result_; }
    void CopyGeneratedText(MyString& text) override {
        Description* description = sheet_.GetDescription();
        text.AssignWide(description ? description->ImplementationText.Text() : L"");
    }
    Sheet& GetSheet() { return sheet_; }

private:
    Sheet sheet_;
    int result_ = 0;
};

// A generator library's state behind its exports: the one description
// (made with its defaults by the first export that needs it), the text of
// the last Get call and a CloseEditor that came while the wizard ran. The
// one editor, its one running ShowEditor and the ready registration are the
// mask interface's.
// The caption of the profile generators' wizards.
inline constexpr const wchar_t* kGeneratorWizardCaption = L"Lumbrel";

template <class Description, class Sheet>
class GeneratorLibrary {
public:
    using Editor = GeneratorWizardEditor<Sheet, Description>;

    // The wizard as the interface makes it once the earlier editor is gone:
    // the description takes the block and the type text's values again
    // before the sheet is made.
    static std::unique_ptr<MaskEditor> MakeWizard() {
        Description& description = GetDescription();
        description.PrepareForEditor();
        return std::make_unique<Editor>(kGeneratorWizardCaption, description);
    }

    static Description& GetDescription() {
        if (!description_) description_ = new Description();
        return *description_;
    }
    // The sheet of the last ShowEditor; null when there is none.
    static Sheet* GetSheet() {
        auto* editor = dynamic_cast<Editor*>(CurrentEditor());
        return editor ? &editor->GetSheet() : nullptr;
    }
    // Closes the editor and deletes the description now.
    static void Release() {
        closeRequested_ = false;
        masks::CloseEditor();
        delete description_;
        description_ = nullptr;
    }
    // The text as the Get export's result: it becomes the returned text,
    // whose UTF-8 copy stays valid until the next Get call.
    static const char* Return(const MyString& text) {
        returnText_.Assign(text);
        return returnText_.ToUtf8();
    }
    // Runs the wizard (MakeWizard) and carries out a CloseEditor that came
    // meanwhile.
    static int Show() {
        const int result = masks::ShowEditor(&MakeWizard);
        if (closeRequested_ && !EditorShowing()) Release();
        return result;
    }
    // The running wizard edits the description: both go once it has ended.
    static void Close() {
        if (EditorShowing()) {
            closeRequested_ = true;
            return;
        }
        Release();
    }

private:
    static inline Description* description_ = nullptr;
    static inline MyString returnText_;
    static inline bool closeRequested_ = false;
};

}  // namespace masks
