// The light page of the object property sheet: the three attenuation factors
// of a legacy light and, for a spot light, its range, umbra and penumbra.
// The controls that do not apply to the light's type are hidden. Each number
// is written when the focus moves to another edit and on Apply and OK, under
// the model's simulation lock; only the numbers the light's values hold are
// read and written, so a value bound to a variable stays bound.
#pragma once

#include "scene_dialogs/D3DObjectPage.h"

class D3DLight;

class VELTRA_EXPORT CD3DLightPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 161 };
    // The controls, row by row as the page shows them: a label and its edit.
    enum Controls {
        kAttenuationGroup = 1314, kConstantLabel = 1316, kConstantEdit = 1308,
        kLinearLabel = 1317, kLinearEdit = 1309, kQuadraticLabel = 1318, kQuadraticEdit = 1310,
        kConeGroup = 1315, kRangeLabel = 1319, kRangeEdit = 1311,
        kUmbraLabel = 1320, kUmbraEdit = 1312, kPenumbraLabel = 1321, kPenumbraEdit = 1313,
        kHelpButton = 1023,
    };

    CD3DLightPropertyPage();

    // The bound light; null when the page is bound to anything else.
    D3DLight* GetLight() const;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnOK() override;

    // The help topic of a light type (0 ambient .. 4 parallel point), null
    // for any other type.
    static const wchar_t* HelpTopicOfType(int type);

    float m_constant = 0;
    float m_penumbra = 0;
    float m_range = 0;
    float m_umbra = 0;
    float m_linear = 0;
    float m_quadratic = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnEditChange();
    void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    // The changed numbers into the light, then the light's numbers back
    // into the controls.
    void WriteAndRefresh();
    // The six numbers of the light into the members; false when the lock was
    // not had.
    bool ReadLight();
    void ShowControlsOfType();
};
