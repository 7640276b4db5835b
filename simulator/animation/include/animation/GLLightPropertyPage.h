// The GL light page of the object property sheet: the parts, the parallel flag, the spot and the
// attenuation of a GL light, whose three colours the sheet's colour pages edit. The page shows no controls
// yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class CD3DColorPropertyPage;
class GLLight;

class VELTRA_EXPORT CGLLightPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 3005 };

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

private:
    CD3DColorPropertyPage* ambientPage = nullptr;
    CD3DColorPropertyPage* diffusePage = nullptr;
    CD3DColorPropertyPage* specularPage = nullptr;
};
