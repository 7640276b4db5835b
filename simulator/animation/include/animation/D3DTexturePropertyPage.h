// The texture page of the object property sheet: the texture file, its wrapping and origin of a legacy or
// a GL mesh. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DTexturePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 178 };

    CD3DTexturePropertyPage();
};
