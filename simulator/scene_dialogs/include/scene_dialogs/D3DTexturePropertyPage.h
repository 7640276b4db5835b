// The texture page of the object property sheet: whether a mesh applies a
// texture, the image file, the wrap style with its axes, the texture origin
// and a transparent colour, for a legacy mesh and for a GL mesh alike. A
// legacy mesh has a wrap origin, a GL mesh a texture scale: the page hides
// the group that does not apply.
//
// The page reads its mesh once, when it opens. Each write takes the model's
// simulation lock only while no run is busy (a busy run: nothing is
// written) and, for a GL mesh, the render threads' locks (the sheet's
// WriteObject); the sheet applies a change after the lock went. A mesh
// whose texture is off before and after a write is not applied; a GL mesh
// drops its loaded texture images before the sheet redraws it. OK writes
// twice without applying.
//
// Browse starts the file dialog in the folder of the current image (the
// experiment folder and the installation's "textures" folder searched) and
// stores a chosen image below one of them by its relative path. The
// process's working folder never changes.
#pragma once

#include "app/ColorButton.h"
#include "platform/controls.h"
#include "platform/cstring.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DMesh;
class GLMesh;

class VELTRA_EXPORT CD3DTexturePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 178 };
    enum Control {
        kHelpButton = 1023,
        kScaleLabel = 1032,
        kBrowse = 1249,
        kFileName = 1421,
        kFlatRadio = 1422,
        kCylinderRadio = 1423,
        kSphereRadio = 1424,
        kChromeRadio = 1425,
        kWrapOriginX = 1426,
        kWrapOriginY = 1427,
        kWrapOriginZ = 1428,
        kYWrapX = 1429,
        kYWrapY = 1430,
        kYWrapZ = 1431,
        kZWrapX = 1432,
        kZWrapY = 1433,
        kZWrapZ = 1434,
        kTextureOriginX = 1435,
        kTextureOriginY = 1436,
        kApplyTexture = 1437,
        kApplyTransparency = 1438,
        kChooseTransparency = 1439,
        kTransparencyColor = 1440,
        kTextureScale = 1441,
        kWrapStyleGroup = 1894,
        kWrapOriginGroup = 1895,
        kWrapOriginXLabel = 1902,
        kWrapOriginYLabel = 1903,
        kWrapOriginZLabel = 1904,
        kTextureScalingGroup = 1911,
    };

    CD3DTexturePropertyPage();

    // A legacy object or a GL object that is no mesh binds nothing.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The page into the mesh; with `notify` a change is applied by the
    // sheet (not when the texture is off before and after). 0 when nothing
    // was written: no mesh, a box that holds no number, or the lock was not
    // had.
    int ApplyToObject(int notify);
    // The mesh into the members and the controls.
    void UpdateFromObject();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers.
    void OnEdited() { ApplyToObject(1); }
    void OnNumberFocus(UINT) { ApplyToObject(1); }
    void OnChooseTransparency();
    void OnBrowse();
    void OnHelp();

    D3DMesh* GetLegacyMesh() const { return legacyMesh; }
    GLMesh* GetGLMesh() const { return glMesh; }

    int m_applyTexture = 0;
    CString m_fileName;
    int m_wrapStyle = -1;
    double m_wrapOrigin[3] = {0, 0, 0};
    double m_yWrap[3] = {0, 0, 0};
    double m_zWrap[3] = {0, 0, 0};
    double m_textureOrigin[2] = {0, 0};
    double m_textureScale = 1.0;
    int m_applyTransparency = 0;
    CColorButton m_transparency;

private:
    // The members into the bound mesh; `changed` tells whether anything
    // differed, `bothOff` whether the texture was off before and after.
    void WriteLegacy(bool& changed, bool& bothOff);
    void WriteGL(bool& changed, bool& bothOff);
    void ReadLegacy();
    void ReadGL();

    D3DMesh* legacyMesh = nullptr;
    GLMesh* glMesh = nullptr;
    // Set once the mesh was read; before, nothing is written.
    bool loaded = false;

    DECLARE_MESSAGE_MAP()
};
