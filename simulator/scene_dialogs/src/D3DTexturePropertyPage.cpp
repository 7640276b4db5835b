// The texture page of the object property sheet.

#include "scene_dialogs/D3DTexturePropertyPage.h"

#include <string>

#include "app/HelpTopics.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DObjectKinds.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "platform/commdlg.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLMesh.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/SceneDialogModel.h"
#include "scene_dialogs/SceneSettings.h"

namespace {

using TexturePage = CD3DTexturePropertyPage;

// Fills a property sheet page with the texture settings of one mesh, either a D3DMesh or a GLMesh,
// and writes edits back. SetObject picks the mesh. UpdateFromObject copies it into the page's
// members through the sheet's ReadObject and then into the controls. ApplyToObject goes the other
// way: controls to members, then members to the mesh through WriteObject. The Write helpers store
// only what differs, and their results help to decide whether the sheet is told to apply the
// changes. The flag loaded joins the two directions: nothing is written until the current mesh has
// been read.
constexpr DWORD kTextureEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kTexturePush = BS_PUSHBUTTON | WS_TABSTOP;
// Shared id for captions and group boxes that the code never looks up. A control that OnInitDialog
// hides needs an id of its own.
constexpr UINT kTextureStatic = 0xFFFF;

// Three labelled number boxes X, Y, Z in a group at the given left edge.
#define TEXTURE_PAGE_TRIPLE(group, caption, left, xLabel, yLabel, zLabel, x, y, z)               \
    {group, L"", WC_BUTTON, BS_GROUPBOX, 0, left, 40, 78, 70, caption},                         \
        {xLabel, L"", WC_STATIC, SS_LEFT, 0, left + 7, 56, 10, 8, L"X:"},                       \
        {x, L"", WC_EDIT, kTextureEdit, 0, left + 19, 54, 52, 12, L""},                         \
        {yLabel, L"", WC_STATIC, SS_LEFT, 0, left + 7, 72, 10, 8, L"Y:"},                       \
        {y, L"", WC_EDIT, kTextureEdit, 0, left + 19, 70, 52, 12, L""},                         \
        {zLabel, L"", WC_STATIC, SS_LEFT, 0, left + 7, 88, 10, 8, L"Z:"}, {                     \
        z, L"", WC_EDIT, kTextureEdit, 0, left + 19, 86, 52, 12, L""                            \
    }

// A triple is placed by its left edge: at 90 its labels start at 97 and its boxes at 109. The wrap
// origin labels have ids of their own because they are hidden for a GL mesh, while the two axis
// triples are not hidden and use the common id. The four wrap style buttons must stay in this
// order with WS_GROUP on the first, because DDX_Radio turns their order into the number in
// m_wrapStyle.
const platform::DialogItemTemplate kTexturePageItems[] = {
    {kTextureStatic, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 4, 250, 32, L"Texture Filename"},
    {TexturePage::kFileName, L"", WC_EDIT, kTextureEdit, 0, 12, 17, 180, 12, L""},
    {TexturePage::kBrowse, L"", WC_BUTTON, kTexturePush, 0, 198, 16, 50, 14, L"&Browse"},
    {TexturePage::kApplyTexture, L"", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 262, 18, 70, 10,
     L"Apply Texture"},
    {TexturePage::kWrapStyleGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 40, 80, 70, L"Wrap Style"},
    {TexturePage::kFlatRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 12, 54, 66, 10,
     L"Flat"},
    {TexturePage::kCylinderRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 12, 67, 66, 10, L"Cylinder"},
    {TexturePage::kSphereRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 12, 80, 66, 10, L"Sphere"},
    {TexturePage::kChromeRadio, L"", WC_BUTTON, BS_AUTORADIOBUTTON, 0, 12, 93, 66, 10, L"Chrome"},
    TEXTURE_PAGE_TRIPLE(TexturePage::kWrapOriginGroup, L"Wrap Origin", 90, TexturePage::kWrapOriginXLabel,
                        TexturePage::kWrapOriginYLabel, TexturePage::kWrapOriginZLabel, TexturePage::kWrapOriginX,
                        TexturePage::kWrapOriginY, TexturePage::kWrapOriginZ),
    // In the place of the wrap origin; one of the two groups is hidden.
    {TexturePage::kTextureScalingGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 90, 40, 78, 70, L"Texture Scaling"},
    {TexturePage::kScaleLabel, L"", WC_STATIC, SS_LEFT, 0, 97, 56, 22, 8, L"Scale:"},
    {TexturePage::kTextureScale, L"", WC_EDIT, kTextureEdit, 0, 121, 54, 40, 12, L""},
    TEXTURE_PAGE_TRIPLE(kTextureStatic, L"Wrap Y-Axis", 172, kTextureStatic, kTextureStatic, kTextureStatic,
                        TexturePage::kYWrapX, TexturePage::kYWrapY, TexturePage::kYWrapZ),
    TEXTURE_PAGE_TRIPLE(kTextureStatic, L"Wrap Z-Axis", 254, kTextureStatic, kTextureStatic, kTextureStatic,
                        TexturePage::kZWrapX, TexturePage::kZWrapY, TexturePage::kZWrapZ),
    {kTextureStatic, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 114, 163, 48, L"Texture Origin"},
    {kTextureStatic, L"", WC_STATIC, SS_LEFT, 0, 12, 128, 40, 8, L"X: [0..1]"},
    {TexturePage::kTextureOriginX, L"", WC_EDIT, kTextureEdit, 0, 55, 126, 60, 12, L""},
    {kTextureStatic, L"", WC_STATIC, SS_LEFT, 0, 12, 144, 40, 8, L"Y: [0..1]"},
    {TexturePage::kTextureOriginY, L"", WC_EDIT, kTextureEdit, 0, 55, 142, 60, 12, L""},
    {kTextureStatic, L"", WC_BUTTON, BS_GROUPBOX, 0, 172, 114, 160, 48, L"Transparency"},
    {TexturePage::kApplyTransparency, L"", WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 179, 128, 40, 10,
     L"Apply"},
    {TexturePage::kTransparencyColor, L"", WC_BUTTON, BS_OWNERDRAW, 0, 224, 126, 40, 24, L""},
    {TexturePage::kChooseTransparency, L"", WC_BUTTON, kTexturePush, 0, 272, 131, 52, 14, L"Choose"},
    {TexturePage::kHelpButton, L"", WC_BUTTON, kTexturePush, 0, 282, 186, 50, 14, L"Help"},
};
#undef TEXTURE_PAGE_TRIPLE

const platform::DialogTemplate kD3DTexturePropertyPageTemplate = {CD3DTexturePropertyPage::IDD,
                                                                  L"IDD_TEXTURE_PAGE",
                                                                  WS_CHILD | WS_CAPTION,
                                                                  0,
                                                                  0,
                                                                  0,
                                                                  337,
                                                                  204,
                                                                  L"Texture",
                                                                  8,
                                                                  L"MS Sans Serif",
                                                                  PLATFORM_ITEMS(kTexturePageItems)};
const platform::ResourceEntry kD3DTexturePropertyPageResources[] = {
    PLATFORM_DIALOG(kD3DTexturePropertyPageTemplate)};
// Registers the template under IDD, which is all the constructor passes to its base.
PLATFORM_MODULE_RESOURCES(kD3DTexturePropertyPageResources);

// A legacy vector from three page numbers in single precision: all three
// set when one differs. True when they were set.
bool WriteLegacyVector(D3DVector& vector, const double numbers[3]) {
    float now[3];
    vector.GetValues(now);
    // Rounded to float before the comparison, since the page holds doubles: 0.1 typed over a
    // stored 0.1f counts as no change, whereas the double 0.1 and the widened 0.1f would differ.
    const float next[3] = {static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
                           static_cast<float>(numbers[2])};
    bool differs = false;
    for (int i = 0; i < 3; ++i)
        differs = differs || next[i] != now[i];
    if (differs) vector.SetValues(next[0], next[1], next[2]);
    return differs;
}

// Works like WriteLegacyVector for one number: it rounds to float first, then stores and returns
// true only on a difference.
bool WriteLegacyValue(D3DValue& value, double number) {
    const float next = static_cast<float>(number);
    if (next == value.GetValue()) return false;
    value.SetValue(next);
    return true;
}

// Compares exactly, without the rounding to float used on the legacy side. One differing component
// is enough to set all three.
bool WriteGLVector(GLVector& vector, const double numbers[3]) {
    if (numbers[0] == vector.GetX() && numbers[1] == vector.GetY() && numbers[2] == vector.GetZ()) return false;
    vector.Set(numbers[0], numbers[1], numbers[2]);
    return true;
}

// A null value counts as unchanged, so a mesh without an origin or scale object is left alone.
bool WriteGLValue(GLValue* value, double number) {
    if (!value || number == value->GetValue()) return false;
    value->SetValue(number);
    return true;
}

// Widening float to double loses nothing, so rounding the same number back in WriteLegacyVector
// gives the stored float again.
void ReadLegacyVector(const D3DVector& vector, double numbers[3]) {
    float now[3];
    vector.GetValues(now);
    for (int i = 0; i < 3; ++i)
        numbers[i] = now[i];
}

void ReadGLVector(const GLVector& vector, double numbers[3]) {
    numbers[0] = vector.GetX();
    numbers[1] = vector.GetY();
    numbers[2] = vector.GetZ();
}

// The comparison is case sensitive: brick.bmp typed over Brick.bmp is stored and reported as a
// change.
bool WriteFileName(MyString& name, const CString& typed) {
    if (std::wstring(name.Text()) == std::wstring(typed.GetString())) return false;
    name.AssignWide(typed.GetString());
    return true;
}

} // namespace

// The boxes react to EN_SETFOCUS, so their handlers run when a box gains the focus and not at each
// keystroke. The range entry covers the ids from kWrapOriginX to kTextureOriginY inclusive; a
// number box whose id falls outside that range needs an entry of its own.
BEGIN_MESSAGE_MAP(CD3DTexturePropertyPage, CD3DObjectPage)
ON_EN_SETFOCUS(CD3DTexturePropertyPage::kFileName, &CD3DTexturePropertyPage::OnEdited)
ON_CONTROL_RANGE(EN_SETFOCUS, CD3DTexturePropertyPage::kWrapOriginX, CD3DTexturePropertyPage::kTextureOriginY,
                 &CD3DTexturePropertyPage::OnNumberFocus)
ON_BN_CLICKED(CD3DTexturePropertyPage::kFlatRadio, &CD3DTexturePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DTexturePropertyPage::kCylinderRadio, &CD3DTexturePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DTexturePropertyPage::kSphereRadio, &CD3DTexturePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DTexturePropertyPage::kChromeRadio, &CD3DTexturePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DTexturePropertyPage::kApplyTexture, &CD3DTexturePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DTexturePropertyPage::kApplyTransparency, &CD3DTexturePropertyPage::OnEdited)
ON_BN_CLICKED(CD3DTexturePropertyPage::kChooseTransparency, &CD3DTexturePropertyPage::OnChooseTransparency)
ON_BN_CLICKED(CD3DTexturePropertyPage::kBrowse, &CD3DTexturePropertyPage::OnBrowse)
ON_BN_CLICKED(CD3DTexturePropertyPage::kHelpButton, &CD3DTexturePropertyPage::OnHelp)
END_MESSAGE_MAP()

CD3DTexturePropertyPage::CD3DTexturePropertyPage() : CD3DObjectPage(IDD) {}

// Binds the page to a legacy object and drops any GL mesh, so at most one of legacyMesh and glMesh
// is set. The other methods choose their branch by testing these pointers.
void CD3DTexturePropertyPage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    // The cast is valid only after the kind check. Null or another kind leaves legacyMesh null,
    // and then UpdateFromObject and ApplyToObject return without doing anything.
    legacyMesh = object && IsD3DMeshKind(object->GetKind()) ? static_cast<D3DMesh*>(object) : nullptr;
    glMesh = nullptr;
    // The members still hold the previous object's values. Clearing loaded makes ApplyToObject
    // refuse until UpdateFromObject has read the new object, so the old settings can't be written
    // into it.
    loaded = false;
}

// The GL counterpart: AsMesh takes the place of the kind check, and legacyMesh is cleared in turn.
void CD3DTexturePropertyPage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    glMesh = object ? object->AsMesh() : nullptr;
    legacyMesh = nullptr;
    loaded = false;
}

// Runs for both kinds of mesh, so the hidden boxes are exchanged too. Their members go no further:
// WriteLegacy ignores m_textureScale and WriteGL ignores m_wrapOrigin.
void CD3DTexturePropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Control(dx, kTransparencyColor, m_transparency);
    DDX_Check(dx, kApplyTexture, m_applyTexture);
    DDX_Text(dx, kFileName, m_fileName);
    // Gives 0 for Flat, 1 for Cylinder, 2 for Sphere and 3 for Chrome.
    DDX_Radio(dx, kFlatRadio, m_wrapStyle);
    const int wrapOrigin[3] = {kWrapOriginX, kWrapOriginY, kWrapOriginZ};
    const int yWrap[3] = {kYWrapX, kYWrapY, kYWrapZ};
    const int zWrap[3] = {kZWrapX, kZWrapY, kZWrapZ};
    for (int i = 0; i < 3; ++i)
        DDX_Text(dx, wrapOrigin[i], m_wrapOrigin[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text(dx, yWrap[i], m_yWrap[i]);
    for (int i = 0; i < 3; ++i)
        DDX_Text(dx, zWrap[i], m_zWrap[i]);
    DDX_Text(dx, kTextureOriginX, m_textureOrigin[0]);
    DDX_Text(dx, kTextureOriginY, m_textureOrigin[1]);
    DDX_Text(dx, kTextureScale, m_textureScale);
    DDX_Check(dx, kApplyTransparency, m_applyTransparency);
}

BOOL CD3DTexturePropertyPage::OnInitDialog() {
    CD3DObjectPage::OnInitDialog();
    // A page without a GL mesh, including one with no mesh at all, takes the else branch and keeps
    // the wrap origin boxes.
    if (glMesh)
        for (int id : {kWrapOriginGroup, kWrapOriginXLabel, kWrapOriginYLabel, kWrapOriginZLabel, kWrapOriginX,
                       kWrapOriginY, kWrapOriginZ})
            ShowControl(id, false);
    else
        for (int id : {kTextureScalingGroup, kScaleLabel, kTextureScale})
            ShowControl(id, false);
    // Comes after the base call because the controls must exist before they can be filled. A read
    // made before the window existed reached only the members.
    UpdateFromObject();
    return TRUE;
}

// Runs inside the ReadObject callback and fills members only; UpdateFromObject updates the
// controls after that call has returned.
void CD3DTexturePropertyPage::ReadLegacy() {
    m_applyTexture = legacyMesh->ApplyTexture;
    m_fileName = legacyMesh->TextureFileName.Text();
    // The same conversion is applied to the page's number before it is stored, in WriteLegacy and
    // in WriteGL.
    m_wrapStyle = D3DMesh::StoredWrapStyle(legacyMesh->TextureWrapStyle);
    ReadLegacyVector(legacyMesh->TextureWrapOrigin, m_wrapOrigin);
    ReadLegacyVector(legacyMesh->TextureYAxisWrap, m_yWrap);
    ReadLegacyVector(legacyMesh->TextureZAxisWrap, m_zWrap);
    m_textureOrigin[0] = legacyMesh->TextureXOrigin->GetValue();
    m_textureOrigin[1] = legacyMesh->TextureYOrigin->GetValue();
    m_applyTransparency = legacyMesh->TextureHasTransparentColor;
    float color[3];
    legacyMesh->TextureTransparentColor.GetValues(color);
    m_transparency.m_color = ButtonColorOfComponents(color[0], color[1], color[2]);
}

// Leaves m_wrapOrigin alone and fills m_textureScale instead, matching the group that OnInitDialog
// keeps visible for a GL mesh.
void CD3DTexturePropertyPage::ReadGL() {
    m_applyTexture = glMesh->Textured;
    m_fileName = glMesh->TextureFile.Text();
    m_wrapStyle = D3DMesh::StoredWrapStyle(glMesh->WrapStyle);
    ReadGLVector(glMesh->GetYWrap(), m_yWrap);
    ReadGLVector(glMesh->GetZWrap(), m_zWrap);
    // The origin and scale objects can be null. The page then shows origin 0 and scale 1, and
    // WriteGLValue doesn't store these numbers, as it has no object to put them in.
    m_textureOrigin[0] = glMesh->GetXOrigin() ? glMesh->GetXOrigin()->GetValue() : 0.0;
    m_textureOrigin[1] = glMesh->GetYOrigin() ? glMesh->GetYOrigin()->GetValue() : 0.0;
    m_textureScale = glMesh->GetTextureScale() ? glMesh->GetTextureScale()->GetValue() : 1.0;
    m_applyTransparency = glMesh->HasTransparency;
    const GLVector& color = glMesh->GetTransparency();
    m_transparency.m_color = ButtonColorOfComponents(color.GetX(), color.GetY(), color.GetZ());
}

void CD3DTexturePropertyPage::UpdateFromObject() {
    if ((!legacyMesh && !glMesh) || !objectSheet) return;
    // A GL mesh is read while the render threads are held.
    loaded = objectSheet->ReadObject(SheetLock::kSimulation, [this] {
        if (legacyMesh)
            ReadLegacy();
        else if (glMesh)
            ReadGL();
    });
    // A failed read leaves loaded false, which also blocks ApplyToObject. Without a window the
    // members are filled and loaded is true, but there are no controls to update yet.
    if (!loaded || !GetSafeHwnd()) return;
    // UpdateData only attaches the swatch and carries no colour, so a new m_color needs this
    // repaint to show.
    if (m_transparency.GetSafeHwnd()) m_transparency.Invalidate(TRUE);
    UpdateData(FALSE);
}

// Copies the members into the mesh where they differ. Any difference sets changed, which is not
// cleared here, so the caller must start it at false.
void CD3DTexturePropertyPage::WriteLegacy(bool& changed, bool& bothOff) {
    D3DMesh& mesh = *legacyMesh;
    // Saved before the assignment below, because bothOff needs the state from before the write.
    const int oldApply = mesh.ApplyTexture;
    if (m_applyTexture != mesh.ApplyTexture) {
        mesh.ApplyTexture = m_applyTexture;
        changed = true;
    }
    // The call stands to the left of ||, so it runs in any case. Written as changed ||
    // WriteFileName(...), an earlier change would short-circuit it and the new file name would be
    // lost. The similar lines below depend on the same order.
    changed = WriteFileName(mesh.TextureFileName, m_fileName) || changed;
    const int style = D3DMesh::StoredWrapStyle(m_wrapStyle);
    if (style != mesh.TextureWrapStyle) {
        mesh.TextureWrapStyle = style;
        changed = true;
    }
    changed = WriteLegacyVector(mesh.TextureWrapOrigin, m_wrapOrigin) || changed;
    changed = WriteLegacyVector(mesh.TextureYAxisWrap, m_yWrap) || changed;
    changed = WriteLegacyVector(mesh.TextureZAxisWrap, m_zWrap) || changed;
    changed = WriteLegacyValue(*mesh.TextureXOrigin, m_textureOrigin[0]) || changed;
    changed = WriteLegacyValue(*mesh.TextureYOrigin, m_textureOrigin[1]) || changed;
    if (m_applyTransparency != mesh.TextureHasTransparentColor) {
        mesh.TextureHasTransparentColor = m_applyTransparency;
        changed = true;
    }
    // Components 0, 1 and 2 must match the order in which ReadLegacy hands them to
    // ButtonColorOfComponents.
    const COLORREF color = m_transparency.m_color;
    const double components[3] = {ComponentOfButtonColor(color, 0), ComponentOfButtonColor(color, 1),
                                  ComponentOfButtonColor(color, 2)};
    changed = WriteLegacyVector(mesh.TextureTransparentColor, components) || changed;
    // Going from 1 to 0 gives false, so the redraw that takes the texture away still happens. A
    // new file name with 0 before and after is stored, but gives true and no redraw.
    bothOff = oldApply == 0 && mesh.ApplyTexture == 0;
}

// Follows WriteLegacy, but compares in double precision and writes the texture scale where the
// legacy mesh has its wrap origin. The vectors are changed in place, through what the mesh's
// getters return.
void CD3DTexturePropertyPage::WriteGL(bool& changed, bool& bothOff) {
    GLMesh& mesh = *glMesh;
    const int oldTextured = mesh.Textured;
    if (m_applyTexture != mesh.Textured) {
        mesh.Textured = m_applyTexture;
        changed = true;
    }
    changed = WriteFileName(mesh.TextureFile, m_fileName) || changed;
    const int style = D3DMesh::StoredWrapStyle(m_wrapStyle);
    if (style != mesh.WrapStyle) {
        mesh.WrapStyle = style;
        changed = true;
    }
    changed = WriteGLVector(mesh.GetYWrap(), m_yWrap) || changed;
    changed = WriteGLVector(mesh.GetZWrap(), m_zWrap) || changed;
    changed = WriteGLValue(mesh.GetXOrigin(), m_textureOrigin[0]) || changed;
    changed = WriteGLValue(mesh.GetYOrigin(), m_textureOrigin[1]) || changed;
    changed = WriteGLValue(mesh.GetTextureScale(), m_textureScale) || changed;
    if (m_applyTransparency != mesh.HasTransparency) {
        mesh.HasTransparency = m_applyTransparency;
        changed = true;
    }
    const COLORREF color = m_transparency.m_color;
    const double components[3] = {ComponentOfButtonColor(color, 0), ComponentOfButtonColor(color, 1),
                                  ComponentOfButtonColor(color, 2)};
    changed = WriteGLVector(mesh.GetTransparency(), components) || changed;
    bothOff = oldTextured == 0 && mesh.Textured == 0;
}

// Returns 1 once the values have been written, even if none differed. Returns 0 when there is no
// loaded mesh, a control holds invalid input or the sheet does not carry out the write. A nonzero
// notify asks for ApplyChanges after a change.
int CD3DTexturePropertyPage::ApplyToObject(int notify) {
    if ((!legacyMesh && !glMesh) || !objectSheet || !loaded) return 0;
    // Checked before WriteObject is called, so invalid input leaves the mesh untouched. A page
    // whose window doesn't exist skips this and writes the members as they are.
    if (GetSafeHwnd() && !UpdateData(TRUE)) return 0;
    // Filled in by the callback through its reference captures and used after WriteObject returns.
    bool changed = false, bothOff = false;
    // The run and the render threads read the mesh: written only while no
    // run is busy, with the render threads held.
    const bool written = objectSheet->WriteObject(SheetLock::kWhenIdle, [&] {
        if (legacyMesh)
            WriteLegacy(changed, bothOff);
        else
            WriteGL(changed, bothOff);
        // The loaded images go before the sheet redraws the mesh.
        if (glMesh && !bothOff && notify && changed) glMesh->ReleaseGLResources();
    });
    // The page keeps the typed values, so they can be applied by a later call.
    if (!written) return 0;
    // No texture was in use before or after, so the sheet is not asked to redraw.
    if (bothOff) return 1;
    if (notify && changed) objectSheet->ApplyChanges();
    return 1;
}

void CD3DTexturePropertyPage::OnChooseTransparency() {
    // A cancelled chooser keeps the colour; the write runs all the same.
    m_transparency.PickColor();
    // Reads the other controls as well, so numbers typed but not yet applied are stored together
    // with the colour.
    ApplyToObject(1);
}

void CD3DTexturePropertyPage::OnBrowse() {
    MyString experiment;
    // experiment stays empty when no callback is installed or the page has no model; the chooser
    // is opened either way.
    if (auto folder = GetSceneDialogModelCalls().experimentDirectory)
        if (model) folder(model, experiment);
    MyString name(m_fileName.GetString());
    if (!ChooseSceneBackgroundImage(this, experiment, OFN_HIDEREADONLY, name)) return;
    m_fileName = name.Text();
    // Choosing an image also ticks Apply Texture, so the new file takes effect. An empty name
    // leaves the tick as it was.
    if (!m_fileName.IsEmpty()) m_applyTexture = 1;
    // Must come before ApplyToObject, which reads the controls back: otherwise the old name in the
    // box would replace the chosen one.
    UpdateData(FALSE);
    ApplyToObject(1);
}

void CD3DTexturePropertyPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationTexture.htm", 2);
}

// Passing 0 stores the values without calling ApplyChanges from here. The base class runs after
// the write.
BOOL CD3DTexturePropertyPage::OnApply() {
    ApplyToObject(0);
    return CD3DObjectPage::OnApply();
}

// As in OnApply, the values go to the mesh before the base class handles the closing.
void CD3DTexturePropertyPage::OnOK() {
    ApplyToObject(0);
    CD3DObjectPage::OnOK();
}
