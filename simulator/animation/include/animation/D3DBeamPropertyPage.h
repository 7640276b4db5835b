// The beam page of the object property sheet: the segment sizes and the position variable of a legacy
// beam. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DBeamPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 256 };

    CD3DBeamPropertyPage();
};
