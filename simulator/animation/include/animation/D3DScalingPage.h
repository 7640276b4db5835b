// The scaling page of the object property sheet: the three scale factors of a mesh or of a frame of either
// scene kind, each a constant or bound to a model variable. The page shows no controls yet and changes
// nothing.
#pragma once

#include "animation/D3DObjectPage.h"

class VELTRA_EXPORT CD3DScalingPage : public CD3DObjectPage {
public:
    enum { IDD = 163 };

    CD3DScalingPage();

    // The frame form: the scale of a legacy frame's scale transformation, or
    // of a GL frame.
    void SetFrame(D3DBasicObject* frame, Model* model, CD3DObjectPropertySheet* sheet);
    void SetFrame(GLBasicObject* frame, Model* model, CD3DObjectPropertySheet* sheet);
    bool IsFrameForm() const { return frameForm; }

    using CD3DObjectPage::SetObject;
    void SetObject(D3DBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;
    void SetObject(GLBasicObject* object, Model* model, CD3DObjectPropertySheet* sheet) override;

private:
    bool frameForm = false;
};
