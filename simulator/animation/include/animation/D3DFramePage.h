// The frame page of the object property sheet: whether a legacy frame that has a parent overrides the
// colour of the meshes below it (the sheet's "Group Color" page). The page shows no controls yet and
// changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DFramePage : public CD3DObjectPage {
public:
    enum { IDD = 254 };

    CD3DFramePage();
};
