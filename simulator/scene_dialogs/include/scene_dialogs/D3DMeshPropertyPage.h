// The mesh page of the object property sheet: a legacy mesh's own render
// quality in place of the scene's (wire frame, unlit flat, flat, Gouraud or
// Phong). Phong can be shown but never chosen: its radio stays disabled.
//
// The check box and the radios write at once under the model's simulation
// lock (LockSimulation); the sheet applies the change after the lock went,
// and only when the override was or is on. OK writes twice without applying.
#pragma once

#include "scene_dialogs/D3DObjectPage.h"

class D3DMesh;

class VELTRA_EXPORT CD3DMeshPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 197 };
    enum Control {
        kHelpButton = 1023,
        kWireFrameRadio = 1325,
        kUnlitFlatRadio = 1326,
        kFlatRadio = 1327,
        kGouraudRadio = 1328,
        kPhongRadio = 1329,
        kOverride = 1546,
        kOverrideGroup = 1949,
    };
    enum RenderType { kWireFrame = 0, kUnlitFlat = 1, kFlat = 2, kGouraud = 3, kPhong = 4 };

    CD3DMeshPropertyPage();

    // A legacy object that is no mesh binds nothing.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The render quality code of a radio (137 outside 0..4) and the radio
    // of a code (Gouraud for a code not in the table).
    static int RenderQualityOfType(int type);
    static int RenderTypeOfQuality(int quality);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // The check box or a radio clicked: written, and applied by the sheet
    // when something changed while the override was or is on.
    void OnRenderQualityChanged() { Write(true); }
    void OnHelp();

    D3DMesh* GetMesh() const { return mesh; }

    int m_override = 0;
    int m_renderType = kGouraud;

private:
    void Write(bool notify);
    // The four radios other than Phong follow the check box.
    void EnableRadios();

    D3DMesh* mesh = nullptr;
    // Set once the mesh was read; before, nothing is written.
    bool loaded = false;

    DECLARE_MESSAGE_MAP()
};
