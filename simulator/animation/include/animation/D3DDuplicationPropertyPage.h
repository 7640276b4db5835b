// The duplication page of the object property sheet: whether an object of either scene kind is shown
// several times, how often and with which offsets. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DDuplicationPropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 221 };

    CD3DDuplicationPropertyPage();
};
