// The editor's batch runs: generation and check of one model file.
#include "multibody/BodyEditorBatch.h"

#include <memory>

#include "foundation/LanguageToggle.h"
#include "multibody/BodyEditor.h"
#include "multibody/EditorDialogs.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/text.h"

namespace {

enum class BatchCommand { None, Generate, Check };

BatchCommand BatchCommandOf(const std::wstring& argument) {
    if (argument.size() < 2 || (argument[0] != L'/' && argument[0] != L'-')) return BatchCommand::None;
    const std::wstring name = argument.substr(1);
    if (platform::EqualsNoCase(name, L"Generate")) return BatchCommand::Generate;
    if (platform::EqualsNoCase(name, L"Check")) return BatchCommand::Check;
    return BatchCommand::None;
}

// The code generation dialog's place in a batch run: the model's stored
// choices stand as they are.
int AcceptStoredGenerationChoices(multibody::EditorDialogCall& call) {
    return call.editor && call.editor->GetModel() ? IDOK : IDCANCEL;
}

std::string BatchReason(const WindowsBodyEditorInterface& editor, const char* fallback) {
    const std::wstring reason = editor.GetLastError().ToStdWstring();
    return reason.empty() ? std::string(fallback) : platform::WideToUtf8(reason);
}

// A batch run leaves the settings alone: while it lasts the application's
// profile has no name, so what the scene and the editor read of it gives
// their defaults and creates no key (a read of a named profile makes its
// section's key).
class UnnamedProfileScope {
public:
    UnnamedProfileScope() : app_(AfxGetApp()) {
        if (!app_) return;
        name_ = app_->ProfileName();
        app_->SetProfileName(std::wstring());
    }
    ~UnnamedProfileScope() {
        if (app_) app_->SetProfileName(name_);
    }
    UnnamedProfileScope(const UnnamedProfileScope&) = delete;
    UnnamedProfileScope& operator=(const UnnamedProfileScope&) = delete;

private:
    CWinApp* app_;
    std::wstring name_;
};

// The code generation dialog's checks at its OK, made on the stored choices:
// the submodel and scenery names lose the white space at their ends, and
// with a scenery (whose variable names start with the submodel name) the
// first of these is refused: a submodel name holding a blank, a hyphen, a
// tab or a line feed, no scenery file name, no submodel name. The reason, or
// empty.
std::string StoredChoicesRefusal(BodyEditor& model) {
    model.CodeSubmodelName.Trim();
    model.SceneryOutputFileName.Trim();
    if (model.GenerateVeltraScenery != 1) return {};
    const std::wstring name = model.CodeSubmodelName.Text() ? model.CodeSubmodelName.Text() : L"";
    if (name.find_first_of(L" -\t\n") != std::wstring::npos)
        return platform::WideToUtf8(g_languageToggle.GetMessageOr(
            L"IDS_WHITESPACE_NOT_ALLOWED_IN_SUBMODEL_NAME", L"Only normal characters are allowed in a submodel name"));
    if (model.SceneryOutputFileName.IsEmpty())
        return platform::WideToUtf8(
            g_languageToggle.GetMessageOr(L"IDS_SCENERY_OUTPUT_NOT_GIVEN", L"Scenery Output Filename is not given"));
    if (name.empty())
        return platform::WideToUtf8(
            g_languageToggle.GetMessageOr(L"IDS_SUBMODEL_NAME_NOT_GIVEN", L"Submodel Name not given"));
    return {};
}

// The file a stored output name stands for (a relative name in the model
// file's folder); empty without a name.
std::string OutputFile(const BodyEditor* model, const MyString& stored) {
    MyString file;
    if (!model || stored.IsEmpty() || !model->GetOutputFilePath(stored, file)) return {};
    return platform::WideToFileName(file.Text());
}

}  // namespace

namespace multibody {

bool IsBodyEditorBatch(const std::vector<std::wstring>& arguments) {
    return !arguments.empty() && BatchCommandOf(arguments[0]) != BatchCommand::None;
}

int RunBodyEditorBatch(const std::vector<std::wstring>& arguments, std::ostream& output, std::ostream& errors) {
    const BatchCommand command = arguments.empty() ? BatchCommand::None : BatchCommandOf(arguments[0]);
    if (command == BatchCommand::None || arguments.size() != 2 || arguments[1].empty()) {
        errors << "usage: Gyrant /Generate FILE.gyx | Gyrant /Check FILE.gyx" << std::endl;
        return 2;
    }
    const std::wstring& path = arguments[1];
    const UnnamedProfileScope noSettings;
    auto editor = std::make_unique<WindowsBodyEditorInterface>();
    editor->CreateScene();
    if (!editor->LoadDocument(path.c_str())) {
        errors << platform::WideToUtf8(path) << ": " << BatchReason(*editor, "the model file could not be read")
               << std::endl;
        return 1;
    }
    // The values that did not read kept what they had; the run goes on.
    for (const std::wstring& problem : editor->GetReadProblems())
        errors << platform::WideToUtf8(path) << ": " << platform::WideToUtf8(problem) << std::endl;
    if (command == BatchCommand::Check) {
        if (!editor->CheckModel()) {
            errors << platform::WideToUtf8(path) << ": " << BatchReason(*editor, "the model does not check")
                   << std::endl;
            return 1;
        }
        output << platform::WideToUtf8(path) << ": the model checks" << std::endl;
        return 0;
    }

    if (BodyEditor* stored = editor->GetModel()) {
        const std::string refusal = StoredChoicesRefusal(*stored);
        if (!refusal.empty()) {
            errors << platform::WideToUtf8(path) << ": " << refusal << std::endl;
            return 1;
        }
    }
    const EditorDialogEntry previous = FindEditorDialog(EditorDialog::CodeGeneration);
    RegisterEditorDialog(EditorDialog::CodeGeneration, &AcceptStoredGenerationChoices);
    MyString title, modelFile, sceneryFile, submodelName;
    const int generated = editor->GenerateCode(title, modelFile, sceneryFile, submodelName);
    RegisterEditorDialog(EditorDialog::CodeGeneration, previous);
    const BodyEditor* model = editor->GetModel();
    if (!generated) {
        // Without a reason of the editor's, the submodel file that could
        // not be written is named.
        const std::string submodel = OutputFile(model, model ? model->CodeOutputFileName : MyString());
        const bool unwritten = model && model->GenerateVeltraModel && !submodel.empty() && editor->GetLastError().ToStdWstring().empty();
        errors << platform::WideToUtf8(path) << ": "
               << (unwritten ? "the submodel file could not be written: " + submodel
                             : BatchReason(*editor, "no submodel was generated"))
               << std::endl;
        return 1;
    }
    if (!modelFile.IsEmpty()) output << platform::WideToUtf8(modelFile.Text()) << std::endl;
    if (!sceneryFile.IsEmpty()) output << platform::WideToUtf8(sceneryFile.Text()) << std::endl;
    // A scenery the model asks for that was not written fails the run, though
    // the submodel was written.
    if (model && model->GenerateVeltraScenery && sceneryFile.IsEmpty()) {
        const std::string scenery = OutputFile(model, model->SceneryOutputFileName);
        errors << platform::WideToUtf8(path) << ": the scenery file could not be written"
               << (scenery.empty() ? std::string(": the model names none") : ": " + scenery) << std::endl;
        return 1;
    }
    if (modelFile.IsEmpty() && sceneryFile.IsEmpty()) output << "nothing to write: the model asks for no files" << std::endl;
    return 0;
}

}  // namespace multibody
