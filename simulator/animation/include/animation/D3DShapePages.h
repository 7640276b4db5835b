// The shape pages of the object property sheet: the circle elements, closed ends, origin, sides and sizes
// of the primitive shapes of either scene kind (the cone page serves legacy cones only), and the colour
// override of a legacy geometry-file sub-object. The pages show no controls yet and change nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CCilinderPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 164 };
    CCilinderPropertyPage();
};

class VELTRA_EXPORT CD3DCirclePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 165 };
    CD3DCirclePropertyPage();
};

class VELTRA_EXPORT CD3DConePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 166 };
    CD3DConePropertyPage();
};

class VELTRA_EXPORT CD3DCubePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 218 };
    CD3DCubePropertyPage();
};

class VELTRA_EXPORT CD3DSpherePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 220 };
    CD3DSpherePropertyPage();
};

class VELTRA_EXPORT CD3DSpiralPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 195 };
    CD3DSpiralPropertyPage();
};

class VELTRA_EXPORT CD3DSquarePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 219 };
    CD3DSquarePropertyPage();
};

class VELTRA_EXPORT CTorusPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 196 };
    CTorusPropertyPage();
};

class VELTRA_EXPORT CD3DXFileChildObjectPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 199 };
    CD3DXFileChildObjectPropertyPage();
};
