// The material page of the object property sheet: whether a legacy mesh
// applies its material, the specular highlight colour and power, the
// emissive colour, and the transparency of the whole mesh.
//
// Every write takes the model's simulation lock (LockSimulation) through
// the sheet: the check box, the two colour choosers and the trackbar write at
// once, the power box with the next write. A write that changed the material
// lets the sheet apply it while the page still holds the lock (the lock
// admits its holder again); the sheet applies once more after the lock went,
// whatever was written. OK writes twice (the Apply and the OK step).
//
// Colours: a component becomes a byte by x 255 in single precision,
// truncated towards zero (low 8 bits, red in the low byte); a byte a
// component by / 255. The trackbar's position is the alpha x 100, truncated.
#pragma once

#include "app/ColorButton.h"
#include "platform/controls.h"
#include "scene_dialogs/D3DObjectPage.h"

class D3DMesh;

class VELTRA_EXPORT CD3DMaterialPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 179 };
    enum Control {
        kHelpButton = 1023,
        kPower = 1427,
        kSpecularColor = 1428,
        kChooseSpecular = 1429,
        kApplyMaterial = 1430,
        kEmissiveColor = 1431,
        kChooseEmissive = 1432,
        kTransparency = 1548,
        kTransparencyGroup = 1901,
        kOptionsGroup = 1917,
        kSpecularGroup = 1918,
        kPowerLabel = 1919,
        kEmissiveGroup = 1920,
        kTransparentLabel = 1921,
        kSolidLabel = 1922,
    };

    CD3DMaterialPropertyPage();

    // A legacy object that is no mesh binds nothing.
    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

    // The page into the mesh (see above); with `notify` a changed material
    // is applied by the sheet under the page's lock. 0 when nothing was
    // written: no mesh, the power box holds no number, or the lock was not
    // had.
    int ApplyToObject(int notify);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // Handlers.
    void OnApplyMaterial() { ApplyToObject(1); }
    void OnChooseSpecular() { ChooseColor(m_specular); }
    void OnChooseEmissive() { ChooseColor(m_emissive); }
    // Moves the trackbar by the notification code itself (page steps end
    // at 0 and 100), then writes without notifying.
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnHelp();

    D3DMesh* GetMesh() const { return mesh; }

    int m_applyMaterial = 0;
    float m_power = 0;
    CColorButton m_specular;
    CColorButton m_emissive;
    CSliderCtrl m_transparency;

private:
    void ChooseColor(CColorButton& button);
    // The mesh's material into the members and the trackbar.
    void UpdateFromObject();

    D3DMesh* mesh = nullptr;
    // Set once the mesh was read; before, nothing is written.
    bool loaded = false;

    DECLARE_MESSAGE_MAP()
};
