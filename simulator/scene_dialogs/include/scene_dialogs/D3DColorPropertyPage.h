// The colour page of the object property sheet: one colour of a 3D object,
// three components red, green and blue, each a constant or bound to a model
// variable (a bound component with a multiplier and an offset), in the range
// [0,1] or [0,255]; a mesh's colour may come from its colour map instead,
// indexed by the red component.
//
// Five targets: a legacy mesh, a legacy light's colour, the meshes below a
// legacy frame (the "Group Color" page, which edits a carrier of its own and
// copies it to the meshes at OK), a GL mesh, and one colour of a GL light.
// Every other edit is written live and the sheet applies it at once; Cancel
// keeps what was written.
//
// Colours: a component in [0,1] becomes a byte by x 255 truncated towards
// zero, a byte a component by / 255 in single precision; red in the low
// byte.
#pragma once

#include <cstdint>
#include <string>

#include "app/ColorButton.h"
#include "app/ColorMapButton.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DMesh;
class D3DVector;
class GLColorValue;
class GLMesh;
class GLVector;

class VELTRA_EXPORT CD3DColorPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 158 };
    enum Control {
        kRedVariableRadio = 1259,
        kRedValueRadio = 1260,
        kRedName = 1263,
        kRedChoose = 1264,
        kRedValue = 1265,
        kGreenVariableRadio = 1266,
        kGreenValueRadio = 1267,
        kGreenName = 1268,
        kGreenChoose = 1269,
        kGreenValue = 1270,
        kBlueVariableRadio = 1271,
        kBlueValueRadio = 1272,
        kBlueName = 1273,
        kBlueChoose = 1274,
        kBlueValue = 1275,
        kRedMultiplier = 1276,
        kGreenMultiplier = 1277,
        kRedOffset = 1278,
        kGreenOffset = 1281,
        kBlueMultiplier = 1284,
        kBlueOffset = 1285,
        kStaticColorButton = 1288,
        kPreview = 1289,
        kRange01Radio = 1290,
        kRange255Radio = 1291,
        kRangeGroup = 1292,
        kMapPreview = 1293,
        kRedGroup = 1033,
        kGreenGroup = 1034,
        kBlueGroup = 1035,
        kHelpButton = 1023,
        kColorTypeGroup = 1804,
        kMapTypeRadio = 1805,
        kUserTypeRadio = 1806,
        kMapList = 1807,
        kMapLabel = 1808,
        kMapGroup = 1809,
    };
    enum Kind { kVariable = 0, kValue = 1 };
    enum Range { kRange01 = 0, kRange255 = 1 };
    enum ColorType { kMapType = 0, kUserType = 1 };

    // A title (copied) replaces the template's caption "Color" on the tab.
    explicit CD3DColorPropertyPage(const wchar_t* title = nullptr);
    ~CD3DColorPropertyPage() override;

    // The binders. A legacy object that is no mesh and a GL object that is
    // no mesh bind nothing.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* mesh, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* mesh, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetLightColor(D3DVector* color, int* range, D3DVector* multipliers, D3DVector* offsets, Model* model,
                       CD3DObjectPropertySheet* sheet);
    void SetLightColor(GLColorValue* color, int* range, GLVector* multipliers, GLVector* offsets,
                       Model* model, CD3DObjectPropertySheet* sheet);
    // The group page: a carrier square without parent in the root's scene,
    // owned by the page, takes the first mesh's colour below the root.
    void SetGroupObject(D3DBasicObject* root, Model* model, CD3DObjectPropertySheet* sheet);
    // After the sheet removed the group page: the carrier deleted, every
    // object binding cleared (model, plot manager and sheet stay).
    void ClearGroup();
    // The tab text from now on.
    void SetTitle(const wchar_t* title);

    // The page into the target under the simulation lock; with `notify` the
    // sheet applies the change afterwards. Nothing without a bound colour or
    // without the lock. The controls are read first unless the members were
    // just shown in them (their text holds 15 digits, the members more).
    void ApplyToObject(int notify, bool readControls = true);
    // The target into the page (members, then controls).
    void UpdateFromObject();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers.
    void OnEdited();
    void OnRange01() { SwitchRange(kRange01); }
    void OnRange255() { SwitchRange(kRange255); }
    void OnStaticColor();
    void OnChooseRed() { ChooseVariable(0); }
    void OnChooseGreen() { ChooseVariable(1); }
    void OnChooseBlue() { ChooseVariable(2); }
    void OnHelp();
    void OnDestroy();

    // The page's state, as the controls exchange it.
    double m_value[3] = {1.0, 1.0, 1.0};
    int m_kind[3] = {kValue, kValue, kValue};
    CString m_name[3];
    double m_multiplier[3] = {1.0, 1.0, 1.0};
    double m_offset[3] = {0.0, 0.0, 0.0};
    int m_range = kRange01;
    int m_colorType = kUserType;
    CColorButton m_preview;
    CColorMapButton m_mapPreview;
    CComboBox m_mapList;

    // The bindings, for the tests and the sheet.
    D3DMesh* GetLegacyMesh() const { return legacyMesh; }
    GLMesh* GetGLMesh() const { return glMesh; }
    D3DBasicObject* GetGroupRoot() const { return groupRoot; }
    bool OwnsCarrier() const { return ownsCarrier; }
    bool HasColor() const { return legacyColor || glColor; }

private:
    void BindLegacyMesh(D3DMesh* mesh);
    void ChooseVariable(int component);
    // The range radios: the constants divided or multiplied by 255.
    void SwitchRange(int to);
    // The meshes below the group root (the root itself first when it is one).
    void CollectGroupMeshes(MyArray<D3DMesh*>& meshes) const;
    // The carrier's colour to the meshes below the root, with the once-per-OK
    // question for meshes whose colour follows variables.
    void ApplyGroupColor();
    // Every object binding cleared, the owned carrier deleted.
    void ReleaseTarget();
    void ShowColorType();
    // The colour's three components into the members (caller holds the
    // locks).
    void ReadComponents();
    void WriteComponents();
    void ShowComponentControls();
    void FillMapList();

    std::wstring title;
    D3DVector* legacyColor = nullptr;
    D3DVector* legacyMultipliers = nullptr;
    D3DVector* legacyOffsets = nullptr;
    int* legacyRange = nullptr;
    GLColorValue* glColor = nullptr;
    GLVector* glMultipliers = nullptr;
    GLVector* glOffsets = nullptr;
    int* glRange = nullptr;
    D3DMesh* legacyMesh = nullptr;
    GLMesh* glMesh = nullptr;
    D3DBasicObject* groupRoot = nullptr;
    bool ownsCarrier = false;
    // The map types of the list's entries, in list order.
    MyArray<int> mapTypes;
    int mapSelection = 0;
    // The bound map's colours as last read.
    uint32_t mapTable[256] = {};
    bool hasMapTable = false;

    DECLARE_MESSAGE_MAP()
};
