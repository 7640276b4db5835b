// The GL material page of the object property sheet: the transparency of a
// GL mesh (a constant on a slider from "Transparent" to "Solid", or bound to
// a model variable so that the mesh fades during the animation), its
// specular colour and shininess, and its emissive colour.
//
// The page keeps no copy of the material: it reads the mesh when it opens
// and after a mode or variable change, and writes it at every change under
// the simulation lock through the sheet, which then applies the change.
// Every write replaces the mesh's alpha with a new value. Cancel of the
// sheet keeps what was written.
//
// Conversions: a colour component in [0,1] shows as a byte (x 255,
// truncated) and a byte is written as byte / 255; the transparency slider is
// alpha x 100 (truncated); the shininess slider p stands for the power
// 128 (p / 128)^4 and shows 128 (power / 128)^(1/4), truncated.
#pragma once

#include "app/ColorButton.h"
#include "foundation/MyString.h"
#include "platform/controls.h"
#include "scene_dialogs/D3DObjectPage.h"

class GLMesh;

class VELTRA_EXPORT CGLMaterialPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 3004 };
    enum Control {
        kTransparencyGroup = 1901,
        kValueRadio = 3137,
        kVariableRadio = 3138,
        kTransparency = 1548,
        kTransparentLabel = 1921,
        kSolidLabel = 1922,
        kVariableName = 3139,
        kChooseVariable = 3140,
        kMaterialGroup = 1917,
        kEmissiveGroup = 1920,
        kEmissiveColor = 1431,
        kChooseEmissive = 1432,
        kSpecularGroup = 1918,
        kSpecularColor = 1428,
        kChooseSpecular = 1429,
        kShininess = 1549,
        kMatteLabel = 1923,
        kShinyLabel = 1924,
        kHelpButton = 1023,
    };
    // The transparency mode.
    enum { kValue = 0, kVariable = 1 };

    CGLMaterialPropertyPage();

    using CD3DObjectPage::SetObject;
    // Binds the object (a GL object that is no mesh binds nothing) and
    // starts in "Variable" mode when the mesh's alpha is bound, else in
    // "Value" mode.
    void SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

    GLMesh* GetMesh() const { return mesh; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnApply() override;
    void OnOK() override;

    // The page into the mesh under the simulation lock, then the sheet's
    // ApplyChanges: 1, or 0 with nothing written (no mesh or no lock). With
    // `rebuild` the mesh releases its graphics resources when a colour or
    // value changed.
    int ApplyToObject(int rebuild);
    // The mesh's material into the page; nothing when the lock is refused.
    void UpdateControls();

    // Handlers.
    void OnMode();
    void OnChooseVariable();
    void OnChooseSpecular() { ChooseColor(m_specularColor); }
    void OnChooseEmissive() { ChooseColor(m_emissiveColor); }
    void OnHelp();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);

    // The exchanged values.
    int m_mode = kValue;
    CString m_variableName;
    int m_transparency = 0;
    int m_shininess = 0;
    CColorButton m_specularColor;
    CColorButton m_emissiveColor;
    CSliderCtrl m_transparencySlider;
    CSliderCtrl m_shininessSlider;

private:
    void ChooseColor(CColorButton& button);
    // Enabling by the mode.
    void ShowMode();

    GLMesh* mesh = nullptr;

    DECLARE_MESSAGE_MAP()
};
