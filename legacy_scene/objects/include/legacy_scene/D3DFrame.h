// The grouping node of the older scene kind: an object without geometry of
// its own whose children are placed relative to it, with three scale values
// (constants or bound to variables) kept as a scale transformation.
//
// Text block: "D3DFrame", "ScaleValue" and its three value lines,
// "FrameEnd", then the object part. XML: "ScaleValue" holding the vector,
// then the object part, inside the element "Frame".
//
// No lock: the callers hold the model's simulation lock.
#pragma once

#include "legacy_scene/D3DBasicObject.h"

class D3DFrame : public D3DBasicObject {
public:
    // Type code 0, name "Reference Frame", reference frame shown, scale
    // (1, 1, 1).
    D3DFrame(D3DObjectScene* scene, D3DBasicObject* parent);
    ~D3DFrame() override;

    // Replaces the text by "Reference Frame", the name and the scale values.
    void GetDescription(MyString& text) override;
    int WriteText(LegacyTextWriter& out, double version) override;
    // The frame's keys up to "FrameEnd", then the object part: 0 when the
    // stream ends before "FrameEnd" or in the object part.
    int ReadText(LegacyTextReader& in, double version) override;
    int WriteXML(MyString& out, int& depth) override;
    // "ScaleValue" when present (missing components become 0), then the
    // object part.
    int ReadXML(const XMLSection* section) override;

    D3DScaleTransformation* GetScaleTransformation() const { return ScaleTransformation; }
    D3DVector& ScaleValue() { return ScaleTransformation->ScaleValue; }

private:
    D3DScaleTransformation* ScaleTransformation;  // owned; also in the transformation list
};
