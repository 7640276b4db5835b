// The code generation dialog: its template, the settings it loads from and
// writes back into the model, the name rule of the proposed files, and its
// entry in the editor's dialog table.

#include "multibody/CodeGenerationDialog.h"

#include "foundation/FileHelpers.h"
#include "foundation/LanguageToggle.h"
#include "foundation/MyString.h"
#include "foundation/PathHelpers.h"
#include "multibody/BodyEditor.h"
#include "multibody/BodyEditorInterface.h"
#include "multibody/EditorDialogs.h"
#include "multibody/HelpTopic.h"
#include "platform/commctrl.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

using CodeGen = CCodeGenerationDialog;

constexpr DWORD kCodeGenCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kCodeGenEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCodeGenButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCodeGenGroup = BS_GROUPBOX;

// The template carries the English texts of the language table.
const platform::DialogItemTemplate kCodeGenItems[] = {
    {CodeGen::kModelGroup, L"IDC_VELTRA_MODEL_STATIC", WC_BUTTON, kCodeGenGroup, 0, 7, 7, 316, 118, L"Veltra Model"},
    {CodeGen::kGenerateModel, L"IDC_GENERATE_VELTRA_MODEL", WC_BUTTON, kCodeGenCheck | WS_GROUP, 0, 15, 19, 150, 10,
     L"Generate Veltra Model"},
    {CodeGen::kModelPicture, nullptr, WC_STATIC, SS_ICON | SS_CENTERIMAGE, 0, 293, 15, 22, 22, L""},
    {CodeGen::kModelFileLabel, L"IDC_OUTPUT_FILENAME_STATIC", WC_STATIC, SS_LEFT, 0, 15, 36, 150, 8,
     L"Model Filename:"},
    {CodeGen::kModelFile, nullptr, WC_EDIT, kCodeGenEdit, 0, 15, 46, 242, 13, L""},
    {CodeGen::kBrowseModel, L"IDC_BROWSE_VELTRA_FILENAME", WC_BUTTON, kCodeGenButton, 0, 263, 45, 52, 14, L"Browse"},
    {CodeGen::kCurrentConfig, L"IDC_USE_CURRENT_CONFIG_AS_INITIAL", WC_BUTTON, kCodeGenCheck, 0, 15, 63, 220, 10,
     L"Use Current Configuration As Initial Value"},
    {CodeGen::kOutputsGroup, L"IDC_ADDITIONAL_OUTPUT_STATIC", WC_BUTTON, kCodeGenGroup, 0, 15, 77, 300, 42,
     L"Additional Outputs"},
    {CodeGen::kPVector, L"IDC_P_VECTOR", WC_BUTTON, kCodeGenCheck, 0, 23, 89, 85, 10, L"P-Vector"},
    {CodeGen::kPDotVector, L"IDC_PDOT_VECTOR", WC_BUTTON, kCodeGenCheck, 0, 113, 89, 85, 10, L"PDot-Vector"},
    {CodeGen::kThetaDotVector, L"IDC_THETADOT_VECTOR", WC_BUTTON, kCodeGenCheck, 0, 203, 89, 108, 10,
     L"Generalized Velocity (v)"},
    {CodeGen::kMassMatrix, L"IDC_MASS_MATRIX", WC_BUTTON, kCodeGenCheck, 0, 23, 103, 85, 10, L"Mass-Matrix"},
    {CodeGen::kCenterOfMass, L"IDC_COM", WC_BUTTON, kCodeGenCheck, 0, 113, 103, 85, 10, L"Center Of Mass"},

    {CodeGen::kSceneryGroup, L"IDC_SCENERY_STATIC", WC_BUTTON, kCodeGenGroup, 0, 7, 130, 316, 92, L"Veltra Scenery"},
    {CodeGen::kGenerateScenery, L"IDC_GENERATE_SCENERY", WC_BUTTON, kCodeGenCheck | WS_GROUP, 0, 15, 142, 150, 10,
     L"Generate Veltra Scenery"},
    {CodeGen::kSceneryPicture, nullptr, WC_STATIC, SS_ICON | SS_CENTERIMAGE, 0, 293, 138, 22, 22, L""},
    {CodeGen::kNoJoints, L"IDC_NO_JOINTS_OBJECT_GENERATION", WC_BUTTON, kCodeGenCheck, 0, 15, 156, 200, 10,
     L"Don't Generate Joint Representations"},
    {CodeGen::kSubmodelLabel, L"IDC_NAME_AS_USED_STATIC", WC_STATIC, SS_LEFT, 0, 15, 173, 140, 8,
     L"Submodel Name to be used in Veltra:"},
    {CodeGen::kSubmodelName, nullptr, WC_EDIT, kCodeGenEdit, 0, 158, 171, 157, 13, L""},
    {CodeGen::kSceneryFileLabel, L"IDC_SCENERY_FILENAME_STATIC", WC_STATIC, SS_LEFT, 0, 15, 189, 150, 8,
     L"Scenery Filename:"},
    {CodeGen::kSceneryFile, nullptr, WC_EDIT, kCodeGenEdit, 0, 15, 199, 242, 13, L""},
    {CodeGen::kBrowseScenery, L"IDC_BROWSE_SCENERY_FILENAME", WC_BUTTON, kCodeGenButton, 0, 263, 198, 52, 14,
     L"Browse"},

    {CodeGen::kIconGroup, nullptr, WC_BUTTON, kCodeGenGroup, 0, 7, 227, 316, 60, L"Icon"},
    {CodeGen::kGenerateIcon, nullptr, WC_BUTTON, kCodeGenCheck | WS_GROUP, 0, 15, 239, 90, 10, L"Generate Icon"},
    {CodeGen::kIconAutomatic, L"IDC_GENERATE_ICON_RADIO1", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0,
     113, 239, 70, 10, L"Automatic"},
    {CodeGen::kIconFromFile, L"IDC_GENERATE_ICON_RADIO2", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 188, 239, 70, 10,
     L"From File"},
    {CodeGen::kIconFileLabel, L"IDC_ICON_FILENAME_STATIC", WC_STATIC, SS_LEFT | WS_GROUP, 0, 15, 255, 150, 8,
     L"Icon Filename:"},
    {CodeGen::kIconFile, nullptr, WC_EDIT, kCodeGenEdit, 0, 15, 265, 242, 13, L""},
    {CodeGen::kBrowseIcon, nullptr, WC_BUTTON, kCodeGenButton, 0, 263, 264, 52, 14, L"Browse"},

    {CodeGen::kHelp, nullptr, WC_BUTTON, kCodeGenButton | WS_GROUP, 0, 7, 294, 50, 14, L"Help"},
    {IDOK, nullptr, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 219, 294, 50, 14, L"OK"},
    {IDCANCEL, nullptr, WC_BUTTON, kCodeGenButton, 0, 273, 294, 50, 14, L"Cancel"},
};
const platform::DialogTemplate kCodeGenTemplate = {
    CodeGen::IDD, L"IDD_CODE_GEN_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 330, 315,
    L"Veltra Code Generation", 8, L"MS Shell Dlg", PLATFORM_ITEMS(kCodeGenItems)};
const platform::ResourceEntry kCodeGenResources[] = {PLATFORM_DIALOG(kCodeGenTemplate)};
PLATFORM_MODULE_RESOURCES(kCodeGenResources);

const wchar_t kCodeGenHelpTopic[] = L"Toolboxes/Gyrant_Editor/Working_Order/generatingveltramodel.htm";
const wchar_t kModelFilter[] = L"Veltra Files (*.vmx)|*.vmx|Veltra 3.x Files (*.vm)|*.vm|All Files (*.*)|*.*||";
const wchar_t kSceneryFilter[] = L"Veltra Scenery Files (*.scn)|*.scn|All Files (*.*)|*.*||";
const wchar_t kIconFilter[] =
    L"CompuServe PNG (*.png)|*.png|Windows Bitmap (*.bmp)|*.bmp|JPEG File Interchange (*.jpg)|*.jpg|"
    L"CompuServe Bitmap (*.gif)|*.gif||";
const wchar_t kOldModelQuestion[] =
    L"You are trying to generate an old style V3.x model\n\nTo generate a Version %s model, press \"Yes\"\nTo "
    L"generate a version 3.x model press \"No\"";

// The controls of each part, enabled by its generate flag.
const int kModelPartControls[] = {CodeGen::kModelGroup,    CodeGen::kCurrentConfig, CodeGen::kOutputsGroup,
                                  CodeGen::kPVector,       CodeGen::kPDotVector,    CodeGen::kThetaDotVector,
                                  CodeGen::kMassMatrix,    CodeGen::kModelFileLabel, CodeGen::kModelFile,
                                  CodeGen::kBrowseModel,   CodeGen::kCenterOfMass};
const int kSceneryPartControls[] = {CodeGen::kSceneryGroup,     CodeGen::kNoJoints,    CodeGen::kSubmodelLabel,
                                    CodeGen::kSubmodelName,     CodeGen::kSceneryFileLabel, CodeGen::kSceneryFile,
                                    CodeGen::kBrowseScenery};
const int kIconFileControls[] = {CodeGen::kIconFileLabel, CodeGen::kIconFile, CodeGen::kBrowseIcon};

HINSTANCE CodeGenerationModule() { return platform::ModuleOfAddress(&platform::kThisModuleAnchor); }

// White space (tab, line feed, carriage return, blank) removed at both ends.
std::wstring TrimmedSetting(const std::wstring& text) {
    MyString trimmed(text.c_str());
    trimmed.Trim();
    return trimmed.Text();
}

std::wstring ExtensionOf(const std::wstring& path) {
    MyString extension;
    return GetPathExtension(path.c_str(), extension) ? extension.Text() : L"";
}

int RunCodeGenerationDialog(multibody::EditorDialogCall& call) {
    CCodeGenerationDialog dialog(call.editor, call.editor ? call.editor->GetModel() : nullptr, call.parent);
    return static_cast<int>(dialog.DoModal());
}

[[maybe_unused]] const bool registeredCodeGeneration =
    multibody::RegisterEditorDialog(multibody::EditorDialog::CodeGeneration, RunCodeGenerationDialog);

}  // namespace

BEGIN_MESSAGE_MAP(CCodeGenerationDialog, CDialog)
ON_BN_CLICKED(CCodeGenerationDialog::kGenerateModel, &CCodeGenerationDialog::OnClickUpdate)
ON_BN_CLICKED(CCodeGenerationDialog::kGenerateScenery, &CCodeGenerationDialog::OnClickUpdate)
ON_BN_CLICKED(CCodeGenerationDialog::kGenerateIcon, &CCodeGenerationDialog::OnClickUpdate)
ON_BN_CLICKED(CCodeGenerationDialog::kIconAutomatic, &CCodeGenerationDialog::OnClickUpdate)
ON_BN_CLICKED(CCodeGenerationDialog::kIconFromFile, &CCodeGenerationDialog::OnClickUpdate)
ON_BN_CLICKED(CCodeGenerationDialog::kBrowseModel, &CCodeGenerationDialog::OnBrowseModel)
ON_BN_CLICKED(CCodeGenerationDialog::kBrowseScenery, &CCodeGenerationDialog::OnBrowseScenery)
ON_BN_CLICKED(CCodeGenerationDialog::kBrowseIcon, &CCodeGenerationDialog::OnBrowseIcon)
ON_BN_CLICKED(CCodeGenerationDialog::kHelp, &CCodeGenerationDialog::OnHelp)
END_MESSAGE_MAP()

CCodeGenerationDialog::CCodeGenerationDialog(BodyEditorInterface* editor, BodyEditor* model, CWnd* parent)
    : CDialog(IDD, parent), model(model), editor(editor) {}

CCodeGenerationDialog::~CCodeGenerationDialog() {
    if (modelIcon) ::DestroyIcon(modelIcon);
    if (sceneryIcon) ::DestroyIcon(sceneryIcon);
}

void CCodeGenerationDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, kGenerateModel, GenerateVeltraModel);
    DDX_Check(dx, kGenerateScenery, GenerateVeltraScenery);
    DDX_Check(dx, kMassMatrix, OutputJMatrix);
    DDX_Check(dx, kPVector, OutputPVector);
    DDX_Check(dx, kPDotVector, OutputPDotVector);
    DDX_Text(dx, kSceneryFile, SceneryOutputFileName);
    DDX_Text(dx, kModelFile, CodeOutputFileName);
    DDX_Check(dx, kThetaDotVector, OutputThetaDotVector);
    DDX_Check(dx, kCurrentConfig, CurrentConfigAsInitial);
    DDX_Text(dx, kSubmodelName, CodeSubmodelName);
    DDX_Check(dx, kNoJoints, NoJointSceneryObjectGeneration);
    DDX_Check(dx, kCenterOfMass, OutputCenterOfMass);
    DDX_Check(dx, kGenerateIcon, GenerateVeltraIcon);
    DDX_Radio(dx, kIconAutomatic, IconFromFile);
    DDX_Text(dx, kIconFile, IconOutputFileName);
}

BOOL CCodeGenerationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    modelIcon = ::LoadIconW(CodeGenerationModule(), MAKEINTRESOURCEW(kModelIcon));
    sceneryIcon = ::LoadIconW(CodeGenerationModule(), MAKEINTRESOURCEW(kSceneryIcon));
    if (modelIcon) SendDlgItemMessage(kModelPicture, STM_SETICON, reinterpret_cast<WPARAM>(modelIcon), 0);
    if (sceneryIcon) SendDlgItemMessage(kSceneryPicture, STM_SETICON, reinterpret_cast<WPARAM>(sceneryIcon), 0);
    if (model) LoadFromModel();
    UpdateData(FALSE);
    UpdateControls();
    g_languageToggle.TranslateWindow(this, IDD);
    return TRUE;
}

void CCodeGenerationDialog::LoadFromModel() {
    GenerateVeltraModel = model->GenerateVeltraModel;
    GenerateVeltraScenery = model->GenerateVeltraScenery;
    OutputJMatrix = model->OutputJMatrix;
    OutputPVector = model->OutputPVector;
    OutputPDotVector = model->OutputPDotVector;
    OutputThetaDotVector = model->OutputThetaDotVector;
    CurrentConfigAsInitial = model->CurrentConfigAsInitial;
    NoJointSceneryObjectGeneration = model->NoJointSceneryObjectGeneration;
    OutputCenterOfMass = model->OutputCenterOfMass;
    GenerateVeltraIcon = model->GenerateVeltraIcon;
    IconFromFile = model->GenerateVeltraRaytracedIcon ? 0 : 1;

    if (editor) {
        documentPath = editor->GetDocumentPath();
    } else {
        MyString path;
        model->GetDocumentPathName(path);
        documentPath = path.Text();
    }
    MyString title;
    documentTitle = !documentPath.empty() && GetPathFileTitle(documentPath.c_str(), title) ? title.Text() : L"";

    CodeOutputFileName = ProposeFileName(model->CodeOutputFileName.Text(), L"vmx");
    SceneryOutputFileName = ProposeFileName(model->SceneryOutputFileName.Text(), L"scn");
    CodeSubmodelName = model->CodeSubmodelName.Text();
    if (CodeSubmodelName.empty()) CodeSubmodelName = documentPath.empty() ? L"submodel" : documentTitle;
    IconOutputFileName = model->IconOutputFileName.Text();
}

std::wstring CCodeGenerationDialog::ProposeFileName(const std::wstring& stored, const wchar_t* ext) const {
    const std::wstring name = TrimmedSetting(stored);
    if (!name.empty()) {
        // A relative name means a file in the document's folder.
        MyString resolved(name.c_str());
        if (model) model->GetOutputFilePath(MyString(name.c_str()), resolved);
        if (FileExists(resolved.Text())) return name;
        MyString folder;
        if (FindLastPathSeparator(name.c_str()) >= 0 && GetPathDirectory(resolved.Text(), folder, 1) &&
            DirectoryExists(folder.Text()))
            return name;
    }
    if (documentPath.empty()) return std::wstring(L"MechanicsModel.") + ext;
    MyString title;
    if (name.empty() || !GetPathFileTitle(name.c_str(), title)) title.AssignWide(documentTitle.c_str());
    MyString folder;
    const std::wstring file = std::wstring(title.Text()) + L"." + ext;
    if (!GetPathDirectory(documentPath.c_str(), folder, 1)) return file;
    return PathInFolder(folder.Text(), file);
}

void CCodeGenerationDialog::EnableControl(int id, int enable) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable ? TRUE : FALSE);
}

int CCodeGenerationDialog::UpdateControls() {
    if (!UpdateData(TRUE)) return 0;
    for (int id : kModelPartControls) EnableControl(id, GenerateVeltraModel == 1);
    for (int id : kSceneryPartControls) EnableControl(id, GenerateVeltraScenery == 1);
    EnableControl(kIconAutomatic, GenerateVeltraIcon == 1);
    EnableControl(kIconFromFile, GenerateVeltraIcon == 1);
    for (int id : kIconFileControls) EnableControl(id, GenerateVeltraIcon == 1 && IconFromFile == 1);
    return UpdateData(FALSE) ? 1 : 0;
}

void CCodeGenerationDialog::OnClickUpdate() { UpdateControls(); }

void CCodeGenerationDialog::Browse(std::wstring& member, const wchar_t* defaultExtension, const wchar_t* filter) {
    if (!UpdateData(TRUE)) return;
    CFileDialog files(TRUE, defaultExtension, member.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (files.DoModal() != IDOK) return;
    member = files.GetPathName().str();
    UpdateData(FALSE);
}

void CCodeGenerationDialog::OnBrowseModel() { Browse(CodeOutputFileName, L"*.vmx", kModelFilter); }

void CCodeGenerationDialog::OnBrowseScenery() { Browse(SceneryOutputFileName, L"*.scn", kSceneryFilter); }

void CCodeGenerationDialog::OnBrowseIcon() { Browse(IconOutputFileName, L"*.png", kIconFilter); }

void CCodeGenerationDialog::OnHelp() { OpenHelpTopic(kCodeGenHelpTopic, 0); }

void CCodeGenerationDialog::Refuse(const wchar_t* key, const wchar_t* english) {
    MessageBox(g_languageToggle.GetMessageOr(key, english).c_str(),
               g_languageToggle.GetMessageOr(L"IDS_DIALOG_HEADER_ERROR", L"Gyrant Error").c_str(), MB_OK);
}

void CCodeGenerationDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    CodeOutputFileName = TrimmedSetting(CodeOutputFileName);
    if (GenerateVeltraModel == 1 && CodeOutputFileName.empty()) {
        Refuse(L"IDS_OUTPUT_FILE_NOT_GIVEN", L"Veltra Output Filename is not given");
        return;
    }
    if (ExtensionOf(CodeOutputFileName) == L"vm") {
        // The version goes in as text: a table's text is never a format.
        MyString question(g_languageToggle.GetMessageOr(L"TryGenerateOldModelQuestion", kOldModelQuestion, 1).c_str());
        question.Replace(L"%s", L"4.6");
        const int answer =
            MessageBox(question.Text(),
                       g_languageToggle.GetMessageOr(L"IDS_DIALOG_HEADER_WARNING", L"Gyrant Warning").c_str(),
                       MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        // Yes: the current format; only the extension changes, not a folder
        // name that happens to hold ".vm".
        if (answer == IDYES) CodeOutputFileName += L"x";
    }
    SceneryOutputFileName = TrimmedSetting(SceneryOutputFileName);
    CodeSubmodelName = TrimmedSetting(CodeSubmodelName);
    if (GenerateVeltraScenery == 1) {
        if (CodeSubmodelName.find_first_of(L" -\t\n") != std::wstring::npos) {
            Refuse(L"IDS_WHITESPACE_NOT_ALLOWED_IN_SUBMODEL_NAME",
                   L"Only normal characters are allowed in a submodel name");
            GotoDlgCtrl(GetDlgItem(kSubmodelName));
            return;
        }
        if (SceneryOutputFileName.empty()) {
            Refuse(L"IDS_SCENERY_OUTPUT_NOT_GIVEN", L"Scenery Output Filename is not given");
            return;
        }
        if (CodeSubmodelName.empty()) {
            Refuse(L"IDS_SUBMODEL_NAME_NOT_GIVEN", L"Submodel Name not given");
            return;
        }
    }
    if (model) StoreInModel();
    UpdateData(FALSE);
    EndDialog(IDOK);
}

void CCodeGenerationDialog::StoreInModel() {
    model->GenerateVeltraModel = GenerateVeltraModel;
    model->GenerateVeltraScenery = GenerateVeltraScenery;
    model->OutputJMatrix = OutputJMatrix;
    model->OutputPVector = OutputPVector;
    model->OutputPDotVector = OutputPDotVector;
    model->OutputThetaDotVector = OutputThetaDotVector;
    model->CurrentConfigAsInitial = CurrentConfigAsInitial;
    model->NoJointSceneryObjectGeneration = NoJointSceneryObjectGeneration;
    model->OutputCenterOfMass = OutputCenterOfMass;
    model->GenerateVeltraIcon = GenerateVeltraIcon;
    model->GenerateVeltraRaytracedIcon = IconFromFile == 0 ? 1 : 0;
    model->CodeOutputFileName.AssignWide(CodeOutputFileName.c_str());
    model->SceneryOutputFileName.AssignWide(SceneryOutputFileName.c_str());
    model->CodeSubmodelName.AssignWide(CodeSubmodelName.c_str());
    model->IconOutputFileName.AssignWide(IconOutputFileName.c_str());
}
