// The 3D-file page of the object property sheet.

#include "scene_dialogs/XFilePropertyPage.h"

#include "app/FileFilters.h"
#include "app/HelpTopics.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DXFile.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLSTLFile.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/SceneSettings.h"

namespace {

using Page = CXFilePropertyPage;

// An auto check box flips itself before it reports the click, so a BN_CLICKED handler that reads
// the box already sees the new state.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

// Each row gives x, y, width and height in dialog units. The ids are the page's own constants, the
// same ones the message map, the data exchange and ShowControl use, so a control is found by its
// id and not by its place in the table.
const platform::DialogItemTemplate kXFilePageItems[] = {
    {Page::kFileNameGroup, L"IDC_XFILENAME_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 7, 323, 36, L"3D File Name"},
    {Page::kFileName, nullptr, WC_EDIT, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 15, 21, 246, 13, L""},
    {Page::kBrowseButton, L"IDC_BROWSE_BUTTON", WC_BUTTON, kPush, 0, 268, 20, 54, 14, L"&Browse"},
    {Page::kColorGroup, L"IDC_COLOR_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 50, 158, 36, L"Color"},
    {Page::kOverrideColor, L"IDC_OVERRIDE_COLOR", WC_BUTTON, kCheck, 0, 15, 65, 140, 10, L"Override Color"},
    {Page::kSizeGroup, L"IDC_SIZE_POSITION_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 172, 50, 158, 66, L"Size/Position"},
    {Page::kNormalizeSize, L"IDC_NORMALIZE_SIZE", WC_BUTTON, kCheck, 0, 180, 65, 140, 10, L"&Normalize Size"},
    {Page::kCenterToOrigin, L"IDC_CENTER_TO_ORIGIN", WC_BUTTON, kCheck, 0, 180, 80, 140, 10, L"&Center to Origin"},
    {Page::kDoubleSided, L"IDC_SHOW_FRAME", WC_BUTTON, kCheck, 0, 180, 95, 140, 10, L"Double Sided"},
    {Page::kSubObjectsGroup, L"IDC_SUBOBJECTS_STATIC", WC_BUTTON, BS_GROUPBOX, 0, 7, 93, 158, 36, L"SubObjects"},
    {Page::kShowAsOne, L"IDC_SHOW_AS_ONE", WC_BUTTON, kCheck | WS_DISABLED, 0, 15, 108, 140, 10,
     L"Show As One Object"},
    {Page::kHelpButton, L"IDC_HELP_BUTTON", WC_BUTTON, kPush, 0, 280, 184, 50, 14, L"Help"},
};

// The page is a child window of the sheet. The constructor passes only IDD to its base, so the
// template has to carry that same id.
const platform::DialogTemplate kXFilePropertyPageTemplate = {CXFilePropertyPage::IDD,
                                                             L"IDD_XFILE_PROPPAGE",
                                                             WS_CHILD | WS_CAPTION,
                                                             0,
                                                             0,
                                                             0,
                                                             337,
                                                             205,
                                                             L"3D File-Format Properties",
                                                             8,
                                                             L"MS Sans Serif",
                                                             PLATFORM_ITEMS(kXFilePageItems)};
const platform::ResourceEntry kXFilePropertyPageResources[] = {PLATFORM_DIALOG(kXFilePropertyPageTemplate)};
PLATFORM_MODULE_RESOURCES(kXFilePropertyPageResources);

// A null text from the edit's string counts as an empty one here, so the comparison never gets a
// null pointer.
bool NameDiffers(const MyString& stored, const CString& shown) {
    const wchar_t* text = shown.GetString();
    return stored.CompareWide(text ? text : L"") != 0;
}

} // namespace

// The five option boxes share one handler because ApplyToObject reads the whole page anyway and
// works out for itself what differs.
BEGIN_MESSAGE_MAP(CXFilePropertyPage, CD3DObjectPage)
ON_BN_CLICKED(CXFilePropertyPage::kOverrideColor, &CXFilePropertyPage::OnOptionClicked)
ON_BN_CLICKED(CXFilePropertyPage::kNormalizeSize, &CXFilePropertyPage::OnOptionClicked)
ON_BN_CLICKED(CXFilePropertyPage::kCenterToOrigin, &CXFilePropertyPage::OnOptionClicked)
ON_BN_CLICKED(CXFilePropertyPage::kShowAsOne, &CXFilePropertyPage::OnOptionClicked)
ON_BN_CLICKED(CXFilePropertyPage::kDoubleSided, &CXFilePropertyPage::OnOptionClicked)
ON_EN_SETFOCUS(CXFilePropertyPage::kFileName, &CXFilePropertyPage::OnFileNameFocus)
ON_BN_CLICKED(CXFilePropertyPage::kBrowseButton, &CXFilePropertyPage::OnBrowse)
ON_BN_CLICKED(CXFilePropertyPage::kHelpButton, &CXFilePropertyPage::OnHelp)
END_MESSAGE_MAP()

CXFilePropertyPage::CXFilePropertyPage() : CD3DObjectPage(IDD) {}

// The kind is tested before the static_cast, which checks nothing at run time. No object and an
// object of another kind both give null, and callers take null as "not mine".
D3DXFile* CXFilePropertyPage::GetLegacyFile() const {
    return d3dObject && d3dObject->GetKind() == kD3DKindXFile ? static_cast<D3DXFile*>(d3dObject) : nullptr;
}

// The counterpart for the GL scene. The page's methods ask both getters and give up when both
// return null; where both could answer, the legacy object is served first.
GLSTLFile* CXFilePropertyPage::GetGLFile() const {
    return glObject && glObject->GetKind() == GLBasicObject::kSTLFile ? static_cast<GLSTLFile*>(glObject)
                                                                        : nullptr;
}

// UpdateData(TRUE) brings the controls into the members and UpdateData(FALSE) goes the other way.
// Controls hidden for the current kind are exchanged as well, so their members just go round
// unchanged.
void CXFilePropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Text(dx, kFileName, m_fileName);
    DDX_Check(dx, kOverrideColor, m_overrideColor);
    DDX_Check(dx, kNormalizeSize, m_normalizeSize);
    DDX_Check(dx, kCenterToOrigin, m_centerToOrigin);
    DDX_Check(dx, kShowAsOne, m_showAsOne);
    DDX_Check(dx, kDoubleSided, m_doubleSided);
}

BOOL CXFilePropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    // Each kind shows the options it has.
    const bool gl = GetGLFile() != nullptr;
    // The group box and its check box are hidden together, otherwise an empty frame would stay on
    // the page. Without a GL file the page keeps the legacy layout.
    for (int id : {kSubObjectsGroup, kShowAsOne})
        ShowControl(id, !gl);
    ShowControl(kDoubleSided, gl);
    ReadFromObject();
    return TRUE;
}

// Copies the object's values into the members under the sheet's lock and fills the controls only
// afterwards, so no window work is done inside the callback.
void CXFilePropertyPage::ReadFromObject() {
    D3DXFile* legacy = GetLegacyFile();
    GLSTLFile* file = GetGLFile();
    if ((!legacy && !file) || !objectSheet) return;
    // Set by the callback itself: the controls are refilled only if ReadObject reported success
    // and the values were really taken.
    bool read = false;
    // The early return above guarantees that one of the two pointers is set, so the else branch
    // can use file without a test.
    auto take = [&] {
        if (legacy) {
            m_fileName = legacy->XFileName.GetString() ? legacy->XFileName.GetString() : L"";
            m_overrideColor = legacy->OverrideColor;
            m_normalizeSize = legacy->NormalizeSize;
            m_centerToOrigin = legacy->ToCenter;
            m_showAsOne = legacy->AsOneObject;
        } else {
            m_fileName = file->GetFileName().GetString() ? file->GetFileName().GetString() : L"";
            m_overrideColor = file->OverrideColor;
            m_normalizeSize = file->NormalizeMesh;
            m_centerToOrigin = file->ToCenter;
            m_doubleSided = file->ShowInnerSide;
        }
        read = true;
    };
    if (!objectSheet->ReadObject(SheetLock::kSimulation, take) || !read) return;
    // Before the page's window exists there are no controls to fill; the members alone then hold
    // the values.
    if (GetSafeHwnd()) UpdateData(FALSE);
}

// Writes the page into the object. The file is taken anew only if something that affects the
// geometry differs or force is nonzero; otherwise the flags are stored and the loaded geometry
// stays.
void CXFilePropertyPage::ApplyToObject(int force) {
    D3DXFile* legacy = GetLegacyFile();
    GLSTLFile* file = GetGLFile();
    if ((!legacy && !file) || !objectSheet) return;
    // The controls are read before the lock is asked for, so the callback works on plain members.
    if (GetSafeHwnd()) UpdateData(TRUE);
    bool changed = false;
    const MyString name(m_fileName.GetString() ? m_fileName.GetString() : L"");
    auto write = [&] {
        if (legacy) {
            // Override Color is not symmetric. Switched off, it counts as a change and leads to a
            // reload; switched on, it is remembered here and needs only the lighter update below.
            const bool overrideOn = !legacy->OverrideColor && m_overrideColor;
            // This has to be worked out before the assignments that follow: once the members are
            // stored, each comparison would find equal values and nothing would ever be reloaded.
            changed = (legacy->OverrideColor && !m_overrideColor) || legacy->NormalizeSize != m_normalizeSize ||
                      legacy->ToCenter != m_centerToOrigin || legacy->AsOneObject != m_showAsOne ||
                      NameDiffers(legacy->XFileName, m_fileName);
            legacy->OverrideColor = m_overrideColor;
            legacy->NormalizeSize = m_normalizeSize;
            legacy->ToCenter = m_centerToOrigin;
            legacy->AsOneObject = m_showAsOne;
            if (changed || force) {
                // The old geometry goes, the scene's geometry of the name is
                // taken anew.
                legacy->SetFileName(name);
                legacy->GetGeometryFile();
            } else if (overrideOn)
                legacy->UpdateFromVariables(1);
        } else {
            // The same rule for the GL file, with Double Sided in place of Show As One. Override
            // Color switched on by itself is just stored here, with no further call.
            changed = (file->OverrideColor && !m_overrideColor) || file->NormalizeMesh != m_normalizeSize ||
                      file->ToCenter != m_centerToOrigin || file->ShowInnerSide != m_doubleSided ||
                      NameDiffers(file->GetFileName(), m_fileName);
            file->OverrideColor = m_overrideColor;
            file->NormalizeMesh = m_normalizeSize;
            file->ToCenter = m_centerToOrigin;
            file->ShowInnerSide = m_doubleSided;
            if (changed || force) {
                file->SetFileName(name);
                // The file is read again now, under the render-thread locks
                // the write holds.
                file->ReleaseGLResources();
            }
        }
    };
    // If the write did not take place the method ends without telling the sheet; callers that read
    // back afterwards show what the object holds.
    if (!objectSheet->WriteObject(SheetLock::kSimulation, write)) return;
    if (changed || force) objectSheet->ApplyChanges();
}

// The read after the write puts the object's own values back on the page, so a box does not go on
// showing a state the object did not take.
void CXFilePropertyPage::OnOptionClicked() {
    ApplyToObject(0);
    ReadFromObject();
}

// Runs when the edit gains the focus, so force reloads the file under the name shown at that
// moment. A name typed afterwards is picked up by the next ApplyToObject, from an option box,
// Apply or OK.
void CXFilePropertyPage::OnFileNameFocus() {
    ApplyToObject(1);
    ReadFromObject();
}

// The page's values go into the object before the base class does its part of the apply.
BOOL CXFilePropertyPage::OnApply() {
    ApplyToObject(0);
    return CD3DObjectPage::OnApply();
}

void CXFilePropertyPage::OnOK() {
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}

void CXFilePropertyPage::OnBrowse() {
    const bool legacy = GetLegacyFile() != nullptr;
    if (!legacy && !GetGLFile()) return;
    MyString name;
    {
        // Held while the user chooses: no run may start meanwhile.
        SceneDialogLock lock(model, true, SIMULATION_DIALOG_SOURCE);
        // Without the lock the button does nothing; the name on the page stays as it was.
        if (!lock.Held()) return;
        // Fetches a name typed but not yet applied, so that the file dialog starts from it.
        UpdateData(TRUE);
        name.AssignWide(m_fileName.GetString() ? m_fileName.GetString() : L"");
        MyString experiment;
        // The call for the experiment's folder is optional. If it is not set, there is no model,
        // or it fails, the chooser gets an empty folder.
        if (auto folder = GetSceneDialogModelCalls().experimentDirectory; folder && model)
            if (!folder(model, experiment)) experiment.Empty();
        SceneFileRequest request;
        request.defaultExtension = legacy ? L"*.x" : L"*.stl";
        request.filter = legacy ? GetGeometryFileFilter() : GetObjectFileFilter();
        request.flags = OFN_HIDEREADONLY;
        request.startWithFileName = true;
        if (!ChooseSceneFile(this, experiment, SceneGeometryFilesFolder(), request, name)) return;
        m_fileName = name.GetString() ? name.GetString() : L"";
        // The chosen name must reach the edit control before ApplyToObject runs, because that
        // begins with UpdateData(TRUE) and would overwrite m_fileName with the old text.
        UpdateData(FALSE);
    }
    // The dialog's lock ended with the block above, before the sheet takes its own for the write.
    // Force makes choosing the same file again reload it, which helps when its contents changed on
    // disk.
    ApplyToObject(1);
    ReadFromObject();
}

void CXFilePropertyPage::OnHelp() {
    ShowHelpTopic(L"Toolboxes/Zaziradoz_Irevaze/3DAnimation/3danimation3dfiles.htm", 2);
}
