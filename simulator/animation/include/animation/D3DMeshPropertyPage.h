// The mesh page of the object property sheet: the render quality override of a legacy mesh. The page shows
// no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DMeshPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 197 };

    CD3DMeshPropertyPage();
};
