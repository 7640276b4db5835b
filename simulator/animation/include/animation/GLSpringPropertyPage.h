// The spring page of the object property sheet: the type, representation, turns and sizes of a GL spring.
// The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT GLSpringPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 11018 };

    GLSpringPropertyPage();
};
