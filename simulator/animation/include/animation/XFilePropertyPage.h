// The 3D-file page of the object property sheet: the file name and the import options of a legacy
// geometry-file object or of a GL 3D-file object. The page shows no controls yet and changes nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CXFilePropertyPage : public CD3DObjectPage {
public:
    enum { IDD = 159 };

    CXFilePropertyPage();

    // The two forms of SetObject under their own names.
    void SetD3DObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) {
        SetObject(object, model, sheet);
    }
    void SetGLObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) {
        SetObject(object, model, sheet);
    }
};
