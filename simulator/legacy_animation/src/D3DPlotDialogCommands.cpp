// The legacy 3D plot dialog's object commands: insert, properties, delete,
// rename, the object clipboard (copy, cut, paste) and scenery files.

#include <string>

#include "app/FileFilters.h"
#include "base/SimulatorLanguage.h"
#include "foundation/Configuration.h"
#include "foundation/PathLists.h"
#include "legacy_animation/D3DPlotDialog.h"
#include "legacy_scene/D3DBasicObject.h"
#include "legacy_scene/D3DLight.h"
#include "legacy_scene/D3DPlot.h"
#include "legacy_scene/D3DScene.h"
#include "legacy_scene/D3DScenery.h"
#include "legacy_scene/D3DXFile.h"
#include "model/Model.h"
#include "model/SimulationLock.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/cursor.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/text.h"
#include "platform/winapi.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneSettings.h"

namespace {

// The insert commands: the class keyword of the new object and, for a
// light, its type.
struct D3DInsertCommand {
    UINT command;
    const wchar_t* keyword;
    int lightType;
};
const D3DInsertCommand kD3DInsertCommands[] = {
    {32778, L"D3DFrame", -1},    {32801, L"D3DLine", -1},        {32789, L"D3DCube", -1},
    {32799, L"D3DSphere", -1},   {32790, L"D3DCilinder", -1},    {32791, L"D3DCone", -1},
    {32805, L"D3DTorus", -1},    {32804, L"D3DSpiral", -1},      {32820, L"D3DBeam", -1},
    {32797, L"D3DSquare", -1},   {32798, L"D3DCircle", -1},      {32781, L"D3DCamera", -1},
    {32806, L"D3DVectorArrow", -1}, {32782, L"D3DLight", 0},     {32785, L"D3DLight", 1},
    {32783, L"D3DLight", 2},     {32784, L"D3DLight", 3},        {32786, L"D3DLight", 4},
};

std::wstring D3DCommandText(const wchar_t* key, const wchar_t* english) { return SimulatorMessage(key, english); }

// Releases a lock of the model on every path.
class D3DCommandLock {
public:
    explicit D3DCommandLock(Model* model)
        : lock(model ? model->LockSimulationWhenIdle(SIMULATION_LOCK_SOURCE) : nullptr) {}
    ~D3DCommandLock() { Model::UnlockSimulation(lock); }
    D3DCommandLock(const D3DCommandLock&) = delete;
    D3DCommandLock& operator=(const D3DCommandLock&) = delete;
    explicit operator bool() const { return lock != nullptr; }

private:
    SimulationLock* lock;
};

bool FolderExists(const MyString& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.GetString() ? folder.GetString() : L"");
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string Narrow(const CString& path) { return platform::WideToFileName(path.GetString() ? path.GetString() : L""); }

}  // namespace

bool CD3DPlotDialog::RefuseUnlessFrame() {
    if (selected && selected->GetKind() == kD3DKindFrame) return false;
    ::MessageBox(GetSafeHwnd(),
                 D3DCommandText(L"IDS_ONLY_OBJECT_IN_REF_FRAMES", L"Can only insert objects in reference frames").c_str(),
                 D3DCommandText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK | MB_ICONWARNING);
    return true;
}

bool CD3DPlotDialog::AddNewObject(D3DBasicObject* object) {
    // A tree nested deeper than the scene's readers take would be saved but
    // could not be opened again: the object is taken out again.
    if (object->DeepestLevelFromTop() > D3DBasicObject::kMaxReadNesting) {
        if (object->GetParent()) object->GetParent()->DeleteChild(object);
        ::MessageBox(GetSafeHwnd(),
                     D3DCommandText(L"IDS_SCENE_TOO_DEEP",
                                    (L"The object cannot be added here: the scene would be nested deeper than " +
                                     std::to_wstring(D3DBasicObject::kMaxReadNesting) +
                                     L" levels and could not be read again.")
                                        .c_str())
                         .c_str(),
                     D3DCommandText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The tree's selection handler makes the new object the selected one.
    const bool added = tree.AddObjectUnderSelection(object);
    if (!added && object->GetParent()) object->GetParent()->DeleteChild(object);
    if (plot) plot->OnNewRun();
    Draw();
    return added;
}

void CD3DPlotDialog::UpdatePasteState() {
    const UINT state = MF_BYCOMMAND | (clipboardText.IsEmpty() ? MF_GRAYED : MF_ENABLED);
    if (objectMenu.GetSafeHmenu()) objectMenu.EnableMenuItem(kCmdPaste, state);
    if (menuBar.GetSafeHmenu()) menuBar.EnableMenuItem(kCmdPaste, state);
}

void CD3DPlotDialog::InsertObject(UINT command) {
    const D3DInsertCommand* insert = nullptr;
    for (const D3DInsertCommand& entry : kD3DInsertCommands)
        if (entry.command == command) insert = &entry;
    if (!insert) return;
    {
        D3DCommandLock lock(model);
        if (!lock || !selected || RefuseUnlessFrame()) return;
        D3DBasicObject* object = CreateD3DObject(insert->keyword, Scene(), selected);
        if (!object) return;
        if (insert->lightType >= 0) static_cast<D3DLight*>(object)->SetLightType(insert->lightType);
        object->UpdateObject();
        if (!AddNewObject(object)) return;
    }
    ApplyPendingEdits();
    RefreshFromSelection(0);
    EditObjectProperties();
}

void CD3DPlotDialog::InsertGeometryFile() {
    {
        D3DCommandLock lock(model);
        if (!lock || !selected || RefuseUnlessFrame()) return;
        // The dialog opens in the installation's geometry files, else in the
        // experiment's folder; the process's working folder stays.
        MyString geometryFolder = SceneGeometryFilesFolder(), experimentFolder;
        if (model) model->GetExperimentDirectory(experimentFolder);
        const MyString* initial = nullptr;
        for (const MyString* folder : {&geometryFolder, &experimentFolder})
            if (!initial && !folder->IsEmpty() && FolderExists(*folder)) initial = folder;
        CFileDialog chooser(TRUE, L"*.x", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetGeometryFileFilter(), this);
        if (initial) chooser.m_ofn.lpstrInitialDir = initial->GetString();
        if (chooser.DoModal() != IDOK) return;
        // A file below the experiment's folder or the geometry files is
        // stored by its name relative to that folder.
        MyString name(chooser.GetPathName().GetString());
        MyArray<MyString*> prefixes;
        MyString experimentCopy(experimentFolder), geometryCopy(geometryFolder);
        if (!experimentCopy.IsEmpty()) prefixes.Add(&experimentCopy);
        if (!geometryCopy.IsEmpty()) prefixes.Add(&geometryCopy);
        RemoveDirectoryPrefix(name, prefixes);
        auto* file = new D3DXFile(Scene(), selected, name);
        {
            CWaitCursor wait;
            file->UpdateObject();
        }
        if (!AddNewObject(file)) return;
    }
    ApplyPendingEdits();
    RefreshFromSelection(0);
    EditObjectProperties();
}

void CD3DPlotDialog::EditObjectProperties() {
    if (!selected) return;
    bool applied = false;
    {
        D3DCommandLock lock(model);
        if (!lock) return;
        CD3DObjectPropertySheet sheet(D3DCommandText(L"IDS_VISUAL_OBJECT_PROPS", L"Visual Object Properties").c_str(), this,
                                      0);
        if (!sheet.AddD3DObjectPages(selected, plot, model)) return;
        applied = sheet.DoModal() == IDOK;
        if (applied) {
            CWaitCursor wait;
            selected->UpdateFromVariables(1);
            selected->UpdateObject();
            if (plot) {
                plot->OnNewRun();
                Draw();
            }
        }
        // A geometry file's items follow what its sheet changed.
        const int kind = selected->GetKind();
        if (kind == kD3DKindXFile || kind == kD3DKindXFileChild) tree.RebuildSelectedItem();
    }
    if (!applied) return;
    selected = nullptr;
    if (D3DScene* scene = Scene()) scene->ClearSelectedObject();
    RefreshFromSelection(1);
}

void CD3DPlotDialog::DeleteObject() {
    if (!selected) return;
    {
        D3DCommandLock lock(model);
        if (!lock) return;
        tree.DeleteSelectedObject();
        if (plot) plot->OnNewRun();
        Draw();
    }
    ApplyPendingEdits();
    RefreshFromSelection(0);
}

void CD3DPlotDialog::RenameObject() {
    if (HTREEITEM item = tree.GetSelectedItem()) tree.EditLabel(item);
}

void CD3DPlotDialog::OnEndLabelEdit(NMHDR* notify, LRESULT* result) {
    if (result) *result = 0;
    D3DCommandLock lock(model);
    if (!lock || !selected || !notify) return;
    const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(notify);
    // No text: the edit was cancelled.
    if (!info->item.pszText) return;
    selected->SetName(MyString(info->item.pszText));
    tree.RefreshSelectedName();
}

void CD3DPlotDialog::CopyObject() {
    D3DCommandLock lock(model);
    if (!lock || !selected || selected->GetKind() == kD3DKindXFileChild) return;
    clipboardText.Empty();
    WriteSceneryText(*selected, clipboardText);
    UpdatePasteState();
}

void CD3DPlotDialog::CutObject() {
    CopyObject();
    DeleteObject();
}

void CD3DPlotDialog::PasteObject() {
    {
        D3DCommandLock lock(model);
        if (!lock || !selected) return;
        if (selected->GetKind() == kD3DKindXFileChild) {
            AfxMessageBox(
                D3DCommandText(L"IDS_CANNOT_PASTE_IN_XFILE_CHILDES", L"Cannot paste objects in X-file childs").c_str(),
                MB_OK);
            return;
        }
        if (clipboardText.IsEmpty() || !Scene()) return;
        D3DBasicObject* child =
            ReadSceneryText(*selected, clipboardText.GetString(), Scene()->GetVersion());
        if (!child || !AddNewObject(child)) return;
    }
    RefreshFromSelection(0);
}

void CD3DPlotDialog::LoadScenery() {
    {
        D3DCommandLock lock(model);
        if (!lock || !selected || !Scene()) return;
        CFileDialog chooser(TRUE, L"*.scn", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetSceneryFileFilter(),
                            this);
        if (chooser.DoModal() != IDOK) return;
        std::string bytes;
        D3DBasicObject* child = nullptr;
        if (platform::ReadWholeFile(Narrow(chooser.GetPathName()), &bytes))
            child = ReadSceneryBytes(*selected, bytes, Scene()->GetVersion());
        if (!child) {
            // Neither form could be read: the scene stays as it was.
            ::MessageBox(GetSafeHwnd(),
                         D3DCommandText(L"IDS_CANNOT_READ_SCENERY_FILE", L"The scenery file cannot be read.").c_str(),
                         D3DCommandText(L"IDS_VELTRA_WARNING_STRING", L"Veltra Warning").c_str(),
                         MB_OK | MB_ICONWARNING);
            return;
        }
        if (!AddNewObject(child)) return;
    }
    RefreshFromSelection(0);
}

void CD3DPlotDialog::SaveScenery() {
    D3DCommandLock lock(model);
    D3DScene* scene = Scene();
    if (!lock || !selected || !scene) return;
    std::wstring question = D3DCommandText(
        L"IDS_SAVING_SCENERY_QUESTION",
        L"Do you wish to save the whole scenery?\\nNo saves the selected part of the scenery.\\nThe experiment itself "
        L"is not saved.");
    for (size_t at = question.find(L"\\n"); at != std::wstring::npos; at = question.find(L"\\n", at + 1))
        question.replace(at, 2, L"\n");
    const int whole = ::MessageBox(GetSafeHwnd(), question.c_str(),
                                   D3DCommandText(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(),
                                   MB_YESNO | MB_ICONQUESTION);
    D3DBasicObject* saved = whole == IDYES ? scene->GetRoot() : selected;
    CFileDialog chooser(FALSE, L"*.scn", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, GetSceneryFileFilter(),
                        nullptr);
    if (!saved || chooser.DoModal() != IDOK) return;
    MyString text;
    const std::wstring failed = D3DCommandText(L"IDS_ERROR_WRITING_FILE", L"Error writing file");
    if (!WriteSceneryText(*saved, text) ||
        !platform::WriteFileAtomic(Narrow(chooser.GetPathName()), SceneryFileBytes(text)))
        if (model) model->GetLog().Log(failed.c_str(), kModelLogError);
}
