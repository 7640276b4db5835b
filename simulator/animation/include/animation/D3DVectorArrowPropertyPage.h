// The vector arrow page of the object property sheet: the length value, offset and factor and the shape of
// a legacy or a GL arrow. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DVectorArrowPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 200 };

    CD3DVectorArrowPropertyPage();
};
