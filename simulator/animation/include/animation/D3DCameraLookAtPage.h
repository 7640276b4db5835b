// The look-at page of the object property sheet: the point a legacy or a GL camera looks at and its up
// vector. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DCameraLookAtPage : public CD3DObjectPage {
public:
    enum { IDD = 198 };

    CD3DCameraLookAtPage();
};
