// The GL material page of the object property sheet: the transparency, the specular colour and shininess
// and the emissive colour of a GL mesh. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CGLMaterialPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 3004 };

    CGLMaterialPropertyPage();
};
