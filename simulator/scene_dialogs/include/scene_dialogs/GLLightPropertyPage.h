// The GL light page of the object property sheet: switches the ambient,
// diffuse and specular parts of a GL light on and off and shows their
// colours (the sheet's three colour pages edit them), makes the light
// parallel or not, and sets the spot exponent, the spot angle and the
// constant, linear and quadratic attenuation with sliders.
//
// The page keeps no copy of the light: it reads it when it opens and at
// every activation, and writes it at every change (a radio, "Parallel", a
// slider, Apply, OK) under the simulation lock through the sheet, which
// then applies the change. Cancel of the sheet keeps what was written.
//
// Sliders: the attenuations show their factor x 100 (truncated) and write
// position / 100; the spot exponent (0..128) and the angle (0..90) show and
// write their numbers, a cut-off of 180 (no cone) showing 90.
#pragma once

#include "app/ColorButton.h"
#include "platform/controls.h"
#include "scene_dialogs/D3DObjectPage.h"

class CD3DColorPropertyPage;
class GLLight;

class VELTRA_EXPORT CGLLightPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 3005 };
    enum Control {
        kAmbientGroup = 3046,
        kAmbientOn = 3040,
        kAmbientOff = 3041,
        kAmbientColor = 1433,
        kChooseAmbient = 1434,
        kDiffuseGroup = 3047,
        kDiffuseOn = 3042,
        kDiffuseOff = 3043,
        kDiffuseColor = 1435,
        kChooseDiffuse = 1436,
        kSpecularGroup = 3048,
        kSpecularOn = 3044,
        kSpecularOff = 3045,
        kSpecularColor = 1428,
        kChooseSpecular = 1429,
        kDirectionGroup = 3049,
        kParallel = 3054,
        kSpotExponentLabel = 3056,
        kSpotExponent = 3055,
        kSpotAngleLabel = 3058,
        kSpotAngle = 3057,
        // Numbered as the attenuation controls of the other light page, whose
        // names they share: a language table finds a name by its first number.
        kAttenuationGroup = 1314,
        kConstantLabel = 1316,
        kConstant = 3059,
        kLinearLabel = 1317,
        kLinear = 3060,
        kQuadraticLabel = 1318,
        kQuadratic = 3061,
        kHelpButton = 1023,
    };
    // A radio group's value.
    enum { kOn = 0, kOff = 1 };

    CGLLightPropertyPage();

    using CD3DObjectPage::SetObject;
    // Binds the light and the sheet's ambient, diffuse and specular colour
    // pages (none owned).
    void SetObject(GLLight* light, Model* model, CD3DObjectPropertySheet* sheet,
                   CD3DColorPropertyPage* ambient, CD3DColorPropertyPage* diffuse,
                   CD3DColorPropertyPage* specular);

    CD3DColorPropertyPage* GetAmbientPage() const { return ambientPage; }
    CD3DColorPropertyPage* GetDiffusePage() const { return diffusePage; }
    CD3DColorPropertyPage* GetSpecularPage() const { return specularPage; }
    GLLight* GetLight() const { return light; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnSetActive() override;
    BOOL OnApply() override;
    void OnOK() override;

    // The light into the controls under the simulation lock; nothing when
    // the lock is refused.
    void UpdateControls();
    // The controls into the light under the simulation lock, then the
    // sheet's ApplyChanges; nothing at all when the lock is refused.
    void ApplyToLight();

    // Handlers.
    void OnSwitched();
    void OnChooseAmbient() { ShowColorPage(ambientPage); }
    void OnChooseDiffuse() { ShowColorPage(diffusePage); }
    void OnChooseSpecular() { ShowColorPage(specularPage); }
    void OnHelp();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);

    // The exchanged values.
    int m_ambient = kOn;
    int m_diffuse = kOn;
    int m_specular = kOn;
    int m_parallel = 0;
    int m_spotExponent = 0;
    int m_spotAngle = 0;
    int m_constant = 0;
    int m_linear = 0;
    int m_quadratic = 0;
    CColorButton m_ambientColor;
    CColorButton m_diffuseColor;
    CColorButton m_specularColor;
    CSliderCtrl m_spotExponentSlider;
    CSliderCtrl m_spotAngleSlider;
    CSliderCtrl m_constantSlider;
    CSliderCtrl m_linearSlider;
    CSliderCtrl m_quadraticSlider;

private:
    void ShowColorPage(CD3DColorPropertyPage* page);
    // Visibility and enabling by the on radios and "Parallel".
    void ShowDirectionControls();

    GLLight* light = nullptr;
    CD3DColorPropertyPage* ambientPage = nullptr;
    CD3DColorPropertyPage* diffusePage = nullptr;
    CD3DColorPropertyPage* specularPage = nullptr;

    DECLARE_MESSAGE_MAP()
};
