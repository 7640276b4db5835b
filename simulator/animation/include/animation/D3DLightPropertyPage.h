// The light page of the object property sheet: the attenuation, range, umbra and penumbra of a legacy
// light. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DLightPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 161 };

    CD3DLightPropertyPage();
};
