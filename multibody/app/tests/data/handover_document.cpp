// The editor's side of the hand-over tests: runs the editor's document with
// the host link the host stand-in gave (its window, its message, a submodel
// name) and generates a saved pendulum twice, the second time under the name
// the first generation chose and without scenery; then a second document,
// made after the link was emptied as a further File New does, generates once.
// The code generation dialog's choices are made by an entry of this program
// in the dialog's place. Prints "generated RESULT NAME" after each.
//
// Arguments: the host window (decimal), the callback message, a folder.
#include <cstdlib>
#include <iostream>
#include <string>

#include "multibody/Body3D.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorApplicationDoc.h"
#include "multibody/BodyEditorCommands.h"
#include "multibody/EditorDialogs.h"
#include "multibody/Joint3D.h"
#include "multibody/WindowsBodyEditorInterface.h"
#include "platform/app.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "scene/GLCube.h"
#include "scene/GLScene.h"

namespace {

// What the person chooses in the code generation dialog.
struct Choice {
    std::wstring name, modelFile, sceneryFile;
};
Choice g_choice;

int ChooseNames(multibody::EditorDialogCall& call) {
    BodyEditor* model = call.editor ? call.editor->GetModel() : nullptr;
    if (!model) return IDCANCEL;
    model->GenerateVeltraModel = 1;
    model->GenerateVeltraIcon = 0;
    model->GenerateVeltraScenery = g_choice.sceneryFile.empty() ? 0 : 1;
    model->CodeSubmodelName.AssignWide(g_choice.name.c_str());
    model->CodeOutputFileName.AssignWide(g_choice.modelFile.c_str());
    model->SceneryOutputFileName.AssignWide(g_choice.sceneryFile.c_str());
    return IDOK;
}

Body3D* AddBody(WindowsBodyEditorInterface* editor, const wchar_t* name, double z) {
    GLScene* scene = editor->GetScene();
    auto* block = new GLCube(scene, scene->GetRootFrame());
    block->GetPosition().Set(0, 0, z);
    return editor->GetModel()->AddBody(MyString(name), MyString(name), block, 1);
}

// A new document with a pendulum, saved under the path.
CBodyEditorApplicationDoc* SavedPendulum(const std::wstring& path) {
    auto* document = new CBodyEditorApplicationDoc();
    if (!document->OnNewDocument()) return document;
    WindowsBodyEditorInterface* editor = document->GetEditorInterface();
    editor->CreateScene();
    Body3D* base = AddBody(editor, L"Base", 0);
    base->SetIsFixedWorld(1);
    Body3D* arm = AddBody(editor, L"Arm", -1);
    editor->GetModel()->AddJointBetween(base, arm, kPureRotationJoint);
    if (document->OnSaveDocument(path.c_str())) document->SetPathName(path.c_str());
    return document;
}

void Generate(CBodyEditorApplicationDoc* document, Choice choice) {
    g_choice = std::move(choice);
    document->OnCmdMsg(ID_GENERATE_CODE, CN_COMMAND, nullptr, nullptr);
    std::cout << "generated " << platform::WideToUtf8(document->GetSubmodelName().Text()) << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    CWinApp app(L"Gyrant Editor");
    app.SetRegistryKey(L"Veltra");
    multibody::RegisterEditorDialog(multibody::EditorDialog::CodeGeneration, &ChooseNames);
    const auto host = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(argv[1], nullptr, 10)));
    const auto message = static_cast<UINT>(std::strtoul(argv[2], nullptr, 10));
    const std::wstring folder = platform::Utf8ToWide(argv[3]);
    CBodyEditorApplicationDoc::WriteHostLink(&app, host, message, L"HostSubmodel");

    CBodyEditorApplicationDoc* first = SavedPendulum(folder + L"/pendulum.gyx");
    Generate(first, {L"Pendulum1", folder + L"/first.vmx", folder + L"/first.scn"});
    Generate(first, {L"Pendulum2", folder + L"/second.vmx", L""});

    CBodyEditorApplicationDoc::WriteHostLink(&app, nullptr, 0, L"");
    CBodyEditorApplicationDoc* second = SavedPendulum(folder + L"/other.gyx");
    Generate(second, {L"Other", folder + L"/other.vmx", L""});
    std::cout << "second link " << reinterpret_cast<uintptr_t>(second->GetCallbackWindow()) << std::endl;
    delete second;
    delete first;
    return 0;
}
