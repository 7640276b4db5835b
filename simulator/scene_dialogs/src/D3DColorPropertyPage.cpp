// The colour page of the object property sheet.

#include "scene_dialogs/D3DColorPropertyPage.h"

#include <algorithm>
#include <cstdint>

#include "scene/ColorBytes.h"
#include "app/HelpTopics.h"
#include "base/SimulatorLanguage.h"
#include "legacy_scene/D3DMesh.h"
#include "legacy_scene/D3DSquare.h"
#include "legacy_scene/D3DValue.h"
#include "legacy_scene/D3DVector.h"
#include "platform/ctrlconst.h"
#include "platform/dlgres.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "scene/GLBasicObject.h"
#include "scene/GLColorValue.h"
#include "scene/GLMesh.h"
#include "scene/GLPlot.h"
#include "scene/GLValue.h"
#include "scene/GLVector.h"
#include "scene_dialogs/D3DObjectPropertySheet.h"
#include "scene_dialogs/ValueGroups.h"

namespace {

using ColorPage = CD3DColorPropertyPage;

constexpr DWORD kColorPageRadioFirst = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kColorPageRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kColorPageEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kColorPagePush = BS_PUSHBUTTON | WS_TABSTOP;

// One component's group at the given top: the two radios, the name and value
// boxes, the multiplier and offset boxes and the chooser button.
#define COLOR_PAGE_COMPONENT(group, caption, top, variable, value, name, choose, number, multiplier, offset) \
    {group, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, top, 240, 48, caption},                                       \
        {variable, L"", WC_BUTTON, kColorPageRadioFirst, 0, 12, top + 13, 48, 10, L"Variable :"},            \
        {name, L"", WC_EDIT, kColorPageEdit, 0, 62, top + 11, 104, 12, L""},                                 \
        {choose, L"", WC_BUTTON, kColorPagePush, 0, 172, top + 10, 66, 14, L"Choose Variable"},              \
        {value, L"", WC_BUTTON, kColorPageRadio, 0, 12, top + 31, 48, 10, L"Value :"},                       \
        {number, L"", WC_EDIT, kColorPageEdit, 0, 62, top + 29, 50, 12, L""},                                \
        {0xFFFF, L"", WC_STATIC, SS_CENTER, 0, 114, top + 31, 8, 8, L"x"},                                   \
        {multiplier, L"", WC_EDIT, kColorPageEdit, 0, 124, top + 29, 50, 12, L""},                           \
        {0xFFFF, L"", WC_STATIC, SS_CENTER, 0, 176, top + 31, 8, 8, L"+"}, {                                 \
        offset, L"", WC_EDIT, kColorPageEdit, 0, 186, top + 29, 52, 12, L""                                  \
    }

// The component groups are 48 units high and start at 4, 56 and 108. The labels "x" and "+" share
// the id 0xFFFF, so ShowColorType has to find them by their position.
const platform::DialogItemTemplate kColorPageItems[] = {
    COLOR_PAGE_COMPONENT(ColorPage::kRedGroup, L"Red", 4, ColorPage::kRedVariableRadio,
                         ColorPage::kRedValueRadio, ColorPage::kRedName, ColorPage::kRedChoose,
                         ColorPage::kRedValue, ColorPage::kRedMultiplier, ColorPage::kRedOffset),
    COLOR_PAGE_COMPONENT(ColorPage::kGreenGroup, L"Green", 56, ColorPage::kGreenVariableRadio,
                         ColorPage::kGreenValueRadio, ColorPage::kGreenName, ColorPage::kGreenChoose,
                         ColorPage::kGreenValue, ColorPage::kGreenMultiplier, ColorPage::kGreenOffset),
    COLOR_PAGE_COMPONENT(ColorPage::kBlueGroup, L"Blue", 108, ColorPage::kBlueVariableRadio,
                         ColorPage::kBlueValueRadio, ColorPage::kBlueName, ColorPage::kBlueChoose,
                         ColorPage::kBlueValue, ColorPage::kBlueMultiplier, ColorPage::kBlueOffset),
    // The map controls lie over the Blue group; the page moves them up in
    // place of the Green group.
    {ColorPage::kMapGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 5, 108, 240, 48, L"Color Map"},
    {ColorPage::kMapLabel, L"", WC_STATIC, SS_LEFT, 0, 12, 122, 24, 8, L"Map :"},
    {ColorPage::kMapList, L"", WC_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 0, 40, 120, 100, 90, L""},
    {ColorPage::kMapPreview, L"", WC_BUTTON, BS_OWNERDRAW, 0, 12, 138, 226, 12, L""},
    {ColorPage::kRangeGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 252, 4, 80, 38, L"Color Value Range"},
    {ColorPage::kRange01Radio, L"", WC_BUTTON, kColorPageRadioFirst, 0, 260, 15, 60, 10, L"[0...1]"},
    {ColorPage::kRange255Radio, L"", WC_BUTTON, kColorPageRadio, 0, 260, 28, 60, 10, L"[0...255]"},
    {ColorPage::kColorTypeGroup, L"", WC_BUTTON, BS_GROUPBOX, 0, 252, 46, 80, 38, L"ColorType"},
    {ColorPage::kMapTypeRadio, L"", WC_BUTTON, kColorPageRadioFirst, 0, 260, 57, 60, 10, L"Map"},
    {ColorPage::kUserTypeRadio, L"", WC_BUTTON, kColorPageRadio, 0, 260, 70, 60, 10, L"User"},
    {ColorPage::kPreview, L"", WC_BUTTON, BS_OWNERDRAW, 0, 252, 92, 80, 28, L""},
    {ColorPage::kStaticColorButton, L"", WC_BUTTON, kColorPagePush, 0, 252, 124, 80, 14,
     L"&Choose Static Color"},
    {ColorPage::kHelpButton, L"", WC_BUTTON, kColorPagePush, 0, 282, 186, 50, 14, L"Help"},
};
#undef COLOR_PAGE_COMPONENT

const platform::DialogTemplate kColorPageTemplate = {ColorPage::IDD,
                                                     L"IDD_COLOR_PAGE",
                                                     WS_CHILD | WS_CAPTION,
                                                     0,
                                                     0,
                                                     0,
                                                     337,
                                                     205,
                                                     L"Color",
                                                     8,
                                                     L"MS Sans Serif",
                                                     PLATFORM_ITEMS(kColorPageItems)};
const platform::ResourceEntry kColorPageResources[] = {PLATFORM_DIALOG(kColorPageTemplate)};
PLATFORM_MODULE_RESOURCES(kColorPageResources);

// The fields must keep this order, as the table below fills them by position.
struct ColorComponentIds {
    int group, variable, value, name, choose, number, multiplier, offset;
};
// Row 0 is red, 1 green and 2 blue. The same index is used for m_kind, m_name, m_value,
// m_multiplier and m_offset, and LegacyComponent and GLComponent follow it.
const ColorComponentIds kColorComponents[3] = {
    {ColorPage::kRedGroup, ColorPage::kRedVariableRadio, ColorPage::kRedValueRadio, ColorPage::kRedName,
     ColorPage::kRedChoose, ColorPage::kRedValue, ColorPage::kRedMultiplier, ColorPage::kRedOffset},
    {ColorPage::kGreenGroup, ColorPage::kGreenVariableRadio, ColorPage::kGreenValueRadio,
     ColorPage::kGreenName, ColorPage::kGreenChoose, ColorPage::kGreenValue, ColorPage::kGreenMultiplier,
     ColorPage::kGreenOffset},
    {ColorPage::kBlueGroup, ColorPage::kBlueVariableRadio, ColorPage::kBlueValueRadio, ColorPage::kBlueName,
     ColorPage::kBlueChoose, ColorPage::kBlueValue, ColorPage::kBlueMultiplier, ColorPage::kBlueOffset},
};

// The object kinds whose colour a group page sets: the geometry file and the
// shapes 3 to 13 (not frames, geometry-file sub-objects, cameras, lights).
bool IsGroupColorKind(int kind) {
    // The mask 0x3ffa has bits 1 and 3 to 13 set. Kind 3 shifts it to 0x7ff, whose lowest bit is
    // 1, while kind 2 gives 0xffe and is turned down. The range test comes first because a shift
    // by a negative count is undefined.
    return kind >= 0 && kind < 16 && ((0x3ffa >> kind) & 1) != 0;
}

// Walks the tree depth first and adds a parent before its children. Children are visited even when
// the parent's own kind is left out, so a frame does not hide the meshes below it. The order
// matters to SetGroupObject, which takes the first mesh found as its model.
void CollectColorMeshes(D3DBasicObject* object, MyArray<D3DMesh*>& meshes) {
    if (!object) return;
    if (IsGroupColorKind(object->GetKind())) meshes.Add(static_cast<D3DMesh*>(object));
    for (int i = 0; i < object->GetChildCount(); ++i)
        CollectColorMeshes(object->GetChild(i), meshes);
}

// With colorItself false the target keeps its colour, range, multipliers and offsets, and just the
// map flag and map type are taken over. The range goes with the colour because the same number
// means different things in [0...1] and [0...255].
void CopyMeshColor(D3DMesh* to, const D3DMesh* from, bool colorItself) {
    if (colorItself) {
        to->MeshColor.CopyFrom(from->MeshColor);
        to->Direct3DColorRange = from->Direct3DColorRange;
        to->MeshColorMultipliers.CopyFrom(from->MeshColorMultipliers);
        to->MeshColorOffsets.CopyFrom(from->MeshColorOffsets);
    }
    to->UseColorMap = from->UseColorMap;
    to->ColorMap.SetType(from->ColorMap.GetType());
}

// Red is held in X, green in Y and blue in Z; an index other than 0 or 1 gives Z.
D3DValue* LegacyComponent(const D3DVector* vector, int i) {
    return i == 0 ? vector->GetX() : i == 1 ? vector->GetY() : vector->GetZ();
}
GLValue* GLComponent(const GLColorValue* color, int i) {
    return i == 0 ? color->GetRed() : i == 1 ? color->GetGreen() : color->GetBlue();
}
double GLVectorComponent(const GLVector* vector, int i) {
    return i == 0 ? vector->GetX() : i == 1 ? vector->GetY() : vector->GetZ();
}

} // namespace

// The boxes act when they receive the focus, not while text is typed. The two range radios have
// handlers of their own because the numbers must be converted, not just stored.
BEGIN_MESSAGE_MAP(CD3DColorPropertyPage, CD3DObjectPage)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kRedName, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kRedValue, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kGreenName, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kGreenValue, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kBlueName, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kBlueValue, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kRedMultiplier, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kGreenMultiplier, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kBlueMultiplier, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kRedOffset, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kGreenOffset, &CD3DColorPropertyPage::OnEdited)
ON_EN_SETFOCUS(CD3DColorPropertyPage::kBlueOffset, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kRedVariableRadio, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kRedValueRadio, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kGreenVariableRadio, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kGreenValueRadio, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kBlueVariableRadio, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kBlueValueRadio, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kMapTypeRadio, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kUserTypeRadio, &CD3DColorPropertyPage::OnEdited)
ON_CBN_SELCHANGE(CD3DColorPropertyPage::kMapList, &CD3DColorPropertyPage::OnEdited)
ON_BN_CLICKED(CD3DColorPropertyPage::kRange01Radio, &CD3DColorPropertyPage::OnRange01)
ON_BN_CLICKED(CD3DColorPropertyPage::kRange255Radio, &CD3DColorPropertyPage::OnRange255)
ON_BN_CLICKED(CD3DColorPropertyPage::kStaticColorButton, &CD3DColorPropertyPage::OnStaticColor)
ON_BN_CLICKED(CD3DColorPropertyPage::kRedChoose, &CD3DColorPropertyPage::OnChooseRed)
ON_BN_CLICKED(CD3DColorPropertyPage::kGreenChoose, &CD3DColorPropertyPage::OnChooseGreen)
ON_BN_CLICKED(CD3DColorPropertyPage::kBlueChoose, &CD3DColorPropertyPage::OnChooseBlue)
ON_BN_CLICKED(CD3DColorPropertyPage::kHelpButton, &CD3DColorPropertyPage::OnHelp)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CD3DColorPropertyPage::CD3DColorPropertyPage(const wchar_t* text) : CD3DObjectPage(IDD) {
    if (text) SetTitle(text);
}

CD3DColorPropertyPage::~CD3DColorPropertyPage() {
    // The page owns the carrier made by SetGroupObject, but not a mesh bound by SetObject.
    // ReleaseTarget clears the flag, so a carrier already dropped is not deleted twice.
    if (ownsCarrier) delete legacyMesh;
}

void CD3DColorPropertyPage::SetTitle(const wchar_t* text) {
    title = text ? text : L"";
    m_strCaption = title.c_str();
    // pszTitle keeps a pointer and not a copy, so the text has to live in the member title, and
    // the pointer is set again whenever this method changes that member.
    m_psp.pszTitle = title.c_str();
    m_psp.dwFlags |= PSP_USETITLE;
}

void CD3DColorPropertyPage::BindLegacyMesh(D3DMesh* mesh) {
    legacyMesh = mesh;
    // These pointers lead into the mesh itself, so writes through them go straight to it, and they
    // are valid only as long as the mesh exists.
    legacyColor = &mesh->MeshColor;
    legacyRange = &mesh->Direct3DColorRange;
    legacyMultipliers = &mesh->MeshColorMultipliers;
    legacyOffsets = &mesh->MeshColorOffsets;
    m_colorType = mesh->UseColorMap ? kMapType : kUserType;
}

void CD3DColorPropertyPage::SetObject(D3DBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    // An object that is no mesh sets the context but no colour target; a light's colour comes in
    // through SetLightColor.
    if (object && IsD3DMeshKind(object->GetKind())) BindLegacyMesh(static_cast<D3DMesh*>(object));
}

void CD3DColorPropertyPage::SetObject(GLBasicObject* object, Model* of, CD3DObjectPropertySheet* sheet) {
    CD3DObjectPage::SetObject(object, of, sheet);
    GLMesh* mesh = object ? object->AsMesh() : nullptr;
    if (!mesh) return;
    glMesh = mesh;
    glColor = &mesh->GetColorValue();
    glRange = &mesh->ColorRange01;
    glMultipliers = &mesh->GetColorMultipliers();
    glOffsets = &mesh->GetColorOffsets();
    m_colorType = mesh->UseColorMap ? kMapType : kUserType;
}

// A light has a colour but no mesh, so legacyMesh is not set here and there is no colour map to
// edit. Range, multipliers and offsets may be null; ReadComponents and WriteComponents test for
// that.
void CD3DColorPropertyPage::SetLightColor(D3DVector* color, int* range, D3DVector* multipliers,
                                          D3DVector* offsets, Model* of, CD3DObjectPropertySheet* sheet) {
    BindContext(of, sheet);
    legacyColor = color;
    legacyRange = range;
    legacyMultipliers = multipliers;
    legacyOffsets = offsets;
}

void CD3DColorPropertyPage::SetLightColor(GLColorValue* color, int* range, GLVector* multipliers,
                                          GLVector* offsets, Model* of, CD3DObjectPropertySheet* sheet) {
    BindContext(of, sheet);
    glColor = color;
    glRange = range;
    glMultipliers = multipliers;
    glOffsets = offsets;
}

void CD3DColorPropertyPage::CollectGroupMeshes(MyArray<D3DMesh*>& meshes) const {
    CollectColorMeshes(groupRoot, meshes);
}

void CD3DColorPropertyPage::SetGroupObject(D3DBasicObject* root, Model* of, CD3DObjectPropertySheet* sheet) {
    // An earlier carrier is dropped before BindContext, while objectSheet is still the sheet that
    // the old carrier was bound with.
    ReleaseTarget();
    BindContext(of, sheet);
    if (!root) return;
    auto bind = [&] {
        // The page edits this square in place of the group's meshes; ApplyGroupColor copies its
        // colour to them on OK. The page owns it until ReleaseTarget.
        auto* carrier = new D3DSquare(root->GetScene(), nullptr);
        BindLegacyMesh(carrier);
        groupRoot = root;
        ownsCarrier = true;
        MyArray<D3DMesh*> meshes;
        CollectGroupMeshes(meshes);
        // The carrier starts with the colour of the first mesh found. BindLegacyMesh read the map
        // flag before that copy, so m_colorType is set again. A group without meshes keeps the
        // colour the square was made with.
        if (meshes.GetCount() > 0) {
            CopyMeshColor(carrier, meshes[0], true);
            m_colorType = carrier->UseColorMap ? kMapType : kUserType;
        }
    };
    if (!sheet || !sheet->ReadObject(SheetLock::kSimulation, bind)) bind();
}

void CD3DColorPropertyPage::ReleaseTarget() {
    // OnOK and OnDestroy both come here. The first call clears ownsCarrier and the pointers, so a
    // second one finds nothing to delete.
    if (ownsCarrier) {
        D3DMesh* carrier = legacyMesh;
        auto drop = [carrier] { delete carrier; };
        if (!objectSheet || !objectSheet->ReadObject(SheetLock::kSimulation, drop)) drop();
        ownsCarrier = false;
    }
    legacyColor = legacyMultipliers = legacyOffsets = nullptr;
    legacyRange = nullptr;
    glColor = nullptr;
    glMultipliers = glOffsets = nullptr;
    glRange = nullptr;
    legacyMesh = nullptr;
    glMesh = nullptr;
    groupRoot = nullptr;
}

void CD3DColorPropertyPage::ClearGroup() {
    ReleaseTarget();
}

// Nothing is checked here beyond the exchange itself, so a multiplier or offset may be negative
// and a number may lie outside the chosen range.
void CD3DColorPropertyPage::DoDataExchange(CDataExchange* dx) {
    CD3DObjectPage::DoDataExchange(dx);
    DDX_Control(dx, kPreview, m_preview);
    DDX_Control(dx, kMapPreview, m_mapPreview);
    DDX_Control(dx, kMapList, m_mapList);
    for (int i = 0; i < 3; ++i) {
        const ColorComponentIds& ids = kColorComponents[i];
        DDX_Radio(dx, ids.variable, m_kind[i]);
        DDX_Text(dx, ids.name, m_name[i]);
        DDX_Text(dx, ids.number, m_value[i]);
        DDX_Text(dx, ids.multiplier, m_multiplier[i]);
        DDX_Text(dx, ids.offset, m_offset[i]);
    }
    DDX_Radio(dx, kRange01Radio, m_range);
    DDX_Radio(dx, kMapTypeRadio, m_colorType);
}

void CD3DColorPropertyPage::FillMapList() {
    mapTypes.RemoveAll();
    const GLColorMap* map = legacyMesh ? &legacyMesh->ColorMap : glMesh ? &glMesh->GetColorMap() : nullptr;
    if (!map) return;
    MyArray<MyString*> names;
    MyArray<GLColorMapType> types;
    mapSelection = map->FillChoiceList(names, types);
    for (int i = 0; i < names.GetCount(); ++i) {
        const int item = m_mapList.AddString(names[i]->GetString() ? names[i]->GetString() : L"");
        // The list has no CBS_SORT style, so an item's index equals its place in mapTypes;
        // WriteComponents relies on that when it looks up the selected type.
        m_mapList.SetItemData(item, static_cast<DWORD_PTR>(types[i]));
        mapTypes.Add(types[i]);
        // The name strings filled in by FillChoiceList are freed here, once the combo box has its
        // own copy.
        delete names[i];
    }
    m_mapList.SetCurSel(mapSelection);
}

BOOL CD3DColorPropertyPage::OnInitDialog() {
    // Has to run first: in MFC the base method makes the first exchange, which attaches m_mapList,
    // and FillMapList needs that control.
    CD3DObjectPage::OnInitDialog();
    FillMapList();
    // The map controls take the place of the Green group.
    CWnd* mapGroup = GetDlgItem(kMapGroup);
    CWnd* greenGroup = GetDlgItem(kGreenGroup);
    if (mapGroup && greenGroup) {
        CRect mapRect, greenRect;
        mapGroup->GetWindowRect(&mapRect);
        greenGroup->GetWindowRect(&greenRect);
        // The distance is measured from the windows in pixels, because the template is in dialog
        // units, whose size follows the font. The groups stand at 108 and 56, so the move is 52
        // units up.
        const int shift = mapRect.top - greenRect.top;
        for (int id : {kMapGroup, kMapPreview, kMapLabel, kMapList}) {
            CWnd* control = GetDlgItem(id);
            if (!control) continue;
            CRect rect;
            control->GetWindowRect(&rect);
            // GetWindowRect returns screen coordinates, but SetWindowPos places a child relative
            // to its parent's client area.
            ScreenToClient(&rect);
            control->SetWindowPos(nullptr, rect.left, rect.top - shift, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    UpdateFromObject();
    return TRUE;
}

// Runs inside the sheet's read, so it just fills members; the controls follow in UpdateFromObject
// after the read has returned.
void CD3DColorPropertyPage::ReadComponents() {
    for (int i = 0; i < 3; ++i) {
        bool bound = false;
        double number = 0;
        MyString name;
        if (legacyColor) {
            const D3DValue* value = LegacyComponent(legacyColor, i);
            bound = value && value->IsVariable();
            if (bound) value->GetVariableName(name);
            number = value ? value->GetValue() : 0.0;
        } else {
            GLValue* value = GLComponent(glColor, i);
            bound = value && (value->IsVariable() || value->IsLiveVariable());
            if (bound) BoundValueName(value, name);
            number = value ? value->GetValue() : 0.0;
        }
        m_kind[i] = bound ? kVariable : kValue;
        m_name[i] = bound && name.GetString() ? name.GetString() : L"";
        // The number is kept for a bound component as well: the preview uses it, and
        // WriteComponents passes it on with the variable's name.
        m_value[i] = number;
        m_multiplier[i] = 1.0;
        m_offset[i] = 0.0;
        // A constant ignores stored multipliers and offsets. It shows 1 and 0, and the next
        // WriteComponents stores what the members then hold.
        if (!bound) continue;
        if (legacyColor) {
            const D3DValue* multiplier = legacyMultipliers ? LegacyComponent(legacyMultipliers, i) : nullptr;
            const D3DValue* offset = legacyOffsets ? LegacyComponent(legacyOffsets, i) : nullptr;
            m_multiplier[i] = multiplier ? multiplier->GetValue() : 1.0;
            m_offset[i] = offset ? offset->GetValue() : 0.0;
        } else {
            m_multiplier[i] = glMultipliers ? GLVectorComponent(glMultipliers, i) : 1.0;
            m_offset[i] = glOffsets ? GLVectorComponent(glOffsets, i) : 0.0;
        }
    }
    // The preview: bound components scaled and shifted, [0,1] numbers as
    // bytes.
    double shown[3];
    // For example, a variable at 0.5 with multiplier 2 and offset -0.25 shows 0.75, and in the
    // [0...1] range that becomes 191.25. A missing range pointer counts as [0...255].
    for (int i = 0; i < 3; ++i)
        shown[i] = m_kind[i] == kVariable ? m_value[i] * m_multiplier[i] + m_offset[i] : m_value[i];
    const int* range = legacyColor ? legacyRange : glRange;
    const bool unit = range && *range;
    if (unit)
        for (double& value : shown)
            value *= 255;
    m_range = unit ? kRange01 : kRange255;
    if (legacyMesh) m_colorType = legacyMesh->UseColorMap ? kMapType : kUserType;
    if (glMesh) m_colorType = glMesh->UseColorMap ? kMapType : kUserType;
    const GLColorMap* map = legacyMesh ? &legacyMesh->ColorMap : glMesh ? &glMesh->GetColorMap() : nullptr;
    // COLORREF has red in the low byte: bytes of 255, 128 and 0 give 0x0080FF.
    if (m_colorType == kUserType)
        m_preview.m_color =
            static_cast<COLORREF>(SceneColorByte(shown[0]) | SceneColorByte(shown[1]) << 8 | SceneColorByte(shown[2]) << 16);
    else if (map && shown[0] > -2147483648.0 && shown[0] < 2147483648.0)
        m_preview.m_color = static_cast<COLORREF>(map->GetColor(static_cast<int>(shown[0])));
    // The map preview is drawn once the locks went.
    hasMapTable = map != nullptr;
    // The table is copied so that the map preview can be drawn later without reaching into the
    // mesh, which may have changed by then.
    if (map) std::copy(map->GetColorTable(), map->GetColorTable() + GLColorMap::kEntries, mapTable);
}

void CD3DColorPropertyPage::ShowComponentControls() {
    if (!GetSafeHwnd()) return;
    for (int i = 0; i < 3; ++i) {
        const ColorComponentIds& ids = kColorComponents[i];
        const bool variable = m_kind[i] == kVariable;
        // A variable needs its name, chooser, multiplier and offset, and a constant needs just its
        // number, so one set of boxes is enabled while the other is greyed. Visibility is settled
        // afterwards by ShowColorType.
        for (int id : {ids.name, ids.multiplier, ids.offset, ids.choose})
            EnableControl(id, variable);
        EnableControl(ids.number, m_kind[i] == kValue);
    }
    ShowColorType();
    if (m_preview.GetSafeHwnd()) m_preview.Invalidate(TRUE);
}

void CD3DColorPropertyPage::ShowColorType() {
    const bool user = m_colorType != kMapType;
    // The loop starts at 1 because the red row stays visible with a map: it holds the map index.
    for (int i = 1; i < 3; ++i) {
        const ColorComponentIds& ids = kColorComponents[i];
        for (int id : {ids.group, ids.variable, ids.value, ids.name, ids.choose, ids.number, ids.multiplier,
                       ids.offset})
            ShowControl(id, user);
    }
    ShowControl(kStaticColorButton, user);
    for (int id : {kMapList, kMapPreview, kMapLabel, kMapGroup})
        ShowControl(id, !user);
    // The labels "x" and "+" of the hidden groups follow their boxes.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        // The labels share one id, so GetDlgItem cannot tell them apart and the children are
        // walked instead. The tops decide: the red labels stand at 35, above the green group at
        // 56, and stay; those at 87 and 139 are hidden or shown.
        if (child->GetDlgCtrlID() != 0xFFFF) continue;
        CRect rect, green;
        child->GetWindowRect(&rect);
        if (CWnd* group = GetDlgItem(kGreenGroup)) group->GetWindowRect(&green);
        if (rect.top >= green.top) child->ShowWindow(user ? SW_SHOW : SW_HIDE);
    }
    if (CWnd* red = GetDlgItem(kRedGroup))
        red->SetWindowText(user ? SimulatorMessage(L"Red", L"Red").c_str()
                                : SimulatorMessage(L"MapIndex", L"Map Index").c_str());
}

void CD3DColorPropertyPage::UpdateFromObject() {
    if (!HasColor()) return;
    bool read = false;
    auto take = [&] {
        // The test is repeated inside the callback because the first one ran before the lock was
        // taken. If the target is gone by then, read stays false and the controls are left alone.
        if (!HasColor()) return;
        ReadComponents();
        read = true;
    };
    if (!objectSheet || !objectSheet->ReadObject(SheetLock::kSimulation, take)) return;
    if (!read || !GetSafeHwnd()) return;
    if (hasMapTable && m_mapPreview.GetSafeHwnd()) m_mapPreview.SetColorTable(mapTable);
    UpdateData(FALSE);
    ShowComponentControls();
}

void CD3DColorPropertyPage::WriteComponents() {
    if (legacyColor) {
        for (int i = 0; i < 3; ++i) {
            // A variable can be bound just with a plot manager; without one the component is
            // stored as a constant with its present number. Either way a new value object is made.
            D3DValue* value = m_kind[i] == kVariable && plotManager
                                  ? MakeBoundValue(0, MyString(m_name[i].GetString()),
                                                   static_cast<float>(m_value[i]), plotManager)
                                  : new D3DValue(static_cast<float>(m_value[i]));
            // Red has to be set first: with a colour map the line below then turns green and blue
            // into constants before their values are made.
            if (i == 0) legacyColor->SetX(value);
            if (i == 1) legacyColor->SetY(value);
            if (i == 2) legacyColor->SetZ(value);
            // Only the map index may follow a variable.
            if (i == 0 && legacyMesh && m_colorType == kMapType) m_kind[1] = m_kind[2] = kValue;
        }
        if (legacyMultipliers)
            legacyMultipliers->SetValues(static_cast<float>(m_multiplier[0]),
                                         static_cast<float>(m_multiplier[1]),
                                         static_cast<float>(m_multiplier[2]));
        if (legacyOffsets)
            legacyOffsets->SetValues(static_cast<float>(m_offset[0]), static_cast<float>(m_offset[1]),
                                     static_cast<float>(m_offset[2]));
        if (legacyRange) *legacyRange = m_range == kRange01 ? 1 : 0;
    }
    if (glColor) {
        GLPlot* plot = objectSheet ? objectSheet->GetGLPlot() : nullptr;
        GLSceneWithPlotManager* scene = plot ? plot->GetScene() : nullptr;
        for (int i = 0; i < 3; ++i) {
            GLValue* value = MakeBoundValue(m_kind[i] == kVariable ? 0 : 1, m_name[i].GetString(), m_value[i], scene);
            if (i == 0) glColor->SetRed(value);
            if (i == 1) glColor->SetGreen(value);
            if (i == 2) glColor->SetBlue(value);
            if (i == 0 && glMesh && m_colorType == kMapType) m_kind[1] = m_kind[2] = kValue;
        }
        if (glMultipliers) glMultipliers->Set(m_multiplier[0], m_multiplier[1], m_multiplier[2]);
        if (glOffsets) glOffsets->Set(m_offset[0], m_offset[1], m_offset[2]);
        if (glRange) *glRange = m_range == kRange01 ? 1 : 0;
    }
    // Without a window the choice made by FillMapList counts. GetCurSel gives -1 when nothing is
    // selected, and then the map type stays as it is.
    const int selection = m_mapList.GetSafeHwnd() ? m_mapList.GetCurSel() : mapSelection;
    const bool listed = selection >= 0 && selection < mapTypes.GetCount();
    if (legacyMesh) {
        legacyMesh->UseColorMap = m_colorType == kMapType ? 1 : 0;
        if (m_colorType == kMapType && listed) legacyMesh->ColorMap.SetType(mapTypes[selection]);
        // Comes after the colour, map flag and map type are in place, so that the call works on
        // the new state. A light has no mesh, so its own object is updated instead.
        legacyMesh->UpdateObject();
    } else if (legacyColor && d3dObject) {
        d3dObject->UpdateObject();
    }
    if (glMesh) {
        glMesh->UseColorMap = m_colorType == kMapType ? 1 : 0;
        if (m_colorType == kMapType && listed) glMesh->GetColorMap().SetType(mapTypes[selection]);
        glMesh->ReleaseGLResources();
    } else if (glColor && objectSheet && objectSheet->GetGLObject()) {
        objectSheet->GetGLObject()->ReleaseGLResources();
    }
}

// notify decides whether the sheet hears of the write through ApplyChanges; OnApply and OnOK pass
// 0. readControls is false for callers that have just changed the members and want them written as
// they are, not read back from the boxes as text.
void CD3DColorPropertyPage::ApplyToObject(int notify, bool readControls) {
    if (!HasColor() || !objectSheet) return;
    // A box that holds no number keeps its member; the write goes on.
    if (readControls && GetSafeHwnd()) UpdateData(TRUE);
    if (!objectSheet->WriteObject(SheetLock::kSimulation, [this] {
            if (HasColor()) WriteComponents();
        }))
        return;
    if (notify) objectSheet->ApplyChanges();
}

// The reread shows what the object took, for instance green and blue turned into constants under a
// colour map, and enables the boxes that fit the new choice.
void CD3DColorPropertyPage::OnEdited() {
    ApplyToObject(1);
    UpdateFromObject();
}

void CD3DColorPropertyPage::SwitchRange(int to) {
    // Acts only when the range changes; constants follow, bound components
    // and their multipliers and offsets stay.
    if (m_range == to) return;
    // Picks up pending text before the conversion. This exchange also sets m_range from the
    // radios, so the test above must come before it.
    UpdateData(TRUE);
    m_range = to;
    // A constant of 51 becomes 0.2 for [0...1], and 0.2 goes back to 51.
    for (int i = 0; i < 3; ++i)
        if (m_kind[i] == kValue) m_value[i] = to == kRange01 ? m_value[i] / 255 : m_value[i] * 255;
    UpdateData(FALSE);
    // The controls are not read again, since the text in the boxes may have fewer digits than the
    // members.
    ApplyToObject(1, false);
    UpdateFromObject();
}

void CD3DColorPropertyPage::OnStaticColor() {
    if (!m_preview.PickColor()) return;
    const COLORREF color = m_preview.m_color;
    const int bytes[3] = {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                          static_cast<int>((color >> 16) & 0xFF)};
    // Picks up the range radio, multipliers and offsets as they stand. It has to come before the
    // loop, or the old numbers in the boxes would overwrite the picked colour.
    UpdateData(TRUE);
    for (int i = 0; i < 3; ++i) {
        m_value[i] = m_range == kRange255 ? bytes[i] : static_cast<float>(bytes[i]) / 255.0f;
        // A picked colour is fixed, so a component that followed a variable loses that link.
        m_kind[i] = kValue;
    }
    UpdateData(FALSE);
    ApplyToObject(1, false);
    UpdateFromObject();
}

void CD3DColorPropertyPage::ChooseVariable(int component) {
    // Writes what the page holds before the choice is offered, so pending edits stay even if no
    // variable is chosen. The chooser is handed m_kind and m_name, which then go to the boxes and
    // the object without being read back.
    ApplyToObject(1);
    if (!ChooseVariableForRows(*this, model, component, m_kind, m_name)) return;
    if (GetSafeHwnd()) UpdateData(FALSE);
    ApplyToObject(1, false);
    UpdateFromObject();
}

void CD3DColorPropertyPage::OnHelp() {
    ShowHelpTopic(L"3DAnimationColor.htm", 2);
}

void CD3DColorPropertyPage::ApplyGroupColor() {
    if (!ownsCarrier || !groupRoot || !legacyMesh || !objectSheet) return;
    MyArray<D3DMesh*> meshes;
    bool anyVariable = false;
    objectSheet->ReadObject(SheetLock::kSimulation, [&] {
        CollectGroupMeshes(meshes);
        for (int i = 0; i < meshes.GetCount(); ++i)
            anyVariable = anyVariable || meshes[i]->MeshColor.IsVariable();
    });
    // Asked once per OK, before the first mesh whose colour follows
    // variables; the answer holds for all of them.
    bool keep = false;
    // The question is asked between the read and the write, so neither is held open while the user
    // decides.
    if (anyVariable)
        keep = MessageBox(SimulatorMessage(L"IDS_WISH_TO_KEEP_DYNAMIC_COLORS",
                                           L"Do you wish to keep current dynamic colors for child objects?")
                              .c_str(),
                          SimulatorMessage(L"IDS_VELTRA_QUESTION", L"Veltra Question").c_str(),
                          MB_YESNO | MB_ICONQUESTION) == IDYES;
    const D3DMesh* carrier = legacyMesh;
    objectSheet->WriteObject(SheetLock::kSimulation, [&] {
        for (int i = 0; i < meshes.GetCount(); ++i) {
            D3DMesh* mesh = meshes[i];
            // If the user keeps dynamic colours, a mesh that follows variables gets just the map
            // flag and map type from the carrier; a mesh with a constant colour gets everything.
            CopyMeshColor(mesh, carrier, !(keep && mesh->MeshColor.IsVariable()));
            mesh->UpdateObject();
        }
    });
}

BOOL CD3DColorPropertyPage::OnApply() {
    ApplyToObject(0);
    return CD3DObjectPage::OnApply();
}

void CD3DColorPropertyPage::OnOK() {
    // The order counts: the controls go to the carrier, ApplyGroupColor copies the carrier to the
    // group's meshes, and then ReleaseTarget deletes it. Released earlier, there would be no
    // colour to copy.
    ApplyToObject(0);
    ApplyGroupColor();
    ReleaseTarget();
    CD3DObjectPage::OnOK();
}

void CD3DColorPropertyPage::OnDestroy() {
    // If the window closes without OK, the carrier is dropped here without its colour being copied
    // to the group.
    ReleaseTarget();
    CD3DObjectPage::OnDestroy();
}
