// The line page of the object property sheet: the points and the look of a legacy or a GL line. The page
// shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DLinePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 167 };

    CD3DLinePropertyPage();
};
