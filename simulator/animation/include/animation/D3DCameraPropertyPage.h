// The camera page of the object property sheet: the planes, the projection, the handedness and the zoom
// angle of a legacy or a GL camera. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DCameraPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 160 };

    CD3DCameraPropertyPage();
};
