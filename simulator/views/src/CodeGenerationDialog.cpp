// The code-generation dialog: the target list with its icons, the submodel
// and output folder fields, and the choice kept in the model settings.
//
// The dialog reads the list's selected row whenever it applies its fields or
// refreshes (clicks in the list, focus into an edit, the buttons, OK), not on
// every change of the selection.

#include "model/ModelWindows.h"
#include "views/CodeGenerationDialog.h"

#include <string>

#include "app/HelpTopics.h"
#include "app/IconFromImage.h"
#include "base/SimulatorLanguage.h"
#include "base/SimulatorResources.h"
#include "foundation/LanguageToggle.h"
#include "model/CCodeTarget.h"
#include "model/CodeGenerator.h"
#include "model/Model.h"
#include "platform/commdlg.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/winapi.h"

namespace {

const platform::DialogItemTemplate kCodeGenerationItems[] = {
    {CCodeGenerationDialog::kTargetListLabel, L"IDC_TARGET_LIST_STATIC", WC_STATIC, SS_LEFT, 0, 7, 7, 120, 8,
     L"Target List:"},
    {CCodeGenerationDialog::kTargetList, L"", WC_LISTVIEW,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP, 0, 7, 17, 290,
     100, L""},
    {CCodeGenerationDialog::kDescriptionBox, L"IDC_DESCRIPTION_BOX_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 121, 290,
     36, L"Description"},
    {CCodeGenerationDialog::kDescription, L"IDC_DESCRIPTION_STATIC", WC_STATIC, SS_LEFT, 0, 14, 132, 276, 20,
     L"Description"},
    {CCodeGenerationDialog::kSubmodelLabel, L"IDC_SUBMODEL_STATIC", WC_STATIC, SS_LEFT, 0, 7, 163, 120, 8,
     L"Submodel:"},
    {CCodeGenerationDialog::kSubmodel, L"", WC_EDIT, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP, 0, 7, 173,
     262, 13, L""},
    {CCodeGenerationDialog::kSelectSubmodel, L"IDC_SUBMODEL_SELECT_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0,
     273, 171, 24, 16, L"Select"},
    {CCodeGenerationDialog::kOutputDirectoryLabel, L"IDC_OUTPUT_DIRECTORY_STATIC", WC_STATIC, SS_LEFT, 0, 7, 191,
     120, 8, L"Output Directory:"},
    {CCodeGenerationDialog::kOutputDirectory, L"", WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 7, 201, 262,
     13, L""},
    {CCodeGenerationDialog::kBrowse, L"IDC_TARGET_DIR_BROWSE_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 273,
     199, 24, 16, L"Browse"},
    {CCodeGenerationDialog::kConvertedLabel, L"IDC_CONV_DIR_NAME_STATIC", WC_STATIC, SS_LEFT, 0, 7, 218, 120, 8,
     L"Converted Output Directory Name:"},
    {CCodeGenerationDialog::kConverted, L"IDC_CONVERTED_TARGET_DIRNAME", WC_STATIC, SS_LEFT, 0, 128, 218, 169, 8,
     L"Converted Target Dir Name"},
    {IDOK, L"IDOK", WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 137, 229, 50, 14, L"OK"},
    {IDCANCEL, L"IDCANCEL", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 192, 229, 50, 14, L"Cancel"},
    {CCodeGenerationDialog::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 0, 247, 229, 50,
     14, L"Help"},
};
const platform::DialogTemplate kCodeGenerationTemplate = {
    CCodeGenerationDialog::IDD, L"IDD_CCODE_GENERATION_DIALOG", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0, 0, 0, 304, 247, L"C-Code Generation", 8, L"MS Sans Serif", PLATFORM_ITEMS(kCodeGenerationItems)};
const platform::ResourceEntry kCodeGenerationResources[] = {PLATFORM_DIALOG(kCodeGenerationTemplate)};
PLATFORM_MODULE_RESOURCES(kCodeGenerationResources);

// What differs between the three kinds.
struct CodeDialogKind {
    const wchar_t* caption;  // null: the template's (translated) caption
    const wchar_t* section;
    int icon;
    const wchar_t* promptKey;
    const wchar_t* prompt;
};
const CodeDialogKind kCodeDialogKinds[] = {
    {nullptr, L"CCodeDialog", CCodeGenerationDialog::kCCodeIcon, L"IDS_CHOOSE_SUB_FOR_CCODE",
     L"Choose the submodel to generate C-Code for"},
    {L"Matlab-Code Generation", L"MatlabCodeDialog", CCodeGenerationDialog::kMatlabIcon, L"IDS_CHOOSE_SUB_FOR_MCODE",
     L"Choose the submodel to generate Matlab-Code for"},
    {L"Documentation Generation", L"DocumentationDialog", CCodeGenerationDialog::kDocumentationIcon,
     L"IDS_CHOOSE_SUB_FOR_DOCUMENTATION", L"Choose the submodel to generate Documentation for"},
};

const wchar_t* const kCodeSettingEntries[] = {L"SubmodelName", L"TargetName", L"TargetDirectory"};

HICON LoadDialogIcon(int id) { return LoadIconW(SimulatorResourceModule(), MAKEINTRESOURCEW(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CCodeGenerationDialog, CDialog)
    ON_BN_CLICKED(CCodeGenerationDialog::kSelectSubmodel, &CCodeGenerationDialog::OnSelectSubmodel)
    ON_BN_CLICKED(CCodeGenerationDialog::kBrowse, &CCodeGenerationDialog::OnBrowseOutputDirectory)
    ON_NOTIFY(NM_CLICK, CCodeGenerationDialog::kTargetList, &CCodeGenerationDialog::OnClickTargetList)
    ON_NOTIFY(LVN_ITEMCHANGED, CCodeGenerationDialog::kTargetList, &CCodeGenerationDialog::OnTargetItemChanged)
    ON_EN_SETFOCUS(CCodeGenerationDialog::kOutputDirectory, &CCodeGenerationDialog::OnSetFocusOutputDirectory)
    ON_EN_SETFOCUS(CCodeGenerationDialog::kSubmodel, &CCodeGenerationDialog::OnSetFocusSubmodel)
    ON_WM_DESTROY()
    ON_BN_CLICKED(CCodeGenerationDialog::kHelpButton, &CCodeGenerationDialog::OnHelp)
END_MESSAGE_MAP()

CCodeGenerationDialog::CCodeGenerationDialog(Model* model, CodeGenerator* generator, const wchar_t* submodelName,
                                             CWnd* parent)
    : CDialog(IDD, parent), model(model), generator(generator) {
    m_lpDialogTemplate = SimulatorDialogTemplate(IDD);
    kind = generator ? generator->GetKind() : 0;
    if (submodelName) {
        openerSubmodelName.AssignWide(submodelName);
        hasOpenerSubmodel = true;
    }
}

const wchar_t* CCodeGenerationDialog::SettingsSection() const {
    return kind >= 0 && kind <= 2 ? kCodeDialogKinds[kind].section : nullptr;
}

void CCodeGenerationDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, kTargetList, targetList);
    DDX_Text(dx, kSubmodel, submodelText);
    DDX_Text(dx, kOutputDirectory, outputDirectoryText);
    DDX_Text(dx, kDescription, descriptionText);
    DDX_Text(dx, kConverted, convertedDirectoryText);
}

BOOL CCodeGenerationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    g_languageToggle.TranslateWindow(this, IDD);
    const CodeDialogKind& texts = kCodeDialogKinds[kind >= 0 && kind <= 2 ? kind : 0];
    dialogIcon = LoadDialogIcon(texts.icon);
    selectIcon = LoadDialogIcon(kSelectIcon);
    browseIcon = LoadDialogIcon(kBrowseIcon);
    if (dialogIcon && selectIcon) {
        SetIcon(dialogIcon, TRUE);
        for (const auto& [id, icon] : {std::pair<int, HICON>{kSelectSubmodel, selectIcon}, {kBrowse, browseIcon}}) {
            if (CWnd* button = GetDlgItem(id)) {
                button->ModifyStyle(0, BS_ICON);
                button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
            }
        }
    }
    targetList.SetBkColor(GetSysColor(COLOR_WINDOW));

    const int targets = generator ? generator->GetTargetCount() : 0;
    if (generator) {
        smallIcons = targets < 8 ? 0 : 1;
        const int size = smallIcons ? 16 : 32;
        imageList.Create(size, size, ILC_COLOR24, targets, 1);
        for (int i = 0; i < targets; ++i) {
            HICON icon = nullptr;
            MyString path;
            CCodeTarget* target = generator->GetTarget(i);
            if (target && target->GetIconFilePath(path)) {
                platform::Image image;
                if (image.Load(platform::NativePath(std::wstring_view(path.Text())), platform::ImageFormat::Ico))
                    CreateIconFromImage(image, &icon, size);
            }
            if (icon) {
                imageList.Add(icon);
                DestroyIcon(icon);
            } else {
                imageList.Add(dialogIcon);
            }
        }
        targetList.SetImageList(&imageList, LVSIL_SMALL);
    }

    targetList.ModifyStyle(0, LVS_SHOWSELALWAYS);
    targetList.InsertColumn(0, SimulatorMessage(L"IDS_TARGET_NAME", L"Target Name").c_str(), LVCFMT_LEFT, 225);
    for (int i = 0; i < targets; ++i) {
        MyString name;
        if (CCodeTarget* target = generator->GetTarget(i)) target->GetTargetName(name);
        std::wstring text = name.Text();
        if (text.size() > 1023) text.resize(1023);
        targetList.InsertItem(i, text.c_str(), i);
    }
    if (targetList.GetItemCount() > 0) SelectRow(0);
    UpdateFromSelection();
    RestoreSettings();
    return TRUE;
}

void CCodeGenerationDialog::SelectRow(int row) {
    // The dialog's own selection: its caller stores and loads the fields.
    currentRow = row;
    targetList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    targetList.EnsureVisible(row, FALSE);
}

void CCodeGenerationDialog::ApplyFields() {
    if (!UpdateData(TRUE) || !generator) return;
    CCodeTarget* target = currentRow >= 0 ? generator->GetTarget(currentRow) : nullptr;
    if (!target) {
        generator->SelectTarget(-1);
        return;
    }
    target->SetSubmodelName(submodelText.GetString());
    target->SetTargetDirectory(outputDirectoryText.GetString());
    storedTargetDirectory.Empty();
}

void CCodeGenerationDialog::UpdateFromSelection() {
    if (!UpdateData(TRUE)) return;
    currentRow = targetList.GetNextItem(-1, LVNI_SELECTED);
    CCodeTarget* target = generator ? generator->GetTarget(currentRow) : nullptr;
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    auto show = [this](bool on) {
        for (int id : {kConvertedLabel, kConverted})
            if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    if (target) {
        generator->SelectTarget(currentRow);
        MyString text;
        target->GetSubmodelName(text);
        submodelText = text.Text();
        target->GetDescription(text);
        descriptionText = text.IsEmpty() ? SimulatorMessage(L"IDS_NO_DESCRIPTION", L"No Description").c_str() : text.Text();
        const bool takeOver = outputDirectoryText.IsEmpty() ||
                              std::wstring(outputDirectoryText.GetString()) != storedTargetDirectory.Text();
        if (takeOver) {
            target->GetTargetDirectory(text);
            outputDirectoryText = text.Text();
        }
        if (!target->submodelSelection) submodelText.Empty();
        for (int id : {kSubmodel, kSubmodelLabel, kSelectSubmodel}) enable(id, target->submodelSelection != 0);
        for (int id : {kOutputDirectory, kBrowse}) enable(id, true);
        if (takeOver) {
            MyString expanded;
            generator->ReplaceKeywords(MyString(outputDirectoryText.GetString()), expanded, 0);
            convertedDirectoryText = expanded.Text();
            show(std::wstring(expanded.Text()) != outputDirectoryText.GetString());
        } else {
            convertedDirectoryText.Empty();
            show(false);
        }
    } else {
        if (generator) generator->SelectTarget(currentRow);
        submodelText.Empty();
        outputDirectoryText.Empty();
        convertedDirectoryText.Empty();
        descriptionText.Empty();
        show(false);
        for (int id : {kSubmodel, kSubmodelLabel, kSelectSubmodel, kOutputDirectory, kBrowse}) enable(id, false);
    }
    UpdateData(FALSE);
}

void CCodeGenerationDialog::RestoreSettings() {
    if (const wchar_t* section = SettingsSection(); section && model) {
        MyString* stored[] = {&storedSubmodelName, &storedTargetName, &storedTargetDirectory};
        for (int i = 0; i < 3; ++i) {
            stored[i]->Empty();
            model->Properties().GetModelSettingsString(section, kCodeSettingEntries[i], *stored[i]);
        }
        if (const wchar_t* caption = kCodeDialogKinds[kind].caption) SetWindowText(caption);
        if (!storedTargetDirectory.IsEmpty()) outputDirectoryText = storedTargetDirectory.Text();
        UpdateData(FALSE);
    }
    if (hasOpenerSubmodel) storedSubmodelName.Assign(openerSubmodelName);
    if (!storedTargetName.IsEmpty()) {
        LVFINDINFOW find{};
        find.flags = LVFI_STRING;
        find.psz = storedTargetName.Text();
        const int row = targetList.FindItem(&find, -1);
        if (row >= 0) {
            SelectRow(row);
            UpdateFromSelection();
        }
    }
    if (!storedSubmodelName.IsEmpty()) submodelText = storedSubmodelName.Text();
    UpdateData(FALSE);
    ApplyFields();
    UpdateFromSelection();
}

void CCodeGenerationDialog::SaveSettings() {
    CCodeTarget* target = generator ? generator->GetTarget(currentRow) : nullptr;
    if (target) {
        target->GetSubmodelName(storedSubmodelName);
        target->GetTargetName(storedTargetName);
        target->GetTargetDirectory(storedTargetDirectory);
    } else {
        storedSubmodelName.Empty();
        storedTargetName.Empty();
    }
    const wchar_t* section = SettingsSection();
    if (!section || !model) return;
    const MyString* stored[] = {&storedSubmodelName, &storedTargetName, &storedTargetDirectory};
    for (int i = 0; i < 3; ++i) model->Properties().SetModelSettingsString(section, kCodeSettingEntries[i], stored[i]->Text());
    if (kind == kDocumentationGenerator && generator) {
        MyString expanded;
        generator->ReplaceKeywords(MyString(outputDirectoryText.GetString()), expanded, 0);
        model->Properties().SetModelSettingsString(L"tools\\code generation", L"outputDirectory", expanded.Text());
    }
}

void CCodeGenerationDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (currentRow == -1) {
        if (generator) generator->SelectTarget(-1);
        return;
    }
    ApplyFields();
    UpdateFromSelection();
    CCodeTarget* target = generator ? generator->GetTarget(currentRow) : nullptr;
    if (!target) return;
    const std::wstring caption = SimulatorMessage(L"IDS_VELTRA_CODE_GEN", L"Veltra Code Generation");
    if (target->submodelSelection && submodelText.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(),
                     SimulatorMessage(L"IDS_SUBMODEL_NOT_SPECIFIED", L"Submodel name is not specified").c_str(),
                     caption.c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (outputDirectoryText.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(),
                     SimulatorMessage(L"IDS_TARGET_DIR_NOT_SPECIFIED", L"Target Directory is not specified").c_str(),
                     caption.c_str(), MB_OK | MB_ICONWARNING);
        return;
    }
    SaveSettings();
    EndDialog(IDOK);
}

void CCodeGenerationDialog::OnSelectSubmodel() {
    if (!model) return;
    ApplyFields();
    const CodeDialogKind& texts = kCodeDialogKinds[kind >= 0 && kind <= 2 ? kind : 0];
    MyString chosen;
    if (!model->Windows().ChooseModelName(MyString(submodelText.GetString()), chosen,
                                MyString(SimulatorMessage(texts.promptKey, texts.prompt).c_str())))
        return;
    submodelText = chosen.Text();
    UpdateData(FALSE);
    ApplyFields();
    UpdateFromSelection();
}

void CCodeGenerationDialog::OnBrowseOutputDirectory() {
    ApplyFields();
    std::wstring chosen;
    if (!platform::BrowseForFolder(GetSafeHwnd(), L"", convertedDirectoryText.GetString(), &chosen)) return;
    outputDirectoryText = chosen.c_str();
    UpdateData(FALSE);
    ApplyFields();
    UpdateFromSelection();
}

void CCodeGenerationDialog::OnClickTargetList(NMHDR* notify, LRESULT* result) {
    ApplyFields();
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notify);
    if (click && click->iItem == -1) {
        // A click beside the labels: the row at that height, hit at row 0's x.
        CRect first;
        if (targetList.GetItemRect(0, &first, LVIR_LABEL)) {
            const int row = targetList.HitTest(CPoint(first.left, click->ptAction.y));
            if (row >= 0) SelectRow(row);
        }
    }
    UpdateFromSelection();
    if (result) *result = 0;
}

void CCodeGenerationDialog::OnTargetItemChanged(NMHDR* notify, LRESULT* result) {
    if (result) *result = 0;
    // A target selected otherwise than by a click (the arrow keys, Home,
    // End) is shown at once, as a clicked one: the fields go to the target
    // left, and the new target's description, submodel and folder show, so
    // that OK never generates for a target whose settings were not shown.
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(notify);
    if (!ListViewItemBecameSelected(change)) return;
    if (change->iItem == currentRow) return;
    ApplyFields();
    UpdateFromSelection();
}

void CCodeGenerationDialog::OnSetFocusOutputDirectory() {
    ApplyFields();
    UpdateFromSelection();
}

void CCodeGenerationDialog::OnSetFocusSubmodel() {
    ApplyFields();
    UpdateFromSelection();
}

void CCodeGenerationDialog::OnHelp() {
    ShowHelpTopic(L"Toolboxes/CodeGeneration/C-Code_Generation/CCodeGeneration.htm", 13);
}

void CCodeGenerationDialog::OnDestroy() {
    CDialog::OnDestroy();
    for (HICON* icon : {&dialogIcon, &selectIcon, &browseIcon}) {
        if (*icon) DestroyIcon(*icon);
        *icon = nullptr;
    }
    if (targetList.GetSafeHwnd()) targetList.SetImageList(nullptr, LVSIL_SMALL);
    imageList.DeleteImageList();
}
