// The material page of the object property sheet: the specular highlights, the emissive colour and the
// transparency of a legacy mesh. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DMaterialPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 179 };

    CD3DMaterialPropertyPage();
};
